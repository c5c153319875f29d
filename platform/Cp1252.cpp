// Windows-1252 decoding and encoding.
#include "Cp1252.h"

#include <algorithm>
#include <array>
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
    return (b >= 0x80 && b <= 0x9F) ? HighTable[b - 0x80] : char16_t(b);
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

QByteArray encode(const QString &text, bool *lossless, const char *lineFeed)
{
    const qsizetype feedLength = lineFeed ? qsizetype(std::strlen(lineFeed)) : 1;
    const qsizetype extra = feedLength == 1 ? 0 : text.count(u'\n') * (feedLength - 1);
    QByteArray bytes(text.size() + extra, Qt::Uninitialized);
    bool exact = true;
    char *out = bytes.data();
    const char16_t *in = reinterpret_cast<const char16_t *>(text.utf16()), *end = in + text.size();
    while (in < end) {
        // Runs of ASCII, most of any text, in a tight loop.
        while (in < end && *in < 0x80 && *in != u'\n')
            *out++ = static_cast<char>(*in++);
        if (in == end)
            break;
        const char16_t u = *in++;
        if (u == u'\n') {
            if (!lineFeed)
                *out++ = '\n';
            for (const char *feed = lineFeed; feed && *feed; ++feed)
                *out++ = *feed;
        } else if (u >= 0xA0 && u <= 0xFF) {
            *out++ = static_cast<char>(u);
        } else {
            const auto found = std::find(HighTable.begin(), HighTable.end(), u);
            exact = exact && found != HighTable.end();
            *out++ = found == HighTable.end() ? '?' : static_cast<char>(0x80 + (found - HighTable.begin()));
        }
    }
    if (lossless)
        *lossless = exact;
    return bytes;
}

}
