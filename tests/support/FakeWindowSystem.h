// A scripted window system: windows and programs set up by the test, every call recorded.
#pragma once
#include "WindowSystem.h"

#include <map>

// Plays a window system whose clock is the number of times the windows were listed. A test fills
// the windows and programs; starting a known program notes the current count, and later listings
// open its window while process queries compare the count with its exit time. Changes to a window
// go through one helper that records the call and then alters the window. No real time passes, so
// a test must list windows to let a program open one or end.
struct FakeWindow {
    qint64 pid = 0;
    QString title;
    QRect frame{10, 20, 300, 200};
    WindowState state = WindowState::Normal;
    bool visible = true;
    bool alive = true;
    WindowId owner = 0;
    bool topmost = false;
    // The count goes up before it is compared: with 3 the window first shows in the third listing,
    // while 0 and 1 both show it in the first.
    int listedFromPoll = 0;  // not listed before this many listings
};

// A program that start() knows: its process, when its window opens (-1 never), when it ends (-1 not
// while the test runs), and the child that opens the window when it is not the program itself.
struct FakeProgram {
    qint64 pid = 0;
    // Counted from the start: a program started after 2 listings with a value of 3 opens its
    // window in the fifth. With 0 it opens in the next listing, not during the start.
    int windowAfterPolls = -1;
    // Counted the same way. With 2 the process is alive until the second listing after its start;
    // with 0 it has ended as soon as it is started.
    int exitsAfterPolls = -1;
    qint64 childPid = 0;
    QString title;
    bool childOnlyAsOrphan = false;  // the child is started as the launcher ends: never seen under it
};

class FakeWindowSystem : public WindowSystem {
public:
    bool available() override { return present; }

    // A closed window stays in the map with alive false, so the queries ask here and answer for it
    // as for an unknown handle: 0, an empty title or a default placement.
    bool isWindow(WindowId w) override { return find(w) && find(w)->alive; }
    bool isVisible(WindowId w) override { return isWindow(w) && find(w)->visible; }
    qint64 windowPid(WindowId w) override { return isWindow(w) ? find(w)->pid : 0; }
    WindowId owner(WindowId w) override { return isWindow(w) ? find(w)->owner : 0; }
    QList<WindowId> topLevelWindows() override
    {
        // Advances the clock first, so that windows due at this listing are opened and returned by
        // it.
        ++polls;
        for (auto &[path, started] : m_started) {
            const FakeProgram &p = programs[path];
            // The opened flag limits each start to one window; without it every later listing
            // would add another.
            if (!started.opened && p.windowAfterPolls >= 0 && polls - started.poll >= p.windowAfterPolls) {
                started.opened = true;
                // The window belongs to the child when there is one, so its pid then differs from
                // the one startDetached returned. The remaining fields keep their defaults.
                windows[nextId++] = FakeWindow{p.childPid ? p.childPid : p.pid, p.title};
            }
        }
        QList<WindowId> listed;
        // Hidden windows are listed too. The order is that of the handles, lowest first, not a
        // stacking order.
        for (const auto &[id, w] : windows) {
            if (w.alive && polls >= w.listedFromPoll)
                listed << id;
        }
        return listed;
    }
    WindowPlacement placement(WindowId w) override
    {
        return isWindow(w) ? WindowPlacement{find(w)->state, find(w)->frame} : WindowPlacement{};
    }
    QString title(WindowId w) override { return isWindow(w) ? find(w)->title : QString(); }
    bool setTitle(WindowId w, const QString &title) override
    {
        return act(w, QStringLiteral("title ") + title, [&](FakeWindow &f) { f.title = title; });
    }
    bool move(WindowId w, int x, int y) override
    {
        return act(w, QStringLiteral("move %1 %2").arg(x).arg(y), [&](FakeWindow &f) { f.frame.moveTo(x, y); });
    }
    bool resize(WindowId w, int width, int height) override
    {
        return act(w, QStringLiteral("size %1 %2").arg(width).arg(height), [&](FakeWindow &f) { f.frame.setSize({width, height}); });
    }
    bool show(WindowId w) override { return act(w, "show", [](FakeWindow &f) { f.visible = true; }); }
    bool hide(WindowId w) override { return act(w, "hide", [](FakeWindow &f) { f.visible = false; }); }
    bool maximise(WindowId w) override { return act(w, "max", [](FakeWindow &f) { f.state = WindowState::Maximised; }); }
    bool minimise(WindowId w) override { return act(w, "min", [](FakeWindow &f) { f.state = WindowState::Minimised; }); }
    bool showNormal(WindowId w) override { return act(w, "normal", [](FakeWindow &f) { f.state = WindowState::Normal; }); }
    bool setTopmost(WindowId w) override { return act(w, "topmost", [](FakeWindow &f) { f.topmost = true; }); }
    bool close(WindowId w) override
    {
        // With closeEndsWindows false the call is recorded and succeeds but the window lives on,
        // like a program that ignores a request to close.
        return act(w, "close", [this](FakeWindow &f) { f.alive = !closeEndsWindows; });
    }

