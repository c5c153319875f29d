// The line tools of the Edit menu: comment, uncomment, tidy, block selections and comment separators.
#include "ConfTools.h"

#include "EditorControl.h"
#include "PictureFiles.h"
#include "TextFunctions_conf.h"

#include <functional>

namespace TextFunctions {

namespace {

// Replaces the selected lines, widened to whole lines up to their true ends, by the rule's lines in
// one replacement, so that a long last line is neither cut nor doubled.
void RewriteSelectedLines(EditorControl &editor, ToolProgress &progress,
                          const std::function<QString(const QString &)> &rule)
{
    editor.ExecuteCmd(EditorCommand::BeginEditSeries);
    const EditorRange selection = editor.GetSel();
    const int first = selection.startLine, last = selection.endLine;
    editor.SetSel({first, 0, last, int(editor.GetLine(last).size())});
    QStringList lines;
    for (int line = first; line <= last; ++line)
        lines.append(rule(editor.GetLine(line)));
    editor.ReplaceSel(lines.join(u'\n'));
    progress.Hide();
    editor.ExecuteCmd(EditorCommand::LineStart);
    editor.ExecuteCmd(EditorCommand::EndEditSeries);
}

}

void CommentSelectedLines(EditorControl &editor, ToolProgress &progress)
{
    const EditorRange selection = editor.GetSel();
    progress.Show(selection.endLine - selection.startLine + 1);
    editor.ExecuteCmd(EditorCommand::BeginEditSeries);
    for (int line = selection.startLine; line <= selection.endLine; ++line) {
        editor.InsertText(QStringLiteral("#"), line, 0);
        progress.Step();
    }
    editor.ExecuteCmd(EditorCommand::EndEditSeries);
    progress.Hide();
    editor.SetSel(selection);
}

void UncommentSelectedLines(EditorControl &editor, ToolProgress &progress)
{
    RewriteSelectedLines(editor, progress, UncommentLine);
}

void TidyUp(const UserSettings &settings, EditorControl &editor, ToolProgress &progress)
{
    RewriteSelectedLines(editor, progress, [&settings](const QString &line) { return TidyLine(settings, line); });
}

void SelectElementBlock(EditorControl &editor)
{
    constexpr int SearchLimit = 50;
    editor.ExecuteCmd(EditorCommand::LineStart);
    const int caretLine = editor.GetSel().startLine;
    int head = -1;
    for (int line = caretLine; line >= 0 && line >= caretLine - SearchLimit; --line) {
        if (PictureFiles::MentionsPictureFile(editor.GetLine(line))) {
            head = line;
            break;
        }
    }
    if (head < 0)
        return;
    // The element's name is what stands before the colon; a picture line without one names nothing.
    const QString headText = editor.GetLine(head);
    const qsizetype colon = headText.indexOf(u':');
    if (colon <= 0)
        return;
    const QString name = headText.left(colon);
    int last = head;
    while (last + 1 < editor.LineCount() && editor.GetLine(last + 1).startsWith(name))
        ++last;
    // The selection ends at the start of the line after the block, which must exist.
    if (last == editor.LineCount() - 1)
        editor.InsertLine(editor.LineCount(), QString());
    editor.SetSel({head, 0, last + 1, 0});
}

void SelectBetweenSeparators(const UserSettings &settings, EditorControl &editor)
{
    const int caretLine = editor.GetSel(false).endLine;
    int start = caretLine;
    while (start > 0 && !IsCommentSeparator(settings, editor.GetLine(start)))
        --start;
    const int count = editor.LineCount();
    int end = start + 1;
    while (end < count && !IsCommentSeparator(settings, editor.GetLine(end)))
        ++end;
    const bool toEndOfText = end >= count;
    editor.SetSel({start, 0, qMin(end, count - 1), 0});
    if (toEndOfText)
        editor.ExecuteCmd(EditorCommand::DocumentEndExtend);
    editor.SetFocus();
}

}
