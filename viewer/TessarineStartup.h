// Start of Tessarine: one instance per program folder, its three data files and its command line,
// then the viewer window; with the viewer's small path and text helpers.
#pragma once
#include <QString>
#include <QStringList>

// The viewer's program state, set at start.
struct TsState {
    QString TsAppFolder;         // the viewer's own folder, ending in "/"
    QString TsCommandLine;       // the level path from the command line, surrounding quotes removed
    QString LinksIniPath;        // TsAppFolder + "data/links.ini"
    QString MapEleIniPath;       // TsAppFolder + "data/mapele.ini"
    QString LevelHeaderIniPath;  // TsAppFolder + "data/levelheader.ini"
    bool ViewMode = false;       // pick mode: the macro language asked for an area
};

namespace TessarineStartup {

// The program name under which Tessarine holds its single-instance lock.
inline const QString ProgramName = QStringLiteral("tessarine");

// Runs Tessarine from appFolder with the command line's arguments; answers the exit code: 0 after a
// normal run, 1 when it ended with a message before or instead of its window.
int Main(const QString &appFolder, const QStringList &arguments);

// The checks before the window: the data files, then the command line. Fills state; false (after
// the message) when the program must end.
bool Prepare(TsState &state, const QString &appFolder, const QStringList &arguments);

// A registry text of the macro language's exchange taken as a Boolean: "true" or "false" in any
// case, or a number, non-zero meaning true; anything else (a missing value too) is false.
bool ExchangeBoolean(const QString &text);
// Whether the macro language asked for a pick (the exchange's tessarinemode).
bool PickModeAsked();

// The whole command line as one text: the arguments joined by blanks, taken unchanged.
QString CommandLine(const QStringList &arguments);
// A text whose first and last characters are both double quotes loses them.
QString WithoutQuotes(const QString &commandLine);

// Path helpers; "\" and "/" both separate.
// The lower-cased name of the folder that directly holds the file; "" when the path holds fewer
// than two separators.
QString ParentFolderName(const QString &path);

// The value of the key in links.ini, or "[NOT FOUND]".
QString ReadLinksIni(const TsState &state, const QString &section, const QString &key);

}
