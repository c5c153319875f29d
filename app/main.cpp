// Quarlind: the editor for the game's configuration files.
#include "AppPaths.h"
#include "ClassicSheetHook.h"
#include "ConfToolsCommands.h"
#include "FileReadAhead.h"
#include "FilesDocuments.h"
#include "GameCommands.h"
#include "GameKeysSource.h"
#include "GameSwap.h"
#include "ImageToolsCommands.h"
#include "MacroEditorCommands.h"
#include "MessagePictures.h"
#include "ProgramStyle.h"
#include "ProbeReports.h"
#include "QsciEditor.h"
#include "RecoveryStore.h"
#include "SdlSound.h"
#include "SingleInstance.h"
#include "StartSteps.h"
#include "TestProbe.h"
#include "WizardCommands.h"
#include "a__Startup.h"
#include "AppGlobals.h"
#include "frmAbout.h"
#include "frmMess.h"
#include "frmOptions.h"
#include "frmmain.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <utility>

namespace {

// The file of the command line, once any offer to put back a run's leftovers is answered: into the
// first tab while it holds only the start's new document, else a tab of its own.
void openCommandLineFile(frmmain &window, const QString &path)
{
    DocumentTable &documents = window.documents();
    // The caption keeps the start-up time that the first activation gave it; the file's mode
    // writes the caption anew.
    const QString caption = window.windowTitle();
    const QString startupTime = caption.mid(caption.indexOf(QLatin1String("  (Startup Time MS = ")));
    const bool firstTabUntouched = documents.currentTab() == 0 && !documents.isModified(0)
                                   && documents.row(0).FileName == window.paths().AppFolder;
    if (firstTabUntouched)
        Files::LoadFile(documents, window, path, false);
    else
        Files::OpenFilesInTabs(documents, window, {path});
    if (caption.contains(QLatin1String("  (Startup Time MS = ")) && !window.windowTitle().endsWith(startupTime))
        window.setWindowTitle(window.windowTitle() + startupTime);
}

// Whether a session bus may be there to ask: its address in the environment, or the user's bus socket
// where a systemd session keeps it.
bool sessionBusKnown()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

}

int main(int argc, char **argv)
{
    // Without TZ the C library looks at /etc/localtime for every date it converts, as libzip does for
    // every entry of an archive it opens.
    if (qEnvironmentVariableIsEmpty("TZ") && QFile::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    // Without a session bus, the first question over one (the global menu's, the accessibility
    // bridge's while the toolbars are made) would have D-Bus start a bus of its own: a fork in the
    // middle of the start, to run dbus-launch. Such a bus could answer neither, so none is started,
    // and the menu bar stays the window's own. Qt keeps the answer of its first question, asked here
    // while the address says there is none; the programs the editor starts get the user's own
    // environment back.
    const bool sessionBus = sessionBusKnown();
    if (!sessionBus)
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    QApplication app(argc, argv);
    if (!sessionBus) {
        QDBusConnection::sessionBus();
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    }
    QApplication::setApplicationName(QStringLiteral("Quarlind"));
    QApplication::setStyle(new ProgramStyle);
    // Started once the application is made: meanwhile its own loading would slow both.
    FileReadAhead readAhead(a__Startup::CommandLineFilePath(QApplication::arguments().mid(1), QDir::currentPath()),
                            &QsciEditor::PrepareDocument);
    QApplication::setWindowIcon(ProgramIcon());
    InstallMessageBox();
    TestProbe::StartIfAsked();

    // The order of the start, in one place:
    // 1. a__Startup::Main: the single-instance rule, the program, data and macro folders, the data
    //    files, the user's settings file and the fixed tables;
    // 2. the main window and every subsystem's commands, made only then, so each is given the folders
    //    and tables it reads;
    // 3. the window shows; its first activation loads the user's settings and the first document (the
    //    file of the command line when no game run left files swapped), nothing else;
    // 4. after the first painting, one at a time: the side panel's lists, the offer of the unsaved
    //    work of an earlier run, the offer to put back what an unfinished game run left swapped, the
    //    file of the command line if it waited for that offer (it may be the file the run swapped),
    //    then the background work: the checker's keys and the game's own, and the level previews'
    //    look.
    a__Startup::StartupOptions options;
    options.appFolder = ProgramFolder();
    options.arguments = QApplication::arguments().mid(1);
    options.showMainWindow = false;
    SoundPlayers players(CreateModulePlayer(), CreateMediaPlayer());
    AppGlobals &g = TheAppGlobals();
    g.CommandLineReadAhead = &readAhead;
    frmmain *main = nullptr;
    GameKeysSource *keys = nullptr;
    std::function<void()> offerRestore;
    options.createMainWindow = [&] {
        auto *window = new frmmain(g);
        main = window;
        InstallHelpAbout(*window, players);
        window->setSoundPlayers(&players);
        InstallOptionsCommand(*window);
        keys = &InstallConfToolsCommands(*window, g);
        InstallImageToolsCommands(*window, g);
        InstallWizardCommands(*window, g);
        InstallMacroLanguage(*window);
        InstallMacroEditor(*window, g);
        offerRestore = InstallGameCommands(*window, g);
        window->EnableRecovery(RecoveryFolder());
        AddProbeReports(*window);
        return window;
    };
    SingleInstance instance(QStringLiteral("quarlind"), options.appFolder);
    if (!a__Startup::Main(g, options, instance) || !main)
        return 0;

    // Without a put-back record the file of the command line can't be one a run swapped: the first
    // activation opens it, so the first painting is already the file's.
    const bool swapRecord = QFileInfo::exists(GameSwap::RecordPath(g));
    const QString commandLineFile = swapRecord ? std::exchange(g.CommandLine, QString()) : QString();
    auto *steps = new StartSteps(g, main);
    steps->add(QStringLiteral("side panel lists"), [main] { main->FillSideLists(); });
    steps->add(QStringLiteral("unsaved work"), [main] { main->OfferRecoveryOnce(); });
    steps->add(QStringLiteral("fast launch leftovers"), offerRestore);
    if (!commandLineFile.isEmpty())
        steps->add(QStringLiteral("command line"), [main, commandLineFile] { openCommandLineFile(*main, commandLineFile); });
    // Reading the key list and starting the game's dumps: the checker's first pass then uses them.
    steps->add(QStringLiteral("game keys"), [keys] { keys->Current(); });
    // A known game gives the level previews its own look.
    steps->add(QStringLiteral("previews"), [main] {
        if (const ClassicSheetHook *hook = ClassicSheetHook::of(*main))
            hook->run(false);
    });
    TestProbe::AddReport(QStringLiteral("start steps"), [steps] { return QJsonArray::fromStringList(steps->pending()); });
    main->show();
    steps->start(main);
    return QApplication::exec();
}
