// The macro run driver: a program's lines prepared, reset, pre-passed and run line by line.
#pragma once
#include "MacroCommands.h"

#include <QByteArray>

namespace Macro {

// What a run needs besides its state: the globals, the windows, the words and the folder of the
// level work files.
struct RunSetup {
    AppGlobals &g;
    IMacroHost &host;
    const MacroCommandTable &commands;
    QString workFolder;  // ends in "/"
    modLev::LevelModule *level = nullptr;
    modWindows::WindowModule *windows = nullptr;
};

// A whole number from low to high inclusive (when low <= high) from the program's random source.
qint64 RandomBetween(AppGlobals &g, qint32 low, qint32 high);

// Runs a package (its path) or, with TestRunSource, the host's program editor, writing into `editor`.
// A run started while another one runs is refused: false. So is a run without a work folder (the
// private temporary folder could not be made), after message 153 says why.
bool RunMacro(MacroSession &session, const RunSetup &setup, EditorControl &editor, const QString &source);

// The program text into MacroCodeLines: tabs dropped, quotes protected, split at line breaks; a last
// line without a break gets one, so it runs. False with MacroError on unpaired quotes.
bool LoadMacroText(MacroRun &run, QString text);
// Runs line `index` of the loaded program as the driver does: split and looked up the first time,
// with what the line kept from its earlier runs. Empty lines and lines past the program do nothing.
void RunProgramLine(MacroContext &ctx, qint32 index);
// Reads "basic.txt" of the package into memory; a failure shows the zip driver's message.
bool LoadMacroFile(MacroRun &run, AppGlobals &g, const QString &packagePath);

// Every run starts from here; the author and the clipboard backup stay.
void ResetRun(MacroSession &session, AppGlobals &g);
// Collects labels and subs; an error leaves MacroCurrentLine on its line.
bool PrePass(MacroRun &run);

// The program's single interpreter and the window that runs it, for the entry points.
MacroSession &TheMacroSession();

}
