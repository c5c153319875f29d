// File-system helpers: existence tests, folder creation, copies and moves.
#pragma once
#include <QString>

namespace modFSO {
// "\" and "/" both separate folders in paths that come from users, ini files and macros.
QString ToInternalPath(const QString &path);

bool FileExists(const QString &path);
bool FolderExists(const QString &path);
bool CreateFolderFSO(const QString &path);
}
