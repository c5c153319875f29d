// Making a preview sheet: the map element list and the element tiles painted from their PCX files over
// the working sheet.
#pragma once
#include "PreviewScan.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>
#include <functional>

struct AppGlobals;

namespace MakePreview {

// The names of DataFolder's mapele.ini in code order, codes 0 to its Count; when Count is missing or
// not a number, every element line present. Nothing when the file cannot be read.
QStringList ReadMapElementNames(const AppGlobals &g);

// Paints each draw's tile: the 32 × 32 square at (xpos × 32, ypos × 32) of its PCX file, reduced to
// 16 × 16 by averaging each 2 × 2 block, at the element's tile of the sheet. The file is looked for in
// each folder in turn, without regard to case, and decoded once. A tile stays as it was when the file
// is in no folder or cannot be read, when the square is not wholly in the picture, or when the tile is
// not wholly on the sheet. `painted` hears of each draw after its turn. Returns the tiles painted.
int PaintTiles(QImage &sheet, const QList<PreviewScan::TileDraw> &draws, const QStringList &folders,
               const std::function<void(const PreviewScan::TileDraw &)> &painted = {});

}
