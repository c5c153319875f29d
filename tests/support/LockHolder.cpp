#include "LockHolder.h"

#include "ProcessLock.h"

#include <QDeadlineTimer>
#include <QThread>

bool LockHolder::start(const QString &path)
{
    // util-linux's flock takes the same kind of lock and, without forking, keeps it for the command.
    m_process.start(QStringLiteral("flock"), {QStringLiteral("--no-fork"), path, QStringLiteral("sleep"), QStringLiteral("600")});
    if (!m_process.waitForStarted())
        return false;
    QDeadlineTimer deadline(10000);
    while (!ProcessLock::isHeld(path)) {
        if (deadline.hasExpired() || m_process.state() != QProcess::Running)
            return false;
        QThread::msleep(5);
    }
    return true;
}

void LockHolder::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished();
}
