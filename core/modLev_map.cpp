// modLev's map operations: replace with chance and neighbour tests, flip, mirror, rotate, copy and
// paste, flood, count, box, line and circle. Every area is clipped to the map before it is visited,
// so no box, place or radius reads or writes outside the grid or costs more than the map.
#include "modLev.h"

#include "RandomSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace modLev {

namespace {

// The columns or rows lo..hi that lie within 0..size-1; empty when first > last.
struct Span {
    qint64 first, last;
    bool empty() const { return first > last; }
};
// Bounds outside the map need no separate check: for size 10, clipped(-3, 12) gives 0..9, while
// clipped(12, 15) gives 12..9, which is empty and runs no loop. A size of 0 also gives an empty
// span.
Span clipped(qint64 lo, qint64 hi, int size)
{
    return {std::max<qint64>(lo, 0), std::min<qint64>(hi, qint64(size) - 1)};
}

// The nearest integer to base + sign * num / den (den > 0), a half going to the even neighbour.
qint64 nearestStep(qint64 base, int sign, quint64 num, qint64 den)
{
    const qint64 q = qint64(num / quint64(den)), r = qint64(num % quint64(den));
    qint64 below = base + sign * q, fraction = r;
    // Subtracting a remainder lands under base - q, so below moves down by one and the fraction is
    // measured up from there.
    if (sign < 0 && r != 0) {
        below -= 1;
        fraction = den - r;
    }
    if (2 * fraction > den || (2 * fraction == den && (below & 1) != 0))
        return below + 1;
    return below;
}

qint64 nearest(float value)
{
    // nearbyint follows the current rounding mode, by default halves to even, which is the rule
    // nearestStep applies to whole numbers.
    return qint64(std::nearbyint(double(value)));
}

// A line stepped exactly, the short axis rounded from whole numbers; only the steps whose long-axis
// place lies in the map are visited.
void exactLine(LevelGrid &grid, const MapBox &ends, qint32 value, const CellFilter &filter)
{
    // The caller must have plotted both ends and ruled out a line of zero length: the steps start
    // at 1, and majorSteps is the divisor passed to nearestStep.
    const qint64 dx = std::abs(ends.x2 - ends.x1), dy = std::abs(ends.y2 - ends.y1);
    const bool alongY = dx <= dy;
    const qint64 major1 = alongY ? ends.y1 : ends.x1, minorStart = alongY ? ends.x1 : ends.y1;
    const qint64 majorSteps = alongY ? dy : dx, minorSpan = alongY ? dx : dy;
    const int majorSign = (alongY ? ends.y2 - ends.y1 : ends.x2 - ends.x1) > 0 ? 1 : -1;
    const int minorSign = (alongY ? ends.x2 - ends.x1 : ends.y2 - ends.y1) > 0 ? 1 : -1;
    const int majorSize = alongY ? grid.height() : grid.width();
    // Steps k with 0 <= major1 + majorSign * k <= majorSize - 1.
    qint64 kFirst = 1, kLast = majorSteps;
    // Solves the range for k rather than testing each step, so a huge line costs no more than the
    // map's long side. With major1 at -5, a positive sign and size 10, k runs from 5 (place 0) to
    // at most 14 (place 9).
    if (majorSign > 0) {
        kFirst = std::max<qint64>(kFirst, -major1);
        kLast = std::min<qint64>(kLast, majorSize - 1 - major1);
    } else {
        kFirst = std::max<qint64>(kFirst, major1 - (majorSize - 1));
        kLast = std::min<qint64>(kLast, major1);
    }
    for (qint64 k = kFirst; k <= kLast; ++k) {
        const qint64 major = major1 + majorSign * k;
        // Each short-axis place is computed from the start and not from the previous step, so
        // skipped steps change nothing and no error adds up. The product is unsigned to gain one
        // more bit before it overflows.
        const qint64 minor = nearestStep(minorStart, minorSign, quint64(k) * quint64(minorSpan), majorSteps);
        if (alongY)
            PlotCell(grid, minor, major, value, filter);
        else
            PlotCell(grid, major, minor, value, filter);
    }
}

}

