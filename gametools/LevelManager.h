// The level manager's model: the series below the game's levels folder (folders holding *.level files
// and *.levzip archives), their cache file, zipping and installing a series, and its tapes.
#pragma once
#include "Result.h"

#include <QString>
#include <QStringList>
#include <vector>

struct GameFolders;
struct ProgramPaths;

namespace LevelManager {

// The tree's pictures.
enum NodeImage { FolderImage = 1, ZipImage = 2, CurrentImage = 3 };

// A series: key is the folder's path ending in "/" or the archive's path; text as the tree shows it.
struct Node {
    QString key, text;
    bool operator==(const Node &) const = default;
};

bool IsZipKey(const QString &key);
// A folder: its name, or its parent's name lower-cased, " - " and its name when the parent is not
// "levels". An archive: its base name lower-cased, or its folder's name, " - " and that when the folder
// is not exactly "levels".
QString NodeText(const QString &key);
// The base name of a key: a folder's name, or an archive's name without its extension.
QString BaseName(const QString &key);
// The folder that holds a key's folder or archive, ending in "/".
QString ParentFolder(const QString &key);

// Every series below the levels folder: one node per folder that holds *.level files, one per archive;
// sorted by text.
std::vector<Node> Scan(const QString &levelsFolder);
// Marks the text of a series in the game's user folder.
inline const QString UserMark = QStringLiteral("  (your folder)");
// The series of the game's levels folder and of the user folder's levels folder in one list, as the
// game lists them; those of the user's folder marked with UserMark. Sorted by text.
std::vector<Node> ScanBoth(const QString &gameLevels, const QString &userLevels);
// Of the levels folders, the one that holds the key; "" when none does.
QString LevelsFolderOf(const QString &key, const QStringList &levelsFolders);

// Where the cache lives: beside the programs when that folder is writable, else beside user.ini.
QString CacheFilePath(const ProgramPaths &paths);
// Two lines per node, key then text, each ended by CR LF.
Result SaveLevelList(const QString &cachePath, const std::vector<Node> &nodes);
// The cached nodes, less those outside the levels folders or whose folder or archive is gone; a key
// without a text line gets "!"; a key listed again is dropped. Sorted by text.
std::vector<Node> LoadLevelList(const QString &cachePath, const QStringList &levelsFolders);

// The game's user folder, its setup file, tapes folder and levels folder (GamePlaces), and the game's
// own levels folder; folders end in "/". Then the files the window keeps beside the program: the
// level list cache and the fast launch's swap record; and the levels folder the user set.
struct GamePaths {
    QString userFolder, setupFile, tapesFolder, userLevels, gameLevels;
    QString cacheFile, swapRecord;
    QString rndLevelsFolder;
};
GamePaths PathsOf(const ProgramPaths &paths, const GameFolders &game);

// True when one of the open files lies inside the series folder (key ends in "/", so that a sibling
// "foo2" is not inside "foo/").
bool SeriesHoldsOpenFile(const QString &folderKey, const QStringList &openFiles);

// Zips the folder into the archive path: a new archive under a temporary name is checked file by
// file (size and CRC) before it replaces an old one, and only then is the folder deleted.
enum class ZipOutcome { Zipped, NotZipped, FolderKept };
ZipOutcome ZipSeries(const QString &folderKey, const QString &archivePath, QString *why = nullptr);

// The folder an archive installs into: its top folder's name (case kept) in the parent folder (the
// archive's own folder when none is given), ending in "/"; "" when the archive is unsafe (an entry
// outside one top folder named like the archive, absolute, climbing with "..", or a link) or unreadable.
QString InstallFolder(const QString &archivePath, QString *why = nullptr, const QString &parent = QString());
// An existing folder in the parent (beside the archive when none is given) with the install folder's
// name in any case; "" when none.
QString ExistingInstall(const QString &archivePath, const QString &parent = QString());
// Extracts into a staging folder beside the target, checks it, and swaps it in: an existing install
// folder (any case) is set aside as setAsideFolder when given (kept for the caller to put back), else
// removed once the new one is in place. The archive stays. Nothing is changed on a failure.
struct Install {
    bool ok = false;
    QString folder;  // the installed folder, ending in "/"
    QString why;
};
// parent: where the series goes, beside the archive when empty.
Install InstallArchive(const QString &archivePath, const QString &setAsideFolder = QString(), const QString &parent = QString());

// The last folder of the series (its top folder first, whose tapes end the search there) that holds
// *.tape files; "" when none does.
QString FindTapeFolder(const QString &seriesFolder);
// Copies the folder's *.tape files into the destination folder (made when missing), keeping any file
// already there. The names copied.
Result InstallTapes(const QString &tapeFolder, const QString &destination, QStringList *copied = nullptr);

}
