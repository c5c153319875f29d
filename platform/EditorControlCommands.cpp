// The numbered editor commands: one switch for every kind of editor.
#include "EditorCommand.h"
#include "EditorControl.h"
#include "ProcessState.h"

namespace {

// Word moves step over a run of one class: word characters, blanks, or other characters.
enum class CharClass { Blank, Word, Other };

// Only space and tab are blanks here, so another kind of space, such as a no-break space, counts
// as Other and stops a word move.
CharClass classOf(QChar c)
{
    if (c == u' ' || c == u'\t')
        return CharClass::Blank;
    return IsEditorWordChar(c) ? CharClass::Word : CharClass::Other;
}

// Paragraph moves use this wider test: trimmed() drops whitespace of every kind, and an empty line
// is blank too.
bool isBlankLine(const QString &line)
{
    return line.trimmed().isEmpty();
}

}

bool EditorControl::ExecuteCmd(int command, const QVariant &data)
{
    const bool known = runCommand(command, data);
    // Comes once the command is done, and also after a number that is no command.
    noteSelectionChanged();
    return known;
}

bool EditorControl::runCommand(int command, const QVariant &data)
{
    // The caret, selection and line are read once, before the command acts. After an edit they
    // still describe the old text, so the cases below work out their new positions from these old
    // values. `line` has no line break, so its size is the column of the line's end.
    const EditorPosition caret = rawCaret();
    const EditorRange sel = GetSel();
    const EditorPosition selStart{sel.startLine, sel.startColumn}, selEnd{sel.endLine, sel.endColumn};
    const QString line = rawLine(caret.line);
    const int lastLine = rawLineCount() - 1;

    using enum EditorCommand;
    switch (EditorCommand(command)) {
    case WordRight: moveCaret(wordRightOf(caret), false); return true;
    case WordRightExtend: moveCaret(wordRightOf(caret), true); return true;
    case WordLeft: moveCaret(wordLeftOf(caret), false); return true;
    case WordLeftExtend: moveCaret(wordLeftOf(caret), true); return true;
    // With a selection, a plain move only collapses it: with columns 3 to 7 selected, right goes
    // to 7 and left to 3. The extending forms step from the caret and leave the anchor where it
    // is.
    case CharRight: moveCaret(sel.isEmpty() ? charRightOf(caret) : selEnd, false); return true;
    case CharRightExtend: moveCaret(charRightOf(caret), true); return true;
    case CharLeft: moveCaret(sel.isEmpty() ? charLeftOf(caret) : selStart, false); return true;
    case CharLeftExtend: moveCaret(charLeftOf(caret), true); return true;
    case LineUp: moveVertically(-1, false); return true;
    case LineUpExtend: moveVertically(-1, true); return true;
    case LineDown: moveVertically(1, false); return true;
    case LineDownExtend: moveVertically(1, true); return true;
    // At least one line, so that paging still moves when the window reports no full line.
    case PageUp: moveVertically(-qMax(1, rawPageLines()), false); return true;
    case PageUpExtend: moveVertically(-qMax(1, rawPageLines()), true); return true;
    case PageDown: moveVertically(qMax(1, rawPageLines()), false); return true;
    case PageDownExtend: moveVertically(qMax(1, rawPageLines()), true); return true;
    case ParagraphUp: moveCaret(paragraphUpOf(caret), false); return true;
    case ParagraphDown: moveCaret(paragraphDownOf(caret), false); return true;
    case LineStart: moveCaret({caret.line, 0}, false); return true;
    case LineStartExtend: moveCaret({caret.line, 0}, true); return true;
    case LineEnd: moveCaret({caret.line, int(line.size())}, false); return true;
    case LineEndExtend: moveCaret({caret.line, int(line.size())}, true); return true;
    case DocumentStart: moveCaret({0, 0}, false); return true;
    case DocumentStartExtend: moveCaret({0, 0}, true); return true;
    case DocumentEnd: moveCaret(endOfText(), false); return true;
    case DocumentEndExtend: moveCaret(endOfText(), true); return true;
    case SelectAll: select({0, 0}, endOfText()); return true;
    case LineSelect: SelectLine(caret.line); return true;
    case Unselect: select(caret, caret); return true;
    // A call without data becomes -1, which makes goToLine ask the user. Data counts lines from 0.
    case GoToLine: goToLine(data.isValid() ? data.toInt() : -1); return true;

    case Undo:
    case Redo:
        // An open series is closed around the step, so the history stays whole.
        outsideSeries([this, command] { command == int(Undo) ? rawUndo() : rawRedo(); });
        return true;
    case BeginEditSeries: beginSeries(); return true;
    case EndEditSeries: endSeries(); return true;

    case Cut: cutOrCopy(true, false); return true;
    case CutAppend: cutOrCopy(true, true); return true;
    case Copy: cutOrCopy(false, false); return true;
    case Paste: pasteClipboard(); return true;
    case LineCut: {
        // The range ends at the start of the next line, so the clipboard gets the line break as
        // well. The last line has none to take and ends at its own last column.
        const EditorPosition next = caret.line < lastLine ? EditorPosition{caret.line + 1, 0}
                                                          : EditorPosition{caret.line, int(line.size())};
        // The text must be copied before deleteLineText removes it.
        SetEditorClipboardText(textBetween({caret.line, 0}, next));
        deleteLineText(caret.line);
        return true;
    }
    case LineDelete: deleteLineText(caret.line); return true;
    case DeleteToLineStart:
        edit({caret.line, 0}, caret, QString());
        select({caret.line, 0}, {caret.line, 0});
        return true;
    // The caret stands at the start of the removed text, so it needs no new place afterwards.
    case DeleteToLineEnd: edit(caret, {caret.line, int(line.size())}, QString()); return true;
    case Backspace:
        if (!sel.isEmpty())
            SetSelText(QString());
        else if (caret != EditorPosition{0, 0}) {
            // At column 0 this is the end of the line above, so the edit removes the line break
            // and joins the two lines.
            const EditorPosition before = charLeftOf(caret);
            edit(before, caret, QString());
            select(before, before);
        }
        return true;
    // At the end of a line this removes the line break. At the end of the text charRightOf returns
    // the caret itself and the edit covers nothing, so no check like Backspace's is needed.
    case DeleteForward:
        if (!sel.isEmpty())
            SetSelText(QString());
        else
            edit(caret, charRightOf(caret), QString());
        return true;
    case NewLine: SetSelText(QStringLiteral("\n")); return true;
    case LineOpenAbove:
        // The break goes in before the line and pushes it down, so the caret's old line number now
        // belongs to the new empty line.
        edit({caret.line, 0}, {caret.line, 0}, QStringLiteral("\n"));
        select({caret.line, 0}, {caret.line, 0});
        return true;
    case LineOpenBelow:
        edit({caret.line, int(line.size())}, {caret.line, int(line.size())}, QStringLiteral("\n"));
        // Here the line keeps its number and the empty one comes after it.
        select({caret.line + 1, 0}, {caret.line + 1, 0});
        return true;
    case WordSwap: swapWords(); return true;
    case CharSwap: swapCharacters(); return true;

    // The text goes into the EditorGlobals object this editor refers to, so a search in any editor
    // that shares the object uses it.
    case SetFindText: m_globals.FindText = NormalizeLineBreaks(data.toString()); return true;
    case SetReplaceText: m_globals.ReplaceText = NormalizeLineBreaks(data.toString()); return true;
    // The class name is needed because `using enum` brings in enumerators called FindNext and
    // ReplaceAll, which hide the methods. True only says that the command is known, not that a
    // match was found.
    case FindNext: EditorControl::FindNext(true); return true;
    case FindPrevious: EditorControl::FindNext(false); return true;
    case ReplaceAll: EditorControl::ReplaceAll(false); return true;
    case ReplaceInSelection: EditorControl::ReplaceAll(true); return true;
    case FindDialog: askFind(false); return true;
    case ReplaceDialog: askFind(true); return true;
    }
    return false;
}

