// Shared libraries loaded at first use instead of at start: their functions resolved by name into
// typed pointers, so a missing library or function is a reason to report rather than a failed start.
#pragma once
#include <QLibrary>

// Points `function` at the library's function of that name; false when the library has none.
template <typename Function>
bool ResolveFunction(QLibrary &library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}
