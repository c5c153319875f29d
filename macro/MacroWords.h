// What the macro words share: argument readers, the declared variable test and the key test.
#pragma once
#include "IMacroHost.h"
#include "MacroContext.h"

#include <optional>

namespace Macro {

// Argument `index` evaluated with arithmetic, "|" made blanks; none when the evaluation set MacroError.
std::optional<QString> TextArgument(MacroContext &ctx, int index);
// The same into `out`; false when the evaluation failed.
bool TextArgument(MacroContext &ctx, int index, QString &out);
// A word's value as a 32-bit whole number; false when the evaluation or the number failed.
bool WholeNumberOf(MacroContext &ctx, const QString &word, qint32 &out);
// Argument `index` as TextArgument gives it, as a 32-bit whole number; none (false) with MacroError
// when the evaluation or the number failed.
std::optional<qint32> NumberArgument(MacroContext &ctx, int index);
bool NumberArgument(MacroContext &ctx, int index, qint32 &out);

// The slot of the declared variable that the argument names; 0, with the error set, when none.
int DeclaredVariable(MacroRun &run, const QString &name);

// The key held, by KeyGet's names: mode 0 one look, 1 waits for a key, -1 waits until none is held.
// Without a key-state service it sets MacroError.
QString IsKeyDown(MacroContext &ctx, int mode);

}