void EditorControl::moveCaret(EditorPosition to, bool extend, bool keepColumn)
{
    // The preferred column is read before select and put back after it, so that whatever select
    // does to it does not disturb a run of vertical moves.
    const int column = m_preferredColumn;
    select(extend ? rawAnchor() : to, to);
    if (keepColumn)
        m_preferredColumn = column;
}

// Up and down keep the column the caret had before the first of them, as far as each line allows.
void EditorControl::moveVertically(int lines, bool extend)
{
    const EditorPosition caret = rawCaret();
    // A negative value means that no column is kept yet. From column 10, moving down over a line
    // of 3 characters to one of 12 gives column 3 and then 10 again.
    if (m_preferredColumn < 0)
        m_preferredColumn = caret.column;
    // A move past either end stops on the first or last line, so a page move near the end goes as
    // far as it can.
    const int line = qBound(0, caret.line + lines, rawLineCount() - 1);
    moveCaret({line, qMin(m_preferredColumn, lineLength(line))}, extend, true);
}

// The line's text and its line break go; on the last line only its text.
bool EditorControl::deleteLineText(int line)
{
    if (line < rawLineCount() - 1)
        edit({line, 0}, {line + 1, 0}, QString());
    else
        edit({line, 0}, {line, lineLength(line)}, QString());
    // The following line has moved up to this number, or the last line is now empty; column 0
    // exists in both cases.
    select({line, 0}, {line, 0});
    return true;
}

