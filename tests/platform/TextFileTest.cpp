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


// The editor's own UTF-8 bytes written in a file's form, as saving and recovery write them: line
// ends of every kind, mixed, made the form's in the same pass as the encoding; a text Windows-1252
// cannot hold written as UTF-8; a byte order mark in the text kept beside the form's. Bytes that are
// the file's already are handed on without a copy. Runs of ASCII are read eight bytes at a step, so
// what decides sits before and past such a step.
struct Utf8EncodeCase {
    const char *name;
    QByteArray utf8;
    TextFileForm form;
    QByteArray bytes;
    FileIO::TextEncoding written;
};
void PrintTo(const Utf8EncodeCase &c, std::ostream *os) { *os << c.name; }

class EncodeUtf8TextFileCases : public ::testing::TestWithParam<Utf8EncodeCase> {};

TEST_P(EncodeUtf8TextFileCases, WriteTheFormInOnePass)
{
    const Utf8EncodeCase &c = GetParam();
    TextFileForm form = c.form;
    const QByteArray bytes = EncodeUtf8TextFile(c.utf8, form);
    EXPECT_EQ(bytes.toHex(' ').toStdString(), c.bytes.toHex(' ').toStdString());
    EXPECT_EQ(form.encoding, c.written);
    if (!c.utf8.isEmpty()) {
        EXPECT_EQ(bytes.constData() == c.utf8.constData(), c.utf8 == c.bytes) << "a copy exactly when one is needed";
    }
}

const TextFileForm Cp1252Lf{Windows1252, LineEnd::LF, false}, Cp1252CrLf{Windows1252, LineEnd::CRLF, false};
const TextFileForm Utf8Cr{Utf8, LineEnd::CR, false}, Utf8MarkCrLf{Utf8, LineEnd::CRLF, true};
const QByteArray Eight("12345678");

INSTANTIATE_TEST_SUITE_P(Forms, EncodeUtf8TextFileCases, ::testing::Values(
    Utf8EncodeCase{"AsciiInItsFormAlready", "a\r\n" + Eight + "\r\n", Cp1252CrLf, "a\r\n" + Eight + "\r\n", Windows1252},
    Utf8EncodeCase{"AsciiMixedEnds", "a\rb\nc\r\nd\r\r\n", Cp1252CrLf, "a\r\nb\r\nc\r\nd\r\n\r\n", Windows1252},
    Utf8EncodeCase{"AsciiToLineFeeds", "a\r\r\nb\r", Cp1252Lf, "a\n\nb\n", Windows1252},
    Utf8EncodeCase{"Windows1252MixedEnds", "caf\xC3\xA9\r" + Eight + "\xE2\x82\xAC\n\xC2\x81\xC5\xB8\r\nend",
                   Cp1252CrLf, "caf\xE9\r\n" + Eight + "\x80\r\n\x81\x9F\r\nend", Windows1252},
    Utf8EncodeCase{"Windows1252EveryHighCharacter", "\xC2\xA0\xC3\xBF\xE2\x84\xA2\xC5\x93\xC2\x9D", Cp1252Lf,
                   "\xA0\xFF\x99\x9C\x9D", Windows1252},
    Utf8EncodeCase{"BeyondWindows1252AfterEightAscii", Eight + "\xC3\xA9\xC5\x82\n\r", Cp1252CrLf,
                   Eight + "\xC3\xA9\xC5\x82\r\n\r\n", Utf8},
    // U+0080 is no character of Windows-1252: its byte 0x80 is the euro sign.
    Utf8EncodeCase{"ControlCodeThatWindows1252Spends", "\xC2\x80", Cp1252Lf, "\xC2\x80", Utf8},
    Utf8EncodeCase{"BeyondSixteenBits", "\xF0\x9F\x98\x80\r\n", Cp1252Lf, "\xF0\x9F\x98\x80\n", Utf8},
    // Three bytes that spell a character of two are no UTF-8, and never its Windows-1252 byte.
    Utf8EncodeCase{"OverlongIsNoCharacter", "\xE0\x82\xA9", Cp1252Lf, "\xE0\x82\xA9", Utf8},
    Utf8EncodeCase{"Utf8InItsFormAlready", "\xC3\xA9\r" + Eight + "\r", Utf8Cr, "\xC3\xA9\r" + Eight + "\r", Utf8},
    Utf8EncodeCase{"Utf8MarkAndMixedEnds", "\xC3\xA9\nx\ry\r\n", Utf8MarkCrLf, "\xEF\xBB\xBF\xC3\xA9\r\nx\r\ny\r\n", Utf8},
    Utf8EncodeCase{"SecondMarkStaysInTheText", "\xEF\xBB\xBF" "a\r\n", Utf8MarkCrLf, "\xEF\xBB\xBF\xEF\xBB\xBF" "a\r\n", Utf8},
    Utf8EncodeCase{"Empty", QByteArray(), Cp1252CrLf, QByteArray(), Windows1252},
    Utf8EncodeCase{"EmptyWithItsMark", QByteArray(), Utf8MarkCrLf, "\xEF\xBB\xBF", Utf8}),
    [](const auto &info) { return std::string(info.param.name); });


