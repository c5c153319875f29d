// Decoding and encoding of whole text files with their line ends.
#include "TextFile.h"

#include "Cp1252.h"

#include <QStringDecoder>
#include <algorithm>

namespace {

const QByteArray Utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

LineEnd firstLineEnd(const QByteArray &bytes)
{
    const char *begin = bytes.constData(), *end = begin + bytes.size();
    const char *first = std::find_if(begin, end, [](char c) { return c == '\r' || c == '\n'; });
    if (first == end || *first == '\n')
        return LineEnd::LF;
    return first + 1 < end && first[1] == '\n' ? LineEnd::CRLF : LineEnd::CR;
}

QStringDecoder keepingMarks()
{
    return QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
}

// CR LF and lone CR become LF, in one pass over the bytes.
void unifyLineEnds(QByteArray &text)
{
    const qsizetype firstCr = text.indexOf('\r');
    if (firstCr < 0)
        return;
    char *out = text.data() + firstCr;
    const char *in = out, *end = text.constData() + text.size();
    while (in < end) {
        if (*in == '\r') {
            *out++ = '\n';
            in += (in + 1 < end && in[1] == '\n') ? 2 : 1;
        } else {
            *out++ = *in++;
        }
    }
    text.truncate(out - text.constData());
}

// Every line end becomes `wanted`; a file whose ends are all of that kind is left as it is.
void unifyLineEnds(QByteArray &text, LineEnd wanted)
{
    if (wanted == LineEnd::LF) {
        unifyLineEnds(text);
        return;
    }
    const QByteArray end = wanted == LineEnd::CRLF ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\r");
    const char *begin = text.constData(), *stop = begin + text.size();
    const auto isEnd = [](char c) { return c == '\r' || c == '\n'; };
    const auto endLength = [&](const char *at) { return *at == '\r' && at + 1 < stop && at[1] == '\n' ? 2 : 1; };
    const char *at = std::find_if(begin, stop, isEnd);
    while (at < stop && endLength(at) == end.size() && (end.size() == 2 || *at == '\r'))
        at = std::find_if(at + endLength(at), stop, isEnd);
    if (at == stop)
        return;
    QByteArray out(begin, at - begin);
    out.reserve(text.size() + text.size() / 8);
    while (at < stop) {
        const char *next = std::find_if(at, stop, isEnd);
        out.append(at, next - at);
        if (next == stop)
            break;
        out += end;
        at = next + endLength(next);
    }
    text = std::move(out);
}

}

QString NormalizeLineBreaks(QString text)
{
    if (text.contains(u'\r')) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
    }
    return text;
}

QString WithLineBreaks(QString text, QStringView lineBreak)
{
    text = NormalizeLineBreaks(std::move(text));
    if (lineBreak != u"\n" && text.contains(u'\n'))
        text.replace(u'\n', lineBreak.toString());
    return text;
}

QStringView LineEndText(LineEnd lineEnd)
{
    return lineEnd == LineEnd::CRLF ? u"\r\n" : lineEnd == LineEnd::CR ? u"\r" : u"\n";
}

QByteArray DecodeTextFileToUtf8(const QByteArray &bytes, TextFileForm *form, bool keepLineEnds)
{
    const FileIO::TextEncoding encoding = FileIO::DetectEncoding(bytes);
    QByteArray text = FileIO::DecodeTextToUtf8(bytes, encoding);
    // A UTF-8 file's first byte order mark is no part of its text; the form keeps it for the save. A
    // second one stays in the text.
    const bool byteOrderMark = encoding == FileIO::TextEncoding::Utf8 && text.startsWith(Utf8Bom);
    if (byteOrderMark)
        text.remove(0, Utf8Bom.size());
    const LineEnd lineEnd = firstLineEnd(bytes);
    unifyLineEnds(text, keepLineEnds ? lineEnd : LineEnd::LF);
    if (form)
        *form = {encoding, lineEnd, byteOrderMark};
    return text;
}

QString DecodeTextFile(const QByteArray &bytes, TextFileForm *form)
{
    return TextOfUtf8(DecodeTextFileToUtf8(bytes, form));
}

QString TextOfUtf8(const QByteArray &utf8)
{
    return keepingMarks().decode(utf8);
}

QChar *AppendTextOfUtf8(QChar *out, QByteArrayView utf8)
{
    return keepingMarks().appendToBuffer(out, utf8);
}

QByteArray EncodeTextFile(const QString &given, TextFileForm &form)
{
    // An editor holds the file's own line ends; the one way below starts from line feeds.
    const QString text = NormalizeLineBreaks(given);
    // Line ends and Windows-1252 in one pass; a text that needs UTF-8 takes the way below.
    if (form.encoding == FileIO::TextEncoding::Windows1252) {
        bool lossless = true;
        const QByteArray bytes = Cp1252::encode(text, &lossless, form.lineEnd == LineEnd::CRLF ? "\r\n"
                                                              : form.lineEnd == LineEnd::CR ? "\r" : nullptr);
        if (lossless)
            return bytes;
    }
    QString withEnds = text;
    if (form.lineEnd == LineEnd::CRLF)
        withEnds.replace(u'\n', QStringLiteral("\r\n"));
    else if (form.lineEnd == LineEnd::CR)
        withEnds.replace(u'\n', u'\r');
    bool lossless = true;
    QByteArray bytes = FileIO::EncodeText(withEnds, form.encoding, &lossless);
    if (!lossless) {
        form.encoding = FileIO::TextEncoding::Utf8;
        bytes = FileIO::EncodeText(withEnds, form.encoding);
    }
    if (form.byteOrderMark && form.encoding == FileIO::TextEncoding::Utf8)
        bytes.prepend(Utf8Bom);
    return bytes;
}
