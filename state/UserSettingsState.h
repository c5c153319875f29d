// The user settings into the state's parts: loading them at the main window's first activation and the
// Options dialog's general Apply. Each touches four parts or more, so it lives above the core.
#pragma once

struct EditorGlobals;
class SettingsView;
struct GameFolders;
struct GeneralOptions;
struct MainWindowPlacement;
struct MessageBoxFields;
struct ProgramPaths;
struct UserSettings;
struct WindowSession;

// Loads the user settings into the state and the editors' global object and applies them to the main
// window, in the designed order. Called once, at the main window's first activation.
void LoadUserSettings(const ProgramPaths &paths, MessageBoxFields &box, UserSettings &settings, GameFolders &game,
                      WindowSession &session, EditorGlobals &editorGlobals, SettingsView &view);

// The general tab's Apply, in the designed order: the window's place and the coolbar when asked, the
// two file associations when asked, then every [Misc] key with its setting, the undo limit and tab
// width onto the document editors, the game's levels folder and the three switch sections.
void ApplyGeneralOptions(const ProgramPaths &paths, MessageBoxFields &box, UserSettings &settings, GameFolders &game,
                         const GeneralOptions &options, SettingsView &view, const MainWindowPlacement &placement);
