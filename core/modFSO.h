// File-system helpers: copies, moves, deletions, existence tests, path parts, attributes and the
// temporary and special folders. None shows a message: each reports failure by its result.
#pragma once
#include <QDir>
#include <QString>
#include <QStringList>

namespace modFSO {
// "\" and "/" both separate folders in paths that come from users, ini files and macros.
QString ToInternalPath(const QString &path);

// The existing entry that the path names, with each part's real case: the path itself when it exists,
// else each part found in its folder without regard to case (the first by name when several match).
// Empty when nothing matches. Use it when a named file is not found with its exact case.
QString FindIgnoringCase(const QString &path);
// The file of that name (a relative path) in the first of the folders (each ending in a separator;
// empty ones are passed over) that holds it, found there as FindIgnoringCase finds it; "" when none.
QString FindFileInFolders(const QString &name, const QStringList &folders);

// Windows wildcards: "*" any run of characters, "?" one character, compared without regard to case;
// "*.*" matches every name, with or without a dot.
bool HasWildcards(const QString &name);
bool MatchesWildcard(const QString &name, const QString &pattern);
// The names of the kinds given (QDir filters) in a folder ("" the current one) that match the pattern,
// in a fixed order: "." and "..", then by name without regard to case, ties by code.
QStringList ListMatching(const QString &folder, const QString &pattern, QDir::Filters filters);

// Copies, moves and deletions. A wildcard in the last part of the source acts on every match in its
// folder, into the destination folder, unless the names are literal: then "*" and "?" are characters
// of the one name. Each checks everything before it changes anything.
enum class Names { Patterns, Literal };
// A file destination ending in a separator is the folder to copy or move into; an existing
// destination file is replaced only with overwrite, and never when read-only (no owner write bit).
bool CopyFileFSO(const QString &source, const QString &destination, bool overwrite, Names names = Names::Patterns);
bool MoveFileFSO(const QString &source, const QString &destination, Names names = Names::Patterns);
// Without force, a read-only file is not deleted.
bool DeleteFileFSO(const QString &path, bool force, Names names = Names::Patterns);
// The folder operations drop a trailing separator of every path but the root. A copy merges the
// source's contents into the destination folder, creating it when missing; a file that exists there
// is replaced only with overwrite. A move renames, or copies and deletes across file systems; the
// destination must not exist. Without force, a folder holding anything read-only is not deleted.
bool CopyFolderFSO(const QString &source, const QString &destination, bool overwrite, Names names = Names::Patterns);
bool MoveFolderFSO(const QString &source, const QString &destination, Names names = Names::Patterns);
bool CreateFolderFSO(const QString &path);
bool DeleteFolderFSO(const QString &path, bool force, Names names = Names::Patterns);

bool FileExists(const QString &path);
bool FolderExists(const QString &path);

// Path parts. Results use "/" and keep no trailing separator, except the root "/". Names are
// lower-cased for comparisons unless keepCase is true; never reach a file through a lower-cased name.
// The absolute path keeps its real case, since callers reach files through it.
QString GetAbsolutePath(const QString &path);
QString GetBaseName(const QString &path, bool keepCase);
QString GetParentFolder(const QString &path, bool keepCase);
QString GetExtension(const QString &path);  // without the dot
QString GetFileName(const QString &path, bool keepCase = false);
// A fresh name for a temporary file such as "rad1f3c9.tmp", without a folder.
QString GetTempName();

// In place: a folder path ends in "/" ("" becomes "/"), or loses its last separator.
void AddBackslash(QString &path);
void StripBackslash(QString &path);

// The name of the folder holding the path's last part, lower-cased; a trailing separator is ignored.
// "/games/rnd/levels.txt" gives "rnd", "/games" gives the root "/", a bare name gives the name.
QString GetLastFolderName(const QString &path);

// The process's private work folder, ending in "/", in its real case; empty when it cannot be had.
QString GetTempFolder();

// The shell folder ids that callers ask for. Linux has the home folder for the user's documents (the
// game's per-user folder lies below it) and no Windows or system folder: those give "".
constexpr int SpecialFolderDocuments = 5;
constexpr int SpecialFolderWindows = 36;
constexpr int SpecialFolderSystem = 37;
// The folder's path without a trailing separator; empty for an id without a Linux counterpart.
QString GetSpecialFolder(int folderId);

// Attribute letters in the order R, H, S, A, N, C, D. On Linux: R when the owner may not write, H when
// the name starts with ".", D for a folder, N for a file with none of these; S, A and C never. A path
// that does not exist has no letters.
QString GetAttributesText(const QString &path);
// Letters r, s, h, n, a in any case; only r has a Linux form: with it every write bit is removed,
// without it the owner may write. False when the path does not exist or cannot be changed.
bool SetAttributesFromText(const QString &path, const QString &letters);
}
