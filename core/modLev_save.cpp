// modLev's save: the level file rebuilt from its work file, the header texts and the grid. Fields are
// written in place where they changed; the map's chunk is written anew with its length when the map
// changed; every other byte is copied, so an unchanged level saves as the bytes it was loaded from.
#include "modLev.h"

#include "Cp1252.h"
#include "FileIO.h"
#include "modFSO.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace modLev {

namespace {

const QString FieldRangeText = QStringLiteral("The level's %1 must be 0 to %2 to be saved, not %3.");

// A header text as the number of its field, 0 to high; false (with why) when it is not one.
bool fieldNumber(const QString &text, const QString &field, int high, int *value, QString *why)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok || number < 0 || number > high) {
        *why = FieldRangeText.arg(field).arg(high).arg(text);
        return false;
    }
    *value = number;
    return true;
}

QByteArray bigEndian32(qint64 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((quint32(value) >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

// The grid's cells row by row at the cell width; empty (with why) when a cell does not fit it.
QByteArray mapBytes(const LevelGrid &grid, int width, int height, bool twoByteCells, QString *why)
{
    const int high = twoByteCells ? 0xFFFF : 0xFF;
    QByteArray bytes(qsizetype(width) * height * (twoByteCells ? 2 : 1), Qt::Uninitialized);
    char *out = bytes.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int code = grid.Cell(x, y);
            if (code < 0 || code > high) {
                *why = QStringLiteral("The cell %1,%2 must be 0 to %3 to be saved in a level of %4 a cell, not %5.")
                           .arg(x).arg(y).arg(high)
                           .arg(twoByteCells ? QStringLiteral("two bytes") : QStringLiteral("one byte"))
                           .arg(code);
                return {};
            }
            if (twoByteCells)
                *out++ = char(code >> 8);
            *out++ = char(code & 0xFF);
        }
    }
    return bytes;
}

// A content chunk's data with its cells at the other width; a chunk of another size is kept. Empty
// (with why) when a cell does not fit one byte.
QByteArray contentAtWidth(const QByteArray &data, bool twoByteCells, QString *why)
{
    using LevelFile::ContentCells, LevelFile::ContentHead;
    if (data.size() != ContentHead + ContentCells * (twoByteCells ? 1 : 2))
        return data;
    QByteArray converted = data.left(ContentHead);
    for (int i = 0; i < ContentCells; ++i) {
        if (twoByteCells) {
            converted += '\0';
            converted += data[ContentHead + i];
            continue;
        }
        const int code = int(LevelFile::BigEndianAt(data, ContentHead + 2 * i, 2));
        if (code > 0xFF) {
            *why = QStringLiteral("The yamyam's content %1 holds the element %2, which a level of one byte a cell can't keep.")
                       .arg(i / 9 + 1).arg(code);
            return {};
        }
        converted += char(code);
    }
    return converted;
}

// Writes a text field as the game reads it: its first characters up to the field's width, then one 0
// byte when there is room; the rest of the field keeps its bytes.
void writeText(QByteArray &bytes, qint64 at, qint64 width, const QString &text)
{
    const QByteArray encoded = Cp1252::encode(text).left(width);
    bytes.replace(at, encoded.size(), encoded);
    if (encoded.size() < width)
        bytes[at + encoded.size()] = '\0';
}

// The level file for the work file's bytes and the loaded level's texts and grid; empty (with why)
// when a value does not fit the file.
QByteArray rebuilt(LevelModule &m, const QByteArray &work, QString *why)
{
    using namespace LevelFile;
    Level was;
    const LevelFile::Result decoded = Decode(work, m.formats, was);
    if (!decoded.ok) {
        *why = QStringLiteral("The level's work file can't be read back: %1.").arg(decoded.reason);
        return {};
    }
    const Layout &layout = *m.formats.LayoutOf(was.kind);
    const LevelHeaderRecord &text = m.lev.LevelHeaderText;
    const auto &at = was.offsets;
    const auto has = [&at](Field field) { return at[field] != NotAvailable; };

    int width = 0, height = 0, time = 0, count = 0, doubleValue = 0;
    if (!fieldNumber(text.Width, QStringLiteral("Width"), 0xFF, &width, why)
        || !fieldNumber(text.Height, QStringLiteral("Height"), 0xFF, &height, why)
        || (has(Time) && !fieldNumber(text.Time, QStringLiteral("Time"), 0xFFFF, &time, why))
        || (has(Count) && !fieldNumber(text.Count, QStringLiteral("Count"), 0xFFFF, &count, why))
        || !fieldNumber(text.Double, QStringLiteral("Double"), 0xFF, &doubleValue, why))
        return {};
    const bool twoByteCells = doubleValue != 0;
    const QByteArray map = mapBytes(m.lev.LevelMap, width, height, twoByteCells, why);
    if (!why->isEmpty())
        return {};

    // Changed fields in place: they keep their size wherever they lie.
    QByteArray out = work;
    if (width != was.width)
        PutByte(out, at[Width], width);
    if (height != was.height)
        PutByte(out, at[Height], height);
    if (has(Time) && time != was.time)
        PutWord(out, at[Time], time);
    if (has(Count) && count != was.count)
        PutWord(out, at[Count], count);
    if (has(Double) && doubleValue != was.doubleValue)
        PutByte(out, at[Double], doubleValue);
    if (has(Cavename) && text.Cavename != TextUpToControl(was.caveNameField))
        writeText(out, at[Cavename], was.caveNameField.size(), text.Cavename);
    if (has(Author) && text.Author != TextUpToControl(was.authorField))
        writeText(out, at[Author], was.authorField.size(), text.Author);

    // Chunks that change their size, replaced from the last one back.
    struct Replacement {
        qint64 from, to;
        QByteArray bytes;
    };
    QList<Replacement> replacements;
    const ChunkLengths lengths = ChunkLengthsOf(layout, width, height, twoByteCells);
    const auto chunkWith = [&](const Chunk &chunk, const QByteArray &data) {
        return Replacement{chunk.tag, std::min<qint64>(chunk.end, work.size()),
                           chunk.name + bigEndian32(lengths.Declared(chunk.name, data.size())) + data};
    };
    if (twoByteCells != was.twoByteCells || map != work.mid(at[Mapdata], was.mapEnd - at[Mapdata])) {
        if (was.mapChunk >= 0) {
            const Chunk &chunk = was.chunks[was.mapChunk];
            replacements.append(chunkWith(chunk, work.mid(chunk.data, std::max<qint64>(0, at[Mapdata] - chunk.data)) + map));
        } else {
            replacements.append({at[Mapdata], was.mapEnd, map});
        }
    }
    // The content chunk's cells take the map's cell width.
    if (twoByteCells != was.twoByteCells) {
        for (int i = 0; i < was.chunks.size(); ++i) {
            const Chunk &chunk = was.chunks[i];
            if (i == was.mapChunk || chunk.name != ContentChunk || chunk.end > work.size())
                continue;
            const QByteArray content = contentAtWidth(work.mid(chunk.data, chunk.end - chunk.data), twoByteCells, why);
            if (!why->isEmpty())
                return {};
            replacements.append(chunkWith(chunk, content));
        }
    }
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement &a, const Replacement &b) { return a.from > b.from; });
    for (const Replacement &r : replacements)
        out.replace(r.from, r.to - r.from, r.bytes);
    return out;
}

}

