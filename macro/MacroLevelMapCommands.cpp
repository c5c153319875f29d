// The level words that change the loaded level's map: replace with its chance and tests, the whole-map
// moves, copy and paste, flood, count, the box and the shapes drawn on it.
#include "MacroLevels.h"

#include "MacroErrors.h"
#include "MacroValues.h"

#include <algorithm>

namespace Macro {

namespace {

// Each handler reads the words in ctx.run, checks them and only then calls a modLev function on
// the loaded level's map, which levelToChange supplies or refuses. A failed check leaves its text
// in MacroError and returns early, so the order of the checks decides which message is seen. Box
// corners, filter, replace chance and replace tests are kept in MacroRun between lines: setpoint,
// levreplacefreq and levreplacetest have to run before the word that uses their values. The table
// at the end ties each word to its handler and argument rule.
modLev::LevelModule *levelToChange(MacroContext &ctx)
{
    return LoadedLevel(ctx, modLev::NoLevelToChangeText);
}

// Hands on the stored corners unchanged: zero-based after setpoint, or four times -1 after
// clearpoint.
modLev::MapBox runBox(const MacroRun &run)
{
    return {run.LevBoxX1, run.LevBoxY1, run.LevBoxX2, run.LevBoxY2};
}

// The filter sits in the run and outlives the line that set it, so a word without a filter has to
// reset both fields or RunFilter would pick up the earlier one. Group 0 means no group, since
// groups are numbered from 1.
void noFilter(MacroRun &run)
{
    run.LevFilterElement = -1;
    run.LevFilterGroup = 0;
}

// The filter word at i: its sense, or -1 with MacroError.
int filterAt(MacroContext &ctx, int i)
{
    // Parsing reports failure only through MacroError, so it is turned into a negative sense here
    // that callers can test together with the result. The parsed element or group is read back
    // later by RunFilter.
    const int sense = ParseGroupFilter(ctx, ctx.run.MacroWords[i]);
    return ctx.run.MacroError.isEmpty() ? sense : -1;
}

// The filter word at i when it is there; without it no filter is in force (sense 0).
int optionalFilter(MacroContext &ctx, bool present, int i)
{
    if (present)
        return filterAt(ctx, i);
    noFilter(ctx.run);
    return 0;
}

// Corners are worked out in 64 bits and pinned to the 32-bit range here. With x1 = 10 and a width
// of 2147483647 the zero-based corner is 2147483655, which is stored as 2147483647.
qint32 toBoxValue(qint64 value)
{
    return qint32(std::clamp<qint64>(value, INT32_MIN, INT32_MAX));
}

// A "?" text names a group (its index into group), any other text is an element number.
bool elementOrGroup(MacroRun &run, const QString &text, const QString &missing, qint32 &element, qint32 &group)
{
    // Only one of the two outputs is written, so the caller must give the other its neutral value
    // beforehand.
    if (!text.startsWith(u'?')) {
        element = ToLong(run, text);
        return run.MacroError.isEmpty();
    }
    group = FindName(run, text, NameTable::Groups);
    if (group == 0)
        Fail(run, missing.arg(text));
    return group != 0;
}

// The group's items as numbers (whole parts, or as written); none when there is no such group.
const QList<qint32> *groupNumbers(const MacroRun &run, int group, QList<qint32> &numbers, bool asWritten = false)
{
    // The returned pointer refers to the caller's own list, which must therefore outlive its use.
    // For an index out of range, 0 included, the list is left untouched.
    if (group < 1 || group > run.MacroGroupCount)
        return nullptr;
    const QStringList &items = run.MacroGroups[group].Items;
    numbers = asWritten ? modLev::GroupWrittenNumbers(items) : modLev::GroupNumbers(items);
    return &numbers;
}

// levreplace <find> <replace> [box]: a "?" find names a group whose items are all found.
void levReplace(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    modLev::LevelModule *m = levelToChange(ctx);
    if (!m)
        return;
    // elementOrGroup sets the group only for a "?" text. Without this reset a plain number would
    // still search for the group of an earlier line.
    run.LevFilterGroup = 0;
    const QString findText = LevelArgText(ctx, 1);
    if (!run.MacroError.isEmpty())
        return;
    qint32 find = 0, replacement = 0;
    if (!elementOrGroup(run, findText, GroupValueMissingText, find, run.LevFilterGroup)
        || !NumberArgument(ctx, 2, replacement))
        return;
    const bool boxMode = run.MacroWordCount == 3;
    if (boxMode && run.MacroWords[3].toLower() != u"box") {
        Fail(run, LevReplaceFormatText);
        return;
    }
    // Only the replacement is written to the map; the find value is just compared and needs no
    // width check.
    if (!ElementFits(ctx, *m, "LevReplace", replacement))
        return;
    // The rule holds pointers to this list and to the box below, so both must stay alive until
    // LevReplace returns.
    QList<qint32> findGroup;
    const modLev::MapBox box = runBox(run);
    modLev::ReplaceRule rule;
    rule.find = find;
    rule.replacement = replacement;
    rule.group = groupNumbers(run, run.LevFilterGroup, findGroup, true);
    rule.box = boxMode ? &box : nullptr;
    rule.freq = run.LevReplaceFreq;
    // Tests store a group's index, not its items, and are resolved here. Items added to the group
    // after levreplacetest therefore still count.
    for (const LevReplaceTestRecord &record : run.LevReplaceTests) {
        modLev::ReplaceTest test;
        test.dx = record.dx;
        test.dy = record.dy;
        test.mode = record.mode;
        test.element = record.element;
        test.hasGroup = groupNumbers(run, record.group, test.group) != nullptr;
        groupNumbers(run, record.group, test.written, true);
        rule.tests << test;
    }
    modLev::LevReplace(m->lev.LevelMap, rule, ctx.g.shared.Random);
}

// levreplacefreq <percent>
void levReplaceFreq(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    qint32 freq = 0;
    if (!levelToChange(ctx) || !NumberArgument(ctx, 1, freq))
        return;
    // A number out of range doesn't leave the earlier chance in force: 150 fails and puts it back
    // to 100. A word that is no number returns above and changes nothing.
    run.LevReplaceFreq = freq;
    if (freq < 0 || freq > 100) {
        run.LevReplaceFreq = 100;
        Fail(run, LevReplaceFreqText);
    }
}

// levreplacetest <dx> <dy> ==|<><element or ?group>, or levreplacetest cleartests
void levReplaceTest(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    if (!levelToChange(ctx))
        return;
    // This one-word form must be recognised before the count check below, which accepts three
    // words only.
    if (run.MacroWordCount == 1 && run.MacroWords[1].toLower() == u"cleartests") {
        run.LevReplaceTestCount = 0;
        run.LevReplaceTests.clear();
        return;
    }
    if (!CheckArgCount(run, run.MacroWords, CountOnly(3)))
        return;
    LevReplaceTestRecord record;
    if (!NumberArgument(ctx, 1, record.dx) || !NumberArgument(ctx, 2, record.dy))
        return;
    const QString &condition = run.MacroWords[3];
    // The first two characters are the comparison and the rest is the operand: "<>5" gives target
    // "5" and mode 1, "==?walls" gives the group "?walls" and mode 0. The operand is resolved
    // first, so its error is reported ahead of a bad comparison sign.
    const QString target = EvaluateValue(ctx, DropFirstTwoChars(run, condition));
    if (!run.MacroError.isEmpty())
        return;
    noFilter(run);
    if (!elementOrGroup(run, target, GroupMissingText, record.element, record.group))
        return;
    const QStringView op = QStringView(condition).left(2);
    if (op != u"==" && op != u"<>") {
        Fail(run, CompareSignText);
        return;
    }
    // The record is appended only after every check has passed, so a refused line leaves the
    // stored tests as they were.
    if (run.LevReplaceTestCount >= LevReplaceTestLimit) {
        Fail(run, ReplaceTestLimitText);
        return;
    }
    record.mode = op == u"==" ? 0 : 1;
    run.LevReplaceTests << record;
    run.LevReplaceTestCount = qint32(run.LevReplaceTests.size());
}

// levclear, levflip, levmirror, levrotate: any further words are ignored.
void levClear(MacroContext &ctx)
{
    // The new grid takes its size from the old map, so clearing never resizes the level.
    if (modLev::LevelModule *m = levelToChange(ctx))
        m->lev.LevelMap = modLev::LevelGrid(m->lev.LevelMap.width(), m->lev.LevelMap.height());
}
void levFlip(MacroContext &ctx)
{
    if (modLev::LevelModule *m = levelToChange(ctx))
        m->lev.LevelMap = modLev::Flipped(m->lev.LevelMap);
}
void levMirror(MacroContext &ctx)
{
    if (modLev::LevelModule *m = levelToChange(ctx))
        m->lev.LevelMap = modLev::Mirrored(m->lev.LevelMap);
}
void levRotate(MacroContext &ctx)
{
    // Rotation works in place on the whole level record, while flip and mirror build a new map
    // that is assigned back.
    if (modLev::LevelModule *m = levelToChange(ctx))
        modLev::LevRotate(m->lev);
}

// levcopy [filter]: the box into the level clipboard; without the one filter word, every cell.
void levCopy(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    modLev::LevelModule *m = levelToChange(ctx);
    if (!m)
        return;
    // Sense 0, no filter, is a valid result here; only a negative one stops the copy, and the
    // clipboard then keeps its earlier content.
    if (const int sense = optionalFilter(ctx, run.MacroWordCount == 1, 1); sense >= 0)
        m->LevelClip = modLev::LevCopy(m->lev.LevelMap, runBox(run), RunFilter(run, sense));
}

// levpaste <x> <y> [filter]
void levPaste(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    modLev::LevelModule *m = levelToChange(ctx);
    qint32 x = 0, y = 0;
    if (!m || !NumberArgument(ctx, 1, x) || !NumberArgument(ctx, 2, y))
        return;
    const int sense = optionalFilter(ctx, run.MacroWordCount == 3, 3);
    qint32 low = 0, high = 0;
    // The clip is checked before the first cell is written, so a value too large for this level
    // refuses the whole paste instead of leaving part of it. When ClipValueRange returns false
    // there is no value to check and the paste goes on.
    if (sense < 0 || (modLev::ClipValueRange(m->LevelClip, &low, &high) && !ElementFits(ctx, *m, "LevPaste", high)))
        return;
    modLev::LevPaste(m->lev.LevelMap, m->LevelClip, x, y, RunFilter(run, sense));
}

// levfill <x> <y> <element>
void levFill(MacroContext &ctx)
{
    modLev::LevelModule *m = levelToChange(ctx);
    qint32 x = 0, y = 0, element = 0;
    if (!m || !NumberArgument(ctx, 1, x) || !NumberArgument(ctx, 2, y) || !NumberArgument(ctx, 3, element)
        || !ElementFits(ctx, *m, "LevFill", element))
        return;
    // Whatever LevFlood returns goes straight to Fail, with no test for success in between.
    Fail(ctx, modLev::LevFlood(m->lev.LevelMap, x, y, element));
}

// levcount <filter>: "<>" counts the cells that don't match.
void levCount(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    modLev::LevelModule *m = levelToChange(ctx);
    const int sense = m ? filterAt(ctx, 1) : -1;
    if (sense < 0)
        return;
    modLev::CellFilter filter = RunFilter(run, sense);
    // A count needs something to compare with, so a filter of kind None is turned into one on the
    // parsed element.
    if (filter.kind == modLev::CellFilter::Kind::None) {
        filter.kind = modLev::CellFilter::Kind::Element;
        filter.element = run.LevFilterElement;
    }
    run.MacroLastLevCount = qint32(modLev::LevCount(m->lev.LevelMap, filter));
}

// A corner of setpoint: a number, or with the prefix ("w" or "h") a size counted from the first corner.
bool cornerAt(MacroContext &ctx, int i, QChar prefix, qint64 first, qint64 &corner)
{
    MacroRun &run = ctx.run;
    const QString &word = run.MacroWords[i];
    if (!word.startsWith(prefix, Qt::CaseInsensitive)) {
        qint32 value = 0;
        const bool ok = NumberArgument(ctx, i, value);
        corner = value;
        return ok;
    }
    const QString size = EvaluateValue(ctx, word.mid(1));
    const qint32 n = run.MacroError.isEmpty() ? ToLong(run, size) : 0;
    // The size includes the first cell: first 3 with "w4" gives 3 + 4 - 1 = 6, the four columns 3
    // to 6. A size of zero or less counts as 1, so the corner never lies before the first one. The
    // sum is 64-bit because two large 32-bit values would overflow.
    corner = first + std::max(n, 1) - 1;
    return run.MacroError.isEmpty();
}

// setpoint <x1> <y1> <x2|wWidth> <y2|hHeight>, 1-based; or clearpoint; or levelsize.
void setPoint(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    // With any other word count this stays empty and matches neither keyword, so the line is read
    // as four corners.
    const QString single = run.MacroWordCount == 1 ? run.MacroWords[1].toLower() : QString();
    if (single == u"clearpoint") {
        run.LevBoxX1 = run.LevBoxY1 = run.LevBoxX2 = run.LevBoxY2 = -1;
        return;
    }
    if (single == u"levelsize") {
        // Only this form needs a level, for its size; clearpoint and the four corners work without
        // one.
        const modLev::LevelModule *m =
            LoadedLevel(ctx, QStringLiteral("You need to use 'LevLoad' or 'LevLoad new' to use SetPoint this way."));
        if (!m)
            return;
        run.LevBoxX1 = run.LevBoxY1 = 0;
        run.LevBoxX2 = m->lev.LevelMap.width() - 1;
        run.LevBoxY2 = m->lev.LevelMap.height() - 1;
        return;
    }
    if (!CheckArgCount(run, run.MacroWords, CountOnly(4)))
        return;
    qint32 x1 = 0, y1 = 0;
    qint64 x2 = 0, y2 = 0;
    // x1 and y1 must be read first because a width or height is counted from them. Nothing is
    // stored until all four succeed, so a failed line keeps the old box. "3 2 w4 h2" ends in the
    // corners 6 and 3 and is stored as 2, 1, 5, 2.
    if (!NumberArgument(ctx, 1, x1) || !NumberArgument(ctx, 2, y1) || !cornerAt(ctx, 3, u'w', x1, x2)
        || !cornerAt(ctx, 4, u'h', y1, y2))
        return;
    run.LevBoxX1 = toBoxValue(qint64(x1) - 1);
    run.LevBoxY1 = toBoxValue(qint64(y1) - 1);
    run.LevBoxX2 = toBoxValue(x2 - 1);
    run.LevBoxY2 = toBoxValue(y2 - 1);
}

// The element and the further words of levbox and levcircle: a fill element or a filter.
struct ShapeWords {
    // A fill of -1 means no fill, and a sense of 0 means no filter.
    qint32 element = 0, fill = -1;
    int sense = 0;
};
bool shapeWords(MacroContext &ctx, const modLev::LevelModule &m, const char *word, ShapeWords &shape)
{
    MacroRun &run = ctx.run;
    if (!NumberArgument(ctx, 1, shape.element))
        return false;
    // This has to come before the loop, as filterAt writes the same fields and a later reset would
    // wipe the filter just read.
    noFilter(run);
    // Fill and filter may come in either order, told apart by a leading "==" or "<>". When one
    // kind is given twice, the last counts.
    for (int i = 2; i <= run.MacroWordCount; ++i) {
        const QStringView op = QStringView(run.MacroWords[i]).left(2);
        if (op == u"==" || op == u"<>") {
            shape.sense = filterAt(ctx, i);
            if (shape.sense < 0)
                return false;
        } else if (!NumberArgument(ctx, i, shape.fill)) {
            return false;
        }
    }
    return ElementFits(ctx, m, word, shape.element) && (shape.fill == -1 || ElementFits(ctx, m, word, shape.fill));
}

// levbox <element> [fill] [filter]
void levBox(MacroContext &ctx)
{
    modLev::LevelModule *m = levelToChange(ctx);
    ShapeWords shape;
    if (m && shapeWords(ctx, *m, "LevBox", shape))
        modLev::LevBox(m->lev.LevelMap, runBox(ctx.run), shape.element, shape.fill, RunFilter(ctx.run, shape.sense));
}

// levcircle <element> [fill] [filter]: the fill is taken and not drawn.
void levCircle(MacroContext &ctx)
{
    modLev::LevelModule *m = levelToChange(ctx);
    ShapeWords shape;
    // The fill has still been evaluated and width-checked by shapeWords, so a bad one stops the
    // circle although it isn't drawn.
    if (m && shapeWords(ctx, *m, "LevCircle", shape))
        Fail(ctx, modLev::LevCircle(m->lev.LevelMap, runBox(ctx.run), shape.element, RunFilter(ctx.run, shape.sense)));
}

// levline <element> [filter]
void levLine(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    modLev::LevelModule *m = levelToChange(ctx);
    qint32 element = 0;
    if (!m || !NumberArgument(ctx, 1, element))
        return;
    // Only the second word is read as a filter; further words are not looked at.
    const int sense = optionalFilter(ctx, run.MacroWordCount >= 2, 2);
    if (sense >= 0 && ElementFits(ctx, *m, "LevLine", element))
        modLev::LevLine(m->lev.LevelMap, runBox(run), element, RunFilter(run, sense));
}

// Any number of words, each at least two characters.
constexpr ArgRule ignoredLongWords{0, false, true};

// The rows with std::nullopt belong to words that take either one keyword or a fixed number of
// arguments, so their handlers check the count themselves.
const MacroCommand LevelMapRows[] = {
    {"levreplace", levReplace, Gate::Active, Guard::None, CountOnly(2, true)},
    {"levreplacefreq", levReplaceFreq, Gate::Active, Guard::None, CountOnly(1, false)},
    {"levreplacetest", levReplaceTest, Gate::Active, Guard::None, std::nullopt},
    {"levclear", levClear, Gate::Active, Guard::None, ignoredLongWords},
    {"levflip", levFlip, Gate::Active, Guard::None, ignoredLongWords},
    {"levmirror", levMirror, Gate::Active, Guard::None, ignoredLongWords},
    {"levrotate", levRotate, Gate::Active, Guard::None, ignoredLongWords},
    {"levcopy", levCopy, Gate::Active, Guard::None, CountOnly(0, true)},
    {"levpaste", levPaste, Gate::Active, Guard::None, CountOnly(2, true)},
    {"levfill", levFill, Gate::Active, Guard::None, CountOnly(3, false)},
    {"levcount", levCount, Gate::Active, Guard::None, CountOnly(1, false)},
    {"setpoint", setPoint, Gate::Active, Guard::None, std::nullopt},
    {"levbox", levBox, Gate::Active, Guard::None, CountOnly(1, true)},
    {"levcircle", levCircle, Gate::Active, Guard::None, CountOnly(1, true)},
    {"levline", levLine, Gate::Active, Guard::None, CountOnly(1, true)},
};

}

// The span refers to a static table and stays valid for the whole run of the program.
std::span<const MacroCommand> LevelMapCommands()
{
    return LevelMapRows;
}

}
