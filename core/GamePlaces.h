// The game's folders as the game itself finds them: its own data folder (where the executable lies),
// the user's folder the game keeps per user (~/.rocksndiamonds/ on Linux), and for levels and each
// kind of artwork the folders it reads, in its order. Every tool asks here; none builds these paths.
#pragma once
#include <QString>
#include <QStringList>

struct ProgramPaths;
struct GameFolders;

namespace GamePlaces {

enum class Kind { Levels, Graphics, Sounds, Music };

// The user's home as the game takes it: $HOME, else the account's home folder. No trailing "/".
QString HomeFolder();

// The game's own folder, ending in "/"; "" without a game.
QString DataFolder(const GameFolders &game);
// The game's user folder, ending in "/": the home folder and the game's per-user folder name
// (compat.ini RavMyDocsRND1, ".rocksndiamonds/" when it names none; an absolute name stands alone).
// Known with or without a game, whether it exists yet or not.
QString UserFolder(const ProgramPaths &g);
// The game's levelsetup.conf and tapes folder in the user folder.
QString SetupFile(const ProgramPaths &g);
QString TapesFolder(const ProgramPaths &g);

// The folder of one kind in the game's folder and in the user folder, each ending in "/"; "" for the
// game's when there is no game.
QString GameFolderOf(const ProgramPaths &paths, const GameFolders &game, Kind kind);
QString UserFolderOf(const ProgramPaths &paths, const GameFolders &game, Kind kind);
// The folders the game reads for a kind, in its order (its own first, then the user's), those that
// exist.
QStringList FoldersOf(const ProgramPaths &paths, const GameFolders &game, Kind kind);

// Whether the user may make and change things in the folder: the access rule of the system (or the
// process's folderWritable seam). A folder that does not exist yet counts as its nearest existing
// parent.
bool CanWrite(const QString &folder);
// Why the folder can't be written, in one line for a message; "" when it can.
QString WhyNotWritable(const QString &folder);

// Where a new level series goes: the game's levels folder when the user can write it, else the user
// folder's levels folder (which the game lists too). why says in one line why the user folder was
// taken; "" when the game's own was.
QString LevelsFolderForNew(const ProgramPaths &paths, const GameFolders &game, QString *why = nullptr);

}
