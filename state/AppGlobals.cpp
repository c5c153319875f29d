// The single instance of the whole state.
#include "AppGlobals.h"

AppGlobals &TheAppGlobals()
{
    static AppGlobals instance;
    return instance;
}

void ResetGlobals()
{
    TheAppGlobals() = AppGlobals{};
}
