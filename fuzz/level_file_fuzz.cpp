// libFuzzer target: any bytes as a level file are decoded through the shipped levelheader.ini or
// refused with a reason, never read beyond their end; a decoded level's map lies inside the file and
// its custom elements and envelopes are read without a crash.
#include "LevelFile.h"

#include <algorithm>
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
    // The corners and a diagonal reach the map's bounds without visiting every cell of a big level.
    long sum = 0;
    for (int i = 0; i < std::max(level.width, level.height); ++i)
        sum += level.Cell(std::min(i, level.width - 1), std::min(i, level.height - 1));
    if (level.width > 0 && level.height > 0)
        sum += level.Cell(level.width - 1, 0) + level.Cell(0, level.height - 1);
    for (const LevelFile::CustomElement &element : LevelFile::ListCustomElements(level, formats.Records())) {
        if (element.number < 1 || element.number > LevelFile::CustomCount || element.name.size() > 30)
            abort();
    }
    for (const QString &text : LevelFile::ReadEnvelopes(level, formats.Records()))
        sum += text.size();
    return sum == -1;
}
