// The key, shift and button numbers that the forms' event handlers compare with.
#pragma once
#include <Qt>

// Letters and digits as their characters, Esc 27, Alt 18, F1 112 on; 0 for any other key.
int VbKeyCode(int qtKey);
// 1 Shift, 2 Ctrl, 4 Alt, summed.
int ShiftMask(Qt::KeyboardModifiers modifiers);
// 1 left, 2 right, 4 middle; 0 for any other button.
int VbButton(Qt::MouseButton button);
