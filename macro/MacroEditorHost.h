// What the macro editor uses of the main window: the program's state, the macro host its test runs
// forward to, the window it stands in for while open, the window aliases and Help.
#pragma once
#include "MacroStateParts.h"

#include <QStringList>

class IMacroHost;
namespace modWindows {
class WindowModule;
}

class MacroEditorHost {
public:
    virtual ~MacroEditorHost() = default;
    virtual MacroStateParts state() = 0;
    // Test runs send it everything but their output, progress and step marks.
    virtual IMacroHost &macroHost() = 0;
    // The main window hides while the editor is open; it comes back enabled, its editor focused.
    virtual void hideMainWindow() = 0;
    virtual void showMainWindow() = 0;
    // The aliases macros give other programs' windows; null without them.
    virtual modWindows::WindowModule *windowAliases() = 0;
    // True while a window that an alias names is alive: a test run then leaves the focus where it is.
    virtual bool anyAliasWindowAlive() = 0;
    virtual void startHelp(const QStringList &arguments) = 0;
};
