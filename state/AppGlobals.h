// The program's whole state in one struct: for the entry points and the main window. Code below
// them takes the parts it reads (a__Variables.h).
#pragma once
#include "a__Variables.h"

struct AppGlobals : ProgramPaths,
                    MessageBoxFields,
                    UserSettings,
                    ModeLanguageTables,
                    GraphicBlockRecord,
                    GameFolders,
                    MacroSharedState,
                    WindowSession {};

// The single instance, for the entry points only: code below them takes the state it works on as a
// parameter.
AppGlobals &TheAppGlobals();
// Back to the state of a fresh process; for tests.
void ResetGlobals();
