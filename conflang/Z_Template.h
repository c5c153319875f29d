// The header of a new document of each mode.
#pragma once
#include "DocumentTabs.h"

#include <QStringList>

// The lines of a new document's header, top to bottom, without the editor's own last empty line;
// empty for Text.
QStringList NewFileHeaderLines(DocumentMode mode, int spacerWidth);
