// What a command line works on: the run's state, the parts of the program's state, the host, the run's editor and source.
#pragma once
#include "MacroState.h"
#include "MacroStateParts.h"

class IMacroHost;
class EditorControl;
namespace modLev {
struct LevelModule;
}
namespace modWindows {
class WindowModule;
}

namespace Macro {

class MacroCommandTable;

// The source word of a test run of the macro editor's own program.
inline const QString TestRunSource = QStringLiteral("test");

struct MacroContext {
    MacroRun &run;
    MacroKeep &keep;
    MacroStateParts g;
    IMacroHost &host;
    EditorControl &editor;  // the run's output editor
    QString source;         // TestRunSource or the package path
    const MacroCommandTable &commands;
    modLev::LevelModule *level = nullptr;  // the level words' level; none in runs without one
    modWindows::WindowModule *windows = nullptr;  // none: a session without a window system
    bool isTestRun() const { return source == TestRunSource; }
};

}
