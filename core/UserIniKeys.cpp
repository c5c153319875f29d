// Reading the declared user.ini keys with the shipped values as fallback.
#include "UserIniKeys.h"

#include "IniFile.h"
#include "a_Settings.h"

namespace UserIni {

// Gathers the declared user.ini keys and reads and writes their values. The number and truth
// readers take the raw text from readRaw, convert it, and turn to the key's shipped value when the
// conversion fails, while ReadUserText falls back only on IniFile::NotFound. Both forms of
// WriteUserKey end in WriteUserIni.
std::vector<UserIniKey> AllKeys()
{
    // Keys declared singly are named here one by one, so a new one has to be added by hand; the
    // arrays below bring in all their entries.
    std::vector<UserIniKey> keys = {ShowLineNumbers, ShowSpaces, UseColour, SuperTab, SpacerWidth,
                                    LineCommentLineChar, LineCommentSearchChar, SortGotoList, UndoLimit,
                                    OpenSaveInLevelDir, BackupOnSave, DisableSoundLaunch, QuickClose,
                                    SafeSystemBASIC, MenuIcons, Gradients, RecentLimit, ProjectLimit,
                                    FindHistoryLimit, ReplaceHistoryLimit, RNDPath, FirstTime, UnderlineFaults,
                                    ReloadUnchangedFiles,
                                    WindowColour, HighlightedLineColour, MainFont, MainFontSize,
                                    MediaListBackColour, MediaListColour, MediaListFontName, MediaListFontSize,
                                    MediaListFontBold, MediaListFontItalic,
                                    WindowWidth, WindowHeight, WindowLeft, WindowTop, WindowMax,
                                    SidePanelWidth,
                                    FindMatchCase, FindWholeWord, FindWrapAround, FindRegularExpression};
    keys.insert(keys.end(), std::begin(SyntaxClassKeys), std::end(SyntaxClassKeys));
    keys.insert(keys.end(), std::begin(QuickElementTemplate), std::end(QuickElementTemplate));
    keys.insert(keys.end(), std::begin(AutoCompleteTemplate), std::end(AutoCompleteTemplate));
    keys.insert(keys.end(), std::begin(Nags), std::end(Nags));
    // The bands are an array of arrays, so each band's four keys are added in turn: 7 times 4
    // makes 28.
    for (const auto &band : CoolbarBandKeys)
        keys.insert(keys.end(), std::begin(band), std::end(band));
    return keys;
}

}

namespace {

QString readRaw(const ProgramPaths &g, const UserIniKey &key)
{
    return GetIni(g, QString::fromLatin1(key.section), QString::fromLatin1(key.key), QStringLiteral("user"));
}

}

int ReadUserInt(const ProgramPaths &g, const UserIniKey &key)
{
    bool ok = false;
    const int value = readRaw(g, key).trimmed().toInt(&ok);
    // An empty text, "12.5" or a number beyond the range of int fails the conversion; WindowWidth
    // then reads as 1000.
    return ok ? value : QByteArray(key.shipped).toInt();
}

double ReadUserNumber(const ProgramPaths &g, const UserIniKey &key)
{
    bool ok = false;
    const double value = readRaw(g, key).trimmed().toDouble(&ok);
    return ok && qIsFinite(value) ? value : QByteArray(key.shipped).toDouble();
}

bool ReadUserBool(const ProgramPaths &g, const UserIniKey &key)
{
    const auto parse = [](const QString &text, bool &ok) {
        const QString t = text.trimmed();
        ok = true;
        if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 || t == u"-1" || t == u"1")
            return true;
        if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0 || t == u"0")
            return false;
        ok = false;
        return false;
    };
    bool ok = false;
    const bool value = parse(readRaw(g, key), ok);
    // The shipped text goes through the same parser, so a key may be declared with "False" or with
    // "0".
    return ok ? value : parse(QString::fromLatin1(key.shipped), ok);
}

QString ReadUserText(const ProgramPaths &g, const UserIniKey &key)
{
    const QString value = readRaw(g, key);
    // The stored text is not trimmed, so blanks around it belong to the value.
    return value == IniFile::NotFound ? QString::fromLatin1(key.shipped) : value;
}

bool WriteUserKey(const ProgramPaths &paths, MessageBoxFields &box, const UserIniKey &key, const QString &value)
{
    return WriteUserIni(paths, box, value, QString::fromLatin1(key.section), QString::fromLatin1(key.key));
}

bool WriteUserKey(const ProgramPaths &paths, MessageBoxFields &box, const UserIniKey &key, int value)
{
    return WriteUserKey(paths, box, key, QString::number(value));
}
