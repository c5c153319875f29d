// Byte-level file access for the macro language, and numbered names that are still free. Offsets
// count from 0. Reading or measuring a missing file never creates it.
#pragma once
#include <QString>

namespace Files {

// The number's decimal text, left-padded with zeros to three characters; longer texts stay as they are.
QString PadThreeDigits(int number);
// The first of base_000, base_001, ... (four digits from 1000 on) that does not exist as a folder
// (folder true) or as a file. The caller appends any extension.
QString GetUniqueName(const QString &basePath, bool folder);

// Results of the byte access.
constexpr int ByteWritten = 1;
constexpr int ValueTooLarge = -1;  // above 255 (65535 for two bytes), or negative
constexpr int OutsideFile = -2;    // the byte or bytes lie outside the file, or the offset is negative
constexpr int NotWritten = -3;     // the file could not be read or written (read-only, no folder)

// The byte at the offset, or with twoBytes the big-endian value of the bytes at offset and offset + 1;
// OutsideFile when they are not in the file (a missing file has no bytes).
int ReadFileBytes(const QString &path, qint64 offset, bool twoBytes);
// Writes one byte, or with twoBytes a big-endian value, at the offset; offset -1 appends, creating a
// missing file. The file is rewritten whole through a temporary file.
int WriteFileByte(const QString &path, qint64 offset, int value, bool twoBytes);
// The offset of the file's last byte (its length minus 1); -1 for an empty file or one that cannot be
// opened.
qint64 GetLastByteOffset(const QString &path);

}
