// The key-sending notation of the macro language, read into key strokes: keysyms with Shift, Ctrl and Alt.
#pragma once
#include <QString>
#include <optional>
#include <vector>

namespace SendKeys {

enum Modifier : unsigned { Shift = 1, Ctrl = 2, Alt = 4 };

// One key pressed and released while its modifiers are held. keysym is an X keysym; a character keeps
// its own (Latin-1 as the character, others 0x1000000 + code point).
struct KeyStroke {
    quint32 keysym = 0;
    unsigned modifiers = 0;
    bool operator==(const KeyStroke &) const = default;
};

// Keysyms the notation and the key tests name.
namespace Keysym {
constexpr quint32 Return = 0xff0d, ShiftL = 0xffe1, ControlL = 0xffe3, AltL = 0xffe9;
}

// Characters as typed (a capital adds Shift); "+", "^", "%" hold Shift, Ctrl, Alt for the next key or
// "(group)"; "~" is Enter; "{NAME}" or "{NAME n}" a named key, "{c}" or "{c n}" a character, n times
// (at most 1000). None when the text breaks the notation.
std::optional<std::vector<KeyStroke>> Parse(const QString &keys);

// The keysym of a named key ("ENTER", "F5", "PGDN" in any case); 0 for an unknown name.
quint32 NamedKey(const QString &name);

}
