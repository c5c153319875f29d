// Quarlind: the editor for the game's configuration files.
#include "AppPaths.h"
#include "ClassicSheetHook.h"
#include "ConfToolsCommands.h"
#include "GameCommands.h"
#include "ImageToolsCommands.h"
#include "MacroEditorCommands.h"
#include "MessagePictures.h"
#include "ProbeReports.h"
#include "RecoveryStore.h"
#include "SdlSound.h"
#include "SingleInstance.h"
#include "TestProbe.h"
#include "WizardCommands.h"
#include "a__Startup.h"
#include "a__Variables.h"
#include "frmAbout.h"
#include "frmMess.h"
#include "frmOptions.h"
#include "frmmain.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

int main(int argc, char **argv)
{
    // Without TZ the C library looks at /etc/localtime for every date it converts, as libzip does for
    // every entry of an archive it opens.
    if (qEnvironmentVariableIsEmpty("TZ") && QFile::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarlind"));
    QApplication::setWindowIcon(ProgramIcon());
    InstallMessageBox();
    TestProbe::StartIfAsked();

    a__Startup::StartupOptions options;
    options.appFolder = ProgramFolder();
    options.arguments = QApplication::arguments().mid(1);
    SoundPlayers players(CreateModulePlayer(), CreateMediaPlayer());
    AppGlobals &g = TheAppGlobals();
    frmmain *main = nullptr;
    options.createMainWindow = [&g, &players, &main] {
        auto *window = new frmmain(g);
        main = window;
        InstallHelpAbout(*window, players);
        window->setSoundPlayers(&players);
        InstallOptionsCommand(*window);
        InstallConfToolsCommands(*window);
        InstallImageToolsCommands(*window);
        InstallWizardCommands(*window);
        InstallMacroLanguage(*window);
        InstallMacroEditor(*window);
        InstallGameCommands(*window);
        window->EnableRecovery(RecoveryFolder());
        AddProbeReports(*window);
        return window;
    };
    SingleInstance instance(QStringLiteral("quarlind"), options.appFolder);
    if (!a__Startup::Main(g, options, instance))
        return 0;
    // Once the window stands: a known game gives the level previews its own look.
    if (main)
        QTimer::singleShot(0, main, [main] {
            if (const ClassicSheetHook *hook = ClassicSheetHook::of(*main))
                hook->run(false);
        });
    return QApplication::exec();
}
