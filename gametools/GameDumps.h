// The wizard's one door to running the game for its default data.
#pragma once
#include "MakeGameStructure.h"

struct GameFolders;
struct MessageBoxFields;
struct ProgramPaths;

// How long a dump run may take before the game is stopped.
constexpr int DumpTimeLimitMs = 30000;

// Runs dump 1 to 6 through the game launcher (RunRnd with that RndOptions entry, from compat.ini's
// "ComType1".."ComType6"), its output caught in RndOutputFolder's "stdout.txt", and stops it after the
// time limit.
DumpRunner GameDumpRunner(const ProgramPaths &paths, MessageBoxFields &box, GameFolders &game,
                          int timeLimitMs = DumpTimeLimitMs);
