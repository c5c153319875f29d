// The preview sheet: one 16 × 16 tile per map element, 25 to a row, in element code order; written by
// the sheet maker, read by the level viewer and drawn for the default sheet.
#pragma once
#include <QPoint>
#include <QString>
#include <QStringList>

namespace PreviewSheet {

constexpr int TileSize = 16;
constexpr int TilesPerRow = 25;

// The sheet that ships with the programs, and the one that readers fall back to.
inline QString DefaultSheetName()
{
    return QStringLiteral("gfx_classic.gif");
}

// The top-left corner of element code's tile.
constexpr QPoint TileOrigin(int code)
{
    return {(code % TilesPerRow) * TileSize, (code / TilesPerRow) * TileSize};
}

// The element names of the map element list (mapele.ini's text) in code order: after the section line
// and the Count line, one line per code, named by its text before the first "=" (a line without one
// names itself; a comma ends a line's text, as the sequential reader ends an item there). At most
// maxNames names; every line present when maxNames is negative.
QStringList MapElementNames(const QString &text, int maxNames);

// The sheet file of that name: first where sheets are written (PreviewsFolderFor), then in the program
// folder's previews/, each found without regard to case. "" when neither holds it.
QString FindSheet(const QString &appFolder, const QString &name);

}
