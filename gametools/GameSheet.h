// The preview sheet drawn from the game's own classic artwork, so that the level viewer and the quick
// map view show levels with the game's look: its lines, when it may be drawn, and the drawing.
#pragma once
#include "MakeGameStructure.h"

#include <QImage>
#include <QStringList>
#include <functional>

struct GameFolders;
struct MessageBoxFields;
struct ProgramPaths;
class QWidget;

namespace GameSheet {

// The classic set's element lines: the game's dump of its built-in defaults, each commented
// "# token: value" line taken as the line it comments, then the set's own lines, which come later
// and so are painted over the defaults.
QStringList ClassicLines(const QString &dumpText, const QString &setText);

// Why asked: at start or when the game is chosen only the shipped home-made sheet is replaced; asked
// in Options, a sheet drawn here before is drawn again too. A user's own sheet never is.
enum class Request { Automatic, OnRequest };

enum class Outcome { NoGame, NotNeeded, UserSheet, Failed, Built };
struct SheetRun {
    Outcome outcome = Outcome::NotNeeded;
    QString reason;     // for Failed
    QString sheetPath;  // the sheet looked at, or written
    int tiles = 0;      // painted, for Built
};

// Progress of the painting: tiles done out of all.
using Progress = std::function<void(int done, int total)>;

// Draws previews/gfx_classic.gif (where sheets are written) from the game of RndExePath: its dump of
// defaults (GraphicsDump through `dump`), the classic set's graphicsinfo.conf and its pictures, found
// in the set's folder first, then the game's graphics folder. The sheet is marked as drawn from the
// game's artwork.
SheetRun BuildClassicSheet(const ProgramPaths &paths, const GameFolders &game, Request request, const DumpRunner &dump, const Progress &progress = {});

// BuildClassicSheet under a progress bar over the parent. Asked for, every outcome is told (message
// 153 for a user's sheet, 154 for a failure, 155 when drawn); at start only nothing is.
SheetRun DrawWithProgress(const ProgramPaths &paths, MessageBoxFields &box, const GameFolders &game, QWidget *parent, Request request, const DumpRunner &dump);

}
