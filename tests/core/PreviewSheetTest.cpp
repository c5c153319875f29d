// The preview sheet's layout, the element names that order it, where a sheet is found and how it reads.
#include "PcxFixture.h"
#include "PreviewSheet.h"
#include "PreviewSheetImage.h"
#include "ScopedSeam.h"
#include "TempTree.h"
#include "TestProgramFolder.h"
#include "Z_freeimage.h"

#include <FreeImage.h>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Pins where preview tiles lie, which names a map's element list yields, which folder a sheet is
// taken from, and which pixels it loads with. The layout and name tests work on plain values. The
// folder and loading tests build a temporary program folder, put sheets under its previews folder
// and go through FindSheet or LoadSheet. The loading test also swaps process-wide seams, so its
// order of steps matters.
TEST(PreviewSheet, TilesRunTwentyFiveToARow)
{
    EXPECT_EQ(PreviewSheet::TileOrigin(0), QPoint(0, 0));
    // Tiles step by 16 pixels: 24 * 16 = 384 is the last column, and tile 25 wraps to x 0, y 16.
    EXPECT_EQ(PreviewSheet::TileOrigin(24), QPoint(384, 0));
    EXPECT_EQ(PreviewSheet::TileOrigin(25), QPoint(0, 16));
    EXPECT_EQ(PreviewSheet::TileOrigin(26), QPoint(16, 16));
}

struct NamesCase {
    const char *name;
    const char *text;
    // The most names to return. The rows pass Count plus one, no less than 0 (Count=-5 gives 0),
    // and -1 for no limit when Count is not a number.
    int maxNames;
    QStringList expected;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const NamesCase &c, std::ostream *os) { *os << c.name; }

class MapElementNames : public ::testing::TestWithParam<NamesCase> {};

