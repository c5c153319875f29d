// The macro language's choice dialog and pause strip, shown over the main window.
#include "frmmain.h"

#include "frmMacroMulti.h"
#include "frmMacroPause.h"

MacroChoiceResult frmmain::showChoiceDialog(const MacroChoiceRequest &request)
{
    return frmMacroMulti::Choose(request, this, m_g.KeywordArrays[Graphics]);
}

void frmmain::showPauseWindow(const QString &message, int intervalMs)
{
    frmMacroPause::Pause(message, intervalMs, this, MakeCurrentWindowTopmost);
}
