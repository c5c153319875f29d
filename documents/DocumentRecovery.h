// Recovery of unsaved documents: a recovery file for each tab with unsaved changes (a copy of its
// text, and a journal of the edits made since), written a few seconds after its typing stops, and
// while the typing goes on never later than a bound after the first change it does not hold yet;
// removed on save and at a clean exit, offered at the next start.
#pragma once
#include "DocumentTable.h"
#include "DocumentWindow.h"
#include "RecoveryStore.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <array>
#include <functional>

struct RecoveryTiming {
    int pollMs = 1000;    // how often the tabs are looked at while a change waits; nothing runs on a keystroke
    int settleMs = 2000;  // how long a text stays unchanged before it is written
    // The longest a change waits for its file, however the typing goes on. It counts from the look
    // before the change was seen, so the file is never older than this (and the write's own time):
    // a steady typist killed loses no more than these seconds.
    int longestWaitMs = 4000;
};

// What recovery reads of one tab: whether it holds unsaved changes, and its text's version.
struct RecoveryTab {
    bool unsaved = false;
    quint64 version = 0;
};

class DocumentRecovery : public QObject {
public:
    // observe is called on every poll and must be cheap. snapshot takes a tab's state when it is due:
    // its edits since the last snapshot, or its whole text when `whole` asks for it or the edits
    // cannot be told.
    DocumentRecovery(const QString &folder, RecoveryTiming timing, std::function<RecoveryTab(int tab)> observe,
                     std::function<RecoverySnapshot(int tab, bool whole)> snapshot, QObject *parent = nullptr);
    ~DocumentRecovery() override;

    // A tab's text changed: the tabs are looked at until every change is written. Cheap, for every key.
    void DocumentChanged();
    // A tab whose changes were saved, reverted or closed: its file goes at once.
    void DocumentSettled(int tab);
    // Whether the tabs are being looked at: only while a change is not yet written.
    bool Watching() const { return m_poll.isActive(); }
    // Writes a tab's file now (a restored document, before its old file is removed).
    void WriteNow(int tab);
    // A clean exit: nothing more is written and this run's files are removed.
    void Finish();
    std::vector<RecoveryEntry> Pending() const { return m_writer.pending(); }
    RecoveryWriter &writer() { return m_writer; }

private:
    void poll();

    struct Seen {
        quint64 version = 0;
        qint64 changedAt = 0;
        // A time before the oldest change the file does not hold yet; -1 when it holds them all.
        qint64 unwrittenSince = -1;
        quint64 written = 0;
        bool hasFile = false;
        // What the file's base holds; edits go to its journal while they are a small share of it.
        RecoveryHeader header;
        TextFileForm form;
        qsizetype baseBytes = 0;
        qsizetype journalBytes = 0;
    };
    RecoveryTiming m_timing;
    std::function<RecoveryTab(int)> m_observe;
    std::function<RecoverySnapshot(int, bool)> m_snapshot;
    RecoveryWriter m_writer;
    std::array<Seen, TabCount> m_seen{};
    QTimer m_poll;
    QElapsedTimer m_clock;
    // When the tabs were last looked at, or when a change started the looks again: any change not
    // seen yet came after it.
    qint64 m_lastLook = 0;
    bool m_finished = false;
};

// At start: offers the documents that runs ended without a clean exit left behind (path, time,
// size). Restore opens each in a free tab as an unsaved document of its own path; Discard removes
// their files; a box closed without an answer leaves them for the next start.
void OfferRecovery(DocumentTable &documents, DocumentWindow &window, DocumentRecovery &recovery);
