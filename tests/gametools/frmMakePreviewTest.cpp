// The preview sheet maker's window: the opening checks in their order, Make on a configuration with
// PCX files written here, the saved GIF and where it goes.
#include "ImageToolsTestSupport.h"
#include "PreviewSheet.h"
#include "Z_freeimage.h"
#include "frmMakePreview.h"

#include <QCheckBox>
#include <QLabel>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Codes of the real mapele.ini.
constexpr int Sand = 1, Wall = 2, Rock = 4, AmoebaDry = 24, Nut = 25, GameOfLife = 26;

// Red alone tells all 256 indexes apart, and the channels run differently, so swapped channels
// would show as well as a wrong index. Index 4 gives (4, 28, 251); green wraps from index 37 on,
// where 259 becomes 3.
QRgb paletteColour(int i)
{
    return qRgb(i, (i * 7) & 0xFF, 255 - i);
}

// Each 2 × 2 block holds four different indexes; the square at (sx, sy) has its own range.
int rocksIndex(int x, int y)
{
    // In the 128 × 64 picture the squares start at multiples of 20 from 0 to 140 and each spans at
    // most 14 indexes, so no two squares share one. Pixel (64, 32) gives 2 * 40 + 1 * 20 = 100.
    // The largest index is 153, so the mask changes nothing there.
    return ((x / 32) * 40 + (y / 32) * 20 + (x % 2) * 3 + (y % 2) * 7 + (x / 2 % 4)) & 0xFF;
}

class MakePreviewTest : public ::testing::Test, protected ImageToolsFixture {
protected:
    // Runs before each test body and only prepares folders and host answers; no window exists yet.
    // A test can therefore remove or replace any of this, as long as it does so before open().
    void SetUp() override
    {
        QImage blank(PreviewSheet::TilesPerRow * PreviewSheet::TileSize, 1024, QImage::Format_RGB32);
        blank.fill(Qt::black);
        folder.write("previews/gfx_classic.gif", Z_freeimage::QuantizedGif(blank));
        files.write("mygfx/graphics/Rocks.pcx", EncodedEightBitPcx(128, 64, rocksIndex, paletteColour));
        // One 32 × 32 square, so only position (0, 0) lies inside it. It is written to the extra
        // folder alone, which makes the nut's tile a check that this folder is searched too.
        files.write("extra/Extra.pcx", EncodedEightBitPcx(32, 32, [](int x, int y) { return (x + y) % 4; }, paletteColour));
        host.current.Folder = files.at("mygfx/graphics/");
        host.extra = files.at("extra/");
        // Positions count 32-pixel squares: rock's 2 and 1 mean pixel (64, 32). Sand's xpos 4
        // starts at x = 128, just past the right edge of the 128-pixel file. ROCKS.pcx and
        // extra.PCX differ in case from the names on disk, so those two tiles appear only if the
        // lookup ignores case.
        host.lines = QStringList{"rock: Rocks.pcx", "rock.xpos: 2", "rock.ypos: 1",
                                 "amoeba_dry: ROCKS.pcx", "amoeba_dry.xpos: 0", "amoeba_dry.ypos: 0",
                                 "nut: extra.PCX", "nut.xpos: 0", "nut.ypos: 0",
                                 "game_of_life: Rocks.pcx", "game_of_life.xpos: 3", "game_of_life.ypos: 1",
                                 "sand: Rocks.pcx", "sand.xpos: 4", "sand.ypos: 0",
                                 "wall: Missing.pcx", "wall.xpos: 0", "wall.ypos: 0"};
    }

    // Set up the folders, g and host before calling this, since the opening checks have already
    // run when it returns. The caller owns the window, and as a local of the test body it is gone
    // before the fixture members it was given.
    std::unique_ptr<frmMakePreview> open()
    {
        auto maker = std::make_unique<frmMakePreview>(g, g, g, host);
        maker->show();
        return maker;
    }

    // The tile the maker should paint from the 32 × 32 square at (sx, sy) of index(x, y).
    static QImage expectedTile(int sx, int sy, const std::function<int(int, int)> &index)
    {
        QImage tile(16, 16, QImage::Format_RGB32);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                int r = 0, gr = 0, b = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        // Tile pixel (x, y) covers the 2 × 2 block at twice its position. For
                        // square (2, 1), tile pixel (15, 15) reads columns 94 and 95 and rows 62
                        // and 63, the square's last corner.
                        const QRgb c = paletteColour(index(sx * 32 + 2 * x + dx, sy * 32 + 2 * y + dy));
                        r += qRed(c);
                        gr += qGreen(c);
                        b += qBlue(c);
                    }
                // Adding 2 before dividing by 4 rounds to the nearest value instead of down. The
                // first block of square (0, 0) has indexes 0, 3, 7 and 10: red sums to 20, green
                // to 140 and blue to 1000, giving (5, 35, 250).
                tile.setPixel(x, y, qRgb((r + 2) / 4, (gr + 2) / 4, (b + 2) / 4));
            }
        return tile;
    }
    static QImage tileOf(const QImage &sheet, int code)
    {
        // QImage's == also compares the pixel format, so the cut-out is brought to the RGB32 of
        // expectedTile() before any comparison.
        return sheet.copy(QRect(PreviewSheet::TileOrigin(code), QSize(16, 16))).convertToFormat(QImage::Format_RGB32);
    }

};

