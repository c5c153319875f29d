// Making a preview sheet: the map element list and the element tiles painted from their PCX files over
// the working sheet.
#pragma once
#include "PreviewScan.h"

#include <QHash>
#include <QImage>
#include <QStringList>
#include <functional>

struct GameFolders;
struct ProgramPaths;

namespace MakePreview {

// The names of DataFolder's mapele.ini in code order, codes 0 to its Count; when Count is missing or
// not a number, every element line present. Nothing when the file cannot be read.
QStringList ReadMapElementNames(const ProgramPaths &paths);

// Paints element tiles over a sheet, each PCX file decoded once.
class ElementTiles {
public:
    // The folders to look for PCX files in, in turn (each ending in "/"; empty ones are passed over).
    explicit ElementTiles(QStringList folders);

    // Paints the 32 × 32 square at (xpos × 32, ypos × 32) of the draw's PCX file (found without regard
    // to case), reduced to 16 × 16 by averaging each 2 × 2 block, at the element's tile of the sheet.
    // False, with the tile as it was, when the file is in no folder or cannot be read, when the
    // square is not wholly in the picture, or when the tile is not wholly on the sheet.
    bool DrawElementTile(QImage &sheet, const PreviewScan::TileDraw &draw);

private:
    QStringList m_folders;
    QHash<QString, QImage> m_pictures;  // by the name the configuration gives; null when unreadable
};

// Where the game keeps its pictures, for pictures not beside the configuration: the classic set's
// folder, then the game's graphics folder (PictureFiles::GamePictureFolder), then the user folder's
// graphics folder where the user's own sets lie; none without a game.
QStringList GamePictureFolders(const ProgramPaths &paths, const GameFolders &game);

// Draws every tile in order; `painted` hears of each draw after its turn. Returns the tiles painted.
int PaintTiles(QImage &sheet, const QList<PreviewScan::TileDraw> &draws, const QStringList &folders,
               const std::function<void(const PreviewScan::TileDraw &)> &painted = {});

}
