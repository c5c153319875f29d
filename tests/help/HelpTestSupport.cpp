// Archives and message recording for the Help tests.
#include "HelpTestSupport.h"

#include "HelpArchive.h"
#include "ZipArchive.h"

#include <QFile>
#include <QTemporaryDir>

// Each entry's bytes pass through a work file named by a running number ("0", "1" and so on), not
// by the entry name, so slashes in a name need no folders on disk.
void MakeArchive(const QString &zipPath, const ArchiveEntries &entries)
{
    QTemporaryDir work;
    int n = 0;
    for (const auto &[name, bytes] : entries) {
        const QString file = work.filePath(QString::number(n++));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        // Closing flushes the buffered bytes to disk before AddFile is given the path.
        out.close();
        ZipArchive::AddFile(zipPath, file, name);
    }
}

QByteArray EntryBytes(const QString &zipPath, const QString &entryName)
{
    QByteArray bytes;
    HelpArchive::ReadEntry(zipPath, entryName, bytes);
    return bytes;
}

QByteArray ArchiveBytes(const QString &zipPath)
{
    QFile file(zipPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both handlers capture this and use the public lists, so the object must stay where it was built.
RecordedMessages::RecordedMessages()
    : m_message(TheProcessState().seams.plainMessage,
                [this](HelpMessages::Icon icon, const QString &title, const QString &text) {
                    messages.append({icon, title, text});
                }),
      m_input(TheProcessState().seams.helpInput, [this](const QString &, const QString &, const QString &, bool *ok) {
          *ok = !answers.isEmpty();
          return answers.isEmpty() ? QString() : answers.takeFirst();
      })
{
}
