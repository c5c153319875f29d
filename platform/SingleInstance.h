// One running instance of a program per program folder.
#pragma once
#include <QString>
#include <memory>

class ProcessLock;

class SingleInstance {
public:
    // programName distinguishes the toolset's programs; folder is the program folder they run from.
    SingleInstance(const QString &programName, const QString &folder);
    ~SingleInstance();
    // True when this process now holds the lock; false when another live process does, or when the
    // lock file can't be made at all (failure() then says why).
    bool tryAcquire();
    QString lockPath() const;
    // Why the last tryAcquire could not make the lock file; "" when it could, or another process holds it.
    QString failure() const { return m_failure; }

private:
    std::unique_ptr<ProcessLock> m_lock;
    QString m_path;
    QString m_failure;
};
