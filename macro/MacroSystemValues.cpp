// The bracketed words of the macro language: system values and functions.
#include "MacroSystemValues.h"

namespace Macro {

QString ExpandToken(MacroContext &, const QString &token, const QString &)
{
    return token;
}

}
