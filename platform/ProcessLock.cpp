// flock-held lock files.
#include "ProcessLock.h"

#include "ProcessState.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Flock { Taken, Held, Unsupported, Failed };

// The lock of an open file, taken without waiting. Some file systems (network homes among them) have
// no flock at all: that is told from a holder, which only EWOULDBLOCK means.
Flock lockWithoutWaiting(int fd)
{
    int failure = 0;
    if (const auto &seam = TheProcessState().seams.exclusiveFlock) {
        failure = seam(fd);
    } else {
        int result;
        do
            result = ::flock(fd, LOCK_EX | LOCK_NB);
        while (result != 0 && errno == EINTR);
        failure = result == 0 ? 0 : errno;
    }
    switch (failure) {
    case 0: return Flock::Taken;
    case EWOULDBLOCK: return Flock::Held;
    case ENOLCK:
    case EOPNOTSUPP:
    case EINVAL: return Flock::Unsupported;
    default: errno = failure; return Flock::Failed;
    }
}

// When the process started, in clock ticks since boot (field 22 of /proc/<pid>/stat); "" when it is
// gone. With the pid it names one process, not whichever later took the number.
QByteArray startTimeOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // The command name in parentheses may hold blanks; the fields after it are counted from field 3.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 1).simplified().split(' ');
    return fields.size() > 19 ? fields.at(19) : QByteArray();
}

// Without flock the file's own record says who holds it: a live process of that pid and start time.
bool recordedHolderAlive(int fd)
{
    char buffer[128];
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, 0);
    if (got <= 0)
        return false;
    const QList<QByteArray> lines = QByteArray(buffer, int(got)).split('\n');
    bool ok = false;
    const qint64 pid = lines.at(0).toLongLong(&ok);
    if (!ok || pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno != EPERM))
        return false;
    const QByteArray recordedStart = lines.size() > 2 ? lines.at(2) : QByteArray();
    return recordedStart.isEmpty() || recordedStart == startTimeOf(pid);
}

// Whether another holder has the lock of fd; with the lock taken, false.
bool heldByAnother(int fd, Flock taken)
{
    return taken == Flock::Held || (taken == Flock::Unsupported && recordedHolderAlive(fd));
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
        const Flock taken = lockWithoutWaiting(fd);
        if (taken == Flock::Failed)
            m_failure = QString::fromLocal8Bit(std::strerror(errno));
        if (taken == Flock::Failed || heldByAnother(fd, taken)) {
            ::close(fd);
            return false;
        }
        if (isStillThere(fd, native)) {
            // Who holds it: read back only where the file system has no flock.
            const qint64 pid = QCoreApplication::applicationPid();
            const QByteArray owner = QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8()
                                     + '\n' + startTimeOf(pid) + '\n';
            // Written over the old record, then cut to length: a reader never finds the file empty.
            // With flock the lock holds without it.
            if (::pwrite(fd, owner.constData(), size_t(owner.size()), 0) == ssize_t(owner.size()))
                (void)!::ftruncate(fd, owner.size());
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
    const bool held = heldByAnother(fd, lockWithoutWaiting(fd));
    ::close(fd);
    return held;
}

bool ProcessLock::removeIfAbandoned(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;  // no file, or none this user may read: nobody of ours holds it
    const Flock taken = lockWithoutWaiting(fd);
    const bool abandoned = taken != Flock::Failed && !heldByAnother(fd, taken);
    if (abandoned && isStillThere(fd, native))
        ::unlink(native.constData());
    ::close(fd);
    return abandoned;
}
