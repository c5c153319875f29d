// The comment separator line written into an editor, for the Edit menu and the macro language alike.
#include "EditorControl.h"
#include "TextFunctions_conf.h"

namespace TextFunctions {

void MakeCommentSeparator(const UserSettings &settings, EditorControl &editor, const QString &title,
                          const QString &icon)
{
    const QString separator = CommentSeparatorLine(settings, title, icon);
    if (separator.isEmpty())
        return;
    const int caretLine = editor.GetSel(false).endLine;
    editor.InsertLine(caretLine, separator);
    // The caret goes to the start of the line it was on, now below the separator, wherever the
    // insertion moved it.
    editor.SetSel({caretLine + 1, 0, caretLine + 1, 0});
}

}
