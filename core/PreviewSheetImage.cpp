// The preview sheet as a picture.
#include "PreviewSheetImage.h"

#include "Z_freeimage.h"

#include <QPainter>

namespace PreviewSheet {

QImage LoadSheet(const QString &appFolder, const QString &name)
{
    const QString path = FindSheet(appFolder, name);
    return path.isEmpty() ? QImage() : Z_freeimage::ReadPicture(path);
}

QImage BlankMapPicture(int width, int height)
{
    QImage picture(TileSize * width, TileSize * height, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 255));
    return picture;
}

void DrawTile(QPainter &painter, const QImage &sheet, int code, int x, int y)
{
    const QRect source(TileOrigin(code), QSize(TileSize, TileSize));
    if (!sheet.isNull() && sheet.rect().contains(source))
        painter.drawImage(QPoint(TileSize * x, TileSize * y), sheet, source);
}

}
