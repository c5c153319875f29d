// The graphic block as text: which lines belong to it, how they read into the record and what the
// writer makes of them.
#include "ConfTestSupport.h"
#include "GraphicBlock.h"
#include "AppGlobals.h"

#include <gtest/gtest.h>

using namespace TextFunctions;

namespace {

// One row of the table below: text is read between min and max and must give expected. The name
// becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct ClampCase {
    const char *name, *text;
    int min, max, expected;
};
// GoogleTest finds this overload through the argument's type and prints the row's name instead of
// the raw bytes of the struct.
void PrintTo(const ClampCase &c, std::ostream *os) { *os << c.name; }

class ClampValues : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampValues, ReadAsTheLanguagesNumbersWithinTheirRange)
{
    const ClampCase &c = GetParam();
    EXPECT_EQ(ClampVal(QString::fromUtf8(c.text), c.min, c.max), c.expected);
}

// The rows pin down the order of the steps. "-1000000" has eight characters and gives 32767
// although its value is below the minimum, so length is judged before value. "1e999" has only
// five, so there it is the size of the number that leads to the maximum. "abc" counts as 0 and is
// then raised to min: 1 in the range from 1, 0 in the range from 0.
INSTANTIATE_TEST_SUITE_P(Rows, ClampValues, ::testing::Values(
    ClampCase{"EightCharactersGiveTheMaximumWhateverTheySay", "-1000000", 0, 32767, 32767},
    ClampCase{"NineDigitsOfDelay", "123456789", 1, 5000000, 5000000},
    ClampCase{"HalfRoundsToEvenDown", "2.5", 0, 100, 2},
    ClampCase{"HalfRoundsToEvenUp", "3.5", 0, 100, 4},
    ClampCase{"EmptyGivesTheMinimum", "", 1, 32767, 1},
    ClampCase{"NoNumberReadsAsZeroThenRises", "abc", 1, 32767, 1},
    ClampCase{"NoNumberReadsAsZero", "abc", 0, 32767, 0},
    ClampCase{"BelowTheMinimum", "-5", 0, 32767, 0},
    ClampCase{"ZeroDelayIsOne", "0", 1, 5000000, 1},
    ClampCase{"LeadingBlanksAndTrailingWords", " 12 px", 0, 32767, 12},
    ClampCase{"AboveTheMaximum", "99999", 0, 32767, 32767},
    ClampCase{"HugeExponent", "1e999", 0, 32767, 32767}),
    [](const auto &info) { return std::string(info.param.name); });

// The mode comes back in lower case without the reverse part, whose presence is reported as -1
// through the second argument. When nothing else remains the mode is "loop", while other comma
// lists such as "pingpong,random" stay whole.
TEST(ParseAnimMode, TakesReverseOutAndMarksIt)
{
    const struct {
        const char *text, *mode;
        int reverse;
    } rows[] = {
        {"PingPong,Reverse", "pingpong", -1},
        {"reverse", "loop", -1},
        {"reverse,linear", "linear", -1},
        {"Loop", "loop", 1},
        {"pingpong,random", "pingpong,random", 1},
    };
    for (const auto &row : rows) {
        // Declared inside the loop so that the -1 of one row can't carry over into the next.
        int reverse = 1;
        EXPECT_EQ(ParseAnimMode(QString::fromUtf8(row.text), reverse), QString::fromUtf8(row.mode)) << row.text;
        EXPECT_EQ(reverse, row.reverse) << row.text;
    }
}

// Fills the record with values that differ from those in the blocks, so a test can tell a field
// that was read from one that was kept or set to a default.
class GraphicBlockReading : public ::testing::Test {
protected:
    void SetUp() override
    {
        g.PcxFileName = QStringLiteral("YamYam.PCX");
        g.GraphicBlock.pcx = QStringLiteral("Other.pcx");
        g.GraphicBlock.xpos = 7;
        g.GraphicBlock.ypos = 8;
        g.GraphicBlock.frames = 5;
        // Starts with every flag set, so a 0 seen afterwards must have been written by the reader.
        g.GraphicBlockFound.fill(1);
    }
    AppGlobals g;
};

