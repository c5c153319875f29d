// Helpers of the main window's events that tests call directly.
#pragma once
#include "KeyCodes.h"

#include <QString>

struct MessageBoxFields;
struct ProgramPaths;

// Writes a line-feed-joined history to keys "1", "2", ... of a user.ini section, at most max entries;
// returns how many were written. Keys beyond them stay.
int SaveHistory(const ProgramPaths &paths, MessageBoxFields &box, const QString &history, const QString &section, int max);
