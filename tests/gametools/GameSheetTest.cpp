// The level previews' sheet drawn from the game's own artwork: PNG pictures paint as PCX ones do, the
// dump's defaults under the set's own lines, and which sheets may be replaced, with the stand-in game.
#include "GameDumps.h"
#include "GameSheet.h"
#include "ImageToolsTestSupport.h"
#include "MakePreview.h"
#include "PreviewScan.h"
#include "PreviewSheet.h"
#include "SheetMark.h"
#include "StandInGame.h"
#include "Z_freeimage.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Codes of the real mapele.ini.
constexpr int SheetSand = 1, SheetWall = 2, SheetRock = 4, SheetNut = 25;

// Starts all black, so a tile that nothing was painted on can be told from a painted one by its
// pixels.
QImage blankSheet()
{
    QImage blank(PreviewSheet::TilesPerRow * PreviewSheet::TileSize, 1024, QImage::Format_RGB32);
    blank.fill(Qt::black);
    return blank;
}

// Cuts out the 16 x 16 pixels at the code's tile origin. The conversion to one format matters
// because images in different formats do not compare equal, even with the same pixels.
QImage tileOf(const QImage &sheet, int code)
{
    return sheet.copy(QRect(PreviewSheet::TileOrigin(code), QSize(16, 16))).convertToFormat(QImage::Format_RGB32);
}

// 32-pixel squares of colours of their own, every 2 x 2 block uneven so that the reduction shows.
QImage artwork()
{
    // Four squares across and two down, the units that the .xpos and .ypos lines count in. Red
    // grows by 60 per column and green by 100 per row, so a tile taken from the wrong square
    // shows: the pixel at (64, 32), where square 2, 1 begins, is (120, 100, 150).
    QImage art(128, 64, QImage::Format_RGB32);
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x)
            art.setPixel(x, y, qRgb((x / 32) * 60 + (x % 2) * 9, (y / 32) * 100 + (y % 2) * 5, (x + y) % 7 * 30));
    return art;
}

// The image in 24 bits as our own PCX encoder writes it (the image library reads PCX only).
QByteArray pcxFile(const QImage &image)
{
    QByteArray bytes;
    // Must outlive the encoding, since the picture is built from the bare pointer that get() hands
    // out.
    const Z_freeimage::Bitmap bitmap = Z_freeimage::FromImage(image);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. After a failure the test goes on with whatever bytes there are.
    EXPECT_TRUE(PcxEncoder::Encode(Z_freeimage::PcxPicture(bitmap.get(), true), bytes).ok);
    return bytes;
}

class GameSheetTest : public ::testing::Test, protected ImageToolsFixture {};

// The same set once as PNG files and once as PCX files gives the same sheet, tile for tile.
TEST_F(GameSheetTest, APngSetPaintsTheSheetOfTheSameSetAsPcx)
{
    const QImage art = artwork();
    files.write("png/Rocks.png", PictureFile(art, Z_freeimage::FormatPng));
    files.write("pcx/Rocks.pcx", pcxFile(art));
    const QStringList names = MakePreview::ReadMapElementNames(g);
    QImage sheets[2] = {blankSheet(), blankSheet()};
    const char *const kinds[2] = {"png", "pcx"};
    for (int i = 0; i < 2; ++i) {
        // The lines ask for ROCKS.PNG and ROCKS.PCX while the files on disk are Rocks.png and
        // Rocks.pcx, so the pictures must be found whatever the case of their names.
        const QString picture = QStringLiteral("ROCKS.") + QString::fromLatin1(kinds[i]).toUpper();
        const QStringList lines{"rock: " + picture, "rock.xpos: 2", "rock.ypos: 1", "sand: " + picture,
                                "sand.xpos: 0", "sand.ypos: 0", "nut: " + picture, "nut.xpos: 3", "nut.ypos: 0"};
        // The result counts the tiles painted: rock, sand and nut make 3. A picture that was not
        // found would lower it.
        EXPECT_EQ(MakePreview::PaintTiles(sheets[i], PreviewScan::ScanElementLines(lines, names, false),
                                          {files.at(QLatin1String(kinds[i]) + QStringLiteral("/"))}),
                  3)
            << kinds[i];
    }
    for (const int code : {SheetRock, SheetSand, SheetNut})
        EXPECT_EQ(tileOf(sheets[0], code), tileOf(sheets[1], code)) << code;
    // Two sheets left black would also be equal, so this proves that the rock tile was really
    // painted.
    EXPECT_NE(tileOf(sheets[0], SheetRock), tileOf(blankSheet(), SheetRock));
    // Comparing the whole sheets also catches paint that landed outside the three tiles.
    EXPECT_EQ(sheets[0], sheets[1]);
}

