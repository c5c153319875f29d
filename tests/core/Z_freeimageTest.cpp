// The image library's door: DrawImage pixel by pixel (a PCX file written byte by byte, bitmaps of
// every drawn depth), loading with the header checked first, standard depths, the pixel hand-over, and
// every call failing soundly when the library cannot be loaded.
#include "PcxFixture.h"
#include "ScopedSeam.h"
#include "Z_freeimage.h"

#include <FreeImage.h>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QFile>
#include <QByteArray>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Checks the FreeImage wrapper with pictures built by the tests themselves. The drawing tests
// paint a bitmap onto a surface filled with this colour and let expectDrawn compare both the block
// and its surroundings; the load tests feed saved, damaged or empty input to the loaders; the
// raw-pixel tests turn a bitmap into bytes and back. The last test points the process-wide library
// path at a missing file for one block, then reads a picture again with the path restored. Pixel
// values mostly come from formulas, so that a swapped row, column or channel shows up as a
// different colour.
constexpr QRgb Background = 0xff010203;

QImage surface()
{
    // The blocks expected on this surface leave a margin on all four sides: the furthest reach is
    // column 11 + 5 = 16 of 20 and row 6 + 3 = 9 of 15. Paint that spills over therefore lands
    // where expectDrawn notices it.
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
            // ASSERT leaves this helper at the first wrong pixel, which gives one message instead
            // of up to 300; the calling test itself carries on.
            ASSERT_EQ(image.pixel(px, py), want) << "pixel " << px << "," << py;
        }
}

