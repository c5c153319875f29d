// Hex dump lines and the byte under a column.
#include "HexDump.h"

#include "Cp1252.h"

namespace HexDump {

namespace {

// The character shown for a byte: "." for control bytes and bytes without a printable character.
QChar shown(quint8 byte)
{
    if (byte < 28)
        return u'.';
    const QString text = Cp1252::decode(QByteArray(1, char(byte)));
    return text.size() == 1 && text[0].isPrint() ? text[0] : QChar(u'.');
}

}

QStringList Lines(const QByteArray &bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    QStringList lines;
    lines.reserve(bytes.size() / 16 + 1);
    for (qsizetype p = 0; p < bytes.size(); p += 16) {
        QString line(LineLength, u' ');
        const QString offset = QStringLiteral("%1:").arg(quint32(p), 8, 16, QChar(u'0')).toUpper();
        line.replace(0, offset.size(), offset);
        for (int j = 0; j < 16 && p + j < bytes.size(); ++j) {
            const quint8 b = quint8(bytes[p + j]);
            line[FirstPairColumn - 1 + 3 * j] = QChar(digits[b >> 4]);
            line[FirstPairColumn + 3 * j] = QChar(digits[b & 15]);
            line[FirstCharColumn - 1 + j] = shown(b);
        }
        lines.append(line);
    }
    return lines;
}

std::optional<Pick> ByteAt(const QString &line, int column)
{
    if (line.size() < LineLength)
        return std::nullopt;
    const auto at = [&line](int col) { return line[col - 1]; };  // columns count from 1
    bool ok = false;
    const qint64 offset = line.left(8).toLongLong(&ok, 16);
    if (!ok)
        return std::nullopt;
    Pick pick;
    if (column >= FirstPairColumn && column <= LastPairColumn && at(column) != u' ') {
        const int start = at(column - 1) != u' ' ? column - 1 : column;  // a click on a second digit
        pick.pair = line.mid(start - 1, 2);
        pick.address = offset + (column - FirstPairColumn) / 3;
    } else if (column >= FirstCharColumn && column <= LineLength) {
        const int index = column - FirstCharColumn;
        pick.pair = line.mid(FirstPairColumn - 1 + 3 * index, 2);
        pick.address = offset + index;
        if (pick.pair.trimmed().size() != 2)
            return std::nullopt;  // a place without a byte on the last line
    } else {
        return std::nullopt;
    }
    return pick;
}

}
