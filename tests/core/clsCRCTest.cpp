// CRC-32 and CRC-16 check values, pieces, texts and files.
#include "TempTree.h"
#include "clsCRC.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// The numbers by which clsCRC selects its algorithm.
constexpr qint16 Crc32 = -1, Crc16 = 0;

struct CheckCase {
    const char *name;
    qint16 algorithm;
    const char *text;
    qint32 expected;
};
void PrintTo(const CheckCase &c, std::ostream *os) { *os << c.name; }

class CheckValues : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckValues, MatchTheStandardAlgorithms)
{
    clsCRC crc;
    crc.setAlgorithm(GetParam().algorithm);
    EXPECT_EQ(crc.CalculateString(QString::fromLatin1(GetParam().text)), GetParam().expected);
}

// Results are signed, so 0xCBF43926, which has its top bit set, is expected as a negative number.
// No data gives 0 for both algorithms.
INSTANTIATE_TEST_SUITE_P(Cases, CheckValues, ::testing::Values(
    CheckCase{"Crc32Check", Crc32, "123456789", qint32(0xCBF43926u)},
    CheckCase{"Crc32Abc", Crc32, "abc", 0x352441C2},
    CheckCase{"Crc32NoData", Crc32, "", 0},
    CheckCase{"Crc16Check", Crc16, "123456789", 0x31C3},
    CheckCase{"Crc16NoData", Crc16, "", 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Bit by bit, straight from the polynomials.
quint32 bitwiseCrc32(const QByteArray &bytes)
{
    // Low bit first, so the polynomial is in its reversed form. The register starts as all ones
    // and is inverted at the end, which makes the result for no bytes 0.
    quint32 r = 0xFFFFFFFFu;
    for (const char c : bytes) {
        // char may be signed; without the cast a byte of 0x80 or more would also flip the upper 24
        // bits.
        r ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            r = (r & 1) ? (r >> 1) ^ 0xEDB88320u : r >> 1;
    }
    return ~r;
}

quint32 bitwiseCrc16(const QByteArray &bytes)
{
    quint32 r = 0;
    for (const char c : bytes) {
        // High bit first: the byte enters at the top of the 16 bits. The register is wider than
        // that, so every shift below is masked.
        r ^= quint32(quint8(c)) << 8;
        for (int k = 0; k < 8; ++k)
            r = (r & 0x8000) ? ((r << 1) ^ 0x1021) & 0xFFFF : (r << 1) & 0xFFFF;
    }
    return r;
}

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // A fixed seed gives the same bytes on every run.
    QRandomGenerator generator(1234);
    for (char &c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

TEST(Crc, PiecesOfAnyLengthGiveTheWholeValue)
{
    const QByteArray data = randomBytes(1000);
    for (const qint16 algorithm : {Crc32, Crc16}) {
        clsCRC crc;
        crc.setAlgorithm(algorithm);
        const qint32 whole = crc.CalculateBytes(data);
        EXPECT_EQ(quint32(whole), algorithm == Crc32 ? bitwiseCrc32(data) : bitwiseCrc16(data));
        crc.Clear();
        qsizetype at = 0;
        for (qsizetype piece = 0; at < data.size(); ++piece) {
            // Sizes run from 0 to 12 and start over, so empty pieces are covered too. Twelve
            // rounds of 78 bytes make 936, sizes 0 to 10 add 55, and the last piece is cut from 11
            // to the 9 bytes left.
            const qsizetype size = std::min<qsizetype>(piece % 13, data.size() - at);
            crc.AddBytes(QByteArrayView(data).sliced(at, size));
            at += size;
        }
        EXPECT_EQ(crc.Value(), whole) << algorithm;
        crc.Clear();
        crc.AddString(QStringLiteral("a"));
        const qint32 pieces = crc.AddString(QStringLiteral("bc"));
        EXPECT_EQ(pieces, crc.CalculateString(QStringLiteral("abc"))) << algorithm;
    }
}

TEST(Crc, TextsAreWindows1252Bytes)
{
    clsCRC crc;
    EXPECT_EQ(crc.CalculateString(QString::fromUtf8("\u20ac\u00e9")), crc.CalculateBytes("\x80\xE9"));
}

TEST(Crc, AlgorithmSwitchClearsBothRegistersAndValueSetsTheRawRegister)
{
    clsCRC crc;
    EXPECT_EQ(crc.Algorithm(), Crc32);
    crc.AddString(QStringLiteral("x"));
    // A number other than the two known ones selects CRC-32, and the register is cleared even
    // though the algorithm stays the same.
    crc.setAlgorithm(7);
    EXPECT_EQ(crc.Algorithm(), Crc32);
    EXPECT_EQ(crc.Value(), 0);
    crc.setAlgorithm(0);
    EXPECT_EQ(crc.Algorithm(), Crc16);
    EXPECT_EQ(crc.Value(), 0);
    // CRC-16 keeps the low 16 bits.
    crc.setValue(0x12345);
    EXPECT_EQ(crc.Value(), 0x2345);
    crc.setAlgorithm(-1);
    // This sets the register before the final inversion, so Value() gives ~0, which is -1.
    crc.setValue(0);
    EXPECT_EQ(crc.Value(), -1);
    EXPECT_EQ(crc.AddBytes({}), -1);
}

TEST(Crc, FilesAreStreamedWholeAndAMissingFileFails)
{
    TempTree tree;
    // Seven bytes over 3 MiB, so reading in blocks ends with a partial one.
    const QByteArray data = randomBytes(3 * (1 << 20) + 7);
    tree.write(QStringLiteral("big.bin"), data);
    tree.write(QStringLiteral("empty.bin"), {});
    clsCRC crc;
    Result result;
    const QVariant value = crc.CalculateFile(tree.at(QStringLiteral("big.bin")), &result);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(value, QVariant(qint32(bitwiseCrc32(data))));

    // Leaves a known value, to show that an empty file succeeds without a result and without
    // touching it.
    crc.CalculateString(QStringLiteral("abc"));
    EXPECT_FALSE(crc.CalculateFile(tree.at(QStringLiteral("empty.bin")), &result).isValid());
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(crc.Value(), 0x352441C2);

    EXPECT_FALSE(crc.CalculateFile(tree.at(QStringLiteral("missing.bin")), &result).isValid());
    EXPECT_FALSE(result.ok);
    // Opening for reading must not create the file.
    EXPECT_FALSE(tree.exists(QStringLiteral("missing.bin")));
}

}
