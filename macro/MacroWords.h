// What the editing, text and display words share.
#pragma once
#include "IMacroHost.h"
#include "MacroContext.h"

namespace Macro {

// An argument word's value with its blanks back from "|"; false when the evaluation failed.
bool TextArgument(MacroContext &ctx, int index, QString &out);
// A word's value as a 32-bit whole number; false when the evaluation or the number failed.
bool WholeNumberOf(MacroContext &ctx, const QString &word, qint32 &out);
bool NumberArgument(MacroContext &ctx, int index, qint32 &out);

// The slot of the declared variable that the argument names; 0, with the error set, when none.
int DeclaredVariable(MacroRun &run, const QString &name);

// The key held, by KeyGet's names: mode 0 one look, 1 waits for a key, -1 waits until none is held.
// Without a key-state service it sets MacroError.
QString IsKeyDown(MacroContext &ctx, int mode);

}
