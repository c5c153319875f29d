// The PCX writer byte for byte on a small picture, and round trips of every depth through FreeImage's
// PCX reader, which reads PCX files the way the game does.
#include "PcxEncoder.h"
#include "TempTree.h"
#include "Z_freeimage.h"

#include <FreeImage.h>
#include <QFile>
#include <gtest/gtest.h>
#include <functional>

namespace {

// PcxEncoder::Encode is checked from two sides. A small hand-made picture is compared with its
// exact header, run-length and palette bytes, and a width on either side of the limit is tried.
// Then generated bitmaps of several depths pass through Z_freeimage::PcxPicture and the encoder
// into a temporary file, which FreeImage loads for a comparison of palette and pixels. The helpers
// here build the inputs and expected bytes by fixed formulas, so a failure repeats exactly.
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int v : values)
        bytes.append(char(v));
    return bytes;
}

// Gives 768 bytes as red, green, blue triples. The channels follow different formulas, so swapped
// channels or shifted entries show up: entry 100 is 100, 155, 44, the last from 300 & 0xFF.
QByteArray testPalette()
{
    QByteArray palette;
    for (int i = 0; i < 256; ++i)
        palette += bytesOf({i, 255 - i, (i * 3) & 0xFF});
    return palette;
}

TEST(PcxEncoder, WritesAnOddWidthEightBitPictureByteForByte)
{
    // Row 0: a run of 64, then 0xC0, 0xFF and a lone 5; row 1: 66 zeros and 0xC5. 67 pixels a row
    // give 68 bytes a line, the last one a padding 0.
    PcxEncoder::Picture picture;
    picture.width = 67;
    picture.height = 2;
    picture.bitsPerPixel = 8;
    // Rows are stored top first and without padding, 2 * 67 = 134 bytes; the encoder has to add
    // the padding itself.
    picture.pixels = QByteArray(64, '\x05') + bytesOf({0xC0, 0xFF, 0x05}) + QByteArray(66, '\0') + bytesOf({0xC5});
    picture.palette = testPalette();

    QByteArray header(128, '\0');
    // Numbers are stored low byte first. The corners are inclusive, so 67 by 2 pixels gives a
    // right edge of 66 and a bottom edge of 1.
    header.replace(0, 18, bytesOf({0x0A, 5, 1, 8, 0, 0, 0, 0, 66, 0, 1, 0, 72, 0, 72, 0}) + QByteArray(2, '\0'));
    header[65] = 1;
    // Bytes per line must be even, so 67 is rounded up to 68; the high byte at 67 stays 0.
    header[66] = 68;
    header[68] = 1;
    // A byte with its top two bits set is a count of up to 63. Thus 64 fives become FF 05 and a
    // lone 05, and 66 zeros become FF 00 and C3 00. Pixels of 0xC0 or more would be taken for
    // counts, so even a single one is written after C1. Row 0's padding zero is not joined to the
    // zeros of row 1, since runs end with the line. The byte 0C announces the palette.
    const QByteArray expected = header
                                + bytesOf({0xFF, 0x05, 0x05, 0xC1, 0xC0, 0xC1, 0xFF, 0x05, 0x00})
                                + bytesOf({0xFF, 0x00, 0xC3, 0x00, 0xC1, 0xC5, 0x00})
                                + bytesOf({0x0C}) + testPalette();
    QByteArray written;
    ASSERT_TRUE(PcxEncoder::Encode(picture, written).ok);
    // Compared as spaced hex, so a failure shows readable bytes.
    EXPECT_EQ(written.toHex(' '), expected.toHex(' '));
}

TEST(PcxEncoder, RefusesASideOverTheGamesLimit)
{
    PcxEncoder::Picture picture;
    picture.bitsPerPixel = 8;
    picture.palette = testPalette();
    picture.height = 1;
    for (const int width : {32768, 32769}) {
        picture.width = width;
        picture.pixels = QByteArray(width, '\x07');
        // Starts with old content to show that a refusal empties the output.
        QByteArray written("old");
        EXPECT_EQ(PcxEncoder::Encode(picture, written).ok, width == 32768) << width;
        EXPECT_EQ(written.isEmpty(), width == 32769) << width;
    }
}

// EightBit and Grey have the same depth and differ in their palettes.
enum class Kind { OneBit, FourBit, EightBit, Grey, TwentyFour, ThirtyTwo, Sixteen };

// The name is a borrowed pointer, so its string must outlive the case; roundTripCases keeps those
// strings.
struct RoundTripCase {
    const char *name;
    Kind kind;
    int width;
};
void PrintTo(const RoundTripCase &c, std::ostream *os) { *os << c.name; }

using Bitmap = Z_freeimage::Bitmap;

