// Message, print, clear and stop; the case block, line reading and break.
#include "MacroBlocks.h"
#include "MacroCommands.h"
#include "MacroErrors.h"
#include "MacroValues.h"
#include "MacroWords.h"
#include "MiscFunctions.h"


namespace Macro {

namespace {

using MiscFunctions::BarsToSpaces;

// message [text] [title] [buttons] [icon] [colour]: the macro's own box; the pressed caption is kept.
void message(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    MacroMessageFields fields{QStringLiteral("Pause"), QStringLiteral("Quarlind Basic"), QStringLiteral("OK"), 1,
                              QStringLiteral("blu")};
    QString *texts[] = {&fields.text, &fields.title, &fields.buttons, nullptr, &fields.colour};
    for (int i = 1; i < qMin(int(run.MacroWords.size()), 6); ++i) {
        const QString value = BarsToSpaces(EvaluateValue(ctx, run.MacroWords[i]));
        if (!run.MacroError.isEmpty())
            return;
        if (texts[i - 1])
            *texts[i - 1] = value;
        else
            fields.icon = ToLong(run, value);
        if (!run.MacroError.isEmpty())
            return;
    }
    ctx.host.setRunEditorVisible(true);
    const QString pressed = ctx.host.PresentMessage(fields);
    ctx.host.setRunEditorVisible(false);
    ctx.g.messages.MsgResult = pressed;
    run.MacroLastMessageResult = pressed;
}

constexpr qint32 MaxPrintRepeat = 32767;

// print <piece>...: each piece is evaluated against the text built so far (for "[tab]"); a later
// piece "&n" repeats the last piece n times. Nothing is written when a piece fails.
void print(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const QStringList &words = run.MacroWords;
    if (words.size() < 2) {
        Fail(run, EmptyPrintText);
        return;
    }
    // The last piece is the last value appended: where it stands in the text is enough.
    QString text;
    qsizetype lastFrom = 0, lastLength = 0;
    for (qsizetype i = 1; i < words.size(); ++i) {
        // Most pieces are plain words, appended as written without a copy of their own.
        const QString &word = words[i];
        QString evaluated;
        const bool plain = IsOwnValue(word) && !word.contains(u'|');
        if (!plain) {
            evaluated = BarsToSpaces(EvaluateLineWord(ctx, i, 0, text));
            if (!run.MacroError.isEmpty())
                return;
        }
        const QString &value = plain ? word : evaluated;
        if (i > 1 && value.startsWith(u'&')) {
            qint32 n = 0;
            if (!WholeNumberOf(ctx, value.mid(1), n))
                return;
            if (n > MaxPrintRepeat) {
                Fail(run, PrintRepeatRangeText);
                return;
            }
            const QString piece = text.mid(lastFrom, lastLength);
            for (qint32 k = 0; k < n; ++k)
                text += piece;
        } else {
            lastFrom = text.size();
            lastLength = value.size();
            text += value;
        }
    }
    ctx.keep.MacroPrintLastPiece = text.mid(lastFrom, lastLength);

    EditorControl &editor = ctx.editor;
    EditorRange &range = run.MacroPrintRange;
    if (!run.Overtype) {
        editor.SetSelText(text);
        range = editor.GetSel(true);
        range.startLine = range.endLine;
        range.startColumn = range.endColumn;
        editor.SetSel(range, false);
        return;
    }
    // Overtype selects as many characters after the caret as the text has (fewer at the line's end,
    // where the rest is inserted) and writes over them.
    range = editor.GetSel(true);
    range.startLine = range.endLine;
    range.startColumn = range.endColumn;
    range.endColumn += int(text.size());
    range.columnSelection = false;
    editor.SetSel(range, false);
    editor.SetSelText(text);
    editor.ExecuteCmd(EditorCommand::Unselect);
}

void clear(MacroContext &ctx)
{
    if (!ctx.run.MacroFileOverwrite) {
        ConfirmCloseChangedDoc(ctx);
        if (!ctx.run.MacroError.isEmpty())
            return;
    }
    ctx.editor.SetText(QString());
}

void stop(MacroContext &ctx)
{
    ctx.g.shared.MacroStopFlag = true;
}

bool loopOpen(const MacroRun &run)
{
    return run.MacroInLoop != -1;
}

// The block words follow the block's structure on every line, so they are not gated.
void caseSelect(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    if (!CheckNotInIfOrCase(run, false))
        return;
    if (loopOpen(run)) {
        Fail(run, CaseSelectInLoopText);
        ctx.g.shared.MacroStopFlag = true;
        return;
    }
    if (!CheckArgCount(run, run.MacroWords, {1}))
        return;
    const QString value = BarsToSpaces(EvaluateValue(ctx, run.MacroWords[1]));
    if (!run.MacroError.isEmpty())
        return;
    run.MacroCaseValue = value;
    run.MacroInCase = true;
    run.MacroCaseMatched = false;
    run.MacroCaseAnyMatched = false;
}

// One condition of a case: "==" and "<>" compare texts ("[numerical]" tests the value for a number),
// the others whole numbers.
bool caseHolds(MacroContext &ctx, const QString &word)
{
    MacroRun &run = ctx.run;
    const QString op = word.left(2);
    const QString operand = BarsToSpaces(EvaluateValue(ctx, word.mid(2), QString(), false, run.MacroCaseValue));
    if (!run.MacroError.isEmpty() || !CheckCompareOperator(run, op, false))
        return false;
    const QString &value = run.MacroCaseValue;
    if (op == u"==" || op == u"<>") {
        const bool numerical = operand.toLower() == u"[numerical]";
        const bool equal = numerical ? IsNumeric(value) : value == operand;
        return op == u"==" ? equal : !equal;
    }
    return CompareWholeNumbers(run, op, value, operand);
}

void caseWord(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    if (run.MacroInIf) {
        Fail(run, InsideIfText);
        return;
    }
    if (loopOpen(run)) {
        Fail(run, CaseInLoopText);
        return;
    }
    if (!run.MacroInCase) {
        Fail(run, CaseWithoutSelectText);
        return;
    }
    if (!CheckArgCount(run, run.MacroWords, {1, false, true}))
        return;
    if (run.MacroWords[1].toLower() == u"else") {
        run.MacroCaseMatched = !run.MacroCaseAnyMatched;
        return;
    }
    for (qsizetype i = 1; i < run.MacroWords.size(); ++i) {
        run.MacroCaseMatched = caseHolds(ctx, run.MacroWords[i]);
        if (!run.MacroError.isEmpty())
            return;
        if (!run.MacroCaseMatched)
            break;
    }
    if (run.MacroCaseMatched)
        run.MacroCaseAnyMatched = true;
    else
        SkipUnmatchedCase(ctx);
}

// The block closes even when the line fails.
void endCase(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    if (run.MacroInIf) {
        Fail(run, InsideIfText);
    } else if (loopOpen(run)) {
        Fail(run, CaseEndInLoopText);
        ctx.g.shared.MacroStopFlag = true;
    } else if (!run.MacroInCase) {
        Fail(run, CaseEndWithoutSelectText);
        ctx.g.shared.MacroStopFlag = true;
    }
    run.MacroInCase = run.MacroCaseMatched = run.MacroCaseAnyMatched = false;
    run.MacroCaseValue.clear();
}

// lineget <line>: "" past the end.
void lineGet(MacroContext &ctx)
{
    qint32 line = 0;
    if (NumberArgument(ctx, 1, line))
        ctx.run.MacroLastLineGet = ctx.editor.GetLine(line);
}

// break: a test run goes on in step mode; other runs go on as they were.
void breakWord(MacroContext &ctx)
{
    if (ctx.isTestRun())
        ctx.host.setStepMode(true);
}

const MacroCommand OutputRows[] = {
    {"message", message, Gate::Active, Guard::None, ArgRule{0, false, true}},
    {"print", print, Gate::Active, Guard::None, std::nullopt},
    {"clear", clear, Gate::Active, Guard::None, ArgRule{0}},
    {"stop", stop, Gate::Active, Guard::None, ArgRule{0}},
    {"caseselect", caseSelect, Gate::None, Guard::None, std::nullopt},
    {"case", caseWord, Gate::None, Guard::None, std::nullopt},
    {"endcase", endCase, Gate::None, Guard::None, std::nullopt},
    {"lineget", lineGet, Gate::Active, Guard::None, CountOnly(1)},
    {"break", breakWord, Gate::None, Guard::None, std::nullopt},
};

}

std::span<const MacroCommand> OutputCommands() { return OutputRows; }

}
