// The line rules of the text tools: padding, tidy, uncomment, separators and quick-element lines.
#include "ConfTestSupport.h"
#include "TextFunctions_conf.h"
#include "AppGlobals.h"

#include <gtest/gtest.h>

using namespace TextFunctions;

namespace {

// Each call returns its own AppGlobals, so a test can change it freely. The two characters set
// here are the ones the separator lines are built from: "=" follows the "#", and "-" draws the
// rule.
AppGlobals settings(int spacerWidth, int superTab = 0)
{
    AppGlobals g;
    g.SpacerWidth = spacerWidth;
    g.SuperTab = superTab;
    g.LineCommentSearchChar = QStringLiteral("=");
    g.LineCommentLineChar = QStringLiteral("-");
    FillGraphicPropertyKeys(g);
    return g;
}

QString blanks(int n)
{
    return QString(n, u' ');
}

}

TEST(ValuePadding, ReachesTheValueColumnOrIsATab)
{
    // The padding is the width less the key with its colon, less one: 20 - 5 - 1 = 14. Width 6
    // leaves exactly 0, and width 3 would be negative, which also gives none.
    EXPECT_EQ(GetValuePadding(settings(20), QStringLiteral("xpos:")), blanks(14));
    EXPECT_EQ(GetValuePadding(settings(3), QStringLiteral("xpos:")), QString());
    EXPECT_EQ(GetValuePadding(settings(6), QStringLiteral("xpos:")), QString());  // no room left: none
    EXPECT_EQ(GetValuePadding(settings(7), QStringLiteral("xpos:")), blanks(1));
    // SuperTab overrides the width: one tab, however long the key is.
    EXPECT_EQ(GetValuePadding(settings(20, 1), QStringLiteral("xpos:")), QStringLiteral("\t"));
}

struct TidyCase {
    const char *name;
    int spacerWidth, superTab;
    QString line, expected;
};
void PrintTo(const TidyCase &c, std::ostream *os) { *os << c.name; }

class TidyLines : public ::testing::TestWithParam<TidyCase> {};

TEST_P(TidyLines, AlignTheValueAndKeepTheRest)
{
    const TidyCase &c = GetParam();
    EXPECT_EQ(TidyLine(settings(c.spacerWidth, c.superTab), c.line), c.expected);
}

