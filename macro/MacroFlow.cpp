// If, labels, jumps, subs and loops: the words that choose the next line.
#include "MacroBlocks.h"
#include "MacroCommands.h"
#include "MacroErrors.h"
#include "MacroValues.h"
#include "MiscFunctions.h"

#include <QFileInfo>
#include <utility>

namespace Macro {

namespace {

// An error that also ends the run at once, whatever the driver does after the line.
void stopWith(MacroContext &ctx, const char *text)
{
    Fail(ctx, QString::fromLatin1(text));
    ctx.g.shared.MacroStopFlag = true;
}

// The words that may not stand inside a loop: Label, Sub, EndSub.
bool refusedInLoop(MacroContext &ctx, const char *text)
{
    if (ctx.run.MacroInLoop == -1)
        return false;
    stopWith(ctx, text);
    return true;
}

void clearIfAndCase(MacroRun &run)
{
    run.MacroInIf = run.MacroIfTrue = false;
    run.MacroInCase = run.MacroCaseMatched = run.MacroCaseAnyMatched = false;
    run.MacroCaseValue.clear();
}

void clearLoop(MacroRun &run)
{
    run.MacroInLoop = -1;
    run.MacroLoopCounter = -1;
    run.MacroLoopStep = 1;
}

// A jump leaves every open block and every active Gosub.
void clearBlockState(MacroRun &run)
{
    clearIfAndCase(run);
    clearLoop(run);
    run.MacroCallDepth = 0;
    run.MacroInSub = false;
}

// One comparison word: its two-character operator on L and the operand's value.
bool compare(MacroContext &ctx, const QString &left, const QString &word)
{
    MacroRun &run = ctx.run;
    const QString op = word.left(2);
    const QString right = MiscFunctions::BarsToSpaces(EvaluateValue(ctx, DropFirstTwoChars(run, word), {}, false, left));
    if (!run.MacroError.isEmpty() || !CheckCompareOperator(run, op, false))
        return false;
    if (op == u"==" || op == u"<>") {
        const QString test = right.toLower();
        bool holds = left == right;
        if (test == u"[numerical]")
            holds = IsNumeric(left);
        else if (test == u"[multiline]")
            holds = left.contains(u'\r') || left.contains(u'\n');
        else if (test == u"[exist]")
            holds = !left.isEmpty() && QFileInfo::exists(left);
        return op == u"==" ? holds : !holds;
    }
    return CompareWholeNumbers(run, op, left, right);
}

// The condition over numbers only: a plain number or a numeric variable on both sides of every word
// that is compared. None, with nothing changed, when a word needs the texts. A number has one text, so
// "==" and "<>" on numbers agree with the texts' comparison.
std::optional<bool> numbersHold(MacroRun &run, MacroLine &line)
{
    qint32 left = 0, right = 0;
    if (!OperandNumber(run, LineOperandOf(run, line, 1, 0), left))
        return std::nullopt;
    bool holds = false;
    int lastSlot = -1;
    for (qsizetype i = 2; i < line.words.size(); ++i) {
        const MacroOperand *operand = LineOperandOf(run, line, i, 2);
        if (!OperandNumber(run, operand, right) || !CompareNumbers(CompareOp(operand->sign), left, right, holds))
            return std::nullopt;
        lastSlot = operand->kind == MacroOperand::Kind::Variable ? operand->value : -1;
        if (!holds)
            break;
    }
    run.MacroLastVarIndex = lastSlot;
    return holds;
}

// The If's outcome: a false If skips to its Else or EndIf; in a loop, where its scan ended last time.
// The scan keeps its end in the line it runs for.
void settleIf(MacroContext &ctx, MacroLine *line, bool holds)
{
    MacroRun &run = ctx.run;
    run.MacroIfTrue = holds;
    if (holds || (line && SkipFalseIfAgain(ctx, *line)))
        return;
    MacroLine *const running = std::exchange(run.MacroRunningLine, line);
    SkipFalseIf(ctx);
    run.MacroRunningLine = running;
}

constexpr ArgRule ConditionRule{2, true, true, true};

// The If's condition over the line's comparison words.
void testCondition(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    if (!CheckArgCount(run, run.MacroWords, ConditionRule))
        return;
    // A word found as a variable starts with "$", so it passes the sigil check.
    const MacroOperand *first = LineOperand(run, 1, 0);
    if (!(first && first->kind == MacroOperand::Kind::Variable) && !CheckNameSigil(run, run.MacroWords[1], false, true))
        return;
    run.MacroInIf = true;
    run.MacroIfTrue = false;
    MacroLine *line = run.MacroRunningLine;
    if (line) {
        if (const std::optional<bool> holds = numbersHold(run, *line))
            return settleIf(ctx, line, *holds);
    }
    const QString left = MiscFunctions::BarsToSpaces(EvaluateValue(ctx, run.MacroWords[1]));
    if (!run.MacroError.isEmpty())
        return;
    for (qsizetype i = 2; i < run.MacroWords.size(); ++i) {
        run.MacroIfTrue = false;
        run.MacroIfTrue = compare(ctx, left, run.MacroWords[i]);
        if (!run.MacroError.isEmpty())
            return;
        if (!run.MacroIfTrue)
            break;
    }
    settleIf(ctx, line, run.MacroIfTrue);
}

// The line after a quick If: after a false one, the line after its Else or EndIf as its scan last
// found it or, the first time, as the scan finds it now.
MacroLine *afterIf(MacroContext &ctx, MacroLine &line, bool holds)
{
    MacroRun &run = ctx.run;
    run.MacroInIf = true;
    settleIf(ctx, &line, holds);
    if (!run.MacroError.isEmpty() || ctx.g.shared.MacroStopFlag)
        return CheckAfterLine;
    return holds ? line.following() : NextLineAfter(run, run.MacroCurrentLine);
}

// The quick form of an If over numbers: a dimmed variable compared with numbers or numeric variables.
MacroLine *ifStep(MacroContext &ctx, MacroLine &line)
{
    MacroRun &run = ctx.run;
    const MacroOperand *first = LineOperandOf(run, line, 1, 0);
    if (run.MacroInIf || first->kind != MacroOperand::Kind::Variable)
        return RunLineAsWritten(ctx, line);
    const std::optional<bool> holds = numbersHold(run, line);
    if (!holds)
        return RunLineAsWritten(ctx, line);
    return afterIf(ctx, line, *holds);
}

// The loop's usual If, "if $name <op><number>", with its operator fixed, once the name holds a number:
// one comparison and, when it fails, the jump its scan found before. Anything else goes to ifStep.
template <CompareOp Op>
MacroLine *ifByNumberStep(MacroContext &ctx, MacroLine &line)
{
    MacroRun &run = ctx.run;
    const MacroOperand *operands = line.operands.data();
    qint32 a = 0;
    bool holds = false;
    if (!run.MacroInIf && operands[1].kind == MacroOperand::Kind::Variable
        && run.MacroVars[operands[1].value].Number(a)) [[likely]] {
        CompareNumbers(Op, a, operands[2].value, holds);
        if (holds) {
            run.MacroLastVarIndex = -1;
            run.MacroInIf = run.MacroIfTrue = true;
            return line.following();
        }
        if (SkipFalseIfAgain(ctx, line)) [[likely]] {
            run.MacroLastVarIndex = -1;
            run.MacroInIf = true;
            run.MacroIfTrue = false;
            return NextLineAfter(run, run.MacroCurrentLine);
        }
    }
    return ifStep(ctx, line);
}

MacroLineStep quickIf(MacroLine &line)
{
    if (line.words.size() < 3 || !ArgRuleHolds(line.words, ConditionRule))
        return nullptr;
    DecodeLineOperand(line, 1, 0);
    for (qsizetype i = 2; i < line.words.size(); ++i)
        DecodeLineOperand(line, i, 2);
    const MacroOperand &right = line.operands[2];
    if (line.words.size() != 3 || right.kind != MacroOperand::Kind::Number)
        return ifStep;
    static constexpr MacroLineStep ByOperator[] = {
        ifStep,
        ifByNumberStep<CompareOp::Equal>,
        ifByNumberStep<CompareOp::NotEqual>,
        ifByNumberStep<CompareOp::Greater>,
        ifByNumberStep<CompareOp::Less>,
        ifByNumberStep<CompareOp::LessOrEqual>,
        ifByNumberStep<CompareOp::GreaterOrEqual>};
    return ByOperator[right.sign];
}

void ifWord(MacroContext &ctx)
{
    if (ctx.run.MacroInIf) {
        Fail(ctx, NestedIfText);
        return;
    }
    testCondition(ctx);
}

void andWord(MacroContext &ctx)
{
    if (!ctx.run.MacroInIf) {
        Fail(ctx, AndWithoutIfText);
        return;
    }
    if (ctx.run.MacroIfTrue)
        testCondition(ctx);
}

// The If words check for an open If before their argument count.
bool ifOpen(MacroContext &ctx, const char *text)
{
    if (!ctx.run.MacroInIf) {
        Fail(ctx, QString::fromLatin1(text));
        return false;
    }
    return CheckArgCount(ctx.run, ctx.run.MacroWords, {0});
}

void elseWord(MacroContext &ctx)
{
    if (!ifOpen(ctx, "Else without If statement"))
        return;
    ctx.run.MacroIfTrue = !ctx.run.MacroIfTrue;
    if (!ctx.run.MacroIfTrue)
        SkipFalseIf(ctx);
}

void endIf(MacroContext &ctx)
{
    if (ifOpen(ctx, "EndIf without If statement"))
        ctx.run.MacroInIf = ctx.run.MacroIfTrue = false;
}

// EndIf and EndLoop take no arguments: the quick form is the line without any.
MacroLineStep withoutArguments(MacroLine &line, MacroLineStep step)
{
    return line.words.size() == 1 ? step : nullptr;
}

MacroLine *endIfStep(MacroContext &ctx, MacroLine &line)
{
    MacroRun &run = ctx.run;
    if (!run.MacroInIf)
        return RunLineAsWritten(ctx, line);
    run.MacroInIf = run.MacroIfTrue = false;
    return line.following();
}

MacroLineStep quickEndIf(MacroLine &line) { return withoutArguments(line, endIfStep); }

void label(MacroContext &ctx) { refusedInLoop(ctx, "Can't have Labels inside Loops!"); }

// The label of a GotoLabel or Gosub: "@" put in front when missing; 0 with `missing` when absent.
int findTarget(MacroContext &ctx, const QString &missing)
{
    MacroRun &run = ctx.run;
    QString name = EvaluateValue(ctx, run.MacroWords[1]);
    if (!run.MacroError.isEmpty())
        return 0;
    if (!name.startsWith(u'@'))
        name.prepend(u'@');
    const int i = FindName(run, name, NameTable::Labels);
    if (i == 0)
        Fail(run, missing + name);
    return i;
}

// Jumps store the target minus one: the driver adds one after every line.
void gotoLabel(MacroContext &ctx)
{
    const int i = findTarget(ctx, LabelMissingText);
    if (i == 0)
        return;
    clearBlockState(ctx.run);
    ctx.run.MacroCurrentLine = ctx.run.MacroLabels[i].Line;
}

void gotoCodeLine(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const QString value = EvaluateValue(ctx, run.MacroWords[1]);
    if (!run.MacroError.isEmpty())
        return;
    const qint32 n = ToLong(run, value);
    if (!run.MacroError.isEmpty())
        return;
    if (n < 0 || n > run.MacroLineCount) {
        Fail(run, GotoLineBoundsText.arg(QString::number(n)));
        return;
    }
    clearBlockState(run);
    run.MacroCurrentLine = n - 1;
}

// A Sub line reached in sequence ends the main program; inside a sub it is run through.
void sub(MacroContext &ctx)
{
    if (refusedInLoop(ctx, "Can't have Subs inside Loops!"))
        return;
    if (!ctx.run.MacroInSub) {
        ctx.g.shared.MacroStopFlag = true;
        return;
    }
    CheckArgCount(ctx.run, ctx.run.MacroWords, {1});
}

void gosub(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const int i = findTarget(ctx, SubMissingText);
    if (i == 0)
        return;
    if (run.MacroCallDepth >= MacroCallStackSize) {
        Fail(run, CallDepthText);
        return;
    }
    run.MacroInSub = true;
    run.MacroCallStack[++run.MacroCallDepth] = {run.MacroCurrentLine, run.MacroInIf, run.MacroIfTrue,
                                                run.MacroInCase, run.MacroCaseMatched, run.MacroCaseAnyMatched,
                                                run.MacroCaseValue, run.MacroInLoop, run.MacroLoopEnd,
                                                run.MacroLoopStep, run.MacroLoopCounter, run.MacroLoopNumber,
                                                run.MacroLoopDirection};
    // The counter, end, step and number stay until a Loop in the sub sets them.
    run.MacroInLoop = -1;
    clearIfAndCase(run);
    run.MacroCurrentLine = run.MacroLabels[i].Line;
}

void endSub(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    if (refusedInLoop(ctx, "Can't have EndSub inside a Loop!"))
        return;
    if (!run.MacroInSub) {
        stopWith(ctx, "EndSub without Sub");
        return;
    }
    const MacroCallFrame &f = run.MacroCallStack[run.MacroCallDepth];
    run.MacroCurrentLine = f.ReturnLine;
    run.MacroInIf = f.InIf;
    run.MacroIfTrue = f.IfTrue;
    run.MacroInCase = f.InCase;
    run.MacroCaseMatched = f.CaseMatched;
    run.MacroCaseAnyMatched = f.CaseAnyMatched;
    run.MacroCaseValue = f.CaseValue;
    run.MacroInLoop = f.InLoop;
    run.MacroLoopEnd = f.LoopEnd;
    run.MacroLoopStep = f.LoopStep;
    run.MacroLoopCounter = f.LoopCounter;
    run.MacroLoopNumber = f.LoopNumber;
    run.MacroLoopDirection = f.LoopDirection;
    run.MacroInSub = --run.MacroCallDepth > 0;
}

void exitSub(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    if (!run.MacroInSub) {
        stopWith(ctx, "ExitSub without Sub");
        return;
    }
    clearIfAndCase(run);
    clearLoop(run);
    SkipSubBody(run);
}

// loop [from] <to> [step]: |to - from| div step + 1 passes; the number starts at from and moves by
// the step toward to.
void loop(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    if (run.MacroInLoop != -1) {
        Fail(run, NestedLoopText);
        return;
    }
    if (!IsLineActive(run) || !CheckArgCount(run, run.MacroWords, {1, false, true, true}))
        return;
    const qsizetype n = run.MacroWords.size() - 1;
    qint64 bounds[3] = {0, 0, 1};
    for (qsizetype i = 1; i <= n && i <= 3; ++i) {
        const QString value = EvaluateValue(ctx, run.MacroWords[i]);
        if (!run.MacroError.isEmpty())
            return;
        bounds[n == 1 ? 1 : i - 1] = ToLong(run, value);
        if (!run.MacroError.isEmpty())
            return;
    }
    const qint64 from = bounds[0], to = bounds[1];
    const qint64 step = n == 3 ? bounds[2] : 1;
    // A negative step would move the counter away from its end: the loop would never stop.
    if (step < 0) {
        Fail(run, LoopStepText);
        return;
    }
    run.MacroLoopStep = qint32(step == 0 ? 1 : step);
    run.MacroLoopCounter = qAbs(to - from);
    run.MacroInLoop = run.MacroCurrentLine;
    run.MacroLoopEnd = qint32(from < to ? to : from > to ? -to : from);
    run.MacroLoopNumber = from;
    run.MacroLoopDirection = from > to ? -1 : 1;
}

// The open loop's count moves on: false when it ran out and the loop closed, true when the next pass
// starts after the Loop line.
inline bool nextPass(MacroRun &run)
{
    run.MacroLoopCounter -= run.MacroLoopStep;
    if (run.MacroLoopCounter < 0) {
        run.MacroInLoop = -1;
        run.MacroLoopCounter = -1;
        return false;
    }
    run.MacroLoopNumber += qint64(run.MacroLoopDirection) * run.MacroLoopStep;
    run.MacroCurrentLine = run.MacroInLoop;
    return true;
}

void endLoop(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    if (run.MacroInLoop == -1) {
        Fail(run, EndLoopWithoutLoopText);
        return;
    }
    nextPass(run);
}

// A pass that goes on runs the line after the Loop's.
MacroLine *endLoopStep(MacroContext &ctx, MacroLine &line)
{
    MacroRun &run = ctx.run;
    if (!IsLineActive(run))
        return line.following();
    if (run.MacroInLoop == -1)
        return RunLineAsWritten(ctx, line);
    return nextPass(run) ? NextLineAfter(run, run.MacroCurrentLine) : line.following();
}

MacroLineStep quickEndLoop(MacroLine &line) { return withoutArguments(line, endLoopStep); }

// The rest of the pass still runs; the next EndLoop ends the loop.
void exitLoop(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    if (run.MacroInLoop == -1) {
        Fail(run, ExitLoopWithoutLoopText);
        return;
    }
    run.MacroLoopEnd = qint32(run.MacroLoopCounter);
    run.MacroLoopCounter = 0;
}

const MacroCommand FlowRows[] = {
    {"if", ifWord, Gate::None, Guard::None, std::nullopt, quickIf},
    {"and", andWord, Gate::None, Guard::None, std::nullopt},
    {"else", elseWord, Gate::None, Guard::None, std::nullopt},
    {"endif", endIf, Gate::None, Guard::None, std::nullopt, quickEndIf},
    {"label", label, Gate::NotInIfOrCase, Guard::None, std::nullopt},
    {"gotolabel", gotoLabel, Gate::Active, Guard::None, ArgRule{1}},
    {"gotocodeline", gotoCodeLine, Gate::Active, Guard::None, CountOnly(1)},
    {"sub", sub, Gate::NotInIfOrCase, Guard::None, std::nullopt},
    {"gosub", gosub, Gate::Active, Guard::None, ArgRule{1}},
    {"endsub", endSub, Gate::NotInIfOrCase, Guard::None, ArgRule{0}},
    {"exitsub", exitSub, Gate::None, Guard::None, ArgRule{0}},
    {"loop", loop, Gate::None, Guard::None, std::nullopt},
    {"endloop", endLoop, Gate::Active, Guard::None, ArgRule{0}, quickEndLoop},
    {"exitloop", exitLoop, Gate::Active, Guard::None, ArgRule{0}},
};

}

std::span<const MacroCommand> FlowCommands() { return FlowRows; }

}
