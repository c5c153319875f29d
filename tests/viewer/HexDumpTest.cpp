// The hex dump's lines and the byte under a clicked column.
#include "HexDump.h"

#include <gtest/gtest.h>

namespace {

TEST(HexDump, LinesOfSixteenBytesWithTheLastOneShort)
{
    QByteArray bytes;
    for (int i = 0; i < 20; ++i)
        bytes += char(i < 4 ? i : 'A' + i);
    bytes[5] = char(0x80);  // the euro sign in Windows-1252
    const QStringList lines = HexDump::Lines(bytes);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("00000000:  00 01 02 03 45 80 47 48 49 4A 4B 4C 4D 4E 4F 50   ....E\u20acGHIJKLMNOP"));
    EXPECT_EQ(lines[1], QStringLiteral("00000010:  51 52 53 54") + QString(39, u' ') + QStringLiteral("QRST") + QString(12, u' '));
    EXPECT_EQ(lines[1].size(), HexDump::LineLength);
}

TEST(HexDump, ByteUnderAColumn)
{
    QByteArray bytes(32, '\0');
    bytes[0x1F] = 'A';
    bytes[0x10] = char(0xFF);
    const QString line = HexDump::Lines(bytes)[1];
    // Either digit of the last pair, and its character.
    for (const int column : {57, 58, 77}) {
        const auto pick = HexDump::ByteAt(line, column);
        ASSERT_TRUE(pick) << column;
        EXPECT_EQ(pick->pair, QStringLiteral("41"));
        EXPECT_EQ(pick->value(), 65);
        EXPECT_EQ(pick->address, 0x1F);
    }
    EXPECT_EQ(HexDump::ByteAt(line, 12)->value(), 255);
    EXPECT_EQ(HexDump::ByteAt(line, 12)->address, 0x10);
    // The blank between pairs, the offset and the gap before the characters show nothing.
    for (const int column : {14, 5, 10, 60})
        EXPECT_FALSE(HexDump::ByteAt(line, column)) << column;
    // Places without a byte on a short last line.
    const QString shortLine = HexDump::Lines(QByteArray(20, 'x'))[1];
    EXPECT_FALSE(HexDump::ByteAt(shortLine, 24));
    EXPECT_FALSE(HexDump::ByteAt(shortLine, 66));
    EXPECT_TRUE(HexDump::ByteAt(shortLine, 65));
}

}
