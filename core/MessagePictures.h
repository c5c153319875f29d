// The message box's twelve pictures and the program icon, drawn in code.
#pragma once
#include <QIcon>
#include <QPixmap>

class QPainter;

// Pictures 1..12 of the message box; any other number gives picture 1.
QPixmap MessagePicture(int number);
// What picture `number` shows, in words, for screen readers; any other number names picture 1.
QString MessagePictureName(int number);

// The toolset's icon: a cut gem.
QIcon ProgramIcon();
QPixmap ProgramIconPixmap(int size);
// The program's icon painted on a square of that side: the window icon, and the desktop's icons that
// the build draws from it.
void PaintProgramIcon(QPainter &p, int size);
