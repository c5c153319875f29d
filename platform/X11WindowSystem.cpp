// Other programs' windows on X11: libxdo for moves, sizes and mapping, Xlib and EWMH for states,
// frames, titles and close requests, XTest for keys and the pointer, X-Resource for the owner of a
// window that names no process. Every call runs inside an X error trap, and a change to a window
// returns once the server and the window manager show it (or a short bound has passed), so that the
// caller's next look finds the new state.
#include "WindowSystem.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QThread>
#include <QtGlobal>
#include <algorithm>
#include <optional>
#include <poll.h>
#include <unistd.h>

// Xlib's macros (None, Bool, Status...) must come after every Qt header.
extern "C" {
#include <xdo.h>
}
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>
#include <X11/extensions/XTest.h>

namespace {

// Xlib's default handler ends the process; inside a trap an error is only counted.
int g_trappedErrors = 0;
int countError(Display *, XErrorEvent *)
{
    ++g_trappedErrors;
    return 0;
}

// Reads end in a reply, which X sends after the error of any earlier request, so they need no flush;
// changes get no reply and are flushed before the trap ends, so no error reaches the default handler.
enum class Requests { Reads, Changes };

class ErrorTrap {
public:
    explicit ErrorTrap(Display *d, Requests kind = Requests::Reads) : m_display(d), m_kind(kind)
    {
        m_errors = g_trappedErrors;
        m_previous = XSetErrorHandler(countError);
    }
    ~ErrorTrap()
    {
        if (m_kind == Requests::Changes)
            XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    // Whether an error arrived since the trap was set.
    bool failed()
    {
        if (m_kind == Requests::Changes)
            XSync(m_display, False);
        return g_trappedErrors != m_errors;
    }

private:
    Display *m_display;
    Requests m_kind;
    int m_errors = 0;
    XErrorHandler m_previous = nullptr;
};

enum StateAction { Remove = 0, Add = 1 };

class X11WindowSystem : public WindowSystem {
public:
    explicit X11WindowSystem(QByteArray display) : m_name(std::move(display)) {}
    ~X11WindowSystem() override
    {
        if (m_d)
            restoreSpareKeys();
        if (m_xdo)
            xdo_free(m_xdo);  // closes the display too
    }

    bool available() override { return open(); }

    bool isWindow(WindowId w) override
    {
        if (!open() || w == 0)
            return false;
        ErrorTrap trap(m_d);
        XWindowAttributes a;
        return XGetWindowAttributes(m_d, Window(w), &a) != 0 && !trap.failed();
    }

    bool isVisible(WindowId w) override
    {
        if (!open() || w == 0)
            return false;
        ErrorTrap trap(m_d);
        XWindowAttributes a;
        return XGetWindowAttributes(m_d, Window(w), &a) != 0 && !trap.failed() && a.map_state == IsViewable;
    }

    qint64 windowPid(WindowId w) override
    {
        if (!open() || w == 0)
            return 0;
        // Read here: libxdo keeps the property's atom across displays, which differ in it.
        ErrorTrap trap(m_d);
        const auto pid = property(Window(w), atom("_NET_WM_PID"), XA_CARDINAL);
        if (trap.failed())
            return 0;
        if (pid && pid->size() >= qsizetype(sizeof(long)))
            return qint64(*reinterpret_cast<const unsigned long *>(pid->constData()));
        // Many programs (xmessage, xeyes, xcalc) never set the property: the server knows the process
        // of the connection that made the window, for a client on this machine.
        return ownerPid(Window(w));
    }

    WindowId owner(WindowId w) override
    {
        if (!open() || w == 0)
            return 0;
        ErrorTrap trap(m_d);
        Window transientFor = 0;
        if (!XGetTransientForHint(m_d, Window(w), &transientFor) || trap.failed())
            return 0;
        return transientFor == DefaultRootWindow(m_d) ? 0 : transientFor;
    }

    QList<WindowId> topLevelWindows() override
    {
        QList<WindowId> windows;
        if (!open())
            return windows;
        ErrorTrap trap(m_d);
        if (const auto list = property(root(), atom("_NET_CLIENT_LIST"), XA_WINDOW)) {
            const auto *ids = reinterpret_cast<const unsigned long *>(list->constData());
            for (qsizetype i = 0; i < list->size() / qsizetype(sizeof(unsigned long)); ++i)
                windows << ids[i];
            return windows;
        }
        Window rootReturn = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(m_d, root(), &rootReturn, &parent, &children, &count) && children) {
            for (unsigned i = 0; i < count; ++i)
                windows << children[i];
            XFree(children);
        }
        return windows;
    }

