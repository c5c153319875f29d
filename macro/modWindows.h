// Window aliases: the table of windows a macro bound, the current alias window and what the window
// words and values do with them, over a WindowSystem.
#pragma once
#include "IMacroHost.h"
#include "MacroState.h"
#include "WindowSystem.h"

#include <QList>

namespace modWindows {

using ::NoWindowSystemText;

// A bound window and the process it belonged to: X reuses ids, so a window of another process under
// the same id counts as gone.
struct WindowAlias {
    QString Alias;
    WindowId Hwnd = 0;
    qint64 Pid = 0;
};

// The alias table and the current alias window; both outlive runs (a run starts by closing and
// emptying the table).
class WindowModule {
public:
    explicit WindowModule(WindowSystem &system) : m_system(system) {}
    WindowSystem &system() { return m_system; }
    bool available() { return m_system.available(); }

    QList<WindowAlias> WindowAliases;
    WindowId CurrentAliasWindow = 0;
    qint64 CurrentAliasPid = 0;
    // How long `execute` waits for the started program's window.
    int aliasWaitMs = 10000;

private:
    WindowSystem &m_system;
};

// The window still exists and still belongs to the process it was bound with.
bool IsBoundWindowAlive(WindowModule &m, WindowId window, qint64 pid);

// Appends the entry (the window and its process replaced by the window it is transient for, one step,
// unless that one is Quarlind's); "This Alias already exists" when the alias is taken. The index of the
// new entry goes to CurrentAliasIndex.
QString AddWindowAlias(WindowModule &m, MacroRun &run, const QString &alias, WindowId &window, qint64 &pid);
bool WindowAliasExists(const WindowModule &m, const QString &alias);
// The first entry with the alias, its index in CurrentAliasIndex; none when it is not bound.
const WindowAlias *GetAliasWindow(WindowModule &m, MacroRun &run, const QString &alias);
// "", "Alias doesn't exists: " + alias, or the no-longer-exists text.
QString CheckWindowAlias(WindowModule &m, const QString &alias);
// "" while the window lives, else the no-longer-exists text for the alias.
QString CheckWindowHandle(WindowModule &m, WindowId window, qint64 pid, const QString &alias);
// The check of the current alias window: the text above, or NoWindowSystemText.
QString CheckCurrentWindow(WindowModule *m, const MacroRun &run);
// The alias of a live bound window; "" for any other.
QString GetAliasOfWindow(WindowModule &m, WindowId window);
// 0: close requests to every live bound window, then the table emptied; 1: each made topmost and
// shown; 2: each hidden. Windows that are gone or were reused are left alone.
void AllAliasWindows(WindowModule &m, int mode);
bool AnyAliasWindowAlive(WindowModule &m);
// Left, top, width or height (item 0 to 3) of the current window as decimal text.
QString GetCurrentWindowInfo(WindowModule &m, int item);
// The current alias window above the others; nothing for a window that is gone or one of Quarlind's.
void MakeCurrentWindowTopmost(WindowModule &m);
// The same for a run's module, which may be none (pause and its window call this).
inline void MakeCurrentWindowTopmost(WindowModule *m)
{
    if (m)
        MakeCurrentWindowTopmost(*m);
}
// "" or "Error with send key string."; a bad string sends nothing.
QString SendKeysChecked(WindowModule &m, const QString &keys);
WindowId GetWindowUnderMouse(WindowModule &m);
// KeyGet's twelve keys as the window system holds them now; without one, NoWindowSystemText.
MacroKeyState ReadMacroKeys(WindowModule *m);
// The text before its first NUL, trimmed.
QString TrimAtNull(const QString &text);

// The program's module on the X11 window system, opened at the first window word.
WindowModule &TheWindowModule();

}
