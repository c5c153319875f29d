// Building the keyword tables from lg_gfxele.ini, lg_gfxact.ini and lg_other.ini.
#include "a_MakeLang.h"

#include "IniFile.h"
#include "SoftAssert.h"
#include "a_Settings.h"
#include "a__Variables.h"

namespace {

// Fills two tables for each document mode from ini word lists: KeywordArrays keeps the words as
// numbered lists, ModeLanguages keeps them as line-separated text for the editor. A section passes
// through fileForSection and readWords, and appendWords then writes both forms together.
// BuildKeywordTables clears everything and loads Graphics first, because Sounds and the help and
// setup modes copy its elements and actions as they stand at that moment. Entry 0 of a list is an
// empty string, so word n has index n.
QString fileForSection(const QString &section)
{
    if (section == QLatin1String("Elements"))
        return QStringLiteral("lg_gfxele");
    if (section == QLatin1String("Actions") || section == QLatin1String("GraphicComs")
        || section == QLatin1String("Special"))
        return QStringLiteral("lg_gfxact");
    // Only the bare Graphics section names match above; prefixed ones such as "SFXElements" or
    // "LVLComs" are read from here.
    return QStringLiteral("lg_other");
}

QString *listForRole(EditorLanguage &language, const QString &role)
{
    if (role == QLatin1String("ele"))
        return &language.ElementWords;
    if (role == QLatin1String("act"))
        return &language.ActionWords;
    if (role == QLatin1String("gfx"))
        return &language.GfxComWords;
    if (role == QLatin1String("spe"))
        return &language.SpecialWords;
    // appendWords takes null to mean that the words go into the list only.
    return nullptr;
}

// The words of a section, keys "1".."Count"; a missing word reads "[NOT FOUND]" and is kept.
QStringList readWords(const ProgramPaths &paths, const QString &section)
{
    const QHash<QString, QString> keys = GetIniSection(paths, section, fileForSection(section));
    // A missing or non-numeric count becomes 0, which gives an empty word list.
    const int count = keys.value(QStringLiteral("count")).toInt();
    QStringList words;
    // The placeholder holds the place of a missing word: without it, a gap at 4 would move word 5
    // to index 4, and everything that addresses words by number would be off by one.
    for (int i = 1; i <= count; ++i)
        words.append(keys.value(QString::number(i), IniFile::NotFound));
    return words;
}

// Adds behind what is already there and clears nothing, which lets Sounds extend the lists it
// copied from Graphics.
void appendWords(ModeKeywords &keywords, int list, EditorLanguage &language, const QString &role,
                 const QStringList &words)
{
    QString *target = listForRole(language, role);
    for (const QString &word : words) {
        keywords.Lists[list].append(word);
        // Each word carries its own line break, so a later group can be added without a separator.
        if (target)
            *target += word + u'\n';
    }
}

void setGraphicsPunctuation(EditorLanguage &language)
{
    language.LineComment = QStringLiteral("#");
    language.Operators = QStringLiteral(".\n:");
}

// Modes that share the graphics elements and actions (without the sound additions).
void copyGraphicsElements(ModeLanguageTables &tables, DocumentMode mode)
{
    // Replaces the target's lists, entry 0 included, so it has to run before anything is appended
    // to them. The copies are independent: words added to Sounds later do not show up in Graphics.
    for (int list : {ElementList, ActionList})
        tables.KeywordArrays[mode].Lists[list] = tables.KeywordArrays[Graphics].Lists[list];
    tables.ModeLanguages[mode].ElementWords = tables.ModeLanguages[Graphics].ElementWords;
    tables.ModeLanguages[mode].ActionWords = tables.ModeLanguages[Graphics].ActionWords;
}

void loadFour(const ProgramPaths &paths, ModeLanguageTables &tables, DocumentMode mode, const QString &prefix)
{
    // The position in these arrays is passed on as the list number, so both must keep the table's
    // list order. For the prefix "MUS", position 2 reads "MUSComs" into list 2 with the role
    // "gfx".
    const char *suffixes[4] = {"Elements", "Actions", "Coms", "Special"};
    const char *roles[4] = {"ele", "act", "gfx", "spe"};
    for (int list = 0; list < 4; ++list)
        LoadKeywordSection(paths, tables.KeywordArrays[mode], list, tables.ModeLanguages[mode],
                           prefix + QLatin1String(suffixes[list]), QLatin1String(roles[list]));
}

void loadComsAndSpecial(const ProgramPaths &paths, ModeLanguageTables &tables, DocumentMode mode, const QString &prefix)
{
    LoadKeywordSection(paths, tables.KeywordArrays[mode], GraphicComList, tables.ModeLanguages[mode],
                       prefix + QLatin1String("Coms"), QStringLiteral("gfx"));
    LoadKeywordSection(paths, tables.KeywordArrays[mode], SpecialList, tables.ModeLanguages[mode],
                       prefix + QLatin1String("Special"), QStringLiteral("spe"));
}

}

