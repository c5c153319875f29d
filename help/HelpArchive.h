// Help's access to Help.zip: the sorted listing, a page or picture read into memory, and a page file
// stored into a copy of the archive that then replaces the old one whole.
#pragma once
#include "Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace HelpArchive {

// The entries sorted folders first, then by extension (a folder without an entry of its own is listed).
Result ListEntries(const QString &zipPath, QStringList &sortedNames);

enum class Fetch { Ok, MissingArchive, MissingEntry };
// Reads one entry (exact name, else without regard to case) through the private temporary folder.
Fetch ReadEntry(const QString &zipPath, const QString &entryName, QByteArray &bytes);

// Stores the file under entryName: the archive is copied into workFolder, the entry added there, and
// the copy written over the archive in one rename. A failure leaves the archive as it was.
Result StoreFile(const QString &zipPath, const QString &entryName, const QString &filePath,
                 const QString &workFolder);

}
