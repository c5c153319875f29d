// The wizard's one door to running the game for its default data.
#pragma once
#include "MakeGameStructure.h"

struct AppGlobals;

// How long a dump run may take before the game is stopped.
constexpr int DumpTimeLimitMs = 30000;

// Runs the game of g.RndExePath in its own folder with the dump option's text of compat.ini
// ("ComType1".."ComType6"), its output caught in GameOutputFolder's "stdout.txt", and stops it after
// the time limit.
DumpRunner GameDumpRunner(AppGlobals &g, int timeLimitMs = DumpTimeLimitMs);