    bool sendKeys(const std::vector<SendKeys::KeyStroke> &strokes) override
    {
        QString typed;
        // A plain character is recorded as itself, other strokes as keysym in hex and modifiers in
        // decimal: "a" stays "a", while keysym 0xff0d without modifiers becomes "{ff0d:0}".
        for (const SendKeys::KeyStroke &k : strokes)
            typed += k.keysym < 0x100 && !k.modifiers ? QString(QChar(k.keysym)) : QStringLiteral("{%1:%2}").arg(k.keysym, 0, 16).arg(k.modifiers);
        calls << QStringLiteral("keys ") + typed;
        // Strokes add up over calls, and are kept even when present is false and the call reports
        // failure.
        sent.insert(sent.end(), strokes.begin(), strokes.end());
        return present;
    }
    bool keyDown(quint32 keysym) override { return keysDown.contains(keysym); }
    QPoint pointer() override { return pointerAt; }
    bool movePointer(QPoint position) override
    {
        calls << QStringLiteral("pointer %1 %2").arg(position.x()).arg(position.y());
        pointerAt = position;
        return present;
    }
    bool button(int button, bool down) override
    {
        calls << QStringLiteral("button %1 %2").arg(button).arg(down ? "down" : "up");
        return present;
    }
    WindowId windowUnderPointer() override { return underPointer; }
    QSize screenSize() override { return screen; }

    qint64 startDetached(const QString &program, const QStringList &arguments) override
    {
        // Arguments are joined with "|", so "a" and "b" for prog are recorded as "start prog a|b".
        calls << QStringLiteral("start ") + program + (arguments.isEmpty() ? QString() : u' ' + arguments.join(u'|'));
        const auto it = programs.find(program);
        // An unknown program is still recorded, but has no process: the result is 0.
        if (it == programs.end())
            return 0;
        // Replaces the entry of an earlier start, so a program started again counts afresh and can
        // open another window.
        m_started[program] = {polls};
        return it->second.pid;
    }
    bool processAlive(qint64 pid) override
    {
        for (const auto &[path, started] : m_started) {
            const FakeProgram &p = programs[path];
            // Only started programs count. A child has no end of its own: it stays alive after its
            // launcher's exit time, which is what makes it an orphan.
            if (p.childPid == pid || (p.pid == pid && (p.exitsAfterPolls < 0 || polls - started.poll < p.exitsAfterPolls)))
                return true;
        }
        return false;
    }
    // A child is listed under its launcher while that runs; once the launcher has ended, under this
    // process, which takes in the orphans of what it started.
    QList<qint64> childProcesses(qint64 pid) override
    {
        for (const auto &[path, p] : programs) {
            if (p.pid == pid && p.childPid && !p.childOnlyAsOrphan && processAlive(pid))
                return {p.childPid};
        }
        return {};
    }
    QList<qint64> adoptedProcesses() override
    {
        QList<qint64> adopted;
        for (const auto &[path, started] : m_started) {
            const FakeProgram &p = programs[path];
            // A child moves here at the listing that ends its launcher, including one marked
            // childOnlyAsOrphan, which childProcesses leaves out.
            if (p.childPid && !processAlive(p.pid))
                adopted << p.childPid;
        }
        return adopted;
    }
    void stopAdopting() override {}
    qint64 ownPid() override { return ownProcess; }

    // A window of its own, listed from the start.
    WindowId addWindow(FakeWindow window)
    {
        // Shares nextId with the windows that programs open, so handles do not collide. A test
        // that puts windows into the map itself must keep clear of these numbers.
        windows[nextId] = std::move(window);
        return nextId++;
    }
    // The calls on one window, in order.
    QStringList callsOn(WindowId w) const
    {
        QStringList out;
        // Handles are recorded in decimal: the first window, 0x400001, gives " @4194305". The
        // space and "@" keep a handle from matching the end of a longer one.
        const QString suffix = QStringLiteral(" @%1").arg(w);
        for (const QString &call : calls) {
            if (call.endsWith(suffix))
                out << call.chopped(suffix.size());
        }
        return out;
    }

    // Returned by the key and pointer calls as their result. Actions on windows do not look at it
    // and depend on the window alone.
    bool present = true;
    bool closeEndsWindows = true;
    std::map<WindowId, FakeWindow> windows;
    std::map<QString, FakeProgram> programs;
    WindowId nextId = 0x400001;
    int polls = 0;
    qint64 ownProcess = 4242;
    QStringList calls;
    std::vector<SendKeys::KeyStroke> sent;
    QList<quint32> keysDown;
    QPoint pointerAt;
    WindowId underPointer = 0;
    QSize screen{1280, 1024};

private:
    struct Started {
        int poll = 0;
        bool opened = false;
    };
    // Finds closed windows too; callers that need a live one check isWindow first.
    FakeWindow *find(WindowId w)
    {
        const auto it = windows.find(w);
        return it == windows.end() ? nullptr : &it->second;
    }
    template <typename Change>
    bool act(WindowId w, const QString &call, Change change)
    {
        // Recorded before the check, so a test also sees calls made on closed or unknown windows,
        // which return false and change nothing.
        calls << call + QStringLiteral(" @%1").arg(w);
        if (!isWindow(w))
            return false;
        change(*find(w));
        return true;
    }
    std::map<QString, Started> m_started;
};
