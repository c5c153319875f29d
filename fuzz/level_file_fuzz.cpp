// libFuzzer target: any bytes as a level file are decoded through the shipped levelheader.ini or
// refused with a reason, never read beyond their end; a decoded level's map lies inside the file and
// its custom elements and envelopes are read without a crash.
#include "LevelFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static LevelFile::Formats formats(QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/levelheader.ini"));
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    LevelFile::Level level;
    const LevelFile::Result result = LevelFile::Decode(bytes, formats, level);
    if (!result.ok()) {
        if (result.outcome == LevelFile::Result::Damaged && result.reason.isEmpty())
            abort();
        return 0;
    }
    if (level.mapEnd > bytes.size() || level.offsets[LevelFile::Mapdata] < 0)
        abort();
    long sum = 0;
    for (int y = 0; y < level.height; ++y)
        for (int x = 0; x < level.width; ++x)
            sum += level.Cell(x, y);
    for (const LevelFile::CustomElement &element : LevelFile::ListCustomElements(level, formats.Records())) {
        if (element.number < 1 || element.number > LevelFile::CustomCount || element.name.size() > 30)
            abort();
    }
    for (const QString &text : LevelFile::ReadEnvelopes(level, formats.Records()))
        sum += text.size();
    return sum == -1;
}