// Nothing selected: nothing cut or copied, and the clipboard keeps its text.
void EditorControl::cutOrCopy(bool cut, bool append)
{
    const QString selected = SelText();
    if (selected.isEmpty())
        return;
    // Appended text follows the old text directly, with no separator. The clipboard is filled
    // before a cut removes the selection.
    SetEditorClipboardText(append ? EditorClipboardText() + selected : selected);
    if (cut)
        SetSelText(QString());
}

void EditorControl::pasteClipboard()
{
    SetSelText(EditorClipboardText());
}

// The word at or before the caret and the next word of the line change places.
void EditorControl::swapWords()
{
    const EditorPosition caret = rawCaret();
    const QString line = rawLine(caret.line);
    // In "foo, bar" with the caret at column 1, the first word is 0 to 3 and the second 5 to 8,
    // and the line becomes "bar, foo". This loop runs to the end of a word the caret is in or in
    // front of; the next one goes back over a gap to the word before it.
    int firstEnd = caret.column;
    while (firstEnd < line.size() && IsEditorWordChar(line[firstEnd]))
        ++firstEnd;
    while (firstEnd > 0 && !IsEditorWordChar(line[firstEnd - 1]))
        --firstEnd;
    int firstStart = firstEnd;
    while (firstStart > 0 && IsEditorWordChar(line[firstStart - 1]))
        --firstStart;
    int secondStart = firstEnd;
    while (secondStart < line.size() && !IsEditorWordChar(line[secondStart]))
        ++secondStart;
    int secondEnd = secondStart;
    while (secondEnd < line.size() && IsEditorWordChar(line[secondEnd]))
        ++secondEnd;
    // Without a word on both sides nothing changes, as when the caret is in the last word of the
    // line.
    if (firstStart == firstEnd || secondStart == secondEnd)
        return;
    const QString swapped = line.mid(secondStart, secondEnd - secondStart)
        + line.mid(firstEnd, secondStart - firstEnd) + line.mid(firstStart, firstEnd - firstStart);
    // The replacement is as long as the text it replaces, so secondEnd is still the end of the
    // pair and the caret can go there.
    edit({caret.line, firstStart}, {caret.line, secondEnd}, swapped);
    select({caret.line, secondEnd}, {caret.line, secondEnd});
}

// The characters on both sides of the caret change places; at the line's end, the two before it.
void EditorControl::swapCharacters()
{
    const EditorPosition caret = rawCaret();
    const QString line = rawLine(caret.line);
    // `at` is the right-hand character of the pair. With "abc" and the caret at 1, the text
    // becomes "bac" with the caret at 2; a second swap gives "bca", so repeating it carries a
    // character along the line.
    int at = caret.column;
    if (at >= line.size())
        at = int(line.size()) - 1;
    // Covers column 0, an empty line (where `at` is -1) and a line of one character, none of which
    // has a pair.
    if (at < 1)
        return;
    edit({caret.line, at - 1}, {caret.line, at + 1}, QString(line[at]) + line[at - 1]);
    select({caret.line, at + 1}, {caret.line, at + 1});
}

