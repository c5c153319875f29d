// libFuzzer target: the level map operations with arbitrary boxes, places, values and neighbour
// tests on small grids. The first two bytes size the grid (1 to 8 each), the next width x height bytes
// fill it (codes 0 to 7); then each operation takes an opcode byte and four 32-bit numbers. Circle
// radii are cut to -64..64: the walk along an ellipse costs its circumference.
#include "RandomSource.h"
#include "modLev.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Reads the input front to back. Past the end, `byte()` gives 0 and leaves `at` alone, so a step
// cut short still runs, with zeros for what is missing.
struct Input {
    const uint8_t *data;
    size_t size;
    size_t at = 0;
    bool more() const { return at < size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    // High byte first, with the bits copied unchanged into the signed result: FF FF FF FE gives
    // -2.
    qint32 number()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | byte();
        qint32 signedValue;
        std::memcpy(&signedValue, &value, sizeof value);
        return signedValue;
    }
};

// Bit 0 is the sense. Bit 1 picks an element and wins over bit 2, which picks a group; with
// neither set the filter keeps its default kind. Choice 14 gives element 3, choice 28 the group
// {3, 5}.
modLev::CellFilter filterOf(uint8_t choice)
{
    modLev::CellFilter filter;
    filter.sense = choice & 1;
    if (choice & 2) {
        filter.kind = modLev::CellFilter::Kind::Element;
        filter.element = (choice >> 2) % 8;
    } else if (choice & 4) {
        filter.kind = modLev::CellFilter::Kind::Group;
        filter.group = {(choice >> 3) % 8, 5};
    }
    return filter;
}

// Every cell holds a code the input or an operation wrote: 0 to 15, never the circle's marker.
void checkCells(const modLev::LevelGrid &grid)
{
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x)
            if (grid.Cell(x, y) < 0 || grid.Cell(x, y) > 15)
                abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in{data, size};
    modLev::LevelState lev;
    const int width = 1 + in.byte() % 8, height = 1 + in.byte() % 8;
    lev.LevelMap = modLev::LevelGrid(width, height);
    // The header's text must agree with the grid from the start, as the rotate step compares the
    // two.
    lev.LevelHeaderText.Width = QString::number(width);
    lev.LevelHeaderText.Height = QString::number(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            lev.LevelMap.SetCell(x, y, in.byte() % 8);
    // Kept across steps, so a paste can use an earlier copy, or this empty clipboard if none came
    // before.
    modLev::LevelClipboard clip;
    // A fixed seed makes a replace at 50 percent repeat exactly for the same input.
    RandomSource random(7);
    for (int steps = 0; in.more() && steps < 32; ++steps) {
        const uint8_t op = in.byte();
        qint32 n[4];
        for (qint32 &number : n)
            number = in.number();
        const modLev::MapBox box{n[0], n[1], n[2], n[3]};
        // 8 to 15, apart from the fill codes 0 to 7 and within what `checkCells` allows. The same
        // byte picks the operation: op 13 copies, with value 13.
        const qint32 value = 8 + op % 8;
        const modLev::CellFilter filter = filterOf(in.byte());
        modLev::LevelGrid &grid = lev.LevelMap;
        switch (op % 10) {
        case 0: {
            const QList<qint32> group{1, 2, 3};
            modLev::ReplaceRule rule;
            // The remainder keeps its sign, so this runs from -7 to 7; a negative code is in no
            // cell.
            rule.find = n[0] % 8;
            rule.replacement = value;
            rule.group = (op & 16) ? &group : nullptr;
            rule.box = (op & 32) ? &box : nullptr;
            rule.freq = (op & 64) ? 50 : 100;
            rule.tests = {{n[2], n[3], (op >> 7) & 1, n[1] % 8, (op & 16) != 0, group}, {n[3], n[2], 0, 0, false, {}}};
            modLev::LevReplace(grid, rule, random);
            break;
        }
        case 1:
            grid = (op & 16) ? modLev::Flipped(grid) : modLev::Mirrored(grid);
            break;
        case 2:
            modLev::LevRotate(lev);
            if (lev.LevelHeaderText.Width.toInt() != lev.LevelMap.width())
                abort();
            break;
        case 3:
            clip = modLev::LevCopy(grid, box, filter);
            // The stored cells are cut to the grid, but `clip.width` keeps the box's full span: x
            // from -3 to 10 gives 14. The subtraction is 64-bit because two far-apart corners
            // overflow 32 bits.
            if (clip.stored.width() > grid.width() || clip.stored.height() > grid.height()
                || clip.width != std::abs(qint64(box.x2) - box.x1) + 1)
                abort();
            break;
        case 4:
            modLev::LevPaste(grid, clip, box.x1, box.y1, filter);
            break;
        case 5:
            // Flood must return an empty text exactly when its start lies in the map.
            if (modLev::LevFlood(grid, box.x1, box.y1, value).isEmpty() != modLev::InMap(grid, box.x1, box.y1))
                abort();
            break;
        case 6:
            if (modLev::LevCount(grid, filter) > qint64(grid.width()) * grid.height())
                abort();
            break;
        case 7:
            // -1 goes in as an argument here, yet `checkCells` aborts if it ends up in a cell.
            modLev::LevBox(grid, box, value, (op & 16) ? -1 : value - 8, filter);
            break;
        case 8:
            modLev::LevLine(grid, box, value, filter);
            break;
        case 9:
            // Centres run from -15 to 15, so they also fall outside the grid.
            modLev::LevCircle(grid, {n[0] % 16, n[1] % 16, n[2] % 65, n[3] % 65}, value, filter);
            break;
        }
        checkCells(grid);
    }
    return 0;
}
