// Text measuring and cutting words, comment lines, random words and seeds, game sounds and folder lists.
#include "Cp1252.h"
#include "MacroCommands.h"
#include "MacroErrors.h"
#include "MacroValues.h"
#include "MacroWords.h"
#include "MiscFunctions.h"
#include "TextFunctions_conf.h"
#include "modFSO.h"
#include "mod_RndWord.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace Macro {

namespace {

using MiscFunctions::BarsToSpaces;

// varcount <text> <search>: overlapping matches count; an empty search finds nothing.
void varCount(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    QString text, search;
    if (!TextArgument(ctx, 1, text) || !TextArgument(ctx, 2, search))
        return;
    run.MacroVarCountPositions.clear();
    for (qsizetype at = search.isEmpty() ? -1 : text.indexOf(search); at >= 0; at = text.indexOf(search, at + 1))
        run.MacroVarCountPositions << qint32(at + 1);
    run.MacroLastVarCount = QString::number(run.MacroVarCountPositions.size());
}

void varCountPos(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    qint32 n = 0;
    if (!NumberArgument(ctx, 1, n))
        return;
    const qsizetype count = run.MacroVarCountPositions.size();
    if (count == 0)
        Fail(run, EmptyVarCountText);
    else if (n < 1 || n > count)
        Fail(run, VarCountRangeText + QString::number(count));
    else
        run.MacroLastVarCountPos = QString::number(run.MacroVarCountPositions[n - 1]);
}

// varleft / varright <text> <n>: n within 1 .. the text's length.
template <bool Left>
void varSide(MacroContext &ctx)
{
    QString text;
    qint32 n = 0;
    if (!TextArgument(ctx, 1, text) || !NumberArgument(ctx, 2, n))
        return;
    n = qMax(qMin(n, qint32(text.size())), 1);
    (Left ? ctx.run.MacroLastVarLeft : ctx.run.MacroLastVarRight) = Left ? text.left(n) : text.right(n);
}

// Half a length minus half the other, rounded half to even; a start of 0 is taken as 1.
qsizetype centredStart(qsizetype outer, qsizetype inner)
{
    return qMax<qsizetype>(1, qsizetype(std::nearbyint(outer / 2.0 - inner / 2.0)));
}

// varcentrein <variable> <text>: a shorter text is written over the middle of the value; a longer
// one gives its own middle, as long as the value.
void varCentreIn(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const int slot = DeclaredVariable(run, run.MacroWords[1]);
    QString text;
    if (slot == 0 || !TextArgument(ctx, 2, text))
        return;
    QString &value = run.MacroVars[slot].EditValue();
    if (text.size() < value.size())
        value.replace(centredStart(value.size(), text.size()) - 1, text.size(), text);
    else if (text.size() > value.size())
        value = text.mid(centredStart(text.size(), value.size()) - 1, value.size());
    else
        value = text;
}

void varMid(MacroContext &ctx)
{
    QString text;
    qint32 start = 0, length = 0;
    if (!TextArgument(ctx, 1, text) || !NumberArgument(ctx, 2, start) || !NumberArgument(ctx, 3, length))
        return;
    ctx.run.MacroLastVarMid = text.mid(qMax(start, 1) - 1, qMax(length, 1));
}

// varmidset <variable> <start> <length> <text>: overwrites from start without changing the value's
// length; a start past the value's end changes nothing.
void varMidSet(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const int slot = DeclaredVariable(run, run.MacroWords[1]);
    qint32 start = 0, length = 0;
    QString text;
    if (slot == 0 || !NumberArgument(ctx, 2, start) || !NumberArgument(ctx, 3, length) || !TextArgument(ctx, 4, text))
        return;
    QString &value = run.MacroVars[slot].EditValue();
    start = qMax(start, 1);
    if (start > value.size())
        return;
    const qsizetype n = std::min<qsizetype>({qMax(length, 1), text.size(), value.size() - (start - 1)});
    value.replace(start - 1, n, text.left(n));
}

void commentLine(MacroContext &ctx)
{
    QString title, icon;
    if (TextArgument(ctx, 1, title) && TextArgument(ctx, 2, icon))
        TextFunctions::MakeCommentSeparator(ctx.g, ctx.editor, title, icon);
}

// randomword <min> <max> rand|word rand|lowr|uppr|name nums|letr
void randomWord(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    qint32 minimum = 0, maximum = 0;
    QString kind, letterCase, digits;
    if (!NumberArgument(ctx, 1, minimum) || !NumberArgument(ctx, 2, maximum) || !TextArgument(ctx, 3, kind)
        || !TextArgument(ctx, 4, letterCase) || !TextArgument(ctx, 5, digits))
        return;
    static const QStringList cases = {QStringLiteral("rand"), QStringLiteral("lowr"), QStringLiteral("uppr"),
                                      QStringLiteral("name")};
    kind = kind.toLower();
    digits = digits.toLower();
    const qsizetype caseMode = cases.indexOf(letterCase.toLower());
    if ((kind != u"rand" && kind != u"word") || caseMode < 0 || (digits != u"nums" && digits != u"letr")) {
        Fail(run, RandomWordFormatText);
        return;
    }
    run.MacroLastRandomWord = mod_RndWord::RndWord(qBound(1, minimum, 50), qBound(1, maximum, 50), kind == u"word",
                                                   qint32(caseMode), digits == u"nums", [&ctx] { return ctx.g.shared.Random.Rnd(); });
}

// The seed of a text that is no number: its characters' Windows-1252 codes added while the sum is at
// most 2000000000.
quint32 seedOfText(const QString &text)
{
    qint64 sum = 0;
    for (const char c : Cp1252::encode(text))
        if (sum <= 2000000000)
            sum += static_cast<unsigned char>(c);
    return quint32(sum);
}

// randomseed [seed]: one seed starts the generator afresh, so it gives the same numbers every run;
// anything else seeds from the clock.
void randomSeed(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    if (run.MacroWords.size() != 2) {
        ctx.g.shared.Random.Randomize(quint32(QDateTime::currentMSecsSinceEpoch()));
        return;
    }
    const QString seed = EvaluateValue(ctx, run.MacroWords[1]);
    if (!run.MacroError.isEmpty())
        return;
    const quint32 number = IsNumeric(seed) ? quint32(ToLong(run, seed)) : seedOfText(seed);
    if (run.MacroError.isEmpty())
        ctx.g.shared.Random.Randomize(number);
}

// rndsfx <name>: the game's sound, found without regard to case; a sound the player refuses ends nothing.
void rndSfx(MacroContext &ctx)
{
    QString name;
    if (!TextArgument(ctx, 1, name))
        return;
    QString folder = MiscFunctions::GetFolderPart(ctx.g.game.RndExePath) + modFSO::ToInternalPath(ctx.g.game.RavSfxFolder);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    const QString path = modFSO::FindIgnoringCase(folder + modFSO::ToInternalPath(name) + QStringLiteral(".wav"));
    if (path.isEmpty()) {
        Fail(ctx, RndSoundMissingText.arg(name));
        return;
    }
    ctx.host.playSound(path);
}

void dir(MacroContext &ctx)
{
    QString pattern;
    if (TextArgument(ctx, 1, pattern))
        MiscFunctions::FindFiles(ctx.g, pattern);
}

const MacroCommand TextRows[] = {
    {"varcount", varCount, Gate::Active, Guard::None, CountOnly(2)},
    {"varcountpos", varCountPos, Gate::Active, Guard::None, CountOnly(1)},
    {"varleft", varSide<true>, Gate::Active, Guard::None, CountOnly(2)},
    {"varright", varSide<false>, Gate::Active, Guard::None, CountOnly(2)},
    {"varcentrein", varCentreIn, Gate::Active, Guard::None, CountOnly(2)},
    {"varmid", varMid, Gate::Active, Guard::None, CountOnly(3)},
    {"varmidset", varMidSet, Gate::Active, Guard::None, CountOnly(4)},
    {"commentline", commentLine, Gate::Active, Guard::None, CountOnly(2)},
    {"randomword", randomWord, Gate::Active, Guard::None, CountOnly(5)},
    {"randomseed", randomSeed, Gate::Active, Guard::None, ArgRule{0, false, true}},
    {"rndsfx", rndSfx, Gate::Active, Guard::None, ArgRule{1}},
    {"dir", dir, Gate::Active, Guard::None, CountOnly(1)},
};

}

std::span<const MacroCommand> TextCommands() { return TextRows; }

}
