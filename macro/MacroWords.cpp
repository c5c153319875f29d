// Argument helpers of the editing, text and display words.
#include "MacroWords.h"
#include "MacroChecks.h"
#include "MacroValues.h"
#include "MiscFunctions.h"

namespace Macro {

bool TextArgument(MacroContext &ctx, int index, QString &out)
{
    out = MiscFunctions::BarsToSpaces(EvaluateValue(ctx, ctx.run.MacroWords[index]));
    return ctx.run.MacroError.isEmpty();
}

bool WholeNumberOf(MacroContext &ctx, const QString &word, qint32 &out)
{
    const QString value = EvaluateValue(ctx, word);
    if (!ctx.run.MacroError.isEmpty())
        return false;
    out = ToLong(ctx.run, value);
    return ctx.run.MacroError.isEmpty();
}

bool NumberArgument(MacroContext &ctx, int index, qint32 &out)
{
    return WholeNumberOf(ctx, ctx.run.MacroWords[index], out);
}

int DeclaredVariable(MacroRun &run, const QString &name)
{
    const int slot = FindName(run, name, NameTable::Variables);
    if (slot == 0)
        run.MacroError = QStringLiteral("Variable has not been declared: ") + name;
    return slot;
}

}
