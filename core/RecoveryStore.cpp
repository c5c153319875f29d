// Recovery files: folder, form, listing and the ordered writer.
#include "RecoveryStore.h"

#include "FileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>
#include <algorithm>
#include <utility>
#include <atomic>
#include <zlib.h>

namespace {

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

namespace {

const QByteArray WholeSignature = "Quarlind recovery 1";
const QByteArray BaseSignature = "Quarlind recovery 2";
const QByteArray JournalSignature = "Quarlind recovery journal 1";
const QString JournalSuffix = QStringLiteral(".journal");
constexpr char RecordMark = 'E';
// A record: its mark, the length and CRC-32 of its body; the body holds the length the text comes
// to, the number of edits, each edit's place and lengths, then their inserted bytes.
constexpr qsizetype RecordHead = 1 + 4 + 4;
constexpr qsizetype EditSize = 3 * 8;
constexpr qsizetype BodyHead = 8 + 4;

void putNumber(QByteArray &out, quint64 value, int size)
{
    for (int i = 0; i < size; ++i)
        out += char((value >> (8 * i)) & 0xff);
}

quint64 numberAt(const char *at, int size)
{
    quint64 value = 0;
    for (int i = 0; i < size; ++i)
        value |= quint64(uchar(at[i])) << (8 * i);
    return value;
}

quint32 crcOf(QByteArrayView bytes)
{
    return quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(bytes.data()), uInt(bytes.size())));
}

// A file's header lines up to its empty line: the keys and values, and where the body starts.
bool parseHeader(const QByteArray &bytes, const QByteArray &signature, QHash<QByteArray, QByteArray> &values, qsizetype &bodyAt)
{
    const qsizetype end = bytes.indexOf("\n\n");
    if (end < 0)
        return false;
    const QList<QByteArray> lines = bytes.left(end).split('\n');
    if (lines.isEmpty() || lines[0] != signature)
        return false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype equals = lines[i].indexOf('=');
        if (equals < 0)
            return false;
        values.insert(lines[i].left(equals), lines[i].mid(equals + 1));
    }
    bodyAt = end + 2;
    return true;
}

bool numberOf(const QHash<QByteArray, QByteArray> &values, const char *key, qint64 &number)
{
    bool ok = false;
    number = values.value(key).toLongLong(&ok);
    return ok;
}

// The records of a journal of the given generation, up to the first that is cut short or damaged,
// joined; their lengths must lead from the base's on.
TextEdits journalEdits(const QByteArray &journal, qint64 generation, qsizetype baseLength)
{
    TextEdits joined;
    QHash<QByteArray, QByteArray> values;
    qsizetype at = 0;
    qint64 named = -1;
    if (!parseHeader(journal, JournalSignature, values, at) || !numberOf(values, "generation", named) || named != generation)
        return joined;
    qsizetype length = baseLength;
    while (journal.size() - at >= RecordHead && journal[at] == RecordMark) {
        const qsizetype bodySize = qsizetype(numberAt(journal.constData() + at + 1, 4));
        if (bodySize < BodyHead || bodySize > journal.size() - at - RecordHead)
            break;
        const QByteArrayView body(journal.constData() + at + RecordHead, bodySize);
        if (crcOf(body) != quint32(numberAt(journal.constData() + at + 5, 4)))
            break;
        const qint64 resulting = qint64(numberAt(body.data(), 8));
        const qsizetype count = qsizetype(numberAt(body.data() + 8, 4));
        if (count > (bodySize - BodyHead) / EditSize)
            break;
        TextEdits record;
        qsizetype inserted = 0;
        qint64 reached = length;
        for (qsizetype i = 0; i < count; ++i) {
            const char *edit = body.data() + BodyHead + i * EditSize;
            const TextEdit read{qsizetype(numberAt(edit, 8)), qsizetype(numberAt(edit + 8, 8)), qsizetype(numberAt(edit + 16, 8))};
            if (read.position < 0 || read.removed < 0 || read.inserted < 0)
                break;
            record.edits.push_back(read);
            inserted += read.inserted;
            reached += read.inserted - read.removed;
        }
        if (qsizetype(record.edits.size()) != count || inserted != bodySize - BodyHead - count * EditSize || reached != resulting)
            break;
        record.bytes = body.sliced(BodyHead + count * EditSize).toByteArray();
        joined.append(record);
        length = qsizetype(resulting);
        at += RecordHead + bodySize;
    }
    return joined;
}

}

