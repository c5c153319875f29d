// Small helpers: the current folder.
#pragma once
#include <QString>

namespace MiscFunctions {
// Makes an existing folder the current one; does nothing otherwise.
void ChangeToFolder(const QString &folder);
}
