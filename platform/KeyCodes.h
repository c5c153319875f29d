// The key, shift and button numbers that the forms' event handlers compare with.
#pragma once
#include <Qt>

// The classic numbers of the keys that are not a letter or digit; F2 and on follow F1.
namespace ClassicKey {
constexpr int Backspace = 8;
constexpr int Alt = 18;
constexpr int Escape = 27;
constexpr int F1 = 112;
}

// Letters and digits as their characters, Esc, Alt and F1 on as ClassicKey numbers them; 0 for any
// other key.
int ClassicKeyCode(int qtKey);
// 1 Shift, 2 Ctrl, 4 Alt, summed.
int ShiftMask(Qt::KeyboardModifiers modifiers);
// 1 left, 2 right, 4 middle; 0 for any other button.
int ClassicButton(Qt::MouseButton button);
