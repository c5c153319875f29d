// Document modes of the main window: what each mode shows, lists and allows.
#pragma once
#include <QString>

struct AppGlobals;
class frmmain;
class QToolBar;

struct ModeRow {
    const char *language;
    const char *pcxPattern, *extraPattern, *rndPattern;
};
// Index is the document mode; "*.1xxx9" matches no file and so empties a list.
const ModeRow &ModeTable(int mode);

// Switches the main window to a document mode (0..7; others are ignored).
void SetEditorMode(frmmain &window, AppGlobals &g, int mode);

// True exactly when value is 1.
bool IntToBool(int value);

// The first toolbar button whose tag equals the text gets the state; none matching changes nothing.
void EnableToolbarButton(frmmain &window, const QString &toolbarName, const QString &tag, bool enabled);

// The title strips at the head of the menus (all but the Extract submenu's).
void ShowMenuStrips(frmmain &window, bool visible);
