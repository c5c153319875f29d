// Byte-level file access and free numbered names.
#include "Files.h"

#include "FileIO.h"
#include "modFSO.h"

#include <QFile>
#include <QFileInfo>

namespace Files {

QString PadThreeDigits(int number)
{
    return QString::number(number).rightJustified(3, u'0');
}

QString GetUniqueName(const QString &basePath, bool folder)
{
    const QString base = modFSO::ToInternalPath(basePath) + u'_';
    for (int n = 0;; ++n) {
        const QString name = base + PadThreeDigits(n);
        // Only the asked-for kind blocks a name: a file called base_000 does not stop a folder of
        // that name being offered. Nothing is created, so a second call gives the same name until
        // the caller uses it.
        if (folder ? !modFSO::FolderExists(name) : !modFSO::FileExists(name))
            return name;
    }
}

int ReadFileBytes(const QString &path, qint64 offset, bool twoBytes)
{
    const QString p = modFSO::ToInternalPath(path);
    const qint64 count = twoBytes ? 2 : 1;
    QFile file(p);
    // The whole span must fit: in a file of 10 bytes a two-byte read at 8 passes, but at 9 it
    // would end at 11 and gives OutsideFile.
    if (offset < 0 || !QFileInfo(p).isFile() || !file.open(QIODevice::ReadOnly) || offset + count > file.size())
        return OutsideFile;
    unsigned char bytes[2] = {};
    if (!file.seek(offset) || file.read(reinterpret_cast<char *>(bytes), count) != count)
        return OutsideFile;
    return twoBytes ? bytes[0] * 256 + bytes[1] : bytes[0];
}

int WriteFileByte(const QString &path, qint64 offset, int value, bool twoBytes)
{
    const QString p = modFSO::ToInternalPath(path);
    const QFileInfo info(p);
    QByteArray bytes;
    // A missing file goes on with no bytes, so only an append can then succeed.
    if (info.exists() && (!info.isFile() || !FileIO::ReadWholeFile(p, bytes).ok))
        return NotWritten;
    const qint64 length = bytes.size();
    const qint64 count = twoBytes ? 2 : 1;
    const qint64 position = offset == -1 ? length : offset;
    // Appending raises the limit by the bytes to be added: two bytes on a length of 10 go to
    // position 10 with limit 12. Any other offset must stay within the present length.
    const qint64 limit = offset == -1 ? length + count : length;
    const bool valueFits = value >= 0 && value <= (twoBytes ? 65535 : 255);
    const bool inside = position >= 0 && position + count <= limit;
    // One byte checks the value first, two bytes the position first.
    if (!twoBytes && !valueFits)
        return ValueTooLarge;
    if (!inside)
        return OutsideFile;
    if (!valueFits)
        return ValueTooLarge;
    if (position + count > length)
        bytes.resize(position + count);
    if (twoBytes) {
        // High byte first, as ReadFileBytes expects: 4660 is stored as 18 and 52, and read back as
        // 18 * 256 + 52.
        bytes[position] = char(value / 256);
        bytes[position + 1] = char(value % 256);
    } else {
        bytes[position] = char(value);
    }
    return FileIO::WriteFileAtomically(p, bytes).ok ? ByteWritten : NotWritten;
}

qint64 GetLastByteOffset(const QString &path)
{
    const QString p = modFSO::ToInternalPath(path);
    QFile file(p);
    if (!QFileInfo(p).isFile() || !file.open(QIODevice::ReadOnly))
        return -1;
    return file.size() - 1;
}

}
