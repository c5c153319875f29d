// What a document loaded from its file, so that a change made by another program is noticed: the
// size and time, which a stat gives, and a hash of the bytes, which only a read gives.
#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

class QObject;

struct DiskStamp {
    bool known = false;  // false for a document that came from no file
    qint64 size = 0;
    qint64 modifiedMs = 0;
    bool hashKnown = false;
    size_t hash = 0;
};

// How a file stands against the stamp of what was loaded.
enum class DiskChange {
    None,      // as loaded
    Changed,   // other bytes
    Vanished,  // no longer there
    TimeOnly,  // same size, another time: only the bytes can tell
};

size_t HashOfBytes(const QByteArray &bytes);
// The stamp of bytes just read from or written to a file: its size and time now, the bytes' hash.
DiskStamp StampOfBytes(const QString &path, const QByteArray &bytes);
// The file's size and time now, without its hash.
DiskStamp StampOfFile(const QString &path);
// By size and time alone: a stat, no read.
DiskChange CompareByStat(const DiskStamp &loaded, const DiskStamp &now);
// Settles a TimeOnly answer from the bytes' hash; a stamp without a hash can only say Changed.
DiskChange CompareByHash(const DiskStamp &loaded, const DiskStamp &read);

// Files up to this size are hashed where they are needed; larger ones on a worker thread.
inline constexpr qint64 HashInPlaceLimit = 512 * 1024;

// Reads and hashes a file on a worker thread; `done` runs on `context`'s thread with the stamp of
// what was read (not known when the file could not be read), unless `context` is gone by then.
void StampFileInBackground(const QString &path, QObject *context, std::function<void(const DiskStamp &)> done);
// Reads and hashes a file here; not known when it could not be read.
DiskStamp StampFileNow(const QString &path);

// What differs between two texts as a person reads it: the lines before and after the part that
// differs are left out, the differing lines of each side follow "-" (the first) and "+" (the second).
QString LineDifferences(const QString &first, const QString &second, const QString &firstName,
                        const QString &secondName);
