// The about box's pictures, painted in code: its background, the slid-in picture, the mail picture and
// the "error" picture.
#pragma once
#include <QPixmap>

class QPainter;

void PaintAboutBackground(QPainter &p, const QRect &area, const QRect &textWindow);
QPixmap AboutSlidePicture(int size);
QPixmap AboutMailPicture();
QPixmap AboutErrorPicture(const QSize &size);
