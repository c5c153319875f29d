// modLev: loading a level into the header texts and the grid, the offset table's values, the next
// free level number and the level commands' steps around load and save.
#include "modLev.h"

#include "Cp1252.h"
#include "FileIO.h"
#include "Files.h"
#include "IniFile.h"
#include "MiscFunctions.h"
#include "SoftAssert.h"
#include "modFSO.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>

namespace modLev {

namespace {

// Reads a level file into one shared LevelModule, holds it there as header texts plus a cell grid,
// and answers the level commands with an empty text for success or a reason. LevLoad does the
// central work: it decodes the bytes, splits them into two work files at the end of the map, and
// only then replaces the module's state. The load commands wrap it and set LoadedLevelPath
// themselves, because LevLoad clears that path on refusal but never sets it. Later steps take an
// empty LoadedLevelPath to mean that no level is loaded. Resizing and cell-width changes start
// from the header texts, so those must be updated first.
const QString WorkLevelName = QStringLiteral("tmp.level");
const QString WorkCustomName = QStringLiteral("tmp.cust");
const QString ViewLevelName = QStringLiteral("view.level");
const QString CantReadText = QStringLiteral("Couldn't read the level file:^%1^^%2");

// Absence is judged by the field's offset, not its value, so a stored 0 still reads "0" and only a
// field the kind lacks reads "NA".
QString numberText(qint64 offset, int value)
{
    return offset == LevelFile::NotAvailable ? QStringLiteral("NA") : QString::number(value);
}

LevelOffsetsRecord offsetsOf(const LevelFile::Level &level)
{
    LevelOffsetsRecord r;
    using namespace LevelFile;
    // The names in brackets are LevelFile's field indices; the record's members merely share them.
    r.Width = level.offsets[Width];
    r.Height = level.offsets[Height];
    r.Time = level.offsets[Time];
    r.Count = level.offsets[Count];
    r.Cavename = level.offsets[Cavename];
    r.Double = level.offsets[Double];
    r.Author = level.offsets[Author];
    r.Mapsize = level.offsets[Mapsize];
    r.Mapdata = level.offsets[Mapdata];
    return r;
}

// The loaded level as the commands see it.
LevelState stateOf(const LevelFile::Level &level, const LevelFile::Layout &layout)
{
    using namespace LevelFile;
    LevelState lev;
    lev.LevelBytes = level.bytes;
    lev.LevelFileLength = level.bytes.size();
    lev.Kind = level.kind;
    lev.KindLayout = layout;
    lev.LevelHeaderOffsets = offsetsOf(level);
    LevelHeaderRecord &text = lev.LevelHeaderText;
    text.Cookie = level.cookie;
    text.Width = QString::number(level.width);
    text.Height = QString::number(level.height);
    text.Time = numberText(level.offsets[Time], level.time);
    text.Count = numberText(level.offsets[Count], level.count);
    text.Cavename = level.offsets[Cavename] == NotAvailable ? QStringLiteral("NA") : TextUpToControl(level.caveNameField);
    // A kind without a Double field keeps the cell width its map has.
    text.Double = level.offsets[Double] == NotAvailable ? QString::number(level.twoByteCells ? 1 : 0)
                                                        : QString::number(level.doubleValue);
    text.Author = level.hasAuthor() ? TextUpToControl(level.authorField) : QStringLiteral("NA");
    text.Mapsize = numberText(level.offsets[Mapsize], level.mapSize);
    lev.LevelWidth = level.width;
    lev.LevelHeight = level.height;
    // The number falls back to 0 where the text says "NA", so only the text tells a missing map
    // size from a stored zero.
    lev.LevelMapSize = level.offsets[Mapsize] == NotAvailable ? 0 : level.mapSize;
    lev.LevelMap = LevelGrid(level.width, level.height);
    for (int y = 0; y < level.height; ++y)
        for (int x = 0; x < level.width; ++x)
            lev.LevelMap.SetCell(x, y, level.Cell(x, y));
    return lev;
}

}

// Negative sizes become 0, giving an empty grid. The product is widened before multiplying, so
// large sizes don't overflow an int, and m_cells may use both sizes because they are declared
// before it.
LevelGrid::LevelGrid(int width, int height, int fill)
    : m_width(std::max(0, width)), m_height(std::max(0, height)), m_cells(qsizetype(m_width) * m_height, fill)
{
}

int LevelGrid::Cell(int x, int y) const
{
    // Cells lie row by row: in a grid 40 wide, cell (3, 2) is at index 2 * 40 + 3 = 83.
    return contains(x, y) ? m_cells[qsizetype(y) * m_width + x] : 0;
}

void LevelGrid::SetCell(int x, int y, int code)
{
    if (contains(x, y))
        m_cells[qsizetype(y) * m_width + x] = code;
}

// A new width moves every row's start, so the cells are copied by coordinate into a fresh grid
// instead of resizing the list. Going from 3 wide to 2 wide, cell (0, 1) moves from index 3 to
// index 2.
void LevelGrid::Resize(int width, int height)
{
    LevelGrid resized(width, height);
    for (int y = 0; y < std::min(m_height, resized.m_height); ++y)
        for (int x = 0; x < std::min(m_width, resized.m_width); ++x)
            resized.SetCell(x, y, Cell(x, y));
    *this = std::move(resized);
}

LevelModule::LevelModule(const QString &levelHeaderIniPath, QString workFolder)
    : formats(levelHeaderIniPath), workFolder(std::move(workFolder))
{
    // The work file names are appended directly to this folder, so it must end in a separator. The
    // parameter has been moved from by now, hence this->.
    modFSO::AddBackslash(this->workFolder);
}

QString LevLoad(LevelModule &m, const QString &path, bool keepWorkFile)
{
    const QString levelPath = m.workFolder + WorkLevelName, custPath = m.workFolder + WorkCustomName;
    // Removed before anything else, since a level without a custom part writes no such file and
    // would otherwise inherit the previous level's part.
    QFile::remove(custPath);
    // Each refusal goes through here, so the state, the loaded path and the level work file are
    // dropped together. The reason is built before the call, while the path is still intact.
    const auto refuse = [&](const QString &why) {
        m.lev = LevelState{};
        m.LoadedLevelPath.clear();
        QFile::remove(levelPath);
        return why;
    };
    QByteArray bytes;
    const QString source = keepWorkFile ? levelPath : modFSO::ToInternalPath(path);
    if (const Result read = FileIO::ReadWholeFile(source, bytes); !read.ok)
        return refuse(CantReadText.arg(path, read.reason));
    LevelFile::Level level;
    const LevelFile::Result decoded = LevelFile::Decode(bytes, m.formats, level);
    if (decoded.outcome == LevelFile::Result::Damaged) {
        QString reason = decoded.reason;
        if (!reason.isEmpty())
            reason[0] = reason[0].toUpper();
        return refuse(QStringLiteral("This level file is damaged:^%1^^%2.").arg(path, reason));
    }
    if (!decoded.ok)
        return refuse(UnsupportedText);

    // The work file keeps the level up to its map; the custom work file the part after it.
    const bool split = level.customFrom < bytes.size();
    // With keepWorkFile and nothing after the map, the work file already holds exactly the right
    // bytes. Otherwise a 5000-byte file with customFrom 2000 puts bytes 0 to 1999 in the level
    // work file and the other 3000 in the custom one.
    if (split || !keepWorkFile) {
        // The level part is written only after the custom part succeeded; if either write fails,
        // both files are removed, so no mismatched pair remains.
        Result written = split ? FileIO::WriteFileAtomically(custPath, bytes.mid(level.customFrom)) : Result{};
        if (written.ok)
            written = FileIO::WriteFileAtomically(levelPath, bytes.left(level.customFrom));
        if (!written.ok) {
            QFile::remove(custPath);
            return refuse(QStringLiteral("Couldn't write the level's work files:^%1").arg(written.reason));
        }
    }
    // The state changes only once both work files are in place. The dereference requires that a
    // kind Decode accepts has a layout in formats.
    m.lev = stateOf(level, *m.formats.LayoutOf(level.kind));
    m.lev.TmpLevelPath = levelPath;
    m.lev.TmpCustPath = custPath;
    return {};
}

QString GetLevelHeaderValue(LevelModule &m, const QString &section, const QString &key)
{
    const QString value = m.formats.GetHeaderOffset(section, key);
    const LevelFile::Place::Kind kind = LevelFile::ParsePlace(value).kind;
    return kind == LevelFile::Place::InChunk || kind == LevelFile::Place::Tagged ? IniFile::NotFound : value;
}

namespace {

// Why the bytes are not records of a 4-byte tag and a 4-byte length, high byte first, each as long as
// it says, ending with the file; "" when they are. A text that merely starts with a tag is none.
QString chunkFault(const QByteArray &bytes)
{
    // 64 bits, because a four-byte length can reach 4294967295 and is added to the position.
    qint64 at = 0;
    while (at + 8 <= bytes.size()) {
        qint64 length = 0;
        // The cast to quint8 keeps bytes above 127 from counting as negative. Length bytes 0, 0,
        // 1, 4 give 1 * 256 + 4 = 260.
        for (int i = 4; i < 8; ++i)
            length = length * 256 + quint8(bytes[at + i]);
        const qint64 left = bytes.size() - at - 8;
        if (length > left)
            return QStringLiteral("Its chunk %1 says it is %2 bytes long, but only %3 follow it.")
                .arg(Cp1252::decode(bytes.mid(at, 4)))
                .arg(length)
                .arg(left);
        at += 8 + length;
    }
    // The loop stops when fewer than 8 bytes are left, so a remainder of 1 to 7 bytes is reported
    // here. A 12-byte file with one chunk of length 4 ends exactly at 12 and passes.
    if (at != bytes.size())
        return QStringLiteral("It ends in %1 bytes that make no whole chunk.").arg(bytes.size() - at);
    return {};
}

}

QString IsCustomElementFile(LevelModule &m, const QString &path)
{
    QFile file(modFSO::ToInternalPath(path));
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const QString head = Cp1252::decode(bytes.left(4));
    const QString compatibility = QStringLiteral("Compatibility");
    const QString envelope = GetLevelHeaderValue(m, compatibility, QStringLiteral("Envelope"));
    const QString custom = GetLevelHeaderValue(m, compatibility, QStringLiteral("Custom"));
    // What follows the map of a 3.0 level: levsavecustoms writes it from every level the game saves today.
    const QString chunks3 = GetLevelHeaderValue(m, compatibility, QStringLiteral("Custom3"));
    // A missing key comes back as the not-found text, which must not become a tag and appear in
    // the message.
    QStringList tags = chunks3 == IniFile::NotFound ? QStringList() : chunks3.split(u',', Qt::SkipEmptyParts);
    for (QString &tag : tags)
        tag = tag.trimmed();
    const QString refused = QStringLiteral("This file isn't a custom element file.^");
    if (!(head == custom || head.left(3) == envelope || tags.contains(head))) {
        const QStringList all = QStringList{envelope, custom} + tags;
        return refused + QStringLiteral("Its header doesn't start with ")
               + all.mid(0, all.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + all.last();
    }
    const QString fault = chunkFault(bytes);
    return fault.isEmpty() ? QString() : refused + fault;
}

QString NextFreeLevel(const LevelModule &m)
{
    const QString loaded = modFSO::ToInternalPath(m.LoadedLevelPath);
    const QString base = modFSO::GetBaseName(loaded, false);
    // Signs and spaces are ruled out here because toLongLong would accept them; a digit string too
    // long for 64 bits fails the parse instead.
    const bool digits = !base.isEmpty() && std::all_of(base.begin(), base.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    bool parsed = false;
    const qint64 number = base.toLongLong(&parsed);
    if (loaded.isEmpty() || !digits || !parsed)
        return QStringLiteral("!");
    QString folder = modFSO::GetParentFolder(loaded, true);
    modFSO::AddBackslash(folder);
    for (qint64 candidate = number + 1; candidate < std::numeric_limits<int>::max(); ++candidate) {
        // Numbering from below 999 stops at 999, while a level already numbered 999 or more
        // continues upward. From 998 only 999 is tried; from 999 the search starts at 1000.
        if (number < 999 && candidate > 999)
            return QStringLiteral("?");
        const QString path = folder + Files::PadThreeDigits(int(candidate)) + QStringLiteral(".level");
        // Compared without regard to case, so an existing file ending in ".LEVEL" also counts as
        // taken.
        if (modFSO::FindIgnoringCase(path).isEmpty())
            return path;
    }
    return QStringLiteral("?");
}

void PutByte(QByteArray &bytes, qint64 offset, int value)
{
    QL_ASSERT(offset >= 0 && offset < bytes.size() && value >= 0 && value <= 0xFF, return);
    bytes[offset] = char(value);
}

void PutWord(QByteArray &bytes, qint64 offset, int value)
{
    // Both bytes must fit, hence the test of offset + 1. The value 300 is stored as 1, then 44.
    QL_ASSERT(offset >= 0 && offset + 1 < bytes.size() && value >= 0 && value <= 0xFFFF, return);
    bytes[offset] = char(value >> 8);
    bytes[offset + 1] = char(value & 0xFF);
}

// A text that is no number counts as 0 and empties the grid. LevelWidth and LevelHeight are not
// updated here; the grid carries the new size.
void ResizeLevelGrid(LevelState &lev, bool oneByteCells)
{
    const int width = std::max(0, lev.LevelHeaderText.Width.trimmed().toInt());
    const int height = std::max(0, lev.LevelHeaderText.Height.trimmed().toInt());
    lev.LevelMap.Resize(width, height);
    for (int y = 0; oneByteCells && y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (lev.LevelMap.Cell(x, y) > 255)
                lev.LevelMap.SetCell(x, y, 190);
        }
    }
    if (lev.LevelHeaderText.Mapsize == QLatin1String("NA"))
        return;
    const bool twoByteCells = lev.LevelHeaderText.Double.trimmed().toInt() != 0;
    const QByteArray &mapChunk = lev.KindLayout.places[LevelFile::Mapdata].chunk;
    // A 40 by 24 map holds 960 bytes at one byte a cell and 1920 at two. Widening the first factor
    // keeps the product in 64 bits.
    const qint64 held = qint64(width) * height * (twoByteCells ? 2 : 1);
    lev.LevelHeaderText.Mapsize =
        QString::number(LevelFile::ChunkLengthsOf(lev.KindLayout, width, height, twoByteCells).Declared(mapChunk, held));
}

QString SetTwoByteCells(LevelModule &m, bool twoBytes)
{
    if (m.LoadedLevelPath.isEmpty())
        return NoLevelToChangeText;
    if (!twoBytes && m.lev.LevelHeaderOffsets.Double == LevelFile::NotAvailable)
        return QStringLiteral("%1 levels always keep a cell in two bytes: they can't be switched to one.").arg(m.lev.Kind);
    // Set before the resize, which reads this text to work out the map size.
    m.lev.LevelHeaderText.Double = twoBytes ? QStringLiteral("1") : QStringLiteral("0");
    ResizeLevelGrid(m.lev, !twoBytes);
    if (!twoBytes)
        QFile::remove(m.workFolder + WorkCustomName);
    return {};
}

QString LoadLevelFile(LevelModule &m, const QString &path)
{
    // An unmatched path gives an empty result, which fails the file test. That refusal comes
    // before LevLoad, so the level loaded earlier stays loaded.
    QString found = modFSO::FindIgnoringCase(path);
    if (!QFileInfo(found).isFile() || !found.toLower().endsWith(QStringLiteral(".level")))
        return NotALevelText + path;
    const QString why = LevLoad(m, found, false);
    if (why.isEmpty())
        m.LoadedLevelPath = found;
    return why;
}

QString LoadNewLevel(LevelModule &m)
{
    const QString work = m.workFolder + WorkLevelName;
    if (const Result written = MiscFunctions::ExtractResource(QStringLiteral("BLANKLEVEL"), QStringLiteral("CUSTOM"), work);
        !written.ok)
        return written.reason;
    const QString why = LevLoad(m, work, true);
    // The loaded path is then the work file itself, whose name has no number, so NextFreeLevel
    // answers "!" for a new level.
    if (why.isEmpty())
        m.LoadedLevelPath = work;
    return why;
}

QString SaveLevel(LevelModule &m, const QString &target)
{
    const QString why = LevSave(m, target, false);
    // Only the path is cleared; the grid and texts remain in memory, but commands that test the
    // path see no level.
    if (why.isEmpty())
        m.LoadedLevelPath.clear();
    return why;
}

// Without a loaded level *viewPath is left untouched; otherwise it is set before saving, even if
// the save then fails.
QString SaveLevelForViewer(LevelModule &m, QString *viewPath)
{
    if (m.LoadedLevelPath.isEmpty())
        return NoLevelToViewText;
    *viewPath = m.workFolder + ViewLevelName;
    return LevSave(m, *viewPath, true);
}

}
