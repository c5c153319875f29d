// A later start's files, opened in the running window.
#include "HandedFiles.h"

#include "FilesDocuments.h"
#include "InstanceHandOver.h"
#include "a__Startup.h"
#include "frmmain.h"

#include <QDir>
#include <QTimer>

namespace HandedFiles {

bool HandOver(const InstanceHandOver &handOver, const QStringList &arguments)
{
    QStringList paths;
    // Each argument goes in as a list of its own, because CommandLineFile looks at the first entry
    // only; it also strips a surrounding pair of quotes.
    for (const QString &argument : arguments)
        paths << a__Startup::CommandLineFile({argument});
    // Relative paths need the folder they were typed in, so this must run before Main changes to
    // the program's folder.
    return handOver.handOver(paths, QDir::currentPath());
}

void Accept(InstanceHandOver &handOver, frmmain &window)
{
    handOver.setReceiver([&window](const QStringList &paths) {
        // After the answer: opening may ask questions.
        QTimer::singleShot(0, &window, [&window, paths] { Open(window, paths); });
        return true;
    });
}

void Open(frmmain &window, const QStringList &paths)
{
    if (window.isMinimized())
        window.showNormal();
    window.raise();
    window.activateWindow();
    if (!paths.isEmpty())
        Files::OpenFilesInTabs(window.documents(), window, paths);
}

}
