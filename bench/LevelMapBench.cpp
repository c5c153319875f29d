// The level map operations on the largest map, 255 x 255, each beside a bare loop over a
// std::vector<int> doing the same work; and the quick map view drawing that map.
#include "RandomSource.h"
#include "SheetFixture.h"
#include "TestProgramFolder.h"
#include "frmQuickMapView.h"
#include "modLev.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Times flood fill, conditional replace and the drawing of the quick map view on one fixed map
// size. Builders make the maps before timing starts, and cellsOf turns such a map into a flat
// row-by-row vector, so the grid and the bare loop start from the same cells. The flood arms keep
// one map through all rounds and swap the fill value, while the replace arms copy an unchanged
// start map inside each timed round. The bare loops index with Side, so they fit only maps of
// exactly that width and height.
constexpr int Side = 255;

// Serpentine walls (code 9) on every odd row with one gap at alternate ends: one long corridor.
modLev::LevelGrid maze()
{
    // Row 1 is open only at x = 254, row 3 only at x = 0, and so on by turns. The even rows stay
    // clear, so a fill must cross the full width before it can go down.
    modLev::LevelGrid grid(Side, Side);
    for (int y = 1; y < Side; y += 2)
        for (int x = 0; x < Side; ++x)
            grid.SetCell(x, y, x == ((y / 2) % 2 == 0 ? Side - 1 : 0) ? 0 : 9);
    return grid;
}

std::vector<int> cellsOf(const modLev::LevelGrid &grid)
{
    std::vector<int> cells;
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x)
            cells.push_back(grid.Cell(x, y));
    // Cell (x, y) ends up at y * width + x; (2, 1) on a map 255 wide is item 257.
    return cells;
}

// The same fill on a bare vector: a work list, four neighbours.
void bareFlood(std::vector<int> &cells, int x, int y, int value)
{
    const int target = cells[y * Side + x];
    // Without this return a filled cell would still match the target, and its neighbours would
    // push it again without end.
    if (target == value)
        return;
    std::vector<std::pair<int, int>> work{{x, y}};
    while (!work.empty()) {
        const auto [cx, cy] = work.back();
        work.pop_back();
        // A cell can be pushed by several neighbours before its turn comes; the later copies are
        // dropped here.
        if (cells[cy * Side + cx] != target)
            continue;
        cells[cy * Side + cx] = value;
        // The edge is tested before the index is formed, as a row or column outside the map would
        // read the wrong cell or leave the vector.
        if (cy > 0 && cells[(cy - 1) * Side + cx] == target)
            work.push_back({cx, cy - 1});
        if (cy + 1 < Side && cells[(cy + 1) * Side + cx] == target)
            work.push_back({cx, cy + 1});
        if (cx + 1 < Side && cells[cy * Side + cx + 1] == target)
            work.push_back({cx + 1, cy});
        if (cx > 0 && cells[cy * Side + cx - 1] == target)
            work.push_back({cx - 1, cy});
    }
}

// Each round fills back to the other value, so every round fills the whole region from (0, 0).
void floodRounds(benchmark::State &state, modLev::LevelGrid grid)
{
    int value = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(modLev::LevFlood(grid, 0, 0, value));
        value = 1 - value;
    }
}

void bareFloodRounds(benchmark::State &state, std::vector<int> cells)
{
    // The cells at the start are 0, so the first fill must write 1. Starting with 0 would make
    // bareFlood return at once in the first round.
    int value = 1;
    for (auto _ : state) {
        bareFlood(cells, 0, 0, value);
        benchmark::DoNotOptimize(cells.data());
        value = 1 - value;
    }
}

void LevFlood_WholeRegion(benchmark::State &state)
{
    floodRounds(state, modLev::LevelGrid(Side, Side));
}
BENCHMARK(LevFlood_WholeRegion)->Unit(benchmark::kMillisecond);

void BareFlood_WholeRegion(benchmark::State &state)
{
    bareFloodRounds(state, std::vector<int>(Side * Side, 0));
}
BENCHMARK(BareFlood_WholeRegion)->Unit(benchmark::kMillisecond);

void LevFlood_Maze(benchmark::State &state)
{
    floodRounds(state, maze());
}
BENCHMARK(LevFlood_Maze)->Unit(benchmark::kMillisecond);

void BareFlood_Maze(benchmark::State &state)
{
    bareFloodRounds(state, cellsOf(maze()));
}
BENCHMARK(BareFlood_Maze)->Unit(benchmark::kMillisecond);