struct OpeningCase {
    const char *name;
    bool sheet, mapele, saved;
    int message;  // 0: none
};
// GoogleTest finds this by the parameter's type and prints the case name when a test fails;
// without it the report would show the struct's raw bytes. The other PrintTo functions do the same
// for their cases.
void PrintTo(const OpeningCase &c, std::ostream *os) { *os << c.name; }

class OpeningChecks : public MakePreviewTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningChecks, ShowTheFirstFailingMessageAndLeaveOnlyCancel)
{
    const OpeningCase &c = GetParam();
    // Each false flag takes away one thing the window needs. This has to happen before open(),
    // because the checks run while the window opens.
    if (!c.sheet)
        folder.remove("previews/gfx_classic.gif");
    if (!c.mapele)
        folder.remove("data/mapele.ini");
    // A document whose caption equals its EmptyCaption counts as not yet saved.
    if (!c.saved)
        host.caption = host.current.EmptyCaption;
    auto maker = open();
    EXPECT_EQ(maker->windowTitle(), QStringLiteral("Make Preview Palette"));
    // Comparing the whole list also proves that the checks stop at the first failure: with all
    // three things lacking, only message 36 may appear, not 37 or 39 after it.
    EXPECT_EQ(ShownTitles(box), c.message ? QStringList{TitleOf(c.message)} : QStringList{});
    if (c.message == 39) {
        EXPECT_EQ(box.shown[0].text, QStringLiteral("You need to save this file before making a palette."));
    }
    const bool ready = c.message == 0;
    EXPECT_EQ(maker->cmdGO()->isEnabled(), ready);
    EXPECT_EQ(maker->chkEditor()->isEnabled(), ready);
    EXPECT_EQ(maker->picMake()->isVisible(), ready);
    EXPECT_FALSE(maker->chkEditor()->isChecked());
    // Cancel has to close the window in every case, also when a failed check has disabled Make and
    // the editor box.
    QTest::mouseClick(maker->cmdCancel(), Qt::LeftButton);
    EXPECT_FALSE(maker->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Order, OpeningChecks, ::testing::Values(
    OpeningCase{"AllThere", true, true, true, 0},
    OpeningCase{"NoDefaultSheetComesFirst", false, false, false, 36},
    OpeningCase{"NoMapElementListNext", true, false, false, 37},
    OpeningCase{"UnsavedDocumentLast", true, true, false, 39}),
    [](const auto &info) { return std::string(info.param.name); });

struct CountCase {
    const char *name;
    const char *countLine;
    QStringList names;
};
void PrintTo(const CountCase &c, std::ostream *os) { *os << c.name; }

class MapElementCounts : public MakePreviewTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(MapElementCounts, BoundTheNamesReadOrLetTheLinesCount)
{
    // The list replaces the fixture's own. Its last line has no equals sign, yet "rock" is still
    // expected as a name, and the count line itself must never turn up among the names.
    folder.write("data/mapele.ini", QByteArray("[MapElements]\r\n") + GetParam().countLine + "\r\nempty=0\r\nsand=1\r\nrock\r\n");
    auto maker = open();
    EXPECT_EQ(maker->MapElementNames, GetParam().names);
    // The count is the highest index, not the number of names, because "empty" sits at index 0.
    // Count=1 gives two names and a count of 1; the negative case gives no names and a count of
    // -1.
    EXPECT_EQ(maker->MapElementCount, GetParam().names.size() - 1);
}

INSTANTIATE_TEST_SUITE_P(Lists, MapElementCounts, ::testing::Values(
    CountCase{"CountOne", "Count=1", {"empty", "sand"}},
    CountCase{"CountPastTheLines", "Count=40", {"empty", "sand", "rock"}},
    CountCase{"NotANumber", "Count=many", {"empty", "sand", "rock"}},
    CountCase{"NoCountLine", "Size=1", {"empty", "sand", "rock"}},
    CountCase{"Negative", "Count=-3", {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MakePreviewTest, MakePaintsEachElementsSquareAsAveragedTileAndSavesAnEightBitGif)
{
    auto maker = open();
    ASSERT_TRUE(maker->cmdGO()->isEnabled());
    // Taken after the window has opened, so the comparison below shows only what Make writes.
    const QMap<QString, QByteArray> before = FolderContents(folder.path());
    QTest::mouseClick(maker->cmdGO(), Qt::LeftButton);
    EXPECT_TRUE(box.shown.empty());

    const QImage &sheet = maker->sheet();
    EXPECT_EQ(tileOf(sheet, Rock), expectedTile(2, 1, rocksIndex));  // (64, 32) of the file
    EXPECT_EQ(tileOf(sheet, AmoebaDry), expectedTile(0, 0, rocksIndex));
    EXPECT_EQ(tileOf(sheet, Nut), expectedTile(0, 0, [](int x, int y) { return (x + y) % 4; }));
    EXPECT_EQ(tileOf(sheet, GameOfLife), expectedTile(3, 1, rocksIndex));
    QImage black(16, 16, QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_EQ(tileOf(sheet, Sand), black);  // its square lies outside the file
    EXPECT_EQ(tileOf(sheet, Wall), black);  // its file is nowhere

    // Only the sheet is new in the program folder.
    QMap<QString, QByteArray> after = FolderContents(folder.path());
    // take() on a missing key would just return an empty array, so the file's presence is asserted
    // first. Once it is taken out, the rest of the folder must equal the earlier snapshot byte for
    // byte.
    ASSERT_TRUE(after.contains("previews/mygfx.gif"));
    const QByteArray gif = after.take("previews/mygfx.gif");
    EXPECT_EQ(after, before);
    const Z_freeimage::Loaded saved = Z_freeimage::LoadFromMemory(gif, Z_freeimage::FormatUnknown);
    ASSERT_TRUE(saved.bitmap);
    EXPECT_TRUE(gif.startsWith("GIF8"));
    EXPECT_EQ(Z_freeimage::InfoOf(saved.bitmap.get()).bitsPerPixel, 8);
    EXPECT_EQ(Z_freeimage::InfoOf(saved.bitmap.get()).width, 400);
    EXPECT_EQ(Z_freeimage::InfoOf(saved.bitmap.get()).height, 1024);
    // The viewer finds the sheet by the set's name and reads it.
    const QImage read = Z_freeimage::ReadPicture(PreviewSheet::FindSheet(folder.path(), "MyGfx.gif"));
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(tileOf(read, Wall), black);

    // A second Make paints over the same sheet and replaces an existing file. Equal bytes show
    // that nothing piles up from one run to the next.
    QTest::mouseClick(maker->cmdGO(), Qt::LeftButton);
    EXPECT_EQ(folder.read("previews/mygfx.gif"), gif);
}

// A picture in the game's user folder is found after the game's own folders, as the game reads them.
TEST_F(MakePreviewTest, PicturesOfTheUsersGraphicsFolderAreFound)
{
    // HOME belongs to the whole process, so later tests would see the changed value. It is put
    // back right after Make, ahead of the expectations.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(files.at("home")));
    files.write("rnd/rocksndiamonds", "");
    files.mkdir("rnd/graphics/gfx_classic");
    g.RndExePath = files.at("rnd/rocksndiamonds");
    g.RavGfxFolder = "graphics/";
    // This pattern is used by no other picture here, so a match can only come from the file in the
    // home folder. Wall names Missing.pcx, which the fixture leaves out.
    const auto stripes = [](int x, int) { return x % 3; };
    files.write("home/.rocksndiamonds/graphics/Missing.pcx", EncodedEightBitPcx(32, 32, stripes, paletteColour));
    auto maker = open();
    QTest::mouseClick(maker->cmdGO(), Qt::LeftButton);
    qputenv("HOME", oldHome);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(tileOf(maker->sheet(), Wall), expectedTile(0, 0, stripes));
}

TEST_F(MakePreviewTest, ATileOffTheSheetIsLeftOutAndTheSheetKeepsItsSize)
{
    QImage twoRows(400, 32, QImage::Format_RGB32);
    twoRows.fill(Qt::black);
    folder.write("previews/gfx_classic.gif", Z_freeimage::QuantizedGif(twoRows));
    // The tile that cannot fit is listed first, so rock's tile also proves that Make goes on after
    // leaving one out. Row 6 would start at y = 96, far below a sheet of 32 lines.
    host.lines = QStringList{"char_a: Rocks.pcx", "char_a.xpos: 0", "char_a.ypos: 0",  // code 153: row 6
                             "rock: Rocks.pcx", "rock.xpos: 1", "rock.ypos: 1"};
    auto maker = open();
    QTest::mouseClick(maker->cmdGO(), Qt::LeftButton);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(maker->sheet().size(), QSize(400, 32));
    EXPECT_EQ(tileOf(maker->sheet(), Rock), expectedTile(1, 1, rocksIndex));
    const Z_freeimage::Loaded saved = Z_freeimage::Load(folder.path() + "previews/mygfx.gif", Z_freeimage::FormatGif);
    ASSERT_TRUE(saved.bitmap);
    EXPECT_EQ(Z_freeimage::InfoOf(saved.bitmap.get()).height, 32);
}

TEST_F(MakePreviewTest, EditorBlocksCountOnlyWithTheBoxTicked)
{
    host.lines = QStringList{"rock.EDITOR: Rocks.pcx", "rock.EDITOR.xpos: 1", "rock.EDITOR.ypos: 0"};
    auto maker = open();
    // Kept before the first Make as the yardstick: with the box clear, the .EDITOR lines must
    // leave this tile exactly as it was. Square (1, 0) has a red value of at least 40 throughout,
    // so the painted tile cannot be mistaken for the black one.
    const QImage untouched = tileOf(maker->sheet(), Rock);
    QTest::mouseClick(maker->cmdGO(), Qt::LeftButton);
    EXPECT_EQ(tileOf(maker->sheet(), Rock), untouched);
    QTest::mouseClick(maker->chkEditor(), Qt::LeftButton);
    QTest::mouseClick(maker->cmdGO(), Qt::LeftButton);
    EXPECT_EQ(tileOf(maker->sheet(), Rock), expectedTile(1, 0, rocksIndex));
}

struct SetNameCase {
    const char *name;
    const char *documentFolder;
    const char *sheet;  // "": none is written
};
void PrintTo(const SetNameCase &c, std::ostream *os) { *os << c.name; }

class SetNames : public MakePreviewTest, public ::testing::WithParamInterface<SetNameCase> {};

TEST_P(SetNames, NameTheSheetAfterTheSetsFolder)
{
    const QString documentFolder = QString::fromUtf8(GetParam().documentFolder);
    // A leading slash marks a path to use as it stands; other names are placed in the test's own
    // tree. Only an absolute path can consist of nothing but a graphics folder, as the last case
    // needs.
    host.current.Folder = documentFolder.startsWith(u'/') ? documentFolder : files.at(documentFolder);
    auto maker = open();
    QTest::mouseClick(maker->cmdGO(), Qt::LeftButton);
    if (*GetParam().sheet) {
        EXPECT_TRUE(box.shown.empty());
        EXPECT_TRUE(QFile::exists(folder.path() + "previews/" + GetParam().sheet));
    } else {
        EXPECT_EQ(ShownTitles(box), QStringList{TitleOf(143)});
        // The exact file list shows that no sheet was written under some other name either.
        EXPECT_EQ(QDir(folder.path() + "previews").entryList(QDir::Files), QStringList{"gfx_classic.gif"});
    }
}

// A final graphics folder is passed over in favour of its parent, and the name is put in lower
// case. "/graphics/" has no parent name left to use, which leads to message 143.
INSTANTIATE_TEST_SUITE_P(Folders, SetNames, ::testing::Values(
    SetNameCase{"GraphicsInsideTheSet", "mygfx/graphics/", "mygfx.gif"},
    SetNameCase{"MixedCaseSetFolder", "Gfx_New/", "gfx_new.gif"},
    SetNameCase{"OnlyGraphicsFolders", "/graphics/", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MakePreviewTest, AReadOnlyPreviewsFolderIsReportedAndTheOldSheetStays)
{
    folder.write("previews/mygfx.gif", "old sheet");
    // Both permissions matter: a read-only file could still be replaced through a writable folder,
    // and an existing writable file could still be overwritten inside a read-only one. The folder
    // comes last because the old sheet has to be written first.
    TempTree::makeReadOnlyPath(folder.path() + "previews/mygfx.gif");
    TempTree::makeReadOnlyPath(folder.path() + "previews");
    auto maker = open();
    QTest::mouseClick(maker->cmdGO(), Qt::LeftButton);
    // Write access returns before the first ASSERT, which may leave the test early; otherwise the
    // temporary tree could not be emptied.
    QFile::setPermissions(folder.path() + "previews", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(ShownTitles(box), QStringList{TitleOf(137)});
    EXPECT_TRUE(box.shown[0].text.contains(folder.path() + "previews/mygfx.gif"));
    EXPECT_EQ(folder.read("previews/mygfx.gif"), QByteArray("old sheet"));
}

}