// Reads leading blanks, one optional sign and then digits, and ignores whatever follows: " -12abc"
// gives -12. Text without digits at that place gives 0, as does an empty item.
qint32 GroupNumber(const QString &item)
{
    qsizetype i = 0;
    while (i < item.size() && item[i] == u' ')
        ++i;
    bool negative = false;
    if (i < item.size() && (item[i] == u'-' || item[i] == u'+'))
        negative = item[i++] == u'-';
    qint64 value = 0;
    // Capping at 2^31 on each digit keeps the next multiplication by ten within 64 bits however
    // long the item is. The cap is 2^31 and not 2^31 - 1 so that the lowest negative number can
    // still be reached; the final clamp trims the positive side.
    for (; i < item.size() && item[i] >= u'0' && item[i] <= u'9'; ++i)
        value = std::min<qint64>(value * 10 + (item[i].unicode() - u'0'), qint64(1) << 31);
    value = negative ? -value : value;
    return qint32(std::clamp<qint64>(value, INT32_MIN, INT32_MAX));
}

// Leaves out items with a real fraction instead of cutting them: "5.0" is kept as 5 and "5.5" is
// dropped, so the result can be shorter than the input. An item that doesn't start with a number
// still goes in as 0.
QList<qint32> GroupWrittenNumbers(const QStringList &items)
{
    QList<qint32> numbers;
    for (const QString &item : items) {
        // Past the blanks, the sign and the whole part: a fraction with a digit other than 0 makes
        // the item no whole number.
        qsizetype i = 0;
        while (i < item.size() && item[i] == u' ')
            ++i;
        if (i < item.size() && (item[i] == u'-' || item[i] == u'+'))
            ++i;
        while (i < item.size() && item[i] >= u'0' && item[i] <= u'9')
            ++i;
        bool fraction = false;
        if (i < item.size() && item[i] == u'.') {
            for (++i; i < item.size() && item[i] >= u'0' && item[i] <= u'9'; ++i)
                fraction = fraction || item[i] != u'0';
        }
        if (!fraction)
            numbers << GroupNumber(item);
    }
    return numbers;
}

// Yields one number for each item in the same order, cutting fractions off: "5.5" becomes 5 here,
// whereas GroupWrittenNumbers drops it.
QList<qint32> GroupNumbers(const QStringList &items)
{
    QList<qint32> numbers;
    numbers.reserve(items.size());
    for (const QString &item : items)
        numbers << GroupNumber(item);
    return numbers;
}

// Says only whether the cell is the element or in the group; sense is left to the callers. Without
// a filter each cell matches.
bool CellFilter::Matches(qint32 cell) const
{
    switch (kind) {
    case Kind::None:
        return true;
    case Kind::Element:
        return cell == element;
    case Kind::Group:
        return IsInGroup(cell, group);
    }
    return false;
}

// With sense 0 a matching cell may be changed, with another sense only a cell that does not match.
// Kind::None is tested first so that sense can't turn a missing filter into one that refuses
// everything.
bool CellFilter::Lets(qint32 cell) const
{
    return kind == Kind::None || Matches(cell) == (sense == 0);
}

MapBox MapBox::Ordered() const
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// x and y count from the corner of the copied box, not from the stored part, which may start
// further in. The answer is -1 for a place outside the stored part and also for a cell the copy's
// filter refused, since LevCopy leaves -1 there.
int LevelClipboard::Cell(qint64 x, qint64 y) const
{
    const qint64 sx = x - storedX, sy = y - storedY;
    if (sx < 0 || sy < 0 || sx >= stored.width() || sy >= stored.height())
        return -1;
    return stored.Cell(int(sx), int(sy));
}

bool InMap(const LevelGrid &grid, qint64 x, qint64 y)
{
    return x >= 0 && y >= 0 && x < grid.width() && y < grid.height();
}

// An empty group contains nothing, so the answer is then false.
bool IsInGroup(qint32 value, const QList<qint32> &group)
{
    return std::find(group.begin(), group.end(), value) != group.end();
}

// The bounds are tested on the 64-bit values before they are narrowed to int; the other way round,
// a far-off place could wrap to one inside the map. The filter looks at the cell about to be
// overwritten, not at the new value.
void PlotCell(LevelGrid &grid, qint64 x, qint64 y, qint32 value, const CellFilter &filter)
{
    if (InMap(grid, x, y) && filter.Lets(grid.Cell(int(x), int(y))))
        grid.SetCell(int(x), int(y), value);
}

