// libFuzzer target: any bytes as a PCX file go through the header check and the image library's PCX
// reader without a crash, and a picture that loads is standard and within the game's limit.
#include "Z_freeimage.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    // A small limit keeps each run quick (a large picture costs a full decode); the header check is the
    // same for any limit.
    constexpr int maxSide = 256;
    const Z_freeimage::Loaded loaded = Z_freeimage::LoadFromMemory(bytes, Z_freeimage::FormatPcx, 0, maxSide);
    if (!loaded.bitmap)
        return 0;
    const Z_freeimage::Info info = Z_freeimage::InfoOf(loaded.bitmap.get());
    if (info.width < 1 || info.height < 1 || info.width > maxSide || info.height > maxSide)
        abort();
    if (Z_freeimage::PcxPicture(loaded.bitmap.get(), false).pixels.isEmpty())
        abort();
    return 0;
}