// Takes 0 to 255. For i = 40 it gives red 40, green 215 and blue 280 & 0xFF = 24. Red alone
// already differs for each index, so a wrong index cannot pass for the right one.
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

    // Loaded by FreeImage directly and not through Z_freeimage::Load, so a failure further down
    // points at the drawing.
    FIBITMAP *bitmap = FreeImage_Load(FIF_PCX, QFile::encodeName(path).constData(), 0);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(FreeImage_GetBPP(bitmap), 8u);
    QImage image = surface();
    {
        // The inner block ends the painter before the image's pixels are compared.
        QPainter painter(&image);
        EXPECT_TRUE(Z_freeimage::DrawImage(bitmap, painter, 3, 2, 7, 5));
    }
    // The raw pointer still belongs to the test after DrawImage, so it is freed here.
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
    // A width of 5 makes the stored lines need padding: at 24 bits, 15 bytes are filled up to 16.
    // Code that took the lines as packed would shift the rows after the first.
    const int bpp = GetParam().bpp, w = 5, h = 3;
    FIBITMAP *bitmap = FreeImage_Allocate(w, h, bpp);
    ASSERT_NE(bitmap, nullptr);
    // Scan line 0 is the bottom row; the drawn top row is scan line h - 1.
    const auto colourAt = [&](int x, int line) -> QRgb {
        // Gives the colour of the index that the loop below stores. At 4 bits, x = 4 and line = 2
        // give (12 + 10) % 16 = 6, spread by 16 to 96, which is red 96, green 159, blue 160.
        if (bpp <= 8)
            return paletteColour(((x * 3 + line * 5) % (1 << bpp)) * (bpp == 8 ? 1 : 16) % 256);
        // No channel overflows a byte in a 5 × 3 picture: red and blue reach 200 at most and green
        // 160.
        return qRgb(x * 50, line * 80, 200 - x * 10);
    };
    if (bpp <= 8) {
        RGBQUAD *palette = FreeImage_GetPalette(bitmap);
        for (int i = 0; i < (1 << bpp); ++i) {
            // The same spread as in colourAt, so entry 6 of a 4-bit palette holds colour 96. The
            // two formulas have to change together.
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
    // A block of no size puts each pixel outside it, so the whole surface must still be Background
    // and the empty function is not called.
    expectDrawn(image, 0, 0, 0, 0, {});
}

struct PcxHeaderCase {
    const char *name;
    // Edits the bytes of a readable file in place, so a case differs from a good file by this one
    // change.
    std::function<void(QByteArray &file)> damage;
};
void PrintTo(const PcxHeaderCase &c, std::ostream *os) { *os << c.name; }

class LyingPcxHeaders : public ::testing::TestWithParam<PcxHeaderCase> {};

TEST_P(LyingPcxHeaders, AreRefusedBeforeTheLibraryDecodesThem)
{
    QByteArray file = pcxFile([](int x, int y) { return x + y; });
    // The undamaged bytes must load first; otherwise the refusal below could have another cause
    // than the edit.
    ASSERT_TRUE(Z_freeimage::LoadFromMemory(file, Z_freeimage::FormatPcx).bitmap);
    GetParam().damage(file);
    const Z_freeimage::Loaded loaded = Z_freeimage::LoadFromMemory(file, Z_freeimage::FormatPcx);
    EXPECT_FALSE(loaded.bitmap);
    EXPECT_EQ(loaded.failure, Z_freeimage::LoadFailure::Unreadable);
}

// The edits use PCX header offsets. A left edge of 9 lies beyond the right edge of a picture 7
// pixels wide, and 700 bytes after the 128-byte header are fewer than the 768 that 256 colours of
// three bytes take.
INSTANTIATE_TEST_SUITE_P(Headers, LyingPcxHeaders, ::testing::Values(
    PcxHeaderCase{"LinesShorterThanTheWidth", [](QByteArray &f) { PutPcxWord(f, 66, 2); }},
    PcxHeaderCase{"TwoPlanes", [](QByteArray &f) { f[65] = 2; }},
    PcxHeaderCase{"FourBitsInOnePlane", [](QByteArray &f) { f[3] = 4; }},
    PcxHeaderCase{"RightEdgeLeftOfTheLeft", [](QByteArray &f) { PutPcxWord(f, 4, 9); }},
    PcxHeaderCase{"UnknownEncoding", [](QByteArray &f) { f[2] = 7; }},
    PcxHeaderCase{"NoRoomForThePalette", [](QByteArray &f) { f.truncate(128 + 700); }},
    PcxHeaderCase{"NotAPcxMark", [](QByteArray &f) { f[0] = 0x0B; }},
    PcxHeaderCase{"HeaderCut", [](QByteArray &f) { f.truncate(100); }}),
    [](const auto &info) { return std::string(info.param.name); });

// An 8-bit bitmap of that size saved in a format, as file bytes.
QByteArray savedPicture(int width, int height, int format)
{
    const Z_freeimage::Bitmap bitmap(FreeImage_Allocate(width, height, 8));
    return Z_freeimage::SaveToMemory(bitmap.get(), format);
}

TEST(Load, ASideOverTheLimitIsTooLargeFromTheHeaderOrThePixels)
{
    // PNG reads its header alone; GIF only whole.
    for (const int format : {Z_freeimage::FormatPng, Z_freeimage::FormatGif}) {
        const QByteArray bytes = savedPicture(41, 3, format);
        // The last argument is the longest side allowed: a width of 41 is refused at 40 and
        // accepted at 41, so the limit itself still passes. FormatUnknown leaves the format to be
        // found from the bytes.
        const Z_freeimage::Loaded wide = Z_freeimage::LoadFromMemory(bytes, Z_freeimage::FormatUnknown, 0, 40);
        EXPECT_EQ(wide.failure, Z_freeimage::LoadFailure::TooLarge) << format;
        EXPECT_EQ(wide.width, 41) << format;
        EXPECT_FALSE(wide.bitmap);
        EXPECT_TRUE(Z_freeimage::LoadFromMemory(bytes, Z_freeimage::FormatUnknown, 0, 41).bitmap) << format;
    }
}

TEST(Load, EmptyAndMissingFilesAreUnreadable)
{
    QTemporaryDir dir;
    QFile empty(dir.path() + "/empty.png");
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // One path exists with no bytes and the other does not exist; both must give the same failure
    // along with some text for it.
    for (const QString &path : {dir.path() + "/empty.png", dir.path() + "/missing.png"}) {
        const Z_freeimage::Loaded loaded = Z_freeimage::Load(path, Z_freeimage::FormatUnknown);
        EXPECT_EQ(loaded.failure, Z_freeimage::LoadFailure::Unreadable);
        EXPECT_FALSE(loaded.reason.isEmpty());
    }
}

TEST(Load, SixteenBitAndHighDynamicRangePicturesBecomeStandard)
{
    const Z_freeimage::Bitmap rgb16(FreeImage_AllocateT(FIT_RGB16, 4, 2));
    auto *pixel = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(rgb16.get(), 0));
    pixel[0] = {0xFFFF, 0x8000, 0x0000};
    const Z_freeimage::Bitmap rgbf(FreeImage_AllocateT(FIT_RGBF, 4, 2));
    // 4.0 lies above the 0 to 1 that a standard depth can show, so the result depends on how the
    // range is squeezed. The channels are therefore compared by order and not by value.
    reinterpret_cast<FIRGBF *>(FreeImage_GetScanLine(rgbf.get(), 0))[0] = {4.0f, 1.0f, 0.0f};
    const QByteArray png = Z_freeimage::SaveToMemory(rgb16.get(), Z_freeimage::FormatPng);
    const QByteArray hdr = Z_freeimage::SaveToMemory(rgbf.get(), FIF_HDR);
    ASSERT_FALSE(png.isEmpty());
    ASSERT_FALSE(hdr.isEmpty());
    for (const QByteArray &bytes : {png, hdr}) {
        const Z_freeimage::Loaded loaded = Z_freeimage::LoadFromMemory(bytes, Z_freeimage::FormatUnknown);
        ASSERT_TRUE(loaded.bitmap);
        EXPECT_EQ(FreeImage_GetImageType(loaded.bitmap.get()), FIT_BITMAP);
        EXPECT_EQ(Z_freeimage::InfoOf(loaded.bitmap.get()).bitsPerPixel, 24);
        // The brightest channel stays the brightest.
        const QRgb corner = Z_freeimage::ToImage(loaded.bitmap.get()).pixel(0, 1);
        EXPECT_GT(qRed(corner), qGreen(corner));
        EXPECT_GT(qGreen(corner), qBlue(corner));
    }
}