    WindowPlacement placement(WindowId w) override
    {
        WindowPlacement p;
        if (!open() || w == 0)
            return p;
        ErrorTrap trap(m_d);
        XWindowAttributes a;
        if (!XGetWindowAttributes(m_d, Window(w), &a) || trap.failed())
            return p;
        // A window manager that keeps _NET_WM_STATE marks iconic windows HIDDEN there; others leave
        // only WM_STATE, read for an unmapped window alone.
        const std::optional<QList<Atom>> states = netStates(Window(w));
        if (states ? states->contains(atom("_NET_WM_STATE_HIDDEN")) : a.map_state != IsViewable && wmState(Window(w)) == IconicState)
            p.state = WindowState::Minimised;
        else if (states && maximised(*states))
            p.state = WindowState::Maximised;
        p.frame = frameRect(Window(w), a.width, a.height);
        if (trap.failed())
            p.frame = QRect();
        return p;
    }

    QString title(WindowId w) override
    {
        if (!open() || w == 0)
            return {};
        ErrorTrap trap(m_d);
        if (const auto name = property(Window(w), atom("_NET_WM_NAME"), atom("UTF8_STRING")))
            return QString::fromUtf8(*name);
        XTextProperty text{};
        if (!XGetWMName(m_d, Window(w), &text) || !text.value)
            return {};
        QString result;
        if (text.encoding == XA_STRING) {
            result = QString::fromLatin1(reinterpret_cast<const char *>(text.value), qsizetype(text.nitems));
        } else {
            char **list = nullptr;
            int count = 0;
            if (Xutf8TextPropertyToTextList(m_d, &text, &list, &count) >= Success && count > 0)
                result = QString::fromUtf8(list[0]);
            if (list)
                XFreeStringList(list);
        }
        XFree(text.value);
        return result;
    }

    bool setTitle(WindowId w, const QString &title) override
    {
        return onWindow(w, [&](Window win) {
            const QByteArray utf8 = title.toUtf8();
            XChangeProperty(m_d, win, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(utf8.constData()), int(utf8.size()));
            char *list[] = {const_cast<char *>(utf8.constData())};
            XTextProperty text{};
            if (Xutf8TextListToTextProperty(m_d, list, 1, XStdICCTextStyle, &text) >= Success) {
                XSetWMName(m_d, win, &text);
                XFree(text.value);
            }
        });
    }

    bool move(WindowId w, int x, int y) override
    {
        return changeWindow(w, [&](Window win) {
            // A window of static gravity is placed by its client area, so the frame is added.
            int clientX = x, clientY = y;
            XSizeHints hints{};
            long supplied = 0;
            if (XGetWMNormalHints(m_d, win, &hints, &supplied) && (hints.flags & PWinGravity) && hints.win_gravity == StaticGravity) {
                const QMargins f = frameExtents(win);
                clientX += f.left();
                clientY += f.top();
            }
            xdo_move_window(m_xdo, win, clientX, clientY);
            activate(win);
            // A window manager answers every configure request with a configure event, also when
            // it places the window elsewhere than asked.
            return [this, win, x, y](const Seen &seen) { return seen.configured || frameOf(win).topLeft() == QPoint(x, y); };
        });
    }

    bool resize(WindowId w, int width, int height) override
    {
        return changeWindow(w, [&](Window win) {
            const QMargins f = frameExtents(win);
            xdo_set_window_size(m_xdo, win, qMax(1, width - f.left() - f.right()),
                                qMax(1, height - f.top() - f.bottom()), 0);
            return [this, win, width, height](const Seen &seen) {
                return seen.configured || frameOf(win).size() == QSize(width, height);
            };
        });
    }

    bool show(WindowId w) override
    {
        return changeWindow(w, [&](Window win) {
            xdo_map_window(m_xdo, win);
            return [this, win](const Seen &) { return viewable(win) && (!hasWindowManager() || wmState(win) == NormalState); };
        });
    }

    bool hide(WindowId w) override
    {
        return changeWindow(w, [&](Window win) {
            XWithdrawWindow(m_d, win, DefaultScreen(m_d));
            // Withdrawn once the window manager has let it go, so that a show after it is a new start.
            return [this, win](const Seen &) { return !viewable(win) && !managed(win); };
        });
    }

