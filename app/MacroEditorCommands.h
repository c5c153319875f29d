// The main window's macro editor: the Quarlind BASIC entry and the macro tree's right button.
#pragma once

class frmmain;
struct AppGlobals;

// Gives the main window its macro editor, which stands in for the window while it is open.
void InstallMacroEditor(frmmain &window, AppGlobals &g);
