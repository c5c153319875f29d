// The lock keys from the X server through the keyboard extension of Xlib, on Qt's own connection.
#include "KeyboardLocks.h"

#include <QGuiApplication>

// After Qt: Xlib defines names such as KeyPress and None as macros.
#include <X11/XKBlib.h>

KeyboardLocks ReadKeyboardLocks()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return {};
    const auto indicator = [display](const char *name) -> std::optional<bool> {
        const Atom atom = XInternAtom(display, name, True);
        Bool on = False;
        if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
            return std::nullopt;
        return on != False;
    };
    return {indicator("Caps Lock"), indicator("Num Lock")};
}
