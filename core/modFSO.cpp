// File-system helpers over QFileInfo and QDir.
#include "modFSO.h"

#include <QDir>
#include <QFileInfo>

namespace modFSO {

QString ToInternalPath(const QString &path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

bool FileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(ToInternalPath(path));
    return info.exists() && !info.isDir();
}

bool FolderExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    return QFileInfo(ToInternalPath(path)).isDir();
}

bool CreateFolderFSO(const QString &path)
{
    const QString p = ToInternalPath(path);
    if (p.isEmpty() || QFileInfo::exists(p))
        return false;
    return QDir().mkdir(p);
}

}
