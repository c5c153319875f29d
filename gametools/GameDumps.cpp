// Dump runs of the game for the wizard.
#include "GameDumps.h"

#include "MiscFunctions_game.h"

DumpRunner GameDumpRunner(AppGlobals &g, int timeLimitMs)
{
    return [&g, timeLimitMs](int option) {
        const MiscFunctions::ProcessResult run = MiscFunctions::RunRnd(g, option, false, timeLimitMs);
        const QString output = MiscFunctions::RndOutputFolder(g) + QStringLiteral("stdout.txt");
        return DumpRun{run.ok() && !run.timedOut, run.exitCode, output, run.error};
    };
}
