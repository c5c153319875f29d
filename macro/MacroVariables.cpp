// Dim and Set: declaring variables and changing their values.
#include "MacroCommands.h"
#include "MacroErrors.h"
#include "MacroValues.h"
#include "AppGlobals.h"

namespace Macro {

namespace {

// dim <name>: one argument of two or more characters; not inside a Sub, an If, a Case or a Loop.
void dim(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    if (run.MacroInSub) {
        Fail(run, DimInSubText);
        return;
    }
    if (!CheckNotInIfOrCase(run, false))
        return;
    if (run.MacroInLoop != -1) {
        Fail(run, DimInLoopText);
        ctx.g.MacroStopFlag = true;
        return;
    }
    if (!CheckArgCount(run, run.MacroWords, {1}))
        return;
    const QString &name = run.MacroWords[1];
    if (!CheckNameSigil(run, name, false, false))
        return;
    if (FindName(run, name, NameTable::Variables) != 0) {
        Fail(run, DuplicateDimText + name);
        return;
    }
    if (run.MacroVarCount >= MacroTableSize) {
        Fail(run, VariableLimitText);
        return;
    }
    run.MacroVars[++run.MacroVarCount] = {QString(), name.toLower()};
}

// One operator word on numbers only: a plain number or a numeric variable onto a variable holding a
// number or nothing. False, with nothing changed, when the word needs the texts.
bool setNumber(MacroRun &run, int slot, qsizetype i)
{
    const MacroOperand *operand = LineOperand(run, i, 1);
    const std::optional<SetOperator> op = operand ? SetOperatorOfSign(operand->sign) : std::nullopt;
    MacroVar &var = run.MacroVars[slot];
    qint32 a = 0, b = 0, r = 0;
    if (!op || !OperandNumber(run, operand, b) || (!var.Number(a) && !var.IsEmpty()))
        return false;
    run.MacroLastVarIndex = operand->kind == MacroOperand::Kind::Variable ? operand->value : -1;
    if (ApplyArithmetic(run, *op, a, b, r))
        var.SetNumber(r);
    return true;
}

// set <name> <op><operand>...: each operator word works on the result of the one before.
void set(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const QString &name = run.MacroWords[1];
    // A name found as a variable starts with "$", so it passes the sigil check.
    const MacroOperand *target = LineOperand(run, 1, 0);
    const int known = target && target->kind == MacroOperand::Kind::Variable ? target->value : 0;
    if (known == 0 && !CheckNameSigil(run, name, false, false))
        return;
    for (qsizetype i = 2; i < run.MacroWords.size(); ++i) {
        if (known != 0 && setNumber(run, known, i)) {
            if (!run.MacroError.isEmpty())
                return;
            continue;
        }
        const QString current = EvaluateValue(ctx, name, QString(), true);
        if (!run.MacroError.isEmpty())
            return;
        const int slot = run.MacroLastVarIndex;
        const QString &word = run.MacroWords[i];
        const QString operand = EvaluateValue(ctx, DropFirstChar(run, word), current);
        if (!run.MacroError.isEmpty())
            return;
        const std::optional<SetOperator> op = SetOperatorOf(word[0]);
        if (!op) {
            Fail(run, SetOperatorText);
            return;
        }
        ApplySetOperator(run, *op, slot, operand);
        if (!run.MacroError.isEmpty())
            return;
    }
}

const MacroCommand VariableRows[] = {
    {"dim", dim, Gate::None, Guard::None, std::nullopt},
    {"set", set, Gate::Active, Guard::None, ArgRule{2, false, true}},
};

}

std::span<const MacroCommand> VariableCommands() { return VariableRows; }

}
