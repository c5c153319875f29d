// The configuration syntax checker and the headline, over the editor of a document.
#include "ConfTools.h"

#include "EditorControl.h"
#include "MessageCatalogue.h"
#include "Z_ModCmnDlg.h"
#include "a__Variables.h"

#include <QHash>
#include <QSet>
#include <memory>

namespace MiscFunctions {

// The search itself is FirstConfFault's, which sees the document only through the line reader
// passed in; this function turns its single result into caret position and message.
void CheckConfSyntax(MessageBoxFields &messages, DocumentMode mode, EditorControl &editor,
                     const PictureLookup &pictureListed, ToolProgress &progress, const GameKeys *keys)
{
    const int count = editor.LineCount();
    progress.Show(count + 1);
    // Progress arrives as a number of lines, while ToolProgress moves by single steps, so a report
    // of 3 lines becomes three calls of Step.
    const ConfFault fault = FirstConfFault([&editor](int line) { return editor.GetLine(line); }, count,
                                           mode, keys, pictureListed, [&progress](int lines) {
                                               for (int i = 0; i < lines; ++i)
                                                   progress.Step();
                                           });
    // Hidden before the result is examined, so every outcome leaves the bar put away.
    progress.Hide();
    if (fault.line < 0) {
        ShowMessage(messages, 120);
    } else {
        // The caret moves before the message is shown, so the line it speaks of is already the
        // current one.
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
    // Read at the first look-up and kept: a check looks up many pictures in lists of hundreds.
    struct Index {
        // A flag of its own, since three empty lists leave both containers empty and would
        // otherwise be read again at each look-up.
        bool read = false;
        QSet<QString> exact;
        QHash<QString, QString> firstOfCase;  // case-folded name -> the first listed spelling
    };
    // Shared, because a std::function may be copied: all copies then use one index and the lists
    // are read once.
    auto index = std::make_shared<Index>();
    return [&lists, index](const QString &name) {
        if (!index->read) {
            index->read = true;
            // The lists are read in the order Base, Extra, game, whether or not they are enabled.
            for (int list = 0; list < 3; ++list)
                for (int i = 0, count = lists.ListCount(list); i < count; ++i) {
                    const QString entry = lists.ListEntry(list, i);
                    index->exact.insert(entry);
                    const QString folded = entry.toCaseFolded();
                    // The earliest spelling wins: with Tank.pcx in Base and TANK.pcx in Extra,
                    // tank.pcx answers Tank.pcx, while TANK.pcx is found exactly and answers
                    // itself.
                    if (!index->firstOfCase.contains(folded))
                        index->firstOfCase.insert(folded, entry);
                }
        }
        if (index->exact.contains(name))
            return name;
        // A name in no list yields the hash's default, an empty string.
        return index->firstOfCase.value(name.toCaseFolded());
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
