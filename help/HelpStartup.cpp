// Start of the Help program.
#include "HelpStartup.h"

#include "HelpMessages.h"
#include "Module1.h"
#include "QuitOnSignal.h"
#include "SingleInstance.h"
#include "frmHelpNew.h"
#include "frmMess.h"
#include "WindowFit.h"

#include <QApplication>

namespace HelpStartup {

// Blanks between arguments are put back, so an unquoted topic such as r&d commands\graphics info
// comes back as one text. No arguments give "", which StartTopicFromCommandLine turns into the
// welcome topic.
QString CommandLine(const QStringList &arguments)
{
    return arguments.join(u' ').trimmed();
}

int Main(const QString &appFolder, const QStringList &arguments)
{
    // This object stands until Main returns, after the event loop has ended.
    SingleInstance instance(ProgramName, appFolder);
    if (!instance.tryAcquire()) {
        HelpMessages::Show(nullptr, HelpMessages::Icon::Exclamation, HelpMessages::TooManyCooksTitle,
                           HelpMessages::TooManyCooksText);
        return 0;
    }
    InstallMessageBox();
    HelpState state;
    // Paths are built by plain appending, so the folder must end in "/".
    state.AppFolder = appFolder.endsWith(u'/') ? appFolder : appFolder + u'/';
    frmHelpNew viewer(state, CommandLine(arguments));
    WindowFit::FitToScreen(&viewer);
    viewer.show();
    QuitOnSignal::Install();
    return QApplication::exec();
}

}
