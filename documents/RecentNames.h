// How the recent-files list and the tabs name a file, and the mode picture it gets.
#pragma once
#include <QString>

struct ModeLanguageTables;

namespace Recent {

// "[set] - file name" (long form) or "[set]" (short form) for a configuration file of a set or a
// level series; the whole path for anything else.
QString GetRecentDisplayName(const ModeLanguageTables &g, const QString &path, bool shortForm);
// The number of the file's mode picture (ModePicture): that of the mode whose configuration file it
// is, Text's for any other file.
int GetRecentIcon(const ModeLanguageTables &g, const QString &path);

}
