// Reading mapele.ini as fields.
#include "MapEleFields.h"

#include "Cp1252.h"
#include "FileIO.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStringList>

namespace MapEleFields {

namespace {

bool lineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// The field that starts at `i`, which then moves past its separator.
QString nextField(const QString &text, qsizetype &i)
{
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    QString field;
    if (i < text.size() && text[i] == u'"') {
        const qsizetype close = text.indexOf(u'"', i + 1);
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
    return field;
}

// The fields of the file read last, kept while its size and times stay as they were: each click on
// the map asks for one, and reading and decoding the whole file again would cost the rest.
struct KeptFile {
    QString path;
    qint64 size = -1;
    QDateTime modified, changed;
    QString text;
    qsizetype parsed = 0;  // where the fields not yet split off start
    QStringList fields;

    bool holds(const QString &other, const QFileInfo &info) const
    {
        return !path.isEmpty() && path == other && size == info.size() && modified == info.lastModified()
               && changed == info.metadataChangeTime();
    }
};

}

std::optional<QString> FieldOf(const QString &path, int code)
{
    static KeptFile kept;
    const QFileInfo info(path);
    if (!kept.holds(path, info)) {
        kept = KeptFile();
        QByteArray bytes;
        if (!FileIO::ReadWholeFile(path, bytes).ok)
            return std::nullopt;
        kept.text = Cp1252::decode(bytes);
        kept.path = path;
        kept.size = info.size();
        kept.modified = info.lastModified();
        kept.changed = info.metadataChangeTime();
    }
    if (code < 0)
        return QString();
    // Split only as far as asked: the first click needs no more than the fields before its own.
    const qsizetype wanted = qsizetype(code) + 2;  // the section line and the Count line come first
    while (kept.fields.size() <= wanted && kept.parsed < kept.text.size())
        kept.fields.append(nextField(kept.text, kept.parsed));
    return wanted < kept.fields.size() ? kept.fields[wanted] : QString();
}

QString NameIn(const QString &field)
{
    return field.section(u'=', 0, 0);
}

}
