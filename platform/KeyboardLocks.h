// Caps Lock and Num Lock as the keyboard's indicators show them.
#pragma once
#include <optional>

// A state the platform cannot tell (no X server: offscreen, Wayland) is empty.
struct KeyboardLocks {
    std::optional<bool> CapsLock, NumLock;
};

// Asks the X server's keyboard extension for its named indicators.
KeyboardLocks ReadKeyboardLocks();
