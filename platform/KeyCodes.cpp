// The key, shift and button numbers that the forms' event handlers compare with.
#include "KeyCodes.h"

// Translates Qt input values by plain lookup, keeping no state between calls; a key or button
// outside the tables gives 0.
int ClassicKeyCode(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;  // same codes for letters and digits
    switch (qtKey) {
    case Qt::Key_Escape:
        return ClassicKey::Escape;
    case Qt::Key_Alt:
        return ClassicKey::Alt;
    default:
        break;
    }
    // Relies on Qt numbering F1 to F24 consecutively, so F5 becomes 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return ClassicKey::F1 + (qtKey - Qt::Key_F1);
    return 0;
}

int ShiftMask(Qt::KeyboardModifiers modifiers)
{
    // Each modifier has a bit of its own: Shift with Alt gives 1 | 4 = 5, and modifiers not named
    // here are dropped.
    return ((modifiers & Qt::ShiftModifier) ? ClassicShift::Shift : 0)
           | ((modifiers & Qt::ControlModifier) ? ClassicShift::Ctrl : 0)
           | ((modifiers & Qt::AltModifier) ? ClassicShift::Alt : 0);
}

int ClassicButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return ClassicMouse::Left;
    case Qt::RightButton:
        return ClassicMouse::Right;
    case Qt::MiddleButton:
        return ClassicMouse::Middle;
    default:
        return 0;
    }
}
