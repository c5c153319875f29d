// Program starts and the process tree, shared by every window system.
#include "WindowSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

qint64 WindowSystem::startDetached(const QString &program, const QStringList &arguments)
{
    qint64 pid = 0;
    return QProcess::startDetached(program, arguments, QString(), &pid) ? pid : 0;
}

namespace {

// The state letter and parent of /proc/<pid>/stat; the name field may hold blanks and brackets.
bool readStat(qint64 pid, QChar *state, qint64 *parent)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray stat = f.readAll();
    const qsizetype end = stat.lastIndexOf(')');
    if (end < 0)
        return false;
    const QList<QByteArray> fields = stat.mid(end + 2).split(' ');
    if (fields.size() < 2)
        return false;
    *state = QChar::fromLatin1(fields[0].isEmpty() ? '?' : fields[0][0]);
    *parent = fields[1].toLongLong();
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

QList<qint64> WindowSystem::childProcesses(qint64 pid)
{
    QList<qint64> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isNumber = false;
        const qint64 candidate = entry.toLongLong(&isNumber);
        QChar state;
        qint64 parent = 0;
        if (isNumber && readStat(candidate, &state, &parent) && parent == pid)
            children << candidate;
    }
    return children;
}

qint64 WindowSystem::ownPid()
{
    return QCoreApplication::applicationPid();
}
