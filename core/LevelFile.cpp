// Level files: kinds, the offset table and the header fields and map of one file.
#include "LevelFile.h"

#include "Cp1252.h"
#include "IniFile.h"

#include <QRegularExpression>
#include <functional>

namespace LevelFile {

namespace {

constexpr int MaxCookie = 37;
// The most bytes taken for a cave name or an author; the end of the field's chunk or tagged value
// can cut it shorter.
constexpr int TextFieldLength = 32;

// The words a damaged-file reason uses for each field.
const char *const FieldWords[FieldCount] = {"map width", "map height", "time", "emerald count", "cave name",
                                            "cell size", "author", "map size", "map"};

bool isChunkName(const QByteArray &name)
{
    // A name taken with mid() close to the end of the file comes out shorter than four bytes and
    // is turned down here.
    if (name.size() != 4)
        return false;
    for (const char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// The chunks from `from` on, to the end of the file or to the first place that holds no chunk name
// (then *damagedAt is that place).
QList<Chunk> walkChunks(const QByteArray &bytes, qint64 from, const ChunkLengths &lengths, qint64 *damagedAt)
{
    QList<Chunk> chunks;
    *damagedAt = -1;
    qint64 at = from;
    // A chunk's head is eight bytes, four of name and four of length, and both must lie in the
    // file before they are read.
    while (at >= 0 && at + 8 <= bytes.size()) {
        const QByteArray name = bytes.mid(at, 4);
        if (!isChunkName(name)) {
            *damagedAt = at;
            break;
        }
        const qint64 declared = BigEndianAt(bytes, at + 4, 4);
        // A chunk at byte 12 that declares 2 bytes has its data at 20 and its end at 22, where the
        // next one starts. The end is not clipped to the file, so a last chunk may reach past it
        // and users of the end must clip it themselves.
        chunks.append({name, at, at + 8, at + 8 + lengths.Held(name, declared), declared});
        at = chunks.last().end;
    }
    // One to seven bytes left over are too few for a chunk head and count as damage. A last chunk
    // that ends at the file's end, or past it, does not.
    if (at >= 0 && at < bytes.size() && at + 8 > bytes.size() && *damagedAt < 0)
        *damagedAt = at;
    return chunks;
}

// The lengths of a file's chunks, from the header fields at fixed offsets that decide them.
ChunkLengths chunkLengthsOf(const Layout &layout, const QByteArray &bytes)
{
    // These bytes are needed before the chunks are walked, so only fields at fixed offsets can be
    // used; a field inside a chunk gives -1.
    const auto fixedByte = [&](Field field) {
        const Place &place = layout.places[field];
        return place.kind == Place::Fixed && place.offset < bytes.size() ? int(quint8(bytes[place.offset])) : -1;
    };
    const int width = fixedByte(Width), height = fixedByte(Height), twoByteCells = fixedByte(Double);
    // Empty lengths make Held and Declared hand back what they are given, so the walk then trusts
    // each declared length.
    if (width < 0 || height < 0)
        return {};
    // A missing Double field (-1) counts as one byte a cell here, just as a 0 does.
    return ChunkLengthsOf(layout, width, height, twoByteCells > 0);
}

// The size of a tagged value's bytes after its tag byte, or -1 when they run past `end`.
qint64 taggedValueSize(const QByteArray &bytes, qint64 at, qint64 end)
{
    const int tag = quint8(bytes[at]);
    // The top two bits of the tag byte choose the size. For C5 00 05 the default case gives 2 + 5
    // = 7, so the next tag lies 8 bytes further on.
    switch (tag & 0xC0) {
    case 0x00: return 1;
    case 0x40: return 2;
    case 0x80: return 4;
    default:
        // Only the two count bytes are checked against the end here; callers must still check that
        // the value itself fits.
        if (at + 3 > end)
            return -1;
        return 2 + BigEndianAt(bytes, at + 1, 2);
    }
}

}

quint32 BigEndianAt(const QByteArray &bytes, qint64 at, int size)
{
    // A place outside the bytes gives 0, which callers can't tell from a stored zero; where that
    // matters they check the range first.
    if (at < 0 || size < 1 || size > 4 || at + size > bytes.size())
        return 0;
    quint32 value = 0;
    // The highest byte comes first: 01 02 gives 1 * 256 + 2 = 258. The cast to quint8 keeps bytes
    // from 128 up from being extended as negative numbers.
    for (int i = 0; i < size; ++i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

qint64 ChunkLengths::Held(const QByteArray &name, qint64 declared) const
{
    // No map chunk means that declared lengths are true. Otherwise a map of 64 × 32 two-byte cells
    // that declares 2048 bytes holds 4096, and the walk has to step over all of them to land on
    // the next chunk name.
    if (mapChunk.isEmpty())
        return declared;
    // The game reads the cells only when the chunk declares one byte a cell; otherwise it passes over
    // what the chunk declares.
    if (name == mapChunk && declared == cells)
        return 2 * cells;
    // Only the cells double; the head in front of them keeps its size.
    if (name == ContentChunk && declared == ContentHead + ContentCells)
        return ContentHead + 2 * ContentCells;
    return declared;
}

qint64 ChunkLengths::Declared(const QByteArray &name, qint64 held) const
{
    // The way back from Held: 4096 bytes held by a map of 2048 cells are declared as 2048. The two
    // methods must change together, or a length would not survive the trip there and back.
    if (mapChunk.isEmpty())
        return held;
    if (name == mapChunk && held == 2 * cells)
        return cells;
    if (name == ContentChunk && held == ContentHead + 2 * ContentCells)
        return ContentHead + ContentCells;
    return held;
}

ChunkLengths ChunkLengthsOf(const Layout &layout, int width, int height, bool twoByteCells)
{
    // Both conditions are needed: the kind must declare half lengths and this file must use two
    // bytes a cell.
    if (!layout.halfDeclaredChunks || !twoByteCells)
        return {};
    // A map at a fixed offset has no chunk name, which leaves mapChunk empty and so switches the
    // doubling off.
    return {layout.places[Mapdata].chunk, qint64(width) * height};
}

QString FieldKey(Field field)
{
    // The order must follow the Field values, since a field is used directly as the index here.
    // FieldWords depends on the same order.
    static const char *const keys[FieldCount] = {"Width", "Height", "Time", "Count", "Cavename",
                                                 "Double", "Author", "Mapsize", "Mapdata"};
    return QString::fromLatin1(keys[field]);
}

Place ParsePlace(const QString &value)
{
    // A bare decimal number is an offset from the start of the file.
    static const QRegularExpression fixed(QStringLiteral("^\\s*(\\d+)\\s*$"));
    // A chunk name with a signed decimal number counts from the chunk's data. As the data starts 8
    // bytes after the name, "BODY-8" is the place of the name itself.
    static const QRegularExpression inChunk(QStringLiteral("^\\s*([A-Z0-9]{4})\\s*([+-])\\s*(\\d+)\\s*$"));
    // Here the tag is hexadecimal and the offset decimal, counted from the tag byte: "INFO:1F+1"
    // means tag 31 and the byte right after it.
    static const QRegularExpression tagged(
        QStringLiteral("^\\s*([A-Z0-9]{4})\\s*:\\s*([0-9A-Fa-f]{1,2})\\s*\\+\\s*(\\d+)\\s*$"));
    Place place;
    if (const auto m = fixed.match(value); m.hasMatch()) {
        place.kind = Place::Fixed;
        place.offset = m.captured(1).toLongLong();
    } else if (const auto m = inChunk.match(value); m.hasMatch()) {
        place.kind = Place::InChunk;
        place.chunk = m.captured(1).toLatin1();
        place.offset = m.captured(3).toLongLong() * (m.captured(2) == u'-' ? -1 : 1);
    } else if (const auto m = tagged.match(value); m.hasMatch()) {
        place.kind = Place::Tagged;
        place.chunk = m.captured(1).toLatin1();
        place.tag = m.captured(2).toInt(nullptr, 16);
        place.offset = m.captured(3).toLongLong();
    }
    // Offsets past what a file can hold are as good as absent.
    if (qAbs(place.offset) > (qint64(1) << 40))
        place.kind = Place::Absent;
    return place;
}

Formats::Formats(QString levelHeaderIniPath) : m_path(std::move(levelHeaderIniPath)) {}

QString Formats::GetHeaderOffset(const QString &section, const QString &key) const
{
    // Only "NA", in any letter case, is turned into the text "-999"; every other value goes back
    // as it was read.
    const QString value = IniFile::read(m_path, section, key);
    return value.trimmed().compare(QStringLiteral("NA"), Qt::CaseInsensitive) == 0 ? QStringLiteral("-999") : value;
}

const Layout *Formats::LayoutOf(const QString &kind)
{
    // Only the kinds found are kept: a file of any other kind reads the table again.
    const QString id = kind.toLower();
    // The layout lives in m_layouts and callers get a pointer into it, so it must not be used
    // after this object is gone. Letter case does not matter for the lookup.
    if (const auto found = m_layouts.find(id); found != m_layouts.end())
        return &found->second;
    if (kind.isEmpty())
        return nullptr;
    const QHash<QString, QString> keys = IniFile::readSectionKeys(m_path, kind);
    Layout read;
    read.section = kind;
    // The section's keys are looked up in lower case, hence toLower on each field's key. A key
    // that is missing is parsed as an empty text, which matches none of the forms.
    for (int f = 0; f < FieldCount; ++f)
        read.places[f] = ParsePlace(keys.value(FieldKey(Field(f)).toLower()));
    const Place chunks = ParsePlace(keys.value(QStringLiteral("chunks")));
    // Only a plain offset can say where the chunks start; with any other text chunksFrom keeps its
    // default.
    if (chunks.kind == Place::Fixed)
        read.chunksFrom = chunks.offset;
    bool versioned = false;
    const int major = keys.value(QStringLiteral("version")).trimmed().section(u'.', 0, 0).toInt(&versioned);
    // A version of "1.2" gives major 1 and half lengths, "2.0" does not. A missing or unreadable
    // version leaves versioned false, and lengths are then taken as declared.
    read.halfDeclaredChunks = versioned && major < 2;
    // Without the map and its size a level can't be read, so such a section counts as no layout
    // and Decode answers Unknown.
    if (read.places[Width].kind == Place::Absent || read.places[Height].kind == Place::Absent
        || read.places[Mapdata].kind == Place::Absent)
        return nullptr;
    return &m_layouts.emplace(id, read).first->second;
}

const RecordLayout &Formats::Records()
{
    // The table is read once for this object's life; later changes to the ini file are not seen
    // here.
    if (m_records)
        return *m_records;
    RecordLayout r;
    const QHash<QString, QHash<QString, QString>> sections = IniFile::readSections(m_path);
    const auto read = [&sections](const QString &section, const QString &key) {
        return sections.value(section.toLower()).value(key.toLower(), IniFile::NotFound);
    };
    const auto tag = [&read](const QString &section, const QString &key) {
        const QByteArray value = Cp1252::encode(read(section, key));
        // A tag that is missing or is no chunk name becomes empty, and tagAt matches an empty tag
        // nowhere, so that kind of record is simply not found.
        return value.size() == 4 && isChunkName(value) ? value : QByteArray();
    };
    const auto number = [&read](const QString &section, const QString &key, int base) {
        bool ok = false;
        const int value = read(section, key).trimmed().toInt(&ok, base);
        // Missing, malformed and negative numbers all become -1. Tag bytes run from 0 to 255, so a
        // tag of -1 matches no value in a record.
        return ok && value >= 0 ? value : -1;
    };
    const QString compatibility = QStringLiteral("Compatibility"), positions = QStringLiteral("CustomPositions"),
                  tagged = QStringLiteral("TaggedRecords");
    r.customTag = tag(compatibility, QStringLiteral("Custom"));
    r.envelopeTag = tag(compatibility, QStringLiteral("Envelope2"));
    // Positions are read as decimal numbers, the tags further down as hexadecimal ones.
    r.numberAt = number(positions, QStringLiteral("Number"), 10);
    r.nameAt = number(positions, QStringLiteral("Name"), 10);
    r.usesGfxAt = number(positions, QStringLiteral("UsesGFXOf"), 10);
    r.taggedCustomTag = tag(tagged, QStringLiteral("Custom"));
    r.taggedEnvelopeTag = tag(tagged, QStringLiteral("Envelope"));
    r.nameTag = number(tagged, QStringLiteral("Name"), 16);
    r.usesGfxTag = number(tagged, QStringLiteral("UsesGFX"), 16);
    r.gfxOfTag = number(tagged, QStringLiteral("GFXOf"), 16);
    r.envelopeWidthTag = number(tagged, QStringLiteral("EnvelopeWidth"), 16);
    r.envelopeTextTag = number(tagged, QStringLiteral("EnvelopeText"), 16);
    // A missing default becomes 0 instead of -1, and wrapEnvelope breaks no lines at a width of 0.
    r.envelopeWidthDefault = std::max(0, number(tagged, QStringLiteral("EnvelopeWidthDefault"), 10));
    m_records = r;
    return *m_records;
}

int Level::Cell(int x, int y) const
{
    // Cells run row by row: in a map 64 wide, x 3 and y 2 give 2 * 64 + 3 = 131, which is byte 262
    // of a two-byte map. The index is used only after the range test, and Decode has already
    // checked that the whole map lies in the file.
    const qint64 index = qint64(y) * width + x;
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    if (twoByteCells)
        return WordAt(offsets[Mapdata] + 2 * index);
    return quint8(bytes[offsets[Mapdata] + index]);
}

int Level::WordAt(qint64 position) const
{
    return int(BigEndianAt(bytes, position, 2));
}

QString CookieOf(const QByteArray &bytes)
{
    QByteArray cookie;
    // Ends at the first control byte, at MaxCookie bytes or at the end of the file, whichever
    // comes first. Bytes from 128 up belong to the text, so the comparison must be unsigned.
    for (qsizetype i = 0; i < bytes.size() && i < MaxCookie && quint8(bytes[i]) >= 32; ++i)
        cookie += bytes[i];
    return Cp1252::decode(cookie);
}

QString KindOf(const QByteArray &bytes)
{
    // In a container, the version bytes are added after a space: a cookie "RND1" with 3 and 1 at
    // bytes 20 and 21 gives "RND1 3.1". The result is the section name that LayoutOf looks up.
    const QString cookie = CookieOf(bytes);
    // The game's chunk container: "RND1", its length, "CAVE", then the chunk VERS whose first two
    // bytes are the file version.
    if (bytes.startsWith("RND1") && bytes.size() >= 22 && bytes.mid(8, 4) == "CAVE" && bytes.mid(12, 4) == "VERS")
        return cookie + QStringLiteral(" %1.%2").arg(quint8(bytes[20])).arg(quint8(bytes[21]));
    return cookie;
}

QString TextUpToControl(const QByteArray &field)
{
    qsizetype end = 0;
    while (end < field.size() && quint8(field[end]) >= 32)
        ++end;
    return Cp1252::decode(field.left(end));
}

namespace {

// Where a kind's fields lie in one file: each field's offset, where its bytes end (its chunk, its
// tagged value or the file), and why it is absent; and the map's chunk.
struct Places {
    std::array<qint64, FieldCount> offsets{}, limits{};
    std::array<QString, FieldCount> whyAbsent;
    // Set only for a map placed by chunk and offset; for a fixed or a tagged map it stays -1, and
    // Decode then takes the file's end as the map's room.
    int mapChunk = -1;
    qint64 fieldChunksEnd = 0;  // where the last chunk that holds a field ends
};

Places resolvePlaces(const QByteArray &bytes, const Layout &layout, const QList<Chunk> &chunks, qint64 damagedAt)
{
    const auto chunkNamed = [&chunks](const QByteArray &name) {
        // The first chunk of a name wins; later ones of the same name are not looked at for
        // fields.
        for (int i = 0; i < chunks.size(); ++i)
            if (chunks[i].name == name)
                return i;
        return -1;
    };
    Places places;
    for (int f = 0; f < FieldCount; ++f) {
        const Place &place = layout.places[f];
        // A fixed field keeps the file's end as its limit, since nothing else tells where it
        // stops.
        qint64 offset = NotAvailable, limit = bytes.size();
        if (place.kind == Place::Fixed) {
            offset = place.offset;
        } else if (place.kind == Place::InChunk || place.kind == Place::Tagged) {
            const int index = chunkNamed(place.chunk);
            if (index < 0) {
                // When the walk stopped early the chunk may lie behind the damage, so the damage
                // is given as the reason and not the missing chunk.
                places.whyAbsent[f] = damagedAt >= 0 ? QStringLiteral("its chunks are damaged at byte %1").arg(damagedAt)
                                                     : QStringLiteral("it has no %1 (no chunk %2)")
                                                           .arg(QLatin1String(FieldWords[f]), QLatin1String(place.chunk));
            } else if (place.kind == Place::InChunk) {
                const Chunk &chunk = chunks[index];
                places.fieldChunksEnd = std::max(places.fieldChunksEnd, chunk.end);
                // A negative offset can lead in front of the chunk's data, even below 0, which
                // Decode checks before it reads.
                offset = chunk.data + place.offset;
                limit = std::min<qint64>(limit, chunk.end);
                if (f == Mapdata)
                    places.mapChunk = index;
            } else {
                const Chunk &chunk = chunks[index];
                places.fieldChunksEnd = std::max(places.fieldChunksEnd, chunk.end);
                const qint64 end = std::min<qint64>(bytes.size(), chunk.end);
                // Steps from tag to tag, one tag byte plus its value each time. A value that runs
                // past the chunk ends the search, and the field then counts as absent.
                for (qint64 at = chunk.data; at < end;) {
                    const qint64 size = taggedValueSize(bytes, at, end);
                    if (size < 0 || at + 1 + size > end)
                        break;
                    if (quint8(bytes[at]) == place.tag) {
                        // The offset counts from the tag byte, so 1 is the first byte after it,
                        // while the limit is the end of this one value.
                        offset = at + place.offset;
                        limit = at + 1 + size;
                        break;
                    }
                    at += 1 + size;
                }
            }
        }
        // Fills in the plain reason only where no more exact one was noted above.
        if (offset == NotAvailable && places.whyAbsent[f].isEmpty())
            places.whyAbsent[f] = QStringLiteral("it has no %1").arg(QLatin1String(FieldWords[f]));
        places.offsets[f] = offset;
        places.limits[f] = limit;
    }
    return places;
}

}

Result Decode(const QByteArray &bytes, Formats &formats, Level &level)
{
    if (bytes.isEmpty())
        return {Result::Empty, QString()};
    const QString kind = KindOf(bytes);
    const Layout *layout = formats.LayoutOf(kind);
    if (!layout)
        return {Result::Unknown, QString()};
    const auto damaged = [](const QString &reason) { return Result{Result::Damaged, reason}; };

    // Everything is gathered in a local level and moved out at the very end, so a failure at any
    // step leaves the caller's level as it was.
    Level read;
    read.bytes = bytes;
    read.cookie = CookieOf(bytes);
    read.kind = kind;
    qint64 damagedAt = -1;
    // The chunk lengths must be known before the walk: a map that holds twice what it declares
    // would otherwise put the next chunk name in the middle of its cells.
    if (layout->chunksFrom != NotAvailable)
        read.chunks = walkChunks(bytes, layout->chunksFrom, chunkLengthsOf(*layout, bytes), &damagedAt);
    const Places places = resolvePlaces(bytes, *layout, read.chunks, damagedAt);
    read.offsets = places.offsets;
    read.mapChunk = places.mapChunk;
    const std::array<qint64, FieldCount> &limits = places.limits;
    const std::array<QString, FieldCount> &whyAbsent = places.whyAbsent;
    // A chunk's end may lie past the file's end, so the map is checked below against the file as
    // well as against this room.
    const qint64 mapRoom = read.mapChunk >= 0 ? read.chunks[read.mapChunk].end : bytes.size();

    // Fields that every level needs, then those it may lack.
    for (const Field field : {Width, Height, Mapdata}) {
        if (read.offsets[field] == NotAvailable)
            return damaged(whyAbsent[field]);
    }
    struct Extent {
        Field field;
        int length;
    };
    // The number is how many bytes must be present. The texts need none, as they may be cut short,
    // and Mapdata is left out because its size depends on fields that are not read yet.
    static constexpr Extent extents[] = {{Width, 1}, {Height, 1}, {Time, 2}, {Count, 2}, {Double, 1},
                                         {Mapsize, 2}, {Cavename, 0}, {Author, 0}};
    for (const Extent &extent : extents) {
        const qint64 at = read.offsets[extent.field];
        // Without this check the direct indexing below could read outside the bytes; a negative
        // place can come from a chunk offset with a minus sign.
        if (at != NotAvailable && (at < 0 || at + extent.length > bytes.size()))
            return damaged(QStringLiteral("it ends before its %1 at byte %2")
                               .arg(QLatin1String(FieldWords[extent.field])).arg(at));
    }
    read.width = quint8(bytes[read.offsets[Width]]);
    read.height = quint8(bytes[read.offsets[Height]]);
    if (read.offsets[Time] != NotAvailable)
        read.time = read.WordAt(read.offsets[Time]);
    if (read.offsets[Count] != NotAvailable)
        read.count = read.WordAt(read.offsets[Count]);
    if (read.offsets[Mapsize] != NotAvailable)
        read.mapSize = read.WordAt(read.offsets[Mapsize]);
    const auto textField = [&](Field field) {
        const qint64 at = read.offsets[field];
        if (at == NotAvailable)
            return QByteArray();
        // At most 32 bytes, fewer when the limit is nearer: 20 bytes up to the limit give 20. The
        // inner max matters, because mid() takes a negative length as "all the rest".
        return bytes.mid(at, std::max<qint64>(0, std::min<qint64>(TextFieldLength, limits[field] - at)));
    };
    read.caveNameField = textField(Cavename);
    read.authorField = textField(Author);

    const qint64 cells = qint64(read.width) * read.height;
    // A Double field, where there is one, decides alone, and any value but 0 means two bytes a
    // cell.
    if (read.offsets[Double] != NotAvailable) {
        read.doubleValue = quint8(bytes[read.offsets[Double]]);
        read.twoByteCells = read.doubleValue != 0;
    } else {
        // Without a Double field the map's own room tells: its chunk, or the rest of the file.
        read.twoByteCells = cells > 0 && mapRoom - read.offsets[Mapdata] >= 2 * cells;
    }
    // Width and height are one byte each, so there are at most 255 × 255 cells; 64 × 32 cells of
    // two bytes need 4096 bytes.
    const qint64 mapBytes = cells * (read.twoByteCells ? 2 : 1);
    read.mapEnd = read.offsets[Mapdata] + mapBytes;
    // The file's end is checked before the chunk's, so a file that was cut off is reported as such
    // even when its chunk is too small too.
    if (read.offsets[Mapdata] < 0 || read.mapEnd > bytes.size())
        return damaged(QStringLiteral("its map of %1 × %2 cells needs %3 bytes from byte %4, but the file ends after %5 bytes")
                           .arg(read.width).arg(read.height).arg(mapBytes).arg(read.offsets[Mapdata]).arg(bytes.size()));
    if (read.mapEnd > mapRoom)
        return damaged(QStringLiteral("its map of %1 × %2 cells needs %3 bytes from byte %4, but its chunk %5 holds only %6")
                           .arg(read.width).arg(read.height).arg(mapBytes).arg(read.offsets[Mapdata])
                           .arg(QLatin1String(layout->places[Mapdata].chunk)).arg(std::max<qint64>(0, mapRoom - read.offsets[Mapdata])));
    // The later of the map's end and the end of the last chunk that holds a field, kept within the
    // file: a map chunk up to 4200 and an author's chunk up to 4300 give 4300. With a map chunk,
    // its whole extent counts, not just the cells.
    read.customFrom = std::min<qint64>(bytes.size(), std::max(read.mapChunk >= 0 ? mapRoom : read.mapEnd, places.fieldChunksEnd));
    level = std::move(read);
    return {};
}

namespace {

// The end of the record whose tag lies at `at`: its 4-byte length after the tag, within the file.
qint64 recordEnd(const QByteArray &bytes, qint64 at)
{
    // With no room for a length, the record is taken to run to the end of the file.
    if (at + 8 > bytes.size())
        return bytes.size();
    return std::min<qint64>(bytes.size(), at + 8 + qint64(BigEndianAt(bytes, at + 4, 4)));
}

// The bytes of a tagged record's values, each tag's first occurrence only: a tag seen again opens
// the record's next part (the game numbers each part's values anew).
QHash<int, QByteArray> taggedValues(const QByteArray &bytes, qint64 from, qint64 end)
{
    QHash<int, QByteArray> values;
    for (qint64 at = from; at < end;) {
        const qint64 size = taggedValueSize(bytes, at, end);
        const int tag = quint8(bytes[at]);
        // Values already gathered are kept when the loop stops here, so a record cut short still
        // gives those in front of the cut.
        if (size < 0 || at + 1 + size > end || values.contains(tag))
            break;
        const bool counted = (tag & 0xC0) == 0xC0;  // its bytes follow a 2-byte length
        // For a counted value C1 00 03 "abc" the size is 5: the copy skips the tag and the count,
        // 3 bytes, and takes 5 - 2 = 3. The step below then moves on by 6.
        values.insert(tag, bytes.mid(at + (counted ? 3 : 1), size - (counted ? 2 : 0)));
        at += 1 + size;
    }
    return values;
}

constexpr int MaxCustomName = 30;

QString customName(const QByteArray &field)
{
    // The cut to 30 bytes comes first, so a name that fills its whole field needs no closing
    // control byte.
    return TextUpToControl(field.left(MaxCustomName));
}

bool tagAt(const QByteArray &bytes, qint64 at, const QByteArray &tag)
{
    // An empty tag would equal the empty slice at every place, so it has to be ruled out first.
    return !tag.isEmpty() && at + tag.size() <= bytes.size() && bytes.mid(at, tag.size()) == tag;
}

// Walks the records after the map from `from` on: a record with one of the tags goes to visit (with
// the tag's index, its place and its end), which answers whether to go on; any other chunk is
// passed over whole, so that its data (an envelope's text) is never taken for a tag; bytes that hold
// no chunk are passed one at a time.
void walkRecords(const QByteArray &bytes, qint64 from, const QList<QByteArray> &tags,
                 const std::function<bool(int tag, qint64 at, qint64 end)> &visit)
{
    for (qint64 at = std::max<qint64>(0, from); at + 4 <= bytes.size();) {
        int tag = -1;
        // The first matching tag wins, and its index is what visit receives; callers rely on the
        // order of their list.
        for (int i = 0; i < tags.size() && tag < 0; ++i)
            if (tagAt(bytes, at, tags[i]))
                tag = i;
        const qint64 end = recordEnd(bytes, at);
        if (tag >= 0) {
            if (!visit(tag, at, end))
                return;
            // A record whose end is no further than its head is passed by a single byte, so the
            // walk moves on whatever the length says.
            at = end > at + 8 ? end : at + 1;
        } else if (at + 8 <= bytes.size() && isChunkName(bytes.mid(at, 4))
                   && at + 8 + qint64(BigEndianAt(bytes, at + 4, 4)) <= bytes.size()) {
            // The condition has shown that the whole chunk fits in the file, so this end is the
            // declared one and not a clipped one.
            at = end;
        } else {
            ++at;
        }
    }
}

// An envelope's text broken into lines: at its own line breaks, and before a character that would
// pass the width (a width of 0 breaks nothing); other control bytes are dropped.
QString wrapEnvelope(const QByteArray &text, int width)
{
    QByteArray out;
    // With a width of 3, "abcdef" becomes "abc" and "def": at the d the column is 3, so a break
    // goes in and the count starts again at 0.
    int column = 0;
    for (const char c : text) {
        const quint8 b = quint8(c);
        if (b == 10) {
            out += "\n";
            // Set to -1 because the increment at the end of the loop brings it to 0 for the first
            // character of the new line.
            column = -1;
        }
        if (width > 0 && column >= width) {
            out += "\n";
            column = 0;
        }
        if (b >= 32)
            out += c;
        // Every byte takes a column, even a control byte that was not copied.
        ++column;
    }
    // Decoding waits until the end because Cp1252 has one byte a character, so columns can be
    // counted in bytes.
    return Cp1252::decode(out);
}

}

QList<CustomElement> ListCustomElements(const Level &level, const RecordLayout &records)
{
    QList<CustomElement> found;
    // The search starts at the map's place plus this size, so without it there is no starting
    // point and the list stays empty.
    if (level.mapSize == int(NotAvailable))
        return found;
    const QByteArray &bytes = level.bytes;
    const bool fixedRecords = records.numberAt >= 0 && records.nameAt >= 0 && records.usesGfxAt >= 0;
    // When any of the three positions is unknown, an empty tag holds place 0. It matches nothing
    // and keeps the tagged records at index 1, which the visit below tests.
    const QList<QByteArray> tags = {fixedRecords ? records.customTag : QByteArray(), records.taggedCustomTag};
    // Starts from the map size stored in the file, not from the computed mapEnd that ReadEnvelopes
    // uses.
    walkRecords(bytes, level.offsets[Mapdata] + level.mapSize, tags, [&](int tag, qint64 at, qint64 end) {
        CustomElement element;
        int code = -1;
        if (tag == 0) {
            // Listed once the reading has passed its name, as its byte 40.
            const qint64 listed = at + records.nameAt + MaxCustomName;
            // A record too close to the end of the file is left out, but the walk goes on.
            if (listed >= bytes.size())
                return true;
            code = int(BigEndianAt(bytes, at + records.numberAt, 2));
            element.name = customName(bytes.mid(at + records.nameAt, MaxCustomName));
            element.position = listed;
            const qint64 uses = at + records.usesGfxAt;
            // Three bytes are needed here: a flag that must be exactly 1, then the two-byte number
            // of the element whose graphics are used.
            if (uses + 3 <= bytes.size() && quint8(bytes[uses]) == 1)
                element.gfxOf = int(BigEndianAt(bytes, uses + 1, 2));
        } else {
            // The element number fills bytes 8 and 9, after the tag and the length, and the tagged
            // values start at byte 10.
            if (at + 10 > end)
                return true;
            code = int(BigEndianAt(bytes, at + 8, 2));
            const QHash<int, QByteArray> values = taggedValues(bytes, at + 10, end);
            element.name = customName(values.value(records.nameTag));
            element.position = at;
            // A missing flag gives an empty value, which is not equal to the single byte 1, so
            // gfxOf keeps its default.
            if (values.value(records.usesGfxTag) == QByteArray(1, '\1'))
                element.gfxOf = int(BigEndianAt(values.value(records.gfxOfTag), 0, 2));
        }
        // Codes outside the custom range are dropped. Numbers start at 1, so FirstCustom + 5 is
        // listed as number 6.
        if (code >= FirstCustom && code <= LastCustom) {
            element.number = code - FirstCustom + 1;
            found.append(element);
        }
        return true;
    });
    return found;
}

std::array<QString, EnvelopeCount> ReadEnvelopes(const Level &level, const RecordLayout &records)
{
    std::array<QString, EnvelopeCount> boxes;
    const QByteArray &bytes = level.bytes;
    // The box filled last, which places a record whose own number is of no use; at -1 the first
    // such record goes to box 0.
    int last = -1;
    // The order carries meaning: index 0 has the fixed form, 1 the tagged form, and from 2 on come
    // the custom elements that end the walk.
    const QList<QByteArray> tags = {records.envelopeTag, records.taggedEnvelopeTag, records.customTag,
                                    records.taggedCustomTag};
    walkRecords(bytes, level.mapEnd, tags, [&](int tag, qint64 at, qint64 end) {
        if (tag >= 2)
            return false;  // the custom elements end the envelopes
        // The record: its tag, 4-byte length, 2-byte element number; then either the width at byte
        // 12 and the text from byte 24, or tagged values.
        const int code = at + 10 <= end ? int(BigEndianAt(bytes, at + 8, 2)) : -1;
        QByteArray text;
        int width = 0;
        if (tag == 0) {
            // A record too short for its width byte gets 0, so its text is broken only at its own
            // line breaks.
            width = at + 12 < end ? quint8(bytes[at + 12]) : 0;
            text = at + 24 < end ? bytes.mid(at + 24, end - at - 24) : QByteArray();
        } else {
            const QHash<int, QByteArray> values = taggedValues(bytes, at + 10, end);
            const QByteArray widthValue = values.value(records.envelopeWidthTag);
            // Only a value of exactly one byte counts as a width; a missing one takes the table's
            // default.
            width = widthValue.size() == 1 ? quint8(widthValue[0]) : records.envelopeWidthDefault;
            text = values.value(records.envelopeTextTag);
        }
        // A known number chooses its box, so the order in the file does not matter. Any other goes
        // behind the last one filled: after box 2 comes box 3.
        const int box = code >= FirstEnvelope && code < FirstEnvelope + EnvelopeCount ? code - FirstEnvelope : last + 1;
        // A place past the last box is dropped and leaves last alone; a box filled twice keeps the
        // later text.
        if (box < EnvelopeCount) {
            boxes[box] = wrapEnvelope(text, width);
            last = box;
        }
        return true;
    });
    return boxes;
}

}

