// The default preview sheet that ships as previews/gfx_classic.gif: a simple tile per map element.
#pragma once
#include <QImage>
#include <QStringList>

namespace DefaultSheet {

constexpr int TilesPerRow = 25;

// The sheet for the element names in code order: 25 tiles of 16 × 16 pixels a row, the tile of
// code c at column c mod 25 and row c div 25. Drawing letters needs a QGuiApplication.
QImage DrawSheet(const QStringList &names);

}