    bool maximise(WindowId w) override
    {
        return changeWindow(w, [&](Window win) {
            // A window manager may name the new state before it resizes the window: unless the window
            // had that size already, the word waits for the resize too.
            const bool sized = maximised(netStates(win).value_or(QList<Atom>()));
            xdo_map_window(m_xdo, win);
            changeStates(win, Remove, {atom("_NET_WM_STATE_HIDDEN")});
            changeStates(win, Add, {atom("_NET_WM_STATE_MAXIMIZED_VERT"), atom("_NET_WM_STATE_MAXIMIZED_HORZ")});
            if (!hasWindowManager())
                XMoveResizeWindow(m_d, win, 0, 0, unsigned(screenSize().width()), unsigned(screenSize().height()));
            activate(win);
            return [this, win, sized](const Seen &seen) {
                return viewable(win) && maximised(netStates(win).value_or(QList<Atom>())) && (sized || seen.configured);
            };
        });
    }

    bool minimise(WindowId w) override
    {
        return changeWindow(w, [&](Window win) {
            if (hasWindowManager()) {
                xdo_minimize_window(m_xdo, win);
            } else {
                XUnmapWindow(m_d, win);
                changeStates(win, Add, {atom("_NET_WM_STATE_HIDDEN")});
            }
            return [this, win](const Seen &) {
                return !viewable(win)
                       && (netStates(win).value_or(QList<Atom>()).contains(atom("_NET_WM_STATE_HIDDEN")) || wmState(win) == IconicState);
            };
        });
    }

    bool showNormal(WindowId w) override
    {
        return changeWindow(w, [&](Window win) {
            xdo_map_window(m_xdo, win);
            const QList<Atom> gone = {atom("_NET_WM_STATE_HIDDEN"), atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                                      atom("_NET_WM_STATE_MAXIMIZED_HORZ")};
            changeStates(win, Remove, gone);
            activate(win);
            return [this, win, gone](const Seen &) {
                const QList<Atom> states = netStates(win).value_or(QList<Atom>());
                return viewable(win) && std::none_of(gone.begin(), gone.end(), [&](Atom a) { return states.contains(a); });
            };
        });
    }

    bool setTopmost(WindowId w) override
    {
        return changeWindow(w, [&](Window win) {
            changeStates(win, Add, {atom("_NET_WM_STATE_ABOVE")});
            XRaiseWindow(m_d, win);
            return [this, win](const Seen &) {
                return netStates(win).value_or(QList<Atom>()).contains(atom("_NET_WM_STATE_ABOVE"));
            };
        });
    }

    bool close(WindowId w) override
    {
        return onWindow(w, [&](Window win) {
            Atom *protocols = nullptr;
            int count = 0;
            bool asks = false;
            if (XGetWMProtocols(m_d, win, &protocols, &count)) {
                asks = std::find(protocols, protocols + count, atom("WM_DELETE_WINDOW")) != protocols + count;
                XFree(protocols);
            }
            if (asks) {
                XEvent e{};
                e.xclient.type = ClientMessage;
                e.xclient.window = win;
                e.xclient.message_type = atom("WM_PROTOCOLS");
                e.xclient.format = 32;
                e.xclient.data.l[0] = long(atom("WM_DELETE_WINDOW"));
                e.xclient.data.l[1] = CurrentTime;
                XSendEvent(m_d, win, False, NoEventMask, &e);
            } else {
                sendToRoot(win, atom("_NET_CLOSE_WINDOW"), {CurrentTime, 2});
            }
        });
    }

    bool sendKeys(const std::vector<SendKeys::KeyStroke> &strokes) override
    {
        if (!open())
            return false;
        ErrorTrap trap(m_d, Requests::Changes);
        for (const SendKeys::KeyStroke &stroke : strokes)
            sendStroke(stroke);
        // Whatever happened above, no modifier stays down.
        for (const quint32 modifier : {SendKeys::Keysym::ShiftL, SendKeys::Keysym::ControlL, SendKeys::Keysym::AltL})
            XTestFakeKeyEvent(m_d, XKeysymToKeycode(m_d, modifier), False, CurrentTime);
        const bool sent = !trap.failed();
        awaitFocusedProgram();
        return sent;
    }

