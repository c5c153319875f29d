// Main, the entry of Quarlind, step by step.
#include "a__Startup.h"

#include "AppPaths.h"
#include "FileIO.h"
#include "IniFile.h"
#include "MessageCatalogue.h"
#include "MiscFunctions.h"
#include "SingleInstance.h"
#include "ProcessState.h"
#include "a_Settings.h"
#include "AppGlobals.h"
#include "modFSO.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace a__Startup {

namespace {

QString unquoted(QString path)
{
    if (path.size() >= 2 && path.startsWith(u'"') && path.endsWith(u'"'))
        path = path.mid(1, path.size() - 2);
    return path;
}

}

QStringList ArgumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << FileIO::NameFromSystem(QByteArrayView(argv[i]));
    return arguments;
}

QStringList CommandLineFilePaths(const QStringList &arguments, const QString &startFolder)
{
    QStringList paths;
    for (const QString &argument : arguments)
        if (const QString path = unquoted(argument); !path.isEmpty())
            paths << QDir(startFolder).absoluteFilePath(path);
    return paths;
}

QString CommandLineFile(const QStringList &arguments)
{
    return arguments.isEmpty() ? QString() : unquoted(arguments.first());
}

QString CommandLineFilePath(const QStringList &arguments, const QString &startFolder)
{
    return CommandLineFilePaths(arguments.mid(0, 1), startFolder).value(0);
}

QString LastMissingDataFile(const QString &dataFolder)
{
    QString missing;
    // user.ini may be there only as shipped: the user's copy is made from it at start.
    for (const QString &name : DataFileNames)
        if (!modFSO::FileExists(dataFolder + name + QStringLiteral(".ini"))
            && !modFSO::FileExists(dataFolder + name + QStringLiteral(".ini.shipped")))
            missing = name;
    return missing;
}

void UnloadAllForms(AppGlobals &g)
{
    // Deleting a window deletes the top-level windows it owns (menus, popups), so each is held weakly.
    // Only a window without a parent is deleted here: a popup deleted before its owner (a combo box's
    // list) leaves the owner a dangling pointer that its closing then follows.
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (!window->parentWidget())
            windows.append(window);
    for (const QPointer<QWidget> &window : windows) {
        if (window)
            window->close();
        if (window)
            delete window.data();
    }
    g.FrmMainInstance = nullptr;
}

namespace {


// The image library loads at the first picture, not here: it and the libraries it brings would make
// every start slower. A library that is missing then is said once, with why.
void reportMissingImageLibrary(AppGlobals &g)
{
    TheProcessState().seams.imageLibraryMissing = [&g](const QString &reason) { ShowMessage(g, 166, reason); };
}

}

bool Main(AppGlobals &g, const StartupOptions &options, SingleInstance &instance)
{
    // A relative path of the command line names a file of the folder the program was started in.
    const QString startFolder = QDir::currentPath();
    if (!instance.tryAcquire()) {
        // A lock that can't be made at all is no other instance: say what is wrong with its folder.
        if (const QString failure = instance.failure(); !failure.isEmpty())
            ShowMessage(g, 164, QFileInfo(instance.lockPath()).path(), failure);
        else if (!options.handOver || !options.handOver())
            ShowMessage(g, 106);
        return false;
    }
    g.StartTick = QDateTime::currentMSecsSinceEpoch();
    g.CommandLine = options.arguments.join(u' ');

    g.AppFolder = QDir::cleanPath(QDir(options.appFolder).absolutePath());
    if (!g.AppFolder.endsWith(u'/'))
        g.AppFolder += u'/';
    MiscFunctions::ChangeToFolder(g.AppFolder);
    g.StartupPending = true;

    g.MacroFolder = MacroFolderFor(g.AppFolder);
    if (!modFSO::FolderExists(g.MacroFolder))
        QDir().mkpath(g.MacroFolder);

    g.HelpExePath = g.AppFolder + QStringLiteral("quarlind-help");
    g.HelpZipPath = g.AppFolder + QStringLiteral("Help.zip");
    g.DataFolder = g.AppFolder + QStringLiteral("data/");

    if (const QString missing = LastMissingDataFile(g.DataFolder); !missing.isEmpty()) {
        ShowMessage(g, 2, g.DataFolder + missing + QStringLiteral(".ini"));
        UnloadAllForms(g);
        return false;
    }
    if (!modFSO::FileExists(g.HelpExePath) || !modFSO::FileExists(g.HelpZipPath)) {
        ShowMessage(g, 4);
        UnloadAllForms(g);
        return false;
    }
    EnsureUserIni(g);

    g.CommandLine = CommandLineFilePath(options.arguments, startFolder);

    reportMissingImageLibrary(g);
    {
        const IniFile::ReadBatch dataReads;
        FillSyntaxColourArrays(g);
        FillModeNames(g);
        FillConfNames(g, g);
        FillGraphicPropertyKeys(g);
    }

    // Made last: every part of the window is given the folders, settings file and tables above.
    g.FrmMainInstance = options.createMainWindow ? options.createMainWindow() : nullptr;
    if (g.FrmMainInstance && options.showMainWindow)
        g.FrmMainInstance->show();
    return g.FrmMainInstance != nullptr;
}

}
