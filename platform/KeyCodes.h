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

// The shift numbers, summed when held together.
namespace ClassicShift {
constexpr int Shift = 1;
constexpr int Ctrl = 2;
constexpr int Alt = 4;
}

// The button numbers.
namespace ClassicMouse {
constexpr int Left = 1;
constexpr int Right = 2;
constexpr int Middle = 4;
}

// Letters and digits as their characters, Esc, Alt and F1 on as ClassicKey numbers them; 0 for any
// other key.
int ClassicKeyCode(int qtKey);
// The ClassicShift numbers of the modifiers, summed.
int ShiftMask(Qt::KeyboardModifiers modifiers);
// The ClassicMouse number of the button; 0 for any other button.
int ClassicButton(Qt::MouseButton button);
