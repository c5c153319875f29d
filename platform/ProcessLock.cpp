// flock-held lock files.
#include "ProcessLock.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The lock of an open file, taken without waiting; false when another open file holds it.
bool lockWithoutWaiting(int fd)
{
    int result;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

// Whether fd is still the file at path: a holder that let go removed it, and a new one may be there.
bool isStillThere(int fd, const QByteArray &path)
{
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
           && opened.st_ino == named.st_ino;
}

}

ProcessLock::ProcessLock(QString path) : m_path(std::move(path)) {}

ProcessLock::~ProcessLock()
{
    unlock();
}

bool ProcessLock::tryLock()
{
    m_failure.clear();
    if (m_fd >= 0)
        return true;
    const QByteArray native = QFile::encodeName(m_path);
    // A holder that lets go removes the file between our open and our lock: open the new one.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            m_failure = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        if (!lockWithoutWaiting(fd)) {
            ::close(fd);
            return false;
        }
        if (isStillThere(fd, native)) {
            // Who holds it, for a person who looks; nothing reads it back.
            const QByteArray owner = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                                     + QCoreApplication::applicationName().toUtf8() + '\n';
            if (::ftruncate(fd, 0) == 0)
                (void)!::write(fd, owner.constData(), size_t(owner.size()));  // the lock holds without it
            m_fd = fd;
            return true;
        }
        ::close(fd);
    }
    m_failure = QStringLiteral("the lock file keeps changing");
    return false;
}

void ProcessLock::unlock()
{
    if (m_fd < 0)
        return;
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
}

bool ProcessLock::isHeld(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = !lockWithoutWaiting(fd);
    ::close(fd);
    return held;
}

bool ProcessLock::removeIfAbandoned(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;  // no file, or none this user may read: nobody of ours holds it
    const bool abandoned = lockWithoutWaiting(fd);
    if (abandoned && isStillThere(fd, native))
        ::unlink(native.constData());
    ::close(fd);
    return abandoned;
}
