// Editor movement and editing words, the search and caret words, and the text value words.
#include "MacroBlocks.h"
#include "MacroCommands.h"
#include "MacroErrors.h"
#include "MacroValues.h"
#include "MacroWords.h"
#include "MiscFunctions.h"

#include <iterator>
#include <utility>
#include <vector>

namespace Macro {

namespace {

using MiscFunctions::BarsToSpaces;

// One editor word: the command numbers it sends, and for repeat words the edge tested before each.
enum class Edge { None, Up, Down };
// An entry is pure data read by sendFixed or sendRepeated, and `repeats` decides which. `commands`
// has room for two, and `count` says how many are sent. A slot left out is still filled with a
// zero value, so `count` must match the commands written in the row, or that zero value would be
// sent as a command.
struct EditorWord {
    const char *word;
    bool repeats;
    EditorCommand commands[2];
    int count;  // 0: the word is accepted and changes nothing
    Edge edge = Edge::None;
    bool firstAloneOnLastLine = false;  // LineClear: its opened line would leave two empty ones
};

using enum EditorCommand;
// constexpr because editorWord<I> and editorRows use entries at compile time. A new row here
// becomes a command without further registration, since EditingRows takes the number of rows from
// std::size. Edge needs naming just for vertical moves, as it defaults to None.
constexpr EditorWord EditorWords[] = {
    {"unselect", false, {Unselect}, 1},
    {"docstart", false, {DocumentStart}, 1},
    {"docstartex", false, {DocumentStartExtend}, 1},
    {"docend", false, {DocumentEnd}, 1},
    {"docendex", false, {DocumentEndExtend}, 1},
    {"linestart", false, {LineStart}, 1},
    {"linestartex", false, {LineStartExtend}, 1},
    {"lineend", false, {LineEnd}, 1},
    {"lineendex", false, {LineEndExtend}, 1},
    {"lineselect", false, {LineSelect}, 1},
    {"selectall", false, {SelectAll}, 1},
    {"linedeleteright", false, {DeleteToLineEnd}, 1},
    {"linedeleteleft", false, {DeleteToLineStart}, 1},
    {"cut", false, {Cut}, 1},
    {"cutappend", false, {CutAppend}, 1},
    {"linecut", false, {LineCut}, 1},
    {"copy", false, {Copy}, 1},
    {"paste", false, {Paste}, 1},
    {"wordswap", false, {WordSwap}, 1},
    {"charswap", false, {CharSwap}, 1},
    {"lineclear", false, {LineDelete, LineOpenAbove}, 2, Edge::None, true},

    {"cursorright", true, {CharRight}, 1},
    {"cursorleft", true, {CharLeft}, 1},
    {"cursorrightex", true, {CharRightExtend}, 1},
    {"cursorleftex", true, {CharLeftExtend}, 1},
    {"cursorup", true, {LineUp}, 1, Edge::Up},
    {"cursordown", true, {LineDown}, 1, Edge::Down},
    {"cursorupex", true, {LineUpExtend}, 1, Edge::Up},
    {"cursordownex", true, {LineDownExtend}, 1, Edge::Down},
    {"wordright", true, {WordRight}, 1},
    {"wordleft", true, {WordLeft}, 1},
    {"wordrightex", true, {WordRightExtend}, 1},
    {"wordleftex", true, {WordLeftExtend}, 1},
    {"delete", true, {DeleteForward}, 1},
    {"backspace", true, {Backspace}, 1},
    {"blockdown", true, {ParagraphDown}, 1},
    {"blockup", true, {ParagraphUp}, 1},
    {"pageup", true, {PageUp}, 1},
    {"pagedown", true, {PageDown}, 1},
    {"pageupex", true, {PageUpExtend}, 1},
    {"pagedownex", true, {PageDownExtend}, 1},
    {"lineinsert", true, {NewLine}, 1},
    {"lineinsertabove", true, {LineOpenAbove}, 1},
    {"lineinsertbelow", true, {LineOpenBelow}, 1},
    {"linedelete", true, {LineDelete}, 1},
    {"insert", true, {}, 0},
    {"charleft", true, {}, 0},
    {"charright", true, {}, 0},
    {"charabove", true, {}, 0},
    {"charbelow", true, {}, 0},
};

// A fixed word sends its commands once, in order.
void sendFixed(MacroContext &ctx, const EditorWord &w)
{
    int count = w.count;
    if (w.firstAloneOnLastLine && ctx.editor.GetSel(false).endLine == ctx.editor.LineCount() - 1)
        count = 1;
    for (int i = 0; i < count; ++i)
        ctx.editor.ExecuteCmd(w.commands[i]);
}

// RepeatRangeText has this number written into its text, so the two must be changed together.
constexpr qint32 MaxRepeat = 1048576;

// A repeat word sends its command count times (1 .. 1048576, 0 or less is 1); an edge word stops at
// the first or last line with the error, the steps before it done.
void sendRepeated(MacroContext &ctx, const EditorWord &w)
{
    MacroRun &run = ctx.run;
    // Rows of repeat words carry no ArgRule, so the number of words has to be tested here before
    // MacroWords[1] is read.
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
    // A count of 0 or -3 still moves once and is no error.
    if (count <= 0)
        count = 1;
    // Tested before the loop, so a count that is too high sends nothing at all.
    if (count > MaxRepeat) {
        Fail(run, RepeatRangeText);
        return;
    }
    for (qint32 i = 0; i < count; ++i) {
        // The edge is tested again before each step because the step before may have reached it.
        // With "cursorup 5" on the third line, two moves are sent and the third test ends the
        // word. CheckCursorMove is given the run to report in, so no Fail follows here.
        if (w.edge != Edge::None
            && CheckCursorMove(run, ctx.editor, w.edge == Edge::Up ? CursorDirection::Up : CursorDirection::Down)) {
            // Running into the top also raises the stop flag, which lies in the shared program
            // state and not in the run. Running into the bottom leaves that flag alone.
            if (w.edge == Edge::Up)
                ctx.g.shared.MacroStopFlag = true;
            return;
        }
        // Words with a count of 0, such as "insert", come this far too: their number is checked
        // like the others', but nothing is sent.
        for (int c = 0; c < w.count; ++c)
            ctx.editor.ExecuteCmd(w.commands[c]);
    }
}

// Each editor word's row has a handler of its own, bound to its entry: a line never looks its word up
// again.
template <size_t I>
void editorWord(MacroContext &ctx)
{
    // The choice is made at compile time, so a handler holds one of the two calls and tests
    // nothing while the macro runs.
    if constexpr (EditorWords[I].repeats)
        sendRepeated(ctx, EditorWords[I]);
    else
        sendFixed(ctx, EditorWords[I]);
}

template <size_t... I>
std::vector<MacroCommand> editorRows(std::index_sequence<I...>)
{
    return {MacroCommand{EditorWords[I].word, editorWord<I>, Gate::Active, Guard::None,
                         EditorWords[I].repeats ? std::optional<ArgRule>() : ArgRule{0}}...};
}

// An editor search or replace: did it move the selection? The macro's texts are searched for as they
// stand, whatever the find dialog's Regular Expression choice.
void searchInEditor(MacroContext &ctx, EditorCommand command)
{
    // Has to be a named local so that it lives across ExecuteCmd; an unnamed temporary would be
    // destroyed before the search ran.
    const LiteralFind literal(ctx.editor.Globals().Options);
    // "set" must come before the command and "comp" after it, since the comparison needs the
    // selection as it was before the search. The answer is left in the run, not returned.
    SelectionSetOrCompare(ctx.run, ctx.editor, QStringLiteral("set"));
    ctx.editor.ExecuteCmd(command);
    SelectionSetOrCompare(ctx.run, ctx.editor, QStringLiteral("comp"));
}

void find(MacroContext &ctx, EditorCommand command)
{
    // The text is evaluated before the editor is touched, so a failing argument leaves the earlier
    // find text in place.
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
    // One buffer serves both arguments: it goes to SetFindText before the second TextArgument
    // writes over it, so these calls can't be regrouped.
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
    // An empty text is ruled out first, because indexOf finds an empty string at 0 even there.
    // Positions count from 0 and a miss is -1, so adding 1 gives "0" for no match: "l" in "hello"
    // is found at 2 and reported as "3".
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
    // The editor is shown while GoToLine runs, as it may have to ask the user. The argument is
    // checked before this, so no early return can leave the editor visible.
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
    // Converted here and not by NumberArgument, because the evaluated text of x is needed again
    // for the bounds message.
    const qint32 column = ToLong(run, x);
    qint32 line = 0;
    if (!run.MacroError.isEmpty() || !NumberArgument(ctx, 2, line))
        return;
    // The words come as column, line but the range takes line, column. Start and end are equal, so
    // "locate 5 2" passes {2, 5, 2, 5}, a caret without a selection.
    if (!ctx.editor.SetSel({line, column, line, column}))
        Fail(run, LocateBoundsText.arg(x, QString::number(line)));
}

void varLen(MacroContext &ctx)
{
    // The length counts UTF-16 units, so a character outside the basic plane, such as an emoji,
    // counts as 2. On an error the earlier length stays.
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
    // Cleared once both arguments are good but before the empty test, so an empty value doesn't
    // leave the halves of an earlier split behind.
    run.MacroLastSplitLeft.clear();
    run.MacroLastSplitRight.clear();
    if (value.isEmpty())
        return;
    // A position outside the text is moved to its nearest end. For "abcd", position 1 gives "a",
    // "bcd" and, counted from the end, "d"; position 9 becomes 4 and gives "abcd", "" and "abcd".
    position = qBound(0, position, int(value.size()));
    run.MacroLastSplitLeft = value.left(position);
    run.MacroLastSplitRight = value.mid(position);
    run.MacroLastSplitRightRev = value.right(position);
}

// Change is a template argument so that each text function yields a handler of the plain type the
// table needs.
template <QString (*Change)(const QString &)>
void changeVariable(MacroContext &ctx)
{
    // The word is taken as a variable's name and not evaluated, since the result is written back
    // to that variable. Slot 0 means none was found, and nothing is changed.
    if (const int slot = DeclaredVariable(ctx.run, ctx.run.MacroWords[1]))
        ctx.run.MacroVars[slot].SetValue(Change(ctx.run.MacroVars[slot].Value()));
}

// Values hold "|" for blanks, so they are turned into spaces for trimming and back afterwards.
// "|ab|" becomes " ab ", from stops at 1 and to at 3, leaving "ab". A text of blanks alone ends
// with from equal to to and gives an empty text. Tabs are not trimmed.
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

const std::vector<MacroCommand> &EditingRows()
{
    // Built on the first call and kept until the program ends. It must not change after that, as
    // the span from EditingCommands points into it.
    static const std::vector<MacroCommand> rows = [] {
        std::vector<MacroCommand> r = editorRows(std::make_index_sequence<std::size(EditorWords)>());
        // "gototextline" has no rule because its line may be left out; its handler tests the
        // number of words itself.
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

std::span<const MacroCommand> EditingCommands() { return EditingRows(); }

}
