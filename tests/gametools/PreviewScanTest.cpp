// The scan of a graphics configuration: element lines, aliases, editor blocks, positions and the
// shapes real files have (CR LF, tabs), as one case table over a small configuration each.
#include "PreviewScan.h"

#include <gtest/gtest.h>

namespace {

using PreviewScan::TileDraw;

// Codes:                        0       1       2           3           4          5
const QStringList elementNames = {"empty", "rock", "bug_left", "bug.left", "bd_firefly_left", "rock"};

struct ScanCase {
    const char *name;
    const char *configuration;  // lines joined by "\n"
    bool useEditorInfo;
    QList<TileDraw> expected;
};
// Lets GoogleTest report a failing case by its name.
void PrintTo(const ScanCase &c, std::ostream *os) { *os << c.name; }

class Scans : public ::testing::TestWithParam<ScanCase> {};

TEST_P(Scans, FindTheTilesToPaint)
{
    const ScanCase &c = GetParam();
    // Only "\n" is split on, so in the CR LF case each line reaches the scan with its "\r" still
    // attached.
    const QList<TileDraw> draws = PreviewScan::ScanElementLines(QString::fromUtf8(c.configuration).split(u'\n'),
                                                                elementNames, c.useEditorInfo);
    // Stops the test on a different count, since the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(draws.size(), c.expected.size());
    for (int i = 0; i < draws.size(); ++i) {
        // The index is added to each failure to tell which tile of the case differs.
        EXPECT_EQ(draws[i].code, c.expected[i].code) << i;
        EXPECT_EQ(draws[i].pcxFile, c.expected[i].pcxFile) << i;
        EXPECT_EQ(draws[i].xpos, c.expected[i].xpos) << i;
        EXPECT_EQ(draws[i].ypos, c.expected[i].ypos) << i;
        EXPECT_EQ(draws[i].line, c.expected[i].line) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Configurations, Scans, ::testing::Values(
    ScanCase{"FirstCodeOfTheName", "rock: Rocks.pcx\nrock.xpos: 2\nrock.ypos: 1", false, {{1, "Rocks.pcx", 2, 1, 2}}},
    ScanCase{"AliasWithAPoint", "bug.left: Rocks.PCX\nbug.left.xpos: 4\nbug.left.ypos: 0", false, {{2, "Rocks.PCX", 4, 0, 2}}},
    ScanCase{"UnderscoreNameDirectly", "bug_left: Bugs.pcx\nbug_left.ypos: 3\nbug_left.xpos: 1", false, {{2, "Bugs.pcx", 1, 3, 2}}},
    ScanCase{"LeadingBlanksAreNoElementLine", "  rock: Rocks.pcx\nrock.xpos: 2\nrock.ypos: 1", false, {}},
    ScanCase{"HashAfterTheFileIsNoElementLine", "rock: Rocks.pcx # old\nrock.xpos: 2\nrock.ypos: 1", false, {}},
    ScanCase{"HashInCommentIsNoElementLine", "#rock: Rocks.pcx\nrock.xpos: 2\nrock.ypos: 1", false, {}},
    ScanCase{"AnythingAfterPcxIsNoElementLine", "rock: Rocks.pcx.bak\nrock.xpos: 2\nrock.ypos: 1", false, {}},
    ScanCase{"EditorBlockNeedsTheBox", "rock.EDITOR: Ed.pcx\nrock.EDITOR.xpos: 5\nrock.EDITOR.ypos: 6", false, {}},
    ScanCase{"EditorBlockWithTheBox", "rock.EDITOR: Ed.pcx\nrock.EDITOR.xpos: 5\nrock.EDITOR.ypos: 6", true, {{1, "Ed.pcx", 5, 6, 2}}},
    ScanCase{"FireflyEditorWithoutTheBox", "bd_firefly.left.EDITOR: Ff.pcx\nx.xpos: 1\nx.ypos: 1", false, {{4, "Ff.pcx", 1, 1, 2}}},
    ScanCase{"PositionsFromACommentLineCount", "rock: Rocks.pcx\n# rock.xpos: 3\nrock.ypos: 0", false, {{1, "Rocks.pcx", 3, 0, 2}}},
    ScanCase{"AnyElementsPositionsCount", "rock: Rocks.pcx\nsand.xpos: 7\nwall.ypos: 8", false, {{1, "Rocks.pcx", 7, 8, 2}}},
    ScanCase{"ALaterMatchReplacesTheWaitingOne", "rock: A.pcx\nrock.xpos: 1\nbug.left: B.pcx\nbug.left.ypos: 2\nbug.left.xpos: 3", false,
             {{2, "B.pcx", 3, 2, 4}}},
    ScanCase{"HalvesRoundToEven", "rock: R.pcx\nrock.xpos: 2.5\nrock.ypos: 3.5", false, {{1, "R.pcx", 2, 4, 2}}},
    ScanCase{"NegativePositionsKeepWaiting", "rock: R.pcx\nrock.xpos: -1\nrock.ypos: 0\nrock.xpos: 1", false, {{1, "R.pcx", 1, 0, 3}}},
    ScanCase{"HugePositionsHeldIn32Bits", "rock: R.pcx\nrock.xpos: 1e12\nrock.ypos: 0", false, {{1, "R.pcx", 2147483647, 0, 2}}},
    ScanCase{"CrLfLineEnds", "rock: R.pcx\r\nrock.xpos: 1\r\nrock.ypos: 2\r", false, {{1, "R.pcx", 1, 2, 2}}},
    ScanCase{"TabsAroundTheValues", "rock:\tR.pcx\nrock.xpos:\t6\nrock.ypos:\t\t7", false, {{1, "R.pcx", 6, 7, 2}}},
    ScanCase{"TabBeforeTheColonKeepsTheName", "rock\t: R.pcx\nrock.xpos: 6\nrock.ypos: 7", false, {}},
    ScanCase{"NamesAreCaseSensitive", "Rock: R.pcx\nrock.xpos: 6\nrock.ypos: 7", false, {}},
    ScanCase{"ColonlessPositionLinesDoNothing", "rock: R.pcx\nrock.xpos 6\nrock.ypos: 7\nrock.xpos: 1", false, {{1, "R.pcx", 1, 7, 3}}},
    ScanCase{"EmptyNameMatchesNothing", ": R.pcx\nrock.xpos: 6\nrock.ypos: 7", false, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// The aliases are a matter of whole names, not a general exchange of points for underscores, so a
// name that isn't an alias must come back unchanged.
TEST(PreviewScan, DirectionAliasesNameTheUnderscoreElements)
{
    EXPECT_EQ(PreviewScan::ElementNameFor(QStringLiteral("spaceship.up")), QStringLiteral("spaceship_up"));
    EXPECT_EQ(PreviewScan::ElementNameFor(QStringLiteral("mole.down")), QStringLiteral("mole_down"));
    // Here the alias covers the .EDITOR ending as well, which is why the firefly editor line in
    // the table above yields a tile even without the box, while rock.EDITOR needs it.
    EXPECT_EQ(PreviewScan::ElementNameFor(QStringLiteral("bd_butterfly.right.EDITOR")), QStringLiteral("bd_butterfly_right"));
    // Not an alias with this ending, so neither the point nor .EDITOR is touched.
    EXPECT_EQ(PreviewScan::ElementNameFor(QStringLiteral("pacman.left.EDITOR")), QStringLiteral("pacman.left.EDITOR"));
    // The direction has to be in lower case to be recognised.
    EXPECT_EQ(PreviewScan::ElementNameFor(QStringLiteral("bug.LEFT")), QStringLiteral("bug.LEFT"));
}

}