TEST_F(GraphicBlockReading, EveryKeyOfTheTable)
{
    ReadGraphicBlockLines(g, g, TextLines("yamyam: yamyam.pcx\n"
                                   "yamyam.xpos:        3\n"
                                   "yamyam.ypos:        4\n"
                                   "yamyam.frames:      8\n"
                                   "yamyam.delay:       2\n"
                                   "yamyam.anim_mode:   pingpong,reverse\n"
                                   "yamyam.start_frame: 2\n"
                                   "yamyam.global_sync: TRUE\n"
                                   "yamyam.offset:      64\n"
                                   "yamyam.name:        Yam Yam\n"
                                   "rock: rock.pcx"));
    const GraphicBlockValues &b = g.GraphicBlock;
    EXPECT_EQ(b.xpos, 3);
    EXPECT_EQ(b.ypos, 4);
    EXPECT_EQ(b.frames, 8);
    EXPECT_EQ(b.delay, 2);
    EXPECT_EQ(b.anim_mode, QStringLiteral("pingpong"));
    EXPECT_EQ(b.reverse, -1);
    EXPECT_EQ(b.start_frame, 2);
    EXPECT_EQ(b.global_sync, 1);
    EXPECT_EQ(b.offset, 64);
    EXPECT_EQ(b.name, QStringLiteral("Yam Yam"));
    EXPECT_EQ(b.element, QStringLiteral("yamyam"));
    // The spelling is that of PcxFileName, not the lower-case one on the picture line.
    EXPECT_EQ(b.pcx, QStringLiteral("YamYam.PCX"));
    EXPECT_EQ(g.GraphicBlockFound, (std::array<int, 9>{1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(GraphicBlockReading, ValuesOutsideTheirRangesAndMissingKeys)
{
    ReadGraphicBlockLines(g, g, TextLines("yamyam.moving.left: yamyam.pcx\n"
                                   "yamyam.moving.left.delay: 123456789\n"
                                   "yamyam.moving.left.frames:\n"
                                   "yamyam.moving.left.anim_mode: reverse\n"
                                   "yamyam.moving.left.global_sync: yes"));
    const GraphicBlockValues &b = g.GraphicBlock;
    EXPECT_EQ(b.delay, 5000000);
    // A key with nothing after the colon gives the minimum, yet still counts as found: its flag is
    // among the four that are set below.
    EXPECT_EQ(b.frames, 1);
    EXPECT_EQ(b.anim_mode, QStringLiteral("loop"));
    EXPECT_EQ(b.reverse, -1);
    // "TRUE" reads as 1 in the test above, while "yes" reads as 0.
    EXPECT_EQ(b.global_sync, 0);
    // -1 stands for a start frame the block doesn't give; the writer turns it into 0.
    EXPECT_EQ(b.start_frame, -1);
    // Not reset by the reader, and the block has no lines for them.
    EXPECT_EQ(b.xpos, 7);
    EXPECT_EQ(b.ypos, 8);
    EXPECT_EQ(b.element, QString());
    EXPECT_EQ(g.GraphicBlockFound, (std::array<int, 9>{0, 0, 1, 1, 1, 0, 1, 0, 0}));

    // Reading again into the same record replaces the 5000000 left by the first call, and 0 is
    // raised to 1.
    ReadGraphicBlockLines(g, g, TextLines("yamyam: yamyam.pcx\nyamyam.delay: 0"));
    EXPECT_EQ(g.GraphicBlock.delay, 1);
}

// The comment line right after the picture line ends the block, so the xpos below it isn't read.
// The flags are cleared all the same, but the picture and position keep what SetUp gave them.
TEST_F(GraphicBlockReading, ABlockWithoutKeyLinesKeepsItsPicture)
{
    ReadGraphicBlockLines(g, g, TextLines("yamyam: yamyam.pcx\n# comment\nyamyam.xpos: 3"));
    EXPECT_EQ(g.GraphicBlock.pcx, QStringLiteral("Other.pcx"));
    EXPECT_EQ(g.GraphicBlock.xpos, 7);
    EXPECT_EQ(g.GraphicBlockFound, (std::array<int, 9>{}));
}

TEST_F(GraphicBlockReading, StopsAtTheNextActionsBlockAndPassesOverSubBlocks)
{
    ReadGraphicBlockLines(g, g, TextLines("yamyam: yamyam.pcx\n"
                                   "yamyam.xpos: 1\n"
                                   "yamyam.crumbled.xpos: 9\n"
                                   "yamyam.EDITOR.ypos: 9\n"
                                   "yamyam.ypos: 2\n"
                                   "yamyam.ypos: 5\n"
                                   "yamyam.moving: yamyam.pcx\n"
                                   "yamyam.moving.xpos: 5\n"
                                   "yamyam.moving.frames: 4"));
    EXPECT_EQ(g.GraphicBlock.xpos, 1);
    // Three lines compete for ypos. The 9 belongs to the EDITOR sub-block and is passed over, 2 is
    // the first of the block's own lines, and the later 5 doesn't replace it.
    EXPECT_EQ(g.GraphicBlock.ypos, 2);
    // The 4 lies beyond the "yamyam.moving:" line, so frames falls to its default of 1 rather than
    // keeping the 5 from SetUp.
    EXPECT_EQ(g.GraphicBlock.frames, 1);
    EXPECT_EQ(g.GraphicBlockFound[Frames], 0);
}

// Blanks and tabs are both trimmed, on the picture line as well as on key lines, and the depth may
// differ from line to line.
TEST_F(GraphicBlockReading, IndentedLinesBelongToTheBlock)
{
    ReadGraphicBlockLines(g, g, TextLines("  rock: rock.pcx\n\trock.xpos: 4\n    rock.ypos: 6"));
    EXPECT_EQ(g.GraphicBlock.xpos, 4);
    EXPECT_EQ(g.GraphicBlock.ypos, 6);
    EXPECT_EQ(g.GraphicBlock.element, QStringLiteral("rock"));
}

class GraphicBlockWriting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sets the column of the values: key and padding fill 19 characters, as in "a.xpos:" with
        // 12 blanks, and the value starts at the 20th.
        g.SpacerWidth = 20;
        GraphicBlockValues &b = g.GraphicBlock;
        b.xpos = 10;
        b.ypos = 11;
        b.frames = 12;
        b.delay = 13;
        b.anim_mode = QStringLiteral("pingpong");
        // The record holds direction apart from the mode; the writer joins the two into
        // "pingpong,reverse".
        b.reverse = -1;
        b.start_frame = -1;
        b.global_sync = 0;
        b.offset = 14;
        b.name = QStringLiteral("New Name");
    }
    // The written lines by their distance below the picture line.
    std::map<int, QString> written(const char *block) const
    {
        // Keyed by offset, so the comparison doesn't depend on the order of the rewrites, and a
        // line left alone simply has no entry.
        std::map<int, QString> result;
        for (const GraphicBlockRewrite &r : GraphicBlockRewrites(g, TextLines(block)))
            result[r.offset] = KeyLineWithValue(g, r.lineText, r.value);
        return result;
    }
    AppGlobals g;
};

TEST_F(GraphicBlockWriting, EveryKeyTheBlockHasGetsTheRecordsValue)
{
    const std::map<int, QString> expected = {
        {1, QStringLiteral("a.xpos:            10")},
        {2, QStringLiteral("a.ypos:            11")},
        {3, QStringLiteral("a.frames:          12")},
        {4, QStringLiteral("a.delay:           13")},
        {5, QStringLiteral("a.anim_mode:       pingpong,reverse")},
        {6, QStringLiteral("a.start_frame:     0")},
        {7, QStringLiteral("a.global_sync:     false")},
        {8, QStringLiteral("a.offset:          14")},
        {9, QStringLiteral("a.name:            New Name")},
    };
    // The second a.frames, ten lines below the picture line, is missing from the expected map:
    // only the first line of a repeated key is rewritten, matching the one the reader uses.
    EXPECT_EQ(written("a: a.pcx\na.xpos: 1\na.ypos: 1\na.frames: 1\na.delay: 1\na.anim_mode: loop\n"
                      "a.start_frame: 1\na.global_sync: true\na.offset: 1\na.name: Old\na.frames: 2"),
              expected);
    // The record itself keeps its own form.
    EXPECT_EQ(g.GraphicBlock.anim_mode, QStringLiteral("pingpong"));
    EXPECT_EQ(g.GraphicBlock.start_frame, -1);
}

TEST_F(GraphicBlockWriting, ReverseAloneAndMissingKeys)
{
    g.GraphicBlock.anim_mode = QStringLiteral("loop");
    g.GraphicBlock.global_sync = 1;
    // "loop" with reverse is written as "reverse" alone, which ParseAnimMode reads back as the
    // same pair. Keys the block lacks are not added, so just two lines come out.
    EXPECT_EQ(written("a: a.pcx\na.anim_mode: reverse\na.global_sync: TRUE"),
              (std::map<int, QString>{{1, QStringLiteral("a.anim_mode:       reverse")},
                                      {2, QStringLiteral("a.global_sync:     true")}}));
    // Without reverse the mode has to be spelled out, so the old "reverse" becomes "loop".
    g.GraphicBlock.reverse = 1;
    EXPECT_EQ(written("a: a.pcx\na.anim_mode: reverse"),
              (std::map<int, QString>{{1, QStringLiteral("a.anim_mode:       loop")}}));
}

TEST_F(GraphicBlockWriting, TheNextActionsBlockKeepsItsValues)
{
    // Here no picture line announces the next action; the longer prefix "a.moving" is enough to
    // keep 5 and 6 from being overwritten.
    EXPECT_EQ(written("a: a.pcx\na.xpos: 1\na.moving.xpos: 5\na.moving.ypos: 6"),
              (std::map<int, QString>{{1, QStringLiteral("a.xpos:            10")}}));
}

// The writer takes lines as they stand: an indented line, though the reader trims it into the block,
// ends the walk, and neither it nor the line after it is rewritten.
TEST_F(GraphicBlockWriting, AnIndentedLineEndsTheWalk)
{
    for (const char *indent : {" ", "\t"}) {
        SCOPED_TRACE(indent);
        // Starting from a QByteArray lets + join the pieces, since a literal and a char pointer
        // can't be added to each other.
        const QByteArray block = QByteArray("b_el: b.pcx\nb_el.xpos: 1\n") + indent + "b_el.offset: 5\nb_el.frames: 3";
        EXPECT_EQ(written(block.constData()), (std::map<int, QString>{{1, QStringLiteral("b_el.xpos:         10")}}));
    }
}

}
