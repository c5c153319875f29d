// Where each writable file of the toolset lives: beside the programs when that folder is writable,
// else in the user's own folders.
#pragma once
#include <QString>

struct ProgramPaths;

// The program folder of the running executable, ending in "/".
QString ProgramFolder();

// True for a folder of the system's packages (below /usr, links followed): the program never writes
// there, even when it runs as root and could.
bool IsPackageFolder(const QString &folder);

// The user.ini that is read and written: DataFolder's when writable, else $XDG_CONFIG_HOME/Quarlind/.
QString UserIniPath(const ProgramPaths &g);

// The settings as shipped: data/user.ini.shipped, which a rebuild or an upgrade may replace; in a
// program folder laid out by hand without it, data/user.ini itself.
QString ShippedUserIniPath(const ProgramPaths &g);

// Makes the user's user.ini from the shipped one where it is not there yet, and adds to an existing
// one the keys that a newer shipped file brings, with their shipped values; the user's own values,
// lines and order stay. False when the copy could not be made or updated.
bool EnsureUserIni(const ProgramPaths &g);

// The macro folder for a program folder, ending in "/".
QString MacroFolderFor(const QString &appFolder);

// Where preview sheets are written, ending in "/": the program folder's previews/ when the program
// folder is writable, else $XDG_DATA_HOME/Quarlind/previews/.
QString PreviewsFolderFor(const QString &appFolder);

// The user's own data folder of the toolset, $XDG_DATA_HOME/Quarlind/, ending in "/": what it learns of
// the user's game is kept there whether or not the program folder is writable.
QString UserDataFolder();

// A folder private to this process (mode 0700) for work files, removed when the process ends (a
// signal that ends it must quit its event loop for that: QuitOnSignal).
QString PrivateTempFolder();
// The folder that temporary files go to for a TMPDIR of that value: itself when it names a folder
// this user can make files in, else the system's /tmp.
QString UsableTempFolder(const QString &named);
