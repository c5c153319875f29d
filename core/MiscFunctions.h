// Small helpers shared by every part of the program: text clean-up, key filtering, path parts, the
// current folder, folder listings, running other programs and writing out built-in resources.
#pragma once
#include "FileIO.h"

#include <QString>
#include <QStringList>

struct GameFolders;
struct MacroSharedState;
struct MessageBoxFields;
struct ProgramPaths;
class QWidget;

namespace MiscFunctions {

// Every character below 33 or above 125 becomes a blank; then blanks are trimmed at both ends.
QString CleanLine(const QString &text);
// The text without the blanks (" " only, not tabs or line breaks) at its ends.
QString TrimBlanks(const QString &text);
QString BarsToSpaces(QString text);
QString SpacesToBars(const QString &text);
// The text before its first NUL; the whole text when it holds none.
QString CutAtNul(const QString &text);
// Key filter for digit-only boxes: a digit passes, backspace (8) passes when allowed, anything else
// gives 0. The flag in the middle does not change the result.
int FilterKeyRange(int keyCode, int flag, bool allowBackspace);
// Stops a window from repainting while locked, and lets it repaint again. Lives in the window
// library (quarlind_core_ui).
void SetRedraw(QWidget *window, bool lock);

// The path up to and including its last separator, with "/"; "" when it has none.
QString GetFolderPart(const QString &path);
// modFSO::GetFileName and modFSO::GetExtension of the path: lower-cased unless keepCase.
QString GetFileNamePart(const QString &path, bool keepCase = false);
QString GetFileExtPart(const QString &path);
// Linux has no short names: the path itself, with "/", when it exists; "" otherwise.
QString GetShortPath(const QString &path);
// An existing folder, or a file whose name matches the last part (wildcards allowed, without regard
// to case) and does not start with "." (hidden).
bool PathExists(const QString &path);
// Lists the entries of the current folder that match the pattern into g.FoundFiles (from index 1)
// and g.FoundFileCount: folders first, each followed by "/" ("." and ".." as they are), then files;
// each group by name without regard to case. Names keep their real case.
void FindFiles(MacroSharedState &g, const QString &pattern);

// Makes the folder part of an existing path current: a path ending in a separator selects itself, one
// without selects its parent. Does nothing for a folder that does not exist.
void ChangeToFolder(const QString &folder);

// The number a text starts with, as the program's number conversions read it: blanks, tabs and line
// feeds are skipped anywhere, then an optional sign, digits with one decimal point and an optional
// exponent; 0 when the text starts with none.
double LeadingNumber(const QString &text);

// True when the game's executable is set and exists; otherwise shows message 10 and answers false.
bool CheckRndPath(MessageBoxFields &box, const GameFolders &game);
// The game's executable as found on disk (its name matched in any case); RndExePath as given when
// nothing matches.
QString RndExecutable(const GameFolders &g);
// Where the game's captured output ("stdout.txt") is put: the game's folder when it is writable, else
// the game's per-user folder (compat.ini "RavMyDocsRND1" in the home folder), made when missing.
// Ends in "/".
QString GameOutputFolder(const ProgramPaths &g, const QString &gameFolder);
// ".." the parent of the current folder, "." the root "/", else an existing folder (absolute, relative
// to the current one, or found without regard to case) becomes current. False, with nothing changed,
// when there is no such folder.
bool ChangeFolderRelative(const QString &name);

// The outcome of a program run: whether it started, and how it ended.
struct ProcessResult {
    bool started = false;
    bool crashed = false;  // ended by a signal
    bool timedOut = false; // still running at its time limit, and killed
    int exitCode = -1;
    QString error;         // why it did not start or did not end normally
    bool ok() const { return started && !crashed; }  // ran to its own end, whatever its exit code
};

// Window styles that callers pass: 0 hidden, 1 normal with focus. A program started through QProcess
// opens its own windows as it likes, so the style has no effect beyond documenting the caller's intent.
constexpr int WindowHidden = 0;
constexpr int WindowNormal = 1;

// Runs a program with its arguments (no shell: blanks and shell characters are inert) and returns
// when it has ended, letting every window's events run meanwhile. A program without a separator in its
// name is looked for in the current folder, then on PATH. Its standard input is empty; its output goes
// to this process's.
ProcessResult ShellAndWait(const QString &program, const QStringList &arguments, int windowStyle);
// Where a program runs and where its output goes: an empty field keeps the default (the current
// folder; this process's output). Output files are made anew for each run. A program still running
// after timeLimitMs is killed; 0 waits for its end however long it takes.
struct ProcessSetup {
    QString workingFolder;
    QString outputFile, errorFile;
    int timeLimitMs = 0;
};
ProcessResult ShellAndWait(const QString &program, const QStringList &arguments, int windowStyle,
                           const ProcessSetup &setup);
// The same with the arguments as one command-line text, split as a shell would split it on blanks and
// double quotes, but never interpreted.
ProcessResult ShellAndWait(const QString &program, const QString &argumentLine, int windowStyle);

// Writes the built-in resource of that type and name (Qt resource ":/TYPE/NAME", upper case) to the
// destination, which then holds exactly its bytes.
Result ExtractResource(const QString &resourceName, const QString &resourceType,
                       const QString &destination);

}
