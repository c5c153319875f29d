// The single-instance rule as a lock file in the user's runtime folder, keyed by the program folder.
#include "SingleInstance.h"

#include "ProcessLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Builds a lock file path that is the same for each start of a program from one folder, then
// leaves the locking to ProcessLock. Nothing is locked until tryAcquire.
SingleInstance::SingleInstance(const QString &programName, const QString &folder)
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    // Spellings such as "/a/b/" and "/a/c/../b" must give one key, or two instances could run;
    // symbolic links aren't resolved.
    const QByteArray key = QDir::cleanPath(QDir(folder).absolutePath()).toUtf8();
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
    m_path = base + QLatin1Char('/') + programName + QLatin1Char('-') + hash + QStringLiteral(".lock");
    m_lock = std::make_unique<ProcessLock>(m_path);
}

// Defined here because unique_ptr needs the complete ProcessLock, which the header only declares.
SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryAcquire()
{
    m_failure.clear();
    if (m_lock->tryLock())
        return true;
    // No reason from the lock means another process holds it, so m_failure stays empty.
    if (m_lock->failure().isEmpty())
        return false;
    const QFileInfo folder(QFileInfo(m_path).path());
    m_failure = !folder.exists()  ? QStringLiteral("the folder doesn't exist")
                : !folder.isDir() ? QStringLiteral("it isn't a folder")
                                  : QStringLiteral("the lock file can't be written there");
    return false;
}

QString SingleInstance::lockPath() const
{
    return m_path;
}
