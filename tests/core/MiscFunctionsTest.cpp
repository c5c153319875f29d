// Text helpers, key filter, short paths, existence searches, folder listings and the current folder.
#include "MiscFunctions.h"
#include "TempTree.h"
#include "AppGlobals.h"

#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Pins the helpers of MiscFunctions on small inputs, with tables for the text functions and a real
// folder tree for the file functions. The Folders fixture writes the same four files before each
// test, and the tests move the process's current folder into that tree to try relative paths.
// FindFiles hands back its result in AppGlobals, while the folder changers are judged by the
// current folder they leave behind.
struct CleanCase {
    const char *name;
    QString text, expected;
};
void PrintTo(const CleanCase &c, std::ostream *os) { *os << c.name; }

class CleanLine : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanLine, BlanksControlAndHighCharactersAndTrims)
{
    EXPECT_EQ(MiscFunctions::CleanLine(GetParam().text), GetParam().expected);
}

// Each unwanted character becomes one blank and runs are not merged: "a\tb\r\nc" gives two blanks
// before c, one for \r and one for \n. Trimming comes after the replacement, so a tab or tilde at
// an end disappears. The upper limit lies between } (125), which stays, and ~ (126), which goes.
INSTANTIATE_TEST_SUITE_P(Cases, CleanLine, ::testing::Values(
    CleanCase{"TabsAndTildeAtTheEnds", QStringLiteral("\t~a b~\t"), QStringLiteral("a b")},
    CleanCase{"InsideCharactersBecomeBlanks", QStringLiteral("a\tb\r\nc"), QStringLiteral("a b  c")},
    CleanCase{"LettersAbove125", QString::fromUtf8("caf\u00e9 x"), QStringLiteral("caf  x")},
    CleanCase{"BraceIs125AndStays", QStringLiteral("{x}"), QStringLiteral("{x}")},
    CleanCase{"OnlyBlanks", QStringLiteral(" \t "), QString()}),
    [](const auto &info) { return std::string(info.param.name); });

struct NumberCase {
    const char *name;
    QString text;
    double expected;
};
void PrintTo(const NumberCase &c, std::ostream *os) { *os << c.name; }

class LeadingNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(LeadingNumber, ReadsTheNumberATextStartsWith)
{
    EXPECT_DOUBLE_EQ(MiscFunctions::LeadingNumber(GetParam().text), GetParam().expected);
}

