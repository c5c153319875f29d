// libFuzzer target: the scans for custom element and envelope records after a level's map, straight
// on any bytes, without a header that has to decode first. The input's first four bytes place the map:
// a flag byte (bit 0: the kind has no Mapsize field), the Mapsize field (2 bytes, high first) and the
// map's end; the rest is the file.
#include "LevelFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static LevelFile::Formats formats(QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/levelheader.ini"));
    if (size < 4)
        return 0;
    LevelFile::Level level;
    level.bytes = QByteArray(reinterpret_cast<const char *>(data) + 4, qsizetype(size) - 4);
    level.offsets.fill(LevelFile::NotAvailable);
    level.offsets[LevelFile::Mapdata] = 0;
    level.mapSize = (data[0] & 1) ? int(LevelFile::NotAvailable) : (data[1] << 8 | data[2]);
    level.mapEnd = std::min<qint64>(data[3], level.bytes.size());
    const LevelFile::RecordLayout &records = formats.Records();

    for (const LevelFile::CustomElement &element : LevelFile::ListCustomElements(level, records)) {
        if (element.number < 1 || element.number > LevelFile::CustomCount || element.name.size() > 30
            || element.position < 0 || element.position >= level.bytes.size() || element.gfxOf < -1
            || element.gfxOf > 0xFFFF)
            abort();
        for (const QChar c : element.name)
            if (c.unicode() < 32)
                abort();
    }
    for (const QString &text : LevelFile::ReadEnvelopes(level, records))
        for (const QChar c : text)
            if (c.unicode() < 32 && c != u'\n')
                abort();
    return 0;
}
