// The preview sheet as a picture: finding and reading it, the default sheet's missing message, and
// drawing a map from its tiles; shared by the level viewer and the quick map view.
#pragma once
#include "PreviewSheet.h"

#include <QImage>
#include <functional>

class QPainter;
class QRegion;

namespace PreviewSheet {

inline const QString MissingDefaultTitle = QStringLiteral("Missing Graphics Error");
inline const QString MissingDefaultText = QStringLiteral(
    "The default palette (gfx_classic.gif) is missing!  Your map is going to look very.....pink!  x-)");

// The sheet of that name (FindSheet) read as a 32-bit picture, transparent pixels black; a null image
// when it is missing or unreadable.
QImage LoadSheet(const QString &appFolder, const QString &name);
// A code without a tile on the sheet (or without a sheet) is pink.
constexpr QRgb NoTileColour = 0xFFFF00FF;
// Paints the cells of a map `cells` wide and high that `exposed` (in the map's pixels) touches,
// straight from the sheet; codeAt answers a cell's element. Painting only what is in sight keeps the
// first paint of the largest map as quick as that of the smallest: a picture of a whole 255 x 255
// map is 66 MB to fill. A drag exposes two strips, whose bounding box would be the whole screen.
void PaintCells(QPainter &painter, const QImage &sheet, const QRegion &exposed, QSize cells,
                const std::function<int(int x, int y)> &codeAt);

}
