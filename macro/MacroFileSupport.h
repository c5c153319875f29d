// What the file, byte, ask and zip words share: arguments as paths, the last file, the run's editor
// around a window, the text file types and the folders and files no macro may remove.
#pragma once
#include "IMacroHost.h"
#include "MacroChecks.h"
#include "MacroContext.h"
#include "MacroWords.h"
#include "modZip.h"

#include <optional>
#include <utility>

struct GameFolders;
struct ProgramPaths;

namespace Macro {

// A path that names an existing entry: as given when it exists so, else the entry found without
// regard to case, in its real case; unchanged when there is none.
QString ExistingPath(const QString &path);
// Argument `index` as TextArgument gives it, then as ExistingPath finds it.
std::optional<QString> ExistingPathArgument(MacroContext &ctx, int index);

// Arguments 1 to count, each as TextArgument gives it; none after the first error.
std::optional<QStringList> TextArguments(MacroContext &ctx, int count);

// The zip driver's messages of a running macro, shown through its host.
modZip::ZipMessage HostZipMessages(IMacroHost &host);

// The last file for the system values: a file keeps its real case in path and name, its extension
// lower case; a folder ends in "/" and has no name. "ok" in MacroLastMessageResult; the CRC cache is
// dropped. An empty path empties the values with "cancel".
void SetLastFile(MacroRun &run, const QString &path);

// Shows the run's editor while `show` runs a window, and hides it again on every path.
template <typename Show>
auto WithRunEditorShown(MacroContext &ctx, Show &&show)
{
    struct Hide {
        IMacroHost &host;
        ~Hide() { host.setRunEditorVisible(false); }
    } hide{ctx.host};
    ctx.host.setRunEditorVisible(true);
    return std::forward<Show>(show)();
}

// The package whose key and resources the run uses: the running package, or in a test run the one
// open in the macro editor; "" for a program never saved.
QString RunPackage(const MacroContext &ctx);

// The choice dialog with the run's editor shown; its answers go to the run's results: the OK or
// Cancel (a closed popup changes nothing), the list choice, the element pick and the archive entry.
void ShowChoice(MacroContext &ctx, const MacroChoiceRequest &request);

// "conf", "txt", "ini" and the other text types that the load and save words accept, in any case.
bool IsTextFileType(const QString &path);

// Folders kept from deletion: the root, home, the program's folders (program, data, macros,
// settings, registry), the game's folder, and any folder holding one of them. Links are resolved,
// so a link to such a folder counts too.
bool IsProtectedFolder(const ProgramPaths &paths, const GameFolders &game, const QString &path);
// The program's own files: those of the program and data folders, user.ini and the registry store.
bool IsProgramFile(const ProgramPaths &g, const QString &path);

// What a word does to the entry it names.
enum class Touch {
    Delete,  // removes it, or moves it away: a link goes itself, so links pass
    Write,   // creates, replaces, fills or changes it
};
// The one rule of every word that deletes, moves, writes or changes a file or folder: "" when the
// word may go on, else the refusal with the path. The program's own files and folders are refused
// whatever fileprotection says; the folders kept from deletion (home, the game's) may be written
// into. A word never writes through a link: a link named as what it writes is refused, not replaced,
// and a link in any earlier part of the path is refused for every word, so neither the link nor
// what it points at changes.
QString EntryRefusal(const ProgramPaths &paths, const GameFolders &game, const QString &path, bool folder, Touch touch);
// The rule for every entry a word writes into a folder (unzip's archive entries, dircopy's tree),
// each relative to the folder, a folder ending in "/": the first refusal, or "".
QString EntriesRefusal(const ProgramPaths &g, const QString &folder, const QStringList &entries);
// The rule for a word: true, with the refusal in MacroError, when the word must stop.
bool EntryRefused(MacroContext &ctx, const QString &path, bool folder, Touch touch);
}
