// Dump runs of the game for the wizard.
#include "GameDumps.h"

#include "MiscFunctions_game.h"

#include <optional>

DumpRunner GameDumpRunner(const ProgramPaths &paths, MessageBoxFields &box, GameFolders &game, int timeLimitMs)
{
    // A game that could not start once is not tried again for the other dumps of this runner: one
    // reason is enough. Callers take a fresh copy for each attempt, so a later one tries again.
    return [&paths, &box, &game, timeLimitMs, notStarted = std::optional<DumpRun>()](int option) mutable {
        if (notStarted)
            return *notStarted;
        const MiscFunctions::ProcessResult run = MiscFunctions::RunRnd(paths, box, game, option, false, timeLimitMs);
        const QString output = MiscFunctions::RndOutputFolder(paths, game) + QStringLiteral("stdout.txt");
        DumpRun dump{run.ok() && !run.timedOut, run.exitCode, output, run.error};
        if (!run.started) {
            if (dump.reason.isEmpty())
                dump.reason = QStringLiteral("Rocks'n'Diamonds could not be started.");
            notStarted = dump;
        }
        return dump;
    };
}
