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

// Reads the window's module when called, so a test can give its own.
class WindowModuleAliases : public AliasWindows {
public:
    explicit WindowModuleAliases(frmmain &window) : m_window(window) {}

    void AllAliasWindows(int mode) override
    {
        if (m_window.WindowAliases)
            modWindows::AllAliasWindows(*m_window.WindowAliases, mode);
    }
    bool AnyAliasWindowAlive() override
    {
        return m_window.WindowAliases && modWindows::AnyAliasWindowAlive(*m_window.WindowAliases);
    }
    void MakeCurrentWindowTopmost() override { modWindows::MakeCurrentWindowTopmost(m_window.WindowAliases); }
    MacroKeyState ReadMacroKeys() override { return modWindows::ReadMacroKeys(m_window.WindowAliases); }

private:
    frmmain &m_window;
};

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
    window.setAliasWindows(std::make_shared<WindowModuleAliases>(window));
}
