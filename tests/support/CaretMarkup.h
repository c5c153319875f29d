// Texts written with the caret as "|" and, when something is selected, the anchor as "[": read into
// an editor and read back from it.
#pragma once
#include "EditorControl.h"

#include <string>

struct CaretMarked {
    QString text;
    EditorPosition anchor, caret;
};

CaretMarked ParseCaretMarkup(const QString &markup);
// Puts the text and the selection into the editor; false when the editor refuses the selection.
bool SetCaretMarkup(EditorControl &editor, const QString &markup);
// The editor's text with its selection marked the same way.
QString CaretMarkupOf(const EditorControl &editor);