// An editor holds the file's own line ends and a paste any mix of them: every kind (CR LF, a lone CR,
// LF, and a CR before a CR LF) comes out as the form's, in either encoding, and as WithLineBreaks
// gives them. The long case has breaks in the thousands, where a replace works in steps.
TEST(LineBreaks, EveryKindComesOutAsTheFormsOwn)
{
    const QString mixed = QStringLiteral("a\r\nb\rc\nd\r\r\ne\r");
    QString longMixed, longLf;
    for (int i = 0; i < 5000; ++i) {
        const QString line = QString::number(i);
        longMixed += line + QString::fromUtf16(i % 3 == 0 ? u"\r\n" : i % 3 == 1 ? u"\n" : u"\r");
        longLf += line + u'\n';
    }
    struct Case {
        LineEnd lineEnd;
        QByteArray bytes;
    };
    for (const Case &c : {Case{LineEnd::LF, "a\nb\nc\nd\n\ne\n"}, Case{LineEnd::CRLF, "a\r\nb\r\nc\r\nd\r\n\r\ne\r\n"},
                          Case{LineEnd::CR, "a\rb\rc\rd\r\re\r"}}) {
        const QString end = LineEndText(c.lineEnd).toString();
        QString longWanted = longLf;
        longWanted.replace(u'\n', end);
        EXPECT_EQ(WithLineBreaks(mixed, end).toUtf8(), c.bytes) << c.bytes.toStdString();
        EXPECT_EQ(WithLineBreaks(longMixed, end), longWanted);
        for (const FileIO::TextEncoding encoding : {FileIO::TextEncoding::Windows1252, FileIO::TextEncoding::Utf8}) {
            TextFileForm form{encoding, c.lineEnd, false};
            EXPECT_EQ(EncodeTextFile(mixed, form), c.bytes) << c.bytes.toStdString();
            EXPECT_EQ(EncodeTextFile(longMixed, form), longWanted.toUtf8());
        }
    }
    EXPECT_EQ(NormalizeLineBreaks(mixed), QStringLiteral("a\nb\nc\nd\n\ne\n"));
    EXPECT_EQ(NormalizeLineBreaks(longMixed), longLf);
    EXPECT_EQ(WithLineBreaks(QStringLiteral("no break"), u"\r\n"), QStringLiteral("no break"));
}