    bool keyDown(quint32 keysym) override
    {
        if (!open())
            return false;
        ErrorTrap trap(m_d);
        const KeyCode code = XKeysymToKeycode(m_d, keysym);
        char keys[32] = {};
        XQueryKeymap(m_d, keys);
        return code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0;
    }

    QPoint pointer() override
    {
        if (!open())
            return {};
        ErrorTrap trap(m_d);
        Window rootReturn = 0, child = 0;
        int x = 0, y = 0, wx = 0, wy = 0;
        unsigned mask = 0;
        XQueryPointer(m_d, root(), &rootReturn, &child, &x, &y, &wx, &wy, &mask);
        return {x, y};
    }

    bool buttonDown(int button) override
    {
        if (!open())
            return false;
        ErrorTrap trap(m_d);
        Window rootReturn = 0, child = 0;
        int x = 0, y = 0, wx = 0, wy = 0;
        unsigned mask = 0;
        XQueryPointer(m_d, root(), &rootReturn, &child, &x, &y, &wx, &wy, &mask);
        const unsigned buttonMasks[3] = {Button1Mask, Button2Mask, Button3Mask};
        return button >= 1 && button <= 3 && (mask & buttonMasks[button - 1]);
    }

    // The pointer's moves and its buttons go through XTest alike, and each returns once the server has
    // handled it: a client's grab may freeze the pointer at a press (a window manager's click to focus
    // does), and the events after it then wait in the server's queue. Sent meanwhile, a release would
    // be handled where the next move put the pointer. A thaw sends no event, so the pointer's state is
    // read until it shows the change.
    bool movePointer(QPoint position) override
    {
        if (!open() || !m_hasXTest)
            return false;
        ErrorTrap trap(m_d, Requests::Changes);
        XTestFakeMotionEvent(m_d, DefaultScreen(m_d), position.x(), position.y(), CurrentTime);
        XSync(m_d, False);
        awaitPointer([&](QPoint at, unsigned) { return at == position; });
        return !trap.failed();
    }

    bool button(int button, bool down) override
    {
        if (!open() || !m_hasXTest)
            return false;
        ErrorTrap trap(m_d, Requests::Changes);
        XTestFakeButtonEvent(m_d, unsigned(button), down ? True : False, CurrentTime);
        XSync(m_d, False);
        const unsigned buttonMasks[5] = {Button1Mask, Button2Mask, Button3Mask, Button4Mask, Button5Mask};
        if (button >= 1 && button <= 5)
            awaitPointer([&](QPoint, unsigned mask) { return ((mask & buttonMasks[button - 1]) != 0) == down; });
        return !trap.failed();
    }

    WindowId windowUnderPointer() override
    {
        if (!open())
            return 0;
        ErrorTrap trap(m_d);
        Window rootReturn = 0, child = 0;
        int x = 0, y = 0, wx = 0, wy = 0;
        unsigned mask = 0;
        if (!XQueryPointer(m_d, root(), &rootReturn, &child, &x, &y, &wx, &wy, &mask) || child == 0)
            return 0;
        // A window manager's frame holds the client, which carries WM_STATE.
        const Window client = clientOf(child, 3);
        return client ? client : child;
    }

    QSize screenSize() override
    {
        if (!open())
            return {};
        return {DisplayWidth(m_d, DefaultScreen(m_d)), DisplayHeight(m_d, DefaultScreen(m_d))};
    }

private:
    // The work on a live display and window, inside a trap: false when X reported an error.
    template <typename Work>
    bool onWindow(WindowId w, Work work)
    {
        if (!open() || w == 0)
            return false;
        ErrorTrap trap(m_d, Requests::Changes);
        work(Window(w));
        return !trap.failed();
    }

    // What the window's events told since a change was asked for.
    struct Seen {
        bool configured = false;
    };

