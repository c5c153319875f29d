// Text files written in their form: line ends, Windows-1252 or UTF-8, and back again unchanged.
#include "TextFile.h"

#include <gtest/gtest.h>

namespace {

struct EncodeCase {
    const char *name;
    QString text;
    FileIO::TextEncoding encoding;
    LineEnd lineEnd;
    bool byteOrderMark;
    QByteArray bytes;
    FileIO::TextEncoding written;
};
void PrintTo(const EncodeCase &c, std::ostream *os) { *os << c.name; }

class EncodeTextFileCases : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTextFileCases, WriteTheFormAndReadBackTheText)
{
    const EncodeCase &c = GetParam();
    TextFileForm form{c.encoding, c.lineEnd, c.byteOrderMark};
    const QByteArray bytes = EncodeTextFile(c.text, form);
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(form.encoding, c.written);
    TextFileForm read;
    EXPECT_EQ(DecodeTextFile(bytes, &read), c.text);
    if (c.text.contains(u'\n')) {
        EXPECT_EQ(read.lineEnd, c.lineEnd);
    }
}

using enum FileIO::TextEncoding;
INSTANTIATE_TEST_SUITE_P(Forms, EncodeTextFileCases, ::testing::Values(
    EncodeCase{"AsciiLf", QStringLiteral("a\nb\n"), Windows1252, LineEnd::LF, false, "a\nb\n", Windows1252},
    EncodeCase{"AsciiCrLf", QStringLiteral("a\n\nb"), Windows1252, LineEnd::CRLF, false, "a\r\n\r\nb", Windows1252},
    EncodeCase{"AsciiCr", QStringLiteral("a\nb\n"), Windows1252, LineEnd::CR, false, "a\rb\r", Windows1252},
    EncodeCase{"Windows1252CrLf", QStringLiteral("caf\u00e9 \u20ac\n\u0081"), Windows1252, LineEnd::CRLF, false,
               "caf\xe9 \x80\r\n\x81", Windows1252},
    EncodeCase{"BeyondWindows1252BecomesUtf8", QStringLiteral("\u0142\u00e9\n"), Windows1252, LineEnd::CRLF, false,
               "\xc5\x82\xc3\xa9\r\n", Utf8},
    EncodeCase{"Utf8KeepsItsMark", QStringLiteral("\u00e9\n"), Utf8, LineEnd::CRLF, true, "\xef\xbb\xbf\xc3\xa9\r\n", Utf8}),
    [](const auto &info) { return std::string(info.param.name); });

}
