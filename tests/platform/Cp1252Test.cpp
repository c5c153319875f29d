// Windows-1252 round trips of every byte.
#include "Cp1252.h"

#include <gtest/gtest.h>

// Checks conversion between Windows-1252 and Unicode, then reading, writing and copying of real
// files. The conversion tests go through all 256 byte values and watch the flag by which encoding
// reports lost characters. Each file test builds its own temporary folder, brings a path into some
// state with plain Qt or system calls, and then looks at both the result's ok flag and what is
// left on disk or in the caller's buffer. The tests share no state, so they can run in any order.
TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    // Starts at the wrong answer, so the test passes only if encode writes the flag. The lossy
    // case below starts at true for the same reason.
    bool lossless = false;
    EXPECT_EQ(Cp1252::encode(Cp1252::decode(all), &lossless), all);
    EXPECT_TRUE(lossless);
}

// The editors take a file's text as UTF-8 straight from its bytes.
TEST(Cp1252, EveryByteDecodesToTheSameCharacterInUtf8)
{
    for (int b = 0; b < 256; ++b) {
        // The count-and-character constructor makes a one-byte array even for byte 0, where a C
        // string would come out empty.
        const QByteArray byte(1, static_cast<char>(b));
        EXPECT_EQ(Cp1252::decodeToUtf8(byte), Cp1252::decode(byte).toUtf8()) << b;
    }
}

TEST(Cp1252, MapsTheHighRangeAndMarksLostCharacters)
{
    // 0x80 and 0x9F are where Windows-1252 departs from Latin-1, which has control characters
    // there; 0xE9 is the same in both.
    EXPECT_EQ(Cp1252::decode("\x80\x9F\xE9"), QString::fromUtf8("\u20AC\u0178\u00E9"));
    bool lossless = true;
    // U+4E2D has no byte in the code page and becomes a single question mark, so three characters
    // give three bytes.
    EXPECT_EQ(Cp1252::encode(QString::fromUtf8("a\u4E2Db"), &lossless), QByteArray("a?b"));
    EXPECT_FALSE(lossless);
}

// Encoding choice and atomic writes.
#include "FileIO.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

TEST(FileIO, ChoosesUtf8OnlyForValidUtf8WithNonAsciiBytes)
{
    using FileIO::TextEncoding;
    // Pure ASCII is valid UTF-8 as well, but its bytes are the same in both encodings, and the
    // answer is Windows-1252.
    EXPECT_EQ(FileIO::DetectEncoding("plain ascii"), TextEncoding::Windows1252);
    EXPECT_EQ(FileIO::DetectEncoding("caf\xC3\xA9"), TextEncoding::Utf8);
    // 0xE9 would open a three-byte UTF-8 sequence, but the text ends after it, so it is no valid
    // UTF-8.
    EXPECT_EQ(FileIO::DetectEncoding("caf\xE9"), TextEncoding::Windows1252);
    EXPECT_EQ(FileIO::DetectEncoding("\xC3"), TextEncoding::Windows1252);  // cut short
    // 0x81 has no character assigned in Windows-1252, so this shows that even such a byte survives
    // decoding and encoding.
    const QByteArray latin = "\x80\x81\xFF";
    EXPECT_EQ(FileIO::EncodeText(FileIO::DecodeText(latin, TextEncoding::Windows1252), TextEncoding::Windows1252), latin);
}

TEST(FileIO, FailedWriteLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(FileIO::WriteFileAtomically(path, "first").ok);
    // Replacing a file by a rename needs write permission on the folder only, so the refusal has
    // to come from the permissions of the file itself.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    EXPECT_FALSE(FileIO::WriteFileAtomically(path, "second").ok);
    QByteArray bytes;
    ASSERT_TRUE(FileIO::ReadWholeFile(path, bytes).ok);
    EXPECT_EQ(bytes, QByteArray("first"));
    EXPECT_FALSE(FileIO::WriteFileAtomically(dir.filePath(QStringLiteral("no/such/folder/b.txt")), "x").ok);
    EXPECT_FALSE(FileIO::ReadWholeFile(dir.filePath(QStringLiteral("missing.txt")), bytes).ok);
    // A failed read must not leave an empty file behind, as opening with a create flag would.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.txt"))));
}

TEST(FileIO, CopyStreamsEveryBlockAndKeepsTheSourcesPermissions)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("big.bin")), target = dir.filePath(QStringLiteral("copy.bin"));
    // The five bytes beyond three mebibytes give a copy that works in blocks a short last block to
    // carry over.
    QByteArray bytes(3 * (1 << 20) + 5, Qt::Uninitialized);
    // The first term repeats after 256 bytes; the second shifts the pattern at each 4096, so
    // neighbouring blocks of that size differ.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 4096);
    ASSERT_TRUE(FileIO::WriteFileAtomically(source, bytes).ok);
    QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(FileIO::CopyFileAtomically(source, target).ok);
    QByteArray copied;
    ASSERT_TRUE(FileIO::ReadWholeFile(target, copied).ok);
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes of bytes.
    EXPECT_TRUE(copied == bytes);
    EXPECT_TRUE(QFile::permissions(target) & QFileDevice::ExeOwner);

    const QString readOnly = dir.filePath(QStringLiteral("ro.bin"));
    ASSERT_TRUE(FileIO::WriteFileAtomically(readOnly, "kept").ok);
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    EXPECT_FALSE(FileIO::CopyFileAtomically(source, readOnly).ok);
    ASSERT_TRUE(FileIO::ReadWholeFile(readOnly, copied).ok);
    EXPECT_EQ(copied, QByteArray("kept"));
    EXPECT_FALSE(FileIO::CopyFileAtomically(dir.filePath(QStringLiteral("missing")), target).ok);
}

