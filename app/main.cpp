// Quarlind: the editor for the game's configuration files.
#include "AppPaths.h"
#include "ClassicSheetHook.h"
#include "ConfToolsCommands.h"
#include "FileIO.h"
#include "FileReadAhead.h"
#include "FilesDocuments.h"
#include "IniFile.h"
#include "MessageCatalogue.h"
#include "GameCommands.h"
#include "GameKeysSource.h"
#include "GameSwap.h"
#include "HandedFiles.h"
#include "ImageToolsCommands.h"
#include "InstanceHandOver.h"
#include "MacroEditorCommands.h"
#include "MessagePictures.h"
#include "ProgramStyle.h"
#include "ProbeReports.h"
#include "QuitOnSignal.h"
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

// The files of the command line that the first activation did not open, once any offer to put back
// a run's leftovers is answered.
void openCommandLineFiles(frmmain &window, const QStringList &paths)
{
    // The caption keeps the start-up time that the first activation gave it; the file's mode
    // writes the caption anew.
    const QString caption = window.windowTitle();
    const QString startupTime = caption.mid(caption.indexOf(QLatin1String("  (Startup Time MS = ")));
    Files::OpenCommandLineFiles(window.documents(), window, paths);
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
    // The arguments as the system gave them: a file name need not be UTF-8. QApplication took its own
    // options out of argv.
    const QStringList arguments = a__Startup::ArgumentsOf(argc, argv);
    const QStringList files = a__Startup::CommandLineFilePaths(arguments, QDir::currentPath());
    // Started once the application is made: meanwhile its own loading would slow both.
    FileReadAhead readAhead(files.value(0), QsciEditor::DocumentMaker());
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
    options.arguments = arguments;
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
    // A later start hands its files to this one.
    InstanceHandOver handOver(instance);
    options.handOver = [&] { return HandedFiles::HandOver(handOver, options.arguments); };
    if (!a__Startup::Main(g, options, instance) || !main)
        return 0;
    handOver.listen();
    QuitOnSignal::Install();

    // Without a put-back record the first file of the command line can't be one a run swapped: the
    // first activation opens it, so the first painting is already the file's. The others follow it.
    // A first file that is no regular file (missing, a pipe, a folder) waits too: its message then
    // stands over a window that is laid out.
    const bool swapRecord = QFileInfo::exists(GameSwap::RecordPath(g));
    const bool firstLater = swapRecord || (!files.isEmpty() && !FileIO::StatPath(files[0]).regular);
    if (firstLater)
        g.CommandLine.clear();
    const QStringList laterFiles = firstLater ? files : files.mid(1);
    auto *steps = new StartSteps(g, main);
    steps->add(QStringLiteral("side panel lists"), [main] { main->FillSideLists(); });
    steps->add(QStringLiteral("unsaved work"), [main] { main->OfferRecoveryOnce(); });
    steps->add(QStringLiteral("fast launch leftovers"), offerRestore);
    if (!laterFiles.isEmpty())
        steps->add(QStringLiteral("command line"), [main, laterFiles] { openCommandLineFiles(*main, laterFiles); });
    // A settings file with lines that are no settings is read as far as it goes, and kept whole.
    {
        const QString settings = UserIniPath(g);
        const QStringList unread = IniFile::linesNotSettings(settings, 5);
        if (!unread.isEmpty())
            steps->add(QStringLiteral("settings not read"), [&g, settings, unread] { ShowMessage(g, 184, settings, unread.join(u'^')); });
    }
    // Files handed over meanwhile open once the start's own files and questions are done.
    steps->add(QStringLiteral("handed files"), [&handOver, main] { HandedFiles::Accept(handOver, *main); });
    // Reading the key list and starting the game's dumps: the checker's first pass then uses them.
    steps->add(QStringLiteral("game keys"), [keys] { keys->Current(); });
    // A known game gives the level previews its own look.
    steps->add(QStringLiteral("previews"), [main] {
        if (const ClassicSheetHook *hook = ClassicSheetHook::of(*main))
            hook->run(false);
    });
    TestProbe::AddReport(QStringLiteral("start steps"), [steps] { return QJsonArray::fromStringList(steps->pending()); });
    main->PlaceWindow();
    main->show();
    steps->start(main);
    return QApplication::exec();
}
