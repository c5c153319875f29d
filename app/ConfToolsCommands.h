// The main window's menu entries of the configuration tools.
#pragma once

class frmmain;

// Gives the main window's menu entries of these tools their handlers.
void InstallConfToolsCommands(frmmain &window);
