// Program starts and the process tree, shared by every window system.
#include "WindowSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <mutex>
#include <thread>
#include <unistd.h>

qint64 WindowSystem::startDetached(const QString &program, const QStringList &arguments)
{
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    qint64 pid = 0;
    return QProcess::startDetached(program, arguments, QString(), &pid) ? pid : 0;
}

namespace {

// The state letter, parent and session of /proc/<pid>/stat; the name field may hold blanks and brackets.
bool readStat(qint64 pid, QChar *state, qint64 *parent, qint64 *session = nullptr)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray stat = f.readAll();
    const qsizetype end = stat.lastIndexOf(')');
    if (end < 0)
        return false;
    const QList<QByteArray> fields = stat.mid(end + 2).split(' ');
    if (fields.size() < 4)
        return false;
    *state = QChar::fromLatin1(fields[0].isEmpty() ? '?' : fields[0][0]);
    *parent = fields[1].toLongLong();
    if (session)
        *session = fields[3].toLongLong();
    return true;
}

}

bool WindowSystem::processAlive(qint64 pid)
{
    QChar state;
    qint64 parent = 0;
    // A process that ended but was not yet reaped counts as ended.
    return pid > 0 && readStat(pid, &state, &parent) && state != u'Z' && state != u'X';
}

namespace {

// The processes whose parent is `pid`, each with its session.
QList<std::pair<qint64, qint64>> childrenWithSessions(qint64 pid)
{
    QList<std::pair<qint64, qint64>> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isNumber = false;
        const qint64 candidate = entry.toLongLong(&isNumber);
        QChar state;
        qint64 parent = 0, session = 0;
        if (isNumber && readStat(candidate, &state, &parent, &session) && parent == pid)
            children.append({candidate, session});
    }
    return children;
}

}

QList<qint64> WindowSystem::childProcesses(qint64 pid)
{
    QList<qint64> children;
    for (const auto &[child, session] : childrenWithSessions(pid))
        children << child;
    return children;
}

QList<qint64> WindowSystem::adoptedProcesses()
{
    // Reaped by a thread each, which waits for that one process only: a wait for any child would take
    // the exit status of the program's own QProcess children.
    static std::mutex lock;
    static QSet<qint64> watched;
    const qint64 ownSession = getsid(0);
    QList<qint64> adopted;
    for (const auto &[child, session] : childrenWithSessions(getpid())) {
        if (session == ownSession)
            continue;
        adopted << child;
        const std::lock_guard<std::mutex> hold(lock);
        if (!watched.contains(child)) {
            watched.insert(child);
            std::thread([pid = pid_t(child)] {
                waitpid(pid, nullptr, 0);
                const std::lock_guard<std::mutex> done(lock);
                watched.remove(pid);
            }).detach();
        }
    }
    return adopted;
}

void WindowSystem::stopAdopting()
{
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}

qint64 WindowSystem::ownPid()
{
    return QCoreApplication::applicationPid();
}
