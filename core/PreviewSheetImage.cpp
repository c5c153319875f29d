// The preview sheet as a picture.
#include "PreviewSheetImage.h"

#include "Z_freeimage.h"

#include <algorithm>

namespace PreviewSheet {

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
    const QPoint from = TileOrigin(code);
    const QRect source(from, QSize(TileSize, TileSize)), target(TileSize * x, TileSize * y, TileSize, TileSize);
    if (!picture.rect().contains(target) || picture.format() != QImage::Format_RGB32)
        return;
    const bool hasTile = sheet.format() == QImage::Format_RGB32 && sheet.rect().contains(source);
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

}
