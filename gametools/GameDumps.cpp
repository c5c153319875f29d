// Dump runs of the game for the wizard.
#include "GameDumps.h"

#include "MiscFunctions.h"
#include "a_Settings.h"
#include "a__Variables.h"

#include <QProcess>

DumpRunner GameDumpRunner(AppGlobals &g, int timeLimitMs)
{
    // The game launcher's run (MiscFunctions::RunRnd with the option, keeping the main window enabled)
    // is the place for this: this body does what that run does for a dump, with the time limit.
    return [&g, timeLimitMs](int option) {
        const QString gameFolder = MiscFunctions::GetFolderPart(g.RndExePath);
        MiscFunctions::ProcessSetup setup;
        setup.workingFolder = gameFolder;
        setup.outputFile = MiscFunctions::GameOutputFolder(g, gameFolder) + QStringLiteral("stdout.txt");
        setup.errorFile = MiscFunctions::GameOutputFolder(g, gameFolder) + QStringLiteral("stderr.txt");
        setup.timeLimitMs = timeLimitMs;
        const QString options = GetIni(g, QStringLiteral("RND Compatibility"),
                                       QStringLiteral("ComType%1").arg(option), QStringLiteral("compat"));
        const MiscFunctions::ProcessResult run = MiscFunctions::ShellAndWait(
            g.RndExePath, QProcess::splitCommand(options), MiscFunctions::WindowHidden, setup);
        return DumpRun{run.ok() && !run.timedOut, run.exitCode, setup.outputFile, run.error};
    };
}
