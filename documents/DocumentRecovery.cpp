// Recovery files of the document tabs: the poll that writes them, and the offer at start.
#include "DocumentRecovery.h"

#include "EditorControl.h"
#include "FilesDocuments.h"
#include "MessageCatalogue.h"
#include "AppGlobals.h"

#include <QLocale>

DocumentRecovery::DocumentRecovery(const QString &folder, RecoveryTiming timing,
                                   std::function<RecoveryTab(int tab)> observe,
                                   std::function<RecoverySnapshot(int tab, bool whole)> snapshot, QObject *parent)
    : QObject(parent), m_timing(timing), m_observe(std::move(observe)), m_snapshot(std::move(snapshot)),
      m_writer(folder)
{
    m_clock.start();
    m_poll.setInterval(m_timing.pollMs);
    // Never early: the longest wait is counted in whole steps of the poll.
    m_poll.setTimerType(Qt::PreciseTimer);
    connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
}

// Without Finish the files stay, as after a crash: the next start offers them.
DocumentRecovery::~DocumentRecovery()
{
    m_writer.flush();
}

// A text is written once it has stayed unchanged for the settle time, or once its oldest unwritten
// change has waited the longest wait; a tab without unsaved changes loses its file. With nothing left
// to write the poll stops until the next change.
void DocumentRecovery::poll()
{
    const qint64 now = m_clock.elapsed();
    bool waiting = false;
    for (int tab = 0; tab < TabCount; ++tab) {
        const RecoveryTab state = m_observe(tab);
        Seen &seen = m_seen[tab];
        if (!state.unsaved) {
            DocumentSettled(tab);
            continue;
        }
        if (seen.hasFile && seen.written == state.version) {
            seen.unwrittenSince = -1;
            continue;
        }
        if (seen.unwrittenSince < 0)
            seen.unwrittenSince = m_lastLook;
        if (state.version != seen.version) {
            seen.version = state.version;
            seen.changedAt = now;
        }
        if (now - seen.changedAt >= m_timing.settleMs || now - seen.unwrittenSince >= m_timing.longestWaitMs)
            WriteNow(tab);
        else
            waiting = true;
    }
    m_lastLook = now;
    if (!waiting)
        m_poll.stop();
}

void DocumentRecovery::DocumentChanged()
{
    if (!m_finished && !m_poll.isActive()) {
        m_lastLook = m_clock.elapsed();
        m_poll.start();
    }
}

void DocumentRecovery::DocumentSettled(int tab)
{
    Seen &seen = m_seen[CheckedTab(tab)];
    seen.unwrittenSince = -1;
    if (!seen.hasFile)
        return;
    seen.hasFile = false;
    m_writer.remove(tab);
}

void DocumentRecovery::WriteNow(int tab)
{
    if (m_finished)
        return;
    Seen &seen = m_seen[CheckedTab(tab)];
    const RecoveryTab state = m_observe(tab);
    seen.version = seen.written = state.version;
    seen.unwrittenSince = -1;
    // A journal follows its base while the file's name, mode and form stay, and while it is no more
    // than a quarter of the base: past that a new copy costs less than the journal's reading.
    RecoverySnapshot snapshot = m_snapshot(tab, !seen.hasFile || m_writer.failed(tab));
    if (snapshot.edits
        && (snapshot.header != seen.header || snapshot.form != seen.form
            || seen.journalBytes + RecoveryJournalRecordSize(*snapshot.edits) > seen.baseBytes / 4))
        snapshot = m_snapshot(tab, true);
    if (snapshot.edits) {
        seen.journalBytes += RecoveryJournalRecordSize(*snapshot.edits);
    } else {
        seen.header = snapshot.header;
        seen.form = snapshot.form;
        seen.baseBytes = snapshot.utf8.size();
        seen.journalBytes = 0;
    }
    seen.hasFile = true;
    m_writer.write(tab, std::move(snapshot));
}

void DocumentRecovery::Finish()
{
    m_finished = true;
    m_poll.stop();
    for (int tab = 0; tab < TabCount; ++tab)
        DocumentSettled(tab);
    m_writer.close();
}

namespace {

QString describe(const ModeLanguageTables &languages, const RecoveryEntry &entry)
{
    const QString name = entry.header.documentPath.isEmpty() ? Files::UnnamedDocumentName(languages, entry.header.mode)
                                                              : entry.header.documentPath;
    return name + QStringLiteral("^    ") + QLocale().toString(entry.written, QLocale::ShortFormat) + QStringLiteral(", ")
           + QLocale().formattedDataSize(entry.size, 1, QLocale::DataSizeTraditionalFormat);
}

// Tab 0 while it holds only the untouched new document of the start; else a tab not in use.
int tabForRestore(const DocumentTable &documents, bool &tabZeroFree)
{
    if (tabZeroFree) {
        tabZeroFree = false;
        return 0;
    }
    return Files::FreeTab(documents);
}

bool restore(DocumentTable &documents, DocumentWindow &window, DocumentRecovery &recovery,
             const RecoveryEntry &entry, int tab)
{
    RecoveryHeader header;
    QByteArray document;
    if (!ReadRecoveryFile(entry.file, header, document))
        return false;
    {
        DocumentTable::QuietChanges quiet(documents);
        documents.setInUse(tab, true);
        documents.selectTab(tab);
    }
    documents.setCurrentTab(tab);
    EditorControl &editor = documents.editor(tab);
    editor.OpenFileBytes(document);
    if (header.documentPath.isEmpty()) {
        Files::SetUnnamedDocument(documents, window, IsDocumentMode(header.mode) ? DocumentMode(header.mode) : Text);
    } else {
        Files::SetCurrentDocument(documents, window, header.documentPath);
    }
    editor.SetModified(true);
    // The text is safe under this run's name before the old file goes.
    recovery.WriteNow(tab);
    recovery.writer().removeFile(entry.file);
    return true;
}

}

void OfferRecovery(DocumentTable &documents, DocumentWindow &window, DocumentRecovery &recovery)
{
    const DocumentParts &parts = documents.parts();
    const std::vector<RecoveryEntry> entries = recovery.Pending();
    if (entries.empty())
        return;
    QStringList listed;
    for (const RecoveryEntry &entry : entries)
        listed << describe(parts.languages, entry);
    const QString answer = ShowMessage(parts.messages, 161, listed.join(QStringLiteral("^^")));
    if (answer == QLatin1String("Discard")) {
        for (const RecoveryEntry &entry : entries)
            recovery.writer().removeFile(entry.file);
        recovery.writer().flush();
        return;
    }
    if (answer != QLatin1String("Restore"))
        return;
    bool tabZeroFree = !documents.editor(0).Modified() && documents.row(0).FileName == parts.paths.AppFolder;
    QStringList left;
    for (const RecoveryEntry &entry : entries) {
        const int tab = tabForRestore(documents, tabZeroFree);
        if (tab < 0 || !restore(documents, window, recovery, entry, tab))
            left << describe(parts.languages, entry);
    }
    Files::ActivateTab(documents, window);
    // What found no tab (or could not be read) stays for the next start.
    if (!left.isEmpty())
        ShowMessage(parts.messages, 162, left.join(QStringLiteral("^^")));
}
