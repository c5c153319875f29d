// Level files for tests.
#include "LevelFixtures.h"

#include <gtest/gtest.h>

namespace LevelFixtures {

namespace {

// Builds level files by joining byte strings, with numbers stored high byte first. A plan supplies
// the sizes, texts and cells; small functions turn it into a header, a map and named chunks, and
// one function for each file version puts these in order, with the plan's tail last. Records that
// may follow a map are built separately, to be placed in that tail. Decoded takes finished bytes
// through the real decoder.
QByteArray be16(int value)
{
    return QByteArray(1, char((value >> 8) & 0xFF)) + char(value & 0xFF);
}

QByteArray be32(quint32 value)
{
    return be16(int(value >> 16)) + be16(int(value & 0xFFFF));
}

QByteArray padded(const QByteArray &text, int length)
{
    // Cuts a longer text as well as filling a shorter one, so the fields after it keep their
    // offsets.
    return text.left(length) + QByteArray(std::max<qsizetype>(0, length - text.size()), '\0');
}

// The game leaves the container's length undefined: four bytes 0.
QByteArray container(const QByteArray &version, const QByteArray &chunks)
{
    return "RND1" + be32(0) + "CAVE" + Chunk("VERS", version) + chunks;
}

}

const QString ShippedLevelHeaderIni = QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/levelheader.ini");

LevelFile::Level Decoded(const QByteArray &bytes)
{
    LevelFile::Formats formats(ShippedLevelHeaderIni);
    LevelFile::Level level;
    const LevelFile::Result result = LevelFile::Decode(bytes, formats, level);
    // A refusal fails the test without stopping it, and the level is returned in whatever state
    // the decoder left it.
    EXPECT_TRUE(result.ok) << result.reason.toStdString();
    return level;
}

Plan TwoByteCells(Plan plan)
{
    plan.twoByteCells = true;
    return plan;
}

int Plan::Cell(int x, int y) const
{
    // At (3, 2) in a map 5 wide the default code is 3 * 3 + 2 = 11, and a given list is read at 2
    // * 5 + 3 = 13. A list that is too short gives 0 for the missing cells.
    return cells.isEmpty() ? (3 * x + y) % 40 : cells.value(y * width + x);
}

QByteArray Chunk(const QByteArray &name, const QByteArray &data, int declared)
{
    // A declared length changes only the number written, never the data, so a chunk can claim more
    // or less than it holds.
    return name + be32(quint32(declared < 0 ? data.size() : declared)) + data;
}

QByteArray Header(const Plan &plan)
{
    QByteArray h;
    // One byte for each size, so a plan above 255 would not survive here; Rnd30 writes them in
    // two.
    h += char(plan.width);
    h += char(plan.height);
    h += be16(plan.time) + be16(plan.count);
    h += padded(plan.caveName, 32);
    h += QByteArray(16, '\x0a');                 // scores
    h += QByteArray(36, '\x04');                 // yamyam contents
    h += QByteArray("\x0a\x0a\x0a\x0e", 4);      // amoeba speed, magic wall and wheel times, amoeba content
    h += QByteArray(2, '\0');                    // step size, gravity
    h += char(plan.twoByteCells ? 1 : 0);        // 16-bit cells
    // The fields above take 97 bytes; 15 zeros fill the rest.
    return padded(h, 112);
}

QByteArray Map(const Plan &plan)
{
    QByteArray map;
    for (int y = 0; y < plan.height; ++y)
        for (int x = 0; x < plan.width; ++x)
            map += plan.twoByteCells ? be16(plan.Cell(x, y)) : QByteArray(1, char(plan.Cell(x, y)));
    return map;
}

QByteArray Cont(const Plan &plan)
{
    QByteArray data("\x0b\x08\x00\x00", 4);  // the yamyam (11), 8 contents
    // The wide codes run from 360 to 431, beyond what one byte holds, so reading them at the wrong
    // width shows. The narrow ones run from 0 to 71.
    for (int i = 0; i < 8 * 9; ++i)
        data += plan.twoByteCells ? be16(360 + i) : QByteArray(1, char(i));
    // Declares 76 bytes in both cases; with two-byte cells the data is 4 + 144 = 148.
    return Chunk("CONT", data, 4 + 8 * 9);
}

QByteArray Version10(const Plan &plan)
{
    return "ROCKSNDIAMONDS_LEVEL_FILE_VERSION_1.0\n" + Header(plan) + Map(plan) + plan.tail;
}

QByteArray Version1x(const Plan &plan, const QByteArray &version)
{
    // The header chunk declares 80 bytes but holds 112, as the game writes it; the map chunk
    // declares one byte a cell.
    return "ROCKSNDIAMONDS_LEVEL_FILE_VERSION_" + version + "\n" + Chunk("HEAD", Header(plan), 80)
           + Chunk("AUTH", padded(plan.author, 32)) + (plan.content ? Cont(plan) : QByteArray())
           + Chunk("BODY", Map(plan), plan.width * plan.height) + plan.tail;
}

QByteArray Rnd20(const Plan &plan)
{
    // The lengths given with such literals are needed: without them the byte array would end at
    // the first zero byte. Unlike in Version1x, the map chunk declares its true size here.
    return container(QByteArray("\x02\x00\x00\x00\x03\x00\x08\x03", 8),
                     Chunk("HEAD", Header(plan), 80) + Chunk("AUTH", padded(plan.author, 32)) + Chunk("BODY", Map(plan))
                         + plan.tail);
}

QByteArray Rnd30(const Plan &plan)
{
    const QByteArray info = QByteArray("\x01\x01", 2) + '\x41' + be16(plan.width) + '\x42' + be16(plan.height)
                            + '\x43' + be16(plan.time) + '\x44' + be16(plan.count);
    return container(QByteArray("\x03\x00\x00\x00\x04\x01\x01\x01", 8),
                     Chunk("DATE", QByteArray("\x07\xe3\x02\x06", 4)) + Chunk("NAME", padded(plan.caveName, 32))
                         + Chunk("AUTH", padded(plan.author, 32)) + Chunk("INFO", info) + Chunk("BODY", Map(plan))
                         + plan.tail);
}

QByteArray Cnt3(int element, int width, const QByteArray &text)
{
    const QByteArray data = be16(element) + be16(int(text.size())) + char(width) + char(20) + QByteArray(10, '\0') + text;
    return Chunk("CNT3", data);
}

QByteArray Cus4(int code, const QByteArray &name, bool usesGfx, int gfx)
{
    // Number, name (32), properties (4), reserved (4), change pages, two CE values, last CE value,
    // the graphics switch and element, then the rest of the record.
    QByteArray data = be16(code) + padded(name, 32) + QByteArray(8, '\0') + char(1) + QByteArray(5, '\0');
    data += char(usesGfx ? 1 : 0);
    data += be16(gfx);
    // The fields so far take 51 bytes, so 93 zeros follow. The name always fills its 32 bytes,
    // which keeps the later offsets fixed.
    return Chunk("CUS4", padded(data, 144));
}

QByteArray Note(int element, int width, const QByteArray &text)
{
    QByteArray data = be16(element);
    // Leaving the width out shifts what follows, so the values must be found by their tags, not by
    // offset.
    if (width >= 0)
        data += QByteArray(1, '\x01') + char(width);
    data += QByteArray("\x02\x14", 2);  // the height
    data += '\xc1' + be16(int(text.size())) + text;
    return Chunk("NOTE", data);
}

QByteArray Cusx(int code, const QByteArray &name, bool usesGfx, int gfx, bool withChangePage)
{
    QByteArray data = be16(code);
    // An empty name writes no name value at all, rather than one of length 0.
    if (!name.isEmpty())
        data += '\xc1' + be16(int(name.size())) + name;
    data += QByteArray("\x81\x00\x00\x00\x10", 5);  // properties
    if (usesGfx)
        data += QByteArray("\x01\x01", 2) + '\x41' + be16(gfx);
    // The page reuses tag 0x41 with the value 4. With gfx 7, a reader that runs on into the page
    // and takes its value for the element's own ends up with 4.
    if (withChangePage)
        data += QByteArray("\x01\x00", 2) + '\x41' + be16(4) + QByteArray("\x02\x01", 2);
    return Chunk("CUSX", data);
}

}
