// The preview sheet as a picture.
#include "PreviewSheetImage.h"

#include "Z_freeimage.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>

namespace PreviewSheet {

namespace {

// Where element code's tile lies on the sheet; empty when the sheet has none, so the cell is pink.
QRect tileOnSheet(const QImage &sheet, int code)
{
    const QRect source(TileOrigin(code), QSize(TileSize, TileSize));
    return sheet.format() == QImage::Format_RGB32 && sheet.rect().contains(source) ? source : QRect();
}

}

// Sheets are GIFs, which Qt reads itself: a map's first paint then needs no image library, whose
// loading would cost more than the map. Any other picture kept under a sheet's name is read by it.
// Either way transparent pixels show black, as ReadPicture draws them.
QImage LoadSheet(const QString &appFolder, const QString &name)
{
    const QString path = FindSheet(appFolder, name);
    if (path.isEmpty())
        return QImage();
    QImage sheet(path);
    if (sheet.isNull())
        sheet = Z_freeimage::ReadPicture(path);
    else if (sheet.hasAlphaChannel())
        sheet.convertTo(QImage::Format_ARGB32_Premultiplied);
    // In the map picture's format: drawing a tile then needs no conversion. Converted in place: a new
    // copy of the whole sheet would cost as much as reading it.
    sheet.convertTo(QImage::Format_RGB32);
    return sheet;
}

void PaintCells(QPainter &painter, const QImage &sheet, const QRegion &exposed, QSize cells,
                const std::function<int(int x, int y)> &codeAt)
{
    const QRect map(0, 0, TileSize * cells.width(), TileSize * cells.height());
    for (const QRect &strip : exposed) {
        const QRect part = strip.intersected(map);
        if (part.isEmpty())
            continue;
        for (int y = part.top() / TileSize; y <= part.bottom() / TileSize; ++y) {
            for (int x = part.left() / TileSize; x <= part.right() / TileSize; ++x) {
                const QPoint at(TileSize * x, TileSize * y);
                const QRect source = tileOnSheet(sheet, codeAt(x, y));
                if (source.isEmpty())
                    painter.fillRect(QRect(at, QSize(TileSize, TileSize)), QColor::fromRgb(NoTileColour));
                else
                    painter.drawImage(at, sheet, source);
            }
        }
    }
}

}
