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

}

QByteArray DecodeTextFileToUtf8(const QByteArray &bytes, TextFileForm *form)
{
    const FileIO::TextEncoding encoding = FileIO::DetectEncoding(bytes);
    QByteArray text = FileIO::DecodeTextToUtf8(bytes, encoding);
    // A UTF-8 file's first byte order mark is no part of its text; the form keeps it for the save. A
    // second one stays in the text.
    const bool byteOrderMark = encoding == FileIO::TextEncoding::Utf8 && text.startsWith(Utf8Bom);
    if (byteOrderMark)
        text.remove(0, Utf8Bom.size());
    unifyLineEnds(text);
    if (form)
        *form = {encoding, firstLineEnd(bytes), byteOrderMark};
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

QByteArray EncodeTextFile(const QString &text, TextFileForm &form)
{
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
