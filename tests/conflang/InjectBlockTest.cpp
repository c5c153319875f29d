// The Edit Element popup's block without a window: the block's end, the head key's parts, rekeyed
// and default lines, the rebuilt block and where the popup opens and closes.
#include "ConfTestSupport.h"
#include "InjectBlock.h"
#include "AppGlobals.h"

#include <gtest/gtest.h>

namespace {

// Gives the key the blanks a default line is expected to have: with a width of 20, "yamyam.ypos:"
// has 12 characters and gets 7. From 19 characters on there are none, since qMax stops a negative
// count.
QString pad(const QString &key, int spacerWidth = 20)
{
    return key + QString(qMax(0, spacerWidth - int(key.size()) - 1), u' ');
}

// Commands count from 1 as in the keyword lists, check boxes from 0, so command 16 ticks entry 15.
// An empty list leaves all boxes unticked.
QList<bool> boxes(std::initializer_list<int> commands)
{
    QList<bool> checked(InjectOptionCount, false);
    for (int k : commands)
        checked[k - 1] = true;
    return checked;
}

class InjectBlockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fillGraphicsKeywords(g);
        g.SpacerWidth = 20;
    }
    const QStringList &coms() const { return g.KeywordArrays[Graphics].Lists[GraphicComList]; }
    AppGlobals g;
};

// The end counts the head line in, so it is also the position of the first line outside the block
// when the line right below the head is 1. The flagged commands are listed in rising order.
struct EndCase {
    const char *name, *below;
    int end;
    std::vector<int> flagged;
};
void PrintTo(const EndCase &c, std::ostream *os) { *os << c.name; }

class BlockEnds : public InjectBlockTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(BlockEnds, AfterTheCommandLinesWhereTwoOtherLinesMeet)
{
    const EndCase &c = GetParam();
    QStringList below = TextLines(c.below);
    // The empty filler lines are themselves misses: they end the block in the cases where no two
    // other lines meet earlier.
    while (below.size() < ElementBlockReach)
        below.append(QString());
    // ElementBlockEnd marks the commands it meets in the list it is handed, so the marks are read
    // back from this copy.
    QList<int> flags = g.GraphicComFlags;
    EXPECT_EQ(ElementBlockEnd(coms(), QStringLiteral("yamyam"), below, flags), c.end);
    std::vector<int> flagged;
    for (int k = 1; k < flags.size(); ++k)
        if (flags[k] == 1)
            flagged.push_back(k);
    EXPECT_EQ(flagged, c.flagged);
}

