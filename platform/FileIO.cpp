// Whole-file reads and atomic writes, and the choice between UTF-8 and Windows-1252.
#include "FileIO.h"

#include "Cp1252.h"
#include "ProcessState.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace FileIO {

namespace {

// The owner's write bit is the read-only attribute, even for a user who may write anyway.
bool isReadOnly(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner));
}

Result readOnlyFailure(const QString &path)
{
    return {false, QStringLiteral("The file is read-only: %1").arg(path)};
}

Result gate(const QString &path)
{
    const auto &fileWriteGate = TheProcessState().seams.fileWriteGate;
    return fileWriteGate ? fileWriteGate(path) : Result{};
}


}

Result WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    return WriteFileAtomically(path, [&bytes](QIODevice &out) -> Result {
        if (out.write(bytes) != bytes.size())
            return {false, out.errorString()};
        return {};
    });
}

Result WriteFileAtomically(const QString &path, const std::function<Result(QIODevice &out)> &produce)
{
    if (const Result allowed = gate(path); !allowed.ok)
        return allowed;
    if (isReadOnly(path))
        return readOnlyFailure(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    const Result produced = produce(file);
    if (!produced.ok) {
        file.cancelWriting();
        return produced;
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {};
}

Result CopyFileAtomically(const QString &source, const QString &destination)
{
    if (const Result allowed = gate(destination); !allowed.ok)
        return allowed;
    if (isReadOnly(destination))
        return readOnlyFailure(destination);
    QFile in(source);
    if (!QFileInfo(source).isFile())
        return {false, QStringLiteral("The file does not exist: %1").arg(source)};
    if (!in.open(QIODevice::ReadOnly))
        return {false, in.errorString()};
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly))
        return {false, out.errorString()};
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(block.data(), block.size());
        if (got < 0) {
            out.cancelWriting();
            return {false, in.errorString()};
        }
        if (got == 0)
            break;
        if (out.write(block.constData(), got) != got) {
            out.cancelWriting();
            return {false, out.errorString()};
        }
    }
    if (!out.commit())
        return {false, out.errorString()};
    QFile copy(destination);
    if (copy.open(QIODevice::Append)) {
        copy.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
        copy.close();
    }
    copy.setPermissions(in.permissions());
    return {};
}

Result MakeFolder(const QString &path)
{
    if (const Result allowed = gate(path); !allowed.ok)
        return allowed;
    // One mkdir: it fails when the name is taken, even if it appeared a moment ago.
    if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0) {
        const int error = errno;
        return {false, error == EEXIST ? QStringLiteral("Something of that name is there already.")
                                       : QString::fromLocal8Bit(std::strerror(error))};
    }
    return {};
}

Result ReadWholeFile(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.exists())
        return {false, QStringLiteral("The file does not exist: %1").arg(path)};
    if (!file.open(QIODevice::ReadOnly))
        return {false, file.errorString()};
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {false, file.errorString()};
    return {};
}

// Eight bytes at a step: the files that editors load run to megabytes, and most are plain ASCII.
qsizetype FirstNonAsciiByte(QByteArrayView bytes)
{
    const char *begin = bytes.data(), *end = begin + bytes.size(), *at = begin;
    for (; end - at >= 8; at += 8) {
        quint64 word;
        std::memcpy(&word, at, 8);
        if (word & 0x8080808080808080ULL)
            break;
    }
    for (; at < end; ++at)
        if (static_cast<unsigned char>(*at) >= 0x80)
            return at - begin;
    return -1;
}

TextEncoding EncodingOf(QByteArrayView bytes, qsizetype firstNonAscii)
{
    // The bytes before the first beyond ASCII are whole characters of any encoding.
    return firstNonAscii >= 0 && bytes.sliced(firstNonAscii).isValidUtf8() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

TextEncoding DetectEncoding(QByteArrayView bytes)
{
    return EncodingOf(bytes, FirstNonAsciiByte(bytes));
}

QString DecodeText(const QByteArray &bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return QString::fromUtf8(bytes);
    return Cp1252::decode(bytes);
}

QByteArray EncodeText(const QString &text, TextEncoding encoding, bool *lossless)
{
    if (encoding == TextEncoding::Utf8) {
        if (lossless)
            *lossless = true;
        return text.toUtf8();
    }
    return Cp1252::encode(text, lossless);
}

}
