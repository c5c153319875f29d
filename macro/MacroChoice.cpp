// The choice dialog's requests built from model data.
#include "MacroChoice.h"

#include "a__Variables.h"
#include "modZip.h"

namespace Macro {

std::optional<MacroChoiceRequest> ZipTreeRequest(MacroSharedState &g, const QString &archivePath, const QString &title)
{
    if (!modZip::ZipListToFile(g, archivePath))
        return std::nullopt;
    return ZipTreeRequest(g.ZipListFile, title);
}

MacroChoiceRequest ZipTreeRequest(const QStringList &listing, const QString &title)
{
    MacroChoiceRequest request;
    request.mode = 5;
    request.title = title;
    request.zipListing = listing;
    return request;
}

}