// Makes one attempt on one cell: first the chance, then the neighbour tests. The caller has
// already matched the cell itself.
void ReplaceCell(LevelGrid &grid, int x, int y, const ReplaceRule &rule, RandomSource &random)
{
    // Returns before a random number is drawn, so a rule that can't fire leaves the random
    // sequence where it was.
    if (rule.freq < 1)
        return;
    // freq is a percentage: 30 passes for r from 0 to 29. The cap at 99 makes a freq of 100
    // certain.
    const int r = std::min(99, int(random.Rnd() * 100));
    if (rule.freq <= r)
        return;
    // Without tests the cell is replaced at once; with tests at least one has to set pass. The
    // single-element tests and the mode 1 group test also veto by returning, so one failure there
    // outweighs earlier passes.
    bool pass = rule.tests.isEmpty();
    const qint64 lastX = grid.width() - 1, lastY = grid.height() - 1;
    for (const ReplaceTest &test : rule.tests) {
        // A place before the first column or row is moved to the second one, then into the grid.
        qint64 nx = qint64(x) + test.dx, ny = qint64(y) + test.dy;
        // At x 0 with dx -1 the place is -1, which becomes 1; on a map one column wide the second
        // step brings it back to 0. A place past the far edge is moved to the last column.
        nx = std::min(nx < 0 ? 1 : nx, lastX);
        ny = std::min(ny < 0 ? 1 : ny, lastY);
        // Read from the grid being changed, so replacements made earlier in the same scan count as
        // neighbours.
        const qint32 neighbour = grid.Cell(int(nx), int(ny));
        if (test.mode == 0 && !test.hasGroup) {
            if (neighbour != test.element)
                return;
            pass = true;
        } else if (test.mode == 0) {
            // A miss here doesn't return: it leaves pass as it was, and another test can still
            // allow the replacement.
            if (IsInGroup(neighbour, test.written))
                pass = true;
        } else if (test.mode == 1 && !test.hasGroup) {
            if (neighbour == test.element)
                return;
            pass = true;
        } else if (test.mode == 1) {
            if (IsInGroup(neighbour, test.group))
                return;
            pass = true;
        }
    }
    if (pass)
        grid.SetCell(x, y, rule.replacement);
}

// Works in place, row by row from the top left, and this order matters because ReplaceCell looks
// at neighbours that may already have been replaced. Without a box the area is the whole map.
void LevReplace(LevelGrid &grid, const ReplaceRule &rule, RandomSource &random)
{
    const MapBox area = rule.box ? rule.box->Ordered() : MapBox{0, 0, grid.width() - 1, grid.height() - 1};
    const Span rows = clipped(area.y1, area.y2, grid.height()), columns = clipped(area.x1, area.x2, grid.width());
    for (qint64 y = rows.first; y <= rows.last; ++y) {
        for (qint64 x = columns.first; x <= columns.last; ++x) {
            if (!rule.group) {
                if (grid.Cell(int(x), int(y)) == rule.find)
                    ReplaceCell(grid, int(x), int(y), rule, random);
                continue;
            }
            // Compared afresh for every item: a cell just replaced can match a later one.
            for (const qint32 item : *rule.group) {
                // Each match is a new attempt with its own draw. An item listed twice gives a cell
                // that failed the first draw a second one, so without tests a freq of 50 then
                // replaces about 75 in 100.
                if (grid.Cell(int(x), int(y)) == item)
                    ReplaceCell(grid, int(x), int(y), rule, random);
            }
        }
    }
}

// Swaps top and bottom: with height 3, row 0 goes to row 2 and row 1 stays. A new grid is filled
// because writing into the source would overwrite rows still to be read.
LevelGrid Flipped(const LevelGrid &grid)
{
    LevelGrid out(grid.width(), grid.height());
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x)
            out.SetCell(x, grid.height() - 1 - y, grid.Cell(x, y));
    return out;
}

LevelGrid Mirrored(const LevelGrid &grid)
{
    LevelGrid out(grid.width(), grid.height());
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x)
            out.SetCell(grid.width() - 1 - x, y, grid.Cell(x, y));
    return out;
}

