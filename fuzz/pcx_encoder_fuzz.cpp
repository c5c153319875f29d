// libFuzzer target: any small picture (size, depth, palette and pixels taken from the input) is
// written as PCX and read back by FreeImage's PCX reader with every pixel and colour as it was.
#include "PcxEncoder.h"
#include "Z_freeimage.h"

#include <FreeImage.h>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    PcxEncoder::Picture picture;
    // FreeImage reads no PCX with a side of 1 pixel; the game does.
    picture.width = 2 + data[0] % 96;
    picture.height = 2 + data[1] % 12;
    picture.bitsPerPixel = data[2] & 1 ? 24 : 8;
    const int channels = picture.bitsPerPixel / 8;
    // Bytes past the input repeat it, so that every input makes a whole picture.
    size_t at = 3;
    const auto next = [&]() -> char { return char(size > 3 ? data[3 + (at++ - 3) % (size - 3)] : 0); };
    for (int i = 0; i < picture.width * picture.height * channels; ++i)
        picture.pixels.append(next());
    if (picture.bitsPerPixel == 8)
        for (int i = 0; i < 768; ++i)
            picture.palette.append(next());

    QByteArray bytes;
    if (!PcxEncoder::Encode(picture, bytes).ok)
        abort();
    const Z_freeimage::Loaded loaded = Z_freeimage::LoadFromMemory(bytes, Z_freeimage::FormatPcx);
    if (!loaded.bitmap)
        abort();
    // The encoder's own reading of a bitmap gives the picture back.
    const PcxEncoder::Picture back = Z_freeimage::PcxPicture(loaded.bitmap.get(), false);
    if (back.width != picture.width || back.height != picture.height || back.bitsPerPixel != picture.bitsPerPixel
        || back.pixels != picture.pixels || back.palette != picture.palette)
        abort();
    return 0;
}
