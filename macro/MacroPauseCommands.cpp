// pause, random, setauthor, fileprotection and varreplace.
#include "MacroCommands.h"
#include "Macro.h"
#include "MacroErrors.h"
#include "MacroFileSupport.h"
#include "MacroValues.h"
#include "MiscFunctions.h"
#include "modWindows.h"

#include <QThread>

namespace Macro {

namespace {

void pauseWindow(MacroContext &ctx, const QString &text, qint32 intervalMs)
{
    WithRunEditorShown(ctx, [&] { ctx.host.showPauseWindow(text, qMax(intervalMs, 0)); });
    // The window the macro works on comes back above the others once the strip has gone.
    modWindows::MakeCurrentWindowTopmost(ctx.windows);
}

// pause: no argument shows "Paused"; a number as written sleeps that long without events; another
// word is shown until clicked; a time and a text show the text for that time (0 or less: until
// clicked). More arguments do nothing.
void pause(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const qsizetype count = run.MacroWords.size() - 1;
    if (count == 0) {
        pauseWindow(ctx, QStringLiteral("Paused"), 0);
    } else if (count == 1) {
        const bool sleep = IsNumeric(run.MacroWords[1]);
        const std::optional<QString> text = TextArgument(ctx, 1);
        if (!text)
            return;
        if (!sleep) {
            pauseWindow(ctx, *text, 0);
            return;
        }
        const qint32 ms = ToLong(run, *text);
        if (run.MacroError.isEmpty() && ms > 0)
            QThread::msleep(ulong(ms));
    } else if (count == 2) {
        const std::optional<qint32> time = NumberArgument(ctx, 1);
        if (!time)
            return;
        const std::optional<QString> text = TextArgument(ctx, 2);
        if (text)
            pauseWindow(ctx, *text, *time);
    }
}

// random <low> <high>: the low bound is kept even when the high one fails.
void random(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const std::optional<qint32> low = NumberArgument(ctx, 1);
    if (!low)
        return;
    run.MacroRandomLow = *low;
    const std::optional<qint32> high = NumberArgument(ctx, 2);
    if (!high)
        return;
    run.MacroRandomHigh = *high;
    run.MacroLastRandom = QString::number(RandomBetween(ctx.g, *low, *high));
}

// setauthor <name>: taken as written, on every line, and kept from run to run.
void setauthor(MacroContext &ctx)
{
    ctx.keep.MacroAuthor = MiscFunctions::BarsToSpaces(ctx.run.MacroWords[1]);
}

void fileprotection(MacroContext &ctx)
{
    const QString word = ctx.run.MacroWords[1].toLower();
    if (word == u"on" || word == u"off")
        ctx.run.MacroFileOverwrite = word == u"off";
    else
        Fail(ctx, FileProtectionFormatText);
}

// varreplace <$variable> <find> <replace>: case-sensitive, left to right; an empty find changes nothing.
void varreplace(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const QString &name = run.MacroWords[1];
    const int slot = FindName(run, name, NameTable::Variables);
    if (slot == 0) {
        Fail(run, UndeclaredVariableText + name);
        return;
    }
    const std::optional<QString> find = TextArgument(ctx, 2);
    if (!find)
        return;
    const std::optional<QString> replacement = TextArgument(ctx, 3);
    if (replacement && !find->isEmpty())
        run.MacroVars[slot].EditValue().replace(*find, *replacement);
}

const MacroCommand PauseRows[] = {
    {"pause", pause, Gate::Active, Guard::None, std::nullopt},
    {"random", random, Gate::Active, Guard::None, CountOnly(2)},
    {"setauthor", setauthor, Gate::None, Guard::None, ArgRule{1}},
    {"fileprotection", fileprotection, Gate::Active, Guard::None, ArgRule{1}},
    {"varreplace", varreplace, Gate::Active, Guard::None, CountOnly(3)},
};

}

std::span<const MacroCommand> PauseCommands() { return PauseRows; }

}
