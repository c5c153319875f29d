// The checker's line rules and the small name helpers.
#include "MiscFunctions_conf.h"

#include "MiscFunctions.h"
#include "PictureFiles.h"

namespace MiscFunctions {

QStringList ConfLineFaults(const QString &line, bool graphicsDocument, const PictureLookup &pictureListed)
{
    QStringList faults;
    if (line.contains(u'#'))
        return faults;
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0) {
        const QString clean = CleanLine(line);
        if (clean.toLower() != QLatin1String("end") && !clean.isEmpty())
            faults.append(QStringLiteral(
                "No colon found in this line. If this line is a comment then put a # at the begining."));
        return faults;
    }
    const QString key = line.left(colon);
    const QString value = CleanLine(line.mid(colon + 1));
    if (value.isEmpty())
        faults.append(QStringLiteral("Missing value after the colon."));
    if (key.isEmpty())
        faults.append(QStringLiteral("Missing element on left side of colon."));
    if (key.contains(u' ') || key.contains(u'\t'))
        faults.append(QStringLiteral("Spaces where found on the left side of the colon."));
    if (graphicsDocument && PictureFiles::IsPictureFileName(value)
        && !(pictureListed && pictureListed(value)))
        faults.append(QStringLiteral("The PCX image for this element doesn't exist. If it's from another game then "
                                     "make sure the Extra file list has the right path. (Use Inject Path)"));
    return faults;
}

QStringList HeadlineLines(const QString &text)
{
    QStringList lines;
    if (text.isEmpty() || text.size() >= 51)
        return lines;
    for (const QChar c : text.toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            lines.append(QStringLiteral("char_") + c);
        else if (c == u' ')
            lines.append(QStringLiteral("char_space"));
        else if (c == u'-')
            lines.append(QStringLiteral("char_minus"));
    }
    return lines;
}

QString CleanName(const QString &text)
{
    QString name = text;
    for (QChar &c : name) {
        const bool kept = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
                       || c == u'-' || c == u'_' || c == u'[' || c == u']';
        if (!kept)
            c = u'_';
    }
    return name;
}

QString GetGraphicsSetName(const QString &folderPath)
{
    QString path = folderPath;
    path.replace(u'\\', u'/');
    if (path.endsWith(u'/'))
        path.chop(1);
    const QStringList parts = path.split(u'/');
    for (qsizetype i = parts.size() - 1; i >= 0; --i) {
        const QString name = parts[i].toLower();
        if (name != QLatin1String("graphics"))
            return name;
    }
    return QString();
}

}