QByteArray RecoveryBaseHeader(const RecoveryHeader &header, const TextFileForm &form, quint64 generation, qsizetype textSize)
{
    // The path is percent-encoded: a line break in a file name cannot end the header. Its bytes are
    // the system's, which need not be UTF-8.
    QByteArray bytes = BaseSignature + '\n';
    bytes += "path=" + FileIO::SystemName(header.documentPath).toPercentEncoding("/") + '\n';
    bytes += "mode=" + QByteArray::number(header.mode) + '\n';
    bytes += "generation=" + QByteArray::number(generation) + '\n';
    bytes += "encoding=" + QByteArray::number(int(form.encoding)) + '\n';
    bytes += "lineend=" + QByteArray::number(int(form.lineEnd)) + '\n';
    bytes += "bom=" + QByteArray::number(int(form.byteOrderMark)) + '\n';
    bytes += "size=" + QByteArray::number(textSize) + '\n';
    bytes += '\n';
    return bytes;
}

QByteArray RecoveryJournalHeader(quint64 generation)
{
    return JournalSignature + "\ngeneration=" + QByteArray::number(generation) + "\n\n";
}

qsizetype RecoveryJournalRecordSize(const TextEdits &edits)
{
    return RecordHead + BodyHead + qsizetype(edits.edits.size()) * EditSize + edits.bytes.size();
}

QByteArray RecoveryJournalRecord(const TextEdits &edits, qsizetype resultingLength)
{
    QByteArray body;
    body.reserve(RecoveryJournalRecordSize(edits) - RecordHead);
    putNumber(body, quint64(resultingLength), 8);
    putNumber(body, edits.edits.size(), 4);
    for (const TextEdit &edit : edits.edits) {
        putNumber(body, quint64(edit.position), 8);
        putNumber(body, quint64(edit.removed), 8);
        putNumber(body, quint64(edit.inserted), 8);
    }
    body += edits.bytes;
    QByteArray record(1, RecordMark);
    putNumber(record, quint64(body.size()), 4);
    putNumber(record, crcOf(body), 4);
    return record + body;
}

QString RecoveryJournalFile(const QString &baseFile)
{
    return (baseFile.endsWith(Suffix) ? baseFile.chopped(Suffix.size()) : baseFile) + JournalSuffix;
}

bool ParseRecovery(const QByteArray &base, const QByteArray &journal, RecoveryHeader &header, QByteArray &document)
{
    QHash<QByteArray, QByteArray> values;
    qsizetype bodyAt = 0;
    const bool whole = parseHeader(base, WholeSignature, values, bodyAt);
    if (!whole && !parseHeader(base, BaseSignature, values, bodyAt))
        return false;
    RecoveryHeader read;
    read.documentPath = FileIO::NameFromSystem(QByteArray::fromPercentEncoding(values.value("path")));
    qint64 mode = 0, size = -1;
    if ((values.contains("mode") && !numberOf(values, "mode", mode)) || !numberOf(values, "size", size))
        return false;
    read.mode = int(mode);
    // A file cut short (a full disk, a damaged copy) is not offered as the document.
    QByteArray body = base.mid(bodyAt);
    if (size != body.size())
        return false;
    if (!whole) {
        qint64 generation = 0, encoding = 0, lineEnd = 0, mark = 0;
        if (!numberOf(values, "generation", generation) || !numberOf(values, "encoding", encoding)
            || !numberOf(values, "lineend", lineEnd) || !numberOf(values, "bom", mark) || encoding < 0 || encoding > 1
            || lineEnd < 0 || lineEnd > 2 || mark < 0 || mark > 1)
            return false;
        TextFileForm form;
        form.encoding = FileIO::TextEncoding(encoding);
        form.lineEnd = LineEnd(lineEnd);
        form.byteOrderMark = mark != 0;
        // Edits that do not fit their text are no edits of this base: the base alone is a state the
        // document had.
        QByteArray text = body;
        if (!ApplyTextEdits(text, journalEdits(journal, generation, body.size())))
            text = body;
        body.clear();
        body = EncodeUtf8TextFile(text, form);
    }
    header = read;
    document = body;
    return true;
}

