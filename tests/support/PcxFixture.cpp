// 8-bit PCX files for tests.
#include "PcxFixture.h"

#include <QFile>

// Builds 8-bit PCX images in memory from two functions, one giving the colour index of a pixel and
// one the colour of an index. The encoder writes a 128-byte header, run-length coded rows and then
// the palette. The numbered tiles supply both functions, so that a 32 × 32 cut from the picture
// shows which tile it is. Words are stored low byte first.
void PutPcxWord(QByteArray &bytes, int at, int value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

namespace {

// 5 x 7 digit shapes, one row a byte, the top row first.
constexpr unsigned char Digits[10][7] = {
    {14, 17, 19, 21, 25, 17, 14}, {4, 12, 4, 4, 4, 4, 14},    {14, 17, 1, 2, 4, 8, 31},
    {31, 2, 4, 2, 1, 17, 14},     {2, 6, 10, 18, 31, 2, 2},   {31, 16, 30, 1, 1, 17, 14},
    {6, 8, 16, 30, 17, 17, 14},   {31, 1, 2, 4, 8, 8, 8},     {14, 17, 17, 14, 17, 17, 14},
    {14, 17, 17, 15, 1, 2, 12},
};

}

QByteArray EightBitPcx(int width, int height, const std::function<int(int, int)> &index,
                       const std::function<QRgb(int)> &palette)
{
    // Rows are padded to an even length: a width of 33 gives 34 bytes.
    const int bytesPerLine = width + (width & 1);
    QByteArray bytes(128, '\0');
    bytes[0] = 0x0A;
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = 8;
    // The header holds the last column and row, not the size: 32 is stored as 31.
    PutPcxWord(bytes, 8, width - 1);
    PutPcxWord(bytes, 10, height - 1);
    PutPcxWord(bytes, 12, 72);
    PutPcxWord(bytes, 14, 72);
    bytes[65] = 1;
    PutPcxWord(bytes, 66, bytesPerLine);
    PutPcxWord(bytes, 68, 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < bytesPerLine;) {
            const int value = x < width ? index(x, y) : 0;
            int run = 1;
            // A count has six bits, hence at most 63. Stopping at the width keeps index from being
            // asked for the padding column.
            while (run < 63 && x + run < width && index(x + run, y) == value)
                ++run;
            // Bytes from 0xC0 up would be read as counts, so even a single one needs a count
            // before it: one pixel of 254 becomes C1 FE.
            if (run > 1 || value >= 0xC0)
                bytes.append(static_cast<char>(0xC0 | run));
            bytes.append(static_cast<char>(value));
            x += run;
        }
    }
    // Marks the palette, which readers look for 769 bytes before the end of the file.
    bytes.append(static_cast<char>(0x0C));
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = palette(i);
        bytes.append(static_cast<char>(qRed(colour)));
        bytes.append(static_cast<char>(qGreen(colour)));
        bytes.append(static_cast<char>(qBlue(colour)));
    }
    return bytes;
}

QByteArray NumberedTilesPcx(int width, int height)
{
    // At least 1, so that a picture narrower than 32 still numbers its tiles downwards.
    const int perRow = std::max(1, width / 32);
    const auto index = [perRow](int x, int y) {
        const int tile = (y / 32) * perRow + x / 32;
        const int px = x % 32, py = y % 32;
        const QString digits = QString::number(tile);
        // Centres the number, six columns a digit: "12" starts at column 10, with its digits in
        // columns 10 to 14 and 16 to 20 and a gap between.
        const int left = 16 - int(digits.size()) * 3, top = 12;
        const int d = (px - left) / 6;
        if (px >= left && py >= top && py < top + 7 && d < digits.size() && (px - left) % 6 < 5) {
            // Bit 4 is the leftmost of a digit's five columns.
            const int bit = 4 - (px - left) % 6;
            if (Digits[digits[d].digitValue()][py - top] & (1 << bit))
                return 255;
        }
        if (px == 0 || py == 0)
            return 254;
        // Uses 1 to 250, clear of the line and digit colours. Tile 250 has the colour of tile 0
        // again, and only the number tells them apart.
        return 1 + tile % 250;
    };
    const auto palette = [](int i) {
        if (i == 255)
            return qRgb(255, 255, 255);
        if (i == 254)
            return qRgb(0, 0, 0);
        return qRgb((i * 53) % 200 + 30, (i * 97) % 200 + 30, (i * 31) % 200 + 30);
    };
    return EightBitPcx(width, height, index, palette);
}

bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
