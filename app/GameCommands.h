// The main window's game entries: Run Rocks'n'Diamonds, the fast test, View Error Log, the six
// Extract From RnD entries with the extract_rnd drop-down, and the Level Manager; and, at start-up,
// the offer to put back what an unfinished fast launch left swapped.
#pragma once
#include <functional>

class frmmain;
struct AppGlobals;

// Gives the game entries their handlers; answers the start step that makes the offer.
std::function<void()> InstallGameCommands(frmmain &window, AppGlobals &g);
