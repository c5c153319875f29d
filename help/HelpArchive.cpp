// Help.zip through the zip driver, read and written in process.
#include "HelpArchive.h"

#include "AppPaths.h"
#include "FileIO.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFile>

namespace HelpArchive {

// A failed listing empties sortedNames, so a caller can't take the names of an earlier call for
// this archive's.
Result ListEntries(const QString &zipPath, QStringList &sortedNames)
{
    QStringList names;
    const ZipArchive::Result listed = ZipArchive::ListEntries(zipPath, names);
    if (!listed.ok) {
        sortedNames.clear();
        return listed;
    }
    sortedNames = ZipArchive::SortedListing(names);
    return {};
}

Fetch ReadEntry(const QString &zipPath, const QString &entryName, QByteArray &bytes)
{
    bytes.clear();
    const QString folder = PrivateTempFolder();
    // Without a private temporary folder nothing can be unpacked, and that too is reported as
    // MissingArchive.
    if (!QFile::exists(zipPath) || folder.isEmpty())
        return Fetch::MissingArchive;
    const QString target = folder + QStringLiteral("entry.read");
    const ZipArchive::Result extracted = ZipArchive::ExtractEntry(zipPath, entryName, target);
    if (extracted.status == ZipArchive::Status::MissingArchive)
        return Fetch::MissingArchive;
    // An entry that was unpacked but can't be read back counts as MissingEntry. The target has one
    // fixed name, so it is removed on success and failure alike before the next read uses it.
    const bool read = extracted.ok && FileIO::ReadWholeFile(target, bytes).ok;
    QFile::remove(target);
    return read ? Fetch::Ok : Fetch::MissingEntry;
}

Result StoreFile(const QString &zipPath, const QString &entryName, const QString &filePath,
                 const QString &workFolder)
{
    const QString copy = QDir(workFolder).filePath(QStringLiteral("Help.zip.new"));
    // QFile::copy refuses to overwrite, so a copy left by an interrupted run would make this one
    // fail.
    QFile::remove(copy);
    if (QFile::exists(zipPath) && !QFile::copy(zipPath, copy))
        return {false, QStringLiteral("The archive could not be copied: %1").arg(zipPath)};
    // The copy keeps the archive's read-only bit; it is ours to change.
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
    const ZipArchive::Result added = ZipArchive::AddFile(copy, filePath, entryName);
    Result result;
    QByteArray bytes;
    // The archive itself is written only in the last branch, once the entry is in the copy and the
    // copy has been read back whole.
    if (!added.ok)
        result = added;
    else if (const Result read = FileIO::ReadWholeFile(copy, bytes); !read.ok)
        result = read;
    else
        result = FileIO::WriteFileAtomically(zipPath, bytes);
    QFile::remove(copy);
    return result;
}

}
