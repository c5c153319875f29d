// The macro run driver: a program's lines prepared, reset, pre-passed and run line by line.
#pragma once
#include "MacroCommands.h"

#include <QByteArray>
#include <functional>

struct GraphicBlockRecord;
struct MessageBoxFields;

namespace Macro {

// When a run lets pending window events through (IMacroHost::pumpEvents): by time, not by line, so a
// loop runs at the interpreter's speed and Esc, repaints and progress bars still keep up.
// - Before the first line, and before a line once 10 ms of running have passed since the last pass.
//   The clock is read every few lines: every line while lines are slow, up to every 256 lines while
//   they are quick, so a pass comes within a few ms of being due.
// - At once after a line whose word is one of EventWords:
//   - keysend, mousemove, mousebutton: input sent to a window; what our own windows make of it (focus,
//     repaints) is handled before the next line reads the windows;
//   - execute, winwaituntilclose, keyget: they wait for a window or the keyboard, and the user may
//     answer the wait with Esc;
//   - the win* words that move, size, show, hide, retitle or close windows, mehide and meshow: the
//     desktop changes what is on screen, our windows among it;
//   - the words that show a dialog (ask, askload, asksave, askdir, message, listshow, pickelement,
//     ziplist, pickfrompcx, levshow, zip, unzip, openfilesave, clear, openfileload, openfileinsert)
//     and pause: what the closed window covered repaints before the loop goes on;
//   - refresh: its whole point is to show the document now.
// - In step mode before each step's box, which the step itself lets through.
constexpr qint64 EventIntervalNs = 10'000'000;
inline const char *const EventWords[] = {
    "keysend", "mousemove", "mousebutton", "execute", "winwaituntilclose", "keyget", "winmove",
    "winsize", "winsizemax", "winsizemin", "winsizenormal", "winhide", "winshow", "winhideall", "winshowall",
    "winkill", "winkillall", "wintitle", "mehide", "meshow", "ask", "askload", "asksave", "askdir", "message",
    "listshow", "pickelement", "ziplist", "pickfrompcx", "levshow", "zip", "unzip", "openfilesave", "clear",
    "openfileload", "openfileinsert", "pause", "refresh"};
// Whether a line of this word lets events through at once after it.
bool IsEventWord(const char *lowerWord);

// What a run needs besides its state: the globals, the windows, the words and the folder of the
// level work files.
struct RunSetup {
    MacroStateParts g;
    IMacroHost &host;
    const MacroCommandTable &commands;
    QString workFolder;  // ends in "/"
    modLev::LevelModule *level = nullptr;
    modWindows::WindowModule *windows = nullptr;
    // The run's monotonic clock in ns for the event rule; none: the system's steady clock.
    std::function<qint64()> clockNs = {};
};

// A whole number from low to high inclusive (when low <= high) from the program's random source.
qint64 RandomBetween(MacroSharedState &g, qint32 low, qint32 high);

// Runs a package (its path) or, with TestRunSource, the host's program editor, writing into `editor`.
// A run started while another one runs is refused: false. So is a run without a work folder (the
// private temporary folder could not be made), after message 156 says why.
bool RunMacro(MacroSession &session, const RunSetup &setup, EditorControl &editor, const QString &source);

// The program text into MacroCodeLines: tabs dropped, quotes protected, split at line breaks; a last
// line without a break gets one, so it runs. False with MacroError on unpaired quotes.
bool LoadMacroText(MacroRun &run, QString text);
// Runs line `index` of the loaded program as the driver does: as the pre-pass stored it (or split and
// looked up the first time), with what the line kept from its earlier runs. Empty lines and lines past
// the program do nothing.
void RunProgramLine(MacroContext &ctx, qint32 index);
// Reads "basic.txt" of the package into memory; a failure shows the zip driver's message through the host.
bool LoadMacroFile(MacroRun &run, MessageBoxFields &messages, MacroSharedState &shared, IMacroHost &host,
                   const QString &packagePath);

// Every run starts from here; the author and the clipboard backup stay.
void ResetRun(MacroSession &session, GraphicBlockRecord &block, MacroSharedState &shared);
// Collects labels and subs and stores each line's words, command row and decoded arguments, so the
// driver runs them without looking anything up; an error leaves MacroCurrentLine on its line.
bool PrePass(MacroRun &run, const MacroCommandTable &commands);

// The program's single interpreter and the window that runs it, for the entry points.
MacroSession &TheMacroSession();

}
