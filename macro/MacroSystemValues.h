// The bracketed words of the macro language: system values and functions.
#pragma once
#include "MacroContext.h"

namespace Macro {

// The value of a "[...]" token; `current` is the text that the tab token pads. An unknown token
// comes back as written.
QString ExpandToken(MacroContext &ctx, const QString &token, const QString &current);

// The names of the system values, in table order.
QStringList SystemValueNames();

// "[lastfilecrc]" computes once per file choice; the words that choose or change the file drop it.
void ClearLastFileCrc(MacroRun &run);

// One character relative to the selection start: 0 at the caret, 1 before, 2 after, 3 above, 4 below;
// "" where there is none.
QString GetCaretChar(const EditorControl &editor, int mode);

}
