// Clicks on a document editor's text as the mouse makes them, for the element gestures and popups.
#pragma once
#include "QsciEditor.h"

#include <QApplication>
#include <QCursor>
#include <QTest>

// A point on a line's text, a few characters in, in the viewport's coordinates.
inline QPoint EditorLinePoint(QsciEditor *editor, int line, int column = 2)
{
    const long position = editor->SendScintilla(QsciScintillaBase::SCI_FINDCOLUMN, line, column);
    const int x = int(editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, position));
    const int y = int(editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, position));
    const int height = int(editor->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, line));
    return {x + 1, y + height / 2};
}

// Moves the pointer to a line and clicks there with the keys held.
inline void ClickEditorLine(QsciEditor *editor, int line, Qt::MouseButton button, Qt::KeyboardModifiers keys = {})
{
    const QPoint at = EditorLinePoint(editor, line);
    QCursor::setPos(editor->viewport()->mapToGlobal(at));
    QTest::mouseClick(editor->viewport(), button, keys, at);
}
