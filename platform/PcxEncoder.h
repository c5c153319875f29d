// PCX files as the game reads them: 8 bits with a 256-colour palette, or 24 bits in three planes.
#pragma once
#include "FileIO.h"

#include <QByteArray>

namespace PcxEncoder {

// The game reads no picture with a side over this many pixels.
constexpr int MaxSide = 32768;

struct Picture {
    int width = 0, height = 0;
    int bitsPerPixel = 24;  // 8: one palette index a pixel; 24: red, green and blue bytes a pixel
    QByteArray pixels;      // rows from the top, without padding
    QByteArray palette;     // 8 bits: 768 bytes, red, green and blue of each of the 256 colours
};

// The whole file: the 128-byte header (0x0A, version 5, run-length encoded, 72 dpi), then each row's
// plane lines run-length encoded on their own, each an even number of bytes long (a padding byte of 0
// for odd widths); runs of 2 to 63 equal bytes and any byte from 0xC0 up are written as a count byte
// (0xC0 + count) and the value. 8-bit files end with 0x0C and the palette.
// A side of 0 or over MaxSide, or pixels or palette of the wrong size, fail and leave `bytes` empty.
Result Encode(const Picture &picture, QByteArray &bytes);

}
