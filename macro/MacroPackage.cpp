// Macro packages: the stored form of a program and its members.
#include "MacroPackage.h"

#include "MiscFunctions.h"
#include "AppGlobals.h"
#include "modZip.h"

namespace MacroPackage {



QString NormaliseLine(const QString &line)
{
    QString stored = MiscFunctions::TrimBlanks(line);
    if (!stored.startsWith(u'#')) {
        while (stored.contains(QStringLiteral("  ")))
            stored.replace(QStringLiteral("  "), QStringLiteral(" "));
    }
    stored.replace(QStringLiteral("\t "), QStringLiteral("\t"));
    stored.replace(QStringLiteral(" \t"), QStringLiteral("\t"));
    return MiscFunctions::TrimBlanks(stored);
}

QString NormaliseProgram(const QStringList &lines)
{
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString stored = NormaliseLine(lines[i]);
        if (i == lines.size() - 1 && stored.isEmpty())
            break;
        text += stored + u'\n';
    }
    return text;
}

bool LoadProgram(AppGlobals &g, const QString &packagePath, QString &text, TextFileForm &form)
{
    QByteArray bytes;
    if (!modZip::ZipReadFile(g, g, ProgramEntry, packagePath, bytes))
        return false;
    text = DecodeTextFile(bytes, &form);
    return true;
}

bool SaveProgram(AppGlobals &g, const QString &packagePath, const QStringList &lines, TextFileForm form)
{
    form.lineEnd = LineEnd::CRLF;
    return modZip::ZipWriteData(g, g, ProgramEntry, EncodeTextFile(NormaliseProgram(lines), form), packagePath);
}

QStringList Resources(AppGlobals &g, const QString &packagePath)
{
    QStringList resources;
    if (!modZip::ZipListEntries(g, g, packagePath))
        return resources;
    for (const QString &name : g.ZipEntryList) {
        if (!name.isEmpty() && name.compare(ProgramEntry, Qt::CaseInsensitive) != 0)
            resources << name;
    }
    return resources;
}

}
