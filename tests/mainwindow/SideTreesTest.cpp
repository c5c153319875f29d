// Captions and pictures of the trees' nodes, as tables.
#include "SideTrees.h"
#include "AppGlobals.h"

#include <gtest/gtest.h>

namespace {

// Checks, as tables, how a package's file name or a separator line becomes a tree node's caption
// and picture number. Both suites share this row: its name labels the test case, its text goes
// into the function, and the caption and picture must come back.
struct NodeRow {
    const char *name;
    const char *text;
    const char *caption;
    int picture;
};

// GoogleTest finds this through the argument's namespace, so it must stay in the same one as the
// row type.
void PrintTo(const NodeRow &row, std::ostream *os)
{
    *os << row.text;
}

class MacroNodes : public ::testing::TestWithParam<NodeRow> {};

TEST_P(MacroNodes, TakeTheirCaptionAndPictureFromTheLowerCasedBaseName)
{
    const TreeNode node = MacroNodeFor(QLatin1String(GetParam().text));
    EXPECT_EQ(node.caption, QLatin1String(GetParam().caption));
    EXPECT_EQ(node.picture, GetParam().picture);
}

// A dollar sign binds the character after it: "$aTidy.qlb" gives Alt+a and the rest, "tidy",
// without its extension. In "$.qlb" no character follows, so the name stays plain.
INSTANTIATE_TEST_SUITE_P(Packages, MacroNodes,
                         ::testing::Values(NodeRow{"BoundToA", "$aTidy.qlb", "(Alt+a) - tidy", 64},
                                           NodeRow{"BoundToQ", "$QFix.QLB", "(Alt+q) - fix", 64},
                                           NodeRow{"BoundToADigit", "$7.qlb", "(Alt+7) - ", 64},
                                           NodeRow{"Plain", "Report.qlb", "report", 66},
                                           NodeRow{"DollarAlone", "$.qlb", "$", 66},
                                           NodeRow{"DotsInTheName", "my.own.qlb", "my.own", 66}),
                         [](const auto &info) { return std::string(info.param.name); });

class SeparatorNodes : public ::testing::TestWithParam<NodeRow> {};

TEST_P(SeparatorNodes, TakeTheirPictureFromTheLastCharacterAndLoseTheSeparatorCharacters)
{
    AppGlobals g;
    // Both characters must be set before the call, since they make up the prefix "#=-" and are
    // also removed inside the caption.
    g.LineCommentSearchChar = QStringLiteral("=");
    g.LineCommentLineChar = QStringLiteral("-");
    const TreeNode node = SeparatorNodeFor(g, QLatin1String(GetParam().text));
    EXPECT_EQ(node.caption, QLatin1String(GetParam().caption));
    EXPECT_EQ(node.picture, GetParam().picture);
}

// The last character selects the picture: digits count from 2 (7 gives 9), small letters from 12
// (z gives 12 + 25 = 37), capitals from 38 (Z gives 63), and others give 1. "Half-way #2 !" loses
// its hyphen, hash and last character.
INSTANTIATE_TEST_SUITE_P(Lines, SeparatorNodes,
                         ::testing::Values(NodeRow{"DigitZero", "#=--- Start ---0", "Start", 2},
                                           NodeRow{"DigitSeven", "#=--- Rocks ---7", "Rocks", 9},
                                           NodeRow{"SmallA", "#=- apples a", "apples", 12},
                                           NodeRow{"SmallZ", "#=- zoo z", "zoo", 37},
                                           NodeRow{"CapitalA", "#=- Anchor A", "Anchor", 38},
                                           NodeRow{"CapitalB", "#=- Bees B", "Bees", 39},
                                           NodeRow{"CapitalZ", "#=- Zed Z", "Zed", 63},
                                           NodeRow{"Other", "#=- Half-way #2 !", "Halfway 2", 1},
                                           NodeRow{"PrefixAlone", "#=-", "", 1}),
                         [](const auto &info) { return std::string(info.param.name); });

}
