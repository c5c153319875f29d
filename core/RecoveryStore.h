// Recovery files of unsaved documents: their folder, their form, and a writer that works off the
// user-interface thread.
#pragma once
#include "ProcessLock.h"
#include "Result.h"
#include "TextFile.h"

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QThreadPool>
#include <memory>
#include <vector>

// $XDG_STATE_HOME/Quarlind/recovery/ ($HOME/.local/state when the variable is unset or not absolute),
// ending in "/". Never beside the user's own files.
QString RecoveryFolder();

// What a recovery file says about its document. An empty path is an unnamed document.
struct RecoveryHeader {
    QString documentPath;
    int mode = 0;
};

// A recovery file found in the folder: its header, when it was written and the size of the text.
struct RecoveryEntry {
    QString file;
    RecoveryHeader header;
    QDateTime written;
    qint64 size = 0;
};

// The file's bytes are a header of "key=value" lines and an empty line, then the document's bytes
// exactly as saving would write them, so a restore reads them back as the file would be read. The
// header of a document of `documentSize` bytes:
QByteArray RecoveryFileHeader(const RecoveryHeader &header, qsizetype documentSize);
// False for a file that is not a recovery file or is damaged; nothing is trusted beyond its form.
bool ParseRecoveryFile(const QByteArray &bytes, RecoveryHeader &header, QByteArray &documentBytes);

// The text of one document and its manner, taken on the user-interface thread: its UTF-8 bytes as
// the editor holds them, line breaks as they stand. The writer puts them in the file's form.
struct RecoverySnapshot {
    RecoveryHeader header;
    QByteArray utf8;
    TextFileForm form;
};

// One run's recovery files. Writes and removals run in order on one worker thread, so a later
// snapshot always wins; the run holds a lock file while it lives, so another run never offers or
// removes its files. A new run removes the locks that ended runs left without files, once it is first
// asked for work.
class RecoveryWriter {
public:
    explicit RecoveryWriter(const QString &folder);
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter &) = delete;
    RecoveryWriter &operator=(const RecoveryWriter &) = delete;

    QString folder() const { return m_folder; }
    // The file of one slot (a document tab) of this run.
    QString fileFor(int slot) const;
    void write(int slot, RecoverySnapshot snapshot);
    void remove(int slot);
    void removeFile(const QString &path);
    // Waits for every queued write and removal.
    void flush();
    // A clean exit: waits, then gives up the run's lock, whose file goes with it.
    void close();
    // The last failure of a write, "" when none.
    QString lastFailure() const;

    // Files left by runs that ended without a clean exit, oldest first; files of live runs and of
    // this one are left out.
    std::vector<RecoveryEntry> pending() const;

private:
    void startWork() const;

    QString m_folder;
    QString m_runId;
    std::unique_ptr<ProcessLock> m_lock;
    // The worker starts with the first job; listing the pending files is one.
    mutable QThreadPool m_pool;
    mutable bool m_cleanUpDue = false;
    mutable QMutex m_failureLock;
    QString m_failure;
};