class RawPixelDepths : public ::testing::TestWithParam<int> {};

TEST_P(RawPixelDepths, HandOverEveryPixelAndThePaletteAndRefuseDamage)
{
    const int bpp = GetParam();
    const Z_freeimage::Bitmap bitmap(bpp == 32 ? FreeImage_Allocate(9, 4, 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK)
                                               : FreeImage_Allocate(9, 4, bpp));
    for (unsigned y = 0; y < 4; ++y) {
        BYTE *line = FreeImage_GetScanLine(bitmap.get(), int(y));
        // FreeImage_GetLine counts the bytes without padding: 2 at 1 bit and 27 at 24 bits for
        // nine pixels. The cast wraps large sums, so i = 35 and y = 3 at 32 bits store 1328 - 1280
        // = 48.
        for (unsigned i = 0; i < FreeImage_GetLine(bitmap.get()); ++i)
            line[i] = BYTE(i * 37 + y * 11);
    }
    // Depths above 8 bits have no palette to fill.
    if (bpp <= 8)
        for (int i = 0; i < (1 << bpp); ++i)
            FreeImage_GetPalette(bitmap.get())[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i * 3), 0};
    const QByteArray raw = Z_freeimage::RawPixels(bitmap.get());
    const Z_freeimage::Bitmap back = Z_freeimage::FromRawPixels(raw);
    ASSERT_TRUE(back);
    EXPECT_EQ(Z_freeimage::RawPixels(back.get()), raw);
    // The pictures are compared as well, because a mistake made alike in both directions would
    // leave the bytes equal.
    EXPECT_EQ(Z_freeimage::ToImage(back.get()), Z_freeimage::ToImage(bitmap.get()));
    // The length has to fit exactly: one byte too few is refused, and so is one too many.
    EXPECT_FALSE(Z_freeimage::FromRawPixels(raw.left(raw.size() - 1)));
    EXPECT_FALSE(Z_freeimage::FromRawPixels(raw + 'x'));
    // Bytes 4 and 5 carry the width. Raising it while the data stays the same claims far more
    // pixels than there are bytes.
    QByteArray tooWide = raw;
    tooWide[4] = char(0xFF);
    tooWide[5] = char(0xFF);  // 65535 pixels
    EXPECT_FALSE(Z_freeimage::FromRawPixels(tooWide));
}