// -1 asks the user; any other line is brought into the text.
void EditorControl::goToLine(int line)
{
    if (line == -1) {
        const std::optional<int> asked = askLineNumber();
        if (!asked)
            return;
        line = *asked;
    }
    // The user's answer is bounded as well, so an answer of -1 means the first line and does not
    // ask again.
    line = qBound(0, line, rawLineCount() - 1);
    select({line, 0}, {line, 0});
}

// A line break counts as one step. At the end of the text the position comes back unchanged, and
// callers rely on that.
EditorPosition EditorControl::charRightOf(EditorPosition p) const
{
    if (p.column < lineLength(p.line))
        return {p.line, p.column + 1};
    return p.line + 1 < rawLineCount() ? EditorPosition{p.line + 1, 0} : p;
}

EditorPosition EditorControl::charLeftOf(EditorPosition p) const
{
    if (p.column > 0)
        return {p.line, p.column - 1};
    return p.line > 0 ? EditorPosition{p.line - 1, lineLength(p.line - 1)} : p;
}

EditorPosition EditorControl::wordRightOf(EditorPosition p) const
{
    // In "foo  bar" a move from column 0 passes the word to 3 and then the blanks to 5. A move
    // stops at the line's end, and the next one goes to the start of the following line.
    const QString line = rawLine(p.line);
    if (p.column >= line.size())
        return p.line + 1 < rawLineCount() ? EditorPosition{p.line + 1, 0} : p;
    int column = p.column;
    const CharClass start = classOf(line[column]);
    while (column < line.size() && classOf(line[column]) == start)
        ++column;
    while (column < line.size() && classOf(line[column]) == CharClass::Blank)
        ++column;
    return {p.line, column};
}

EditorPosition EditorControl::wordLeftOf(EditorPosition p) const
{
    if (p.column == 0)
        return p.line > 0 ? EditorPosition{p.line - 1, lineLength(p.line - 1)} : p;
    const QString line = rawLine(p.line);
    // The opposite order to wordRightOf: blanks first, then one run, so "foo  bar" goes from 5
    // back over 3 to 0. If only blanks lie before the position, it ends at column 0.
    int column = qMin(p.column, int(line.size()));
    while (column > 0 && classOf(line[column - 1]) == CharClass::Blank)
        --column;
    if (column > 0) {
        const CharClass start = classOf(line[column - 1]);
        while (column > 0 && classOf(line[column - 1]) == start)
            --column;
    }
    return {p.line, column};
}

// Paragraphs are runs of lines that are not blank.
EditorPosition EditorControl::paragraphUpOf(EditorPosition p) const
{
    // From column 0 the search starts one line higher, so that repeating the command reaches the
    // paragraph before. From inside a line it finds the start of the current one. On the first
    // line this can be -1, which both loops skip and qMax turns into 0.
    int line = p.column == 0 ? p.line - 1 : p.line;
    while (line > 0 && isBlankLine(rawLine(line)))
        --line;
    while (line > 0 && !isBlankLine(rawLine(line - 1)))
        --line;
    return {qMax(0, line), 0};
}

EditorPosition EditorControl::paragraphDownOf(EditorPosition p) const
{
    const int count = rawLineCount();
    int line = p.line;
    // Leaves the current paragraph, then the blank lines after it. From a blank line only the
    // second loop moves. With no further paragraph the result is the end of the text.
    while (line < count && !isBlankLine(rawLine(line)))
        ++line;
    while (line < count && isBlankLine(rawLine(line)))
        ++line;
    return line < count ? EditorPosition{line, 0} : endOfText();
}

// Tests script the dialogs through the process's seams; otherwise the kind of editor shows its own.
std::optional<int> EditorControl::askLineNumber()
{
    // An empty result means cancelled, and goToLine then leaves the caret alone.
    const Seams &seams = TheProcessState().seams;
    return seams.askLine ? seams.askLine(*this) : promptLineNumber();
}

void EditorControl::askFind(bool replace)
{
    const Seams &seams = TheProcessState().seams;
    // A hook that is not set tests false, and the call goes on to showFindDialog, which does
    // nothing unless the kind of editor overrides it.
    if (const auto &scripted = replace ? seams.replaceDialog : seams.findDialog)
        return scripted(*this);
    showFindDialog(replace);
}