// The dump's commented defaults count as lines; the set's own lines come after and win.
TEST_F(GameSheetTest, TheSetsOwnLinesArePaintedOverTheDumpsDefaults)
{
    // Mixes CRLF line ends, uneven spacing after the comment mark and a comment of plain prose,
    // which must not become a draw.
    const QString dump = QStringLiteral("# You can configure additional/alternative image files here.\r\n"
                                        "name:                 Classic Graphics\r\n"
                                        "# rock:               RocksElements.png\r\n"
                                        "# rock.xpos:          1\r\n"
                                        "# rock.ypos:          0\r\n"
                                        "#  sand:   RocksElements.png\r\n"
                                        "# sand.xpos: 2\r\n# sand.ypos: 0\r\n");
    const QString set = QStringLiteral("name: Classic Graphics\nrock: Mine.png\nrock.xpos: 3\nrock.ypos: 1\n");
    const QList<PreviewScan::TileDraw> draws =
        PreviewScan::ScanElementLines(GameSheet::ClassicLines(dump, set), MakePreview::ReadMapElementNames(g), false);
    // Fatal, because the list is indexed below. Rock counts twice, once from the dump and once
    // from the set, and sand once.
    ASSERT_EQ(draws.size(), 3);
    const auto drawn = [](const PreviewScan::TileDraw &d) { return std::tuple(d.code, d.pcxFile, d.xpos, d.ypos); };
    EXPECT_EQ(drawn(draws[0]), std::tuple(SheetRock, QStringLiteral("RocksElements.png"), 1, 0));
    EXPECT_EQ(drawn(draws[1]), std::tuple(SheetSand, QStringLiteral("RocksElements.png"), 2, 0));
    // The set's rock has to be the last draw: painting goes in list order, so square 3, 1 of
    // Mine.png covers the default put there by the first draw.
    EXPECT_EQ(drawn(draws[2]), std::tuple(SheetRock, QStringLiteral("Mine.png"), 3, 1));
}

// One starting state of the sheet file, how the build is asked for, and the outcome it must give.
struct OwnerCase {
    const char *name;
    SheetMark::Maker sheetMaker;
    GameSheet::Request request;
    GameSheet::Outcome outcome;
};

class ClassicSheet : public GameSheetTest, public ::testing::WithParamInterface<OwnerCase> {
protected:
    void SetUp() override
    {
        game.install(g);
        g.RavGfxFolder = QStringLiteral("graphics/");
        game.configure({"stdout name: Classic Graphics", "stdout # rock: RocksElements.png",
                        "stdout # rock.xpos: 1", "stdout # rock.ypos: 0", "stdout # wall: RocksElements.png",
                        "stdout # wall.xpos: 0", "stdout # wall.ypos: 1"});
        // Today's game: the set's pictures in graphics/gfx_classic/, a set line of its own, a picture
        // that only the game's graphics folder holds.
        QDir().mkpath(game.folder() + "graphics/gfx_classic");
        // Square 1, 0 is red and the rest dark grey. The dump puts rock at 1, 0 and wall at 0, 1,
        // so rock must come out red and wall grey; swapped coordinates would exchange the two
        // colours.
        QImage elements(128, 64, QImage::Format_RGB32);
        elements.fill(qRgb(10, 10, 10));
        for (int y = 0; y < 32; ++y)
            for (int x = 32; x < 64; ++x)
                elements.setPixel(x, y, qRgb(200, 40, 40));
        // The dump says RocksElements.png, so this spelling again needs a lookup that ignores
        // case.
        StandInGame::writeFile(game.folder() + "graphics/gfx_classic/rockselements.PNG",
                               PictureFile(elements, Z_freeimage::FormatPng));
        QImage nut(32, 32, QImage::Format_RGB32);
        nut.fill(qRgb(30, 160, 90));
        StandInGame::writeFile(game.folder() + "graphics/Nut.pcx", pcxFile(nut));
        StandInGame::writeFile(game.folder() + "graphics/gfx_classic/graphicsinfo.conf",
                               "name: Classic Graphics\nnut: Nut.pcx\nnut.xpos: 0\nnut.ypos: 0\n");
    }
    QByteArray sheetBytes() const { return folder.read("previews/gfx_classic.gif"); }

    StandInGame game;
};

