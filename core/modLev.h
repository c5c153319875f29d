// modLev: the macro language's level: one level file loaded into header texts and a grid, changed in
// memory and saved back whole, its work files in the process's private temporary folder.
#pragma once
#include "LevelFile.h"

#include <QList>
#include <QString>
#include <QStringList>

class RandomSource;

namespace modLev {

// A grid of element codes, cell (x, y) for x from 0 to width - 1 and y from 0 to height - 1.
class LevelGrid {
public:
    LevelGrid() = default;
    LevelGrid(int width, int height, int fill = 0);
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    // 0 outside the grid.
    int Cell(int x, int y) const;
    // Ignored outside the grid.
    void SetCell(int x, int y, int code);
    // Keeps the cells that still fit; new cells are 0.
    void Resize(int width, int height);

private:
    int m_width = 0, m_height = 0;
    QList<qint32> m_cells;  // row by row
};

// The header texts, numbers as decimal text; "NA" for a field the kind of file lacks.
struct LevelHeaderRecord {
    QString Cookie, Width, Height, Time, Count, Cavename, Double, Author, Mapsize;
};

// Where the fields lie in the loaded file: levelheader.ini's offsets for a fixed header, the places
// its chunk places name in this file otherwise; NotAvailable where the file has no such field.
// Version is the kind's file version and never an offset: always NotAvailable.
struct LevelOffsetsRecord {
    qint64 Version = LevelFile::NotAvailable, Width = LevelFile::NotAvailable, Height = LevelFile::NotAvailable,
           Time = LevelFile::NotAvailable, Count = LevelFile::NotAvailable, Cavename = LevelFile::NotAvailable,
           Double = LevelFile::NotAvailable, Author = LevelFile::NotAvailable, Mapsize = LevelFile::NotAvailable,
           Mapdata = LevelFile::NotAvailable;
};

// The loaded level. A refused load empties it in one assignment, so no later save can write an old
// grid into a new file.
struct LevelState {
    LevelHeaderRecord LevelHeaderText;
    LevelOffsetsRecord LevelHeaderOffsets;
    QByteArray LevelBytes;  // the whole level file as loaded
    qint64 LevelFileLength = 0;
    int LevelWidth = 0, LevelHeight = 0, LevelMapSize = 0;
    LevelGrid LevelMap;
    QString TmpLevelPath, TmpCustPath;
    QString Kind;                  // its section of levelheader.ini
    LevelFile::Layout KindLayout;  // and what that section says
};

// The copy buffer: a box's size, of which only the part that lay in the map is stored; every other
// cell reads -1, which paste leaves out. A huge box thus holds no more than the map.
struct LevelClipboard {
    qint64 width = 0, height = 0;
    qint64 storedX = 0, storedY = 0;  // where the stored part lies in the box
    LevelGrid stored;
    int Cell(qint64 x, qint64 y) const;
};

// What lives as long as the program: the loaded level, the copy buffer of the map operations, the
// offset table and the folder of the work files.
struct LevelModule {
    explicit LevelModule(const QString &levelHeaderIniPath, QString workFolder);
    LevelState lev;
    QString LoadedLevelPath;  // the level the commands work on; empty when none
    LevelClipboard LevelClip;
    LevelFile::Formats formats;
    QString workFolder;  // ends in "/"
};

// The texts the level commands answer with.
inline const QString UnsupportedText = QStringLiteral(
    "Either this isn't an RND level or it isn't supported. LoadLevel currently supports:-^^V1.0,  V1.2,  V1.4  and RND1 type levels");
inline const QString NotALevelText = QStringLiteral("File doesn't exist or is not a level.^^");
inline const QString NoLevelToChangeText = QStringLiteral("You need to use 'LevLoad' or 'LevLoad new' to change a level.");
inline const QString NoLevelToViewText = QStringLiteral("You need to use 'LevLoad $file' or 'LevLoad new' to view a level.");

// Loads a level file through the work file; keepWorkFile: the work file already holds the level (the
// blank level just written there). Empty on success, else why; a refused file leaves no level loaded.
QString LevLoad(LevelModule &m, const QString &path, bool keepWorkFile);
// Writes the loaded level to the target, rebuilt from the work files, the header texts and the grid;
// preview keeps the work files for further changes. Empty on success, else why (nothing written then,
// and the level stays loaded).
QString LevSave(LevelModule &m, const QString &target, bool preview);

// A value of levelheader.ini: "NA" reads "-999"; a missing key, and a place in a chunk (which has no
// single offset), "[NOT FOUND]".
QString GetLevelHeaderValue(LevelModule &m, const QString &section, const QString &key);
// Empty when the file opens with the envelope tag (over its first three characters) or the custom
// element tag (over four) of levelheader.ini, else why.
QString IsCustomElementFile(LevelModule &m, const QString &path);
// The next numbered level file beside the loaded one that does not exist (in any case), as a full
// path; "!" without a loaded level of a numbered name, "?" when none is free up to 999.
QString NextFreeLevel(const LevelModule &m);

// Big-endian writes into a file's bytes; the caller has checked the value and the place.
void PutByte(QByteArray &bytes, qint64 offset, int value);
void PutWord(QByteArray &bytes, qint64 offset, int value);

// Sizes the grid to the width and height texts, keeping the cells that fit; the map size text (unless
// "NA") becomes the length the map's chunk will declare. With oneByteCells a kept cell above 255
// becomes element 190.
void ResizeLevelGrid(LevelState &lev, bool oneByteCells = false);
// The cell-width switch. One byte a cell drops the custom part; a kind without a Double field keeps
// two bytes a cell and refuses it. Empty on success, else why.
QString SetTwoByteCells(LevelModule &m, bool twoBytes);

// The level commands' steps around load and save. A file: it must exist and end in ".level". New: the
// blank level. Save forgets the loaded level once it is written; the viewer's copy keeps it loaded
// and goes to "view.level" of the work folder (*viewPath).
QString LoadLevelFile(LevelModule &m, const QString &path);
QString LoadNewLevel(LevelModule &m);
QString SaveLevel(LevelModule &m, const QString &target);
QString SaveLevelForViewer(LevelModule &m, QString *viewPath);

}

