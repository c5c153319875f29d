// The command list and the "mac" language from basic.ini.
#include "MacroWordList.h"

#include "a_Settings.h"

namespace {

// The enum MacroWordSection indexes this table, so a name moved here without its enum value would
// load one section's words into another's place.
const char *const SectionNames[MacroWordSectionCount] = {"macBASIC", "macSTATIC", "macOP", "macVARY", "macTEXT"};

// The letters and digits of an entry, as the colouring splits words: "[lastfilename]" is coloured
// as "lastfilename", "[chr:" as "chr".
QString wordOf(const QString &entry)
{
    QString word = entry;
    word.remove(u'[').remove(u']').remove(u':');
    return word;
}

// Each entry ends with a line break, the last one too, and an empty section gives an empty text.
// With `bare` set, "[chr:" goes in as "chr".
QString wordList(const QStringList &entries, bool bare)
{
    QString list;
    for (const QString &entry : entries)
        list += (bare ? wordOf(entry) : entry) + u'\n';
    return list;
}

}

MacroWordSections ReadMacroWords(const ProgramPaths &g)
{
    MacroWordSections words;
    const QString ini = QStringLiteral("basic");
    for (int s = 0; s < MacroWordSectionCount; ++s) {
        const QString section = QLatin1String(SectionNames[s]);
        // A missing or non-numeric count converts to 0, so the loop below does not run and the
        // section stays empty.
        const int count = GetIni(g, section, QStringLiteral("count"), ini).toInt();
        for (int i = 1; i <= count; ++i)
            words[s] << GetIni(g, section, QString::number(i), ini).trimmed();
    }
    return words;
}

QStringList CommandListRows(const MacroWordSections &words)
{
    QStringList rows;
    // Streaming a section appends its entries as separate rows, while QString() adds the one empty
    // row between parts.
    rows << QStringLiteral("--------BASIC-------") << words[macBASIC] << QString()
         << QStringLiteral("------STATICS-------") << words[macSTATIC] << QString()
         << QStringLiteral("-----OPERATORS------") << words[macOP] << words[macVARY] << QString()
         << QStringLiteral("--------TEXT--------") << words[macTEXT];
    return rows;
}

bool IsCommandListHeader(const QString &row)
{
    // Two hyphens are needed: a lone "-" entry stays an ordinary row, but an entry beginning with
    // "--" would count as a header.
    return row.startsWith(QStringLiteral("--"));
}

EditorLanguage MacroEditorLanguage(const MacroWordSections &words)
{
    EditorLanguage language;
    language.ElementWords = wordList(words[macBASIC], false);
    language.ActionWords = wordList(words[macSTATIC], true);
    language.Operators = wordList(words[macOP], false);
    language.GfxComWords = wordList(words[macVARY], true);
    language.SpecialWords = wordList(words[macTEXT], true);
    language.LineComment = QStringLiteral("#");
    return language;
}
