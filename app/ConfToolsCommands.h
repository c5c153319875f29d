// The main window's menu entries of the configuration tools.
#pragma once

class GameKeysSource;
class frmmain;
struct AppGlobals;

// Gives the main window's menu entries of these tools their handlers; the checker's keys, owned by
// the window, which reads them at its first use (the start reads them once the window shows).
GameKeysSource &InstallConfToolsCommands(frmmain &window, AppGlobals &g);