QString LevSave(LevelModule &m, const QString &target, bool preview)
{
    m.lev.TmpLevelPath = m.workFolder + QStringLiteral("tmp.level");
    m.lev.TmpCustPath = m.workFolder + QStringLiteral("tmp.cust");
    QByteArray work, custom;
    if (!QFileInfo::exists(m.lev.TmpLevelPath))
        return QStringLiteral("There's no level loaded to save: use 'LevLoad' or 'LevLoad new' first.");
    if (const Result read = FileIO::ReadWholeFile(m.lev.TmpLevelPath, work); !read.ok)
        return QStringLiteral("Couldn't read the level's work file:^%1").arg(read.reason);
    if (QFileInfo::exists(m.lev.TmpCustPath)) {
        if (const Result read = FileIO::ReadWholeFile(m.lev.TmpCustPath, custom); !read.ok)
            return QStringLiteral("Couldn't read the level's custom part:^%1").arg(read.reason);
    }
    QString why;
    const QByteArray level = rebuilt(m, work, &why);
    if (!why.isEmpty())
        return why;
    if (const Result written = FileIO::WriteFileAtomically(modFSO::ToInternalPath(target), level + custom);
        !written.ok)
        return QStringLiteral("Couldn't save the level to:^%1^^%2").arg(target, written.reason);
    if (!preview) {
        QFile::remove(m.lev.TmpLevelPath);
        QFile::remove(m.lev.TmpCustPath);
    }
    return {};
}

}