    // A change whose work returns the test of its end: the window's structure and property events are
    // watched from before the change, and each that arrives has the state read anew from the server,
    // until the test holds or SettleMs have passed (a window manager may refuse).
    template <typename Work>
    bool changeWindow(WindowId w, Work work)
    {
        if (!open() || w == 0)
            return false;
        const Window win = Window(w);
        ErrorTrap trap(m_d, Requests::Changes);
        XSelectInput(m_d, win, StructureNotifyMask | PropertyChangeMask);
        const auto done = work(win);
        if (trap.failed())
            return false;
        Seen seen;
        Window watchedFrame = 0;
        QElapsedTimer clock;
        clock.start();
        while (!(done(seen) && frameSettled(win)) && !trap.failed()) {
            const qint64 left = SettleMs - clock.elapsed();
            if (left <= 0)
                break;
            // The frame's own moves (an animation) wake the wait too; a frame made meanwhile is
            // looked at anew after a short while at the latest.
            if (const Window frame = frameWindow(win); frame != win && frame != watchedFrame) {
                if (watchedFrame)
                    XSelectInput(m_d, watchedFrame, NoEventMask);
                XSelectInput(m_d, frame, StructureNotifyMask);
                watchedFrame = frame;
            }
            if (XPending(m_d) == 0) {
                pollfd connection{ConnectionNumber(m_d), POLLIN, 0};
                poll(&connection, 1, int(qMin<qint64>(left, LookAgainMs)));
            }
            takeEvents(win, seen);
        }
        XSelectInput(m_d, win, NoEventMask);
        if (watchedFrame)
            XSelectInput(m_d, watchedFrame, NoEventMask);
        Seen after;
        takeEvents(win, after);
        return !trap.failed();
    }

    // The window manager's frame around a window: its ancestor that is a child of the root; the window
    // itself when nothing holds it.
    Window frameWindow(Window w)
    {
        Window current = w;
        for (int depth = 0; depth < 8; ++depth) {
            Window rootReturn = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(m_d, current, &rootReturn, &parent, &children, &count))
                return w;
            if (children)
                XFree(children);
            if (parent == 0 || parent == rootReturn)
                return current;
            current = parent;
        }
        return current;
    }

    // Whether the window manager's frame stands where the window and its frame extents say: not while
    // it animates (a restored window grows out of its icon) or before the extents of a new state are set.
    bool frameSettled(Window w)
    {
        if (!viewable(w) || !property(w, atom("_NET_FRAME_EXTENTS"), XA_CARDINAL))
            return true;
        const Window frame = frameWindow(w);
        Window rootReturn = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        if (frame == w || !XGetGeometry(m_d, frame, &rootReturn, &x, &y, &width, &height, &border, &depth))
            return true;
        return QRect(x, y, int(width + 2 * border), int(height + 2 * border)) == frameOf(w);
    }

    // Every event queued on the connection, noting the window's configures; this connection selects
    // no others outside a wait of its own.
    void takeEvents(Window win, Seen &seen)
    {
        while (XPending(m_d) > 0) {
            XEvent e;
            XNextEvent(m_d, &e);
            if (e.type == ConfigureNotify && e.xconfigure.window == win)
                seen.configured = true;
        }
    }

    bool viewable(Window w)
    {
        XWindowAttributes a;
        return XGetWindowAttributes(m_d, w, &a) && a.map_state == IsViewable;
    }

    // Whether a window manager holds the window: it then carries a WM_STATE of normal or iconic.
    bool managed(Window w)
    {
        const long state = wmState(w);
        return hasWindowManager() && (state == NormalState || state == IconicState);
    }

    // The outer frame as the server has it now.
    QRect frameOf(Window w)
    {
        XWindowAttributes a;
        return XGetWindowAttributes(m_d, w, &a) ? frameRect(w, a.width, a.height) : QRect();
    }

    bool open()
    {
        if (m_tried)
            return m_d != nullptr;
        m_tried = true;
        m_xdo = xdo_new(m_name.isEmpty() ? nullptr : m_name.constData());
        if (!m_xdo || !m_xdo->xdpy) {
            if (m_xdo)
                xdo_free(m_xdo);
            m_xdo = nullptr;
            return false;
        }
        m_d = m_xdo->xdpy;
        int event = 0, error = 0, major = 0, minor = 0;
        m_hasXTest = XTestQueryExtension(m_d, &event, &error, &major, &minor);
        // Client ids came with X-Resource 1.2.
        m_hasClientIds = XResQueryExtension(m_d, &event, &error) && XResQueryVersion(m_d, &major, &minor)
                         && (major > 1 || (major == 1 && minor >= 2));
        return true;
    }

    // The process of the client that owns the window, through X-Resource 1.2; 0 when unknown.
    qint64 ownerPid(Window w)
    {
        if (!m_hasClientIds)
            return 0;
        XResClientIdSpec wanted{w, XRES_CLIENT_ID_PID_MASK};
        long count = 0;
        XResClientIdValue *values = nullptr;
        if (XResQueryClientIds(m_d, 1, &wanted, &count, &values) != Success)
            return 0;
        qint64 pid = 0;
        for (long i = 0; i < count && pid <= 0; ++i) {
            if (XResGetClientIdType(&values[i]) == XRES_CLIENT_ID_PID)
                pid = XResGetClientPid(&values[i]);
        }
        XResClientIdsDestroy(count, values);
        return pid > 0 ? pid : 0;
    }