// Turns the map a quarter counter-clockwise: on a map 3 wide and 2 high the top right cell (2,0)
// goes to (0,0), and the result is 2 wide and 3 high.
void LevRotate(LevelState &lev)
{
    const LevelGrid &grid = lev.LevelMap;
    LevelGrid out(grid.height(), grid.width());
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x)
            out.SetCell(y, grid.width() - 1 - x, grid.Cell(x, y));
    // grid refers to this same map, so the swap of contents has to wait until all cells have been
    // copied.
    lev.LevelMap = std::move(out);
    // The header texts must turn with the map, because LevSave takes the size from them when it
    // writes the cells.
    std::swap(lev.LevelHeaderText.Width, lev.LevelHeaderText.Height);
    std::swap(lev.LevelWidth, lev.LevelHeight);
}

// Keeps the box's full size in width and height but stores only the part inside the map. For
// columns -2..3 the width is 6, while storedX is 2 and four columns are stored.
LevelClipboard LevCopy(const LevelGrid &grid, const MapBox &box, const CellFilter &filter)
{
    const MapBox b = box.Ordered();
    LevelClipboard clip;
    clip.width = b.x2 - b.x1 + 1;
    clip.height = b.y2 - b.y1 + 1;
    const Span columns = clipped(b.x1, b.x2, grid.width()), rows = clipped(b.y1, b.y2, grid.height());
    if (columns.empty() || rows.empty())
        return clip;
    clip.storedX = columns.first - b.x1;
    clip.storedY = rows.first - b.y1;
    // Filled with -1 so that cells the filter refuses stay marked as absent, which LevPaste and
    // ClipValueRange skip.
    clip.stored = LevelGrid(int(columns.last - columns.first + 1), int(rows.last - rows.first + 1), -1);
    for (qint64 y = rows.first; y <= rows.last; ++y) {
        for (qint64 x = columns.first; x <= columns.last; ++x) {
            const qint32 cell = grid.Cell(int(x), int(y));
            if (filter.Lets(cell))
                clip.stored.SetCell(int(x - columns.first), int(y - rows.first), cell);
        }
    }
    return clip;
}

// x and y are where the copied box's corner goes, so the stored part starts storedX and storedY
// further in: x 5 with storedX 2 begins at column 7. Negative cells leave the map as it is, and
// the filter here tests the map's cells, independently of the one used for copying.
void LevPaste(LevelGrid &grid, const LevelClipboard &clip, qint64 x, qint64 y, const CellFilter &filter)
{
    const qint64 left = x + clip.storedX, top = y + clip.storedY;
    const Span columns = clipped(left, left + clip.stored.width() - 1, grid.width());
    const Span rows = clipped(top, top + clip.stored.height() - 1, grid.height());
    for (qint64 ty = rows.first; ty <= rows.last; ++ty) {
        for (qint64 tx = columns.first; tx <= columns.last; ++tx) {
            const qint32 value = clip.stored.Cell(int(tx - left), int(ty - top));
            if (value >= 0)
                PlotCell(grid, tx, ty, value, filter);
        }
    }
}

// low and high are written only when a cell of 0 or more is found; on false they are left
// untouched, so the caller must check the result before using them.
bool ClipValueRange(const LevelClipboard &clip, qint32 *low, qint32 *high)
{
    bool any = false;
    for (int y = 0; y < clip.stored.height(); ++y) {
        for (int x = 0; x < clip.stored.width(); ++x) {
            const qint32 value = clip.stored.Cell(x, y);
            if (value < 0)
                continue;
            *low = any ? std::min(*low, value) : value;
            *high = any ? std::max(*high, value) : value;
            any = true;
        }
    }
    return any;
}

