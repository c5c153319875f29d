// Text helpers shared by the programs of the toolset.
#pragma once
#include <QString>

namespace TextFunctions {
// Capitalises each letter a to z that starts the text or directly follows a blank, "." or "-";
// every other character stays as it is ("r&d commands" gives "R&d Commands").
QString ProperCase(const QString &text);
}
