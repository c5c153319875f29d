// The configuration syntax checker and the headline, over the editor of a document.
#include "ConfTools.h"

#include "EditorControl.h"
#include "MessageCatalogue.h"
#include "Z_ModCmnDlg.h"
#include "a__Variables.h"

namespace MiscFunctions {

void CheckConfSyntax(MessageBoxFields &messages, DocumentMode mode, EditorControl &editor,
                     const PictureLookup &pictureListed, ToolProgress &progress, const GameKeys *keys)
{
    const int count = editor.LineCount();
    progress.Show(count + 1);
    const ConfFault fault = FirstConfFault([&editor](int line) { return editor.GetLine(line); }, count,
                                           mode, keys, pictureListed, [&progress](int lines) {
                                               for (int i = 0; i < lines; ++i)
                                                   progress.Step();
                                           });
    progress.Hide();
    if (fault.line < 0) {
        ShowMessage(messages, 120);
    } else {
        editor.ExecuteCmd(EditorCommand::GoToLine, fault.line);
        const QString found = fault.faults.join(u'\n') + u'\n';
        if (fault.notesOnly)
            ShowMessage(messages, 168, found);
        else
            ShowMessage(messages, 121, found);
    }
    editor.SetFocus();
}

PictureLookup ListedPictures(const PictureListsHost &lists)
{
    return [&lists](const QString &name) {
        QString otherCase;
        for (int list = 0; list < 3; ++list) {
            for (int i = 0, count = lists.ListCount(list); i < count; ++i) {
                const QString entry = lists.ListEntry(list, i);
                if (entry == name)
                    return entry;
                if (otherCase.isEmpty() && entry.compare(name, Qt::CaseInsensitive) == 0)
                    otherCase = entry;
            }
        }
        return otherCase;
    };
}

void MakeHeadline(EditorControl &editor, QWidget *owner)
{
    const QString answer = Z_ModCmnDlg::InputBox(
        owner, QStringLiteral("Make A Headline"),
        QStringLiteral("Enter headline. Remember, the editor palette in RnD is only 4 characters in width."));
    const QStringList lines = HeadlineLines(answer);
    if (lines.isEmpty())
        return;
    const int below = editor.GetSel().startLine + 1;
    editor.ExecuteCmd(EditorCommand::BeginEditSeries);
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        editor.InsertLine(below, lines[i]);
    editor.ExecuteCmd(EditorCommand::EndEditSeries);
}

}
