// Where a preview sheet is found, and the element names that order its tiles.
#include "PreviewSheet.h"

#include "AppPaths.h"
#include "modFSO.h"

#include <QRegularExpression>

namespace PreviewSheet {

QStringList MapElementNames(const QString &text, int maxNames)
{
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // A final line break ends the last line; it starts no further one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QStringList names;
    for (qsizetype i = 2; i < lines.size() && (maxNames < 0 || names.size() < maxNames); ++i)
        names.append(lines[i].section(u',', 0, 0).section(u'=', 0, 0));
    return names;
}

QString FindSheet(const QString &appFolder, const QString &name)
{
    return modFSO::FindFileInFolders(name, {PreviewsFolderFor(appFolder), appFolder + QStringLiteral("previews/")});
}

}
