// Test-only command words, so runs can be written before the language's own words exist.
#pragma once
#include "MacroCommands.h"

// out <words>: appends the words as a line; show <words>: their values; fail <text>: sets the error; iffalse: a false If and its scan;
// casenone: an unmatched Case (endcase closes it); safe: asks the SystemSafe question;
// disable: disables the run's window; setfont: changes the editor's font; again: starts a second run.
Macro::MacroCommandTable TestCommands();