// Blanks are skipped even between digits, so " 1 2\t3" reads as 123. Reading stops at the first
// character that cannot continue the number: "1.5.3" gives 1.5 and "3-4" gives 3. An e without
// digits after it is ignored, and text without a number gives 0 and no error.
INSTANTIATE_TEST_SUITE_P(Cases, LeadingNumber, ::testing::Values(
    NumberCase{"Whole", QStringLiteral("250"), 250},
    NumberCase{"TrailingLetters", QStringLiteral("12abc"), 12},
    NumberCase{"NoNumber", QStringLiteral("abc"), 0},
    NumberCase{"Empty", QString(), 0},
    NumberCase{"Negative", QStringLiteral("-5"), -5},
    NumberCase{"PlusSign", QStringLiteral("+7"), 7},
    NumberCase{"BlanksAnywhere", QStringLiteral(" 1 2\t3"), 123},
    NumberCase{"Fraction", QStringLiteral("9.75pt"), 9.75},
    NumberCase{"SecondPointEnds", QStringLiteral("1.5.3"), 1.5},
    NumberCase{"Exponent", QStringLiteral("1e2x"), 100},
    NumberCase{"ExponentWithoutDigits", QStringLiteral("4e"), 4},
    NumberCase{"SignAloneIsNoNumber", QStringLiteral("-x"), 0},
    NumberCase{"SecondSignEnds", QStringLiteral("3-4"), 3},
    NumberCase{"HugeExponentIsHuge", QStringLiteral("1e999"), HUGE_VAL}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TextHelpers, BarsSpacesAndNul)
{
    // Replacement is one for one, so two bars become two blanks and the reverse call restores the
    // text.
    EXPECT_EQ(MiscFunctions::BarsToSpaces(QStringLiteral("a|b||c")), QStringLiteral("a b  c"));
    EXPECT_EQ(MiscFunctions::SpacesToBars(QStringLiteral("a b  c")), QStringLiteral("a|b||c"));
    EXPECT_EQ(MiscFunctions::CutAtNul(QStringLiteral("abc") + QChar(0) + QStringLiteral("junk")), QStringLiteral("abc"));
    EXPECT_EQ(MiscFunctions::CutAtNul(QStringLiteral("no nul")), QStringLiteral("no nul"));
}

TEST(TextHelpers, FilterKeyRangePassesDigitsAndAnAllowedBackspace)
{
    for (int key = 0; key < 256; ++key) {
        // Every code other than a digit is expected to come back as 0, which stands for a refused
        // key.
        const int expected = key >= '0' && key <= '9' ? key : 0;
        EXPECT_EQ(MiscFunctions::FilterKeyRange(key, 0, false), expected) << key;
        // Backspace (8) passes in this call and is refused in the one above; both of the remaining
        // arguments differ between the two.
        EXPECT_EQ(MiscFunctions::FilterKeyRange(key, 1, true), key == 8 ? 8 : expected) << key;
    }
}

TEST(TextHelpers, SetRedrawLocksAndUnlocksPainting)
{
    // A QWidget needs a QApplication, so the test program must have created one before this runs.
    QWidget window;
    // The flag reads the opposite way to the function's name: true stops painting and false allows
    // it again.
    MiscFunctions::SetRedraw(&window, true);
    EXPECT_FALSE(window.updatesEnabled());
    MiscFunctions::SetRedraw(&window, false);
    EXPECT_TRUE(window.updatesEnabled());
}

class Folders : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.write(QStringLiteral("Game/Sub/inner.txt"), "i");
        tree.write(QStringLiteral("Game/File.TXT"), "f");
        tree.write(QStringLiteral("Game/.hidden"), "h");
        tree.write(QStringLiteral("Game/a.conf"), "c");
    }
    // The slash makes the result comparable with tree.at("Game/"). At the root it would give "//",
    // so the test that goes there compares currentPath() directly.
    QString current() const { return QDir::currentPath() + u'/'; }
    TempTree tree;
    // Declared after tree and therefore destroyed before it.
    CurrentFolderGuard cwd;
    AppGlobals g;
};

TEST_F(Folders, ShortPathIsThePathItselfWhenItExists)
{
    // Backslashes come back as slashes, and the name is not shortened.
    EXPECT_EQ(MiscFunctions::GetShortPath(tree.at(QStringLiteral("Game\\File.TXT"))), tree.at(QStringLiteral("Game/File.TXT")));
    EXPECT_EQ(MiscFunctions::GetShortPath(tree.at(QStringLiteral("Game/Sub/"))), tree.at(QStringLiteral("Game/Sub/")));
    EXPECT_EQ(MiscFunctions::GetShortPath(tree.at(QStringLiteral("Game/none.txt"))), QString());
}

TEST_F(Folders, PathExistsSeesFoldersAndVisibleFilesByPattern)
{
    EXPECT_TRUE(MiscFunctions::PathExists(tree.at(QStringLiteral("Game/Sub"))));
    // The file on disk is File.TXT, so the match ignores case even on a case-sensitive file
    // system.
    EXPECT_TRUE(MiscFunctions::PathExists(tree.at(QStringLiteral("Game/file.txt"))));
    EXPECT_TRUE(MiscFunctions::PathExists(tree.at(QStringLiteral("Game\\*.CONF"))));
    EXPECT_FALSE(MiscFunctions::PathExists(tree.at(QStringLiteral("Game/.hidden"))));
    // Only the folder Sub would fit this pattern. A folder counts when named in full, but
    // wildcards look at files alone.
    EXPECT_FALSE(MiscFunctions::PathExists(tree.at(QStringLiteral("Game/S*"))));
    EXPECT_FALSE(MiscFunctions::PathExists(tree.at(QStringLiteral("Game/none.txt"))));
    QDir::setCurrent(tree.at(QStringLiteral("Game")));
    EXPECT_TRUE(MiscFunctions::PathExists(QStringLiteral("Sub/inner.txt")));
}

