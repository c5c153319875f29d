// Start-up of Quarlind: the single-instance rule, the program folders, the data-file check and the
// fixed tables, up to the shown main window.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

struct AppGlobals;
class QWidget;
class SingleInstance;

namespace a__Startup {

inline const QStringList DataFileNames = {
    QStringLiteral("basic"),    QStringLiteral("compat"), QStringLiteral("lg_gfxact"),
    QStringLiteral("lg_gfxele"), QStringLiteral("lg_other"), QStringLiteral("links"),
    QStringLiteral("user"),     QStringLiteral("mapele"), QStringLiteral("levelheader")};

struct StartupOptions {
    QString appFolder;          // the program folder, with or without a final "/"
    QStringList arguments;      // the command line after the program's name
    std::function<QWidget *()> createMainWindow;
    bool showMainWindow = true;
    // Asked when another copy holds the lock: true when it took the command line's files, and this
    // start then ends without a message.
    std::function<bool()> handOver;
};

// The arguments after the program's name, each decoded as a file name (FileIO::NameFromSystem).
QStringList ArgumentsOf(int argc, char **argv);
// The files to open at start, as full paths, each without surrounding double quotes; a relative path
// names a file of the folder the program was started in.
QStringList CommandLineFilePaths(const QStringList &arguments, const QString &startFolder);
// The file to open at start: the first argument, without surrounding double quotes when both are there.
QString CommandLineFile(const QStringList &arguments);
// The same as a full path: a relative one names a file of the folder the program was started in.
QString CommandLineFilePath(const QStringList &arguments, const QString &startFolder);

// The last missing data file in the checking order, as a base name; "" when all are there.
QString LastMissingDataFile(const QString &dataFolder);

// Runs the start-up; true when the main window was created (and shown unless asked not to), false
// when the program ends. The window is created last, once the folders, the data files, the user's
// settings file and the fixed tables are in place; a relative command-line path is taken from the
// folder the program was started in.
bool Main(AppGlobals &g, const StartupOptions &options, SingleInstance &instance);

// Closes and deletes every top-level window.
void UnloadAllForms(AppGlobals &g);

}
