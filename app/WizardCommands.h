// The main window's entry of the game-structure wizard: Extra's "Game Structure Wizard" and its
// toolbar button.
#pragma once

class frmmain;
struct AppGlobals;

void InstallWizardCommands(frmmain &window, AppGlobals &g);
