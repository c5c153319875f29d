// The zip operations of macros and the level manager over ZipArchive: no work files, no change of
// the current folder.
#include "modZip.h"

#include "clsCRC.h"

#include "MessageCatalogue.h"
#include "ZipArchive.h"
#include "a__Variables.h"
#include "modFSO.h"

#include <QDir>
#include <QFileInfo>

namespace modZip {

namespace {

using ZipArchive::Status;

// Shows a failure's message where the caller asked; every failure ends a running macro.
bool fail(MessageBoxFields &box, MacroSharedState &shared, const ZipMessage &show, int number, const QString &A = QString(),
          const QString &B = QString())
{
    // An empty std::function tests false, so the default {} of ZipExtractFile and ZipReadFile,
    // like a call that passes no show, ends up at ShowMessage.
    if (show)
        show(number, A, B);
    else
        ShowMessage(box, number, A, B);
    // The flag is set after the message has been shown. The constant false lets a caller end with
    // "return fail(...)".
    shared.MacroStopFlag = true;
    return false;
}

// The message of a failed single-entry operation.
bool reportFailure(MessageBoxFields &box, MacroSharedState &shared, const ZipArchive::Result &r, const QString &archive,
                   const QString &entry, const QString &destination = QString(), const ZipMessage &show = {})
{
    // Ok is the one status that returns true and leaves MacroStopFlag as it was. The other cases
    // go through fail.
    switch (r.status) {
    case Status::Ok:
        return true;
    case Status::MissingSource:
        return fail(box, shared, show, 51);
    case Status::MissingEntry:
        return fail(box, shared, show, 53, entry);
    case Status::MissingArchive:
    case Status::DamagedArchive:
    case Status::UnsafeEntry:
    case Status::TooLarge:
        // Four causes share message 139, so r.reason is what tells them apart for the user.
        return fail(box, shared, show, 139, archive, r.reason);
    case Status::ArchiveNotWritten:
        return fail(box, shared, show, 140, archive, r.reason);
    case Status::FileNotWritten:
        // Here the fill-in is the file being written, not the archive. ZipExtractFile is the
        // caller that passes a destination.
        return fail(box, shared, show, 141, destination, r.reason);
    }
    // Reached only by a status value that none of the cases names; it is still reported as a
    // failure.
    return fail(box, shared, show, 139, archive, r.reason);
}

// Converts a caller's path before it goes to the file and archive calls. Messages keep the path as
// the caller gave it.
QString internal(const QString &path)
{
    return modFSO::ToInternalPath(path);
}

}

bool ZipAddFile(MessageBoxFields &box, MacroSharedState &shared, const QString &filePath, const QString &archivePath)
{
    const QString file = internal(filePath);
    // Tested before the archive is touched, so a missing file gives message 51 whatever state the
    // archive is in.
    if (!modFSO::FileExists(file))
        return reportFailure(box, shared, {Status::MissingSource, QString()}, archivePath, QString());
    const QString archive = internal(archivePath);
    // fileName() drops the folders: "maps/A.txt" is stored as "A.txt", at the top of the archive.
    return reportFailure(box, shared, ZipArchive::AddFile(archive, file, QFileInfo(file).fileName()), archivePath,
                         QString());
}

bool ZipWriteData(MessageBoxFields &box, MacroSharedState &shared, const QString &entryName, const QByteArray &data,
                  const QString &archivePath)
{
    // Only the archive's path is converted. The entry name is a name inside the archive and is
    // passed on unchanged.
    return reportFailure(box, shared, ZipArchive::AddData(internal(archivePath), data, entryName), archivePath,
                         entryName);
}

bool ZipExtractFile(MessageBoxFields &box, MacroSharedState &shared, const QString &entryName, const QString &destinationPath,
                    const QString &archivePath, const ZipMessage &show)
{
    const QString destination = internal(destinationPath);
    // The parent folder is not created here. For "out/a.txt" the test is on "out". It comes before
    // the archive is read, so a missing folder is reported first when both are missing.
    if (!modFSO::FolderExists(QFileInfo(destination).path()))
        return fail(box, shared, show, 54);
    return reportFailure(box, shared, ZipArchive::ExtractEntry(internal(archivePath), entryName, destination),
                         archivePath, entryName, destinationPath, show);
}

bool ZipReadFile(MessageBoxFields &box, MacroSharedState &shared, const QString &entryName, const QString &archivePath,
                 QByteArray &data, const ZipMessage &show)
{
    // The empty QString fills the destination parameter, since show comes after it.
    return reportFailure(box, shared, ZipArchive::ReadEntry(internal(archivePath), entryName, data), archivePath,
                         entryName, QString(), show);
}

bool ZipDeleteFile(MessageBoxFields &box, MacroSharedState &shared, const QString &entryName, const QString &archivePath)
{
    const ZipArchive::Result r = ZipArchive::DeleteEntry(internal(archivePath), entryName);
    // Caught ahead of reportFailure, which would show message 53 and stop the macro. The result is
    // still false, so false alone does not tell an absent entry from a failed deletion.
    if (r.status == Status::MissingEntry)
        return false;
    return reportFailure(box, shared, r, archivePath, entryName);
}

bool ZipListEntries(MessageBoxFields &box, MacroSharedState &shared, const QString &archivePath)
{
    shared.ZipEntryList.clear();
    // -1 is the last index of an empty list, so the two fields agree before the listing starts.
    shared.ZipEntryCount = -1;
    const ZipArchive::Result r = ZipArchive::ListEntries(internal(archivePath), shared.ZipEntryList);
    // Taken from the list itself, before any failure is reported: three entries give 2, none gives
    // -1.
    shared.ZipEntryCount = static_cast<int>(shared.ZipEntryList.size()) - 1;
    return reportFailure(box, shared, r, archivePath, QString());
}

bool ZipPath(const QString &source, const QString &archivePath, bool keepCase)
{
    // cleanPath drops a trailing slash. "maps/Town/" becomes "maps/Town", whose fileName() is
    // "Town"; with the slash left on, fileName() would be empty and the top folder would have no
    // name.
    const QString path = QDir::cleanPath(internal(source));
    const QString archive = internal(archivePath);
    QString name = QFileInfo(path).fileName();
    // Only the name stored in the archive changes, "Town" to "town"; path keeps its case for
    // finding the source on disk.
    if (!keepCase)
        name = name.toLower();
    if (modFSO::FolderExists(path))
        return ZipArchive::AddFolder(archive, path, name).ok;
    if (modFSO::FileExists(path))
        return ZipArchive::AddFile(archive, path, name).ok;
    return false;
}

::Result UnzipArchive(const QString &pattern, const QString &archivePath, const QString &destinationFolder)
{
    const QString archive = internal(archivePath);
    const QString destination = internal(destinationFolder);
    // Both paths are tested before extraction, so that each has its own reason, worded with the
    // path the caller typed.
    if (!modFSO::FileExists(archive))
        return {false, QStringLiteral("The zip file does not exist: %1").arg(archivePath)};
    if (!modFSO::FolderExists(destination))
        return {false, QStringLiteral("The folder does not exist: %1").arg(destinationFolder)};
    return ZipArchive::ExtractMatching(archive, pattern, destination, true);
}

bool ZipListToFile(MacroSharedState &g, const QString &archivePath)
{
    g.ZipListFile.clear();
    // A local list, so the ZipEntryList and ZipEntryCount of an earlier ZipListEntries stay as
    // they are.
    QStringList names;
    if (!ZipArchive::ListEntries(internal(archivePath), names).ok)
        return false;
    g.ZipListFile = ZipArchive::SortedListing(names);
    return true;
}

QString GetFileCRC(const QString &filePath)
{
    clsCRC FileCrcObject;
    Result result;
    const QVariant value = FileCrcObject.CalculateFile(filePath, &result);
    // The result has to be tested before the value: an invalid value means "0" only when the
    // calculation succeeded.
    if (!result.ok)
        return QString();
    if (!value.isValid())
        return QStringLiteral("0");
    // The cast keeps the 32 bits but reads them as unsigned: -1 becomes 4294967295 and prints as
    // "FFFFFFFF", while 255 prints as "FF".
    return QString::number(static_cast<quint32>(value.toInt()), 16).toUpper();
}

}
