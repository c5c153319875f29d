// The macro language, its editor and its window aliases, as services the main window is given.
#pragma once
#include "IMacroHost.h"

class EditorControl;
class QString;

class MacroLanguage {
public:
    virtual ~MacroLanguage() = default;
    // Runs a package on a document.
    virtual void RunMacro(EditorControl &editor, const QString &source) = 0;
};

// Opens the macro editor, which enables the main window again when it closes.
class MacroEditorLauncher {
public:
    virtual ~MacroEditorLauncher() = default;
    virtual void ShowMacroEditor() = 0;
};

// Other programs' windows the macros bound to names, and the keys as the window system sees them.
class AliasWindows {
public:
    virtual ~AliasWindows() = default;
    // Mode 0 closes every aliased window and empties the table, 1 shows and 2 hides them.
    virtual void AllAliasWindows(int mode) = 0;
    virtual bool AnyAliasWindowAlive() = 0;
    virtual void MakeCurrentWindowTopmost() = 0;
    virtual MacroKeyState ReadMacroKeys() = 0;
};