// Replaces the connected area of equal cells around the start, joined by sides and not by corners.
// Returns an empty text on success, also when there was nothing to change, and a message with
// places counted from 1 when the start is outside the map.
QString LevFlood(LevelGrid &grid, qint64 x, qint64 y, qint32 value)
{
    if (!InMap(grid, x, y)) {
        return QStringLiteral("LevFlood went out of bounds.^^Map Width: 1-%1    Height: 1-%2^^Last Flood:    X:%3    Y:%4")
            .arg(grid.width()).arg(grid.height()).arg(x + 1).arg(y + 1);
    }
    const qint32 target = grid.Cell(int(x), int(y));
    // Needed for the loop to end: with target equal to value a filled cell would still look
    // unfilled and be pushed again and again.
    if (target == value)
        return {};
    // A work list in place of recursion, taken in the order left, right, below, above.
    std::vector<std::pair<int, int>> work{{int(x), int(y)}};
    while (!work.empty()) {
        const auto [cx, cy] = work.back();
        work.pop_back();
        // Several neighbours can push the same cell before it is taken, so a cell that has been
        // filled meanwhile is dropped here.
        if (grid.Cell(cx, cy) != target || !grid.contains(cx, cy))
            continue;
        grid.SetCell(cx, cy, value);
        // Listed in reverse, since the last one pushed is the first one taken.
        const std::pair<int, int> next[] = {{cx, cy - 1}, {cx, cy + 1}, {cx + 1, cy}, {cx - 1, cy}};
        for (const auto &[nx, ny] : next) {
            if (grid.contains(nx, ny) && grid.Cell(nx, ny) == target)
                work.push_back({nx, ny});
        }
    }
    return {};
}

qint64 LevCount(const LevelGrid &grid, const CellFilter &filter)
{
    qint64 count = 0;
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x)
            count += filter.Matches(grid.Cell(x, y)) == (filter.sense == 0) ? 1 : 0;
    return count;
}

void LevBox(LevelGrid &grid, const MapBox &box, qint32 outline, qint32 fill, const CellFilter &filter)
{
    const MapBox b = box.Ordered();
    if (fill != -1) {
        // The inside excludes the outline, so a box one or two cells wide or high gives an empty
        // span and no fill.
        const Span rows = clipped(b.y1 + 1, b.y2 - 1, grid.height()), columns = clipped(b.x1 + 1, b.x2 - 1, grid.width());
        for (qint64 y = rows.first; y <= rows.last; ++y)
            for (qint64 x = columns.first; x <= columns.last; ++x)
                PlotCell(grid, x, y, fill, filter);
    }
    const Span rows = clipped(b.y1, b.y2, grid.height()), columns = clipped(b.x1, b.x2, grid.width());
    for (qint64 y = rows.first; y <= rows.last; ++y) {
        // The loops are clipped but b.x1 and b.x2 are not; PlotCell drops a side that lies off the
        // map, so a box partly outside shows no false edge at the border.
        PlotCell(grid, b.x1, y, outline, filter);
        PlotCell(grid, b.x2, y, outline, filter);
    }
    for (qint64 x = columns.first; x <= columns.last; ++x) {
        PlotCell(grid, x, b.y1, outline, filter);
        PlotCell(grid, x, b.y2, outline, filter);
    }
}

void LevLine(LevelGrid &grid, const MapBox &ends, qint32 value, const CellFilter &filter)
{
    // Both ends are plotted exactly, since the walks below start one step in and the rounded short
    // axis might miss the far end.
    PlotCell(grid, ends.x1, ends.y1, value, filter);
    PlotCell(grid, ends.x2, ends.y2, value, filter);
    const qint64 dx = std::abs(ends.x2 - ends.x1), dy = std::abs(ends.y2 - ends.y1);
    const bool alongY = dx <= dy;
    const qint64 majorSteps = alongY ? dy : dx;
    if (majorSteps == 0)
        return;
    // The line's points are those of a walk in single precision: the long axis moves by one a step,
    // the short one by the ratio of the spans, so its rounding errors add up as the game's own tools
    // draw them. Single precision counts whole steps exactly only below 2^24; beyond that the walk
    // would never reach its end, so such lines are stepped exactly.
    constexpr qint64 exactLimit = qint64(1) << 23;
    const auto inReach = [](qint64 v) { return v > -exactLimit && v < exactLimit; };
    if (!inReach(ends.x1) || !inReach(ends.y1) || !inReach(ends.x2) || !inReach(ends.y2)) {
        exactLine(grid, ends, value, filter);
        return;
    }
    const int majorSign = (alongY ? ends.y2 - ends.y1 : ends.x2 - ends.x1) > 0 ? 1 : -1;
    const int minorSign = (alongY ? ends.x2 - ends.x1 : ends.y2 - ends.y1) > 0 ? 1 : -1;
    // At most 1, because the longer span divides. From (0,0) to (2,4) it is 0.5, so x takes 0.5,
    // 1, 1.5 and 2, rounded to 0, 1, 2 and 2.
    const float ratio = float(alongY ? dx : dy) / float(majorSteps);
    float major = float(alongY ? ends.y1 : ends.x1), minor = float(alongY ? ends.x1 : ends.y1);
    const float majorEnd = float(alongY ? ends.y2 : ends.x2);
    // Comparing floats for equality works because major holds whole numbers small enough to be
    // exact and moves by one towards the end.
    while (major != majorEnd) {
        major += float(majorSign);
        minor = minorSign > 0 ? minor + ratio : minor - ratio;
        if (alongY)
            PlotCell(grid, nearest(minor), nearest(major), value, filter);
        else
            PlotCell(grid, nearest(major), nearest(minor), value, filter);
    }
}

