// The rules of the zip layer that need no archive: safe entry paths, patterns and the listing order.
#include "ZipArchive.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char *name;
    const char *entry;
    const char *relative;  // "" when refused
};
void PrintTo(const PathCase &c, std::ostream *os) { *os << c.name; }

class SafePaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(SafePaths, KeepOnlyPathsThatStayBelowTheFolder)
{
    EXPECT_EQ(ZipArchive::SafeRelativePath(QString::fromUtf8(GetParam().entry)), QString::fromUtf8(GetParam().relative));
}

INSTANTIATE_TEST_SUITE_P(Entries, SafePaths, ::testing::Values(
    PathCase{"PlainName", "basic.txt", "basic.txt"},
    PathCase{"NestedFolderEntry", "Levels/Sub/", "Levels/Sub"},
    PathCase{"BackslashesSeparate", "gfx\\big\\Rock.PCX", "gfx/big/Rock.PCX"},
    PathCase{"DotAndEmptyPartsDrop", "./a//b/./c.txt", "a/b/c.txt"},
    PathCase{"HiddenNamesStay", ".hidden/...three", ".hidden/...three"},
    PathCase{"ParentAtTheStart", "../x", ""},
    PathCase{"ParentInTheMiddle", "a/../../x", ""},
    PathCase{"ParentThroughBackslash", "a\\..\\..\\x", ""},
    PathCase{"Absolute", "/etc/x", ""},
    PathCase{"AbsoluteThroughBackslash", "\\etc\\x", ""},
    PathCase{"DriveLetter", "C:/x", ""},
    PathCase{"DriveRelative", "c:x", ""},
    PathCase{"NamesNothing", "./", ""}),
    [](const auto &info) { return std::string(info.param.name); });

struct PatternCase {
    const char *name;
    const char *entry, *pattern;
    bool matches;
};
void PrintTo(const PatternCase &c, std::ostream *os) { *os << c.name; }

class Patterns : public ::testing::TestWithParam<PatternCase> {};

TEST_P(Patterns, MatchAsTheZipToolDoes)
{
    const PatternCase &c = GetParam();
    EXPECT_EQ(ZipArchive::MatchesPattern(QString::fromUtf8(c.entry), QString::fromUtf8(c.pattern)), c.matches);
}

INSTANTIATE_TEST_SUITE_P(Cases, Patterns, ::testing::Values(
    PatternCase{"ExactName", "basic.txt", "basic.txt", true},
    PatternCase{"WithoutRegardToCase", "Gfx/Logo.PCX", "gfx\\logo.pcx", true},
    PatternCase{"NameAloneIsNotANestedEntry", "gfx/basic.txt", "basic.txt", false},
    PatternCase{"StarCrossesFolders", "gfx/big/rock.pcx", "*.pcx", true},
    PatternCase{"StarNeedsTheRest", "gfx/rock.pcxx", "*.pcx", false},
    PatternCase{"QuestionMarkIsOneCharacter", "a1.txt", "a?.txt", true},
    PatternCase{"QuestionMarkIsNotNothing", "a.txt", "a?.txt", false},
    PatternCase{"StarDotStarIsEverything", "levels/readme", "levels\\*.*", true},
    PatternCase{"StoredFolderTakesItsEntries", "Levels/Sub/x.level", "levels\\", true},
    PatternCase{"StoredFolderTakesItself", "Levels/", "levels/", true},
    PatternCase{"StoredFolderNotItsNamesakes", "levels2/x.level", "levels\\", false},
    PatternCase{"BacktracksOverEarlierStars", "a/b.c/d.c", "*.c/*.c", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SortedListing, FoldersDepthFirstThenFilesByExtension)
{
    const QStringList stored = {"readme",     "b/z.TXT",   "B/",         "a/",          "a/x.pcx",  "a-b/",
                                "a/sub/",     "a/y.Txt",   "sound.wav",  "a/sub/q.pcx", ".hidden",  "A.pcx"};
    const QStringList expected = {
        "a/", "a/sub/", "a-b/", "B/", "b/",        // folders; "b/" is only implied by b/z.TXT
        "readme",                                  // no extension
        ".hidden",                                 // the extension "hidden"
        "a/sub/q.pcx", "a/x.pcx", "A.pcx",         // one extension: by path, "/" before any character
        "a/y.Txt", "b/z.TXT", "sound.wav"};
    EXPECT_EQ(ZipArchive::SortedListing(stored), expected);
}

}
