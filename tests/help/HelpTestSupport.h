// Archives and message recording for the Help tests.
#pragma once
#include "HelpMessages.h"
#include "ScopedSeam.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

using ArchiveEntries = QList<QPair<QString, QByteArray>>;

// Writes a zip archive holding exactly these entries (files only; folders come from their paths).
void MakeArchive(const QString &zipPath, const ArchiveEntries &entries);
// The bytes of one entry, empty when it is missing.
QByteArray EntryBytes(const QString &zipPath, const QString &entryName);
// The whole archive file, empty when it cannot be read.
QByteArray ArchiveBytes(const QString &zipPath);

// Records Help's message boxes and answers its input box while alive.
class RecordedMessages {
public:
    RecordedMessages();
    struct Message {
        HelpMessages::Icon icon;
        QString title, text;
    };
    QList<Message> messages;
    QStringList answers;  // input box answers in order; none left answers Cancel

private:
    ScopedSeam<decltype(Seams::plainMessage)> m_message;
    ScopedSeam<decltype(Seams::helpInput)> m_input;
};