// Reading a file's bytes as the editor's UTF-8 text: which encoding, which line end, whether the ends
// are all alike, and where the byte order mark goes. The bytes are read sixteen at a time, so the
// deciding byte sits before, at and past the edges of those steps, and in the last few bytes.
struct DecodeCase {
    const char *name;
    QByteArray bytes;
    bool keepLineEnds;
    QByteArray text;  // UTF-8
    FileIO::TextEncoding encoding;
    LineEnd lineEnd;
    bool byteOrderMark;
    bool sharesTheBytes;  // the text is the file's own bytes, not a copy
};
void PrintTo(const DecodeCase &c, std::ostream *os) { *os << c.name; }

QByteArray pad(int count) { return QByteArray(count, 'x'); }
const QByteArray Bom("\xEF\xBB\xBF");

class DecodeTextFileCases : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTextFileCases, ReadTheEncodingTheLineEndsAndTheText)
{
    const DecodeCase &c = GetParam();
    QByteArray decoded;
    TextFileForm form;
    const QByteArrayView text = DecodeTextFileToUtf8(c.bytes, decoded, form, c.keepLineEnds);
    EXPECT_EQ(text.toByteArray(), c.text);
    EXPECT_EQ(form.encoding, c.encoding);
    EXPECT_EQ(form.lineEnd, c.lineEnd);
    EXPECT_EQ(form.byteOrderMark, c.byteOrderMark);
    EXPECT_EQ(text.data() >= c.bytes.constData() && text.data() < c.bytes.constData() + c.bytes.size(), c.sharesTheBytes);
    // The copying form reads the same.
    TextFileForm copied;
    EXPECT_EQ(DecodeTextFileToUtf8(c.bytes, &copied, c.keepLineEnds), c.text);
    EXPECT_EQ(copied.lineEnd, c.lineEnd);
    EXPECT_EQ(copied.encoding, c.encoding);
}

