// Recovery files of unsaved documents: their folder, their form, and a writer that works off the
// user-interface thread.
#pragma once
#include "ProcessLock.h"
#include "Result.h"
#include "TextEdits.h"
#include "TextFile.h"

#include <QDateTime>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// $XDG_STATE_HOME/Quarlind/recovery/ ($HOME/.local/state when the variable is unset or not absolute),
// ending in "/". Never beside the user's own files.
QString RecoveryFolder();

// What a recovery file says about its document. An empty path is an unnamed document.
struct RecoveryHeader {
    QString documentPath;
    int mode = 0;
    bool operator==(const RecoveryHeader &) const = default;
};

// A recovery file found in the folder: its header, when it was written and the size of the document
// it restores.
struct RecoveryEntry {
    QString file;
    RecoveryHeader header;
    QDateTime written;
    qint64 size = 0;
};

// A slot's recovery is a base file ("<run>-<slot>.recovery") and a journal beside it ("....journal").
// The base is a header of "key=value" lines and an empty line, then the text's UTF-8 bytes as the
// editor held them; the header names the file's form and the base's generation. The journal is a
// line that names the generation of its base, then records of the edits made since, each whole or
// not at all: a record cut short or damaged ends the journal, and a journal of another generation
// (a kill while the base was being replaced) is no part of the document. Files of an older form hold
// the document's bytes as saving wrote them, with no journal.
QByteArray RecoveryBaseHeader(const RecoveryHeader &header, const TextFileForm &form, quint64 generation, qsizetype textSize);
QByteArray RecoveryJournalHeader(quint64 generation);
// One record: the edits, and the length of the text they lead to.
QByteArray RecoveryJournalRecord(const TextEdits &edits, qsizetype resultingLength);
// The bytes the record of these edits takes.
qsizetype RecoveryJournalRecordSize(const TextEdits &edits);
// The journal beside a base file.
QString RecoveryJournalFile(const QString &baseFile);
// The document that a base and its journal restore, as saving it would have written it. False for a
// base that is no recovery file or is damaged; nothing is trusted beyond its form.
bool ParseRecovery(const QByteArray &base, const QByteArray &journal, RecoveryHeader &header, QByteArray &document);
// The same from the files.
bool ReadRecoveryFile(const QString &baseFile, RecoveryHeader &header, QByteArray &document);

// The text of one document and its manner, taken on the user-interface thread: either its whole
// UTF-8 text as the editor holds it, line breaks as they stand, or the edits since the slot's last
// snapshot. The writer writes a new base of the first and appends the second to the journal.
struct RecoverySnapshot {
    RecoveryHeader header;
    QByteArray utf8;
    TextFileForm form;
    std::optional<TextEdits> edits;
};

// One run's recovery files. Writes and removals run in order on one worker thread, so a later
// snapshot always wins and edits always meet the base they were made on; the run holds a lock file
// while it lives, so another run never offers or removes its files. A new run removes the locks that
// ended runs left without files, once it is first asked for work.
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
    // Whether the slot's last write failed: its journal cannot follow, and its next write must be
    // the whole text.
    bool failed(int slot) const;

    // Files left by runs that ended without a clean exit, oldest first; files of live runs and of
    // this one are left out.
    std::vector<RecoveryEntry> pending() const;

private:
    // A slot's base and journal as the worker last wrote them.
    struct Journal {
        quint64 generation = 0;
        qsizetype length = 0;  // of the text the journal leads to
        bool following = false;
    };
    Result writeBase(int slot, const QString &path, const RecoverySnapshot &snapshot);
    Result appendEdits(int slot, const QString &path, const TextEdits &edits);
    void noteResult(int slot, const Result &result);
    void startWork() const;

    QString m_folder;
    QString m_runId;
    std::unique_ptr<ProcessLock> m_lock;
    // The worker starts with the first job; listing the pending files is one.
    mutable QThreadPool m_pool;
    mutable bool m_cleanUpDue = false;
    // The worker's own.
    std::map<int, Journal> m_journals;
    quint64 m_generations = 0;
    mutable QMutex m_failureLock;
    QString m_failure;
    QSet<int> m_failedSlots;
};