    Window root() const { return DefaultRootWindow(m_d); }
    Atom atom(const char *name) { return XInternAtom(m_d, name, False); }

    // A whole property of the given type, or none.
    std::optional<QByteArray> property(Window w, Atom name, Atom type)
    {
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(m_d, w, name, 0, 1 << 20, False, type, &actualType, &format, &count, &after, &data) != Success)
            return std::nullopt;
        std::optional<QByteArray> result;
        if (data && actualType == type) {
            // Format 32 items are longs in client memory.
            const size_t itemSize = format == 32 ? sizeof(long) : size_t(format / 8);
            result = QByteArray(reinterpret_cast<const char *>(data), qsizetype(count * itemSize));
        }
        if (data)
            XFree(data);
        return result;
    }

    // Whether _NET_WM_STATE's atoms hold both maximised states.
    bool maximised(const QList<Atom> &states)
    {
        return states.contains(atom("_NET_WM_STATE_MAXIMIZED_VERT")) && states.contains(atom("_NET_WM_STATE_MAXIMIZED_HORZ"));
    }

    // The atoms of _NET_WM_STATE; none when the window has no such property.
    std::optional<QList<Atom>> netStates(Window w)
    {
        const auto list = property(w, atom("_NET_WM_STATE"), XA_ATOM);
        if (!list)
            return std::nullopt;
        const auto *atoms = reinterpret_cast<const unsigned long *>(list->constData());
        return QList<Atom>(atoms, atoms + list->size() / qsizetype(sizeof(unsigned long)));
    }

    long wmState(Window w)
    {
        const Atom wmStateAtom = atom("WM_STATE");
        const auto state = property(w, wmStateAtom, wmStateAtom);
        return state && state->size() >= qsizetype(sizeof(long)) ? *reinterpret_cast<const long *>(state->constData()) : -1;
    }

    bool hasWindowManager()
    {
        return property(root(), atom("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW).has_value();
    }

    QMargins frameExtents(Window w)
    {
        const auto extents = property(w, atom("_NET_FRAME_EXTENTS"), XA_CARDINAL);
        if (!extents || extents->size() < qsizetype(4 * sizeof(long)))
            return {};
        const auto *v = reinterpret_cast<const long *>(extents->constData());
        return {int(v[0]), int(v[2]), int(v[1]), int(v[3])};  // left, right, top, bottom
    }

    // The client's place on the root, grown by the frame the window manager drew around it.
    QRect frameRect(Window w, int width, int height)
    {
        Window child = 0;
        int x = 0, y = 0;
        XTranslateCoordinates(m_d, w, root(), 0, 0, &x, &y, &child);
        return QRect(x, y, width, height).marginsAdded(frameExtents(w));
    }

    // A message to the window manager about a window it holds; the property written directly on any
    // other (without a window manager, or a withdrawn window, which the manager reads when it is shown).
    void changeStates(Window w, StateAction action, const QList<Atom> &states)
    {
        if (managed(w)) {
            for (qsizetype i = 0; i < states.size(); i += 2)
                sendToRoot(w, atom("_NET_WM_STATE"), {long(action), long(states[i]), long(i + 1 < states.size() ? states[i + 1] : 0), 2});
            return;
        }
        QList<Atom> now = netStates(w).value_or(QList<Atom>());
        for (const Atom s : states) {
            now.removeAll(s);
            if (action == Add)
                now << s;
        }
        std::vector<unsigned long> values(now.begin(), now.end());
        XChangeProperty(m_d, w, atom("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(values.data()), int(values.size()));
    }

    void sendToRoot(Window w, Atom type, std::initializer_list<long> data)
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = type;
        e.xclient.format = 32;
        int i = 0;
        for (const long v : data)
            e.xclient.data.l[i++] = v;
        XSendEvent(m_d, root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    }

    // Raised and focused: through the window manager when there is one, else directly.
    void activate(Window w)
    {
        if (hasWindowManager()) {
            xdo_activate_window(m_xdo, w);
            return;
        }
        XRaiseWindow(m_d, w);
        XWindowAttributes a;
        if (XGetWindowAttributes(m_d, w, &a) && a.map_state == IsViewable)
            XSetInputFocus(m_d, w, RevertToParent, CurrentTime);
    }

    // Reads the pointer until its place and buttons pass the test, for SettleMs at most.
    template <typename Test>
    void awaitPointer(Test passes)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < SettleMs) {
            Window rootReturn = 0, child = 0;
            int x = 0, y = 0, wx = 0, wy = 0;
            unsigned mask = 0;
            if (!XQueryPointer(m_d, root(), &rootReturn, &child, &x, &y, &wx, &wy, &mask) || passes(QPoint(x, y), mask))
                return;
            QThread::usleep(500);
        }
    }

    // The keys land before the program's next line: the focused window's program has handled them
    // once it answers a ping sent after them, as a client reads its events in order. A Qt program
    // answers while it reads and hands keys to its widgets after that, so a second ping waits out the
    // hand-over. A program that takes no pings, or does not answer in time, is not waited for; nor is
    // this program itself, which reads its events only after the line.
    void awaitFocusedProgram()
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_d, &focus, &revert);
        const Window target = pingableWindow(focus);
        if (target == 0 || windowPid(WindowId(target)) == qint64(getpid()))
            return;
        // The answers go to the root window, seen only by clients that select its substructure.
        XWindowAttributes a;
        const long mask = XGetWindowAttributes(m_d, root(), &a) ? a.your_event_mask : NoEventMask;
        XSelectInput(m_d, root(), mask | SubstructureNotifyMask);
        if (ping(target))
            ping(target);
        XSelectInput(m_d, root(), mask);
        // The other root events that came meanwhile are nobody's.
        XSync(m_d, False);
        XEvent dropped;
        bool more = !(mask & SubstructureNotifyMask);
        while (more)
            more = XCheckWindowEvent(m_d, root(), SubstructureNotifyMask, &dropped);
    }

    // The window or the nearest ancestor whose WM_PROTOCOLS hold _NET_WM_PING; 0 for none.
    Window pingableWindow(Window w)
    {
        const Atom ping = atom("_NET_WM_PING");
        while (w != 0 && w != PointerRoot && w != root()) {
            Atom *protocols = nullptr;
            int count = 0;
            bool takes = false;
            if (XGetWMProtocols(m_d, w, &protocols, &count)) {
                takes = std::find(protocols, protocols + count, ping) != protocols + count;
                XFree(protocols);
            }
            if (takes)
                return w;
            Window rootReturn = 0, parent = 0, *children = nullptr;
            unsigned n = 0;
            if (!XQueryTree(m_d, w, &rootReturn, &parent, &children, &n))
                return 0;
            if (children)
                XFree(children);
            w = parent;
        }
        return 0;
    }

    // One ping and its answer, within PingWaitMs.
    bool ping(Window w)
    {
        static constexpr int PingWaitMs = 500;
        const Atom protocols = atom("WM_PROTOCOLS"), ping = atom("_NET_WM_PING");
        const long stamp = long(++m_pings);
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(ping);
        e.xclient.data.l[1] = stamp;
        e.xclient.data.l[2] = long(w);
        XSendEvent(m_d, w, False, NoEventMask, &e);
        XFlush(m_d);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < PingWaitMs) {
            XEvent answer;
            while (XCheckTypedWindowEvent(m_d, root(), ClientMessage, &answer)) {
                if (answer.xclient.message_type == protocols && Atom(answer.xclient.data.l[0]) == ping
                    && answer.xclient.data.l[1] == stamp && Window(answer.xclient.data.l[2]) == w)
                    return true;
            }
            QThread::usleep(200);
        }
        return false;
    }

    Window clientOf(Window w, int depth)
    {
        const Atom wmStateAtom = atom("WM_STATE");
        if (property(w, wmStateAtom, wmStateAtom))
            return w;
        if (depth == 0)
            return 0;
        Window rootReturn = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(m_d, w, &rootReturn, &parent, &children, &count) && children) {
            for (unsigned i = count; i-- > 0 && !found;)
                found = clientOf(children[i], depth - 1);
            XFree(children);
        }
        return found;
    }

    // One key with its modifiers; a keysym the keyboard lacks is put on a spare key.
    void sendStroke(const SendKeys::KeyStroke &stroke)
    {
        if (!m_hasXTest)
            return;
        KeyCode code = XKeysymToKeycode(m_d, stroke.keysym);
        const bool borrowed = code == 0;
        if (borrowed && (code = spareKeyFor(stroke.keysym)) == 0)
            return;
        unsigned modifiers = stroke.modifiers;
        // A symbol on the key's shifted level ("!", "?") needs Shift as typed.
        if (!borrowed && XkbKeycodeToKeysym(m_d, code, 0, 0) != stroke.keysym
            && XkbKeycodeToKeysym(m_d, code, 0, 1) == stroke.keysym)
            modifiers |= SendKeys::Shift;
        const std::pair<unsigned, quint32> held[] = {{SendKeys::Ctrl, SendKeys::Keysym::ControlL},
                                                     {SendKeys::Alt, SendKeys::Keysym::AltL},
                                                     {SendKeys::Shift, SendKeys::Keysym::ShiftL}};
        for (const auto &[flag, keysym] : held) {
            if (modifiers & flag)
                XTestFakeKeyEvent(m_d, XKeysymToKeycode(m_d, keysym), True, CurrentTime);
        }
        XTestFakeKeyEvent(m_d, code, True, CurrentTime);
        XTestFakeKeyEvent(m_d, code, False, CurrentTime);
        for (const auto &[flag, keysym] : held) {
            if (modifiers & flag)
                XTestFakeKeyEvent(m_d, XKeysymToKeycode(m_d, keysym), False, CurrentTime);
        }
        XSync(m_d, False);
    }

    // The spare key that carries the keysym, lent on first use. The symbol sits on both levels, so a
    // held Shift still types it.
    KeyCode spareKeyFor(KeySym keysym)
    {
        for (const auto &[sym, code] : m_spares) {
            if (sym == keysym)
                return code;
        }
        KeyCode code = spareKeycode();
        if (code == 0 && !m_spares.isEmpty()) {
            restoreSpareKeys();
            code = spareKeycode();
        }
        if (code == 0)
            return 0;
        KeySym both[2] = {keysym, keysym};
        XChangeKeyboardMapping(m_d, code, 2, both, 1);
        XSync(m_d, False);
        m_spares.append({keysym, code});
        m_lastLent.start();
        return code;
    }

    // The lent keys get their empty mapping back: when the window system closes, or when every spare
    // key is taken. A client reads the keyboard anew only when it comes to the change, which may be
    // after a change back; it would then find no symbol on the key and drop the character. So keys stay
    // lent between sends, and a change back waits a while after the last lend.
    void restoreSpareKeys()
    {
        if (m_spares.isEmpty())
            return;
        XSync(m_d, False);
        if (const qint64 left = SpareKeySettleMs - m_lastLent.elapsed(); m_lastLent.isValid() && left > 0)
            QThread::msleep(quint64(left));
        for (const auto &[sym, code] : m_spares) {
            KeySym none[2] = {NoSymbol, NoSymbol};
            XChangeKeyboardMapping(m_d, code, 2, none, 1);
        }
        XSync(m_d, False);
        m_spares.clear();
    }

    // A key with no symbol on the layout that is not lent yet; 0 when there is none.
    KeyCode spareKeycode()
    {
        int low = 0, high = 0;
        XDisplayKeycodes(m_d, &low, &high);
        for (int code = high; code >= low; --code) {
            const bool lent = std::any_of(m_spares.begin(), m_spares.end(), [&](const auto &s) { return s.second == code; });
            if (!lent && XkbKeycodeToKeysym(m_d, KeyCode(code), 0, 0) == NoSymbol)
                return KeyCode(code);
        }
        return 0;
    }

    static constexpr qint64 SpareKeySettleMs = 1000;
    static constexpr qint64 SettleMs = 500;
    static constexpr qint64 LookAgainMs = 50;

    QByteArray m_name;
    bool m_tried = false;
    xdo_t *m_xdo = nullptr;
    Display *m_d = nullptr;
    bool m_hasXTest = false;
    bool m_hasClientIds = false;
    quint64 m_pings = 0;  // tells this connection's pings apart
    QList<std::pair<KeySym, KeyCode>> m_spares;  // keysyms on lent spare keys
    QElapsedTimer m_lastLent;
};

}

std::unique_ptr<WindowSystem> OpenX11WindowSystem(const QByteArray &display)
{
    return std::make_unique<X11WindowSystem>(display);
}
