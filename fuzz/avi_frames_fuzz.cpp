// libFuzzer target: any bytes as an AVI file, read from memory, end in an outcome without a crash;
// every frame handed out is 32 × 32 BGR.
#include "AviFrames.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    int frames = 0;
    AviFrames::ReadFrames(device, 32, 32, [&frames](const AviFrames::Frame &frame) {
        if (frame.width != 32 || frame.height != 32 || frame.bgr.size() != 32 * 32 * 3)
            abort();
        return ++frames < 64;  // bounded, as the tool's strip is
    });
    return 0;
}
