// Window aliases over the window system.
#include "modWindows.h"
#include "MiscFunctions.h"

namespace modWindows {

// Keeps a table of named windows and checks or acts on them through the module's WindowSystem. An
// entry is found by the first equal alias, and whether its window still lives is asked anew at
// each use, by comparing the window's present process id with the stored one. The functions that
// return a message use an empty string for success. Looking up or adding an entry stores its index
// in the run, while the current window and its process id are fields of the module that the code
// here reads but does not set.
bool IsBoundWindowAlive(WindowModule &m, WindowId window, qint64 pid)
{
    // A process id read back proves the window exists; only one bound without an id needs the look.
    return window != 0 && m.system().windowPid(window) == pid && (pid != 0 || m.system().isWindow(window));
}

namespace {

QString goneText(const QString &alias)
{
    return QStringLiteral("The window associated with the alias '") + alias + QStringLiteral("' no longer exists!");
}

// The comparison is exact, so "Main" and "main" are two aliases. The result is -1 when nothing
// matches, and callers must test for it before indexing.
int indexOf(const WindowModule &m, const QString &alias)
{
    for (int i = 0; i < m.WindowAliases.size(); ++i) {
        if (m.WindowAliases[i].Alias == alias)
            return i;
    }
    return -1;
}

}

QString AddWindowAlias(WindowModule &m, MacroRun &run, const QString &alias, WindowId &window, qint64 &pid)
{
    // A taken alias is refused before anything changes, so the caller's window and pid keep their
    // values.
    if (WindowAliasExists(m, alias))
        return QStringLiteral("This Alias already exists");
    // Both reference parameters are rewritten with the table entry, so the caller goes on with the
    // owner too. Window 40 owned by window 12 of process 900 is stored, and handed back, as 12 and
    // 900.
    if (const WindowId owner = m.system().owner(window)) {
        const qint64 ownerPid = m.system().windowPid(owner);
        if (ownerPid != m.system().ownPid()) {
            window = owner;
            pid = ownerPid;
        }
    }
    m.WindowAliases.append({alias, window, pid});
    run.CurrentAliasIndex = int(m.WindowAliases.size()) - 1;
    return QString();
}

bool WindowAliasExists(const WindowModule &m, const QString &alias)
{
    return indexOf(m, alias) >= 0;
}

const WindowAlias *GetAliasWindow(WindowModule &m, MacroRun &run, const QString &alias)
{
    const int index = indexOf(m, alias);
    if (index < 0)
        return nullptr;
    run.CurrentAliasIndex = index;
    // The pointer leads into the list's own storage: adding an alias or emptying the table can
    // leave it dangling, so it is for immediate use.
    return &m.WindowAliases[index];
}

QString CheckWindowAlias(WindowModule &m, const QString &alias)
{
    const int index = indexOf(m, alias);
    if (index < 0)
        return QStringLiteral("Alias doesn't exists: ") + alias;
    const WindowAlias &entry = m.WindowAliases[index];
    return CheckWindowHandle(m, entry.Hwnd, entry.Pid, alias);
}

QString CheckWindowHandle(WindowModule &m, WindowId window, qint64 pid, const QString &alias)
{
    return IsBoundWindowAlive(m, window, pid) ? QString() : goneText(alias);
}

QString CheckCurrentWindow(WindowModule *m, const MacroRun &run)
{
    if (!m || !m->available())
        return NoWindowSystemText;
    return CheckWindowHandle(*m, m->CurrentAliasWindow, m->CurrentAliasPid, run.MacroAliasName);
}

QString GetAliasOfWindow(WindowModule &m, WindowId window)
{
    for (const WindowAlias &entry : m.WindowAliases) {
        // The search goes on past a dead entry, because a reused id can stand in the table twice
        // with different process ids.
        if (entry.Hwnd == window && IsBoundWindowAlive(m, entry.Hwnd, entry.Pid))
            return entry.Alias;
    }
    return QString();
}

void AllAliasWindows(WindowModule &m, int mode)
{
    // An empty table touches no display, so a run without window words never opens one.
    for (WindowAlias &entry : m.WindowAliases) {
        const bool alive = IsBoundWindowAlive(m, entry.Hwnd, entry.Pid);
        // Mode 0 takes the name from dead entries as well, but only live windows get a close
        // request. The list is emptied after the loop, since clearing it here would invalidate the
        // iteration.
        if (mode == 0) {
            entry.Alias.clear();
            if (alive)
                m.system().close(entry.Hwnd);
        } else if (alive && mode == 1) {
            // Shown first: a window manager takes state changes only for the windows it holds.
            m.system().show(entry.Hwnd);
            m.system().setTopmost(entry.Hwnd);
        } else if (alive && mode == 2) {
            m.system().hide(entry.Hwnd);
        }
    }
    if (mode == 0)
        m.WindowAliases.clear();
}

bool AnyAliasWindowAlive(WindowModule &m)
{
    for (const WindowAlias &entry : m.WindowAliases) {
        if (IsBoundWindowAlive(m, entry.Hwnd, entry.Pid))
            return true;
    }
    return false;
}

QString GetCurrentWindowInfo(WindowModule &m, int item)
{
    const WindowPlacement placement = m.system().placement(m.CurrentAliasWindow);
    QRect rect;
    // A maximised window is reported as the whole screen from 0, 0, whatever its frame says. In
    // any other state the rectangle stays null, which gives 0 for all four values.
    if (placement.state == WindowState::Normal)
        rect = placement.frame;
    else if (placement.state == WindowState::Maximised)
        rect = QRect(QPoint(0, 0), m.system().screenSize());
    const int values[] = {rect.x(), rect.y(), rect.width(), rect.height()};
    // The range is tested before the array is read, so item 4 or -1 gives "0".
    return QString::number(item >= 0 && item < 4 ? values[item] : 0);
}

void MakeCurrentWindowTopmost(WindowModule &m)
{
    // The cheap tests come first: without a window or a window system nothing is asked of the
    // display. The program's own windows are left as they are.
    if (m.CurrentAliasWindow == 0 || !m.available()
        || !IsBoundWindowAlive(m, m.CurrentAliasWindow, m.CurrentAliasPid)
        || m.CurrentAliasPid == m.system().ownPid())
        return;
    m.system().setTopmost(m.CurrentAliasWindow);
}

QString SendKeysChecked(WindowModule &m, const QString &keys)
{
    // The whole string is parsed before the first stroke goes out, so an error in its last key
    // still sends nothing.
    const auto strokes = SendKeys::Parse(keys);
    if (!strokes)
        return QStringLiteral("Error with send key string.");
    m.system().sendKeys(*strokes);
    return QString();
}

WindowId GetWindowUnderMouse(WindowModule &m)
{
    return m.system().windowUnderPointer();
}

MacroKeyState ReadMacroKeys(WindowModule *m)
{
    MacroKeyState state;
    // The null test must come before available(), as a run may have no module. The key list is
    // then left as the state was constructed.
    if (!m || !m->available()) {
        state.unavailable = NoWindowSystemText;
        return state;
    }
    // In KeyGet's order: a keysym, or a pointer button (left 1, middle 2, right 3) for the mouse;
    // either Control and either Shift count.
    constexpr quint32 ControlR = 0xffe4, ShiftR = 0xffe2, Space = 0x20;
    WindowSystem &x = m->system();
    const auto key = [&x](const char *name) { return x.keyDown(SendKeys::NamedKey(QLatin1String(name))); };
    // The list is positional. The mouse buttons stand as left, right, middle, hence the numbers 1,
    // 3, 2; reordering them would swap two keys for the macro.
    state.down = {key("UP"),
                  key("DOWN"),
                  key("LEFT"),
                  key("RIGHT"),
                  x.keyDown(SendKeys::Keysym::ControlL) || x.keyDown(ControlR),
                  x.keyDown(SendKeys::Keysym::ShiftL) || x.keyDown(ShiftR),
                  key("ENTER"),
                  x.keyDown(Space),
                  key("TAB"),
                  x.buttonDown(1),
                  x.buttonDown(3),
                  x.buttonDown(2)};
    return state;
}

QString TrimAtNull(const QString &text)
{
    // Cutting comes before trimming, so blanks just ahead of the NUL go too: "ab ", NUL, "cd"
    // becomes "ab".
    return MiscFunctions::CutAtNul(text).trimmed();
}

WindowModule &TheWindowModule()
{
    // Without DISPLAY no X server is reachable (Wayland without XWayland, a console).
    static const std::unique_ptr<WindowSystem> system = qEnvironmentVariableIsEmpty("DISPLAY")
        ? std::unique_ptr<WindowSystem>(std::make_unique<AbsentWindowSystem>())
        : OpenX11WindowSystem();
    // The module keeps a reference to the system, so the system must be declared first: statics
    // are destroyed in reverse order, and the module goes before what it refers to. Both are made
    // once, on the first call.
    static WindowModule module(*system);
    return module;
}

}