INSTANTIATE_TEST_SUITE_P(Bits, RawPixelDepths, ::testing::Values(1, 4, 8, 24, 32));

}

// Without the library every call fails as for a bad picture, nothing crashes, and the reason (naming the
// file that was tried) is told once however many calls fail; once it can be loaded again, pictures read.
TEST(MissingLibrary, EveryCallFailsAndTheReasonIsToldOnce)
{
    QTemporaryDir dir;
    const QString picture = dir.path() + "/picture.png";
    const QImage colours = QImage(6, 4, QImage::Format_RGB32);
    ASSERT_TRUE(QImage(colours).save(picture));
    // Made while the library still loads, so the calls that need a bitmap or raw bytes get good
    // ones later.
    const Z_freeimage::Bitmap before = Z_freeimage::FromImage(colours);
    const QByteArray raw = Z_freeimage::RawPixels(before.get());
    ASSERT_FALSE(raw.isEmpty());

    const QString missing = dir.path() + "/libfreeimage-missing.so.3";
    // Lives outside the block because the reporter writes to it by reference and it is checked
    // again afterwards.
    QStringList told;
    {
        ProcessState &process = TheProcessState();
        const ScopedSeam library(process.seams.imageLibrary, missing);
        const ScopedSeam reporter(process.seams.imageLibraryMissing,
                                  std::function<void(const QString &)>([&](const QString &reason) { told << reason; }));
        // Starts from false so that the notice is given here even if an earlier failure has
        // already shown it.
        const ScopedSeam shown(process.imageLibraryFailureShown, false);

        const Z_freeimage::Loaded loaded = Z_freeimage::Load(picture, Z_freeimage::FormatUnknown);
        EXPECT_EQ(loaded.failure, Z_freeimage::LoadFailure::Unreadable);
        EXPECT_FALSE(loaded.bitmap);
        EXPECT_TRUE(loaded.reason.contains("image library")) << qPrintable(loaded.reason);
        EXPECT_TRUE(loaded.reason.contains(missing)) << qPrintable(loaded.reason);
        EXPECT_TRUE(Z_freeimage::ReadPicture(picture).isNull());
        EXPECT_FALSE(Z_freeimage::FromImage(colours));
        EXPECT_FALSE(Z_freeimage::FromRawPixels(raw));
        EXPECT_TRUE(Z_freeimage::QuantizedGif(colours).isEmpty());
        EXPECT_TRUE(Z_freeimage::SaveToMemory(before.get(), Z_freeimage::FormatBmp).isEmpty());
        EXPECT_TRUE(Z_freeimage::PngBytes(before.get(), false).isEmpty());
        EXPECT_TRUE(Z_freeimage::PcxPicture(before.get(), false).pixels.isEmpty());
        QImage target = surface();
        QPainter painter(&target);
        // The bitmap is not null, so this false comes from the missing library and not from the
        // case in NullBitmapDrawsNothing.
        EXPECT_FALSE(Z_freeimage::DrawImage(before.get(), painter, 0, 0, 6, 4));
        EXPECT_TRUE(Z_freeimage::LibraryFailure().contains(missing));
        // Nine picture calls have failed by now, yet one notice came. ASSERT is needed because
        // told[0] does not exist in an empty list.
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].contains(missing)) << qPrintable(told[0]);
    }
    // The failure must not stick: with the path restored the reason is empty again.
    EXPECT_TRUE(Z_freeimage::LibraryFailure().isEmpty());
    EXPECT_EQ(Z_freeimage::ReadPicture(picture).size(), QSize(6, 4));
    EXPECT_EQ(told.size(), 1);
}