TEST_P(ClassicSheet, ReplacesOnlySheetsOfOurOwn)
{
    const OwnerCase &c = GetParam();
    // The maker's mark in the file is what the cases differ in; the picture itself is blank in
    // each of them.
    const QByteArray before = SheetMark::Marked(Z_freeimage::QuantizedGif(blankSheet()), c.sheetMaker);
    folder.write("previews/gfx_classic.gif", before);
    // The -1 values show whether progress was reported at all. Both would still be equal without a
    // report, which is why the number of calls is checked as well.
    int calls = 0, lastDone = -1, lastTotal = -1;
    const GameSheet::SheetRun run =
        GameSheet::BuildClassicSheet(g, g, c.request, GameDumpRunner(g, g, g), [&](int done, int total) {
            ++calls;
            lastDone = done;
            lastTotal = total;
        });
    EXPECT_EQ(run.outcome, c.outcome) << run.reason.toStdString();
    // A refused build must leave the file the same byte for byte and report no progress.
    if (c.outcome != GameSheet::Outcome::Built) {
        EXPECT_EQ(sheetBytes(), before);
        EXPECT_EQ(calls, 0);
        return;
    }
    EXPECT_EQ(run.tiles, 3);
    EXPECT_EQ(lastDone, lastTotal);
    // One report for each tile painted: rock, wall and nut.
    EXPECT_EQ(calls, 3);
    const QByteArray after = sheetBytes();
    // The new sheet carries the mark of game artwork, which is what lets a later request replace
    // it while an automatic build leaves it alone.
    EXPECT_EQ(SheetMark::MakerOf(after), SheetMark::Maker::GameArtwork);
    const QImage sheet = Z_freeimage::ToImage(Z_freeimage::LoadFromMemory(after, Z_freeimage::FormatGif).bitmap.get());
    // Exact colours can be expected after the GIF round trip because the sheet holds only a few
    // flat colours, far fewer than a palette's 256. The point (3, 3) lies well inside the tile.
    EXPECT_EQ(sheet.pixel(PreviewSheet::TileOrigin(SheetRock) + QPoint(3, 3)), qRgb(200, 40, 40));
    EXPECT_EQ(sheet.pixel(PreviewSheet::TileOrigin(SheetWall) + QPoint(3, 3)), qRgb(10, 10, 10));
    EXPECT_EQ(sheet.pixel(PreviewSheet::TileOrigin(SheetNut) + QPoint(3, 3)), qRgb(30, 160, 90));
    // Neither the dump nor the set names sand, so its tile stays black.
    EXPECT_EQ(sheet.pixel(PreviewSheet::TileOrigin(SheetSand) + QPoint(3, 3)), qRgb(0, 0, 0));
}

using GameSheet::Outcome;
using GameSheet::Request;
using SheetMark::Maker;
// An automatic build replaces only a HomeMade sheet. A request also redraws GameArtwork, but an
// unmarked sheet is kept either way, and only a request reports that as UserSheet. The names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Owners, ClassicSheet, ::testing::Values(
    OwnerCase{"ShippedAtStart", Maker::HomeMade, Request::Automatic, Outcome::Built},
    OwnerCase{"ShippedOnRequest", Maker::HomeMade, Request::OnRequest, Outcome::Built},
    OwnerCase{"DrawnBeforeAtStart", Maker::GameArtwork, Request::Automatic, Outcome::NotNeeded},
    OwnerCase{"DrawnBeforeOnRequest", Maker::GameArtwork, Request::OnRequest, Outcome::Built},
    OwnerCase{"UsersOwnAtStart", Maker::None, Request::Automatic, Outcome::NotNeeded},
    OwnerCase{"UsersOwnOnRequest", Maker::None, Request::OnRequest, Outcome::UserSheet}),
    [](const auto &info) { return std::string(info.param.name); });

// Without a game, or with a game that gives no dump, nothing is written.
TEST_F(GameSheetTest, NoGameOrNoDumpLeavesTheSheet)
{
    const QByteArray shipped = SheetMark::Marked(Z_freeimage::QuantizedGif(blankSheet()), Maker::HomeMade);
    folder.write("previews/gfx_classic.gif", shipped);
    EXPECT_EQ(GameSheet::BuildClassicSheet(g, g, Request::OnRequest, GameDumpRunner(g, g, g)).outcome, Outcome::NoGame);
    StandInGame game;
    game.install(g);
    // The game starts but prints nothing and ends with code 3, which must count as Failed and not
    // as NoGame.
    game.configure({"exit 3"});
    const GameSheet::SheetRun run = GameSheet::BuildClassicSheet(g, g, Request::Automatic, GameDumpRunner(g, g, g));
    EXPECT_EQ(run.outcome, Outcome::Failed);
    // Checked once after both attempts, so neither may have touched the file.
    EXPECT_EQ(folder.read("previews/gfx_classic.gif"), shipped);
}

}