TEST_F(Folders, FindFilesListsFoldersFirstThenFiles)
{
    QDir::setCurrent(tree.at(QStringLiteral("Game")));
    MiscFunctions::FindFiles(g, QStringLiteral("*.*"));
    // Element 0 is an empty placeholder and the results start at 1, so the list has seven elements
    // while FoundFileCount is 6. Folders carry a trailing slash, the hidden file is listed
    // although PathExists ignores it, and a.conf before File.TXT shows that sorting ignores case.
    EXPECT_EQ(g.FoundFiles, (QStringList{QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("Sub/"),
                                         QStringLiteral(".hidden"), QStringLiteral("a.conf"), QStringLiteral("File.TXT")}));
    EXPECT_EQ(g.FoundFileCount, 6);
    MiscFunctions::FindFiles(g, QStringLiteral("*.txt"));
    EXPECT_EQ(g.FoundFiles, (QStringList{QString(), QStringLiteral("File.TXT")}));
    // The names come back without the folder part that was in the pattern.
    MiscFunctions::FindFiles(g, QStringLiteral("Sub\\*"));
    EXPECT_EQ(g.FoundFiles, (QStringList{QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("inner.txt")}));
    MiscFunctions::FindFiles(g, QStringLiteral("*.none"));
    // Each search replaces the previous list, and the placeholder stays even when nothing is
    // found.
    EXPECT_EQ(g.FoundFiles, QStringList{QString()});
    EXPECT_EQ(g.FoundFileCount, 0);
}

TEST_F(Folders, ChangeToFolderSelectsTheFolderPart)
{
    MiscFunctions::ChangeToFolder(tree.at(QStringLiteral("Game/Sub/")));
    EXPECT_EQ(current(), tree.at(QStringLiteral("Game/Sub/")));
    // Only the part up to the last separator is used. Without a trailing one, Sub is taken as a
    // file name and Game becomes current.
    MiscFunctions::ChangeToFolder(tree.at(QStringLiteral("Game\\Sub")));
    EXPECT_EQ(current(), tree.at(QStringLiteral("Game/")));
    // A folder that does not exist leaves the current one as it was.
    MiscFunctions::ChangeToFolder(tree.at(QStringLiteral("Game/none/")));
    EXPECT_EQ(current(), tree.at(QStringLiteral("Game/")));
}

TEST_F(Folders, ChangeFolderRelativeMovesUpToTheRootOrIntoAFolder)
{
    QDir::setCurrent(tree.at(QStringLiteral("Game/Sub")));
    EXPECT_TRUE(MiscFunctions::ChangeFolderRelative(QStringLiteral("..")));
    EXPECT_EQ(current(), tree.at(QStringLiteral("Game/")));
    // The folder is called Sub, so names are matched without regard to case.
    EXPECT_TRUE(MiscFunctions::ChangeFolderRelative(QStringLiteral("sub")));
    EXPECT_EQ(current(), tree.at(QStringLiteral("Game/Sub/")));
    EXPECT_FALSE(MiscFunctions::ChangeFolderRelative(QStringLiteral("none")));
    // A file of that name exists, but only a folder can be entered.
    EXPECT_FALSE(MiscFunctions::ChangeFolderRelative(QStringLiteral("inner.txt")));
    EXPECT_EQ(current(), tree.at(QStringLiteral("Game/Sub/")));
    // A single dot goes to the root of the file system, not to the folder already current.
    EXPECT_TRUE(MiscFunctions::ChangeFolderRelative(QStringLiteral(".")));
    EXPECT_EQ(QDir::currentPath(), QStringLiteral("/"));
    EXPECT_TRUE(MiscFunctions::ChangeFolderRelative(tree.at(QStringLiteral("Game\\"))));
    EXPECT_EQ(current(), tree.at(QStringLiteral("Game/")));
}

}
