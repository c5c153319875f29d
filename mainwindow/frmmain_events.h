// Helpers of the main window's events that tests call directly.
#pragma once
#include <QString>
#include <Qt>

struct AppGlobals;

// The key codes the window's handlers compare with: letters and digits as their characters, Esc 27,
// Alt 18, F1 112 on; 0 for any other key.
int VbKeyCode(int qtKey);
// 1 Shift, 2 Ctrl, 4 Alt, summed.
int ShiftMask(Qt::KeyboardModifiers modifiers);
// 1 left, 2 right, 4 middle; 0 for any other button.
int VbButton(Qt::MouseButton button);

// Writes a line-feed-joined history to keys "1", "2", ... of a user.ini section, at most max entries;
// returns how many were written. Keys beyond them stay.
int SaveHistory(AppGlobals &g, const QString &history, const QString &section, int max);
