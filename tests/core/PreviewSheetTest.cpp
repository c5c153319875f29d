// The preview sheet's layout, the element names that order it and where a sheet is found.
#include "PreviewSheet.h"
#include "TempTree.h"
#include "TestProgramFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(PreviewSheet, TilesRunTwentyFiveToARow)
{
    EXPECT_EQ(PreviewSheet::TileOrigin(0), QPoint(0, 0));
    EXPECT_EQ(PreviewSheet::TileOrigin(24), QPoint(384, 0));
    EXPECT_EQ(PreviewSheet::TileOrigin(25), QPoint(0, 16));
    EXPECT_EQ(PreviewSheet::TileOrigin(26), QPoint(16, 16));
}

struct NamesCase {
    const char *name;
    const char *text;
    int maxNames;
    QStringList expected;
};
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
    EXPECT_EQ(PreviewSheet::FindSheet(folder.path(), "gfx_classic.gif"), folder.path() + "previews/Gfx_Classic.GIF");
    EXPECT_EQ(PreviewSheet::FindSheet(folder.path(), "mine.gif"), QString());

    // A program folder that cannot be written keeps its sheets in the user's data folder, read first.
    QDir().mkpath(folder.path() + "xdg/data/Quarlind/previews");
    folder.write("xdg/data/Quarlind/previews/gfx_classic.gif", "made");
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(PreviewSheet::FindSheet(folder.path(), "gfx_classic.gif"), folder.path() + "xdg/data/Quarlind/previews/gfx_classic.gif");
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(PreviewSheet::FindSheet(folder.path(), "gfx_classic.gif"), folder.path() + "previews/Gfx_Classic.GIF");
}

}