// Codes 0 to 39 scattered; the group holds the codes 0 to 19.
modLev::LevelGrid scattered()
{
    // A step right adds 7 and a step down adds 13, modulo 40: (1, 1) holds 20 and (2, 1) holds 27.
    // The neighbours of a code are therefore known, which decides how the replace tests turn out.
    modLev::LevelGrid grid(Side, Side);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            grid.SetCell(x, y, (x * 7 + y * 13) % 40);
    return grid;
}

QList<qint32> twentyCodes()
{
    QList<qint32> group;
    for (int code = 0; code < 20; ++code)
        group << code;
    return group;
}

modLev::ReplaceTest test(qint32 dx, qint32 dy, int mode, qint32 element, QList<qint32> group = {})
{
    // Braced values are evaluated from left to right, so isEmpty is asked before the group is
    // moved from.
    modLev::ReplaceTest t{dx, dy, mode, element, !group.isEmpty(), std::move(group)};
    return t;
}

// Every round starts from the same map.
void LevReplace_Group20_FourTests(benchmark::State &state)
{
    const modLev::LevelGrid start = scattered();
    const QList<qint32> group = twentyCodes();
    modLev::ReplaceRule rule;
    rule.replacement = 50;
    // The rule holds a pointer, so the list must live as long as the rule is used.
    rule.group = &group;
    // Right must not be 3, left must not be 50, below must be one of 21 to 33, above must be
    // neither 38 nor 39.
    rule.tests = {test(1, 0, 1, 3), test(-1, 0, 1, 50), test(0, 1, 0, 0, {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}),
                  test(0, -1, 1, 0, {38, 39})};
    RandomSource random(1);
    for (auto _ : state) {
        modLev::LevelGrid grid = start;
        modLev::LevReplace(grid, rule, random);
        benchmark::DoNotOptimize(grid.Cell(0, 0));
    }
}
BENCHMARK(LevReplace_Group20_FourTests)->Unit(benchmark::kMillisecond);

bool inList(int value, const std::vector<int> &list)
{
    for (const int item : list)
        if (item == value)
            return true;
    return false;
}

// Replacements are made in place, so later cells see them. Away from the edges, a 10 has 17 right,
// 3 left, 23 below and 37 above and becomes 50; the 17 after it then has 50 on its left and stays.
// An 11 stays because 38 is above it.
void BareReplace_Group20_FourTests(benchmark::State &state)
{
    const std::vector<int> start = cellsOf(scattered());
    std::vector<int> group;
    for (int code = 0; code < 20; ++code)
        group.push_back(code);
    const std::vector<int> below{21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}, above{38, 39};
    RandomSource random(1);
    // Beyond the left or top edge the cell at index 1 is read; beyond the right or bottom edge,
    // index 254, which is the tested cell itself.
    const auto at = [](const std::vector<int> &cells, int x, int y) {
        x = std::min(x < 0 ? 1 : x, Side - 1);
        y = std::min(y < 0 ? 1 : y, Side - 1);
        return cells[y * Side + x];
    };
    for (auto _ : state) {
        std::vector<int> cells = start;
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x) {
                for (const int item : group) {
                    // The draw comes second, so a random number is used up only when the code
                    // matches. Any number from 0 to below 1 gives at most 99 and passes.
                    if (cells[y * Side + x] != item || int(random.Rnd() * 100) >= 100)
                        continue;
                    if (at(cells, x + 1, y) == 3 || at(cells, x - 1, y) == 50 || !inList(at(cells, x, y + 1), below)
                        || inList(at(cells, x, y - 1), above))
                        continue;
                    cells[y * Side + x] = 50;
                }
            }
        }
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(BareReplace_Group20_FourTests)->Unit(benchmark::kMillisecond);

// The window made and a full-HD screen of it painted, as the person opening it waits for: sheet
// read, the cells in sight drawn.
void QuickMapView_Draw(benchmark::State &state)
{
    TestProgramFolder folder;
    // Written once before the loop, so making the sheet is not timed, whereas building and
    // destroying the view is.
    WriteTestSheet(folder.path() + QStringLiteral("previews/my set.gif"));
    const modLev::LevelGrid map = scattered();
    for (auto _ : state) {
        QString previewName = QStringLiteral("my set.gif");
        frmQuickMapView view(folder.path(), map, previewName);
        benchmark::DoNotOptimize(view.picMap->grab(QRect(0, 0, 1920, 1080)));
    }
}
BENCHMARK(QuickMapView_Draw)->Unit(benchmark::kMillisecond);

}