// A single comment between two matches is passed over, so ypos is still flagged and three lines
// plus the head give 4. With two comments in a row the end falls on the first of them, at 2, and
// the ypos below stays unflagged. Sub-command lines flag the sub-command: 16 for EDITOR, 18 for
// CRUMBLED.
INSTANTIATE_TEST_SUITE_P(Cases, BlockEnds, ::testing::Values(
    EndCase{"OneMissStaysInside", "yamyam.xpos: 0\n# comment\nyamyam.ypos: 0", 4, {1, 2}},
    EndCase{"TwoMissesEndBeforeTheFirst", "yamyam.xpos: 0\n# a\n# b\nyamyam.ypos: 0", 2, {1}},
    EndCase{"AnyCaseAndSubCommands", "YAMYAM.XPOS: 3\nyamyam.CRUMBLED.xpos: 1\nyamyam.EDITOR: y.pcx", 4, {1, 16, 18}},
    EndCase{"OtherElementsEndIt", "rock.xpos: 0\nrock.ypos: 0", 1, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(InjectBlockTest, WithoutAnEndTheBlockRunsToTheLastLineLookedAt)
{
    const QStringList below(ElementBlockReach, QStringLiteral("yamyam.delay: 1"));
    QList<int> flags = g.GraphicComFlags;
    // Two misses never meet here, so the result is ElementBlockReach itself, not one past it. Flag
    // 4 is delay.
    EXPECT_EQ(ElementBlockEnd(coms(), QStringLiteral("yamyam"), below, flags), ElementBlockReach);
    EXPECT_EQ(flags[4], 1);
}

struct SplitCase {
    const char *name, *head, *element, *action, *direction;
};
void PrintTo(const SplitCase &c, std::ostream *os) { *os << c.name; }

class HeadKeys : public InjectBlockTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(HeadKeys, SplitIntoThePartsTheListsShowAndRebuildUnchanged)
{
    const SplitCase &c = GetParam();
    InjectBlock block(g, g, {QString::fromUtf8(c.head)});
    block.SplitHeadKey();
    EXPECT_EQ(block.ElementPart, QString::fromUtf8(c.element));
    EXPECT_EQ(block.ActionPart, QString::fromUtf8(c.action));
    EXPECT_EQ(block.DirectionPart, QString::fromUtf8(c.direction));
    // With no box ticked, just the head line comes back, closed by a newline. CRUMBLED shows up in
    // none of the three parts, yet the rebuilt key must still carry it.
    EXPECT_EQ(block.BuildElementLines(boxes({})), QString::fromUtf8(c.head) + u'\n');
}

// The shipped action list holds the four directions too, so "yamyam.left" could pass for an
// action; it has to come out as a direction with no action.
INSTANTIATE_TEST_SUITE_P(Cases, HeadKeys, ::testing::Values(
    SplitCase{"ElementActionDirection", "yamyam.moving.left: yamyam.pcx", "yamyam", "moving", "left"},
    SplitCase{"ADirectionInTheActionsPlace", "yamyam.left: yamyam.pcx", "yamyam", "<None>", "left"},
    SplitCase{"Crumbled", "yamyam.CRUMBLED: yamyam.pcx", "yamyam", "<None>", "<None>"},
    SplitCase{"ElementAlone", "yamyam: yamyam.pcx", "yamyam", "<None>", "<None>"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(InjectBlockTest, RekeyingKeepsValueAndSpacing)
{
    InjectBlock block(g, g, {QStringLiteral("yamyam.moving.left: yamyam.pcx")});
    block.SplitHeadKey();
    block.ActionPart = QStringLiteral("falling");
    EXPECT_EQ(block.RekeyLine(QStringLiteral("yamyam.moving.left.xpos:   0")), QStringLiteral("yamyam.falling.left.xpos:   0"));
    EXPECT_EQ(block.RekeyLine(QStringLiteral("yamyam.moving.left.EDITOR.ypos:\t7")),
              QStringLiteral("yamyam.falling.left.EDITOR.ypos:\t7"));
    EXPECT_EQ(block.RekeyLine(QStringLiteral("yamyam.moving.left:  a.pcx")), QStringLiteral("yamyam.falling.left:  a.pcx"));
    // A part set to NonePart disappears together with its dot. The key being replaced is still the
    // head line's "yamyam.moving.left", not the "falling" one chosen in between.
    block.ActionPart = QString(NonePart);
    block.DirectionPart = QString(NonePart);
    EXPECT_EQ(block.RekeyLine(QStringLiteral("yamyam.moving.left.delay: 4")), QStringLiteral("yamyam.delay: 4"));
}

struct DefaultCase {
    int command;
    const char *lines;  // what the default adds after the head line, "K" standing for the key
};
void PrintTo(const DefaultCase &c, std::ostream *os) { *os << c.command; }

class DefaultLines : public InjectBlockTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(DefaultLines, ForACommandTheBlockLacks)
{
    const DefaultCase &c = GetParam();
    InjectBlock block(g, g, TextLines("rock.moving: Rocks.pcx\n# old comment"));
    block.SplitHeadKey();
    QString expected = QStringLiteral("rock.moving: Rocks.pcx\n");
    for (const QString &line : QString::fromUtf8(c.lines).split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        // K is replaced up to the colon only, and the colon counts for the padding: command 1
        // gives "rock.moving.xpos:", 17 characters, then 2 blanks and the 0.
        const QString key = line.left(colon + 1).replace(QLatin1String("K"), QLatin1String("rock.moving"));
        expected += pad(key) + line.sliced(colon + 1) + u'\n';
    }
    EXPECT_EQ(block.BuildElementLines(boxes({c.command})), expected);
}

// Commands 16 to 18 repeat the head line's picture and add a position. CRUMBLED also brings
// frames, delay and anim_mode, which makes six lines, a number the long block test below counts
// on.
INSTANTIATE_TEST_SUITE_P(Table, DefaultLines, ::testing::Values(
    DefaultCase{1, "K.xpos:0"}, DefaultCase{2, "K.ypos:0"}, DefaultCase{3, "K.frames:1"}, DefaultCase{4, "K.delay:1"},
    DefaultCase{5, "K.anim_mode:loop"}, DefaultCase{6, "K.start_frame:0"}, DefaultCase{7, "K.global_sync:true"},
    DefaultCase{8, "K.offset:0"}, DefaultCase{9, "K.name:Element's Full Name"}, DefaultCase{10, "K.crumbled_like:sand"},
    DefaultCase{11, "K.diggable_like:sand"}, DefaultCase{12, "K.anim_delay_fixed:0"},
    DefaultCase{13, "K.anim_delay_random:0"}, DefaultCase{14, "K.post_delay_fixed:0"},
    DefaultCase{15, "K.post_delay_random:0"},
    DefaultCase{16, "K.EDITOR:Rocks.pcx\nK.EDITOR.xpos:0\nK.EDITOR.ypos:0"},
    DefaultCase{17, "K.PREVIEW:Rocks.pcx\nK.PREVIEW.xpos:0\nK.PREVIEW.ypos:0"},
    DefaultCase{18, "K.CRUMBLED:Rocks.pcx\nK.CRUMBLED.xpos:0\nK.CRUMBLED.ypos:0\nK.CRUMBLED.frames:1\n"
                    "K.CRUMBLED.delay:1\nK.CRUMBLED.anim_mode:loop"},
    DefaultCase{19, "K.border_size:4"}));

TEST_F(InjectBlockTest, KeptLinesThenSubCommandsThenDefaults)
{
    InjectBlock block(g, g, TextLines("yamyam: yamyam.pcx\n"
                               "yamyam.EDITOR:   yamyam.pcx\n"
                               "yamyam.xpos:     3\n"
                               "# about the frames\n"
                               "YAMYAM.YPOS: 3\n"
                               "yamyam.EDITOR.xpos: 1\n"
                               "yamyam.frames:   2\n"));
    block.SplitHeadKey();
    // The comment and the line whose key is in capitals are not carried over, so the ticked ypos
    // comes out as a default of 0 at the end. Kept lines hold their own spacing and move ahead of
    // the EDITOR lines.
    EXPECT_EQ(block.BuildElementLines(boxes({1, 2, 3, 16})),
              QStringLiteral("yamyam: yamyam.pcx\n"
                             "yamyam.xpos:     3\n"
                             "yamyam.frames:   2\n"
                             "yamyam.EDITOR:   yamyam.pcx\n"
                             "yamyam.EDITOR.xpos: 1\n")
                  + pad(QStringLiteral("yamyam.ypos:")) + QStringLiteral("0\n"));
    // Unchecking EDITOR drops every EDITOR line of the old block.
    EXPECT_FALSE(block.BuildElementLines(boxes({1, 2, 3})).contains(QLatin1String("EDITOR")));
}

// Sixty lines: kept lines past the fiftieth, sub-command lines and defaults all come out once.
TEST_F(InjectBlockTest, ALongBlockLosesAndDoublesNoLine)
{
    QStringList old{QStringLiteral("yamyam: yamyam.pcx")};
    // The commands repeat, but the values 1 to 55 make each line different, so a lost or doubled
    // one shows in the counts below.
    for (int j = 1; j < 56; ++j)
        old.append(QStringLiteral("yamyam.%1: %2").arg(QLatin1String(graphicComs[j % 8]), QString::number(j)));
    for (const char *sub : {"EDITOR: yamyam.pcx", "EDITOR.xpos: 1", "EDITOR.ypos: 2", "PREVIEW: yamyam.pcx"})
        old.append(QStringLiteral("yamyam.") + QLatin1String(sub));
    ASSERT_EQ(old.size(), 60);
    InjectBlock block(g, g, old);
    block.SplitHeadKey();
    QList<bool> all(InjectOptionCount, true);
    const QStringList rebuilt = block.BuildElementLines(all).split(u'\n');

    EXPECT_EQ(rebuilt.mid(0, 60), old);
    for (const QString &line : old)
        EXPECT_EQ(rebuilt.count(line), 1) << line.toStdString();
    // Nine commands without lines: name to post_delay_random, CRUMBLED (six lines) and border_size.
    EXPECT_EQ(rebuilt.size(), 60 + 7 + 6 + 1 + 1);
    EXPECT_TRUE(rebuilt[60].startsWith(QLatin1String("yamyam.name:")));
    // The text ends with a newline, so the split leaves one empty entry: the last 1 in the size
    // above.
    EXPECT_TRUE(rebuilt.last().isEmpty());
}

TEST(InjectPopupPosition, CentredRightOfAndAboveThePointerOnItsScreen)
{
    const QRect screen(0, 0, 1024, 768);
    const QSize size(400, 266);  // 6000 by 4000 twips
    // 10 - 200 + 140 is -50 and 10 - 133 - 30 is -153, so both are raised to the screen's corner.
    EXPECT_EQ(InjectPopupPosition({10, 10}, size, screen), QPoint(0, 0));
    EXPECT_EQ(InjectPopupPosition({500, 400}, size, screen), QPoint(500 - 200 + 140, 400 - 133 - 30));
    // Unlimited, the popup would start at 960, 597; it is held back to 624, 502, where it just
    // fits the screen.
    EXPECT_EQ(InjectPopupPosition({1020, 760}, size, screen), QPoint(1024 - 400, 768 - 266));
    // A second screen to the right keeps the popup on it.
    EXPECT_EQ(InjectPopupPosition({1034, 10}, size, QRect(1024, 0, 1280, 1024)), QPoint(1024, 0));
}

TEST(PointerLeftWindow, TheFramesEdgeCountsAsInside)
{
    // The edges lie at 100 + 400 = 500 and 50 + 300 = 350 and count as inside. QRect's right() and
    // bottom() would give 499 and 349, one pixel too few for these checks.
    const QRect frame(100, 50, 400, 300);
    EXPECT_FALSE(PointerLeftWindow(frame, {500, 200}));
    EXPECT_TRUE(PointerLeftWindow(frame, {501, 200}));
    EXPECT_FALSE(PointerLeftWindow(frame, {100, 50}));
    EXPECT_TRUE(PointerLeftWindow(frame, {99, 200}));
    EXPECT_TRUE(PointerLeftWindow(frame, {300, 49}));
    EXPECT_FALSE(PointerLeftWindow(frame, {300, 350}));
    EXPECT_TRUE(PointerLeftWindow(frame, {300, 351}));
}

}
