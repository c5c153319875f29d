// Requests for the choice dialog built from model data: the zip tree of an archive.
#pragma once
#include "IMacroHost.h"

#include <optional>

struct MacroSharedState;

namespace Macro {

// The zip tree's request for an archive: the zip driver's listing (ZipListToFile, which also fills
// ZipListFile), folders ahead of what they hold, in memory. None when the archive is missing or damaged.
std::optional<MacroChoiceRequest> ZipTreeRequest(MacroSharedState &g, const QString &archivePath, const QString &title);
// The same for a listing already read.
MacroChoiceRequest ZipTreeRequest(const QStringList &listing, const QString &title);

}
