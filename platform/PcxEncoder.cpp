// The PCX writer: header, run-length encoded plane lines and the 8-bit palette.
#include "PcxEncoder.h"

#include <cstring>

namespace PcxEncoder {

namespace {

// Encode checks the picture, sizes the output for the worst case, then writes header, encoded
// lines and any palette through one advancing pointer, and last cuts the buffer to the bytes used.
// No write is checked against the buffer's end, so the size estimate must cover whatever
// encodeLine can emit.
constexpr int HeaderSize = 128;
// The count shares its byte with the two marker bits of 0xC0, which leaves six bits for it.
constexpr int MaxRun = 63;

void putWord(char *at, int value)
{
    at[0] = char(value & 0xFF);
    at[1] = char((value >> 8) & 0xFF);
}

void writeHeader(char *header, const Picture &picture, int planes, int bytesPerLine)
{
    std::memset(header, 0, HeaderSize);
    header[0] = 0x0A;
    header[1] = 5;
    header[2] = 1;
    header[3] = 8;
    // The header takes the last column and row, not the size: a width of 640 is stored as 639.
    putWord(header + 8, picture.width - 1);
    putWord(header + 10, picture.height - 1);
    putWord(header + 12, 72);
    putWord(header + 14, 72);
    header[65] = char(planes);
    putWord(header + 66, bytesPerLine);
    putWord(header + 68, 1);  // colour palette
}

// Encodes one plane line; returns the position after it. A run never reaches past the line.
char *encodeLine(const unsigned char *line, int length, char *out)
{
    int i = 0;
    while (i < length) {
        const unsigned char value = line[i];
        int run = 1;
        while (run < MaxRun && i + run < length && line[i + run] == value)
            ++run;
        // A lone byte below 0xC0 goes out bare; a higher one would read as a count, so it gets a
        // count of one: C5 becomes C1 C5, while 07 07 07 becomes C3 07.
        if (run > 1 || value >= 0xC0)
            *out++ = char(0xC0 | run);
        *out++ = char(value);
        i += run;
    }
    return out;
}

}

Result Encode(const Picture &picture, QByteArray &bytes)
{
    // Cleared before the checks, so a refused picture leaves no old bytes behind.
    bytes.clear();
    const int w = picture.width, h = picture.height;
    if (w < 1 || h < 1 || w > MaxSide || h > MaxSide)
        return {false, QStringLiteral("A PCX image must be 1 to %1 pixels a side, not %2 × %3.").arg(MaxSide).arg(w).arg(h)};
    const bool paletted = picture.bitsPerPixel == 8;
    if (!paletted && picture.bitsPerPixel != 24)
        return {false, QStringLiteral("A PCX image is written with 8 or 24 bits a pixel.")};
    const int planes = paletted ? 1 : 3;
    // Rows must be packed without padding, since the loop below steps by exactly w * planes bytes.
    if (picture.pixels.size() != qsizetype(w) * h * planes || (paletted && picture.palette.size() != 768))
        return {false, QStringLiteral("The image's pixels do not match its size.")};

    // Rounds up to an even length: 5 becomes 6, 6 stays 6.
    const int bytesPerLine = (w + 1) & ~1;
    // Worst case: every byte of every plane line takes two bytes.
    bytes.resize(HeaderSize + qsizetype(2) * bytesPerLine * planes * h + (paletted ? 769 : 0));
    char *out = bytes.data();
    writeHeader(out, picture, planes, bytesPerLine);
    out += HeaderSize;

    QByteArray lineBuffer(bytesPerLine, '\0');  // the padding byte stays 0
    auto *line = reinterpret_cast<unsigned char *>(lineBuffer.data());
    const auto *pixels = reinterpret_cast<const unsigned char *>(picture.pixels.constData());
    for (int y = 0; y < h; ++y) {
        const unsigned char *row = pixels + qsizetype(y) * w * planes;
        if (paletted) {
            std::memcpy(line, row, size_t(w));
            out = encodeLine(line, bytesPerLine, out);
            continue;
        }
        // Gathers every third byte, so each colour of the row becomes a line of its own, in the
        // order the pixel stores them.
        for (int plane = 0; plane < 3; ++plane) {
            for (int x = 0; x < w; ++x)
                line[x] = row[x * 3 + plane];
            out = encodeLine(line, bytesPerLine, out);
        }
    }
    if (paletted) {
        *out++ = 0x0C;
        std::memcpy(out, picture.palette.constData(), 768);
        out += 768;
    }
    bytes.truncate(out - bytes.constData());
    return {};
}

}
