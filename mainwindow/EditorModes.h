// Document modes of the main window: what each mode shows, lists and allows.
#pragma once
#include "DocumentTabs.h"
#include "SyntaxColours.h"

#include <QString>

struct ModeLanguageTables;
struct UserSettings;
class frmmain;
class QToolBar;

struct ModeRow {
    const char *language;
    const char *pcxPattern, *extraPattern, *rndPattern;
};
// The row of a document mode; "*.1xxx9" matches no file and so empties a list.
const ModeRow &ModeTable(DocumentMode mode);
// A row's side-panel pattern as the lists take it: the picture rule's patterns for the picture modes.
QString ListPattern(const char *rowPattern);

// Switches the main window and the current tab to a document mode.
void SetEditorMode(frmmain &window, DocumentMode mode);
// The window's side of a mode switch: status panel, title, side-panel lists, the mode's menu entries
// and the current editor's language (set again when the mode is not previous's or the editor's is
// another).
void ShowEditorMode(frmmain &window, const ModeLanguageTables &languages, DocumentMode mode, int previous);
// The menu entries and buttons that only some modes allow, for a mode: all disabled, then the mode's
// enabled where their command is available.
void EnableModePairs(frmmain &window, DocumentMode mode);

// True exactly when value is 1.
bool IntToBool(int value);

// The first toolbar button whose tag equals the text gets the state; none matching changes nothing.
void EnableToolbarButton(frmmain &window, const QString &toolbarName, const QString &tag, bool enabled);

// The title strips at the head of the menus (all but the Extract submenu's).
void ShowMenuStrips(frmmain &window, bool visible);

class EditorControl;
class QWidget;
struct MediaListLook;

// One editor switch onto every document editor: 1 line numbers, 2 whitespace, 3 colouring, 4 undo
// limit, 5 tab width (from SuperTab and SpacerWidth; the value is not used). Others change nothing.
void ApplyOptionChecks(frmmain &window, const UserSettings &settings, int number, int value);

// The side panel's list look (colours and font) onto one control.
void SetListLook(QWidget *target, const MediaListLook &look);

// Back colour, text colour and font from one control to another.
void CopyFontAndColours(QWidget *target, const QWidget *source);
