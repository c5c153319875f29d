// Reading and rewriting the current series line of the game's setup file.
#include "LevelSetup.h"

#include "FileIO.h"

#include <QDir>
#include <QFileInfo>

namespace LevelSetup {

namespace {

// The colon is part of the key, so a longer name that merely begins the same way does not match;
// the comparison is case-sensitive.
const QByteArray Key = "last_level_series:";

// The value's start and end (before the line end) of the series line; -1 when there is none.
struct ValueSpan {
    qsizetype start = -1, end = -1;
};

// Gives offsets into the setup bytes, so that reading and rewriting work on the same span. The
// span begins right after the colon, blanks included: for "last_level_series: abc" and CR LF it is
// 18 to 22.
ValueSpan findValue(const QByteArray &setup)
{
    qsizetype lineStart = 0;
    while (lineStart < setup.size()) {
        qsizetype lineEnd = setup.indexOf('\n', lineStart);
        if (lineEnd < 0)
            lineEnd = setup.size();
        qsizetype at = lineStart;
        while (at < lineEnd && (setup[at] == ' ' || setup[at] == '\t'))
            ++at;
        if (setup.mid(at, Key.size()) == Key) {
            qsizetype end = lineEnd;
            // The carriage return stays outside the span, so a rewritten line keeps its own CR LF
            // or LF.
            if (end > at && setup[end - 1] == '\r')
                --end;
            return {at + Key.size(), end};
        }
        lineStart = lineEnd + 1;
    }
    return {};
}

}

QString ReadCurrentSeries(const QByteArray &setup, bool *found)
{
    const ValueSpan span = findValue(setup);
    if (found)
        *found = span.start >= 0;
    if (span.start < 0)
        return {};
    return QString::fromUtf8(setup.mid(span.start, span.end - span.start)).trimmed();
}

QByteArray WithCurrentSeries(const QByteArray &setup, const QString &name, bool *found)
{
    const ValueSpan span = findValue(setup);
    if (found)
        *found = span.start >= 0;
    if (span.start < 0)
        return setup;
    QByteArray result = setup;
    // The span takes in the old blanks too, so the 22 new ones replace them and do not pile up
    // with each save.
    result.replace(span.start, span.end - span.start, QByteArray(22, ' ') + name.toUtf8());
    return result;
}

QByteArray NewSetup(const QString &name)
{
    const QByteArray rule = "# " + QByteArray(77, '=') + '\n';
    return rule + "# levelsetup.conf\n" + rule + '\n' + Key + QByteArray(22, ' ') + name.toUtf8() + '\n';
}

QString SeriesIdentifier(const QString &seriesFolder)
{
    QString folder = seriesFolder;
    // fileName() of a path that ends in "/" is empty, which would spoil the fallback at the end.
    while (folder.endsWith(u'/'))
        folder.chop(1);
    QByteArray info;
    if (FileIO::ReadWholeFile(folder + QStringLiteral("/levelinfo.conf"), info).ok) {
        QString identifier;
        // The last duplicate wins, as the game reads it; "#" starts a comment anywhere.
        for (QByteArray line : info.split('\n')) {
            const qsizetype hash = line.indexOf('#');
            if (hash >= 0)
                line.truncate(hash);
            line = line.trimmed();
            // The separator is the first ":" or "=", else the first blank.
            qsizetype separator = -1;
            for (qsizetype i = 0; i < line.size() && separator < 0; ++i)
                if (line[i] == ':' || line[i] == '=')
                    separator = i;
            if (separator < 0)
                separator = line.indexOf(' ');
            // With "identifier my:set" the colon is the separator, the left side is "identifier
            // my", and the line is passed over. A later "identifier:" without a value clears an
            // earlier one, and the folder's name is used.
            if (separator > 0 && line.left(separator).trimmed() == "identifier")
                identifier = QString::fromUtf8(line.mid(separator + 1)).trimmed();
        }
        if (!identifier.isEmpty())
            return identifier;
    }
    return QFileInfo(folder).fileName();
}

}
