// Decoding and encoding of whole text files with their line ends.
#include "TextFile.h"

namespace {
const QByteArray Utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");
}

QString DecodeTextFile(const QByteArray &bytes, TextFileForm *form)
{
    const FileIO::TextEncoding encoding = FileIO::DetectEncoding(bytes);
    const bool byteOrderMark = encoding == FileIO::TextEncoding::Utf8 && bytes.startsWith(Utf8Bom);
    // UTF-8 decoding drops a first byte order mark, and only that one: a second stays in the text.
    QString text = FileIO::DecodeText(bytes, encoding);
    LineEnd lineEnd = LineEnd::LF;
    qsizetype first = 0;
    while (first < text.size() && text[first] != u'\r' && text[first] != u'\n')
        ++first;
    if (first < text.size() && text[first] == u'\r')
        lineEnd = (first + 1 < text.size() && text[first + 1] == u'\n') ? LineEnd::CRLF : LineEnd::CR;
    if (text.contains(u'\r')) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
    }
    if (form)
        *form = {encoding, lineEnd, byteOrderMark};
    return text;
}

QByteArray EncodeTextFile(const QString &text, TextFileForm &form)
{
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
