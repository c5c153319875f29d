// Dim and Set: declaring variables and changing their values.
#include "MacroCommands.h"
#include "MacroErrors.h"
#include "MacroValues.h"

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
        ctx.g.shared.MacroStopFlag = true;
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

// The operator with the number b onto a variable holding a number or nothing (`operandSlot` the slot
// b was read from, -1 for none). False, with nothing changed, when the variable holds a text; an
// overflow sets MacroError.
inline bool setVariableNumber(MacroRun &run, MacroVar &var, SetOperator op, qint32 b, int operandSlot)
{
    qint32 a = 0;
    if (!var.Number(a)) {
        if (!var.IsEmpty())
            return false;
        a = 0;  // nothing counts as 0, whatever number the variable held before its text
    }
    run.MacroLastVarIndex = operandSlot;
    qint32 r = 0;
    if (ApplyArithmetic(run, op, a, b, r))
        var.SetNumber(r);
    return true;
}

bool setNumber(MacroRun &run, MacroLine &line, int slot, qsizetype i)
{
    const MacroOperand *operand = LineOperandOf(run, line, i, 1);
    const std::optional<SetOperator> op = operand ? SetOperatorOfSign(operand->sign) : std::nullopt;
    qint32 b = 0;
    return op && OperandNumber(run, operand, b)
        && setVariableNumber(run, run.MacroVars[slot], *op, b,
                             operand->kind == MacroOperand::Kind::Variable ? operand->value : -1);
}

// The slot of the line's target once it is dimmed; 0 before.
int targetSlot(MacroRun &run, MacroLine &line)
{
    const MacroOperand *target = LineOperandOf(run, line, 1, 0);
    return target && target->kind == MacroOperand::Kind::Variable ? target->value : 0;
}

// set <name> <op><operand>...: each operator word works on the result of the one before.
void set(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const QString &name = run.MacroWords[1];
    // A name found as a variable starts with "$", so it passes the sigil check.
    MacroLine *line = run.MacroRunningLine;
    const int known = line ? targetSlot(run, *line) : 0;
    if (known == 0 && !CheckNameSigil(run, name, false, false))
        return;
    for (qsizetype i = 2; i < run.MacroWords.size(); ++i) {
        if (known != 0 && setNumber(run, *line, known, i)) {
            if (!run.MacroError.isEmpty())
                return;
            continue;
        }
        // The target's text is read in place: a copy kept here would make the join below copy it.
        QString named;
        int slot = known;
        if (slot == 0) {
            named = EvaluateValue(ctx, name, QString(), true);
            if (!run.MacroError.isEmpty())
                return;
            slot = run.MacroLastVarIndex;
        }
        const QString &word = run.MacroWords[i];
        if (word.isEmpty()) {
            Fail(run, MissingCommandText);
            return;
        }
        const QString operand = EvaluateLineWord(ctx, i, 1, known != 0 ? run.MacroVars[known].Value() : named);
        named = QString();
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

constexpr ArgRule SetRule{2, false, true};

// The quick form of "set $name <op><number or $name>" in a loop: numbers by slot, the texts left to set.
MacroLine *setStep(MacroContext &ctx, MacroLine &line)
{
    MacroRun &run = ctx.run;
    if (!IsLineActive(run))
        return line.following();
    const int slot = targetSlot(run, line);
    if (slot == 0 || !setNumber(run, line, slot, 2))
        return RunLineAsWritten(ctx, line);
    return run.MacroError.isEmpty() ? line.following() : CheckAfterLine;
}

// "set $name <op><number>" as setStep works it, with the number decoded once.
MacroLine *setByNumberStep(MacroContext &ctx, MacroLine &line)
{
    MacroRun &run = ctx.run;
    if (!IsLineActive(run))
        return line.following();
    const MacroOperand &target = line.operands[1], &operand = line.operands[2];
    if (target.kind != MacroOperand::Kind::Variable)
        return setStep(ctx, line);
    if (!setVariableNumber(run, run.MacroVars[target.value], SetOperator(operand.sign - 1), operand.value, -1))
        return RunLineAsWritten(ctx, line);
    return run.MacroError.isEmpty() ? line.following() : CheckAfterLine;
}

// The counting Set with its operator fixed, once its name is dimmed and holds a number: no look-up,
// no text, no call. Anything else (an inactive line, an overflow) goes the way above.
template <SetOperator Op>
MacroLine *setNumberByNumberStep(MacroContext &ctx, MacroLine &line)
{
    MacroRun &run = ctx.run;
    const MacroOperand *operands = line.operands.data();
    qint32 a = 0;
    if (IsLineActive(run) && operands[1].kind == MacroOperand::Kind::Variable) [[likely]] {
        MacroVar &var = run.MacroVars[operands[1].value];
        if (var.Number(a)) [[likely]] {
            if (const std::optional<qint32> r = Arithmetic(Op, a, operands[2].value)) [[likely]] {
                run.MacroLastVarIndex = -1;
                var.SetNumber(*r);
                return line.following();
            }
        }
    }
    return setByNumberStep(ctx, line);
}

MacroLineStep quickSet(MacroLine &line)
{
    if (line.words.size() != 3 || !ArgRuleHolds(line.words, SetRule))
        return nullptr;
    DecodeLineOperand(line, 1, 0);
    DecodeLineOperand(line, 2, 1);
    const MacroOperand &operand = line.operands[2];
    if (operand.kind != MacroOperand::Kind::Number || operand.sign == 0)
        return setStep;
    static constexpr MacroLineStep ByOperator[] = {
        setNumberByNumberStep<SetOperator::Assign>, setNumberByNumberStep<SetOperator::Add>,
        setNumberByNumberStep<SetOperator::Subtract>, setNumberByNumberStep<SetOperator::Multiply>,
        setNumberByNumberStep<SetOperator::Divide>};
    return ByOperator[operand.sign - 1];
}

const MacroCommand VariableRows[] = {
    {"dim", dim, Gate::None, Guard::None, std::nullopt},
    {"set", set, Gate::Active, Guard::None, SetRule, quickSet},
};

}

std::span<const MacroCommand> VariableCommands() { return VariableRows; }

}
