// Locations of user.ini, the macro folder and work files.
#include "AppPaths.h"

#include "IniFile.h"
#include "a__Variables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

namespace {

// Root passes isWritable() even on a folder whose mode forbids writing, so the owner's write bit
// is tested too. Folders below /usr are refused whatever their mode.
bool writableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable() && (info.permissions() & QFileDevice::WriteOwner)
           && !IsPackageFolder(folder);
}

QString userFolder(QStandardPaths::StandardLocation location)
{
    // GenericConfig/GenericData follow $XDG_CONFIG_HOME and $XDG_DATA_HOME.
    return QStandardPaths::writableLocation(location) + QStringLiteral("/Quarlind/");
}

}

bool IsPackageFolder(const QString &folder)
{
    const QFileInfo info(folder);
    // canonicalFilePath() gives an empty string for a path that does not exist, so such a path is
    // only made absolute and cleaned, its links not followed.
    const QString real = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    // The second test keeps its closing slash so that a sibling such as /usrlocal does not count
    // as below /usr.
    return real == QLatin1String("/usr") || real.startsWith(QLatin1String("/usr/"));
}

QString ProgramFolder()
{
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString UserIniPath(const ProgramPaths &g)
{
    // Each key read asks for the place; a read batch looks at the folder once.
    static quint64 batch = 0;
    static QString folder, path;
    // The cached path holds for one read batch and one DataFolder. Batch number 0 never counts as
    // a match, so while CurrentReadBatch() gives 0 every call looks at the folder again.
    if (batch == 0 || batch != IniFile::CurrentReadBatch() || folder != g.DataFolder) {
        batch = IniFile::CurrentReadBatch();
        folder = g.DataFolder;
        path = writableFolder(g.DataFolder) ? g.DataFolder + QStringLiteral("user.ini")
                                            : userFolder(QStandardPaths::GenericConfigLocation) + QStringLiteral("user.ini");
    }
    return path;
}

QString ShippedUserIniPath(const ProgramPaths &g)
{
    const QString shipped = g.DataFolder + QStringLiteral("user.ini.shipped");
    return QFileInfo::exists(shipped) ? shipped : g.DataFolder + QStringLiteral("user.ini");
}

bool EnsureUserIni(const ProgramPaths &g)
{
    const QString shipped = ShippedUserIniPath(g);
    const QString path = UserIniPath(g);
    // Without user.ini.shipped, both paths can be the same data/user.ini, which has nothing to
    // copy or merge. No shipped file at all also counts as success.
    if (path == shipped || !QFileInfo::exists(shipped))
        return true;
    if (QFileInfo::exists(path))
        return IniFile::addMissingKeys(path, shipped).ok;
    // QFile::copy does not create folders, so the user's configuration folder has to be there
    // first.
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    if (!QFile::copy(shipped, path))
        return false;
    // The shipped copy may be read-only; the user's must not be.
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

QString MacroFolderFor(const QString &appFolder)
{
    // Only the path is worked out here; the folder is not created. appFolder must end in "/", as
    // the name is simply appended.
    if (writableFolder(appFolder))
        return appFolder + QStringLiteral("Macros/");
    return userFolder(QStandardPaths::GenericDataLocation) + QStringLiteral("Macros/");
}

QString PreviewsFolderFor(const QString &appFolder)
{
    if (writableFolder(appFolder))
        return appFolder + QStringLiteral("previews/");
    return userFolder(QStandardPaths::GenericDataLocation) + QStringLiteral("previews/");
}

QString UserDataFolder()
{
    return userFolder(QStandardPaths::GenericDataLocation);
}

QString UsableTempFolder(const QString &named)
{
    const QFileInfo info(named);
    // A relative path would change its meaning with the working directory, so it is refused. On a
    // folder, the execute permission is what lets files inside it be reached.
    if (!named.isEmpty() && info.isAbsolute() && info.isDir() && info.isWritable() && info.isExecutable())
        return QDir::cleanPath(info.absoluteFilePath());
    return QStringLiteral("/tmp");
}

QString PrivateTempFolder()
{
    // Made at its first use. Where TMPDIR's folder can't hold it, the system's does: never the root,
    // where a missing TMPDIR would put it.
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        // When UsableTempFolder has already fallen back to /tmp, both entries are the same and
        // /tmp is simply tried twice.
        for (const QString &base : {UsableTempFolder(qEnvironmentVariable("TMPDIR")), QStringLiteral("/tmp")}) {
            auto made = std::make_unique<QTemporaryDir>(base + QStringLiteral("/quarlind-XXXXXX"));
            if (made->isValid())
                return made;
        }
        return std::unique_ptr<QTemporaryDir>();
    }();
    // The static pointer keeps the folder until the process's statics are destroyed, when
    // QTemporaryDir removes it with its contents. Callers get "" when neither base could hold it.
    return dir ? dir->path() + u'/' : QString();
}