// The box carries the centre in x1, y1 and the radii in x2, y2. The ring is first drawn with a
// marker and then turned into value, so the second pass can tell it from cells that held value
// before.
QString LevCircle(LevelGrid &grid, const MapBox &centreAndRadii, qint32 value, const CellFilter &filter)
{
    if (centreAndRadii.x2 > MaxCircleRadius || centreAndRadii.y2 > MaxCircleRadius)
        return QStringLiteral("LevCircle: a radius can be at most %1.").arg(MaxCircleRadius);
    constexpr qint32 Marker = -32767;
    const qint64 cx = centreAndRadii.x1, cy = centreAndRadii.y1;
    const float rx = float(centreAndRadii.x2), ry = float(centreAndRadii.y2);
    const float radius = ry <= rx ? rx : ry;
    if (rx == 0 && ry == 0) {
        PlotCell(grid, cx, cy, Marker, filter);
    } else if (radius > 0) {
        // An ellipse that cannot reach the map is not walked at all.
        const double reachX = std::abs(double(rx)) * 1.01 + 2, reachY = std::abs(double(ry)) * 1.01 + 2;
        // Each step of the walk stretches the radii by a factor of sqrt(1 + step * step), adding
        // up to roughly pi/4 of a cell over a large circle's quarter turn, hence the margin in the
        // reach.
        const bool reaches = cx + reachX >= 0 && cx - reachX < grid.width() && cy + reachY >= 0 && cy - reachY < grid.height();
        const float step = 1.0f / radius, limit = 3.1415927f / 2;
        float a = rx, b = 0, c = 0, d = ry, e = -rx * step, f = 0;
        // Steps counted in integers: a single-precision sum stalls once the step is below its grain.
        for (qint64 k = 0; reaches && float(double(k) * step) <= limit; ++k) {
            // Follows a quarter of the ellipse without sine or cosine: a shrinks from rx towards 0
            // while c grows from 0 towards ry, and b and d are their rates of change. The order
            // matters: b and d take the e and f of the previous step, which are renewed last. A
            // radius of 10 gives steps of 0.1, 16 in all.
            a = a + b * step;
            c = c + d * step;
            b = b + e;
            d = d + f;
            e = -a * step;
            f = -c * step;
            // The quarter is mirrored into four. The lower half sits one row higher, so with cy 10
            // and c 3 the rows are 12 and 7.
            PlotCell(grid, nearest(float(cx) + a), nearest(float(cy) + c - 1), Marker, filter);
            PlotCell(grid, nearest(float(cx) - a), nearest(float(cy) + c - 1), Marker, filter);
            PlotCell(grid, nearest(float(cx) + a), nearest(float(cy) - c), Marker, filter);
            PlotCell(grid, nearest(float(cx) - a), nearest(float(cy) - c), Marker, filter);
        }
    }
    for (int y = 0; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x) {
            if (grid.Cell(x, y) != Marker)
                continue;
            // Written without the filter, which was already asked when the mark was placed. Going
            // left to right keeps the mark at x + 2 intact for the test below: marks at 4 and 6
            // also fill 5.
            grid.SetCell(x, y, value);
            // A single cell between two marks of a row closes the ring there, if the filter lets it.
            if (grid.contains(x + 2, y) && grid.Cell(x + 2, y) == Marker && grid.Cell(x + 1, y) != Marker)
                PlotCell(grid, x + 1, y, value, filter);
        }
    }
    return {};
}

}
