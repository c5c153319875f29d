// The bracketed functions of the macro language: "[chr:65]", "[grp:?g:count]" and the like.
#pragma once
#include "MacroContext.h"

namespace Macro {

// Runs the function that the token's first five characters name; false when they name none. A failure
// sets MacroError and leaves `result` as it was (the token), unless the function says otherwise.
bool RunFunction(MacroContext &ctx, const QString &token, QString &result);

}
