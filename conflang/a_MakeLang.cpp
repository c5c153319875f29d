// Building the keyword tables from lg_gfxele.ini, lg_gfxact.ini and lg_other.ini.
#include "a_MakeLang.h"

#include "IniFile.h"
#include "SoftAssert.h"
#include "a_Settings.h"
#include "AppGlobals.h"

namespace {

QString fileForSection(const QString &section)
{
    if (section == QLatin1String("Elements"))
        return QStringLiteral("lg_gfxele");
    if (section == QLatin1String("Actions") || section == QLatin1String("GraphicComs")
        || section == QLatin1String("Special"))
        return QStringLiteral("lg_gfxact");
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
    return nullptr;
}

// The words of a section, keys "1".."Count"; a missing word reads "[NOT FOUND]" and is kept.
QStringList readWords(const AppGlobals &g, const QString &section)
{
    const QHash<QString, QString> keys = GetIniSection(g, section, fileForSection(section));
    const int count = keys.value(QStringLiteral("count")).toInt();
    QStringList words;
    for (int i = 1; i <= count; ++i)
        words.append(keys.value(QString::number(i), IniFile::NotFound));
    return words;
}

void appendWords(ModeKeywords &keywords, int list, EditorLanguage &language, const QString &role,
                 const QStringList &words)
{
    QString *target = listForRole(language, role);
    for (const QString &word : words) {
        keywords.Lists[list].append(word);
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
void copyGraphicsElements(AppGlobals &g, DocumentMode mode)
{
    for (int list : {ElementList, ActionList})
        g.KeywordArrays[mode].Lists[list] = g.KeywordArrays[Graphics].Lists[list];
    g.ModeLanguages[mode].ElementWords = g.ModeLanguages[Graphics].ElementWords;
    g.ModeLanguages[mode].ActionWords = g.ModeLanguages[Graphics].ActionWords;
}

void loadFour(AppGlobals &g, DocumentMode mode, const QString &prefix)
{
    const char *suffixes[4] = {"Elements", "Actions", "Coms", "Special"};
    const char *roles[4] = {"ele", "act", "gfx", "spe"};
    for (int list = 0; list < 4; ++list)
        LoadKeywordSection(g, g.KeywordArrays[mode], list, g.ModeLanguages[mode],
                           prefix + QLatin1String(suffixes[list]), QLatin1String(roles[list]));
}

void loadComsAndSpecial(AppGlobals &g, DocumentMode mode, const QString &prefix)
{
    LoadKeywordSection(g, g.KeywordArrays[mode], GraphicComList, g.ModeLanguages[mode], prefix + QLatin1String("Coms"),
                       QStringLiteral("gfx"));
    LoadKeywordSection(g, g.KeywordArrays[mode], SpecialList, g.ModeLanguages[mode], prefix + QLatin1String("Special"),
                       QStringLiteral("spe"));
}

}

void LoadKeywordSection(const AppGlobals &g, ModeKeywords &keywords, int list, EditorLanguage &language,
                        const QString &section, const QString &role)
{
    keywords.Lists[list] = QStringList{QString()};
    appendWords(keywords, list, language, role, readWords(g, section));
}

void BuildKeywordTables(AppGlobals &g)
{
    g.KeywordArrays = {};
    g.ModeLanguages = {};
    for (ModeKeywords &mode : g.KeywordArrays)
        mode.Lists.fill(QStringList{QString()});

    ModeKeywords &gfx = g.KeywordArrays[Graphics];
    EditorLanguage &gfxLanguage = g.ModeLanguages[Graphics];
    LoadKeywordSection(g, gfx, ElementList, gfxLanguage, QStringLiteral("Elements"), QStringLiteral("ele"));
    LoadKeywordSection(g, gfx, ActionList, gfxLanguage, QStringLiteral("Actions"), QStringLiteral("act"));
    LoadKeywordSection(g, gfx, GraphicComList, gfxLanguage, QStringLiteral("GraphicComs"), QStringLiteral("gfx"));
    LoadKeywordSection(g, gfx, SpecialList, gfxLanguage, QStringLiteral("Special"), QStringLiteral("spe"));
    g.GraphicComFlags = QList<int>(gfx.count(GraphicComList) + 1, 0);
    setGraphicsPunctuation(gfxLanguage);
    // No character opens a string in configuration files.
    gfxLanguage.StringDelimiter = QString(QChar(8));

    // Sounds: the graphics elements and actions with the sound classes and actions after them.
    copyGraphicsElements(g, Sounds);
    appendWords(g.KeywordArrays[Sounds], ElementList, g.ModeLanguages[Sounds], QStringLiteral("ele"),
                readWords(g, QStringLiteral("SFXElements")));
    appendWords(g.KeywordArrays[Sounds], ActionList, g.ModeLanguages[Sounds], QStringLiteral("act"),
                readWords(g, QStringLiteral("SFXActions")));
    loadComsAndSpecial(g, Sounds, QStringLiteral("SFX"));
    g.ModeLanguages[Sounds].LineComment = gfxLanguage.LineComment;
    g.ModeLanguages[Sounds].Operators = gfxLanguage.Operators;

    loadFour(g, Music, QStringLiteral("MUS"));
    setGraphicsPunctuation(g.ModeLanguages[Music]);
    loadFour(g, LevelInfo, QStringLiteral("LVL"));
    setGraphicsPunctuation(g.ModeLanguages[LevelInfo]);

    const std::pair<DocumentMode, const char *> helpModes[] = {
        {HelpText, "HLT"}, {HelpAnim, "HLA"}, {EditorSetup, "EDI"}};
    for (const auto &[mode, prefix] : helpModes) {
        copyGraphicsElements(g, mode);
        loadComsAndSpecial(g, mode, QLatin1String(prefix));
        setGraphicsPunctuation(g.ModeLanguages[mode]);
    }

    loadFour(g, Text, QStringLiteral("TXT"));
}

QString LanguageNameForMode(DocumentMode mode)
{
    // Same order as DocumentMode.
    static const char *const names[DocumentModeCount] = {"TXT", "GFX", "SFX", "MUS", "LVL", "HLT", "HLA", "EDI"};
    QL_ASSERT(IsDocumentMode(mode), return QString());
    return QLatin1String(names[mode]);
}
