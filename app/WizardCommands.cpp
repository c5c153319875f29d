// The wizard opens only for a located game, modally over the main window; the editor has the focus after.
#include "WizardCommands.h"

#include "AppGlobals.h"
#include "GameDumps.h"
#include "MiscFunctions.h"
#include "QsciEditor.h"
#include "frmWizard.h"
#include "frmmain.h"

void InstallWizardCommands(frmmain &window, AppGlobals &g)
{
    window.setCommandHandler(Cmd::mnuRndWizard, [&window, &g] {
        if (!MiscFunctions::CheckRndPath(g, g))
            return;
        {
            frmWizard wizard(g, g, g, GameDumpRunner(g, g, g), &window);
            wizard.exec();
        }
        window.currentEditor()->setFocus();
    });
}
