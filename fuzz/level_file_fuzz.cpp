// libFuzzer target: any bytes as a level file are decoded through the shipped levelheader.ini or
// refused with a reason, never read beyond their end; a decoded level's map lies inside the file and
// its custom elements and envelopes are read without a crash. A level the reader accepts also loads
// into the macro language's level, takes an edit and saves into a file that loads again with it.
#include "FuzzScratch.h"
#include "LevelFile.h"
#include "modLev.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

const QString LevelHeaderIni = QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/levelheader.ini");

void loadEditAndSave(const QByteArray &bytes, const LevelFile::Level &level)
{
    static modLev::LevelModule m(LevelHeaderIni, ScratchFolder());
    const QString source = WriteScratchFile(QStringLiteral("in.level"), bytes);
    const QString target = ScratchFolder() + QStringLiteral("/out.level");
    if (!modLev::LoadLevelFile(m, source).isEmpty())
        abort();  // the reader accepted it
    m.lev.LevelMap.SetCell(0, 0, 1);
    m.lev.LevelHeaderText.Cavename = QStringLiteral("fuzzed");
    if (!modLev::SaveLevel(m, target).isEmpty())
        abort();  // every value came from the file or fits it
    if (!modLev::LoadLevelFile(m, target).isEmpty())
        abort();
    if (m.lev.LevelMap.width() != level.width || m.lev.LevelMap.height() != level.height)
        abort();
    if (level.width > 0 && level.height > 0 && m.lev.LevelMap.Cell(0, 0) != 1)
        abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static LevelFile::Formats formats(LevelHeaderIni);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    LevelFile::Level level;
    const LevelFile::Result result = LevelFile::Decode(bytes, formats, level);
    if (!result.ok) {
        if (result.outcome == LevelFile::Result::Damaged && result.reason.isEmpty())
            abort();
        return 0;
    }
    if (level.mapEnd > bytes.size() || level.offsets[LevelFile::Mapdata] < 0 || level.customFrom > bytes.size())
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
    loadEditAndSave(bytes, level);
    return sum == -1;
}
