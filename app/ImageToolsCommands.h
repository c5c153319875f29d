// The main window's entries of the image tools: Extra's "Make Level Preview Palette", "PCX Lab" and
// "AVI To Bitmap", with their toolbar buttons.
#pragma once

class frmmain;
struct AppGlobals;

void InstallImageToolsCommands(frmmain &window, AppGlobals &g);
