// CRC-32 through zlib and a byte-wise CRC-16 from a table made at compile time.
#include "clsCRC.h"

#include "Cp1252.h"
#include "modFSO.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <zlib.h>

namespace {

// Keeps one running checksum per object. AddBytes sends its input to the register that m_algorithm
// selects, AddString first turns text into Windows-1252 bytes, and the Calculate methods clear
// before feeding, so they start afresh where the Add methods continue. Value only reads the
// register, so pieces fed one after another give the same result as one call over the joined
// bytes. This table holds the CRC-16 remainder of each possible byte.
constexpr std::array<quint16, 256> makeCrc16Table()
{
    std::array<quint16, 256> t{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 v = i * 256, c = 0;
        for (int k = 0; k < 8; ++k) {
            c = ((c ^ v) & 0x8000) ? (c << 1) ^ 0x1021 : c << 1;
            v <<= 1;
        }
        t[i] = quint16(c);
    }
    return t;
}

constexpr std::array<quint16, 256> crc16Table = makeCrc16Table();

// zlib takes and gives the complemented register; ours is kept raw. Its length is a size_t, so any
// QByteArrayView goes in one call.
quint32 updateCrc32(quint32 r, const uchar *p, qsizetype n)
{
    // Clear leaves 0xFFFFFFFF here, so zlib receives 0, its own start value. The length test
    // matters because zlib answers a null pointer with that start value, which would reset a
    // running checksum.
    return n > 0 ? ~quint32(crc32_z(~r & 0xFFFFFFFFu, p, size_t(n))) : r;
}

quint32 updateCrc16(quint32 r, const uchar *p, qsizetype n)
{
    for (; n > 0; ++p, --n)
        r = (((r & 0xFF) << 8) ^ crc16Table[((r >> 8) & 0xFF) ^ *p]) & 0xFFFF;
    return r;
}

}

qint32 clsCRC::AddBytes(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    if (m_algorithm != 0)
        m_crc32 = updateCrc32(m_crc32, p, bytes.size());
    else
        m_crc16 = updateCrc16(m_crc16, p, bytes.size());
    return Value();
}

qint32 clsCRC::AddString(const QString &text)
{
    return AddBytes(Cp1252::encode(text));
}

void clsCRC::setAlgorithm(qint16 algorithm)
{
    m_algorithm = algorithm != 0 ? -1 : 0;
    Clear();
}

qint32 clsCRC::CalculateBytes(QByteArrayView bytes)
{
    Clear();
    return AddBytes(bytes);
}

qint32 clsCRC::CalculateString(const QString &text)
{
    return CalculateBytes(Cp1252::encode(text));
}

QVariant clsCRC::CalculateFile(const QString &path, Result *result)
{
    const auto fail = [&](const QString &reason) {
        if (result)
            *result = {false, reason};
        return QVariant();
    };
    if (result)
        *result = {};
    const QString p = modFSO::ToInternalPath(path);
    QFile file(p);
    if (!QFileInfo(p).isFile())
        return fail(QStringLiteral("The file does not exist: %1").arg(p));
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    // Returns before Clear, so the register still holds whatever was fed earlier.
    if (file.size() == 0)
        return QVariant();
    Clear();
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(block.data(), block.size());
        if (got < 0)
            return fail(file.errorString());
        if (got == 0)
            break;
        AddBytes(QByteArrayView(block.constData(), got));
    }
    return Value();
}

qint32 clsCRC::Value() const
{
    if (m_algorithm != 0)
        return qint32(~m_crc32);
    // setValue may have stored more than 16 bits; updateCrc16 ignores the upper ones too.
    return qint32(m_crc16 & 0xFFFF);
}

void clsCRC::setValue(quint32 value)
{
    if (m_algorithm != 0)
        m_crc32 = value;
    else
        m_crc16 = value;
}

void clsCRC::Clear()
{
    m_crc16 = 0;
    m_crc32 = 0xFFFFFFFFu;
}
