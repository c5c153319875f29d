// Windows-1252 decoding and encoding.
#include "Cp1252.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {
// 0x80..0x9F; the unassigned 0x81, 0x8D, 0x8F, 0x90, 0x9D stand for themselves.
constexpr std::array<char16_t, 32> HighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t codePoint(unsigned char b)
{
    // 0x80 gives 0x20AC through the table, while 0xE9 stays 0xE9.
    return (b >= 0x80 && b <= 0x9F) ? HighTable[b - 0x80] : char16_t(b);
}

// The byte of a character; '?' for one outside Windows-1252, which clears `exact`.
char byteOf(char16_t u, bool &exact)
{
    // These code points equal their byte. 0x80..0x9F go to the search, which finds just the five
    // unassigned ones there: 0x81 gives byte 0x81, but the code point 0x80 becomes '?'.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    const auto found = std::find(HighTable.begin(), HighTable.end(), u);
    if (found == HighTable.end()) {
        exact = false;
        return '?';
    }
    return static_cast<char>(0x80 + (found - HighTable.begin()));
}
}

namespace Cp1252 {

QString decode(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes)
        *out++ = QChar(codePoint(static_cast<unsigned char>(c)));
    return text;
}

QByteArray decodeToUtf8(const QByteArray &bytes)
{
    // The table's values stay below 0x10000, so no byte needs more than three bytes of UTF-8; the
    // surplus is cut off at the end.
    QByteArray text(bytes.size() * 3, Qt::Uninitialized);
    char *out = text.data();
    for (const char c : bytes) {
        const char16_t u = codePoint(static_cast<unsigned char>(c));
        if (u < 0x80) {
            *out++ = char(u);
        } else if (u < 0x800) {
            *out++ = char(0xC0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3F));
        } else {
            *out++ = char(0xE0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        }
    }
    text.truncate(out - text.constData());
    return text;
}

QByteArray encode(const QString &text, bool *lossless)
{
    // There is one byte for each UTF-16 unit, so a surrogate pair becomes two '?'.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    bool exact = true;
    char *out = bytes.data();
    for (const QChar c : text)
        *out++ = byteOf(c.unicode(), exact);
    if (lossless)
        *lossless = exact;
    return bytes;
}

char *encodeUtf8(QByteArrayView utf8, char *out, bool &lossless)
{
    const auto *in = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *const end = in + utf8.size();
    while (in < end) {
        // Runs of ASCII, most of any text, eight bytes at a step.
        for (std::uint64_t word; end - in >= 8; in += 8, out += 8) {
            std::memcpy(&word, in, 8);
            // A set high bit marks a byte that is not ASCII. The break skips the step of the loop,
            // so the byte loop below takes the ASCII bytes at the front of this word.
            if (word & 0x8080808080808080ULL)
                break;
            std::memcpy(out, in, 8);
        }
        while (in < end && *in < 0x80)
            *out++ = static_cast<char>(*in++);
        if (in == end)
            break;
        const unsigned char lead = *in;
        const int length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        bool valid = length > 0 && end - in >= length;
        // The mask strips the length bits of the lead byte. For E2 82 AC the length is 3 and the
        // mask 0x0F: u goes from 2 to 0x82 to 0x20AC, which byteOf turns into 0x80.
        char32_t u = lead & (0x7F >> length);
        for (int k = 1; valid && k < length; ++k) {
            valid = (in[k] & 0xC0) == 0x80;
            u = (u << 6) | (in[k] & 0x3F);
        }
        // Three bytes for fewer than twelve bits is no UTF-8; four bytes are beyond Windows-1252.
        if (!valid || (length == 3 && u < 0x800) || u > 0xFFFF) {
            lossless = false;
            *out++ = '?';
            in += valid ? length : 1;
            continue;
        }
        in += length;
        *out++ = byteOf(char16_t(u), lossless);
    }
    return out;
}

}
