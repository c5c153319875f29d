// The frame picker without a window: loading checks, picks, field commits and animation sequences.
#include "FramePickerModel.h"
#include "ScriptedMessages.h"
#include "AppGlobals.h"

#include <gtest/gtest.h>
#include <vector>

using namespace FramePicker;

namespace {

// Holds the globals a picker model reads and writes, preset so that the element belongs to the
// loaded picture and loading finds nothing to complain about. A test changes what it needs in `g`,
// then takes a model from `model()` and calls `Load`; the model writes its results back into `g`,
// so this object must outlive the model.
struct PickerGlobals {
    PickerGlobals()
    {
        // Loading accepts a mode only when it stands in this list, spelt exactly so. A test that
        // needs another word to survive `Load` must append it here first.
        g.AnimModes = QStringList{QString(), "none", "loop", "linear", "pingpong", "pingpong2", "random", "ce_delay"};
        g.PcxFileName = QStringLiteral("pic.pcx");
        g.PcxSource = 1;
        // With this flag at 0 the problems are still gathered in `ErrorList`, but no message is
        // shown.
        g.NagFlags[2] = 1;
        g.GraphicBlockLoaded = true;
        // Marks each key as present in the element's block. A 0 makes the model treat that key as
        // missing, whatever value stands in `GraphicBlock`.
        g.GraphicBlockFound.fill(1);
        GraphicBlockValues &v = g.GraphicBlock;
        // The block's picture must equal `PcxFileName`; when they differ, `Load` takes the values
        // as another image's and resets them.
        v.pcx = g.PcxFileName;
        v.element = QStringLiteral("rock");
        v.frames = 1;
        v.delay = 4;
        // -1 means that no start frame is set, so play begins at the first frame, or at the last
        // when reversed.
        v.start_frame = -1;
        v.anim_mode = QStringLiteral("loop");
        // 1 plays forwards and -1 backwards.
        v.reverse = 1;
    }
    // Call this before `Load`, which checks these values against the picture's size and sets the
    // markers from them.
    void place(int xpos, int ypos, int frames)
    {
        g.GraphicBlock.xpos = xpos;
        g.GraphicBlock.ypos = ypos;
        g.GraphicBlock.frames = frames;
    }
    // One `AppGlobals` serves as three of the arguments, so what a pick or a field commit changes
    // can be read straight from `g`.
    Model model() { return Model(g, g, g, g.Random, g.AnimModes, Graphics); }
    AppGlobals g;
};

// ---- Loading ----

struct LoadCase {
    const char *name;
    int width, height, xpos, ypos, frames;
    // What must remain after loading: the frame count written back to the globals, and the last
    // frame's tile as column and row. The two tile values are compared just for a usable image.
    int frames_after, endCol, endRow;
    const char *error;  // "" for none
    bool usable, update;
};
// GoogleTest finds this overload by the argument's type and prints the row's name in a failure
// instead of the struct's bytes.
void PrintTo(const LoadCase &c, std::ostream *os) { *os << c.name; }

class LoadChecks : public ::testing::TestWithParam<LoadCase> {};

// Loads a picture of the row's size and compares the corrected values, the gathered errors and the
// enabled buttons. `messages` has to exist before `Load`, because it records the message that
// loading may show.
TEST_P(LoadChecks, ListTheProblemsAndResetWhatThePictureCannotHold)
{
    const LoadCase &c = GetParam();
    PickerGlobals p;
    p.place(c.xpos, c.ypos, c.frames);
    ScriptedMessages messages;
    Model model = p.model();
    // Problems with the values don't make `Load` fail: it returns true even for the image too
    // small to hold a tile.
    ASSERT_TRUE(model.Load(QSize(c.width, c.height)));
    EXPECT_EQ(p.g.GraphicBlock.frames, c.frames_after);
    if (c.usable) {
        EXPECT_EQ(model.EndCol, c.endCol);
        EXPECT_EQ(model.EndRow, c.endRow);
        ASSERT_TRUE(model.EndMarker);
        // Markers are in pixels, tiles in counts, hence the factor 32: column 1, row 1 gives the
        // point (32, 32).
        EXPECT_EQ(*model.EndMarker, QPoint(c.endCol * 32, c.endRow * 32));
    }
    const QString error = QString::fromUtf8(c.error);
    if (error.isEmpty()) {
        EXPECT_TRUE(model.ErrorList.isEmpty()) << model.ErrorList.toStdString();
        EXPECT_TRUE(messages.shown.empty());
    } else {
        // Each problem in the list ends with an empty line, so several can follow one another.
        EXPECT_TRUE(model.ErrorList.contains(error + "\n\n")) << model.ErrorList.toStdString();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, "Image\\Element Error(s)");
        // However many problems there are, one message shows them together, without the two line
        // ends that close the list.
        EXPECT_EQ(messages.shown[0].text, model.ErrorList.chopped(2));
    }
    EXPECT_EQ(model.ImageUsable, c.usable);
    EXPECT_EQ(model.UpdateEnabled, c.update);
    EXPECT_EQ(model.NewEnabled, c.usable);
}

