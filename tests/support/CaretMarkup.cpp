// Caret markup for editor texts in tests.
#include "CaretMarkup.h"

// Turns marked text into an editor's text and selection, and back. The parse drops the marks and
// notes where each stood in the text without them, so "a[b|" gives "ab" with the anchor at column
// 1 and the caret at column 2. The text is set before the selection, whose positions refer to it.
CaretMarked ParseCaretMarkup(const QString &markup)
{
    CaretMarked m;
    bool anchorSeen = false;
    EditorPosition at;
    for (const QChar c : markup) {
        if (c == u'|') {
            m.caret = at;
        } else if (c == u'[') {
            m.anchor = at;
            anchorSeen = true;
        } else {
            m.text += c;
            at = c == u'\n' ? EditorPosition{at.line + 1, 0} : EditorPosition{at.line, at.column + 1};
        }
    }
    if (!anchorSeen)
        m.anchor = m.caret;
    return m;
}

bool SetCaretMarkup(EditorControl &editor, const QString &markup)
{
    const CaretMarked m = ParseCaretMarkup(markup);
    editor.SetText(m.text);
    return editor.SetSel({m.anchor.line, m.anchor.column, m.caret.line, m.caret.column});
}

QString CaretMarkupOf(const EditorControl &editor)
{
    const EditorRange sel = editor.GetSel(false);
    const EditorPosition anchor{sel.startLine, sel.startColumn}, caret{sel.endLine, sel.endColumn};
    QString out;
    for (int line = 0; line < editor.LineCount(); ++line) {
        const QString text = editor.GetLine(line);
        // Goes one column past the last character, so that a mark at the end of a line, or on an
        // empty line, is written too.
        for (int column = 0; column <= text.size(); ++column) {
            if (EditorPosition{line, column} == anchor && anchor != caret)
                out += u'[';
            if (EditorPosition{line, column} == caret)
                out += u'|';
            if (column < text.size())
                out += text[column];
        }
        if (line + 1 < editor.LineCount())
            out += u'\n';
    }
    return out;
}
