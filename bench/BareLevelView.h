// The bare baseline for a level's first picture: what the game itself must do to show a level, and
// nothing of the viewer's own: read the level file, decode the sheet, draw the cells in sight.
#pragma once
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

class QPainter;

namespace BareLevelView {

struct Map {
    int width = 0, height = 0;
    QList<int> cells;  // row by row
};

// A level of the game's chunk container (file versions 2.0 and 3.0), read as the game reads it: the
// size from HEAD or INFO, the cells from BODY. False when the file is none such.
bool ReadLevel(const QString &path, Map &map);
// The sheet decoded, in the format a window paints from without conversion.
QImage LoadSheet(const QString &path);
// The cells that a frame of `frame` pixels shows from the map's top left, one tile each, onto black.
void Draw(QPainter &painter, const QImage &sheet, const Map &map, QSize frame);

// How much of the map the viewer's frame shows.
constexpr QSize Frame(764, 504);

}
