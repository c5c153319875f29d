// The zip operations that macros and the level manager call, with their messages and results.
#pragma once
#include "Result.h"

#include <QByteArray>
#include <QString>

#include <functional>

struct MessageBoxFields;
struct MacroSharedState;

namespace modZip {

// Single-entry operations. Each failure is shown by its message and sets MacroStopFlag, so that a
// running macro stops: a missing file to add 51, a missing entry 53, a missing destination folder 54,
// a missing or damaged archive 139, an archive that could not be written 140, an extracted file that
// could not be written 141. True on success.

// Where such a message goes: its number and fill-ins. A running macro shows it through its host; an
// empty one shows it with ShowMessage.
using ZipMessage = std::function<void(int number, const QString &A, const QString &B)>;

// Adds the file under its own name (case kept), replacing an entry of that name; creates the archive
// when it is missing.
bool ZipAddFile(MessageBoxFields &box, MacroSharedState &shared, const QString &filePath, const QString &archivePath);
// Stores the bytes as the entry, replacing an entry of that name; creates the archive when it is
// missing. A failure leaves the old archive whole.
bool ZipWriteData(MessageBoxFields &box, MacroSharedState &shared, const QString &entryName, const QByteArray &data,
                  const QString &archivePath);
// Writes the entry (found without regard to case) to destinationPath, replacing the file there.
bool ZipExtractFile(MessageBoxFields &box, MacroSharedState &shared, const QString &entryName, const QString &destinationPath,
                    const QString &archivePath, const ZipMessage &show = {});
// Reads the entry (found without regard to case) into memory; no file is written.
bool ZipReadFile(MessageBoxFields &box, MacroSharedState &shared, const QString &entryName, const QString &archivePath,
                 QByteArray &data, const ZipMessage &show = {});
// Deletes the entry; an entry that is not there changes nothing and shows nothing.
bool ZipDeleteFile(MessageBoxFields &box, MacroSharedState &shared, const QString &entryName,
                   const QString &archivePath);
// Fills ZipEntryList with the entries in the archive's order and ZipEntryCount with the last index;
// both are cleared first, so a failed listing leaves them empty.
bool ZipListEntries(MessageBoxFields &box, MacroSharedState &shared, const QString &archivePath);

// Whole-archive operations: results only, no messages.

// Zips a file, or a folder with everything below it under a top folder of its own name, into the
// archive (created when missing, its other entries kept). Unless keepCase, the file's entry name or
// the top folder's name is lower-cased; names inside the folder always keep their case. False when
// the source is missing or the archive could not be written whole.
bool ZipPath(const QString &source, const QString &archivePath, bool keepCase);
// Extracts the entries that match the pattern into the destination folder, overwriting, under their
// stored paths (ZipArchive::ExtractMatching); a pattern ending in "\" or "/" selects that stored
// folder with everything in it. Fails, with the reason, when the archive or the folder is missing,
// the archive is damaged, nothing matches, an entry is refused (unsafe, twice, past the unpack
// limits: nothing is written then) or a file could not be written.
::Result UnzipArchive(const QString &pattern, const QString &archivePath, const QString &destinationFolder);
// Fills ZipListFile with the archive's listing sorted by extension (ZipArchive::SortedListing);
// ZipListFile is cleared first. False when the archive is missing or damaged.
bool ZipListToFile(MacroSharedState &g, const QString &archivePath);

// The file's CRC-32 as upper-case hexadecimal without leading zeros; "0" for an empty file and ""
// for a file that is missing or cannot be read.
QString GetFileCRC(const QString &filePath);

}
