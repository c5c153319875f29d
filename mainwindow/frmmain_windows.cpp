// The main window and other programs' windows: the alias hooks of the macro language, the screen and
// pointer it reads, and hiding the window for mehide.
#include "frmmain.h"
#include "WindowSystem.h"
#include "modWindows.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {

modWindows::WindowModule *withWindowSystem(modWindows::WindowModule *m)
{
    return m && m->available() ? m : nullptr;
}

}

// Without X the desktop's own figures, scaled to device pixels as X counts them.
QSize frmmain::screenSize() const
{
    if (modWindows::WindowModule *m = withWindowSystem(WindowAliases))
        return m->system().screenSize();
    const QScreen *screen = this->screen();
    return screen ? screen->geometry().size() * screen->devicePixelRatio() : QSize();
}

QPoint frmmain::mousePosition() const
{
    if (modWindows::WindowModule *m = withWindowSystem(WindowAliases))
        return m->system().pointer();
    const QScreen *screen = this->screen();
    return QCursor::pos() * (screen ? screen->devicePixelRatio() : 1.0);
}

void frmmain::setMainWindowVisible(bool visible)
{
    setVisible(visible);
}

void InstallWindowAliases(frmmain &window)
{
    window.WindowAliases = &modWindows::TheWindowModule();
    // The hooks read the module when called, so a test can give its own.
    window.AllAliasWindows = [&window](int mode) {
        if (window.WindowAliases)
            modWindows::AllAliasWindows(*window.WindowAliases, mode);
    };
    window.AnyAliasWindowAlive = [&window] {
        return window.WindowAliases && modWindows::AnyAliasWindowAlive(*window.WindowAliases);
    };
    window.MakeCurrentWindowTopmost = [&window] { modWindows::MakeCurrentWindowTopmost(window.WindowAliases); };
    window.ReadMacroKeys = [&window] { return modWindows::ReadMacroKeys(window.WindowAliases); };
}
