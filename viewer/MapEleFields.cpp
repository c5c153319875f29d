// Reading mapele.ini as fields.
#include "MapEleFields.h"

#include "Cp1252.h"
#include "FileIO.h"

namespace MapEleFields {

namespace {

bool lineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

}

// Reads the file anew on each call and walks it field by field from the start; a file that can't
// be read gives nothing even for a negative code, because the read comes first.
std::optional<QString> FieldOf(const QString &path, int code)
{
    QByteArray bytes;
    if (!FileIO::ReadWholeFile(path, bytes).ok)
        return std::nullopt;
    if (code < 0)
        return QString();
    const QString text = Cp1252::decode(bytes);
    // Code 0 is the third field, n == 2. A blank line counts as an empty field, so one between the
    // first lines would shift the codes by one.
    const qsizetype wanted = qsizetype(code) + 2;  // the section line and the Count line come first
    qsizetype i = 0;
    for (qsizetype n = 0; i < text.size(); ++n) {
        while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
        QString field;
        if (i < text.size() && text[i] == u'"') {
            const qsizetype close = text.indexOf(u'"', i + 1);
            // Without a closing quote the field takes the rest of the text, commas and line ends
            // included.
            const qsizetype end = close < 0 ? text.size() : close;
            field = text.mid(i + 1, end - i - 1);
            i = end + 1;
            while (i < text.size() && text[i] != u',' && !lineEnd(text[i]))
                ++i;
        } else {
            const qsizetype start = i;
            while (i < text.size() && text[i] != u',' && !lineEnd(text[i]))
                ++i;
            field = text.mid(start, i - start);
            while (field.endsWith(u' ') || field.endsWith(u'\t'))
                field.chop(1);
        }
        // The separator: a comma, or one line end (CR LF counts as one).
        if (i < text.size() && text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        if (i < text.size())
            ++i;
        if (n == wanted)
            return field;
    }
    return QString();
}

QString NameIn(const QString &field)
{
    // A field without "=" comes back whole.
    return field.section(u'=', 0, 0);
}

}
