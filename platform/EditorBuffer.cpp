// The in-memory editor: lines in a list, undo as recorded replacements.
#include "EditorBuffer.h"

namespace {

// A position after a replacement: inside the replaced text it goes to its start; after it, it moves
// with the text; at the start it stays.
EditorPosition shifted(EditorPosition p, EditorPosition from, EditorPosition to, const QString &text)
{
    if (p <= from)
        return p;
    if (p <= to)
        return from;
    const EditorPosition end = InsertionEnd(from, text);
    if (p.line == to.line)
        return {end.line, end.column + (p.column - to.column)};
    return {p.line + (end.line - to.line), p.column};
}

}

EditorBuffer::EditorBuffer(EditorGlobals &globals)
    : EditorControl(globals)
{
}

void EditorBuffer::rawReplace(EditorPosition from, EditorPosition to, const QString &text)
{
    if (m_collect) {
        Change change{from, QString(), text};
        for (int line = from.line; line <= to.line; ++line) {
            const int start = line == from.line ? from.column : 0;
            const int end = line == to.line ? to.column : int(m_lines[line].size());
            if (line > from.line)
                change.removed += LineBreak();
            change.removed += m_lines[line].mid(start, end - start);
        }
        // A new change drops the redo steps; a save point among them can no longer be reached.
        if (m_savePoint != Unreachable && m_savePoint > m_undo.size())
            m_savePoint = Unreachable;
        if (m_groupDepth > 0)
            m_group.push_back(change);
        else
            m_undo.push_back({change});
        m_redo.clear();
    }
    replace(from, to, text);
    noteTextChanged();
}

void EditorBuffer::replace(EditorPosition from, EditorPosition to, const QString &text)
{
    // A text without a line break stays shared: split would copy it.
    const QStringView lineBreak = LineBreak();
    QStringList inserted = text.contains(lineBreak) ? text.split(lineBreak.toString()) : QStringList{text};
    inserted.first().prepend(m_lines[from.line].left(from.column));
    inserted.last().append(m_lines[to.line].mid(to.column));
    const qsizetype removedCount = to.line - from.line + 1;
    const qsizetype shared = qMin(removedCount, inserted.size());
    for (qsizetype i = 0; i < shared; ++i)
        m_lines[from.line + i] = inserted[i];
    if (removedCount > shared)
        m_lines.remove(from.line + shared, removedCount - shared);
    else if (inserted.size() > shared)
        m_lines.insert(from.line + shared, inserted.size() - shared, QString());
    for (qsizetype i = shared; i < inserted.size(); ++i)
        m_lines[from.line + i] = inserted[i];
    m_anchor = shifted(m_anchor, from, to, text);
    m_caret = shifted(m_caret, from, to, text);
}

void EditorBuffer::rawLoad(QByteArrayView utf8)
{
    m_lines = TextOfUtf8(utf8).split(LineBreak().toString());
    m_anchor = m_caret = {};
    m_undo.clear();
    m_redo.clear();
    m_group.clear();
    m_groupDepth = 0;
    m_savePoint = 0;
}

void EditorBuffer::rawSetSelection(EditorPosition anchor, EditorPosition caret, bool)
{
    m_anchor = anchor;
    m_caret = caret;
}

void EditorBuffer::rawBeginUndoGroup()
{
    if (m_groupDepth++ == 0)
        m_group.clear();
}

// The editor component aborts the program here; so does this buffer, so that its tests see it.
void EditorBuffer::rawEndUndoGroup()
{
    if (m_groupDepth == 0)
        qFatal("Assertion [undoSequenceDepth > 0] failed: an undo group ended that was dropped or never begun");
    if (--m_groupDepth > 0)
        return;
    if (!m_group.empty())
        m_undo.push_back(std::move(m_group));
    m_group.clear();
}

// Undo replays a step's changes backwards, redo forwards; the caret ends after the last one.
void EditorBuffer::replay(const Step &step, bool backwards)
{
    EditorPosition caret;
    for (size_t i = 0; i < step.size(); ++i) {
        const Change &change = step[backwards ? step.size() - 1 - i : i];
        const QString &now = backwards ? change.inserted : change.removed;
        const QString &then = backwards ? change.removed : change.inserted;
        replace(change.from, InsertionEnd(change.from, now), then);
        caret = InsertionEnd(change.from, then);
    }
    m_anchor = m_caret = caret;
}

void EditorBuffer::rawUndo()
{
    if (m_undo.empty())
        return;
    m_redo.push_back(std::move(m_undo.back()));
    m_undo.pop_back();
    replay(m_redo.back(), true);
    // Reported once the history stands where the text does: the save point is read from it.
    noteTextChanged();
}

void EditorBuffer::rawRedo()
{
    if (m_redo.empty())
        return;
    m_undo.push_back(std::move(m_redo.back()));
    m_redo.pop_back();
    replay(m_undo.back(), false);
    noteTextChanged();
}

void EditorBuffer::rawSetUndoCollection(bool on)
{
    m_collect = on;
    if (!m_group.empty())
        m_undo.push_back(std::move(m_group));
    m_group.clear();
    m_groupDepth = 0;
    if (!on) {
        m_savePoint = rawAtSavePoint() ? 0 : Unreachable;
        m_undo.clear();
        m_redo.clear();
        m_group.clear();
    }
}

void EditorBuffer::rawSetSavePoint()
{
    m_savePoint = m_undo.size() + (m_group.empty() ? 0 : 1);
}

// An open group counts as the step it becomes when it closes.
bool EditorBuffer::rawAtSavePoint() const
{
    return m_savePoint == m_undo.size() + (m_group.empty() ? 0 : 1);
}