TEST_P(MapElementNames, FollowTheTwoHeaderLines)
{
    EXPECT_EQ(PreviewSheet::MapElementNames(QString::fromUtf8(GetParam().text), GetParam().maxNames), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lists, MapElementNames, ::testing::Values(
    NamesCase{"CountPlusOneLines", "[MapElements]\nCount=1\nempty=0\nsand=1\nwall=2\n", 2, {"empty", "sand"}},
    NamesCase{"CrLfAndNoFinalBreak", "[MapElements]\r\nCount=2\r\nempty=0\r\nsand=1\r\nwall=2", 3, {"empty", "sand", "wall"}},
    NamesCase{"FewerLinesThanCount", "[MapElements]\nCount=9\nempty=0\nsand=1\n", 10, {"empty", "sand"}},
    NamesCase{"NoNames", "[MapElements]\nCount=-5\nempty=0\n", 0, {}},
    NamesCase{"NoCountTakesEveryLine", "[MapElements]\nCount=x\nempty=0\nsand=1\n", -1, {"empty", "sand"}},
    NamesCase{"ALineWithoutEqualsNamesItself", "[MapElements]\nCount=1\nempty\nsand=1\n", 2, {"empty", "sand"}},
    NamesCase{"ACommaEndsTheLine", "[MapElements]\nCount=1\nrock,x=4\nsand=1\n", 2, {"rock", "sand"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PreviewSheet, IsFoundWhereSheetsAreWrittenFirstThenInTheProgramFolder)
{
    TestProgramFolder folder;
    folder.write("previews/Gfx_Classic.GIF", "shipped");
    // The request is in lower case, but the path comes back in the spelling the file has on disk.
    EXPECT_EQ(PreviewSheet::FindSheet(folder.path(), "gfx_classic.gif"), folder.path() + "previews/Gfx_Classic.GIF");
    EXPECT_EQ(PreviewSheet::FindSheet(folder.path(), "mine.gif"), QString());

    // A program folder that cannot be written keeps its sheets in the user's data folder, read first.
    QDir().mkpath(folder.path() + "xdg/data/Quarlind/previews");
    folder.write("xdg/data/Quarlind/previews/gfx_classic.gif", "made");
    // Execute permission stays, since without it the files below the folder could not be reached.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(PreviewSheet::FindSheet(folder.path(), "gfx_classic.gif"), folder.path() + "xdg/data/Quarlind/previews/gfx_classic.gif");
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The copy under xdg still exists, so it is the folder being writable again that brings the
    // answer back to previews.
    EXPECT_EQ(PreviewSheet::FindSheet(folder.path(), "gfx_classic.gif"), folder.path() + "previews/Gfx_Classic.GIF");
}


// A GIF sheet, with a transparent colour, reads as the image library reads it, without loading the
// library; a picture of another kind under a sheet's name still reads, through the library.
TEST(PreviewSheet, AGifSheetReadsAsTheImageLibraryReadsItWithoutLoadingIt)
{
    TestProgramFolder folder;
    QDir().mkpath(folder.path() + "previews");
    // Index 3 gives red 120, green 165, blue 210, a colour that cannot be mistaken for the black
    // expected below.
    const auto colour = [](int i) { return qRgb(i * 40 % 256, 255 - i * 30 % 256, i * 70 % 256); };
    // Blocks three pixels wide and two high cycle through indices 0 to 6.
    const auto index = [](int x, int y) { return (x / 3 + y / 2) % 7; };
    const Z_freeimage::Bitmap bitmap(FreeImage_Allocate(40, 36, 8));
    RGBQUAD *palette = FreeImage_GetPalette(bitmap.get());
    for (int i = 0; i < 256; ++i)
        palette[i] = RGBQUAD{BYTE(qBlue(colour(i))), BYTE(qGreen(colour(i))), BYTE(qRed(colour(i))), 0};
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 40; ++x) {
            BYTE i = BYTE(index(x, y));
            // FreeImage counts rows from the bottom, so 35 - y puts row 0 of the pattern at the
            // top.
            FreeImage_SetPixelIndex(bitmap.get(), x, 35 - y, &i);
        }
    BYTE table[256];
    std::fill(std::begin(table), std::end(table), BYTE(0xFF));
    table[3] = 0;  // index 3 is see-through
    FreeImage_SetTransparencyTable(bitmap.get(), table, 256);
    ASSERT_TRUE(FreeImage_Save(FIF_GIF, bitmap.get(), QFile::encodeName(folder.path() + "previews/gfx_classic.gif").constData(), 0));
    // PCX bytes under a .gif name, so the reader has to go by content rather than by extension.
    ASSERT_TRUE(WriteBytes(folder.path() + "previews/pcx_set.gif", EightBitPcx(40, 36, index, colour)));

    // Read before the seams are swapped, because this reference needs the real library.
    const QImage expected = Z_freeimage::ReadPicture(folder.path() + "previews/gfx_classic.gif");
    ASSERT_EQ(expected.size(), QSize(40, 36));
    QStringList told;
    {
        ProcessState &process = TheProcessState();
        // Points the library at a file that does not exist, so an attempt to load it would fail
        // and reach the reporter. The block ends before the PCX sheet, which needs the library.
        const ScopedSeam library(process.seams.imageLibrary, folder.path() + "libfreeimage-missing.so.3");
        const ScopedSeam reporter(process.seams.imageLibraryMissing,
                                  std::function<void(const QString &)>([&](const QString &reason) { told << reason; }));
        const QImage sheet = PreviewSheet::LoadSheet(folder.path(), "gfx_classic.gif");
        EXPECT_EQ(sheet.format(), QImage::Format_RGB32);
        EXPECT_EQ(sheet, expected);
        // Pixel (9, 0) has index (9 / 3 + 0 / 2) % 7 = 3.
        EXPECT_EQ(sheet.pixel(9, 0), qRgb(0, 0, 0));  // index 3, see-through, over black
        EXPECT_EQ(sheet.pixel(0, 0), colour(0));
        EXPECT_TRUE(told.isEmpty()) << qPrintable(told.join("; "));
    }
    EXPECT_EQ(PreviewSheet::LoadSheet(folder.path(), "pcx_set.gif"), Z_freeimage::ReadPicture(folder.path() + "previews/pcx_set.gif"));
    // Pixel (5, 4) also has index 1 + 2 = 3, but here it keeps its own colour, as this picture was
    // given no transparency.
    EXPECT_EQ(PreviewSheet::LoadSheet(folder.path(), "pcx_set.gif").pixel(5, 4), colour(index(5, 4)));
}

}