bool ReadRecoveryFile(const QString &baseFile, RecoveryHeader &header, QByteArray &document)
{
    QFile base(baseFile);
    if (!base.open(QIODevice::ReadOnly))
        return false;
    QFile journal(RecoveryJournalFile(baseFile));
    const QByteArray journalBytes = journal.open(QIODevice::ReadOnly) ? journal.readAll() : QByteArray();
    return ParseRecovery(base.readAll(), journalBytes, header, document);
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

namespace {

// The journal goes first: a base alone is a state its document had.
void removeBoth(const QString &base)
{
    QFile::remove(RecoveryJournalFile(base));
    QFile::remove(base);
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
    m_pool.start([this, slot, path, snapshot = std::move(snapshot)]() mutable {
        noteResult(slot, snapshot.edits ? appendEdits(slot, path, *snapshot.edits) : writeBase(slot, path, snapshot));
    });
}

// The new base is whole under its name before its journal is replaced: a kill in between leaves the
// old journal, which names the old generation and is passed over.
Result RecoveryWriter::writeBase(int slot, const QString &path, const RecoverySnapshot &snapshot)
{
    Journal &journal = m_journals[slot];
    journal = {++m_generations, snapshot.utf8.size(), false};
    const QByteArray header = RecoveryBaseHeader(snapshot.header, snapshot.form, journal.generation, snapshot.utf8.size());
    QDir().mkpath(QFileInfo(path).path());  // removed meanwhile, by the user or a cleaner
    // Header and text go out one after the other: a large text is never copied once more.
    Result written = FileIO::WriteFileAtomically(path, [&](QIODevice &out) -> Result {
        if (out.write(header) != header.size() || out.write(snapshot.utf8) != snapshot.utf8.size())
            return {false, out.errorString()};
        return {};
    });
    if (written.ok)
        written = FileIO::WriteFileAtomically(RecoveryJournalFile(path), RecoveryJournalHeader(journal.generation));
    journal.following = written.ok;
    return written;
}

Result RecoveryWriter::appendEdits(int slot, const QString &path, const TextEdits &edits)
{
    Journal &journal = m_journals[slot];
    if (!journal.following)
        return {false, QStringLiteral("The recovery journal has no base to follow.")};
    for (const TextEdit &edit : edits.edits)
        journal.length += edit.inserted - edit.removed;
    const QByteArray record = RecoveryJournalRecord(edits, journal.length);
    QFile file(RecoveryJournalFile(path));
    // A record that did not go out whole is passed over when read; what follows it would be too, so
    // the slot's next write is a new base.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(record) != record.size() || !file.flush()) {
        journal.following = false;
        return {false, file.errorString()};
    }
    return {};
}

void RecoveryWriter::noteResult(int slot, const Result &result)
{
    QMutexLocker locker(&m_failureLock);
    m_failure = result.ok ? QString() : result.reason;
    if (result.ok)
        m_failedSlots.remove(slot);
    else
        m_failedSlots.insert(slot);
}

bool RecoveryWriter::failed(int slot) const
{
    QMutexLocker locker(&m_failureLock);
    return m_failedSlots.contains(slot);
}

void RecoveryWriter::remove(int slot)
{
    const QString path = fileFor(slot);
    startWork();
    m_pool.start([this, slot, path] {
        m_journals.erase(slot);
        removeBoth(path);
    });
}

void RecoveryWriter::removeFile(const QString &path)
{
    startWork();
    m_pool.start([path] { removeBoth(path); });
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
        RecoveryEntry entry;
        QByteArray document;
        if (!ReadRecoveryFile(info.filePath(), entry.header, document))
            continue;
        entry.file = info.filePath();
        // The journal's last record is the document's last state.
        const QFileInfo journal(RecoveryJournalFile(info.filePath()));
        entry.written = journal.exists() ? qMax(info.lastModified(), journal.lastModified()) : info.lastModified();
        entry.size = document.size();
        found.push_back(entry);
    }
    std::stable_sort(found.begin(), found.end(), [](const RecoveryEntry &a, const RecoveryEntry &b) { return a.written < b.written; });
    return found;
}
