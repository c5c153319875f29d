// The bracketed functions of the macro language: "[chr:65]", "[grp:?g:count]" and the like.
#include "MacroFunctions.h"
#include "Cp1252.h"
#include "MacroErrors.h"
#include "MiscFunctions.h"
#include "TextFile.h"
#include "a_Settings.h"
#include "MacroChecks.h"
#include "Macro.h"
#include "MacroValues.h"
#include "modLev.h"

#include <QFile>
#include <cmath>

namespace Macro {

namespace {

// What a function works on: the token, its lower-cased argument text and the result so far (the token).
struct Call {
    // The references are borrowed from RunFunction's caller, so a Call must not outlive that call.
    // Only the argument is a string of its own.
    MacroContext &ctx;
    const QString &token;
    QString argument;
    QString &result;
    MacroRun &run() { return ctx.run; }
    // This looks at the run's shared error text, so an error that was already set before the
    // function started counts as a failure too.
    bool failed() const { return !ctx.run.MacroError.isEmpty(); }
    void fail(const QString &text) { Fail(ctx, text); }
};

using MacroFunction = void (*)(Call &call);

// One evaluated argument; false when its evaluation failed.
bool single(Call &call, QString &value)
{
    // The value is filled in even when evaluation fails; callers use it only after a true return.
    value = EvaluateValue(call.ctx, call.argument);
    return !call.failed();
}

bool singleNumber(Call &call, qint32 &n)
{
    QString value;
    if (!single(call, value))
        return false;
    // ToLong can set an error of its own, hence a second test after the one in single().
    n = ToLong(call.run(), value);
    return !call.failed();
}

// `count` colon-separated parts as whole numbers; all are evaluated before the error test.
bool numbers(Call &call, qsizetype count, const QString &formatText, QList<qint32> &values)
{
    // The split comes before evaluation, so a colon that appears in an evaluated value adds no
    // part. Empty parts are kept: "1::2" has three.
    const QStringList parts = call.argument.split(u':');
    if (parts.size() != count) {
        call.fail(formatText);
        return false;
    }
    // On a failure the list can already hold values, so callers read it only when the return is
    // true.
    for (const QString &part : parts)
        values << ToLong(call.run(), EvaluateValue(call.ctx, part));
    return !call.failed();
}

void chr(Call &call)
{
    qint32 n = 0;
    if (!singleNumber(call, n))
        return;
    // The number has to fit the single byte that is decoded below; 256 would wrap round to 0.
    if (n < 0 || n > 255) {
        call.fail(ChrRangeText);
        return;
    }
    call.result = Cp1252::decode(QByteArray(1, char(n)));
}

// The empty value has no first character: its code is 0.
void asc(Call &call)
{
    QString value;
    if (!single(call, value))
        return;
    // Only the first character is encoded, and it is taken after BarsToSpaces has run.
    const QByteArray bytes = Cp1252::encode(MiscFunctions::BarsToSpaces(value).left(1));
    // Plain char may be signed; without quint8 a byte above 127 could come out as a negative code.
    call.result = QString::number(bytes.isEmpty() ? 0 : quint8(bytes[0]));
}

void hex(Call &call)
{
    qint32 n = 0;
    // The unsigned cast shows negative numbers as their 32-bit pattern: -1 gives FFFFFFFF.
    if (singleNumber(call, n))
        call.result = QString::number(quint32(n), 16).toUpper();
}

void dec(Call &call)
{
    QString value;
    if (!single(call, value))
        return;
    // Eight digits are the most that fit 32 bits. An empty, longer or non-hex value is no error
    // here: it gives 0.
    const bool isHex = !value.isEmpty() && value.size() <= 8
        && std::all_of(value.begin(), value.end(), [](QChar c) { return std::isxdigit(c.toLatin1()) && c.unicode() < 128; });
    qint64 n = isHex ? ToLong(call.run(), QStringLiteral("&H") + value) : 0;
    if (call.failed())
        return;
    // Down to -32768 this adds 65536: -1 becomes 32767 + 32768 = 65535, and -32768 becomes 0 +
    // 32768. The sum is done in 64 bits, as the lowest 32-bit number would give 2147483648.
    if (n < 0)
        n = qAbs(n + 32768) + 32768;
    call.result = QString::number(n);
}

// The smallest number has no positive counterpart in 32 bits: the range text, as ToLong gives it.
void absolute(Call &call)
{
    qint32 n = 0;
    if (!singleNumber(call, n))
        return;
    if (n == std::numeric_limits<qint32>::min()) {
        call.fail(ToLongRangeText);
        return;
    }
    call.result = QString::number(qAbs(n));
}

void sgn(Call &call)
{
    qint32 n = 0;
    // The difference of the two tests is the sign: 7 gives 1 - 0, -7 gives 0 - 1, and 0 gives 0.
    if (singleNumber(call, n))
        call.result = QString::number((n > 0) - (n < 0));
}

void sine(Call &call)
{
    QList<qint32> v;
    if (!numbers(call, 3, QStringLiteral("Sin uses the format:- Position:Speed:Height"), v))
        return;
    // Speed 0 gives an empty result instead of a division by zero. The cast to double keeps the
    // fraction of the angle, which is in radians: 3:2:100 is sin(1.5) * 100 = 99.7, rounded to
    // 100.
    call.result = v[1] == 0 ? QString() : QString::number(qint64(std::nearbyint(std::sin(double(v[0]) / v[1]) * v[2])));
}

void dir(Call &call)
{
    qint32 n = 0;
    if (!singleNumber(call, n))
        return;
    const MacroSharedState &g = call.ctx.g;
    if (n < 1 || n > g.FoundFileCount) {
        call.fail(DirRangeText.arg(QString::number(g.FoundFileCount)));
        return;
    }
    // File numbers start at 1 and are used as the index unchanged, unlike the items in group().
    // value() gives an empty string should the entry be absent.
    call.result = g.FoundFiles.value(n);
}

// Codes are the line order of mapele.ini from its third line; names are its keys. A line without
// "=" is a name by itself.
void map(Call &call)
{
    QString value;
    if (!single(call, value))
        return;
    const ProgramPaths &g = call.ctx.g;
    const QString section = QStringLiteral("MapElements"), ini = QStringLiteral("mapele");
    // Text that isn't a number is looked up as a name and gives its code; a number goes the other
    // way, from code to name.
    if (!IsNumeric(value)) {
        call.result = GetIni(g, section, value, ini);
        if (call.result == u"[NOT FOUND]") {
            // Unlike the other failures here, this one leaves an empty result and not the token.
            call.result.clear();
            call.fail(MapItemMissingText.arg(value));
        }
        return;
    }
    const qint32 n = ToLong(call.run(), value);
    if (call.failed())
        return;
    // A Count that isn't a number reads as 0, which leaves code 0 as the only one accepted.
    const qint32 total = GetIni(g, section, QStringLiteral("Count"), ini).toInt();
    if (n < 0 || n > total) {
        call.fail(MapRangeText.arg(QString::number(n), QString::number(total)));
        return;
    }
    QFile file(g.DataFolder + QStringLiteral("mapele.ini"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = DecodeTextFile(file.readAll()).split(u'\n');
    // Code 0 is index 2, the third line. The carriage return has to go for files with Windows line
    // ends, since a line without "=" is returned whole.
    call.result = lines.value(2 + n).remove(u'\r').section(u'=', 0, 0);
}

void group(Call &call)
{
    MacroRun &run = call.run();
    const QStringList parts = call.argument.split(u':');
    if (parts.size() != 2) {
        call.fail(GrpFormatText);
        return;
    }
    // The group name is used as written and not evaluated; only the second part can be an
    // expression.
    const QString &name = parts[0];
    const int g = FindName(run, name, NameTable::Groups);
    if (g == 0) {
        call.fail(GroupMissingText.arg(name));
        return;
    }
    const QStringList &items = run.MacroGroups[g].Items;
    // This is tested before the number is evaluated and before the empty-group test, so an empty
    // group answers 0 here instead of failing.
    if (parts[1] == u"count") {
        call.result = QString::number(items.size());
        return;
    }
    const qint32 n = ToLong(run, EvaluateValue(call.ctx, parts[1]));
    if (call.failed())
        return;
    if (items.isEmpty()) {
        call.fail(EmptyGroupText);
        return;
    }
    if (n < 1 || n > items.size()) {
        call.fail(GroupBoundsText.arg(name, QString::number(items.size()), QString::number(n)));
        return;
    }
    // Item numbers start at 1, list positions at 0.
    call.result = items[n - 1];
}

void rnd(Call &call)
{
    QList<qint32> v;
    if (numbers(call, 2, QStringLiteral("RND: Random uses the format:- [RND:low:hi]"), v))
        call.result = QString::number(RandomBetween(call.ctx.g, v[0], v[1]));
}

// The loaded level, or the message that there is none.
const modLev::LevelModule *loadedLevel(Call &call)
{
    const modLev::LevelModule *level = call.ctx.level;
    if (!level || level->LoadedLevelPath.isEmpty()) {
        call.fail(NoLevelToPokeText);
        return nullptr;
    }
    return level;
}

void levelInfo(Call &call)
{
    const modLev::LevelModule *level = loadedLevel(call);
    QString key;
    if (!level || !single(call, key))
        return;
    const modLev::LevelHeaderRecord &h = level->lev.LevelHeaderText;
    const std::pair<const char *, const QString *> fields[] = {
        {"version", &h.Cookie}, {"name", &h.Cavename}, {"author", &h.Author}, {"width", &h.Width},
        {"height", &h.Height}, {"size", &h.Mapsize}, {"time", &h.Time}, {"count", &h.Count},
    };
    // A key that matches neither a field nor "bit" sets no error and leaves the token as the
    // result.
    for (const auto &[name, field] : fields) {
        if (key == QLatin1StringView(name)) {
            call.result = *field;
            return;
        }
    }
    if (key == u"bit")
        call.result = ToLong(call.run(), h.Double) == 0 ? QStringLiteral("2bit") : QStringLiteral("4bit");
}

void levelPeek(Call &call)
{
    const modLev::LevelModule *level = loadedLevel(call);
    QList<qint32> v;
    if (!level || !numbers(call, 2, QStringLiteral("Level Peek uses the format:- [LVP:X:Y]"), v))
        return;
    const modLev::LevelGrid &map = level->lev.LevelMap;
    // A place outside the map is an answer that the macro can compare, not an error; contains()
    // has to come before Cell().
    call.result = map.contains(v[0], v[1]) ? QString::number(map.Cell(v[0], v[1])) : QStringLiteral("outofbounds");
}

// A prefix must be exactly five lower-case characters, "[" and ":" included, because RunFunction
// compares it with the first five characters of the token.
struct FunctionRow {
    const char *prefix;
    MacroFunction function;
};

const FunctionRow FunctionRows[] = {
    {"[chr:", chr}, {"[asc:", asc}, {"[hex:", hex}, {"[dec:", dec}, {"[abs:", absolute},
    {"[sgn:", sgn}, {"[sin:", sine}, {"[dir:", dir}, {"[map:", map}, {"[lvi:", levelInfo},
    {"[lvp:", levelPeek}, {"[grp:", group}, {"[rnd:", rnd},
};

}

// True means that a function was found, not that it succeeded; the caller still has to look at
// MacroError.
bool RunFunction(MacroContext &ctx, const QString &token, QString &result)
{
    // The prefix alone has no argument to take: the token stays as written.
    if (token.size() <= 5 || token[4] != u':')
        return false;
    const QString prefix = token.left(5).toLower();
    for (const FunctionRow &row : FunctionRows) {
        if (prefix == QLatin1StringView(row.prefix)) {
            // Five characters go at the front and one at the end: "[chr:65]" has 8, so 2 are taken
            // from position 5, "65". Lower-casing is what lets words such as "count" match in any
            // case.
            Call call{ctx, token, token.mid(5, token.size() - 6).toLower(), result};
            row.function(call);
            return true;
        }
    }
    return false;
}

}
