// Small helpers around the editor control and the main window's status bar.
#pragma once
#include <QString>

class EditorControl;
class frmmain;
struct EditorRange;

// The lines of the text as a file of it holds them: the gutter's count, less an empty last line after
// the last line break.
int TextLineCount(const EditorControl &editor);
// The cursor panel: caret, the line count and the selection's extent and length.
QString StatusCursorText(const EditorControl &editor);
void UpdateStatusBar(frmmain &window, EditorControl &editor);
// The line count the status bar shows now.
int StatusLineCount(const frmmain &window);
// Panels 4 to 6: the selected tab's editor inserting, Caps Lock and Num Lock; each lit while on and
// greyed while off, and empty while its state cannot be read.
void UpdateKeyPanels(frmmain &window);

// An empty selection at (line, column); false when the editor refuses it.
bool SetEditorSelection(EditorControl &editor, int column, int line);
bool SetEditorSelectionRange(EditorControl &editor, const EditorRange &range);

// Hides an editor with its drawing off during bulk changes, and shows it again. "test" is the macro
// editor's output editor (given by the macro editor when it is open); any other name the current tab's.
void SetEditorRedraw(frmmain &window, const QString &target, bool visible);
