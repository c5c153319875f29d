// The bracketed words of the macro language: system values and functions.
#pragma once
#include "MacroContext.h"

namespace Macro {

// The value of a "[...]" token; `current` is the text that the tab token pads. An unknown token
// comes back as written.
QString ExpandToken(MacroContext &ctx, const QString &token, const QString &current);

}