void LoadKeywordSection(const ProgramPaths &paths, ModeKeywords &keywords, int list, EditorLanguage &language,
                        const QString &section, const QString &role)
{
    // The list starts afresh with its empty entry 0, but the language text is only added to;
    // BuildKeywordTables empties that text beforehand.
    keywords.Lists[list] = QStringList{QString()};
    appendWords(keywords, list, language, role, readWords(paths, section));
}

void BuildKeywordTables(const ProgramPaths &paths, ModeLanguageTables &tables)
{
    tables.KeywordArrays = {};
    tables.ModeLanguages = {};
    for (ModeKeywords &mode : tables.KeywordArrays)
        mode.Lists.fill(QStringList{QString()});

    ModeKeywords &gfx = tables.KeywordArrays[Graphics];
    EditorLanguage &gfxLanguage = tables.ModeLanguages[Graphics];
    LoadKeywordSection(paths, gfx, ElementList, gfxLanguage, QStringLiteral("Elements"), QStringLiteral("ele"));
    LoadKeywordSection(paths, gfx, ActionList, gfxLanguage, QStringLiteral("Actions"), QStringLiteral("act"));
    LoadKeywordSection(paths, gfx, GraphicComList, gfxLanguage, QStringLiteral("GraphicComs"), QStringLiteral("gfx"));
    LoadKeywordSection(paths, gfx, SpecialList, gfxLanguage, QStringLiteral("Special"), QStringLiteral("spe"));
    // Sized after the GraphicComs list is loaded, since it depends on its count. The extra entry
    // lets a flag be addressed by its command number from 1, as the Edit Element popup does.
    tables.GraphicComFlags = QList<int>(gfx.count(GraphicComList) + 1, 0);
    setGraphicsPunctuation(gfxLanguage);
    // No character opens a string in configuration files.
    gfxLanguage.StringDelimiter = QString(QChar(8));

    // Sounds: the graphics elements and actions with the sound classes and actions after them.
    copyGraphicsElements(tables, Sounds);
    // readWords returns no empty entry 0, so the numbering runs on without a gap: after 200
    // graphics elements the first sound class is number 201.
    appendWords(tables.KeywordArrays[Sounds], ElementList, tables.ModeLanguages[Sounds], QStringLiteral("ele"),
                readWords(paths, QStringLiteral("SFXElements")));
    appendWords(tables.KeywordArrays[Sounds], ActionList, tables.ModeLanguages[Sounds], QStringLiteral("act"),
                readWords(paths, QStringLiteral("SFXActions")));
    loadComsAndSpecial(paths, tables, Sounds, QStringLiteral("SFX"));
    tables.ModeLanguages[Sounds].LineComment = gfxLanguage.LineComment;
    tables.ModeLanguages[Sounds].Operators = gfxLanguage.Operators;

    // Music and LevelInfo take no words from Graphics, only the same punctuation.
    loadFour(paths, tables, Music, QStringLiteral("MUS"));
    setGraphicsPunctuation(tables.ModeLanguages[Music]);
    loadFour(paths, tables, LevelInfo, QStringLiteral("LVL"));
    setGraphicsPunctuation(tables.ModeLanguages[LevelInfo]);

    const std::pair<DocumentMode, const char *> helpModes[] = {
        {HelpText, "HLT"}, {HelpAnim, "HLA"}, {EditorSetup, "EDI"}};
    for (const auto &[mode, prefix] : helpModes) {
        copyGraphicsElements(tables, mode);
        loadComsAndSpecial(paths, tables, mode, QLatin1String(prefix));
        setGraphicsPunctuation(tables.ModeLanguages[mode]);
    }

    // Text gets its words but no punctuation, so its LineComment and Operators stay as the reset
    // above left them.
    loadFour(paths, tables, Text, QStringLiteral("TXT"));
}

QString LanguageNameForMode(DocumentMode mode)
{
    // Same order as DocumentMode.
    static const char *const names[DocumentModeCount] = {"TXT", "GFX", "SFX", "MUS", "LVL", "HLT", "HLA", "EDI"};
    // The mode is used as an array index below, so its range is checked first.
    QL_ASSERT(IsDocumentMode(mode), return QString());
    return QLatin1String(names[mode]);
}
