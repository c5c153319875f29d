// Editor movement and editing words, the search and caret words, and the text value words.
#include "MacroBlocks.h"
#include "MacroCommands.h"
#include "MacroErrors.h"
#include "MacroValues.h"
#include "MacroWords.h"
#include "MiscFunctions.h"
#include "a__Variables.h"

#include <vector>

namespace Macro {

namespace {

using MiscFunctions::BarsToSpaces;

// One editor word: the command numbers it sends, and for repeat words the edge tested before each.
enum class Edge { None, Up, Down };
struct EditorWord {
    const char *word;
    bool repeats;
    std::vector<EditorCommand> commands;  // none: the word is accepted and changes nothing
    Edge edge = Edge::None;
    bool firstAloneOnLastLine = false;  // LineClear: its opened line would leave two empty ones
};

using enum EditorCommand;
const std::vector<EditorWord> &EditorWords()
{
    static const std::vector<EditorWord> words = {
        {"unselect", false, {Unselect}},
        {"docstart", false, {DocumentStart}},
        {"docstartex", false, {DocumentStartExtend}},
        {"docend", false, {DocumentEnd}},
        {"docendex", false, {DocumentEndExtend}},
        {"linestart", false, {LineStart}},
        {"linestartex", false, {LineStartExtend}},
        {"lineend", false, {LineEnd}},
        {"lineendex", false, {LineEndExtend}},
        {"lineselect", false, {LineSelect}},
        {"selectall", false, {SelectAll}},
        {"linedeleteright", false, {DeleteToLineEnd}},
        {"linedeleteleft", false, {DeleteToLineStart}},
        {"cut", false, {Cut}},
        {"cutappend", false, {CutAppend}},
        {"linecut", false, {LineCut}},
        {"copy", false, {Copy}},
        {"paste", false, {Paste}},
        {"wordswap", false, {WordSwap}},
        {"charswap", false, {CharSwap}},
        {"lineclear", false, {LineDelete, LineOpenAbove}, Edge::None, true},

        {"cursorright", true, {CharRight}},
        {"cursorleft", true, {CharLeft}},
        {"cursorrightex", true, {CharRightExtend}},
        {"cursorleftex", true, {CharLeftExtend}},
        {"cursorup", true, {LineUp}, Edge::Up},
        {"cursordown", true, {LineDown}, Edge::Down},
        {"cursorupex", true, {LineUpExtend}, Edge::Up},
        {"cursordownex", true, {LineDownExtend}, Edge::Down},
        {"wordright", true, {WordRight}},
        {"wordleft", true, {WordLeft}},
        {"wordrightex", true, {WordRightExtend}},
        {"wordleftex", true, {WordLeftExtend}},
        {"delete", true, {DeleteForward}},
        {"backspace", true, {Backspace}},
        {"blockdown", true, {ParagraphDown}},
        {"blockup", true, {ParagraphUp}},
        {"pageup", true, {PageUp}},
        {"pagedown", true, {PageDown}},
        {"pageupex", true, {PageUpExtend}},
        {"pagedownex", true, {PageDownExtend}},
        {"lineinsert", true, {NewLine}},
        {"lineinsertabove", true, {LineOpenAbove}},
        {"lineinsertbelow", true, {LineOpenBelow}},
        {"linedelete", true, {LineDelete}},
        {"insert", true, {}},
        {"charleft", true, {}},
        {"charright", true, {}},
        {"charabove", true, {}},
        {"charbelow", true, {}},
    };
    return words;
}

const EditorWord &editorWordOf(const MacroRun &run)
{
    const QString word = run.MacroWords[0].toLower();
    for (const EditorWord &w : EditorWords())
        if (word == QLatin1StringView(w.word))
            return w;
    static const EditorWord none{"", false, {}};
    return none;
}

// A fixed word sends its commands once, in order.
void fixedWord(MacroContext &ctx)
{
    const EditorWord &w = editorWordOf(ctx.run);
    size_t count = w.commands.size();
    if (w.firstAloneOnLastLine && ctx.editor.GetSel(false).endLine == ctx.editor.LineCount() - 1)
        count = 1;
    for (size_t i = 0; i < count; ++i)
        ctx.editor.ExecuteCmd(w.commands[i]);
}

constexpr qint32 MaxRepeat = 1048576;

// A repeat word sends its command count times (1 .. 1048576, 0 or less is 1); an edge word stops at
// the first or last line with the error, the steps before it done.
void repeatWord(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    if (run.MacroWords.size() < 2) {
        Fail(run, MissingValueText);
        return;
    }
    if (run.MacroWords[1].isEmpty()) {
        Fail(run, NeedsNumberText);
        return;
    }
    qint32 count = 0;
    if (!NumberArgument(ctx, 1, count))
        return;
    if (count <= 0)
        count = 1;
    if (count > MaxRepeat) {
        Fail(run, RepeatRangeText);
        return;
    }
    const EditorWord &w = editorWordOf(run);
    for (qint32 i = 0; i < count; ++i) {
        if (w.edge != Edge::None
            && CheckCursorMove(run, ctx.editor, w.edge == Edge::Up ? CursorDirection::Up : CursorDirection::Down)) {
            if (w.edge == Edge::Up)
                ctx.g.MacroStopFlag = true;
            return;
        }
        for (const EditorCommand command : w.commands)
            ctx.editor.ExecuteCmd(command);
    }
}

// An editor search or replace: did it move the selection?
void searchInEditor(MacroContext &ctx, EditorCommand command)
{
    SelectionSetOrCompare(ctx.run, ctx.editor, QStringLiteral("set"));
    ctx.editor.ExecuteCmd(command);
    SelectionSetOrCompare(ctx.run, ctx.editor, QStringLiteral("comp"));
}

void find(MacroContext &ctx, EditorCommand command)
{
    QString text;
    if (!TextArgument(ctx, 1, text))
        return;
    ctx.editor.ExecuteCmd(SetFindText, text);
    searchInEditor(ctx, command);
}
void findNext(MacroContext &ctx) { find(ctx, FindNext); }
void findPrevious(MacroContext &ctx) { find(ctx, FindPrevious); }

// An error of the replacement leaves the find text already set.
void replace(MacroContext &ctx, EditorCommand command)
{
    QString text;
    if (!TextArgument(ctx, 1, text))
        return;
    ctx.editor.ExecuteCmd(SetFindText, text);
    if (!TextArgument(ctx, 2, text))
        return;
    ctx.editor.ExecuteCmd(SetReplaceText, text);
    searchInEditor(ctx, command);
}
void replaceAll(MacroContext &ctx) { replace(ctx, ReplaceAll); }
void replaceSelect(MacroContext &ctx) { replace(ctx, ReplaceInSelection); }

// varfind <text> <find>: the first match's position from 1, case-sensitive; an empty find text
// matches at 1 in a text that is not empty.
void varFind(MacroContext &ctx)
{
    QString text, sought;
    if (!TextArgument(ctx, 1, text) || !TextArgument(ctx, 2, sought))
        return;
    const qsizetype at = text.isEmpty() ? -1 : text.indexOf(sought);
    ctx.run.MacroLastFindPos = QString::number(at + 1);
    ctx.run.MacroLastFindResult = at < 0 ? QStringLiteral("false") : QStringLiteral("true");
}

// gototextline [line]: without a line the editor asks the user (-1).
void gotoTextLine(MacroContext &ctx)
{
    qint32 line = -1;
    if (ctx.run.MacroWords.size() > 1 && !NumberArgument(ctx, 1, line))
        return;
    ctx.host.setRunEditorVisible(true);
    ctx.editor.ExecuteCmd(GoToLine, line);
    ctx.host.setRunEditorVisible(false);
}

void locate(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const QString x = EvaluateValue(ctx, run.MacroWords[1]);
    if (!run.MacroError.isEmpty())
        return;
    const qint32 column = ToLong(run, x);
    qint32 line = 0;
    if (!run.MacroError.isEmpty() || !NumberArgument(ctx, 2, line))
        return;
    if (!ctx.editor.SetSel({line, column, line, column}))
        Fail(run, LocateBoundsText.arg(x, QString::number(line)));
}

void varLen(MacroContext &ctx)
{
    const QString value = EvaluateValue(ctx, ctx.run.MacroWords[1]);
    if (ctx.run.MacroError.isEmpty())
        ctx.run.MacroLastLen = QString::number(value.size());
}

// varsplit <value> <position>: the parts keep "|" for blanks; an empty value leaves the reverse part.
void varSplit(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const QString value = EvaluateValue(ctx, run.MacroWords[1]);
    if (!run.MacroError.isEmpty())
        return;
    qint32 position = 0;
    if (!NumberArgument(ctx, 2, position))
        return;
    run.MacroLastSplitLeft.clear();
    run.MacroLastSplitRight.clear();
    if (value.isEmpty())
        return;
    position = qBound(0, position, int(value.size()));
    run.MacroLastSplitLeft = value.left(position);
    run.MacroLastSplitRight = value.mid(position);
    run.MacroLastSplitRightRev = value.right(position);
}

template <QString (*Change)(const QString &)>
void changeVariable(MacroContext &ctx)
{
    if (const int slot = DeclaredVariable(ctx.run, ctx.run.MacroWords[1]))
        ctx.run.MacroVars[slot].SetValue(Change(ctx.run.MacroVars[slot].Value()));
}

QString trimBlanks(const QString &value, bool start, bool end)
{
    const QString text = BarsToSpaces(value);
    qsizetype from = 0, to = text.size();
    while (start && from < to && text[from] == u' ')
        ++from;
    while (end && to > from && text[to - 1] == u' ')
        --to;
    return MiscFunctions::SpacesToBars(text.mid(from, to - from));
}
QString trimBoth(const QString &v) { return trimBlanks(v, true, true); }
QString trimStart(const QString &v) { return trimBlanks(v, true, false); }
QString trimEnd(const QString &v) { return trimBlanks(v, false, true); }
QString lowerCase(const QString &v) { return v.toLower(); }
QString upperCase(const QString &v) { return v.toUpper(); }

const std::vector<MacroCommand> &Rows()
{
    static const std::vector<MacroCommand> rows = [] {
        std::vector<MacroCommand> r;
        for (const EditorWord &w : EditorWords())
            r.push_back(w.repeats ? MacroCommand{w.word, repeatWord, Gate::Active, Guard::None, std::nullopt}
                                  : MacroCommand{w.word, fixedWord, Gate::Active, Guard::None, ArgRule{0}});
        const MacroCommand more[] = {
            {"findnext", findNext, Gate::Active, Guard::None, CountOnly(1)},
            {"findprevious", findPrevious, Gate::Active, Guard::None, CountOnly(1)},
            {"replaceall", replaceAll, Gate::Active, Guard::None, CountOnly(2)},
            {"replaceselect", replaceSelect, Gate::Active, Guard::None, CountOnly(2)},
            {"varfind", varFind, Gate::Active, Guard::None, CountOnly(2)},
            {"gototextline", gotoTextLine, Gate::Active, Guard::None, std::nullopt},
            {"locate", locate, Gate::Active, Guard::None, CountOnly(2)},
            {"varlen", varLen, Gate::Active, Guard::None, ArgRule{1}},
            {"varsplit", varSplit, Gate::Active, Guard::None, CountOnly(2)},
            {"vartrim", changeVariable<trimBoth>, Gate::Active, Guard::None, ArgRule{1}},
            {"varltrim", changeVariable<trimStart>, Gate::Active, Guard::None, ArgRule{1}},
            {"varrtrim", changeVariable<trimEnd>, Gate::Active, Guard::None, ArgRule{1}},
            {"varlcase", changeVariable<lowerCase>, Gate::Active, Guard::None, ArgRule{1}},
            {"varucase", changeVariable<upperCase>, Gate::Active, Guard::None, ArgRule{1}},
        };
        r.insert(r.end(), std::begin(more), std::end(more));
        return r;
    }();
    return rows;
}

}

std::span<const MacroCommand> EditingCommands() { return Rows(); }

}
