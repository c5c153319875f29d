// The message box's twelve pictures and the program icon, drawn in code.
#pragma once
#include <QIcon>
#include <QPixmap>

// Pictures 1..12 of the message box; any other number gives picture 1.
QPixmap MessagePicture(int number);

// The toolset's icon: a cut gem.
QIcon ProgramIcon();
QPixmap ProgramIconPixmap(int size);