// "a.xpos:" has 7 characters, so width 20 gives 20 - 7 - 1 = 12 blanks. The placeholder for a
// missing value appears only if nothing at all follows the colon; blanks there are merely replaced
// by the padding. A key longer than the width also loses the gap it had. The key's own blanks stay
// and count towards its length. Around the value, blanks, tabs and a carriage return go, but a tab
// inside it stays.
INSTANTIATE_TEST_SUITE_P(Cases, TidyLines, ::testing::Values(
    TidyCase{"NoColonStays", 20, 0, QStringLiteral("  no colon\there"), QStringLiteral("  no colon\there")},
    TidyCase{"ValueMovesToTheColumn", 20, 0, QStringLiteral("a.xpos:3"), QStringLiteral("a.xpos:") + blanks(12) + QStringLiteral("3")},
    TidyCase{"BlanksAndTabsAroundTheValueGo", 20, 0, QStringLiteral("a.xpos: \t 3 \t"), QStringLiteral("a.xpos:") + blanks(12) + QStringLiteral("3")},
    TidyCase{"NothingAfterTheColon", 20, 0, QStringLiteral("a.xpos:"), QStringLiteral("a.xpos:") + blanks(12) + QStringLiteral("[MISSING VALUE!]")},
    TidyCase{"OnlyBlanksAfterTheColon", 20, 0, QStringLiteral("a.xpos:   "), QStringLiteral("a.xpos:") + blanks(12)},
    TidyCase{"SuperTab", 20, 1, QStringLiteral("a.xpos:      3"), QStringLiteral("a.xpos:\t3")},
    TidyCase{"KeyStaysAsWritten", 20, 0, QStringLiteral(" sp buggy :x"), QStringLiteral(" sp buggy :") + blanks(8) + QStringLiteral("x")},
    TidyCase{"FirstColonSplits", 10, 0, QStringLiteral("a:b: c"), QStringLiteral("a:") + blanks(7) + QStringLiteral("b: c")},
    TidyCase{"KeyPastTheColumnGetsNoGap", 5, 0, QStringLiteral("sp_buggy.xpos:  1"), QStringLiteral("sp_buggy.xpos:1")},
    TidyCase{"ValueTextIsNotChanged", 10, 0, QString::fromUtf8("name:  J\u00fcrgen~ \tSet\r"),
             QString::fromUtf8("name:") + blanks(4) + QString::fromUtf8("J\u00fcrgen~ \tSet")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(UncommentLine, RemovesOnlyOneLeadingHash)
{
    // One call takes off one level of commenting, and only when the hash is the very first
    // character.
    EXPECT_EQ(UncommentLine(QStringLiteral("##a")), QStringLiteral("#a"));
    EXPECT_EQ(UncommentLine(QStringLiteral("#")), QString());
    EXPECT_EQ(UncommentLine(QStringLiteral(" #a")), QStringLiteral(" #a"));
    EXPECT_EQ(UncommentLine(QStringLiteral("a#")), QStringLiteral("a#"));
}

TEST(CommentSeparatorLine, CentresAShortTitleOnTheRule)
{
    // The title is framed by a blank on each side, 5 characters here, which leaves 39 - 5 = 34
    // dashes, 17 to each side. The icon comes after the rule, so the whole line has 2 + 39 + 1
    // characters.
    const QString line = CommentSeparatorLine(settings(25), QStringLiteral("Abc"), QStringLiteral("a"));
    // W = 40: "#=" and 39 "-", " Abc " written from character 20, then the icon.
    const QString expected = QStringLiteral("#=") + QString(17, u'-') + QStringLiteral(" Abc ") + QString(17, u'-') + u'a';
    EXPECT_EQ(line, expected);
    EXPECT_EQ(line.size(), 42);
    EXPECT_EQ(line.indexOf(QStringLiteral(" Abc ")) + 1, 20);
    EXPECT_TRUE(IsCommentSeparator(settings(25), line));
}

TEST(CommentSeparatorLine, LongTitlesFollowThePrefixAndEmptyOnesGiveNothing)
{
    const AppGlobals g = settings(25);  // W - 1 = 39
    const QString longest = QString(36, u'x');  // framed: 38 characters, still on the rule
    // A framed title of 38 characters leaves one of the 39 dashes, and it stands behind the title.
    EXPECT_EQ(CommentSeparatorLine(g, longest, QString()), QStringLiteral("#= ") + longest + QStringLiteral(" -"));
    const QString tooLong = QString(37, u'y');  // framed: 39
    // From 39 framed characters on there is no rule left to write on: the title follows a fixed
    // "#=- ", and the icon comes after one blank.
    EXPECT_EQ(CommentSeparatorLine(g, tooLong, QStringLiteral("Z")), QStringLiteral("#=- ") + tooLong + QStringLiteral(" Z"));
    EXPECT_EQ(CommentSeparatorLine(g, QString(), QStringLiteral("a")), QString());
    // Starting with "#=" is not enough to be taken for a separator.
    EXPECT_FALSE(IsCommentSeparator(g, QStringLiteral("#= not a rule")));
}

TEST(SeparatorIcons, CellsGiveNoneDigitsSmallAndCapitalLetters)
{
    // The pairs sit on both ends of each range: 1 to 10 are the digits, 11 to 36 the small
    // letters, 37 to 62 the capitals. Cell 0 and numbers outside the table give an empty text.
    const std::pair<int, const char *> cells[] = {{0, ""},   {1, "0"},  {10, "9"}, {11, "a"}, {36, "z"},
                                                  {37, "A"}, {62, "Z"}, {63, ""},  {-1, ""}};
    for (const auto &[cell, text] : cells)
        EXPECT_EQ(SeparatorIconText(cell), QLatin1String(text)) << cell;
}

TEST(QuickElementName, DropsBlanksAndOneDotOrColonAtEachEnd)
{
    EXPECT_EQ(QuickElementName(QStringLiteral(".sp_buggy:")), QStringLiteral("sp_buggy"));
    EXPECT_EQ(QuickElementName(QStringLiteral("sp buggy")), QStringLiteral("spbuggy"));
    // Just one dot or colon goes at each end, so the second of each pair stays. Blanks go
    // everywhere, also inside the name.
    EXPECT_EQ(QuickElementName(QStringLiteral("..a::")), QStringLiteral(".a:"));
    EXPECT_EQ(QuickElementName(QStringLiteral(" yamyam.moving.right ")), QStringLiteral("yamyam.moving.right"));
    EXPECT_EQ(QuickElementName(QStringLiteral(" : ")), QString());
}

class QuickElementBlock : public ::testing::Test {
protected:
    void SetUp() override
    {
        g.GraphicBlock.pcx = QStringLiteral("RocksSP.pcx");
        g.GraphicBlock.xpos = 2;
        g.GraphicBlock.ypos = 5;
        g.GraphicBlock.frames = 8;
        g.GraphicBlock.delay = 4;
        g.GraphicBlock.anim_mode = QStringLiteral("pingpong");
        g.GraphicBlock.start_frame = 3;
        g.GraphicBlock.name = QString();
        g.GraphicBlock.global_sync = 1;
        g.GraphicBlock.offset = -32;
    }
    AppGlobals g = settings(20);
    std::array<int, 10> all{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};

TEST_F(QuickElementBlock, AllKeysInOrderWithTheirPadding)
{
    // Width 20 gives "sp_buggy:" 20 - 9 - 1 = 10 blanks; "sp_buggy.anim_mode:" has 19 characters
    // and gets none, so its value follows the colon directly. The EDITOR lines take over the
    // block's picture and position.
    const QStringList expected = {
        QStringLiteral("sp_buggy:") + blanks(10) + QStringLiteral("RocksSP.pcx"),
        QStringLiteral("sp_buggy.xpos:") + blanks(5) + QStringLiteral("2"),
        QStringLiteral("sp_buggy.ypos:") + blanks(5) + QStringLiteral("5"),
        QStringLiteral("sp_buggy.frames:") + blanks(3) + QStringLiteral("8"),
        QStringLiteral("sp_buggy.delay:") + blanks(4) + QStringLiteral("4"),
        QStringLiteral("sp_buggy.anim_mode:pingpong"),
        QStringLiteral("sp_buggy.start_frame:3"),
        QStringLiteral("sp_buggy.name:") + blanks(5) + QStringLiteral("sp_buggy"),  // no block name: the element's
        QStringLiteral("sp_buggy.global_sync:true"),
        QStringLiteral("sp_buggy.offset:") + blanks(3) + QStringLiteral("-32"),
        QStringLiteral("sp_buggy.EDITOR:") + blanks(3) + QStringLiteral("RocksSP.pcx"),
        QStringLiteral("sp_buggy.EDITOR.xpos:2"),
        QStringLiteral("sp_buggy.EDITOR.ypos:5"),
    };
    EXPECT_EQ(QuickElementLines(g, g, g, QStringLiteral("sp_buggy"), all), expected);
}

TEST_F(QuickElementBlock, TemplateFlagsAndStartFrameMinusOneLeaveLinesOut)
{
    g.GraphicBlock.start_frame = -1;
    g.GraphicBlock.global_sync = 0;
    g.GraphicBlock.name = QStringLiteral("Buggy");
    g.SuperTab = 1;
    const QStringList lines = QuickElementLines(g, g, g, QStringLiteral("a"), all);
    // A start frame of -1 drops its line although its flag is set, leaving 12 of the 13 lines and
    // moving the name up to entry 6. A global_sync of 0 still gets a line, with "false".
    EXPECT_EQ(lines.size(), 12);
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("start_frame")));
    EXPECT_EQ(lines[6], QStringLiteral("a.name:\tBuggy"));
    EXPECT_EQ(lines[7], QStringLiteral("a.global_sync:\tfalse"));

    // Just the first two flags are set, and the picture line, xpos and ypos come out.
    const std::array<int, 10> positions{1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(QuickElementLines(g, g, g, QStringLiteral("a"), positions),
              (QStringList{QStringLiteral("a:\tRocksSP.pcx"), QStringLiteral("a.xpos:\t2"), QStringLiteral("a.ypos:\t5")}));
}
