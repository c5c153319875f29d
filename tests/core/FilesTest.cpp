// Byte access for the macro language and free numbered names.
#include "Files.h"
#include "TempTree.h"

#include <gtest/gtest.h>

namespace {

// The length is given because the data begins with a 0 byte; without it the array would end there
// and be empty. The last byte, 0xFF, shows whether bytes are read as unsigned: 255, not -1.
const QByteArray tenBytes("\x00\x01\x02\x03\x04\x05\x06\x07\x08\xFF", 10);

// The expected number is either the value read or the code Files::OutsideFile, since ReadFileBytes
// returns both through the same int.
struct ReadCase {
    const char *name;
    qint64 offset;
    bool twoBytes;
    int expected;
};
void PrintTo(const ReadCase &c, std::ostream *os) { *os << c.name; }

// gtest builds a fresh fixture for each case, so no case sees a file left by another.
class ReadBytes : public ::testing::TestWithParam<ReadCase> {
protected:
    TempTree tree;
};

TEST_P(ReadBytes, ReadsInsideTheFileOnly)
{
    tree.write(QStringLiteral("f.bin"), tenBytes);
    EXPECT_EQ(Files::ReadFileBytes(tree.at(QStringLiteral("f.bin")), GetParam().offset, GetParam().twoBytes),
              GetParam().expected);
}

// Two bytes at offset 8 are 0x08 and 0xFF, read high byte first as 8 * 256 + 255 = 2303; the other
// order would give 65288. At offset 9 the second byte would lie past the end, so the whole read is
// refused and no half value is returned.
INSTANTIATE_TEST_SUITE_P(TenByteFile, ReadBytes, ::testing::Values(
    ReadCase{"FirstByte", 0, false, 0},
    ReadCase{"LastByte", 9, false, 255},
    ReadCase{"PastTheEnd", 10, false, Files::OutsideFile},
    ReadCase{"NegativeOffset", -1, false, Files::OutsideFile},
    ReadCase{"TwoBytesHighFirst", 8, true, 8 * 256 + 255},
    ReadCase{"TwoBytesAtTheLastByte", 9, true, Files::OutsideFile}),
    [](const auto &info) { return std::string(info.param.name); });

// A null value in the last member stands for a file that must stay as it was, which is what {}
// gives in the rows of refused writes.
struct WriteCase {
    const char *name;
    qint64 offset;
    int value;
    bool twoBytes;
    int expected;
    QByteArray after;
};
void PrintTo(const WriteCase &c, std::ostream *os) { *os << c.name; }

class WriteByte : public ::testing::TestWithParam<WriteCase> {
protected:
    TempTree tree;
};

TEST_P(WriteByte, WritesInsideTheFileOrAppends)
{
    tree.write(QStringLiteral("f.bin"), tenBytes);
    const WriteCase &c = GetParam();
    EXPECT_EQ(Files::WriteFileByte(tree.at(QStringLiteral("f.bin")), c.offset, c.value, c.twoBytes), c.expected);
    // The test is isNull, not isEmpty, so a row could still expect an empty file by giving an
    // array that is empty but not null.
    EXPECT_EQ(tree.read(QStringLiteral("f.bin")), c.after.isNull() ? tenBytes : c.after);
}

// Overwrites as many bytes as it is given, so the result keeps its length of ten as long as they
// fit. patched(8, "AB") keeps bytes 0 to 7 and ends in 0x41 0x42. The replacement is made in a
// copy; tenBytes itself stays unchanged.
QByteArray patched(qsizetype at, const QByteArray &bytes)
{
    QByteArray result = tenBytes;
    return result.replace(at, bytes.size(), bytes);
}

// The order of the checks is part of what is tested. One byte checks the value first: 256 at
// offset 10 is ValueTooLarge though the offset is outside too. Two bytes check the position first:
// 65536 at offset 9 is OutsideFile. Offset -1 appends, while the same offset is refused when
// reading.
INSTANTIATE_TEST_SUITE_P(TenByteFile, WriteByte, ::testing::Values(
    WriteCase{"FirstByte", 0, 0x41, false, Files::ByteWritten, patched(0, "A")},
    WriteCase{"LastByte", 9, 0, false, Files::ByteWritten, patched(9, QByteArray(1, '\0'))},
    WriteCase{"PastTheEnd", 10, 1, false, Files::OutsideFile, {}},
    WriteCase{"ValueAbove255", 0, 256, false, Files::ValueTooLarge, {}},
    WriteCase{"OneByteChecksTheValueFirst", 10, 256, false, Files::ValueTooLarge, {}},
    WriteCase{"NegativeValue", 0, -1, false, Files::ValueTooLarge, {}},
    WriteCase{"AppendOne", -1, 0x42, false, Files::ByteWritten, tenBytes + "B"},
    WriteCase{"TwoBytesHighFirst", 8, 0x4142, true, Files::ByteWritten, patched(8, "AB")},
    WriteCase{"TwoBytesAtTheLastByte", 9, 1, true, Files::OutsideFile, {}},
    WriteCase{"TwoBytesCheckThePositionFirst", 9, 65536, true, Files::OutsideFile, {}},
    WriteCase{"TwoBytesValueAbove65535", 0, 65536, true, Files::ValueTooLarge, {}},
    WriteCase{"AppendTwo", -1, 0x4344, true, Files::ByteWritten, tenBytes + "CD"}),
    [](const auto &info) { return std::string(info.param.name); });

class ByteFiles : public ::testing::Test {
protected:
    TempTree tree;
};

TEST_F(ByteFiles, ReadingOrMeasuringAMissingFileNeverCreatesIt)
{
    const QString missing = tree.at(QStringLiteral("missing.bin"));
    EXPECT_EQ(Files::ReadFileBytes(missing, 0, false), Files::OutsideFile);
    EXPECT_EQ(Files::GetLastByteOffset(missing), -1);
    EXPECT_EQ(Files::WriteFileByte(missing, 0, 1, false), Files::OutsideFile);
    EXPECT_FALSE(tree.exists(QStringLiteral("missing.bin")));
    // Appending is the one call here that may create the file, so it has to come after the check
    // that the others did not. The value 0x5A is the letter Z.
    EXPECT_EQ(Files::WriteFileByte(missing, -1, 0x5A, false), Files::ByteWritten);
    EXPECT_EQ(tree.read(QStringLiteral("missing.bin")), QByteArray("Z"));
}

TEST_F(ByteFiles, LastByteOffsetIsTheLengthMinusOne)
{
    tree.write(QStringLiteral("ten.bin"), tenBytes);
    tree.write(QStringLiteral("empty.bin"), {});
    EXPECT_EQ(Files::GetLastByteOffset(tree.at(QStringLiteral("ten.bin"))), 9);
    EXPECT_EQ(Files::GetLastByteOffset(tree.at(QStringLiteral("empty.bin"))), -1);
    // A folder gives -1, the same answer as an empty or a missing file, so callers can't tell
    // these apart by the result.
    EXPECT_EQ(Files::GetLastByteOffset(tree.path()), -1);
}

TEST_F(ByteFiles, AReadOnlyFileIsNotWritten)
{
    tree.write(QStringLiteral("ro.bin"), tenBytes);
    tree.makeReadOnly(QStringLiteral("ro.bin"));
    // Offset and value are both valid, so NotWritten can come only from the file refusing the
    // write.
    EXPECT_EQ(Files::WriteFileByte(tree.at(QStringLiteral("ro.bin")), 0, 1, false), Files::NotWritten);
    EXPECT_EQ(tree.read(QStringLiteral("ro.bin")), tenBytes);
}

TEST_F(ByteFiles, UniqueNameTakesTheFirstFreeNumberOfItsKind)
{
    const QString base = tree.at(QStringLiteral("graphicsinfo.conf"));
    tree.write(QStringLiteral("graphicsinfo.conf_000"), "x");
    tree.mkdir(QStringLiteral("graphicsinfo.conf_001"));
    // The flag picks the kind that counts as taken. With false, the file _000 is in the way but
    // the folder _001 is not, so _001 is free; with true, only the folder counts and _000 is free.
    EXPECT_EQ(Files::GetUniqueName(base, false), base + QStringLiteral("_001"));
    EXPECT_EQ(Files::GetUniqueName(base, true), base + QStringLiteral("_000"));
    // The backslash comes back as a slash, and the folder sub need not exist: nothing in it can be
    // taken, so the number is 000.
    EXPECT_EQ(Files::GetUniqueName(tree.path() + QStringLiteral("sub\\x"), false), tree.at(QStringLiteral("sub/x_000")));
}

// Three is a minimum width, not a limit: 1000 keeps its four digits, and so sorts before 999 when
// names are compared as text.
TEST(PadThreeDigits, PadsTheTextToThreeAndLeavesLongerNumbers)
{
    EXPECT_EQ(Files::PadThreeDigits(0), QStringLiteral("000"));
    EXPECT_EQ(Files::PadThreeDigits(42), QStringLiteral("042"));
    EXPECT_EQ(Files::PadThreeDigits(-1), QStringLiteral("0-1"));  // the text is padded, sign and all
    EXPECT_EQ(Files::PadThreeDigits(-12), QStringLiteral("-12"));
    EXPECT_EQ(Files::PadThreeDigits(999), QStringLiteral("999"));
    EXPECT_EQ(Files::PadThreeDigits(1000), QStringLiteral("1000"));
}

}
