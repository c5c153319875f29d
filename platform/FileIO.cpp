// Whole-file reads and atomic writes, and the choice between UTF-8 and Windows-1252.
#include "FileIO.h"

#include "Cp1252.h"
#include "ProcessState.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// The same for a name Qt cannot spell (bytes that are no UTF-8): a new file beside it, renamed over it.
Result writeUnderSystemName(const QByteArray &name, const std::function<Result(QIODevice &out)> &produce)
{
    struct stat old {};
    const bool existed = ::stat(name.constData(), &old) == 0;
    if (existed && !(old.st_mode & S_IWUSR))
        return {false, QStringLiteral("The file is read-only.")};
    const QByteArray temporary = name + ".quarlind-" + QByteArray::number(QCoreApplication::applicationPid()) + '-'
                                 + QByteArray::number(quint64(QDateTime::currentMSecsSinceEpoch()));
    const int descriptor = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return {false, QString::fromLocal8Bit(std::strerror(errno))};
    if (existed)
        ::fchmod(descriptor, old.st_mode & 07777);
    QFile out;
    out.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    Result done = produce(out);
    if (done.ok && (!out.flush() || ::fsync(descriptor) != 0))
        done = {false, out.errorString()};
    out.close();
    if (done.ok && ::rename(temporary.constData(), name.constData()) != 0)
        done = {false, QString::fromLocal8Bit(std::strerror(errno))};
    if (!done.ok)
        ::unlink(temporary.constData());
    return done;
}

}

Result WriteFileAtomically(const QString &path, const std::function<Result(QIODevice &out)> &produce)
{
    if (const Result allowed = gate(path); !allowed.ok)
        return allowed;
    if (const QByteArray name = SystemName(path); name != QFile::encodeName(path))
        return writeUnderSystemName(name, produce);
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
    const QByteArray sourceName = SystemName(source);
    const int descriptor = ::open(sourceName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat original {};
    if (descriptor < 0 || ::fstat(descriptor, &original) != 0 || !S_ISREG(original.st_mode)) {
        if (descriptor >= 0)
            ::close(descriptor);
        return {false, QStringLiteral("The file does not exist: %1").arg(source)};
    }
    QFile in;
    in.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    const Result copied = WriteFileAtomically(destination, [&in](QIODevice &out) -> Result {
        QByteArray block(1 << 20, Qt::Uninitialized);
        for (;;) {
            const qint64 got = in.read(block.data(), block.size());
            if (got < 0)
                return {false, in.errorString()};
            if (got == 0)
                return {};
            if (out.write(block.constData(), got) != got)
                return {false, out.errorString()};
        }
    });
    if (!copied.ok)
        return copied;
    // The copy is the source as it was: its time and its permissions.
    const QByteArray copy = SystemName(destination);
    const timespec times[2] = {original.st_atim, original.st_mtim};
    ::utimensat(AT_FDCWD, copy.constData(), times, 0);
    ::chmod(copy.constData(), original.st_mode & 07777);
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

QByteArray SystemName(const QString &path)
{
    QByteArray name;
    name.reserve(path.size());
    qsizetype plainFrom = 0;
    const auto flushPlain = [&](qsizetype to) {
        if (to > plainFrom)
            name += QStringView(path).sliced(plainFrom, to - plainFrom).toUtf8();
    };
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = path[i].unicode();
        // A lone low surrogate of U+DC80..U+DCFF stands for the byte it came from.
        const bool afterHigh = i > 0 && path[i - 1].isHighSurrogate();
        if (c >= 0xDC80 && c <= 0xDCFF && !afterHigh) {
            flushPlain(i);
            name += char(c - 0xDC00);
            plainFrom = i + 1;
        }
    }
    flushPlain(path.size());
    return name;
}

QString NameFromSystem(QByteArrayView name)
{
    if (name.isValidUtf8())
        return QString::fromUtf8(name);
    QString path;
    qsizetype i = 0;
    while (i < name.size()) {
        const auto lead = static_cast<unsigned char>(name[i]);
        const qsizetype length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length > 0 && i + length <= name.size() && name.sliced(i, length).isValidUtf8()) {
            path += QString::fromUtf8(name.sliced(i, length));
            i += length;
        } else {
            path += QChar(char16_t(0xDC00 + lead));
            ++i;
        }
    }
    return path;
}

PathStat StatPath(const QString &path)
{
    struct stat info {};
    if (::stat(SystemName(path).constData(), &info) != 0)
        return {};
    return {true, S_ISREG(info.st_mode), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000};
}

namespace {

QString kindOfNonFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("It is a folder, not a file.");
    if (S_ISFIFO(mode))
        return QStringLiteral("It is a pipe (FIFO), not a file: reading it would wait for another program to write into it.");
    if (S_ISSOCK(mode))
        return QStringLiteral("It is a socket, not a file.");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("It is a device, not a file.");
    return QStringLiteral("It is not a regular file.");
}

}

Result ReadWholeFile(const QString &path, QByteArray &bytes, qint64 largest)
{
    // Opened without waiting: a pipe with no writer would hold the open (and the window) for good.
    // What it is, is asked of the open file, so nothing can be swapped in between.
    const QByteArray name = SystemName(path);
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        const int error = errno;
        if (error == ENOENT)
            return {false, QStringLiteral("The file does not exist: %1").arg(path)};
        // A socket cannot be opened at all: say what it is rather than the system's word.
        if (struct stat info {}; ::stat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode))
            return {false, kindOfNonFile(info.st_mode)};
        return {false, QString::fromLocal8Bit(std::strerror(error))};
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        const QString why = kindOfNonFile(info.st_mode);
        ::close(descriptor);
        return {false, why};
    }
    if (largest >= 0 && info.st_size > largest) {
        ::close(descriptor);
        return {false, QStringLiteral("It is %1 MB, more than the %2 MB that Quarlind can hold in an editor.")
                           .arg(qint64(info.st_size) >> 20)
                           .arg(largest >> 20)};
    }
    // Room for the whole file at once, laid out as a text's, and a byte more so that its end is seen
    // without growing the room: reading it in is then the only pass over the memory. A file that grows
    // meanwhile (or says it is empty, as the system's own files do) is read on to its end; a read that
    // fails leaves `bytes` as they were.
    QByteArray buffer = TextBuffer(qsizetype(info.st_size) + 1);
    qsizetype got = 0;
    bool grown = false;
    for (;;) {
        if (got == buffer.size()) {
            buffer.resize(got * 2);
            grown = true;
        }
        const ssize_t read = ::read(descriptor, buffer.data() + got, size_t(buffer.size() - got));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0) {
            const int error = errno;
            ::close(descriptor);
            return {false, QString::fromLocal8Bit(std::strerror(error))};
        }
        if (read == 0)
            break;
        got += read;
    }
    ::close(descriptor);
    buffer.truncate(got);
    if (grown)
        buffer.squeeze();
    bytes = std::move(buffer);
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
