// Zip archives over libzip: list, add, delete and extract, each answering with a result and a reason.
#pragma once
#include "Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ZipArchive {

enum class Status {
    Ok,
    MissingArchive,     // no file at the archive's path
    DamagedArchive,     // not a zip archive, or its data does not read back
    MissingEntry,       // no entry of that name, or none that matches the pattern
    MissingSource,      // the file or folder to add is not there
    UnsafeEntry,        // an entry that would be written outside the destination folder, or twice
    TooLarge,           // the entries would unpack past the limits below
    ArchiveNotWritten,  // the archive could not be written; the old one is whole
    FileNotWritten,     // an extracted file or folder could not be written
};

// The common result, with the kind of failure for callers that answer each kind apart.
struct Result : ::Result {
    Status status = Status::Ok;

    Result() = default;
    Result(Status failure, QString why) : ::Result{failure == Status::Ok, std::move(why)}, status(failure) {}
};

// Entry names as stored ("/" between folders, a folder entry ends in "/"), in the archive's order;
// with `links`, also the entries that a Unix archiver stored as symbolic links.
Result ListEntries(const QString &archive, QStringList &names, QStringList *links = nullptr);

// The listing sorted as the zip tool's "-sort=ext" listing, which callers build trees from:
//  1. folder entries, depth first: paths compared without regard to case, "/" before any other
//     character, so that every folder comes right before the folders inside it;
//  2. then file entries by extension (the text after the last "." of the file name, compared without
//     regard to case; no extension comes first), then by path as the folders are.
// Names that differ only in case keep a fixed order (by their exact text). A folder that holds
// entries but has no entry of its own is listed as though it had one.
QStringList SortedListing(const QStringList &names);

// Adds the file under entryName, creating the archive when it is missing; an entry of the same name
// without regard to case is replaced. Compressed at the highest level.
Result AddFile(const QString &archive, const QString &filePath, const QString &entryName);

// Adds the bytes as the entry entryName, as AddFile does with a file's.
Result AddData(const QString &archive, const QByteArray &data, const QString &entryName);

// Adds the folder with every file and folder below it, hidden ones too, as entries below
// topName + "/" (a folder entry for the folder itself and each folder inside it); names keep their
// case. Entries already in the archive stay, those of the same name are replaced. Symbolic links to
// files are stored as the files they name; links to folders and other special files are left out.
Result AddFolder(const QString &archive, const QString &folder, const QString &topName);

// Whether the archive holds the folder as it is on disk below topName + "/": every file with the same
// bytes, and no file more. The reason when not (a link, pipe or device in the folder counts as
// missing, as AddFolder leaves it out).
Result MatchesFolder(const QString &archive, const QString &folder, const QString &topName);

// Deletes the entry of that name (exact, else without regard to case). An archive left without
// entries is removed, as libzip does.
Result DeleteEntry(const QString &archive, const QString &entryName);

// Writes the entry of that name (exact, else without regard to case) to destinationFile, replacing it.
Result ExtractEntry(const QString &archive, const QString &entryName, const QString &destinationFile);

// Reads the entry of that name (exact, else without regard to case) whole into memory.
Result ReadEntry(const QString &archive, const QString &entryName, QByteArray &data);

// What an extraction may write, counted by the entries' recorded sizes (data beyond its recorded size
// fails an entry): at most UnpackSizeLimit bytes in all, and past UnpackRatioFreeSize no more than
// UnpackRatioLimit times the archive's own size. A small archive that unpacks to gigabytes is no series.
constexpr quint64 UnpackSizeLimit = 2ULL << 30;
constexpr quint64 UnpackRatioFreeSize = 16ULL << 20;
constexpr int UnpackRatioLimit = 20;
// TooLarge, with both figures and the limits in the reason, when `unpacked` bytes pass the limits.
Result WithinUnpackLimits(quint64 unpacked, qint64 archiveSize);

// Extracts the entries that match the pattern into the existing destinationFolder, overwriting:
// with keepFolders under their stored paths (folders created), else under their file names alone
// (folder entries skipped). Nothing is written when a matching entry is unsafe, when two entries
// would be written to one path (or a file where a folder goes), or when they would pass the unpack
// limits; nothing ever goes through a symbolic link: links in the way are replaced, and no entry
// becomes a link. MissingEntry when nothing matches.
Result ExtractMatching(const QString &archive, const QString &pattern, const QString &destinationFolder,
                       bool keepFolders);

// Whether an entry name matches a pattern of the zip tool: compared without regard to case, "\" the
// same as "/", "*" any run of characters (across folders too), "?" one character, a final "*.*"
// everything; a pattern ending in "/" selects that folder and everything below it.
bool MatchesPattern(const QString &entryName, const QString &pattern);

// The entry's path to be written below a folder, with "/" between its parts; empty when the name is
// unsafe: absolute, starting with a drive, climbing with "..", or naming nothing.
QString SafeRelativePath(const QString &entryName);

}
