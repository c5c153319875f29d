// CRC-32 sliced by sixteen bytes a step, and a byte-wise CRC-16, from tables made at compile time.
#include "clsCRC.h"

#include "Cp1252.h"
#include "modFSO.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <bit>
#include <cstring>

namespace {

// Table 0 is the standard reflected table; table k gives the effect of a byte followed by k zero bytes,
// so that sixteen bytes are folded in with sixteen independent lookups.
using Crc32Tables = std::array<std::array<quint32, 256>, 16>;

constexpr Crc32Tables makeCrc32Tables()
{
    Crc32Tables t{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        t[0][i] = c;
    }
    for (std::size_t s = 1; s < t.size(); ++s)
        for (std::size_t i = 0; i < 256; ++i)
            t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    return t;
}

constexpr Crc32Tables crc32Tables = makeCrc32Tables();
static_assert(crc32Tables[0][1] == 0x77073096u && crc32Tables[0][255] == 0x2D02EF8Du);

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

quint32 updateCrc32(quint32 r, const uchar *p, qsizetype n)
{
    const Crc32Tables &t = crc32Tables;
    if constexpr (std::endian::native == std::endian::little) {
        for (; n >= 16; p += 16, n -= 16) {
            quint64 a, b;
            std::memcpy(&a, p, 8);
            std::memcpy(&b, p + 8, 8);
            a ^= r;
            r = t[15][a & 0xFF] ^ t[14][(a >> 8) & 0xFF] ^ t[13][(a >> 16) & 0xFF] ^ t[12][(a >> 24) & 0xFF]
                ^ t[11][(a >> 32) & 0xFF] ^ t[10][(a >> 40) & 0xFF] ^ t[9][(a >> 48) & 0xFF] ^ t[8][a >> 56]
                ^ t[7][b & 0xFF] ^ t[6][(b >> 8) & 0xFF] ^ t[5][(b >> 16) & 0xFF] ^ t[4][(b >> 24) & 0xFF]
                ^ t[3][(b >> 32) & 0xFF] ^ t[2][(b >> 40) & 0xFF] ^ t[1][(b >> 48) & 0xFF] ^ t[0][b >> 56];
        }
    }
    for (; n > 0; ++p, --n)
        r = (r >> 8) ^ t[0][(r ^ *p) & 0xFF];
    return r;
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
