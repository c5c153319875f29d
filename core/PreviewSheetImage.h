// The preview sheet as a picture: finding and reading it, the default sheet's missing message, and
// drawing a map from its tiles; shared by the level viewer and the quick map view.
#pragma once
#include "PreviewSheet.h"

#include <QImage>

class QPainter;

namespace PreviewSheet {

inline const QString MissingDefaultTitle = QStringLiteral("Missing Graphics Error");
inline const QString MissingDefaultText = QStringLiteral(
    "The default palette (gfx_classic.gif) is missing!  Your map is going to look very.....pink!  x-)");

// The sheet of that name (FindSheet) read as a 32-bit picture; a null image when it is missing or
// unreadable.
QImage LoadSheet(const QString &appFolder, const QString &name);
// A map picture of width x height tiles, each to be drawn by DrawTile.
QImage MapPicture(int width, int height);
// Copies element code's tile to cell (x, y) of a MapPicture; a code without a tile on the sheet (or
// without a sheet) is pink.
constexpr QRgb NoTileColour = 0xFFFF00FF;
void DrawTile(QImage &picture, const QImage &sheet, int code, int x, int y);
// The same tile painted at cell (x, y) of whatever the painter draws on.
void PaintTile(QPainter &painter, const QImage &sheet, int code, int x, int y);

}
