// Program state of Help and its path and title helpers.
#include "Module1.h"

#include "TextFunctions.h"

namespace Module1 {

namespace {

qsizetype lastSeparator(const QString &path)
{
    // lastIndexOf gives -1 for a separator that is absent, so the larger value is the last
    // separator of either kind, or -1 for a path of one part. GetFileName adds 1 to it and then
    // starts at 0.
    return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
}

QString withoutTrailingSeparator(QString path)
{
    // A path that is just one separator keeps it.
    while (path.size() > 1 && (path.endsWith(u'\\') || path.endsWith(u'/')))
        path.chop(1);
    return path;
}

bool allDigits(const QString &text)
{
    // An empty text counts as no number, which ends MakeTitle's loop at once for an empty name.
    if (text.isEmpty())
        return false;
    // isDigit also accepts the digits of other scripts; the limit of 127 leaves 0 to 9.
    for (const QChar c : text)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

}

QString GetFileName(const QString &path)
{
    const QString p = withoutTrailingSeparator(path);
    return p.mid(lastSeparator(p) + 1).toLower();
}

QString GetBaseName(const QString &path)
{
    const QString name = GetFileName(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot in first place starts no extension, so ".txt" keeps its name instead of becoming
    // empty.
    return dot > 0 ? name.left(dot) : name;
}

QString GetParentFolder(const QString &path)
{
    const QString p = withoutTrailingSeparator(path);
    const qsizetype cut = lastSeparator(p);
    return cut > 0 ? p.left(cut).toLower() : QString();
}

QString MakeTitle(const QString &fileName)
{
    QString name = GetBaseName(fileName);
    int count = 0;
    // Counts the leading digits, up to four. "01_intro" passes with "0" and "01" and fails with
    // "01_", so count is 2, the character at 2 is "_" and the title starts at 3. "12345_x" stops
    // at 4, where a "5" stands, and stays whole.
    for (int k = 1; k <= 4; ++k) {
        // A name shorter than k counts as its whole self.
        if (!allDigits(name.left(k)))
            break;
        count = k;
    }
    const QString file = withoutTrailingSeparator(fileName).mid(lastSeparator(withoutTrailingSeparator(fileName)) + 1);
    if (count >= 1 && file.size() > count && file.at(count) == u'_')
        name = name.mid(count + 1);
    return TextFunctions::ProperCase(name);
}

QString StartTopicFromCommandLine(const QString &commandLine)
{
    QString topic = commandLine;
    if (topic.isEmpty())
        return QStringLiteral("intro\\welcome");
    if (topic.startsWith(u'"'))
        topic = topic.size() >= 2 ? topic.mid(1, topic.size() - 2) : QString();
    return topic.toLower();
}

}

namespace Module1 {

QString AppendLinkToText(const QString &text, const QString &path)
{
    QStringList parts = text.split(u'\n');
    if (parts.size() < 2)
        return text;
    qsizetype header = -1;
    // Three characters in any case are compared, so "{Link}" and "{Links}" both open the block.
    // The first such header wins.
    for (qsizetype i = 0; i < parts.size() && header < 0; ++i)
        if (parts.at(i).left(3).toLower() == QLatin1String("{li"))
            header = i;
    if (header < 0)
        return text;
    for (qsizetype i = header + 1; i < parts.size(); ++i) {
        if (parts.at(i).trimmed().isEmpty()) {
            parts[i] = path;
            // The last part is the empty text after the final line break: "{Links}\na\n" splits
            // into three parts, and filling the third would lose that break.
            if (i == parts.size() - 1)
                parts.append(QString());  // the text keeps its final line break
            return parts.join(u'\n');
        }
        if (parts.at(i).startsWith(u'{')) {
            parts.insert(i, path);
            return parts.join(u'\n');
        }
    }
    // Reached when neither an empty line nor another header follows the links header, so the text
    // had no final line break.
    parts.append(path);
    return parts.join(u'\n');
}

QString NewPageTemplate()
{
    static const char *const lines[] = {"{Colour}", "white", "", "{Title}", "$Self", "", "{Useage}", "$Element", "",
                                        "{Body}", "", "", "{Example}", "", "", "", "", "", "{Links}", "", "", ""};
    QString text;
    for (const char *line : lines)
        text += QLatin1String(line) + u'\n';
    return text;
}

// Fills each line greedily and measures it with textWidth. At one pixel a character and width 5,
// "ab cd ef" gives "ab cd" and "ef". Runs of blanks shrink to one, and a blank text gives one
// empty line, so the result is never empty.
QStringList BreakIntoLines(const QString &line, const std::function<int(const QString &)> &textWidth, int width)
{
    QStringList lines;
    QString current;
    for (const QString &word : line.split(u' ', Qt::SkipEmptyParts)) {
        const QString candidate = current.isEmpty() ? word : current + u' ' + word;
        // The test for an empty current line lets a word wider than the box stand on a line of its
        // own rather than adding an empty line before it.
        if (!current.isEmpty() && textWidth(candidate) > width) {
            lines.append(current);
            current = word;
        } else {
            current = candidate;
        }
    }
    lines.append(current);
    return lines;
}

}
