// Recovery files: folder, form, listing and the ordered writer.
#include "RecoveryStore.h"

#include "FileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <utility>
#include <atomic>

namespace {

const QByteArray Signature = "Quarlind recovery 1";
const QString Suffix = QStringLiteral(".recovery");
const QString LockSuffix = QStringLiteral(".lock");

// The run id is the part of a file's name before its last "-".
QString runOf(const QString &fileName)
{
    return fileName.section(u'-', 0, -2);
}

}

QString RecoveryFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(state) + QStringLiteral("/Quarlind/recovery/");
}

QByteArray RecoveryFileHeader(const RecoveryHeader &header, qsizetype documentSize)
{
    // The path is percent-encoded: a line break in a file name cannot end the header. Its bytes are
    // the system's, which need not be UTF-8.
    QByteArray bytes = Signature + '\n';
    bytes += "path=" + FileIO::SystemName(header.documentPath).toPercentEncoding("/") + '\n';
    bytes += "mode=" + QByteArray::number(header.mode) + '\n';
    bytes += "size=" + QByteArray::number(documentSize) + '\n';
    bytes += '\n';
    return bytes;
}

bool ParseRecoveryFile(const QByteArray &bytes, RecoveryHeader &header, QByteArray &documentBytes)
{
    const qsizetype end = bytes.indexOf("\n\n");
    if (end < 0)
        return false;
    const QList<QByteArray> lines = bytes.left(end).split('\n');
    if (lines.isEmpty() || lines[0] != Signature)
        return false;
    RecoveryHeader read;
    qint64 size = -1;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype equals = lines[i].indexOf('=');
        if (equals < 0)
            return false;
        const QByteArray key = lines[i].left(equals), value = lines[i].mid(equals + 1);
        bool ok = true;
        if (key == "path")
            read.documentPath = FileIO::NameFromSystem(QByteArray::fromPercentEncoding(value));
        else if (key == "mode")
            read.mode = value.toInt(&ok);
        else if (key == "size")
            size = value.toLongLong(&ok);
        if (!ok)
            return false;
    }
    const QByteArray body = bytes.mid(end + 2);
    // A file cut short (a full disk, a damaged copy) is not offered as the document.
    if (size != body.size())
        return false;
    header = read;
    documentBytes = body;
    return true;
}

namespace {

// Locks of runs that ended without a clean exit and left no file to offer: nothing else would ever
// remove them. A live run's lock is held and stays.
void removeEndedLocks(const QString &folder, const QString &ownRun)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList({u'*' + LockSuffix}, QDir::Files)) {
        const QString run = name.chopped(LockSuffix.size());
        if (run == ownRun || !dir.entryList({run + QStringLiteral("-*") + Suffix}, QDir::Files).isEmpty())
            continue;
        ProcessLock::removeIfAbandoned(folder + name);
    }
}

}

RecoveryWriter::RecoveryWriter(const QString &folder) : m_folder(folder)
{
    if (!m_folder.endsWith(u'/'))
        m_folder += u'/';
    // Unique among runs, and among writers of one process (tests start several windows).
    static std::atomic<int> writers{0};
    m_runId = QString::number(QCoreApplication::applicationPid()) + u'_'
              + QString::number(QDateTime::currentMSecsSinceEpoch()) + u'_' + QString::number(++writers);
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(-1);
    if (QDir().mkpath(m_folder)) {
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_lock = std::make_unique<ProcessLock>(m_folder + m_runId + LockSuffix);
        m_lock->tryLock();
        m_cleanUpDue = true;
    }
}

// With the first work asked of the writer, not when it is made: a thread started with the window
// would compete with its first painting.
void RecoveryWriter::startWork() const
{
    if (std::exchange(m_cleanUpDue, false))
        m_pool.start([folder = m_folder, run = m_runId] { removeEndedLocks(folder, run); });
}

RecoveryWriter::~RecoveryWriter()
{
    m_pool.waitForDone();
}

QString RecoveryWriter::fileFor(int slot) const
{
    return m_folder + m_runId + u'-' + QString::number(slot) + Suffix;
}

void RecoveryWriter::write(int slot, RecoverySnapshot snapshot)
{
    const QString path = fileFor(slot);
    startWork();
    m_pool.start([this, path, snapshot = std::move(snapshot)]() mutable {
        const QByteArray document = EncodeUtf8TextFile(snapshot.utf8, snapshot.form);
        snapshot.utf8.clear();
        const QByteArray header = RecoveryFileHeader(snapshot.header, document.size());
        QDir().mkpath(QFileInfo(path).path());  // removed meanwhile, by the user or a cleaner
        // Header and document go out one after the other: a large document is never copied once more.
        const Result written = FileIO::WriteFileAtomically(path, [&](QIODevice &out) -> Result {
            if (out.write(header) != header.size() || out.write(document) != document.size())
                return {false, out.errorString()};
            return {};
        });
        QMutexLocker locker(&m_failureLock);
        m_failure = written.ok ? QString() : written.reason;
    });
}

void RecoveryWriter::remove(int slot)
{
    removeFile(fileFor(slot));
}

void RecoveryWriter::removeFile(const QString &path)
{
    startWork();
    m_pool.start([path] { QFile::remove(path); });
}

void RecoveryWriter::flush()
{
    startWork();
    m_pool.waitForDone();
}

void RecoveryWriter::close()
{
    m_pool.waitForDone();
    m_lock.reset();
}

QString RecoveryWriter::lastFailure() const
{
    QMutexLocker locker(&m_failureLock);
    return m_failure;
}

std::vector<RecoveryEntry> RecoveryWriter::pending() const
{
    startWork();
    std::vector<RecoveryEntry> found;
    const QDir dir(m_folder);
    QStringList deadRuns, liveRuns;
    for (const QFileInfo &info : dir.entryInfoList({u'*' + Suffix}, QDir::Files, QDir::Time | QDir::Reversed)) {
        const QString run = runOf(info.fileName());
        if (run.isEmpty() || run == m_runId || liveRuns.contains(run))
            continue;
        if (!deadRuns.contains(run)) {
            // A run whose lock is still held is alive: its files are its own. A dead run's lock
            // says nothing more once its files are found.
            if (!ProcessLock::removeIfAbandoned(m_folder + run + LockSuffix)) {
                liveRuns << run;
                continue;
            }
            deadRuns << run;
        }
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        RecoveryEntry entry;
        QByteArray document;
        if (!ParseRecoveryFile(file.readAll(), entry.header, document))
            continue;
        entry.file = info.filePath();
        entry.written = info.lastModified();
        entry.size = document.size();
        found.push_back(entry);
    }
    return found;
}