// A 3-row bitmap of the kind with varied pixels; paletted kinds get a palette of their own.
Bitmap sourceBitmap(Kind kind, int width)
{
    const int height = 3;
    const int bpp = kind == Kind::OneBit ? 1 : kind == Kind::FourBit ? 4 : kind == Kind::EightBit || kind == Kind::Grey ? 8
                  : kind == Kind::TwentyFour ? 24 : kind == Kind::ThirtyTwo ? 32 : 16;
    // At 16 bits the masks tell FreeImage how red, green and blue share the word, here 5, 6 and 5
    // bits.
    Bitmap bitmap(kind == Kind::Sixteen ? FreeImage_Allocate(width, height, 16, FI16_565_RED_MASK, FI16_565_GREEN_MASK, FI16_565_BLUE_MASK)
                                        : FreeImage_Allocate(width, height, bpp));
    if (bpp <= 8) {
        RGBQUAD *palette = FreeImage_GetPalette(bitmap.get());
        for (int i = 0; i < (1 << bpp); ++i) {
            const int grey = i * 255 / ((1 << bpp) - 1);
            palette[i] = kind == Kind::Grey ? RGBQUAD{BYTE(grey), BYTE(grey), BYTE(grey), 0}
                                            : RGBQUAD{BYTE(i * 5), BYTE(200 - i / 2), BYTE(i * 11), 0};
        }
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (bpp <= 8) {
                // Makes short runs of three equal pixels and shifts them by row; the remainder
                // keeps the index inside the palette. With 16 colours, row 1 starts at index 7 and
                // row 2 at 14.
                BYTE index = BYTE((x / 3 + y * 7) % (1 << bpp));
                FreeImage_SetPixelIndex(bitmap.get(), x, y, &index);
            } else if (kind == Kind::Sixteen) {
                auto *line = reinterpret_cast<WORD *>(FreeImage_GetScanLine(bitmap.get(), y));
                // Written as a raw word, so the low bits of the channels vary too. The largest
                // value here, at x = 64 and y = 2, is 62590.
                line[x] = WORD((x * 977 + y * 31) & 0xFFFF);
            } else {
                RGBQUAD colour{BYTE(x * 4), BYTE(y * 60 + x % 5), BYTE(255 - x), BYTE(x * 3)};
                FreeImage_SetPixelColor(bitmap.get(), x, y, &colour);
            }
        }
    return bitmap;
}

class PcxRoundTrips : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(PcxRoundTrips, FreeImageReadsBackTheSamePixelsAndPalette)
{
    const RoundTripCase &c = GetParam();
    const Bitmap source = sourceBitmap(c.kind, c.width);
    ASSERT_TRUE(source);
    QByteArray bytes;
    ASSERT_TRUE(PcxEncoder::Encode(Z_freeimage::PcxPicture(source.get(), false), bytes).ok);
    TempTree tree;
    tree.write("picture.pcx", bytes);
    const Bitmap loaded(FreeImage_Load(FIF_PCX, QFile::encodeName(tree.at("picture.pcx")).constData(), 0));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(int(FreeImage_GetWidth(loaded.get())), c.width);
    ASSERT_EQ(FreeImage_GetHeight(loaded.get()), 3u);
    const bool paletted = FreeImage_GetBPP(source.get()) <= 8;
    // Sources of 1 and 4 bits come back with 8 bits a pixel, and the deeper ones with 24.
    ASSERT_EQ(FreeImage_GetBPP(loaded.get()), paletted ? 8u : 24u);
    if (paletted) {
        // Compares as many entries as the source has, such as 16 for FourBit, since the loaded
        // palette is larger for the shallow depths.
        const unsigned used = FreeImage_GetColorsUsed(source.get());
        const RGBQUAD *was = FreeImage_GetPalette(source.get()), *is = FreeImage_GetPalette(loaded.get());
        for (unsigned i = 0; i < used; ++i)
            ASSERT_TRUE(was[i].rgbRed == is[i].rgbRed && was[i].rgbGreen == is[i].rgbGreen && was[i].rgbBlue == is[i].rgbBlue) << i;
    }
    // 16-bit colours are compared as widened to 24 bits.
    const Bitmap expected(FreeImage_GetBPP(source.get()) == 16 ? FreeImage_ConvertTo24Bits(source.get()) : FreeImage_Clone(source.get()));
    // Both bitmaps use FreeImage's bottom-up row order, so equal y means the same row, and a
    // picture stored upside down would fail.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < c.width; ++x) {
            if (paletted) {
                BYTE was = 0, is = 0;
                FreeImage_GetPixelIndex(expected.get(), x, y, &was);
                FreeImage_GetPixelIndex(loaded.get(), x, y, &is);
                ASSERT_EQ(was, is) << x << "," << y;
            } else {
                RGBQUAD was{}, is{};
                FreeImage_GetPixelColor(expected.get(), x, y, &was);
                FreeImage_GetPixelColor(loaded.get(), x, y, &is);
                // The fourth byte is left out, because the file loads as 24 bits and carries no
                // alpha.
                ASSERT_TRUE(was.rgbRed == is.rgbRed && was.rgbGreen == is.rgbGreen && was.rgbBlue == is.rgbBlue) << x << "," << y;
            }
        }
}

std::vector<RoundTripCase> roundTripCases()
{
    const std::pair<const char *, Kind> kinds[] = {{"OneBit", Kind::OneBit}, {"FourBit", Kind::FourBit},
                                                   {"EightBit", Kind::EightBit}, {"Grey", Kind::Grey},
                                                   {"TwentyFourBit", Kind::TwentyFour}, {"ThirtyTwoBit", Kind::ThirtyTwo},
                                                   {"SixteenBit", Kind::Sixteen}};
    // Static, because the cases hold pointers into these strings after the function has returned.
    static std::vector<std::string> names;
    std::vector<RoundTripCase> cases;
    // Without the room reserved, growth could move the strings and leave earlier name pointers
    // dangling. It fits the 7 * 4 = 28 names of one call, so the function is meant to be called
    // once.
    names.reserve(std::size(kinds) * 4);
    for (const auto &[name, kind] : kinds)
        for (const int width : {2, 63, 64, 65}) {
            // Widths 63 and 65 need a padding byte in each line, while 2 and 64 do not. The names
            // hold just letters and digits, as Google Test requires.
            names.push_back(std::string(name) + "Wide" + std::to_string(width));
            cases.push_back({names.back().c_str(), kind, width});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Depths, PcxRoundTrips, ::testing::ValuesIn(roundTripCases()),
                         [](const auto &info) { return std::string(info.param.name); });

}