// Only a regular file is read, and what is no file is refused without waiting on it: a pipe with no
// writer, a device that never ends, a socket, a folder. Each answer says what the path is.
TEST(FileIO, OnlyARegularFileIsReadAndNothingElseIsWaitedOn)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString socketPath = dir.filePath(QStringLiteral("socket"));
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(socketPath);
    // The comparison is strict to leave room for a closing zero, which the zeroed address already
    // holds.
    ASSERT_LT(size_t(socketName.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, socketName.constData(), size_t(socketName.size()));
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    const struct {
        QString path;
        const char *said;
    } refused[] = {
        {pipe, "pipe"},
        {QStringLiteral("/dev/zero"), "device"},
        {QStringLiteral("/dev/null"), "device"},
        {socketPath, "socket"},
        {dir.path(), "folder"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.path.toStdString());
        // Filled beforehand to show that a refused read leaves the caller's buffer alone.
        QByteArray bytes("untouched");
        const Result read = FileIO::ReadWholeFile(c.path, bytes);
        EXPECT_FALSE(read.ok);
        EXPECT_TRUE(read.reason.contains(QLatin1String(c.said))) << read.reason.toStdString();
        EXPECT_EQ(bytes, QByteArray("untouched"));
    }
    ::close(socketFd);
}

TEST(FileIO, AFileLargerThanTheLimitIsRefusedBeforeItIsRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.conf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(qint64(3) << 20));  // sparse: no disk is spent on it
    file.close();
    QByteArray bytes;
    const Result refused = FileIO::ReadWholeFile(path, bytes, qint64(2) << 20);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.reason.contains(QLatin1String("3 MB"))) << refused.reason.toStdString();
    EXPECT_TRUE(bytes.isEmpty());
    // The limit is inclusive: a file of exactly 3 MiB passes a limit of 3 MiB.
    ASSERT_TRUE(FileIO::ReadWholeFile(path, bytes, qint64(3) << 20).ok);
    EXPECT_EQ(bytes.size(), qint64(3) << 20);
}

// What a file holds comes back whole whatever its size: nothing, a byte, megabytes, and the system's
// own files, whose size says nothing.
TEST(FileIO, AFileIsReadToItsEndWhateverItsSizeSaid)
{
    QTemporaryDir dir;
    QByteArray large(5 * (1 << 20) + 3, Qt::Uninitialized);
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char('a' + i % 23);
    const std::pair<const char *, QByteArray> files[] = {{"empty", QByteArray()}, {"one", "x"}, {"large", large}};
    for (const auto &[name, bytes] : files) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(FileIO::WriteFileAtomically(path, bytes).ok);
        // Old content must be gone after a read that succeeds, even when the file is empty.
        QByteArray read("untouched");
        ASSERT_TRUE(FileIO::ReadWholeFile(path, read).ok);
        EXPECT_TRUE(read == bytes) << read.size();
    }
    // The system's files say they are empty and hold lines all the same.
    QByteArray status;
    ASSERT_TRUE(FileIO::ReadWholeFile(QStringLiteral("/proc/self/status"), status).ok);
    EXPECT_TRUE(status.startsWith("Name:")) << status.left(40).toStdString();
    EXPECT_TRUE(status.contains("\nPid:"));
    EXPECT_TRUE(status.endsWith('\n'));
}

// A name need not be UTF-8: its bytes come back as they were, and the file is found, read, stat'ed
// and written by that name. A UTF-8 name reads as Qt reads it.
TEST(FileIO, NamesThatAreNoUtf8ReachTheirFiles)
{
    // The last name holds the bytes ED B2 80, the three-byte form of the lone surrogate U+DC80.
    // That is not valid UTF-8, and it must not be confused with whatever stands in for an
    // undecodable byte.
    const QByteArray names[] = {"caf\xE9.conf", "\xFF\xFE", "a\xC3", "ok-\xC3\xA9.conf", "\xED\xB2\x80"};
    for (const QByteArray &name : names) {
        SCOPED_TRACE(name.toHex().toStdString());
        const QString decoded = FileIO::NameFromSystem(name);
        EXPECT_EQ(FileIO::SystemName(decoded), name);
        if (name.isValidUtf8()) {
            EXPECT_EQ(decoded, QFile::decodeName(name));
        }
    }
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    const QByteArray raw = folder + "caf\xE9.conf";
    // Created by a system call with the raw bytes, so the name on disk does not depend on the
    // conversion under test.
    const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "old", 3), 3);
    ::close(fd);
    const QString path = FileIO::NameFromSystem(raw);
    QByteArray bytes;
    ASSERT_TRUE(FileIO::ReadWholeFile(path, bytes).ok);
    EXPECT_EQ(bytes, QByteArray("old"));
    const FileIO::PathStat stat = FileIO::StatPath(path);
    EXPECT_TRUE(stat.exists && stat.regular);
    EXPECT_EQ(stat.size, 3);
    // If the write landed under another spelling of the name, the read after it would still give
    // the old content.
    ASSERT_TRUE(FileIO::WriteFileAtomically(path, "new").ok);
    ASSERT_TRUE(FileIO::ReadWholeFile(path, bytes).ok);
    EXPECT_EQ(bytes, QByteArray("new"));
    ::unlink(raw.constData());  // a name the temporary folder's own removal cannot spell
}
