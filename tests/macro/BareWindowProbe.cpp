// A plain Xlib window for the X11 tests, made the way older X programs make theirs: it never sets
// _NET_WM_PID. Titled by its first argument, it appends every typed character and its close to the
// file its second argument names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Opens and closes the file for every line, so another process can read each event as soon as it
// is logged. Without a path, or when the file can't be opened, the line is dropped.
void logLine(const char *path, const std::string &line)
{
    if (!path)
        return;
    if (FILE *f = std::fopen(path, "a")) {
        std::fputs((line + '\n').c_str(), f);
        std::fclose(f);
    }
}

}

int main(int argc, char **argv)
{
    // The locale must be set before XOpenIM, which takes the input method and its text encoding
    // from it.
    std::setlocale(LC_ALL, "C.UTF-8");
    const char *title = argc > 1 ? argv[1] : "Bare";
    const char *log = argc > 2 ? argv[2] : nullptr;
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return 1;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 320, 240, 0, BlackPixel(d, DefaultScreen(d)),
                                         WhitePixel(d, DefaultScreen(d)));
    XStoreName(d, w, title);
    Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
    // Joining this protocol makes the window manager ask for the close with a ClientMessage, which
    // the loop logs, instead of cutting the connection.
    XSetWMProtocols(d, w, &deleteWindow, 1);
    XSelectInput(d, w, KeyPressMask | StructureNotifyMask);
    XIM im = XOpenIM(d, nullptr, nullptr, nullptr);
    // Without an input method or context, ic stays null and the loop falls back to XLookupString.
    XIC ic = im ? XCreateIC(im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, w, nullptr) : nullptr;
    XMapWindow(d, w);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == MappingNotify) {
            XRefreshKeyboardMapping(&e.xmapping);
        } else if (e.type == KeyPress) {
            char text[32] = {};
            KeySym sym = NoSymbol;
            Status status = 0;
            const int n = ic ? Xutf8LookupString(ic, &e.xkey, text, sizeof text - 1, &sym, &status)
                             : XLookupString(&e.xkey, text, sizeof text - 1, &sym, nullptr);
            // Keys that give no text, such as Shift alone, are not logged.
            if (n > 0)
                logLine(log, "key " + std::string(text, size_t(n)));
        } else if (e.type == ClientMessage && Atom(e.xclient.data.l[0]) == deleteWindow) {
            logLine(log, "close");
            break;
        }
    }
    // Released in reverse order of creation: the context belongs to the input method, and that to
    // the display.
    if (ic)
        XDestroyIC(ic);
    if (im)
        XCloseIM(im);
    XCloseDisplay(d);
    return 0;
}
