// The game's level files: which kind a file is, where its header fields and its map lie (the offset
// table of levelheader.ini), and the custom elements and envelopes after the map. Reads only; never
// trusts a byte of the file.
#pragma once
#include "Result.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <optional>

namespace LevelFile {

// The offset of a field that a kind of file does not have ("NA" in levelheader.ini).
constexpr qint64 NotAvailable = -999;
// Custom elements are the element codes FirstCustom to LastCustom, numbered 1 to 256.
constexpr int FirstCustom = 360;
constexpr int LastCustom = 615;
constexpr int CustomCount = 256;
// Envelopes are the element codes FirstEnvelope to FirstEnvelope + 3.
constexpr int FirstEnvelope = 620;
constexpr int EnvelopeCount = 4;

// The value of `size` bytes (1 to 4) at a position, high byte first, as the game stores every number;
// 0 where the bytes do not reach that far.
quint32 BigEndianAt(const QByteArray &bytes, qint64 at, int size);

// The header fields, in the order of levelheader.ini's keys.
enum Field { Width, Height, Time, Count, Cavename, Double, Author, Mapsize, Mapdata };
constexpr int FieldCount = 9;
QString FieldKey(Field field);

// Where a kind of file keeps a field, as its levelheader.ini value says: a byte offset; "NA";
// "BODY+0", bytes into the data of the file's first chunk of that name ("BODY-2": the low half of its
// length); "INFO:41+2", bytes after the tag byte 41 (hexadecimal) of a tagged value in that chunk.
struct Place {
    enum Kind { Absent, Fixed, InChunk, Tagged };
    Kind kind = Absent;
    QByteArray chunk;
    int tag = 0;
    qint64 offset = 0;
};
// An unreadable value is Absent.
Place ParsePlace(const QString &value);

struct Layout {
    QString section;
    std::array<Place, FieldCount> places;
    qint64 chunksFrom = NotAvailable;  // where the chunks after the fixed header begin
    bool halfDeclaredChunks = false;   // before file version 2.0 (see ChunkLengths)
};

// A chunk of a file: where its tag lies, where its data starts, where it ends as the game reads it,
// and the length it declares.
struct Chunk {
    QByteArray name;
    qint64 tag = 0, data = 0, end = 0;
    qint64 declared = 0;
};

// The content chunk of the yamyam: 4 bytes, then 8 contents of 3 × 3 cells at the map's cell width.
inline const QByteArray ContentChunk = QByteArrayLiteral("CONT");
constexpr int ContentHead = 4, ContentCells = 8 * 9;

// How a level's chunks declare what they hold. Before file version 2.0 a level with two-byte cells
// declares its map chunk and its content chunk at one byte a cell; the game reads the cells whole
// and goes on after them. Every other chunk declares what it holds.
struct ChunkLengths {
    QByteArray mapChunk;  // empty: every chunk declares what it holds
    qint64 cells = 0;

    qint64 Held(const QByteArray &name, qint64 declared) const;
    qint64 Declared(const QByteArray &name, qint64 held) const;
};
ChunkLengths ChunkLengthsOf(const Layout &layout, int width, int height, bool twoByteCells);

// The records after the map ([Compatibility], [CustomPositions] and [TaggedRecords]); an empty tag
// is not looked for.
struct RecordLayout {
    QByteArray customTag, envelopeTag;
    int numberAt = -1, nameAt = -1, usesGfxAt = -1;
    QByteArray taggedCustomTag, taggedEnvelopeTag;
    int nameTag = -1, usesGfxTag = -1, gfxOfTag = -1;
    int envelopeWidthTag = -1, envelopeTextTag = -1, envelopeWidthDefault = 0;
};

// levelheader.ini, read as needed and kept.
class Formats {
public:
    explicit Formats(QString levelHeaderIniPath);
    const QString &path() const { return m_path; }

    // The key's value: "NA" reads "-999", a missing key or section "[NOT FOUND]".
    QString GetHeaderOffset(const QString &section, const QString &key) const;
    // The layout of a kind; null when levelheader.ini has no section for it that places the map.
    const Layout *LayoutOf(const QString &kind);
    const RecordLayout &Records();

private:
    QString m_path;
    std::map<QString, Layout> m_layouts;  // by lower-case kind; nodes stay where they are
    std::optional<RecordLayout> m_records;
};

// A level file read whole and checked: every field it has lies inside the file, and so does its map.
struct Level {
    QByteArray bytes;
    QString cookie;  // the text the file starts with: up to its first byte below 32, at most 37 bytes
    QString kind;    // its section of levelheader.ini
    std::array<qint64, FieldCount> offsets{};  // NotAvailable where the kind or the file has none
    int width = 0, height = 0;
    int time = int(NotAvailable), count = int(NotAvailable), mapSize = int(NotAvailable);
    int doubleValue = int(NotAvailable);  // the byte at Double
    bool twoByteCells = false;             // any Double byte but 0; by the map's size without one
    QByteArray caveNameField, authorField;  // at most 32 bytes each, fewer where the file or chunk ends
    qint64 mapEnd = 0;                      // just after the last cell
    QList<Chunk> chunks;  // after the fixed header, as far as they could be walked
    int mapChunk = -1;    // the map's chunk among them; -1 where the map lies at a fixed offset
    // Where the part after the map begins: after the map's chunk (after the last cell where the map
    // lies at a fixed offset), and after every chunk that holds a field.
    qint64 customFrom = 0;

    bool hasAuthor() const { return offsets[Author] != NotAvailable; }
    // The code stored in a cell, x from 0 to width - 1, y from 0 to height - 1.
    int Cell(int x, int y) const;
    // The 16-bit value, high byte first, at a position; 0 where the file has no such bytes.
    int WordAt(qint64 position) const;
};

// The common result, with the kind of failure; for Damaged the reason says what is wrong, a sentence
// without its full stop.
struct Result : ::Result {
    enum Outcome { Ok, Empty, Unknown, Damaged };
    Outcome outcome = Ok;

    Result() = default;
    Result(Outcome failure, QString why) : ::Result{failure == Ok, std::move(why)}, outcome(failure) {}
};

// The cookie and the kind of a file's bytes.
QString CookieOf(const QByteArray &bytes);
QString KindOf(const QByteArray &bytes);

// Decodes a level file's bytes into level; level is only changed on success.
Result Decode(const QByteArray &bytes, Formats &formats, Level &level);

// A text field up to its first byte below 32.
QString TextUpToControl(const QByteArray &field);

struct CustomElement {
    int number = 0;        // 1 to 256
    QString name;          // at most 30 characters
    int gfxOf = -1;        // the element whose graphics it uses; -1 for its own
    qint64 position = 0;   // where it was found: a fixed record's byte 40, a tagged record's tag
};
// The custom element records from the map's end as its Mapsize field gives it (none without that
// field), in file order; records of codes outside the custom elements are passed over.
QList<CustomElement> ListCustomElements(const Level &level, const RecordLayout &records);

// The four envelopes' texts, broken into lines of their width ("\n"), until the first custom element
// record; an envelope with an element number of its own goes to its place, others to the next one.
std::array<QString, EnvelopeCount> ReadEnvelopes(const Level &level, const RecordLayout &records);

}
