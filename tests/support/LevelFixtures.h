// Level files of every kind that the game writes, built in memory for tests: the fixed-header 1.0
// files, the chunked 1.2 and 1.4 files, and the "RND1" files of file versions 2.0 and 3.0, with the
// records that may follow their maps.
#pragma once
#include "LevelFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace LevelFixtures {

// What a test level holds.
struct Plan {
    int width = 5, height = 3;
    int time = 100, count = 7;
    QByteArray caveName = "test cave";
    QByteArray author = "jo smith";
    bool twoByteCells = false;
    QList<int> cells;  // row by row; empty: the code (3 * x + y) % 40 at (x, y)
    QByteArray tail;   // the bytes after the map
    bool content = false;  // 1.2 and 1.4: a content chunk CONT before the map
    int Cell(int x, int y) const;
};
Plan TwoByteCells(Plan plan);

// A chunk: its name, its 4-byte big-endian length (the data's own unless declared), its data.
QByteArray Chunk(const QByteArray &name, const QByteArray &data, int declared = -1);
// The 112 bytes of the classic header.
QByteArray Header(const Plan &plan);
QByteArray Map(const Plan &plan);
// The content chunk of 1.2 and 1.4 files: 4 bytes, then 8 contents of 3 × 3 cells at the map's cell
// width, though it declares one byte a cell.
QByteArray Cont(const Plan &plan);

QByteArray Version10(const Plan &plan);
QByteArray Version1x(const Plan &plan, const QByteArray &version);  // "1.2" or "1.4"
QByteArray Rnd20(const Plan &plan);
QByteArray Rnd30(const Plan &plan);

// Records after the map. Envelopes of file version 2.0 and custom elements: element numbers as the
// game stores them (envelope_1 is 620, custom_1 is 360).
QByteArray Cnt3(int element, int width, const QByteArray &text);
QByteArray Cus4(int code, const QByteArray &name, bool usesGfx, int gfx);
// Tagged records of file version 3.0; a width of -1 leaves it out (the game's default applies). With
// a change page, values with the same tags follow the element's own.
QByteArray Note(int element, int width, const QByteArray &text);
QByteArray Cusx(int code, const QByteArray &name, bool usesGfx, int gfx, bool withChangePage = true);

// The shipped offset table, and a level file decoded through it (a failed expectation when refused).
extern const QString ShippedLevelHeaderIni;
LevelFile::Level Decoded(const QByteArray &bytes);

}
