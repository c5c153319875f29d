// The preview sheet as a picture.
#include "PreviewSheetImage.h"

#include "Z_freeimage.h"

#include <QPainter>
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

QImage LoadSheet(const QString &appFolder, const QString &name)
{
    const QString path = FindSheet(appFolder, name);
    // In the map picture's format: drawing a tile then needs no conversion.
    return path.isEmpty() ? QImage() : Z_freeimage::ReadPicture(path).convertToFormat(QImage::Format_RGB32);
}

QImage MapPicture(int width, int height)
{
    return QImage(TileSize * width, TileSize * height, QImage::Format_RGB32);
}

void DrawTile(QImage &picture, const QImage &sheet, int code, int x, int y)
{
    const QRect target(TileSize * x, TileSize * y, TileSize, TileSize);
    if (!picture.rect().contains(target) || picture.format() != QImage::Format_RGB32)
        return;
    const QRect source = tileOnSheet(sheet, code);
    const bool hasTile = !source.isEmpty();
    const QPoint from = source.topLeft();
    // Plain row copies: the map has tens of thousands of cells, each written once.
    for (int row = 0; row < TileSize; ++row) {
        auto *out = reinterpret_cast<QRgb *>(picture.scanLine(target.y() + row)) + target.x();
        if (hasTile) {
            const auto *in = reinterpret_cast<const QRgb *>(sheet.constScanLine(from.y() + row)) + from.x();
            std::copy(in, in + TileSize, out);
        } else {
            std::fill(out, out + TileSize, NoTileColour);
        }
    }
}

void PaintTile(QPainter &painter, const QImage &sheet, int code, int x, int y)
{
    const QPoint at(TileSize * x, TileSize * y);
    const QRect source = tileOnSheet(sheet, code);
    if (source.isEmpty())
        painter.fillRect(QRect(at, QSize(TileSize, TileSize)), QColor::fromRgb(NoTileColour));
    else
        painter.drawImage(at, sheet, source);
}

}
