// The map operations on small grids written in the test: filters, replace with chance and neighbour
// tests, the whole-map moves, copy and paste, flood, box, line and circle, and areas far past the map.
#include "RandomSource.h"
#include "modLev.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

// Grids print as their rows.
void PrintTo(const QStringList &rows, std::ostream *out)
{
    *out << rows.join(u' ').toStdString();
}

namespace {

using modLev::CellFilter;
using modLev::LevelGrid;
using modLev::MapBox;

// One character a cell, row by row: a digit is its code, "." is 0.
LevelGrid gridOf(const QStringList &rows)
{
    // The first row sets the width, and an empty list gives a 0 x 0 grid because value(0) then
    // answers an empty string. Each further row must be at least as long as the first, since
    // rows[y][x] is indexed without a check.
    LevelGrid grid(int(rows.value(0).size()), int(rows.size()));
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x)
            grid.SetCell(x, y, rows[y][x] == u'.' ? 0 : rows[y][x].digitValue());
    return grid;
}

// Reads a grid back in gridOf's notation, so a failed comparison prints as a picture. Codes below
// 0 or above 9 have no digit and become "#", which keeps an unexpected code from passing for a
// valid one.
QStringList rowsOf(const LevelGrid &grid)
{
    QStringList rows;
    for (int y = 0; y < grid.height(); ++y) {
        QString row;
        for (int x = 0; x < grid.width(); ++x) {
            const int code = grid.Cell(x, y);
            row += code == 0 ? QChar(u'.') : code > 0 && code < 10 ? QChar(u'0' + code) : QChar(u'#');
        }
        rows << row;
    }
    return rows;
}

// Sense 0 lets the cells equal to the element through, sense 1 the cells that differ; the PlotCell
// table below pins down both.
CellFilter elementFilter(qint32 element, int sense)
{
    CellFilter f;
    f.kind = CellFilter::Kind::Element;
    f.element = element;
    f.sense = sense;
    return f;
}

// The same two senses as elementFilter, asked of membership: 0 passes members of the group, 1
// passes the rest.
CellFilter groupFilter(QList<qint32> group, int sense)
{
    CellFilter f;
    f.kind = CellFilter::Kind::Group;
    f.group = std::move(group);
    f.sense = sense;
    return f;
}

TEST(GroupNumber, TakesTheLeadingNumbersWholePart)
{
    // The fraction is cut, not rounded: "12.9" gives 12, and "-3.5" gives -3 where rounding down
    // would give -4. Text without a leading number counts as 0, and a number too large for 32 bits
    // stops at INT32_MAX instead of wrapping.
    const std::pair<const char *, qint32> cases[] = {
        {"12", 12}, {"12.9", 12}, {"-3.5", -3}, {" 7abc", 7}, {"abc", 0}, {"", 0}, {"99999999999", INT32_MAX}};
    for (const auto &[text, number] : cases)
        EXPECT_EQ(modLev::GroupNumber(QString::fromLatin1(text)), number) << text;
}

// The code in cell fills the whole grid before the plot; written says whether the 9 is expected to
// replace it.
struct PlotRow {
    const char *name;
    CellFilter filter;
    int cell;
    bool written;
};

class PlotCellFilter : public ::testing::TestWithParam<PlotRow> {};

