// Windows-1252 round trips of every byte.
#include "Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    bool lossless = false;
    EXPECT_EQ(Cp1252::encode(Cp1252::decode(all), &lossless), all);
    EXPECT_TRUE(lossless);
}

// The editors take a file's text as UTF-8 straight from its bytes.
TEST(Cp1252, EveryByteDecodesToTheSameCharacterInUtf8)
{
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, static_cast<char>(b));
        EXPECT_EQ(Cp1252::decodeToUtf8(byte), Cp1252::decode(byte).toUtf8()) << b;
    }
}

TEST(Cp1252, MapsTheHighRangeAndMarksLostCharacters)
{
    EXPECT_EQ(Cp1252::decode("\x80\x9F\xE9"), QString::fromUtf8("\u20AC\u0178\u00E9"));
    bool lossless = true;
    EXPECT_EQ(Cp1252::encode(QString::fromUtf8("a\u4E2Db"), &lossless), QByteArray("a?b"));
    EXPECT_FALSE(lossless);
}

// Encoding choice and atomic writes.
#include "FileIO.h"

#include <QFile>
#include <QTemporaryDir>

TEST(FileIO, ChoosesUtf8OnlyForValidUtf8WithNonAsciiBytes)
{
    using FileIO::TextEncoding;
    EXPECT_EQ(FileIO::DetectEncoding("plain ascii"), TextEncoding::Windows1252);
    EXPECT_EQ(FileIO::DetectEncoding("caf\xC3\xA9"), TextEncoding::Utf8);
    EXPECT_EQ(FileIO::DetectEncoding("caf\xE9"), TextEncoding::Windows1252);
    EXPECT_EQ(FileIO::DetectEncoding("\xC3"), TextEncoding::Windows1252);  // cut short
    const QByteArray latin = "\x80\x81\xFF";
    EXPECT_EQ(FileIO::EncodeText(FileIO::DecodeText(latin, TextEncoding::Windows1252), TextEncoding::Windows1252), latin);
}

TEST(FileIO, FailedWriteLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(FileIO::WriteFileAtomically(path, "first").ok);
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    EXPECT_FALSE(FileIO::WriteFileAtomically(path, "second").ok);
    QByteArray bytes;
    ASSERT_TRUE(FileIO::ReadWholeFile(path, bytes).ok);
    EXPECT_EQ(bytes, QByteArray("first"));
    EXPECT_FALSE(FileIO::WriteFileAtomically(dir.filePath(QStringLiteral("no/such/folder/b.txt")), "x").ok);
    EXPECT_FALSE(FileIO::ReadWholeFile(dir.filePath(QStringLiteral("missing.txt")), bytes).ok);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.txt"))));
}

TEST(FileIO, CopyStreamsEveryBlockAndKeepsTheSourcesPermissions)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("big.bin")), target = dir.filePath(QStringLiteral("copy.bin"));
    QByteArray bytes(3 * (1 << 20) + 5, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 4096);
    ASSERT_TRUE(FileIO::WriteFileAtomically(source, bytes).ok);
    QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(FileIO::CopyFileAtomically(source, target).ok);
    QByteArray copied;
    ASSERT_TRUE(FileIO::ReadWholeFile(target, copied).ok);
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
