// The bracketed functions: each with its results, its edge cases and its error texts.
#include "FakeMacroHost.h"
#include "MacroSystemValues.h"
#include "MacroValues.h"
#include "modLev.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace Macro;

// A rig with $v = "A", $sp = "x|y", ?vowels (a e i o u), ?none (empty), two found files and a small
// mapele.ini whose third element line has no "=".
struct FunctionRig : MacroRig {
    // Tokens are expanded against this state, so the expected values in the case table depend on
    // it; change both together.
    FunctionRig()
    {
        MacroRun &r = session.run;
        // Variables are counted from 1, and the value comes before the name in the initialiser.
        r.MacroVars[1] = {QStringLiteral("A"), QStringLiteral("$v")};
        r.MacroVarCount = 1;
        // The second list runs parallel to the five entries and holds five empty strings.
        r.MacroGroups.append({QStringLiteral("?vowels"), {"a", "e", "i", "o", "u"}, QStringList(5)});
        r.MacroGroups.append({QStringLiteral("?none"), {}, {}});
        r.MacroGroupCount = 2;
        // Slot 0 is a filler, so [dir:1] gives "sub/" and the count of 2 leaves it out.
        g.FoundFiles = {QString(), QStringLiteral("sub/"), QStringLiteral("Level.txt")};
        g.FoundFileCount = 2;
        // File names are appended directly to DataFolder, so it needs the closing slash.
        g.DataFolder = work.path() + u'/';
        QFile ini(g.DataFolder + QStringLiteral("mapele.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        // Elements are numbered from 0 after the Count line: empty_space 0, sand 1, "odd line" 2,
        // wall 3. The file is closed when the constructor ends, so the bytes are on disk before a
        // token is expanded.
        ini.write("[MapElements]\r\nCount=3\r\nempty_space=0\r\nsand=1\r\nodd line\r\nwall=3\r\n");
    }
};

// An empty error means that the call must succeed. A null value beside an error means that the
// token must come back unchanged.
struct FunctionCase {
    const char *token;
    QString value, error;
};

class FunctionCases : public testing::TestWithParam<FunctionCase> {};

TEST_P(FunctionCases, GivesValueOrError)
{
    // Each case gets a fresh rig, so an error from one cannot reach the next.
    FunctionRig rig;
    MacroContext ctx = rig.context();
    const FunctionCase &c = GetParam();
    const QString value = ExpandToken(ctx, QString::fromLatin1(c.token), {});
    EXPECT_EQ(rig.session.run.MacroError, c.error);
    // Null and empty differ here. "[chr:256]" has a null value and an error, so the token itself
    // is expected back; "[map:lava]" has "" and an error, so an empty result is expected.
    EXPECT_EQ(value, c.error.isEmpty() || !c.value.isNull() ? c.value : QString::fromLatin1(c.token));
}

const QString GrpFormat =
    QStringLiteral("The command GRP uses the format:- [GRP:?GroupName:$Variable] or [GRP:?GroupName:count]");

// Rows are named by their position, so inserting one renumbers the tests after it. Some results
// are easy to misread: [hex:-1] is the 32-bit pattern FFFFFFFF, [dec:8000] stays positive at
// 32768, and [sin:157:100:10] is 10, which agrees with 10 times the sine of 1.57 radians, rounded.
// [sin:5:0:50], with a speed of 0, gives empty text and no error. An unknown function such as
// [xyz:1] is returned as written, also without an error.
INSTANTIATE_TEST_SUITE_P(
    Tokens, FunctionCases,
    testing::Values(FunctionCase{"[chr:65]", "A", ""}, FunctionCase{"[chr:128]", QStringLiteral("\u20ac"), ""},
                    FunctionCase{"[chr:256]", {}, "Chr number is a range of 0-255"},
                    FunctionCase{"[chr:-1]", {}, "Chr number is a range of 0-255"},
                    FunctionCase{"[asc:|]", "32", ""}, FunctionCase{"[asc:A]", "97", ""},
                    FunctionCase{"[asc:$v]", "65", ""}, FunctionCase{"[asc:$V]", "65", ""},
                    FunctionCase{"[asc:[null]]", "0", ""},
                    FunctionCase{"[hex:255]", "FF", ""}, FunctionCase{"[hex:-1]", "FFFFFFFF", ""},
                    FunctionCase{"[hex:0]", "0", ""},
                    FunctionCase{"[dec:ff]", "255", ""}, FunctionCase{"[dec:ffff]", "65535", ""},
                    FunctionCase{"[dec:8000]", "32768", ""}, FunctionCase{"[dec:zz]", "0", ""},
                    FunctionCase{"[dec:7fffffff]", "2147483647", ""},
                    FunctionCase{"[sgn:-7]", "-1", ""}, FunctionCase{"[sgn:0]", "0", ""}, FunctionCase{"[sgn:9]", "1", ""},
                    FunctionCase{"[abs:-7]", "7", ""},
                    FunctionCase{"[abs:-2147483648]", {}, ToLongRangeText},
                    FunctionCase{"[sin:0:10:50]", "0", ""}, FunctionCase{"[sin:5:0:50]", "", ""},
                    FunctionCase{"[sin:157:100:10]", "10", ""},
                    FunctionCase{"[sin:1:2]", {}, "Sin uses the format:- Position:Speed:Height"},
                    FunctionCase{"[dir:1]", "sub/", ""}, FunctionCase{"[dir:2]", "Level.txt", ""},
                    FunctionCase{"[dir:0]", {}, "The last DIR called was in the range of 1 to 2. Use [LastDirCount] to check for this."},
                    FunctionCase{"[map:0]", "empty_space", ""}, FunctionCase{"[map:2]", "odd line", ""},
                    FunctionCase{"[map:sand]", "1", ""}, FunctionCase{"[map:SAND]", "1", ""},
                    FunctionCase{"[map:4]", {}, "Map:4 ,went over the current element total, which is 3"},
                    FunctionCase{"[map:lava]", "", "The Map item lava doesn't exist."},
                    FunctionCase{"[grp:?vowels:count]", "5", ""}, FunctionCase{"[grp:?none:count]", "0", ""},
                    FunctionCase{"[grp:?vowels:2]", "e", ""},
                    FunctionCase{"[grp:?vowels:0]", {}, "Group went out of bounds!^^?vowels has a range of 1 to 5^^Last Group call: 0"},
                    FunctionCase{"[grp:?none:1]", {}, "This group is empty!"},
                    FunctionCase{"[grp:?gone:1]", {}, "The Group: ?gone doesn't exist."},
                    FunctionCase{"[grp:?vowels]", {}, GrpFormat},
                    FunctionCase{"[Chr:66]", "B", ""},
                    FunctionCase{"[xyz:1]", "[xyz:1]", ""}),
    [](const auto &info) { return std::to_string(info.index); });

// Covers tokens with no argument and no closing bracket: they must come back untouched and leave
// the error text empty.
TEST(MacroFunctions, APrefixAloneIsReturnedAsWritten)
{
    FunctionRig rig;
    MacroContext ctx = rig.context();
    for (const char *token : {"[chr:", "[grp:", "[chr"})
        EXPECT_EQ(ExpandToken(ctx, QString::fromLatin1(token), {}), QString::fromLatin1(token));
    EXPECT_TRUE(rig.session.run.MacroError.isEmpty());
}

TEST(MacroFunctions, MapReadsTheShippedElementList)
{
    // The plain rig is used because FunctionRig would write its own mapele.ini, where element 2 is
    // "odd line".
    MacroRig rig;
    rig.g.DataFolder = QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/");
    MacroContext ctx = rig.context();
    EXPECT_EQ(ExpandToken(ctx, QStringLiteral("[map:0]"), {}), QStringLiteral("empty_space"));
    // Number and name are looked up in both directions: 2 gives wall, and wall gives 2.
    EXPECT_EQ(ExpandToken(ctx, QStringLiteral("[map:2]"), {}), QStringLiteral("wall"));
    EXPECT_EQ(ExpandToken(ctx, QStringLiteral("[map:wall]"), {}), QStringLiteral("2"));
    EXPECT_TRUE(rig.session.run.MacroError.isEmpty());
}

}

namespace {

TEST(MacroFunctions, RndStaysWithinItsBoundsAndReachesEach)
{
    MacroRig rig;
    // A fixed seed repeats the same 300 draws on every run, so the test cannot fail by chance.
    rig.g.Random.Randomize(7);
    MacroContext ctx = rig.context();
    QSet<QString> seen;
    for (int i = 0; i < 300; ++i)
        seen << ExpandToken(ctx, QStringLiteral("[rnd:1:6]"), {});
    // Comparing whole sets checks two things at once: nothing outside 1 to 6 came up, and each of
    // the six values did.
    EXPECT_EQ(seen, (QSet<QString>{"1", "2", "3", "4", "5", "6"}));
    // With the upper bound missing, the token comes back as written and the error names the
    // format.
    EXPECT_EQ(ExpandToken(ctx, QStringLiteral("[rnd:1]"), {}), QStringLiteral("[rnd:1]"));
    EXPECT_EQ(rig.session.run.MacroError, QStringLiteral("RND: Random uses the format:- [RND:low:hi]"));
}

TEST(MacroFunctions, LevelInfoAndPeekReadTheLoadedLevel)
{
    MacroRig rig;
    MacroContext ctx = rig.context();
    // The context has no level yet, so even a valid name is refused with an error.
    EXPECT_EQ(ExpandToken(ctx, QStringLiteral("[lvi:name]"), {}), QStringLiteral("[lvi:name]"));
    EXPECT_EQ(rig.session.run.MacroError, QStringLiteral("You need to load a level first using LevLoad"));
    // Cleared so that the later check for an empty error covers only the calls made with a level.
    rig.session.run.MacroError.clear();

    // The level is filled in by hand: the test sets path, header and map directly and does not
    // create 001.level.
    modLev::LevelModule level(QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/levelheader.ini"), rig.work.path() + u'/');
    level.LoadedLevelPath = rig.work.filePath(QStringLiteral("001.level"));
    level.lev.LevelHeaderText.Cavename = QStringLiteral("Cave");
    level.lev.LevelHeaderText.Double = QStringLiteral("1");
    // The map is 64 wide and 32 high, so columns run from 0 to 63 and the peek at column 64 below
    // is out of bounds.
    level.lev.LevelMap = modLev::LevelGrid(64, 32);
    level.lev.LevelMap.SetCell(0, 0, 7);
    // Both corners are included: columns -1 to 1 make a width of 3 and rows 0 to 1 a height of 2,
    // although column -1 lies off the map.
    level.LevelClip = modLev::LevCopy(level.lev.LevelMap, {-1, 0, 1, 1}, {});
    ctx.level = &level;
    // Captures the context by reference, so each call sees the level just attached.
    const auto value = [&ctx](const char *token) { return ExpandToken(ctx, QString::fromLatin1(token), {}); };
    EXPECT_EQ(value("[lvi:name]"), QStringLiteral("Cave"));
    EXPECT_EQ(value("[LVI:Bit]"), QStringLiteral("4bit"));
    EXPECT_EQ(value("[lvi:other]"), QStringLiteral("[lvi:other]"));
    EXPECT_EQ(value("[lvp:0:0]"), QStringLiteral("7"));
    EXPECT_EQ(value("[lvp:64:0]"), QStringLiteral("outofbounds"));
    EXPECT_EQ(value("[levclipwidth]"), QStringLiteral("3"));
    EXPECT_EQ(value("[levclipheight]"), QStringLiteral("2"));
    // Checked before the malformed peek: neither an unknown name nor a position out of bounds
    // counts as an error, while a missing Y does.
    EXPECT_TRUE(rig.session.run.MacroError.isEmpty());
    EXPECT_EQ(value("[lvp:1]"), QStringLiteral("[lvp:1]"));
    EXPECT_EQ(rig.session.run.MacroError, QStringLiteral("Level Peek uses the format:- [LVP:X:Y]"));
}

}
