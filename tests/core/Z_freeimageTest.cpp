// DrawImage pixel by pixel: a PCX file written here byte by byte, and bitmaps of every drawn depth.
#include "PcxFixture.h"
#include "Z_freeimage.h"

#include <FreeImage.h>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>
#include <functional>

namespace {

constexpr QRgb Background = 0xff010203;

QImage surface()
{
    QImage image(20, 15, QImage::Format_ARGB32);
    image.fill(Background);
    return image;
}

// Checks that the w × h block at (x, y) holds expected(col, row) and every other pixel is untouched.
void expectDrawn(const QImage &image, int x, int y, int w, int h, const std::function<QRgb(int, int)> &expected)
{
    for (int py = 0; py < image.height(); ++py)
        for (int px = 0; px < image.width(); ++px) {
            const bool inside = px >= x && px < x + w && py >= y && py < y + h;
            const QRgb want = inside ? expected(px - x, py - y) : Background;
            ASSERT_EQ(image.pixel(px, py), want) << "pixel " << px << "," << py;
        }
}

QRgb paletteColour(int i)
{
    return qRgb(i, 255 - i, (i * 7) & 0xFF);
}

// An 8-bit PCX of 7 × 5 pixels (lines padded to 8 bytes), run-length encoded, with its 256 colours.
QByteArray pcxFile(const std::function<int(int, int)> &index)
{
    return EightBitPcx(7, 5, index, paletteColour);
}

TEST(DrawImage, EightBitPcxLandsRightSideUpWithItsPalette)
{
    // Row 2 holds a run of four equal pixels; indexes from 0xC0 up need the run form in the file.
    const auto index = [](int x, int y) { return y == 2 && x >= 2 && x < 6 ? 0xC7 : (y * 7 + x) * 11 % 256; };
    QTemporaryDir dir;
    const QString path = dir.path() + "/tile.pcx";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pcxFile(index));
    file.close();

    FIBITMAP *bitmap = FreeImage_Load(FIF_PCX, QFile::encodeName(path).constData(), 0);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(FreeImage_GetBPP(bitmap), 8u);
    QImage image = surface();
    {
        QPainter painter(&image);
        EXPECT_TRUE(Z_freeimage::DrawImage(bitmap, painter, 3, 2, 7, 5));
    }
    FreeImage_Unload(bitmap);
    expectDrawn(image, 3, 2, 7, 5, [&](int col, int row) { return paletteColour(index(col, row)); });
}

struct DepthCase {
    const char *name;
    int bpp;
};
void PrintTo(const DepthCase &c, std::ostream *os) { *os << c.name; }

class Depths : public ::testing::TestWithParam<DepthCase> {};

TEST_P(Depths, DrawEveryPixelInItsColour)
{
    const int bpp = GetParam().bpp, w = 5, h = 3;
    FIBITMAP *bitmap = FreeImage_Allocate(w, h, bpp);
    ASSERT_NE(bitmap, nullptr);
    // Scan line 0 is the bottom row; the drawn top row is scan line h - 1.
    const auto colourAt = [&](int x, int line) -> QRgb {
        if (bpp <= 8)
            return paletteColour(((x * 3 + line * 5) % (1 << bpp)) * (bpp == 8 ? 1 : 16) % 256);
        return qRgb(x * 50, line * 80, 200 - x * 10);
    };
    if (bpp <= 8) {
        RGBQUAD *palette = FreeImage_GetPalette(bitmap);
        for (int i = 0; i < (1 << bpp); ++i) {
            const QRgb c = paletteColour(i * (bpp == 8 ? 1 : 16) % 256);
            palette[i].rgbRed = static_cast<BYTE>(qRed(c));
            palette[i].rgbGreen = static_cast<BYTE>(qGreen(c));
            palette[i].rgbBlue = static_cast<BYTE>(qBlue(c));
        }
    }
    for (int line = 0; line < h; ++line)
        for (int x = 0; x < w; ++x) {
            if (bpp <= 8) {
                BYTE index = static_cast<BYTE>((x * 3 + line * 5) % (1 << bpp));
                ASSERT_TRUE(FreeImage_SetPixelIndex(bitmap, x, line, &index));
            } else {
                const QRgb c = colourAt(x, line);
                RGBQUAD quad{};
                quad.rgbRed = static_cast<BYTE>(qRed(c));
                quad.rgbGreen = static_cast<BYTE>(qGreen(c));
                quad.rgbBlue = static_cast<BYTE>(qBlue(c));
                quad.rgbReserved = 0;  // a 32-bit bitmap's fourth byte is not drawn
                ASSERT_TRUE(FreeImage_SetPixelColor(bitmap, x, line, &quad));
            }
        }
    QImage image = surface();
    {
        QPainter painter(&image);
        EXPECT_TRUE(Z_freeimage::DrawImage(bitmap, painter, 11, 6, w, h));
    }
    FreeImage_Unload(bitmap);
    expectDrawn(image, 11, 6, w, h, [&](int col, int row) { return colourAt(col, h - 1 - row); });
}

INSTANTIATE_TEST_SUITE_P(Bits, Depths, ::testing::Values(
    DepthCase{"OneBitPaletted", 1}, DepthCase{"FourBitPaletted", 4}, DepthCase{"EightBitPaletted", 8},
    DepthCase{"TwentyFourBit", 24}, DepthCase{"ThirtyTwoBitAlphaUnused", 32}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DrawImage, NullBitmapDrawsNothing)
{
    QImage image = surface();
    {
        QPainter painter(&image);
        EXPECT_FALSE(Z_freeimage::DrawImage(nullptr, painter, 0, 0, 5, 5));
    }
    expectDrawn(image, 0, 0, 0, 0, {});
}

}
