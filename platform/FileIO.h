// Whole-file reads and writes: every write goes to a temporary file renamed over the old one, and
// text keeps its encoding so that no byte is lost.
#pragma once
#include "Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

class QIODevice;

namespace FileIO {

// Writes all bytes or nothing: a failed write leaves the old file whole.
Result WriteFileAtomically(const QString &path, const QByteArray &bytes);

// Copies a file of any size in blocks, all or nothing like WriteFileAtomically; the copy gets the
// source's permissions and modification time.
Result CopyFileAtomically(const QString &source, const QString &destination);
// The same for content that is made while it is written (too large to hold whole): `produce` writes
// into the new file and gives up by returning a failure, which leaves the old file whole.
Result WriteFileAtomically(const QString &path, const std::function<Result(QIODevice &out)> &produce);

// Makes one new folder in an existing one; fails when anything of that name is there already, so that
// a folder this call made is the caller's alone.
Result MakeFolder(const QString &path);

// A file name as the system spells it, and back. Names are bytes; those that are not UTF-8 keep each
// such byte as the character U+DC80 to U+DCFF, so that a name read from the command line or a folder
// reaches the same file again. Names that are UTF-8 read as Qt reads them.
QByteArray SystemName(const QString &path);
QString NameFromSystem(QByteArrayView name);

// What a stat says of a path; exists is false when there is nothing of that name.
struct PathStat {
    bool exists = false;
    bool regular = false;
    qint64 size = 0;
    qint64 modifiedMs = 0;
};
PathStat StatPath(const QString &path);

// Reads a whole regular file; a missing file is a failure and is never created. A pipe, a device, a
// socket or a folder is refused without waiting on it, and so is a file larger than `largest` bytes
// (no limit when negative) before any of it is read.
Result ReadWholeFile(const QString &path, QByteArray &bytes, qint64 largest = -1);

enum class TextEncoding { Windows1252, Utf8 };

// Valid UTF-8 holding non-ASCII bytes is UTF-8; anything else is Windows-1252.
TextEncoding DetectEncoding(QByteArrayView bytes);
// The same, for a caller that found the first byte beyond ASCII already (-1: none): only the bytes
// from there are looked at.
TextEncoding EncodingOf(QByteArrayView bytes, qsizetype firstNonAscii);
// The offset of the first byte of 0x80 or above; -1 when every byte is ASCII.
qsizetype FirstNonAsciiByte(QByteArrayView bytes);
QString DecodeText(const QByteArray &bytes, TextEncoding encoding);
// False in *lossless when a character cannot be stored in the encoding (Windows-1252 only).
QByteArray EncodeText(const QString &text, TextEncoding encoding, bool *lossless = nullptr);

}