TEST_P(PlotCellFilter, WritesOnlyWhereTheFilterLets)
{
    const PlotRow &row = GetParam();
    // Two cells, of which only the right one is plotted: the left one shows that nothing beside
    // the target changes. The table must not use 9 as a starting code, or a write could not be
    // told from a refusal.
    LevelGrid grid(2, 1, row.cell);
    modLev::PlotCell(grid, 1, 0, 9, row.filter);
    EXPECT_EQ(grid.Cell(1, 0), row.written ? 9 : row.cell);
    EXPECT_EQ(grid.Cell(0, 0), row.cell);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlotCellFilter,
    ::testing::Values(PlotRow{"none", CellFilter{}, 4, true},
                      PlotRow{"element_equal_matching", elementFilter(4, 0), 4, true},
                      PlotRow{"element_equal_other", elementFilter(4, 0), 5, false},
                      PlotRow{"element_unequal_matching", elementFilter(4, 1), 4, false},
                      PlotRow{"element_unequal_other", elementFilter(4, 1), 5, true},
                      PlotRow{"group_equal_member", groupFilter({1, 4}, 0), 4, true},
                      PlotRow{"group_equal_outsider", groupFilter({1, 4}, 0), 5, false},
                      PlotRow{"group_unequal_member", groupFilter({1, 4}, 1), 4, false},
                      PlotRow{"group_unequal_outsider", groupFilter({1, 4}, 1), 5, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PlotCell, IgnoresPlacesOutsideTheMap)
{
    LevelGrid grid = gridOf({"..", ".."});
    // The last place is 2^33, whose low 32 bits are all zero. Narrowed to an int before the range
    // check it would become (0, 0) and be written, so the check has to be made on the 64-bit
    // value.
    for (const auto &[x, y] : {std::pair<qint64, qint64>{-1, 0}, {2, 0}, {0, -1}, {0, 2}, {qint64(1) << 33, 0}})
        modLev::PlotCell(grid, x, y, 9, CellFilter{});
    EXPECT_EQ(rowsOf(grid), QStringList({"..", ".."}));
}

// The source's state after `draws` draws, to tell how many a replace took.
double nextAfter(std::uint32_t seed, int draws)
{
    // Works because equal seeds give equal sequences: if a replace took four draws from its
    // source, that source's next number is the fifth, the same one that comes out here after four
    // discarded draws.
    RandomSource r(seed);
    for (int i = 0; i < draws; ++i)
        r.Rnd();
    return r.Rnd();
}

TEST(LevReplace, FrequencyZeroDrawsNothingOtherwiseOneDrawPerMatchingCell)
{
    // The grid holds four 5s, so each frequency but 0 must take four draws, even 100, where the
    // outcome is certain. For 1 and 50 only the number of draws is checked, as which cells change
    // depends on the numbers drawn.
    for (const int freq : {0, 1, 50, 100}) {
        LevelGrid grid = gridOf({"5.5", "55."});
        modLev::ReplaceRule rule;
        rule.find = 5;
        rule.replacement = 7;
        rule.freq = freq;
        RandomSource random(42);
        modLev::LevReplace(grid, rule, random);
        EXPECT_EQ(random.Rnd(), nextAfter(42, freq == 0 ? 0 : 4)) << freq;
        if (freq == 0) {
            EXPECT_EQ(rowsOf(grid), QStringList({"5.5", "55."}));
        } else if (freq == 100) {
            EXPECT_EQ(rowsOf(grid), QStringList({"7.7", "77."}));
        }
    }
}

TEST(LevReplace, AGroupOffersTheCellAfreshToEveryItem)
{
    // Item 1 turns 1 into 2, which item 2 matches and offers again: two draws for that cell.
    LevelGrid grid = gridOf({"13"});
    // The rule keeps a pointer to this list, so the list has to outlive the replace. The 3 in the
    // second cell belongs to neither item and takes no draw, which leaves the two draws of the
    // first cell as the total.
    const QList<qint32> group{1, 2};
    modLev::ReplaceRule rule;
    rule.replacement = 2;
    rule.group = &group;
    RandomSource random(7);
    modLev::LevReplace(grid, rule, random);
    EXPECT_EQ(rowsOf(grid), QStringList({"23"}));
    EXPECT_EQ(random.Rnd(), nextAfter(7, 2));
}

// Replaces by the rule's default frequency, which the callers expect to change each match in the
// box. The rule only points to the box; a temporary passed by the caller lives long enough, as the
// replace is over before this returns.
void replaceInBox(LevelGrid &grid, qint32 find, qint32 replacement, const MapBox &box)
{
    modLev::ReplaceRule rule;
    rule.find = find;
    rule.replacement = replacement;
    rule.box = &box;
    RandomSource random;
    modLev::LevReplace(grid, rule, random);
}

TEST(LevReplace, TheBoxIsOrderedAndClipped)
{
    LevelGrid grid = gridOf({"111", "111", "111"});
    // Columns 2 to -5 are put in order as -5 to 2 and cut to 0 to 2; rows 1 to 8 are cut to 1 to
    // 2. So the first row keeps its 1s and the two below turn to 4.
    replaceInBox(grid, 1, 4, {2, 1, -5, 8});
    EXPECT_EQ(rowsOf(grid), QStringList({"111", "444", "444"}));
}

// Builds one neighbour test: mode 0 asks for equal, mode 1 for unequal. An empty group means the
// element is compared, otherwise the group is, and the element is then passed as 0.
modLev::ReplaceTest test(qint32 dx, qint32 dy, int mode, qint32 element, QList<qint32> group = {})
{
    modLev::ReplaceTest t;
    t.dx = dx;
    t.dy = dy;
    t.mode = mode;
    t.element = element;
    t.hasGroup = !group.isEmpty();
    // This copy and the isEmpty check above must come before the move below, which leaves group
    // without its items.
    t.written = group;  // whole numbers read the same either way
    t.group = std::move(group);
    return t;
}

// One replace of the cell at (x, y), decided by the tests in their order. The replacement is 8, so
// no grid in the table may hold an 8.
struct NeighbourRow {
    const char *name;
    QStringList rows;
    int x, y;
    QList<modLev::ReplaceTest> tests;
    bool replaced;
};

class NeighbourTests : public ::testing::TestWithParam<NeighbourRow> {};

TEST_P(NeighbourTests, DecideTheReplace)
{
    const NeighbourRow &row = GetParam();
    LevelGrid grid = gridOf(row.rows);
    const int before = grid.Cell(row.x, row.y);
    // The find is left at its default although the table replaces cells of several codes:
    // ReplaceCell is called for one given cell, and the neighbour tests alone decide here.
    modLev::ReplaceRule rule;
    rule.replacement = 8;
    rule.tests = row.tests;
    RandomSource random;
    modLev::ReplaceCell(grid, row.x, row.y, rule, random);
    EXPECT_EQ(grid.Cell(row.x, row.y), row.replaced ? 8 : before);
}

// Offsets past the right or lower edge are held at the last cell: from column 1, INT32_MAX to the
// right reads column 2, a sum that would overflow 32 bits. It finds 3, so "unequal to 3" fails. A
// missed element test ends the replace, while a missed "equal" group test only fails to pass and
// leaves the decision to the next test; with no test left, the cell stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, NeighbourTests,
    ::testing::Values(
        // Before the first column the second is looked at, not the first.
        NeighbourRow{"left_of_column_0_reads_column_1", {"123"}, 0, 0, {test(-1, 0, 0, 2)}, true},
        NeighbourRow{"left_of_column_0_not_column_0", {"123"}, 0, 0, {test(-1, 0, 0, 1)}, false},
        NeighbourRow{"right_of_last_column_reads_itself", {"123"}, 2, 0, {test(1, 0, 0, 3)}, true},
        NeighbourRow{"above_row_0_reads_row_1", {"1", "4"}, 0, 0, {test(0, -1, 0, 4)}, true},
        NeighbourRow{"below_last_row_reads_itself", {"1", "4"}, 0, 1, {test(0, 5, 0, 4)}, true},
        NeighbourRow{"one_column_map_stays_in_it", {"5", "6"}, 0, 0, {test(-1, 0, 0, 5)}, true},
        NeighbourRow{"huge_offset_is_clamped", {"123"}, 1, 0, {test(INT32_MAX, 0, 1, 3)}, false},
        NeighbourRow{"unequal_element", {"123"}, 1, 0, {test(1, 0, 1, 4)}, true},
        NeighbourRow{"unequal_group_member_stops", {"123"}, 1, 0, {test(1, 0, 1, 0, {9, 3})}, false},
        NeighbourRow{"equal_group_outsider_neither_stops_nor_passes", {"123"}, 1, 0, {test(1, 0, 0, 0, {9})}, false},
        NeighbourRow{"equal_group_member_passes", {"123"}, 1, 0, {test(1, 0, 0, 0, {9, 3})}, true},
        // The first test's group misses, the second's element matches: replaced.
        NeighbourRow{"group_miss_then_element_match", {"123"}, 1, 0, {test(1, 0, 0, 0, {9}), test(-1, 0, 0, 1)}, true},
        NeighbourRow{"element_miss_ends_at_once", {"123"}, 1, 0, {test(1, 0, 0, 4), test(-1, 0, 0, 1)}, false}),
    [](const auto &info) { return std::string(info.param.name); });

// A group item is a number as it is written for the replace's find and its "==" test: "4.7" is no 4,
// "4.0" is; the "<>" test and the filters take its whole part.
TEST(GroupItems, AreComparedAsWrittenWhereTheReplaceFindsThem)
{
    // "4.7" is left out of the written numbers but gives 4 as a whole part, so the first list is
    // one shorter than the second. A bare point as in "7." and a fraction of zeros as in " -3.00"
    // still count as whole, and "x" is 0 in both lists.
    const QStringList items{QStringLiteral("4.7"), QStringLiteral("2"), QStringLiteral("5.0"), QStringLiteral(" -3.00"),
                            QStringLiteral("x"), QStringLiteral("7.")};
    EXPECT_EQ(modLev::GroupWrittenNumbers(items), (QList<qint32>{2, 5, -3, 0, 7}));
    EXPECT_EQ(modLev::GroupNumbers(items), (QList<qint32>{4, 2, 5, -3, 0, 7}));
}

TEST(WholeMapMoves, FlipAndMirrorTwiceRestoreTheMap)
{
    // The grid is wider than high, so a mix-up of rows and columns would show. Both moves return a
    // new grid and leave this one as it is, which lets it serve as the expected result at the end.
    const LevelGrid grid = gridOf({"123", "456"});
    EXPECT_EQ(rowsOf(modLev::Flipped(grid)), QStringList({"456", "123"}));
    EXPECT_EQ(rowsOf(modLev::Mirrored(grid)), QStringList({"321", "654"}));
    EXPECT_EQ(rowsOf(modLev::Flipped(modLev::Flipped(grid))), rowsOf(grid));
    EXPECT_EQ(rowsOf(modLev::Mirrored(modLev::Mirrored(grid))), rowsOf(grid));
}

TEST(WholeMapMoves, RotateTurnsAQuarterAnticlockwiseAndSwapsTheHeader)
{
    modLev::LevelState lev;
    // After the turn the last column, read downwards as 5, ".", 4, is the first row, and the first
    // column 1, 6, "." is the last. The 5 x 3 map becomes 3 x 5, and the header's two texts must
    // be swapped along with it or they would contradict the map.
    lev.LevelMap = gridOf({"12345", "6789.", ".1234"});
    lev.LevelHeaderText.Width = QStringLiteral("5");
    lev.LevelHeaderText.Height = QStringLiteral("3");
    modLev::LevRotate(lev);
    EXPECT_EQ(rowsOf(lev.LevelMap), QStringList({"5.4", "493", "382", "271", "16."}));
    EXPECT_EQ(lev.LevelHeaderText.Width, QStringLiteral("3"));
    EXPECT_EQ(lev.LevelHeaderText.Height, QStringLiteral("5"));
    // Together with the turn above these make four quarters, which must bring back both the map
    // and the header.
    for (int i = 0; i < 3; ++i)
        modLev::LevRotate(lev);
    EXPECT_EQ(rowsOf(lev.LevelMap), QStringList({"12345", "6789.", ".1234"}));
    EXPECT_EQ(lev.LevelHeaderText.Width, QStringLiteral("5"));
}

// A box on the 3 x 3 map of 1 to 9, and what the clipboard answers for each of its places.
struct CopyRow {
    const char *name;
    MapBox box;
    QStringList clip;  // "-" for a cell that is not pasted
};

class CopyPastEdges : public ::testing::TestWithParam<CopyRow> {};

TEST_P(CopyPastEdges, KeepsTheBoxSizeWithMinusOneOutsideTheMap)
{
    const CopyRow &row = GetParam();
    // The copied grid is a temporary that ends with this statement, so the clipboard must hold the
    // cells itself. Its Cell takes places counted from the box's corner, not from the map's.
    const modLev::LevelClipboard clip = modLev::LevCopy(gridOf({"123", "456", "789"}), row.box, CellFilter{});
    QStringList seen;
    for (qint64 y = 0; y < clip.height; ++y) {
        QString line;
        for (qint64 x = 0; x < clip.width; ++x)
            line += clip.Cell(x, y) < 0 ? QChar(u'-') : QChar(u'0' + clip.Cell(x, y));
        seen << line;
    }
    EXPECT_EQ(seen, row.clip);
}

// For "right" the box spans columns 1 to 3 of a map that ends at column 2: the clip stays three
// wide and its last place is marked. Corners given backwards are put in order first, so the clip
// is not mirrored.
INSTANTIATE_TEST_SUITE_P(Cases, CopyPastEdges,
                         ::testing::Values(CopyRow{"right", {1, 0, 3, 0}, {"23-"}},
                                           CopyRow{"left", {-2, 1, 0, 1}, {"--4"}},
                                           CopyRow{"top", {2, -1, 2, 0}, {"-", "3"}},
                                           CopyRow{"bottom", {0, 2, 0, 3}, {"7", "-"}},
                                           CopyRow{"outside_altogether", {5, 5, 6, 6}, {"--", "--"}},
                                           CopyRow{"corners_given_backwards", {1, 1, 0, 0}, {"12", "45"}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LevCopy, AFilterLeavesTheOtherCellsOut)
{
    const LevelGrid grid = gridOf({"121", "212"});
    const modLev::LevelClipboard clip = modLev::LevCopy(grid, {0, 0, 2, 1}, elementFilter(1, 0));
    // The 2s were refused when copying, so their places are skipped by the paste and keep the
    // target's 0, even though the paste itself uses no filter.
    LevelGrid target = gridOf({"...", "..."});
    modLev::LevPaste(target, clip, 0, 0, CellFilter{});
    EXPECT_EQ(rowsOf(target), QStringList({"1.1", ".1."}));
}

TEST(LevPaste, ClipsAtNegativeAndOverhangingPlaces)
{
    const modLev::LevelClipboard clip = modLev::LevCopy(gridOf({"12", "34"}), {0, 0, 1, 1}, CellFilter{});
    // Only x1 and y1 of each box are used, as the place of the clip's upper left cell. At (-1, -1)
    // just the clip's lower right 4 reaches the map, at (0, 0); at (-1, 2) just its 2 does. In the
    // last case one row further down is past INT32_MAX, so the sum needs more than 32 bits.
    const std::pair<MapBox, QStringList> cases[] = {
        {{-1, -1, 0, 0}, {"4..", "...", "..."}},
        {{2, 2, 0, 0}, {"...", "...", "..1"}},
        {{-1, 2, 0, 0}, {"...", "...", "2.."}},
        {{INT32_MIN, INT32_MAX, 0, 0}, {"...", "...", "..."}},
    };
    for (const auto &[place, rows] : cases) {
        LevelGrid target = gridOf({"...", "...", "..."});
        modLev::LevPaste(target, clip, place.x1, place.y1, CellFilter{});
        EXPECT_EQ(rowsOf(target), rows) << place.x1 << "," << place.y1;
    }
}

TEST(LevPaste, ColumnsCopiedFromBeyondTheMapLeaveTheCellsUnderThem)
{
    // The box is four wide on a map of two, so the last two places are marked as not pasted. The
    // value range has to pass over those marks too: its low end is 1, not -1.
    const modLev::LevelClipboard clip = modLev::LevCopy(gridOf({"12"}), {0, 0, 3, 0}, CellFilter{});
    LevelGrid target = gridOf({"5555"});
    modLev::LevPaste(target, clip, 0, 0, CellFilter{});
    EXPECT_EQ(rowsOf(target), QStringList({"1255"}));
    qint32 low = 0, high = 0;
    ASSERT_TRUE(modLev::ClipValueRange(clip, &low, &high));
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 2);
}

TEST(LevFlood, FillsTheFourConnectedRegionOnly)
{
    // From (0, 0) the fill goes right to (1, 0) and down to (1, 1), where it ends. The second one
    // starts at (0, 3), climbs to (0, 2) on the left and runs along the bottom row up to (3, 0).
    // An empty answer means success.
    LevelGrid grid = gridOf({"11.1", ".1.1", "1..1", "1111"});
    EXPECT_EQ(modLev::LevFlood(grid, 0, 0, 5), QString());
    // The diagonal 1 at (0,2) is not reached from (1,1); the right column is reached from below.
    EXPECT_EQ(rowsOf(grid), QStringList({"55.1", ".5.1", "1..1", "1111"}));
    EXPECT_EQ(modLev::LevFlood(grid, 0, 3, 2), QString());
    EXPECT_EQ(rowsOf(grid), QStringList({"55.2", ".5.2", "2..2", "2222"}));
}

TEST(LevFlood, OntoItsOwnValueChangesNothingAndEnds)
{
    // A filled cell here still holds the code being looked for, so a fill that knew its finished
    // cells by their code alone would visit them without end.
    LevelGrid grid = gridOf({"11", "11"});
    EXPECT_EQ(modLev::LevFlood(grid, 1, 1, 1), QString());
    EXPECT_EQ(rowsOf(grid), QStringList({"11", "11"}));
}

TEST(LevFlood, AStartOutsideTheMapIsReportedOneBased)
{
    LevelGrid grid = gridOf({"11", "11", "11"});
    // The place (2, -1) is reported with one added to each number, as X:3 and Y:0, to match the
    // one-based ranges 1-2 and 1-3 before it.
    EXPECT_EQ(modLev::LevFlood(grid, 2, -1, 5),
              QStringLiteral("LevFlood went out of bounds.^^Map Width: 1-2    Height: 1-3^^Last Flood:    X:3    Y:0"));
    EXPECT_EQ(rowsOf(grid), QStringList({"11", "11", "11"}));
}

TEST(LevCount, CountsMatchesOrTheOthers)
{
    // The six cells hold three 1s, one 2, one 3 and one 0. Both senses of a filter must add up to
    // six, which includes the empty cell among "the others".
    const LevelGrid grid = gridOf({"121", "3.1"});
    EXPECT_EQ(modLev::LevCount(grid, elementFilter(1, 0)), 3);
    EXPECT_EQ(modLev::LevCount(grid, elementFilter(1, 1)), 3);
    EXPECT_EQ(modLev::LevCount(grid, groupFilter({2, 3}, 0)), 2);
    EXPECT_EQ(modLev::LevCount(grid, groupFilter({2, 3}, 1)), 4);
}

TEST(LevBox, DrawsOutlineAndFill)
{
    // A fill of -1 leaves the inside alone. In the last case the outline lies on columns -1 and 5
    // and rows -1 and 3, all off the map, so only the fill is seen: an outline is cut off at the
    // edge, not moved onto it.
    const std::tuple<MapBox, qint32, QStringList> cases[] = {
        {{1, 1, 1, 1}, -1, {".....", ".3...", "....."}},
        {{3, 2, 0, 0}, -1, {"3333.", "3..3.", "3333."}},
        {{0, 0, 3, 2}, 4, {"3333.", "3443.", "3333."}},
        {{-1, -1, 5, 3}, 4, {"44444", "44444", "44444"}},
    };
    for (const auto &[box, fill, rows] : cases) {
        LevelGrid grid = gridOf({".....", ".....", "....."});
        modLev::LevBox(grid, box, 3, fill, CellFilter{});
        EXPECT_EQ(rowsOf(grid), rows) << box.x1 << "," << box.y1 << "-" << box.x2 << "," << box.y2;
    }
}

TEST(LevBox, AFilterKeepsOtherCells)
{
    LevelGrid grid = gridOf({"...", ".1.", "..."});
    // The outline never touches the centre, so it only shows that 0s are accepted. The one-cell
    // box that follows aims at the 1 in the middle and must be refused there.
    modLev::LevBox(grid, {0, 0, 2, 2}, 3, -1, elementFilter(0, 0));
    modLev::LevBox(grid, {1, 1, 1, 1}, 3, -1, elementFilter(0, 0));
    EXPECT_EQ(rowsOf(grid), QStringList({"333", "313", "333"}));
}

TEST(LevLine, RoundsHalvesToTheEvenNeighbour)
{
    // From (0, 0) to (4, 2) the row grows by a half a step: 0.5 rounds to 0, 1.5 to 2. Drawn
    // backwards the same halves come up at the same columns, so both directions give the same
    // cells. Rounding halves up would put column 1 on row 1.
    const std::pair<MapBox, QStringList> cases[] = {
        {{0, 0, 4, 2}, {"11...", "..1..", "...11"}},
        {{4, 2, 0, 0}, {"11...", "..1..", "...11"}},
        {{0, 2, 0, 0}, {"1....", "1....", "1...."}},
        {{1, 0, 3, 2}, {".1...", "..1..", "...1."}},
        {{2, 1, 2, 1}, {".....", "..1..", "....."}},
    };
    for (const auto &[ends, rows] : cases) {
        LevelGrid grid = gridOf({".....", ".....", "....."});
        modLev::LevLine(grid, ends, 1, CellFilter{});
        EXPECT_EQ(rowsOf(grid), rows) << ends.x1 << "," << ends.y1 << "-" << ends.x2 << "," << ends.y2;
    }
}

// The line as the walk reads in words: fx and fy held in single precision, the long axis moved by one
// a step and the other by the ratio of the spans until the end is reached, each point rounded to the
// nearest cell with halves going to the even one; the two ends are drawn first.
std::set<std::pair<int, int>> walkedLine(int x1, int y1, int x2, int y2)
{
    std::set<std::pair<int, int>> cells{{x1, y1}, {x2, y2}};
    float fx = float(x1), fy = float(y1);
    const float dx = float(std::abs(x2 - x1)), dy = float(std::abs(y2 - y1));
    // nearbyint follows the current rounding mode, which by default sends halves to the even
    // neighbour; std::round would send them away from zero.
    const auto plot = [&] { cells.insert({int(std::nearbyint(fx)), int(std::nearbyint(fy))}); };
    // A single point has both spans 0 and must take this branch: fy already equals the end, so the
    // loop is skipped and 0 / 0 is never computed.
    if (dx <= dy) {
        // The exact comparison ends because fy moves by whole steps between whole numbers, which a
        // float holds exactly at the sizes used here. The other coordinate gathers rounding errors
        // and could not serve as the stop.
        while (fy != float(y2)) {
            fy += y2 - y1 > 0 ? 1.0f : -1.0f;
            fx = x2 - x1 > 0 ? fx + dx / dy : fx - dx / dy;
            plot();
        }
    } else {
        while (fx != float(x2)) {
            fx += x2 - x1 > 0 ? 1.0f : -1.0f;
            fy = y2 - y1 > 0 ? fy + dy / dx : fy - dy / dx;
            plot();
        }
    }
    return cells;
}

// Every slope from three starts to each cell of a 40 x 40 map: the single-precision walk puts some
// cells elsewhere than exact arithmetic would (from (0, 0) to (12, 2) the tenth cell is (9, 1), not
// (9, 2)), and the line must be the walk's.
TEST(LevLine, EverySlopeIsTheSinglePrecisionWalk)
{
    constexpr int Size = 40;
    for (const auto &[x1, y1] : {std::pair{0, 0}, std::pair{Size - 1, Size - 1}, std::pair{7, 30}}) {
        for (int x2 = 0; x2 < Size; ++x2) {
            for (int y2 = 0; y2 < Size; ++y2) {
                LevelGrid grid(Size, Size);
                modLev::LevLine(grid, {x1, y1, x2, y2}, 1, CellFilter{});
                std::set<std::pair<int, int>> drawn;
                for (int y = 0; y < Size; ++y)
                    for (int x = 0; x < Size; ++x)
                        if (grid.Cell(x, y) == 1)
                            drawn.insert({x, y});
                // Compared as sets, so neither the drawing order nor a cell drawn twice matters.
                // ASSERT ends at the first differing line, as one wrong rounding could otherwise
                // report many of the 4800.
                ASSERT_EQ(drawn, walkedLine(x1, y1, x2, y2)) << x1 << "," << y1 << "-" << x2 << "," << y2;
            }
        }
    }
}

// Checked by eye: the stepped arcs overshoot to rows 0 and 7 (the lower half one row high); the ring
// is one cell thick, with no cell added left of a mark.
TEST(LevCircle, DrawsTheSteppedEllipseOneCellThick)
{
    LevelGrid grid(9, 9);
    // The box is read as a centre and two radii: x1 and y1 are (4, 4), x2 and y2 are both 3. The
    // sides therefore stand on columns 1 and 7.
    modLev::LevCircle(grid, {4, 4, 3, 3}, 1, CellFilter{});
    EXPECT_EQ(rowsOf(grid), QStringList({"...111...", "..1...1..", ".1.....1.", ".1.....1.", ".1.....1.",
                                         ".1.....1.", "..1...1..", "...111...", "........."}));
}

TEST(LevCircle, AFilterKeepsTheMarkersOffRefusedCells)
{
    // Both checked cells lie on the ring drawn in the test above. Only (1, 3) holds the 0 the
    // filter asks for; (1, 4) keeps its 2.
    LevelGrid grid(9, 9, 2);
    grid.SetCell(1, 3, 0);
    modLev::LevCircle(grid, {4, 4, 3, 3}, 1, elementFilter(0, 0));
    EXPECT_EQ(grid.Cell(1, 3), 1);
    EXPECT_EQ(grid.Cell(1, 4), 2);
}

TEST(LevCircle, RadiiZeroPlotTheCentreAndNegativeOnesNothing)
{
    LevelGrid grid(3, 3);
    modLev::LevCircle(grid, {1, 1, 0, 0}, 1, CellFilter{});
    EXPECT_EQ(rowsOf(grid), QStringList({"...", ".1.", "..."}));
    LevelGrid other(3, 3);
    modLev::LevCircle(other, {1, 1, -1, -1}, 1, CellFilter{});
    EXPECT_EQ(rowsOf(other), QStringList({"...", "...", "..."}));
}

// Areas of some billion cells around a 3 x 3 map: each ends at once, touching only the map.
TEST(HugeAreas, EndAtOnceAndStayInTheMap)
{
    const MapBox huge{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    LevelGrid grid = gridOf({"111", "111", "111"});
    modLev::LevBox(grid, huge, 2, 3, CellFilter{});
    EXPECT_EQ(rowsOf(grid), QStringList({"333", "333", "333"}));
    const modLev::LevelClipboard clip = modLev::LevCopy(grid, huge, CellFilter{});
    // From INT32_MIN to INT32_MAX there are 2^32 columns, one more than 32 unsigned bits can
    // count, which is why the size is held in 64. Only the three columns on the map are stored.
    EXPECT_EQ(clip.width, qint64(UINT32_MAX) + 1);
    EXPECT_EQ(clip.stored.width(), 3);
    // The grid holds 3s whether or not a cell is pasted, so what counts here is that the paste
    // ends and does not walk the whole width.
    modLev::LevPaste(grid, clip, 0, 0, CellFilter{});
    replaceInBox(grid, 3, 4, huge);
    EXPECT_EQ(rowsOf(grid), QStringList({"444", "444", "444"}));
    modLev::LevLine(grid, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, 5, CellFilter{});
    EXPECT_EQ(rowsOf(grid), QStringList({"544", "454", "445"}));
    // A centre this far left with a radius of 1000000 cannot reach column 0, so the map stays as
    // the line left it, and no error is reported.
    EXPECT_EQ(modLev::LevCircle(grid, {INT32_MIN, 0, 1000000, 1000000}, 6, CellFilter{}), QString());
    EXPECT_EQ(rowsOf(grid), QStringList({"544", "454", "445"}));
    // Around a centre on the map the walk is as long as the radius: past the limit it is refused whole.
    EXPECT_EQ(modLev::LevCircle(grid, {1, 1, 3, modLev::MaxCircleRadius}, 6, CellFilter{}), QString());
    // Drawn with 7, a code used nowhere before, so a single cell written ahead of the refusal
    // would be found. The circle before it, at exactly the limit, is still accepted.
    EXPECT_EQ(modLev::LevCircle(grid, {1, 1, 3, INT32_MAX}, 7, CellFilter{}),
              QStringLiteral("LevCircle: a radius can be at most 1048576."));
    EXPECT_FALSE(rowsOf(grid).join(QString()).contains(u'7'));
}

}
