// The settings the Options dialog edits, as plain values: loaded from the global state and user.ini,
// and applied by its two Apply buttons to user.ini, the global state and the main window.
#pragma once
#include <QRect>
#include "ColourPresets.h"
#include "FileAssociations.h"
#include "a_Settings.h"

#include <QString>
#include <array>

struct ProgramPaths;
struct MessageBoxFields;
struct UserSettings;
struct GameFolders;

// The "General Options" tab.
struct GeneralOptions {
    // A one-shot action of the "Misc" frame: not a setting, so never loaded.
    bool SaveWindowPosition = false;
    // Whether the desktop opens the file types with the programs: loaded from the desktop's files;
    // ticked registers again (the program may have moved), unticked removes a registration.
    bool AssociateConf = false, AssociateLevel = false;
    // Switches, 0 or 1 as the boxes hold them.
    int OpenSaveInLevelDir = 0, BackupOnSave = 0, QuickClose = 0, DisableSoundLaunch = 0, MenuIcons = 0,
        Gradients = 0, SafeSystemBASIC = 0, SortGotoList = 0, UnderlineFaults = 0,
        ReloadUnchangedFiles = 0;
    // "" leaves the stored character as it is.
    QString LineCommentSearchChar, LineCommentLineChar;
    int RecentLimit = 0, ProjectLimit = 0, FindHistoryMax = 0, ReplaceHistoryMax = 0;
    int UndoLimit = 0, SpacerWidth = 0;  // 16-bit
    QString RndExePath;                  // as the user gave it
    std::array<int, 10> QuickElementTemplate{};
    std::array<int, 4> AutoCompleteTemplate{};
    std::array<int, 5> NagFlags{};
};

// The main window's place in pixels; state 0 normal, 1 minimised, 2 maximised.
struct MainWindowPlacement {
    double left = 0, top = 0, width = 0, height = 0;
    int state = 0;
};

MainWindowPlacement PlacementOf(const QRect &normal, int state);
// [Window Positions]: the main window's place and state, and the side panel's width in pixels
// (0 for the designed one).
// The four numbers and the state alone, for a save inside a larger user action.
void WriteWindowPlacement(const ProgramPaths &paths, MessageBoxFields &box, const MainWindowPlacement &placement);
void SaveWindowPlacement(const ProgramPaths &paths, MessageBoxFields &box, const MainWindowPlacement &placement,
                         int sidePanelWidth);

GeneralOptions LoadGeneralOptions(const MessageBoxFields &box, const UserSettings &settings, const GameFolders &game);
// [Syntax Colours] of user.ini, a missing or damaged key read as its shipped value.
ColourSettings LoadColourSettings(const ProgramPaths &paths);
MediaListLook MediaListLookOf(const ColourSettings &colours);

// The colour tab's keys of [Syntax Colours], in the designed order.
void StoreColourSettings(const ProgramPaths &paths, MessageBoxFields &box, const ColourSettings &colours);

// The two file types the programs register: the game's configuration files (by their seven names, never
// every ".conf") open in Quarlind, ".LEVEL" files in Tessarine.
enum class FileType { Conf, Level };
// Registers the type for the program of that name in AppFolder; a failure is shown as message 135 and
// answers false.
bool AssociateFileType(const ProgramPaths &paths, MessageBoxFields &box, FileType type);
// Removes the type's registration with the desktop; a failure is shown as message 135 and answers false.
bool RemoveFileTypeAssociation(MessageBoxFields &box, FileType type);
bool IsFileTypeAssociated(FileType type);
// The desktop's description of the type for a program folder's programs: the Options association
// and the installed MIME package both come from it.
FileAssociations::Association FileTypeAssociation(const ProgramPaths &paths, FileType type);

// The colours as program text for the preset table: a "case X" line, one line per syntax class and
// three lines for the lists, the highlighted line, the window and the main font; the last line has no
// line feed.
QString PresetProgramText(const ColourSettings &colours);
