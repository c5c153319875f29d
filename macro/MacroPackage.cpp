// Macro packages: the stored form of a program and its members.
#include "MacroPackage.h"

#include "MiscFunctions.h"
#include "a__Variables.h"
#include "modZip.h"

namespace MacroPackage {



// Turns program lines into their stored text and moves that text in and out of a zip package in
// memory. Saving normalises each line, joins the lines, encodes the text and writes one member;
// loading reads that member and decodes it without normalising again. The text form filled in by a
// load can be handed to the next save.
QString NormaliseLine(const QString &line)
{
    QString stored = MiscFunctions::TrimBlanks(line);
    if (!stored.startsWith(u'#')) {
        // One pass only halves a run, so it repeats: five blanks become three, then two, then one.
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
        // Only the last line is dropped: "a", "", "" is stored as "a" and one empty line.
        if (i == lines.size() - 1 && stored.isEmpty())
            break;
        text += stored + u'\n';
    }
    return text;
}

bool LoadProgram(MessageBoxFields &messages, MacroSharedState &shared, const QString &packagePath, QString &text, TextFileForm &form)
{
    QByteArray bytes;
    if (!modZip::ZipReadFile(messages, shared, ProgramEntry, packagePath, bytes))
        return false;
    text = DecodeTextFile(bytes, &form);
    return true;
}

bool SaveProgram(MessageBoxFields &messages, MacroSharedState &shared, const QString &packagePath,
                 const QStringList &lines, TextFileForm form)
{
    form.lineEnd = LineEnd::CRLF;
    return modZip::ZipWriteData(messages, shared, ProgramEntry, EncodeTextFile(NormaliseProgram(lines), form), packagePath);
}

QStringList Resources(MessageBoxFields &messages, MacroSharedState &shared, const QString &packagePath)
{
    QStringList resources;
    if (!modZip::ZipListEntries(messages, shared, packagePath))
        return resources;
    // The listing left in the shared state is read here, before another listing can replace it.
    for (const QString &name : shared.ZipEntryList) {
        if (!name.isEmpty() && name.compare(ProgramEntry, Qt::CaseInsensitive) != 0)
            resources << name;
    }
    return resources;
}

}