INSTANTIATE_TEST_SUITE_P(Files, DecodeTextFileCases, ::testing::Values(
    DecodeCase{"Empty", QByteArray(), true, QByteArray(), Windows1252, LineEnd::LF, false, false},
    DecodeCase{"AsciiLf", pad(40) + "\n" + pad(40) + "\n", true, pad(40) + "\n" + pad(40) + "\n", Windows1252, LineEnd::LF, false, true},
    DecodeCase{"CrLfAcrossStepEdges", pad(15) + "\r\n" + pad(29) + "\r\n" + pad(31) + "\r\nz", true,
               pad(15) + "\r\n" + pad(29) + "\r\n" + pad(31) + "\r\nz", Windows1252, LineEnd::CRLF, false, true},
    DecodeCase{"CrLfToLineFeeds", pad(15) + "\r\n" + pad(29) + "\r\n", false, pad(15) + "\n" + pad(29) + "\n", Windows1252, LineEnd::CRLF, false, false},
    DecodeCase{"LoneLfLateInCrLf", "a\r\n" + pad(44) + "\n" + pad(20) + "\r\n", true, "a\r\n" + pad(44) + "\r\n" + pad(20) + "\r\n", Windows1252, LineEnd::CRLF, false, false},
    DecodeCase{"LoneCrLastOfAStepInCrLf", "a\r\n" + pad(28) + "\rb" + pad(20), true, "a\r\n" + pad(28) + "\r\nb" + pad(20), Windows1252, LineEnd::CRLF, false, false},
    DecodeCase{"LoneCrInTheLastBytesOfCrLf", "a\r\n" + pad(40) + "\r", true, "a\r\n" + pad(40) + "\r\n", Windows1252, LineEnd::CRLF, false, false},
    DecodeCase{"CrLfLateInCr", "a\r" + pad(40) + "\r\nb", true, "a\r" + pad(40) + "\rb", Windows1252, LineEnd::CR, false, false},
    DecodeCase{"CrToLineFeeds", "a\r" + pad(40) + "\r", false, "a\n" + pad(40) + "\n", Windows1252, LineEnd::CR, false, false},
    DecodeCase{"CrLateInLf", "a\n" + pad(50) + "\rb\n", true, "a\n" + pad(50) + "\nb\n", Windows1252, LineEnd::LF, false, false},
    DecodeCase{"Utf8PastManyAsciiBytes", pad(33) + "\xC3\xA9\n", true, pad(33) + "\xC3\xA9\n", Utf8, LineEnd::LF, false, true},
    DecodeCase{"InvalidUtf8Late", pad(40) + "\xC3\xA9" + pad(20) + "\xE9", true, pad(40) + "\xC3\x83\xC2\xA9" + pad(20) + "\xC3\xA9", Windows1252, LineEnd::LF, false, false},
    DecodeCase{"Windows1252InTheLastBytes", pad(35) + "\x80", true, pad(35) + "\xE2\x82\xAC", Windows1252, LineEnd::LF, false, false},
    DecodeCase{"ByteOrderMarkLeftOut", Bom + "a\r\nb", true, "a\r\nb", Utf8, LineEnd::CRLF, true, true},
    DecodeCase{"ByteOrderMarkAndMixedEnds", Bom + "a\nb\r\n", true, "a\nb\n", Utf8, LineEnd::LF, true, false},
    DecodeCase{"SecondByteOrderMarkStays", Bom + "a" + Bom, true, "a" + Bom, Utf8, LineEnd::LF, true, true},
    DecodeCase{"ByteOrderMarkBeforeInvalidUtf8", Bom + "\xE9", true, "\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xA9", Windows1252, LineEnd::LF, false, false},
    DecodeCase{"NulBytes", QByteArray("a\0b\r\n", 5) + pad(20) + QByteArray(1, '\0'), true, QByteArray("a\0b\r\n", 5) + pad(20) + QByteArray(1, '\0'), Windows1252, LineEnd::CRLF, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

// Where the first byte lies that no text file holds; the bytes are read sixteen at a time, so what
// decides sits at and past a step's edge. A file that is no text keeps its line ends as they stand
// for the editor, however mixed: they may be bytes of something else (a level's cells).
struct NonTextCase {
    const char *name;
    QByteArray bytes;
    qsizetype firstNonText;
};
void PrintTo(const NonTextCase &c, std::ostream *os) { *os << c.name; }

class NonTextCases : public ::testing::TestWithParam<NonTextCase> {};

TEST_P(NonTextCases, FindTheFirstByteNoTextHoldsAndKeepEveryLineEnd)
{
    const NonTextCase &c = GetParam();
    QByteArray decoded;
    TextFileForm form;
    const QByteArrayView text = DecodeTextFileToUtf8(c.bytes, decoded, form, true);
    EXPECT_EQ(form.firstNonTextByte, c.firstNonText);
    if (!form.isText() && form.encoding == Windows1252 && FileIO::FirstNonAsciiByte(c.bytes) < 0) {
        EXPECT_EQ(text.toByteArray(), c.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, NonTextCases, ::testing::Values(
    NonTextCase{"TextControls", "a\tb\x0B\x0C\r\n\x1A\x1B[0m" + pad(40) + "\n", -1},
    NonTextCase{"HighBytesAreText", pad(20) + "\x80\xFF\xC3\xA9", -1},
    NonTextCase{"NulFirst", QByteArray(1, '\0') + "a\n", 0},
    NonTextCase{"NulAtAStepEdge", pad(31) + QByteArray(1, '\0') + pad(40), 31},
    NonTextCase{"ControlInTheLastBytes", pad(35) + "\x01", 35},
    NonTextCase{"ControlAfterAHighByte", pad(17) + "\xE9" + pad(20) + "\x13", 38},
    NonTextCase{"MixedEndsAroundANul", "a\r\nb\nc\rd" + pad(30) + QByteArray(1, '\0') + "\r\n\r", 38},
    NonTextCase{"CrLfFileWithAControl", "a\r\n" + pad(40) + "\r\n\x02\r\n", 45}),
    [](const auto &info) { return std::string(info.param.name); });

}
