// The hex dump of a level file: its lines, and the byte under a character column of one of them.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace HexDump {

// A line: the offset of its first byte in 8 hexadecimal digits and ":", two blanks, 16 byte pairs
// each followed by a blank (from column 12), blanks to column 61, then the 16 bytes as characters
// (columns 62 to 77); on the last line the places of missing bytes stay blank.
constexpr int LineLength = 77;
constexpr int FirstPairColumn = 12;
constexpr int LastPairColumn = 58;
constexpr int FirstCharColumn = 62;
QStringList Lines(const QByteArray &bytes);

struct Pick {
    QString pair;          // the byte's two hexadecimal digits
    qint64 address = 0;
    int value() const { return pair.toInt(nullptr, 16); }
};
// The byte under a column (from 1) of a line: a digit of its pair or its character; nothing for
// the blanks between pairs, the offset and places without a byte.
std::optional<Pick> ByteAt(const QString &line, int column);

}
