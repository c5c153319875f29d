// Another process that holds a lock file, as a run of ours does, until it is killed.
#pragma once
#include <QProcess>
#include <QString>

class LockHolder {
public:
    // Starts a process that takes the lock of path and keeps it; true once it holds it.
    bool start(const QString &path);
    // Ends it as a crash would: no clean-up of any kind.
    void kill();
    ~LockHolder() { kill(); }

private:
    QProcess m_process;
};
