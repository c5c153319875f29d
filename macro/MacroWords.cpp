// Argument helpers of the macro words.
#include "MacroWords.h"
#include "MacroChecks.h"
#include "MacroErrors.h"
#include "MacroValues.h"
#include "MiscFunctions.h"

namespace Macro {

std::optional<QString> TextArgument(MacroContext &ctx, int index)
{
    if (index >= ctx.run.MacroWords.size())
        return EvaluateValue(ctx, QString());
    QString value = EvaluateLineWord(ctx, index, 0);
    // MacroError may also hold an earlier failure, so it has to be empty on entry for the value to
    // be returned.
    if (!ctx.run.MacroError.isEmpty())
        return std::nullopt;
    // Bars are replaced after evaluation, so those that come out of a variable's value become
    // blanks too.
    return MiscFunctions::BarsToSpaces(std::move(value));
}

bool TextArgument(MacroContext &ctx, int index, QString &out)
{
    std::optional<QString> value = TextArgument(ctx, index);
    if (!value)
        return false;
    out = std::move(*value);
    return true;
}

// Takes the word itself rather than its index, and leaves bars as they are. Unlike NumberArgument,
// it overwrites `out` even when the number fails.
bool WholeNumberOf(MacroContext &ctx, const QString &word, qint32 &out)
{
    const QString value = EvaluateValue(ctx, word);
    if (!ctx.run.MacroError.isEmpty())
        return false;
    out = ToLong(ctx.run, value);
    return ctx.run.MacroError.isEmpty();
}

std::optional<qint32> NumberArgument(MacroContext &ctx, int index)
{
    const std::optional<QString> text = TextArgument(ctx, index);
    if (!text)
        return std::nullopt;
    const qint32 n = ToLong(ctx.run, *text);
    // ToLong gives 0 on failure as well as for a real zero, so only MacroError tells them apart.
    if (!ctx.run.MacroError.isEmpty())
        return std::nullopt;
    return n;
}

bool NumberArgument(MacroContext &ctx, int index, qint32 &out)
{
    const std::optional<qint32> n = NumberArgument(ctx, index);
    if (n)
        out = *n;
    return n.has_value();
}

// Slot 0 means not found, the same test dim makes before it adds a name.
int DeclaredVariable(MacroRun &run, const QString &name)
{
    const int slot = FindName(run, name, NameTable::Variables);
    if (slot == 0)
        Fail(run, UndeclaredVariableText + name);
    return slot;
}

}
