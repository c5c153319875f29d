// Other programs' windows, the keyboard and the pointer, by X window id: the contract, the session
// without X, and the program starts that bind a window to its process.
#pragma once
#include "SendKeys.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

using WindowId = quint64;

enum class WindowState { Normal, Minimised, Maximised };

struct WindowPlacement {
    WindowState state = WindowState::Normal;
    QRect frame;  // the outer frame, decorations included, in screen pixels
};

// Every call on a window that is gone fails (false, 0 or empty); none ends the program. A change to a
// window returns once the X server and the window manager show it (a window manager that refuses it
// is waited for half a second at most), so that a look right after it finds the new state; pointer
// moves and buttons are handled by the server, in order, before their call returns.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // False when no X display opens (Wayland without XWayland): no other call does anything.
    virtual bool available() = 0;

    virtual bool isWindow(WindowId window) = 0;
    virtual bool isVisible(WindowId window) = 0;
    // The process that says it owns the window (_NET_WM_PID); 0 when it says nothing.
    virtual qint64 windowPid(WindowId window) = 0;
    // The window it is transient for; 0 when none.
    virtual WindowId owner(WindowId window) = 0;
    // The top-level windows the window manager lists, or the root's children without one.
    virtual QList<WindowId> topLevelWindows() = 0;
    virtual WindowPlacement placement(WindowId window) = 0;
    virtual QString title(WindowId window) = 0;
    virtual bool setTitle(WindowId window, const QString &title) = 0;
    // The outer frame's top-left to (x, y); the window is raised and activated.
    virtual bool move(WindowId window, int x, int y) = 0;
    // The outer frame's size, without activating it.
    virtual bool resize(WindowId window, int width, int height) = 0;
    virtual bool show(WindowId window) = 0;
    virtual bool hide(WindowId window) = 0;
    virtual bool maximise(WindowId window) = 0;
    virtual bool minimise(WindowId window) = 0;
    // Neither maximised nor minimised, shown and activated.
    virtual bool showNormal(WindowId window) = 0;
    // Above every window that is not topmost itself, raised, without a move.
    virtual bool setTopmost(WindowId window) = 0;
    // A close request the program may answer by asking to save; never destroys the window.
    virtual bool close(WindowId window) = 0;

    // The strokes to the focused window; every modifier is released afterwards.
    virtual bool sendKeys(const std::vector<SendKeys::KeyStroke> &strokes) = 0;
    virtual bool keyDown(quint32 keysym) = 0;
    // Whether pointer button 1 (left), 2 (middle) or 3 (right) is held.
    virtual bool buttonDown(int button) { return false; }
    virtual QPoint pointer() = 0;
    virtual bool movePointer(QPoint position) = 0;
    // Button 1 left, 2 middle, 3 right, pressed or released where the pointer stands.
    virtual bool button(int button, bool down) = 0;
    // The top-level window under the pointer; 0 for none.
    virtual WindowId windowUnderPointer() = 0;
    virtual QSize screenSize() = 0;

    // Programs: started without waiting (the process outlives the run), 0 when it could not start;
    // whether a process still runs, and its children.
    virtual qint64 startDetached(const QString &program, const QStringList &arguments);
    virtual bool processAlive(qint64 pid);
    virtual QList<qint64> childProcesses(qint64 pid);
    virtual qint64 ownPid();
    // From a start until stopAdopting, this process takes in the orphans of what it started (a
    // launcher that ends at once leaves its program here, not with init), and reaps each when it
    // ends. The processes taken in so far that live in a session of their own, as started programs
    // do; not this process's other children.
    virtual QList<qint64> adoptedProcesses();
    virtual void stopAdopting();
};

// A session without X: nothing is available and every call fails.
class AbsentWindowSystem : public WindowSystem {
public:
    bool available() override { return false; }
    bool isWindow(WindowId) override { return false; }
    bool isVisible(WindowId) override { return false; }
    qint64 windowPid(WindowId) override { return 0; }
    WindowId owner(WindowId) override { return 0; }
    QList<WindowId> topLevelWindows() override { return {}; }
    WindowPlacement placement(WindowId) override { return {}; }
    QString title(WindowId) override { return {}; }
    bool setTitle(WindowId, const QString &) override { return false; }
    bool move(WindowId, int, int) override { return false; }
    bool resize(WindowId, int, int) override { return false; }
    bool show(WindowId) override { return false; }
    bool hide(WindowId) override { return false; }
    bool maximise(WindowId) override { return false; }
    bool minimise(WindowId) override { return false; }
    bool showNormal(WindowId) override { return false; }
    bool setTopmost(WindowId) override { return false; }
    bool close(WindowId) override { return false; }
    bool sendKeys(const std::vector<SendKeys::KeyStroke> &) override { return false; }
    bool keyDown(quint32) override { return false; }
    QPoint pointer() override { return {}; }
    bool movePointer(QPoint) override { return false; }
    bool button(int, bool) override { return false; }
    WindowId windowUnderPointer() override { return 0; }
    QSize screenSize() override { return {}; }
};

// The X11 implementation on the display that DISPLAY names (or `display` when given), opened at its
// first call; a session where it does not open answers as AbsentWindowSystem does.
std::unique_ptr<WindowSystem> OpenX11WindowSystem(const QByteArray &display = QByteArray());
