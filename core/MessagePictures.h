// The message box's twelve pictures and the program icon, drawn in code.
#pragma once
#include <QIcon>
#include <QPixmap>

// Pictures 1..12 of the message box; any other number gives picture 1.
QPixmap MessagePicture(int number);
// What picture `number` shows, in words, for screen readers; any other number names picture 1.
QString MessagePictureName(int number);

// The toolset's icon: a cut gem.
QIcon ProgramIcon();
QPixmap ProgramIconPixmap(int size);
