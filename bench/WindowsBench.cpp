// The window values' cost on a live X window: "[winx]" through the macro language beside the bare
// XGetGeometry and XTranslateCoordinates it needs at least. Run under an X server (xvfb-run -a).
#include "EditorBuffer.h"
#include "IMacroHost.h"
#include "MacroCommands.h"
#include "MacroSystemValues.h"
#include "AppGlobals.h"
#include "modWindows.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// A mapped top-level window of this process, with its process id as a program's window carries it.
struct BenchWindow {
    BenchWindow()
    {
        display = XOpenDisplay(nullptr);
        // Without an X server display stays null and window 0; both benchmarks test display before
        // they use either.
        if (!display)
            return;
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 40, 30, 320, 200, 0, 0, 0);
        // Xlib takes 32-bit property items as an array of C longs, even where a long has 64 bits,
        // so the id must not be passed as an int.
        const unsigned long pid = QCoreApplication::applicationPid();
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&pid), 1);
        XMapWindow(display, window);
        // Requests wait in Xlib's buffer. The sync sends them and returns once the server has
        // handled them, so the window and its property exist before the first measurement.
        XSync(display, False);
    }
    ~BenchWindow()
    {
        // Closing the connection also destroys the window created over it, so it needs no call of
        // its own.
        if (display)
            XCloseDisplay(display);
    }
    Display *display = nullptr;
    Window window = 0;
};

void BM_WinXValue(benchmark::State &state)
{
    BenchWindow bench;
    if (!bench.display) {
        state.SkipWithError("no X display");
        return;
    }
    const std::unique_ptr<WindowSystem> system = OpenX11WindowSystem();
    modWindows::WindowModule windows(*system);
    windows.CurrentAliasWindow = bench.window;
    windows.CurrentAliasPid = QCoreApplication::applicationPid();
    MacroSession session;
    AppGlobals g;
    QuietMacroHost host;
    EditorBuffer editor;
    Macro::MacroContext ctx{session.run, session.keep, g, host, editor, Macro::TestRunSource, Macro::StandardCommands(),
                            nullptr, &windows};
    for (auto _ : state)
        benchmark::DoNotOptimize(Macro::ExpandToken(ctx, QStringLiteral("[winx]"), {}));
    // The session is shared by all iterations, so one look after the loop is enough to keep a
    // failed expansion from being reported as a timing.
    if (!session.run.MacroError.isEmpty())
        state.SkipWithError(session.run.MacroError.toUtf8().constData());
}
BENCHMARK(BM_WinXValue);

void BM_BareGeometry(benchmark::State &state)
{
    BenchWindow bench;
    if (!bench.display) {
        state.SkipWithError("no X display");
        return;
    }
    for (auto _ : state) {
        Window root = 0, child = 0;
        int x = 0, y = 0, rx = 0, ry = 0;
        unsigned w = 0, h = 0, border = 0, depth = 0;
        // The x and y returned here are relative to the parent, which may be a window manager's
        // frame. Translating the window's own 0,0 to the root gives the screen position, 40,30 if
        // nothing has moved it. The second call needs the root that the first one fills in.
        XGetGeometry(bench.display, bench.window, &root, &x, &y, &w, &h, &border, &depth);
        XTranslateCoordinates(bench.display, bench.window, root, 0, 0, &rx, &ry, &child);
        benchmark::DoNotOptimize(rx);
    }
}
BENCHMARK(BM_BareGeometry);

}
