// The bare baseline for a level's first picture.
#include "BareLevelView.h"

#include "PreviewSheet.h"

#include <QFile>
#include <QPainter>
#include <QtEndian>
#include <algorithm>

namespace BareLevelView {

namespace {

int byteAt(const QByteArray &bytes, qsizetype at)
{
    // The cast keeps a byte of 128 or more positive where char is signed: 0xF0 gives 240, not -16.
    return quint8(bytes[at]);
}

// Tagged values: the tag's top two bits give the value's size (1, 2, 4 bytes, or a 2-byte length).
void readInfo(const QByteArray &data, Map &map)
{
    qsizetype at = 0;
    while (at < data.size()) {
        const int tag = byteAt(data, at++);
        qsizetype size = qsizetype(1) << (tag >> 6);
        if (tag >> 6 == 3) {
            if (at + 2 > data.size())
                return;
            size = qFromBigEndian<quint16>(data.constData() + at);
            at += 2;
        }
        if (at + size > data.size())
            return;
        // Both tags have 01 as their top bits, so their size is 2 and the check above already
        // covers the 16-bit read. Other tags are just stepped over.
        if (tag == 0x41 || tag == 0x42)
            (tag == 0x41 ? map.width : map.height) = qFromBigEndian<quint16>(data.constData() + at);
        at += size;
    }
}

}

// Walks the chunks in file order and stops at the first BODY, so the size must come before it. A
// file that ends without a BODY fails, and the map may then hold a size without cells.
bool ReadLevel(const QString &path, Map &map)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("RND1") || bytes.mid(8, 4) != "CAVE")
        return false;
    map = Map();
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray name = bytes.mid(at, 4);
        qsizetype length = qFromBigEndian<quint32>(bytes.constData() + at + 4);
        // File version 2.0 wrote its 112-byte header under a length of 80.
        if (name == "HEAD")
            length = std::max<qsizetype>(length, 112);
        at += 8;
        // Compared with the bytes left, which also catches a HEAD whose length was raised past the
        // end of the file.
        if (length > bytes.size() - at)
            return false;
        const QByteArray data = bytes.mid(at, length);
        at += length;
        if (name == "HEAD" && data.size() >= 2) {
            map.width = byteAt(data, 0);
            map.height = byteAt(data, 1);
        } else if (name == "INFO") {
            readInfo(data, map);
        } else if (name == "BODY") {
            // Widened before multiplying, since two 16-bit sizes from INFO can overflow an int.
            const qsizetype count = qsizetype(map.width) * map.height;
            if (count <= 0 || data.size() < count)
                return false;
            // The cell width follows from the chunk's length: 64 by 32 is 2048 cells, so 4096
            // bytes or more are read as two-byte cells, fewer as single bytes.
            const bool twoBytes = data.size() >= 2 * count;
            map.cells.resize(count);
            for (qsizetype i = 0; i < count; ++i)
                map.cells[i] = twoBytes ? qFromBigEndian<quint16>(data.constData() + 2 * i) : byteAt(data, i);
            return true;
        }
    }
    return false;
}

QImage LoadSheet(const QString &path)
{
    // An unreadable file gives a null image, which stays null through the conversion for the
    // caller to test.
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

void Draw(QPainter &painter, const QImage &sheet, const Map &map, QSize frame)
{
    constexpr int Tile = PreviewSheet::TileSize;
    // LevelWindow paints as an opaque widget, so the area beyond a small map must be filled here.
    painter.fillRect(QRect(QPoint(0, 0), frame), Qt::black);
    // Rounded up so that a tile cut by the frame's edge is still drawn.
    const int columns = std::min(map.width, (frame.width() + Tile - 1) / Tile);
    const int rows = std::min(map.height, (frame.height() + Tile - 1) / Tile);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            painter.drawImage(QPoint(x * Tile, y * Tile), sheet,
                              QRect(PreviewSheet::TileOrigin(map.cells[y * map.width + x]), QSize(Tile, Tile)));
}

}