namespace modLev {

// ---- Map operations: plain functions over the grid and small parameters. ----

// A group item as a number: its leading number's whole part; a text that starts with none is 0.
qint32 GroupNumber(const QString &item);
QList<qint32> GroupNumbers(const QStringList &items);
// The items a cell can equal when the number is taken as written: "4.7" is no whole number and equals
// no cell (it is not 4); the whole numbers as GroupNumber reads them. For the replace's find and its
// "==" neighbour test, which compare with the number itself.
QList<qint32> GroupWrittenNumbers(const QStringList &items);

// Which cells a writing operation may change (or copy, or count): none, an element or a group's
// numbers, with sense 0 for "==" (cells that match) and 1 for "<>" (cells that don't).
struct CellFilter {
    enum class Kind { None, Element, Group } kind = Kind::None;
    qint32 element = -1;
    QList<qint32> group;
    int sense = 0;
    bool Matches(qint32 cell) const;  // the element or the group, without the sense
    bool Lets(qint32 cell) const;
};

// A rectangle of cells; 64 bits, so that corners and sizes from 32-bit values never wrap.
struct MapBox {
    qint64 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    MapBox Ordered() const;
};

// A neighbour test of the replace: the cell at (x + dx, y + dy) compared with an element or a group.
struct ReplaceTest {
    qint32 dx = 0, dy = 0;
    int mode = 0;  // 0 "==", 1 "<>"
    qint32 element = -1;
    bool hasGroup = false;
    QList<qint32> group;    // the items' whole parts, for "<>"
    QList<qint32> written;  // the items as written (GroupWrittenNumbers), for "=="
};

struct ReplaceRule {
    qint32 find = 0, replacement = 0;
    const QList<qint32> *group = nullptr;  // find the group's numbers as written instead of `find`
    const MapBox *box = nullptr;          // the ordered box instead of the whole map
    qint32 freq = 100;
    QList<ReplaceTest> tests;
};

bool InMap(const LevelGrid &grid, qint64 x, qint64 y);
bool IsInGroup(qint32 value, const QList<qint32> &group);
// Writes the value when the cell lies in the map and the filter lets it change.
void PlotCell(LevelGrid &grid, qint64 x, qint64 y, qint32 value, const CellFilter &filter);

void LevReplace(LevelGrid &grid, const ReplaceRule &rule, RandomSource &random);
void ReplaceCell(LevelGrid &grid, int x, int y, const ReplaceRule &rule, RandomSource &random);

// Whole-map moves. Rotate turns a quarter anticlockwise and swaps the width and height texts.
LevelGrid Flipped(const LevelGrid &grid);
LevelGrid Mirrored(const LevelGrid &grid);
void LevRotate(LevelState &lev);

LevelClipboard LevCopy(const LevelGrid &grid, const MapBox &box, const CellFilter &filter);
void LevPaste(LevelGrid &grid, const LevelClipboard &clip, qint64 x, qint64 y, const CellFilter &filter);
// The lowest and highest value that a paste would write; false when it writes none.
bool ClipValueRange(const LevelClipboard &clip, qint32 *low, qint32 *high);

// Fills the 4-connected region of the start cell's value; "" or why not (a start outside the map).
QString LevFlood(LevelGrid &grid, qint64 x, qint64 y, qint32 value);
// Cells the filter matches ("==") or does not match ("<>").
qint64 LevCount(const LevelGrid &grid, const CellFilter &filter);
void LevBox(LevelGrid &grid, const MapBox &box, qint32 outline, qint32 fill, const CellFilter &filter);
// From (x1, y1) to (x2, y2), both ends included.
void LevLine(LevelGrid &grid, const MapBox &ends, qint32 value, const CellFilter &filter);
// An ellipse around (x1, y1) with radii x2 across and y2 down; "" or why not (a radius past
// MaxCircleRadius, where the walk would take billions of steps and single precision loses the ellipse).
constexpr qint64 MaxCircleRadius = 1 << 20;
QString LevCircle(LevelGrid &grid, const MapBox &centreAndRadii, qint32 value, const CellFilter &filter);

}
