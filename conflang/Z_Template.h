// The header of a new document of each mode.
#pragma once
#include <QStringList>

// The lines of a new document's header, top to bottom, without the editor's own last empty line;
// empty for mode 0 and for modes outside 0..7.
QStringList NewFileHeaderLines(int mode, int spacerWidth);
