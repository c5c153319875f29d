// Starting the game and bringing its output back: the plain run, the six dumps, the fast launch of
// one element block under a swap record, and the error log.
#pragma once
#include "DocumentTabs.h"
#include "MiscFunctions.h"

#include <QString>

struct GameFolders;
struct MessageBoxFields;
struct ProgramPaths;
class RandomSource;
class EditorControl;

// What the game operations need of the main window. The main window gives its own; tests and windows
// without a document (the wizard, the level manager) use the defaults, which touch nothing.
class GameHost {
public:
    virtual ~GameHost() = default;
    virtual void StopAllPlayback() {}
    // The main window takes no input while a plain run lasts; off, then on again.
    virtual void SetMainEnabled(bool) {}
    // Every game entry is off while a game runs.
    virtual void SetGameEntriesEnabled(bool) {}
    // The current document's editor, its tab caption, and the scratch editor for the fast launch's
    // test file; null when there is none.
    virtual EditorControl *CurrentEditor() { return nullptr; }
    virtual EditorControl *ScratchEditor() { return nullptr; }
    virtual QString CurrentTabCaption() const { return {}; }
    // The current document; a host without documents answers one without a folder or a name.
    virtual const CurrentDocument &Document() const
    {
        static const DocumentRecord none;
        return none;
    }
    virtual void SetEditorMode(int) {}
    virtual void FocusCurrentEditor() {}
    // Files a restore put back under their own names: a document open on one of them may hold what
    // stood there meanwhile (a fast launch's test file), so it is shown from the file again.
    virtual void FilesPutBack(const QStringList &) {}
};

namespace MiscFunctions {

// Runs the game from its folder: option 0 plainly, 1 to 10 with that RndOptions entry as its
// arguments. Its output and errors go to stdout.txt and stderr.txt in GameOutputFolder; the problem
// lines a game prints ("[WARN]", "[ERROR]", "[FATAL]") are added to stderr.txt, and an error file
// left empty is removed. A plain run disables the main window unless keepMainEnabled. Only one game
// runs at a time: a second call while one runs starts nothing. A game that cannot start shows 144.
// A time limit above 0 stops a game still running after it (the wizard's dumps); plain runs have none.
ProcessResult RunRnd(const ProgramPaths &paths, MessageBoxFields &box, GameFolders &game, GameHost &host, int option,
                     bool keepMainEnabled, int timeLimitMs = 0);
ProcessResult RunRnd(const ProgramPaths &paths, MessageBoxFields &box, GameFolders &game, int option, bool keepMainEnabled,
                     int timeLimitMs = 0);
// The folder of the game's stdout.txt and stderr.txt: GameOutputFolder of the game's real folder.
QString RndOutputFolder(const ProgramPaths &paths, const GameFolders &game);

// Runs the game on a file that holds the document's header lines and the selected block, in place of
// the document's file, for one run; see GameSwap.h for how every way out puts the files back.
// setSoundsAside (the user's DisableSoundLaunch) also sets the game's sound and music folders aside;
// random names the file set aside.
void FastLaunch(const ProgramPaths &paths, MessageBoxFields &box, GameFolders &game, GameHost &host, bool setSoundsAside,
                RandomSource &random);
// Runs dump 1 to 6 and loads what the game printed into the current document, cleaned of "# " from
// its fourth line on. A dump that fails or prints nothing leaves the document as it was (145).
void RunRndWithLog(const ProgramPaths &paths, MessageBoxFields &box, GameFolders &game, GameHost &host, int option);
// Loads the last run's stderr.txt into the current document; 33 when the run left none.
void ShowRndErrorLog(const ProgramPaths &paths, MessageBoxFields &box, GameFolders &game, GameHost &host);

// A fast launch that did not finish (its swap record, or "_qld_sounds"/"_qld_music" in the sound base
// folder when given) is offered for restoring (147). True when nothing is left swapped.
// Open documents of the files it puts back are shown from them again (GameHost::FilesPutBack).
bool OfferFastLaunchRestore(const ProgramPaths &paths, MessageBoxFields &box, GameHost &host,
                            const QString &soundBaseFolder = QString());
bool OfferFastLaunchRestore(const ProgramPaths &paths, MessageBoxFields &box, const QString &soundBaseFolder = QString());

// The game as a window that knows none of the program's paths starts it (the level manager): plain
// runs, and the offer to put back what an unfinished fast launch set aside, both for the given host.
class GameLauncher {
public:
    GameLauncher(const ProgramPaths &paths, MessageBoxFields &box, GameFolders &game, GameHost &host)
        : m_paths(paths), m_box(box), m_game(game), m_host(host) {}
    ProcessResult Run(int option, bool keepMainEnabled)
    {
        return RunRnd(m_paths, m_box, m_game, m_host, option, keepMainEnabled);
    }
    bool OfferRestore() { return OfferFastLaunchRestore(m_paths, m_box, m_host); }

private:
    const ProgramPaths &m_paths;
    MessageBoxFields &m_box;
    GameFolders &m_game;
    GameHost &m_host;
};

// Document mode of a dump's result: the option for 1 to 3, one more for 4 to 6.
int DumpDocumentMode(int option);
// Removes every "# " from the line given on; earlier lines keep theirs. Used through the editor's
// numbered commands on the document.
void StripDumpComments(EditorControl &editor, int fromLine = 3);

}