// A picture of 320x96 has 10 tiles in a row and 3 rows, numbered 0 to 29. Four frames from column
// 8 of row 0 end on tile 8 + 4 - 1 = 11, which is column 1, row 1. Three frames from tile 28 would
// end on tile 30, so the count drops to 1. A bad XPOS or YPOS goes back to 0 while the other one
// stays. A width of 40 still gives one whole tile per row; 16 gives none.
INSTANTIATE_TEST_SUITE_P(Rows, LoadChecks, ::testing::Values(
    LoadCase{"TenTilesAndThreeRowsLastFrameWrapsToRowOne", 320, 96, 8, 0, 4, 4, 1, 1, "", true, true},
    LoadCase{"FrameTotalBeyondThirtyTilesGivesOneFrame", 320, 96, 8, 2, 3, 1, 8, 2,
             "The frame total exceeds the size of the image.", true, true},
    LoadCase{"XposBeyondTheWidth", 320, 96, 12, 1, 1, 1, 0, 1, "The XPOS exceeds the width of the image.", true, true},
    LoadCase{"YposBeyondTheHeight", 320, 96, 2, 3, 1, 1, 2, 0, "The YPOS exceeds the height of the image.", true, true},
    LoadCase{"FortyPixelsWideStaysEditable", 40, 64, 0, 1, 1, 1, 0, 1,
             "Image is not a multiple of 32. Any animation that wraps around the PCX may be wrong.", true, true},
    LoadCase{"SixteenPixelsHasNoTileAndDisablesEverything", 16, 16, 0, 0, 1, 1, 0, 0,
             "Image is smaller than 32 pixels.", false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// With no whole tile in a row, `TilesPerRow` is 0, and turning a tile index into a column and row
// would divide by it. Picks must be refused and ticks must pass without that division.
TEST(FramePickerLoad, SmallImageNeitherDividesNorPicksNorTicks)
{
    PickerGlobals p;
    // Random mode is the case that also draws a number from the frames, so the ticks below go
    // through that path as well.
    p.g.GraphicBlock.anim_mode = QStringLiteral("random");
    ScriptedMessages messages;
    Model model = p.model();
    ASSERT_TRUE(model.Load(QSize(16, 16)));
    EXPECT_EQ(model.TilesPerRow, 0);
    EXPECT_FALSE(model.StartMarker);
    EXPECT_FALSE(model.LeftPick(3, 3));
    EXPECT_FALSE(model.RightPick(3, 3));
    EXPECT_FALSE(model.MiddlePick(3, 3));
    for (int i = 0; i < 5; ++i)
        model.AnimationTick();
    model.FlashTick();
    ASSERT_TRUE(model.ShownTile);
    EXPECT_EQ(*model.ShownTile, QPoint(0, 0));
}

// `std::nullopt` in place of a size means that the picture couldn't be read. `Load` then returns
// false and neither timer is set going.
TEST(FramePickerLoad, UnreadablePictureShows107AndCloses)
{
    PickerGlobals p;
    ScriptedMessages messages;
    p.g.PcxFileName = QStringLiteral("Tiles.png");
    Model model = p.model();
    EXPECT_FALSE(model.Load(std::nullopt));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Bad Image Error");
    EXPECT_EQ(messages.shown[0].text, "Not a valid picture:-^^Tiles.png");
    EXPECT_TRUE(model.Unreadable);
    EXPECT_EQ(model.AnimationInterval, 0);
    EXPECT_FALSE(model.FlashRunning);
}

TEST(FramePickerLoad, ErrorsAreNotShownWhileTheirNagFlagIsOff)
{
    PickerGlobals p;
    p.g.NagFlags[2] = 0;
    // 99 frames can't fit on the 4 tiles of a 64x64 picture, so there is surely an error to hold
    // back.
    p.place(0, 0, 99);
    ScriptedMessages messages;
    Model model = p.model();
    model.Load(QSize(64, 64));
    EXPECT_FALSE(model.ErrorList.isEmpty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST(FramePickerLoad, ScrollRangesFromTheViewport)
{
    // The ranges are what sticks out of a view of 770x521, never below 0: 800 - 770 = 30 across
    // and 600 - 521 = 79 down. The rows with 770x521 and 769 stand at the limit, where nothing is
    // left to scroll.
    const struct {
        int width, height, h, v;
    } rows[] = {{800, 600, 30, 79}, {320, 96, 0, 0}, {770, 521, 0, 0}, {769, 1000, 0, 479}};
    for (const auto &row : rows) {
        // Fresh globals for each row, since `Load` writes into them.
        PickerGlobals p;
        ScriptedMessages messages;
        Model model = p.model();
        model.Load(QSize(row.width, row.height));
        EXPECT_EQ(model.HScrollMax, row.h) << row.width;
        EXPECT_EQ(model.VScrollMax, row.v) << row.height;
    }
}

TEST(FramePickerLoad, UnknownAnimModeFallsBackToLoop)
{
    PickerGlobals p;
    p.g.GraphicBlock.anim_mode = QStringLiteral("Loop");  // the comparison is exact
    ScriptedMessages messages;
    Model model = p.model();
    model.Load(QSize(320, 96));
    EXPECT_EQ(p.g.GraphicBlock.anim_mode, "loop");
    EXPECT_TRUE(model.ErrorList.contains("The animation mode you typed doesn't exist. Defaulting to normal."));
}

TEST(FramePickerLoad, ValuesOfAnotherImageAreReset)
{
    PickerGlobals p;
    // A reference, so the checks after `Load` read what the model wrote and not the values set
    // here.
    GraphicBlockValues &v = p.g.GraphicBlock;
    // This differs from `PcxFileName`, which is what triggers the reset. The other values are set
    // away from their defaults so that each reset shows.
    v.pcx = QStringLiteral("other.pcx");
    p.place(5, 2, 4);
    v.start_frame = 2;
    v.anim_mode = QStringLiteral("pingpong");
    v.delay = 9;
    v.name = QStringLiteral("x");
    v.global_sync = 1;
    v.reverse = -1;
    ScriptedMessages messages;
    Model model = p.model();
    model.Load(QSize(320, 96));
    EXPECT_EQ(v.xpos, 0);
    EXPECT_EQ(v.ypos, 0);
    EXPECT_EQ(v.frames, 1);
    EXPECT_EQ(v.start_frame, -1);
    EXPECT_EQ(v.anim_mode, "loop");
    EXPECT_EQ(v.delay, 1);
    EXPECT_EQ(v.name, "");
    EXPECT_EQ(v.global_sync, 0);
    EXPECT_EQ(v.reverse, 1);
    EXPECT_EQ(v.pcx, "pic.pcx");
    // The caption names the picture alone, since the element belongs to another one.
    EXPECT_EQ(model.Caption, "pic.pcx");
    // The direction of play follows the reset value, not the -1 the block came with.
    EXPECT_EQ(model.PlayDirection, 1);
    EXPECT_FALSE(model.StartMarker);
}

// A field without its key can't be edited, yet the element can still be updated as long as its
// position is there. A missing xpos takes the update away, because there is no position to write
// back.
TEST(FramePickerLoad, MissingKeysDisableTheirFieldsAndMissingXposBlocksUpdate)
{
    PickerGlobals p;
    p.g.GraphicBlockFound = {1, 1, 1, 0, 1, 0, 1, 1, 0};  // no delay, start_frame, name
    ScriptedMessages messages;
    Model model = p.model();
    model.Load(QSize(320, 96));
    EXPECT_FALSE(model.FieldEnabled[size_t(Field::Delay)]);
    EXPECT_TRUE(model.FieldEnabled[size_t(Field::AnimMode)]);
    EXPECT_FALSE(model.FieldEnabled[size_t(Field::Start)]);
    EXPECT_TRUE(model.FieldEnabled[size_t(Field::GlobalSync)]);
    EXPECT_TRUE(model.FieldEnabled[size_t(Field::Offset)]);
    EXPECT_FALSE(model.FieldEnabled[size_t(Field::Name)]);
    EXPECT_TRUE(model.UpdateEnabled);

    PickerGlobals q;
    // Flag 1 belongs to xpos. The 3 set below it must be ignored: the position counts as 0 once
    // the key is missing.
    q.g.GraphicBlockFound[1] = 0;
    q.place(3, 1, 2);
    Model other = q.model();
    other.Load(QSize(320, 96));
    EXPECT_FALSE(other.UpdateEnabled);
    EXPECT_EQ(q.g.GraphicBlock.xpos, 0);
    EXPECT_TRUE(other.ErrorList.contains("This element has a missing xpos or ypos command."));
}

// `QuickPreviewMode`, `PcxSource` and `PcxCaller` together choose the layout, and caption, markers
// and buttons go with it.
TEST(FramePickerLoad, CaptionsAndLayoutsOfEachMode)
{
    const struct {
        bool quick;
        int source;
        const char *caller, *caption;
        Layout layout;
    } rows[] = {
        {false, 1, "", "rock - pic.pcx", Layout::Editing},
        {true, 1, "", "Rocky", Layout::QuickPreview},
        {false, 4, "PREVIEW", "Quarlind BASIC - Preview", Layout::MacroPreview},
        {false, 4, "PICK", "Quarlind BASIC - PickFromPCX", Layout::MacroPick},
    };
    for (const auto &row : rows) {
        PickerGlobals p;
        p.g.QuickPreviewMode = row.quick;
        p.g.PcxSource = row.source;
        p.g.PcxCaller = QString::fromUtf8(row.caller);
        p.g.GraphicBlock.name = QStringLiteral("Rocky");
        p.place(1, 1, 3);
        ScriptedMessages messages;
        Model model = p.model();
        model.Load(QSize(320, 96));
        EXPECT_EQ(model.Caption, row.caption);
        EXPECT_EQ(model.WindowLayout, row.layout);
        // Loading uses up the caller's word, so it can't decide the layout of a later load.
        EXPECT_TRUE(p.g.PcxCaller.isEmpty());
        EXPECT_EQ(model.TitleFlashing, row.layout == Layout::MacroPick);
        EXPECT_EQ(bool(model.StartMarker), row.layout != Layout::MacroPreview) << row.caption;
        EXPECT_EQ(model.NewEnabled, row.source != 4);
    }
}

// ---- Picks and fields ----

struct PickedModel {
    // The position goes into the globals before `Load` reads it. The picture is 10 tiles wide and
    // 3 high, so a tile's index is row * 10 + column.
    PickedModel(int xpos, int ypos, int frames)
    {
        p.place(xpos, ypos, frames);
        model.Load(QSize(320, 96));
    }
    // The order of these members matters: `model` is built from `p`, so `p` must come before it,
    // and `messages` is in place before the constructor's body calls `Load`.
    ScriptedMessages messages;
    PickerGlobals p;
    Model model = p.model();
};

TEST(FramePickerPicks, LeftPickKeepsTheLastFrameWhenItIsBeyond)
{
    PickedModel m(2, 0, 4);  // frames 2..5
    // x = 101 lies in column 3. The last frame stays on tile 5, so 5 - 3 + 1 = 3 frames remain.
    ASSERT_TRUE(m.model.LeftPick(3 * 32 + 5, 10));
    EXPECT_EQ(m.p.g.GraphicBlock.xpos, 3);
    EXPECT_EQ(m.p.g.GraphicBlock.frames, 3);
    EXPECT_EQ(*m.model.StartMarker, QPoint(96, 0));
    ASSERT_TRUE(m.model.LeftPick(7 * 32, 32));  // beyond the last frame: one frame, no end
    EXPECT_EQ(m.p.g.GraphicBlock.ypos, 1);
    EXPECT_EQ(m.p.g.GraphicBlock.frames, 1);
    // -1 and the missing marker go together: a single frame has no end of its own.
    EXPECT_EQ(m.model.EndFrameIndex, -1);
    EXPECT_FALSE(m.model.EndMarker);
    EXPECT_EQ(m.p.g.GraphicBlock.start_frame, -1);
}

TEST(FramePickerPicks, RightPickBeforeTheFirstFrameGivesOneFrame)
{
    PickedModel m(4, 1, 2);
    ASSERT_TRUE(m.model.RightPick(2 * 32, 32));
    EXPECT_EQ(m.p.g.GraphicBlock.frames, 1);
    EXPECT_FALSE(m.model.EndMarker);
    ASSERT_TRUE(m.model.RightPick(2 * 32, 64));  // tile 22 from first 14
    // The last tile counts too: 22 - 14 + 1 = 9.
    EXPECT_EQ(m.p.g.GraphicBlock.frames, 9);
    EXPECT_EQ(*m.model.EndMarker, QPoint(64, 64));
}

TEST(FramePickerPicks, MiddlePickTakesTheTileAfterTheLastButNoFurther)
{
    // The start frame is counted from the first tile, so tile 11 gives 11 - 8 = 3, one more than
    // the last frame's index 2.
    PickedModel m(8, 0, 3);  // tiles 8, 9, 10
    ASSERT_TRUE(m.model.MiddlePick(32 + 1, 32 + 1));  // tile 11 = first + frames
    EXPECT_EQ(m.p.g.GraphicBlock.start_frame, 3);
    EXPECT_EQ(*m.model.InStartMarker, QPoint(32, 32));
    EXPECT_FALSE(m.model.MiddlePick(64, 32));  // tile 12
    EXPECT_FALSE(m.model.MiddlePick(7 * 32, 0));  // before the first
    // A refused pick leaves the value of the last accepted one.
    EXPECT_EQ(m.p.g.GraphicBlock.start_frame, 3);
}

TEST(FramePickerPicks, PartialTilesAndTheMacroPreviewTakeNoPick)
{
    PickerGlobals p;
    ScriptedMessages messages;
    Model model = p.model();
    model.Load(QSize(40, 64));
    // 35 / 32 is column 1, but the only whole column is 0. Taken as an index, it would name the
    // first tile of the next row.
    EXPECT_FALSE(model.LeftPick(35, 5));  // col 1 of a one-tile row
    EXPECT_TRUE(model.LeftPick(31, 33));

    PickerGlobals q;
    q.g.PcxSource = 4;
    q.g.PcxCaller = QStringLiteral("PREVIEW");
    Model preview = q.model();
    preview.Load(QSize(320, 96));
    // The point lies on a whole tile, so it is the layout that refuses the pick.
    EXPECT_FALSE(preview.LeftPick(40, 40));
}

TEST(FramePickerFields, CommitsAndSpins)
{
    PickedModel m(0, 0, 4);
    QString text = QStringLiteral("123456789");
    // The field's text is passed by reference and rewritten when the number isn't accepted, so
    // field and globals agree again.
    m.model.CommitDelay(text);
    EXPECT_EQ(text, "1");
    EXPECT_EQ(m.p.g.GraphicBlock.delay, 1);
    text = QStringLiteral("12");
    m.model.CommitDelay(text);
    EXPECT_EQ(m.p.g.GraphicBlock.delay, 12);
    // Committing a delay also sets the timer: 22 per step of delay, here 264.
    EXPECT_EQ(m.model.AnimationInterval, 12 * 22);
    text = QStringLiteral("");
    m.model.CommitOffset(text);
    EXPECT_EQ(m.p.g.GraphicBlock.offset, 0);

    // Index 0 adds the step and index 1 takes it away. The rows build on one another from 12: 22,
    // 17, 16, 6; then 6 - 10 stops at the lowest delay 1, and the last row adds 1 to that.
    const struct {
        int index, step, delay;
    } spins[] = {{0, 10, 22}, {1, 5, 17}, {1, 1, 16}, {1, 10, 6}, {1, 10, 1}, {0, 1, 2}};
    for (const auto &spin : spins) {
        m.model.SpinDelay(spin.index, spin.step);
        EXPECT_EQ(m.p.g.GraphicBlock.delay, spin.delay);
    }
}

// ---- Animation ----

TEST(FramePickerAnimation, TimerIntervalFromTheDelay)
{
    // The interval is delay * 22, so 199 gives 4378. From 200 on, and for 0, it is 0 and the timer
    // doesn't run.
    const struct {
        int delay, interval;
    } rows[] = {{4, 88}, {199, 4378}, {200, 0}, {5000, 0}, {0, 0}};
    for (const auto &row : rows) {
        PickedModel m(0, 0, 4);
        // Written past the model, so the interval changes only with the call that follows.
        m.p.g.GraphicBlock.delay = row.delay;
        m.model.SetAnimationTimer();
        EXPECT_EQ(m.model.AnimationInterval, row.interval) << row.delay;
    }
}

struct TickCase {
    const char *name;
    int width, height, xpos, ypos, frames, start, reverse;
    const char *mode;
    // The length of this list also sets how many ticks the test makes.
    std::vector<int> shown;  // tile indexes drawn by successive ticks
};
void PrintTo(const TickCase &c, std::ostream *os) { *os << c.name; }

class AnimationSequences : public ::testing::TestWithParam<TickCase> {};

TEST_P(AnimationSequences, TickByTick)
{
    const TickCase &c = GetParam();
    PickerGlobals p;
    p.place(c.xpos, c.ypos, c.frames);
    p.g.GraphicBlock.start_frame = c.start;
    p.g.GraphicBlock.reverse = c.reverse;
    p.g.GraphicBlock.anim_mode = QString::fromUtf8(c.mode);
    // Without this, `Load` would replace the word with "loop" and the row for an unknown mode
    // would never reach the animation.
    p.g.AnimModes.append(QStringLiteral("zigzag"));
    ScriptedMessages messages;
    Model model = p.model();
    ASSERT_TRUE(model.Load(QSize(c.width, c.height)));
    std::vector<int> shown;
    for (size_t i = 0; i < c.shown.size(); ++i) {
        model.AnimationTick();
        ASSERT_TRUE(model.ShownTile);
        // Turns the drawn point back into a tile index: (96, 32) with 10 tiles per row is 1 * 10 +
        // 3 = 13.
        shown.push_back(model.ShownTile->y() / 32 * model.TilesPerRow + model.ShownTile->x() / 32);
    }
    EXPECT_EQ(shown, c.shown);
}

// The lists run past one round so that the turn shows. "pingpong" shows an end once (2, 3, 2),
// "pingpong2" twice (2, 3, 3, 2). Start frame 2 on frames 0 to 3 gives 2, 3, 0, 1 forwards and 2,
// 1, 0, 3 backwards. An unknown word moves nothing, so the tile before the first one stays: 2 for
// a first tile of 3.
INSTANTIATE_TEST_SUITE_P(Rows, AnimationSequences, ::testing::Values(
    TickCase{"LoopFromTileTen", 320, 96, 0, 1, 4, -1, 1, "loop", {10, 11, 12, 13, 10, 11}},
    TickCase{"LoopReversed", 320, 96, 0, 1, 4, -1, -1, "loop", {13, 12, 11, 10, 13, 12}},
    TickCase{"LinearStaysOnItsLastFrame", 320, 96, 0, 0, 4, -1, 1, "linear", {0, 1, 2, 3, 3, 3}},
    TickCase{"LinearReversedStaysOnTheFirst", 320, 96, 0, 0, 4, -1, -1, "linear", {3, 2, 1, 0, 0}},
    TickCase{"PingPong", 320, 96, 0, 0, 4, -1, 1, "pingpong", {0, 1, 2, 3, 2, 1, 0, 1}},
    TickCase{"PingPong2HoldsEachEnd", 320, 96, 0, 0, 4, -1, 1, "pingpong2", {0, 1, 2, 3, 3, 2, 1, 0, 0, 1}},
    TickCase{"PingPong2AwayFromTileZero", 320, 96, 2, 1, 3, -1, 1, "pingpong2", {12, 13, 14, 14, 13, 12, 12, 13}},
    TickCase{"StartFrameTwo", 320, 96, 0, 0, 4, 2, 1, "loop", {2, 3, 0, 1}},
    TickCase{"StartFrameTwoReversed", 320, 96, 0, 0, 4, 2, -1, "loop", {2, 1, 0, 3}},
    TickCase{"OneTilePerRow", 32, 320, 0, 2, 3, -1, 1, "loop", {2, 3, 4, 2}},
    TickCase{"LoopAcrossARowEnd", 320, 96, 8, 0, 4, -1, 1, "loop", {8, 9, 10, 11, 8}},
    TickCase{"NoneShowsTheFirst", 320, 96, 3, 0, 4, -1, 1, "none", {3, 3, 3}},
    TickCase{"UnknownWordLeavesTheFrame", 320, 96, 3, 0, 4, -1, 1, "zigzag", {2, 2, 2}}),
    [](const auto &info) { return std::string(info.param.name); });

// Plays the random mode on tiles 10 to 13 and returns the frame of each tick. The source is seeded
// before the model loads, so the seed alone decides the run.
std::vector<int> randomRun(quint32 seed, int ticks)
{
    PickerGlobals p;
    p.place(0, 1, 4);
    p.g.GraphicBlock.anim_mode = QStringLiteral("random");
    p.g.Random.Randomize(seed);
    ScriptedMessages messages;
    Model model = p.model();
    model.Load(QSize(320, 96));
    std::vector<int> frames;
    for (int i = 0; i < ticks; ++i) {
        model.AnimationTick();
        frames.push_back(model.CurrentFrame);
    }
    return frames;
}

TEST(FramePickerAnimation, RandomDrawsWithinTheFramesFromTheSeededSource)
{
    // 200 draws make it all but certain that each of the four tiles turns up, and the fixed seed
    // keeps the outcome the same from run to run.
    const std::vector<int> run = randomRun(7, 200);
    EXPECT_EQ(run, randomRun(7, 200));
    EXPECT_NE(run, randomRun(8, 200));
    for (int frame : run) {
        EXPECT_GE(frame, 10);
        EXPECT_LE(frame, 13);
    }
    for (int frame = 10; frame <= 13; ++frame)
        EXPECT_NE(std::find(run.begin(), run.end(), frame), run.end()) << frame;
}

TEST(FramePickerAnimation, LongDelaysStandOnTheStartFrame)
{
    PickedModel m(0, 1, 4);
    m.p.g.GraphicBlock.delay = 150;
    m.p.g.GraphicBlock.start_frame = 1;
    m.model.SetAnimationTimer();
    // First tile 10 plus start frame 1.
    EXPECT_EQ(m.model.CurrentFrame, 11);
    m.model.FlashTick();
    EXPECT_EQ(*m.model.ShownTile, QPoint(32, 32));
    // The marker sits 9 pixels inside the tile, both ways.
    EXPECT_EQ(*m.model.CurrentMarker, QPoint(32 + 9, 32 + 9));

    m.p.g.GraphicBlock.delay = 300;
    m.p.g.GraphicBlock.anim_mode = QStringLiteral("random");
    // Emptied so that a tile found afterwards must come from `SetAnimationTimer` itself. With the
    // timer off no tick would ever draw one.
    m.model.ShownTile.reset();
    m.model.SetAnimationTimer();
    EXPECT_EQ(m.model.AnimationInterval, 0);
    ASSERT_TRUE(m.model.ShownTile);  // drawn once
}

TEST(FramePickerAnimation, MarkerPicturesCycleThroughTen)
{
    PickedModel m(0, 0, 1);
    std::vector<int> images;
    // Eleven ticks go once round the ten pictures and one further, which shows the step from 10
    // back to 1.
    for (int i = 0; i < 11; ++i) {
        m.model.FlashTick();
        images.push_back(m.model.MarkerImage);
    }
    EXPECT_EQ(images, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}));
}

}
