// A lock file that the system lets go of when its process ends, however it ends.
#pragma once
#include <QString>

// Held through an flock on the open file, so a run that was killed or crashed never keeps it: no
// guess from the pid or the age of the file, which pid reuse and containers make unsafe. A second
// open of the same file conflicts even within one process, as separate runs in one test do. Only on
// a file system without flock does the pid written in the file (with its process's start time) say
// whether the holder still lives.
class ProcessLock {
public:
    explicit ProcessLock(QString path);
    ~ProcessLock();
    ProcessLock(const ProcessLock &) = delete;
    ProcessLock &operator=(const ProcessLock &) = delete;

    // True when this object now holds the lock (or already did). False when another holder has it
    // (failure() is then "") or the file can't be made (failure() says why).
    bool tryLock();
    // Removes the file, then lets go of it.
    void unlock();
    bool isLocked() const { return m_fd >= 0; }
    QString path() const { return m_path; }
    QString failure() const { return m_failure; }

    // True when some open file holds the lock of path; false when nobody does or there's no file.
    static bool isHeld(const QString &path);
    // Removes the lock file at path when nobody holds it. True when nobody does (or there is no file).
    static bool removeIfAbandoned(const QString &path);

private:
    QString m_path;
    QString m_failure;
    int m_fd = -1;
};
