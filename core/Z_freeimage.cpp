// DrawImage: FreeImage keeps its scan lines bottom-up and 32-bit aligned; the pixels are shown to Qt
// where they lie and drawn flipped, so that 1, 8 and 24-bit bitmaps are not copied.
#include "Z_freeimage.h"

#include <FreeImage.h>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QVector>
#include <algorithm>
#include <memory>

namespace Z_freeimage {

namespace {

QVector<QRgb> colourTable(FIBITMAP *bitmap, unsigned bpp)
{
    const int size = 1 << bpp;
    QVector<QRgb> table(size, qRgb(0, 0, 0));  // indexes beyond a short palette draw black
    const RGBQUAD *palette = FreeImage_GetPalette(bitmap);
    const int used = palette ? std::min<int>(static_cast<int>(FreeImage_GetColorsUsed(bitmap)), size) : 0;
    for (int i = 0; i < used; ++i)
        table[i] = qRgb(palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue);
    return table;
}

// Row r of the image is scan line r of the bitmap, that is the r-th row from the bottom.
QImage bottomUpImage(FIBITMAP *bitmap)
{
    const int w = static_cast<int>(FreeImage_GetWidth(bitmap));
    const int h = static_cast<int>(FreeImage_GetHeight(bitmap));
    const unsigned bpp = FreeImage_GetBPP(bitmap);
    const qsizetype pitch = FreeImage_GetPitch(bitmap);
    const uchar *bits = FreeImage_GetBits(bitmap);
    switch (bpp) {
    case 1: {
        QImage image(bits, w, h, pitch, QImage::Format_Mono);
        image.setColorTable(colourTable(bitmap, 1));
        return image;
    }
    case 8: {
        QImage image(bits, w, h, pitch, QImage::Format_Indexed8);
        image.setColorTable(colourTable(bitmap, 8));
        return image;
    }
    case 24:
        return QImage(bits, w, h, pitch,
                      FREEIMAGE_COLORORDER == FREEIMAGE_COLORORDER_BGR ? QImage::Format_BGR888 : QImage::Format_RGB888);
    case 4: {
        // Qt has no 4-bit format: two pixels a byte, the high nibble first.
        QImage image(w, h, QImage::Format_Indexed8);
        image.setColorTable(colourTable(bitmap, 4));
        for (int row = 0; row < h; ++row) {
            const uchar *in = bits + row * pitch;
            uchar *out = image.scanLine(row);
            for (int col = 0; col < w; ++col)
                out[col] = (col & 1) ? (in[col / 2] & 0x0F) : (in[col / 2] >> 4);
        }
        return image;
    }
    case 32: {
        // The fourth byte is not drawn; Qt's RGB32 wants it 0xFF.
        QImage image(w, h, QImage::Format_RGB32);
        for (int row = 0; row < h; ++row) {
            const BYTE *in = bits + row * pitch;
            auto *out = reinterpret_cast<QRgb *>(image.scanLine(row));
            for (int col = 0; col < w; ++col, in += 4)
                out[col] = qRgb(in[FI_RGBA_RED], in[FI_RGBA_GREEN], in[FI_RGBA_BLUE]);
        }
        return image;
    }
    default:
        return QImage();
    }
}

}

bool DrawImage(FIBITMAP *bitmap, QPainter &surface, int x, int y, int width, int height)
{
    if (!bitmap)
        return false;
    // 16-bit colours and the high-precision types go through a standard bitmap.
    FIBITMAP *converted = nullptr;
    const unsigned bpp = FreeImage_GetBPP(bitmap);
    if (FreeImage_GetImageType(bitmap) != FIT_BITMAP)
        converted = FreeImage_ConvertToType(bitmap, FIT_BITMAP, TRUE);
    else if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        converted = FreeImage_ConvertTo32Bits(bitmap);
    const std::unique_ptr<FIBITMAP, void (*)(FIBITMAP *)> owned(converted, [](FIBITMAP *b) { if (b) FreeImage_Unload(b); });
    const QImage image = bottomUpImage(converted ? converted : bitmap);
    if (image.isNull())
        return false;
    const int w = std::min(width, image.width());
    const int h = std::min(height, image.height());
    if (w > 0 && h > 0) {
        surface.save();
        surface.translate(x, y + h);
        surface.scale(1, -1);
        surface.drawImage(QPoint(0, 0), image, QRect(0, 0, w, h));
        surface.restore();
    }
    return true;
}

QImage ReadImageFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(name.constData(), 0);
    if (format == FIF_UNKNOWN)
        format = FreeImage_GetFIFFromFilename(name.constData());
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format))
        return QImage();
    const std::unique_ptr<FIBITMAP, void (*)(FIBITMAP *)> bitmap(FreeImage_Load(format, name.constData(), 0),
                                                                  [](FIBITMAP *b) { if (b) FreeImage_Unload(b); });
    if (!bitmap)
        return QImage();
    const int width = int(FreeImage_GetWidth(bitmap.get())), height = int(FreeImage_GetHeight(bitmap.get()));
    if (width <= 0 || height <= 0)
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const bool drawn = DrawImage(bitmap.get(), painter, 0, 0, width, height);
    painter.end();
    return drawn ? image : QImage();
}

}
