// The bracketed words of the macro language: system values and functions.
#pragma once
#include "MacroContext.h"

namespace Macro {

// The value of a "[...]" token; `current` is the text that the tab token pads. An unknown token
// comes back as written.
QString ExpandToken(MacroContext &ctx, const QString &token, const QString &current);

// The names of the system values, in table order.
QStringList SystemValueNames();
// A system value's row, found without regard to case once, so that a line's word is looked up only
// when the line is first read; -1 for any other token.
int SystemValueIndex(QStringView token);
QString SystemValueAt(MacroContext &ctx, int row, const QString &current);

// "[lastfilecrc]" computes once per file choice; the words that choose or change the file drop it.
void ClearLastFileCrc(MacroRun &run);

// One character relative to the selection start: 0 at the caret, 1 before, 2 after, 3 above, 4 below;
// "" where there is none.
QString GetCaretChar(const EditorControl &editor, int mode);

}
