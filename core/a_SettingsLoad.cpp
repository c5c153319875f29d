// Loading the user settings at the main window's first activation: the global state, the editors'
// histories, the window's position and its coolbar.
#include "EditorGlobals.h"
#include "GamePlaces.h"
#include "IniFile.h"
#include "PictureFiles.h"
#include "ProcessState.h"
#include "UserIniKeys.h"
#include "a_Settings.h"
#include "a__Variables.h"
#include "modFSO.h"

#include <algorithm>

namespace {

// A damaged lg_gfxact.ini must not make the program read millions of keys.
constexpr int MaxAnimModes = 1000;

// The folder of the game's executable, ending in "/"; "" when no executable is set.
QString gameFolderOf(const QString &exePath)
{
    const qsizetype slash = exePath.lastIndexOf(u'/');
    return slash < 0 ? QString() : exePath.left(slash + 1);
}

// Keys "1", "2", ... up to the first missing one, joined by line feeds.
QString readHistory(const AppGlobals &g, const QString &section)
{
    QStringList entries;
    for (int i = 1;; ++i) {
        const QString value = GetIni(g, section, QString::number(i), QStringLiteral("user"));
        if (value == IniFile::NotFound)
            break;
        entries << value;
    }
    return entries.join(u'\n');
}

template <size_t N>
void readSwitches(const AppGlobals &g, const UserIniKey (&keys)[N], std::array<int, N> &into)
{
    for (size_t i = 0; i < N; ++i)
        into[i] = ReadUserInt(g, keys[i]);
}

// Bands 1..7 have shipped keys; further bands keep what they have where their key is missing.
const UserIniKey *bandKey(int band, int letter)
{
    return band >= 1 && band <= UserIni::ShippedCoolbarBands ? &UserIni::CoolbarBandKeys[band - 1][letter] : nullptr;
}

QString readBandText(const AppGlobals &g, int band, int letter, const char *prefix)
{
    if (const UserIniKey *key = bandKey(band, letter))
        return ReadUserText(g, *key);
    return GetIni(g, QStringLiteral("Coolbar Bands"), QString::fromLatin1(prefix) + QString::number(band),
                  QStringLiteral("user"));
}

const std::pair<const UserIniKey *, bool FindOptions::*> findOptionKeys[] = {
    {&UserIni::FindMatchCase, &FindOptions::matchCase},
    {&UserIni::FindWholeWord, &FindOptions::wholeWord},
    {&UserIni::FindWrapAround, &FindOptions::wrapAround},
    {&UserIni::FindRegularExpression, &FindOptions::regularExpression},
};

}

const QStringList &CoolbarBandChildren()
{
    static const QStringList names = {QStringLiteral("tbFile"), QStringLiteral("tbEdit"), QStringLiteral("tbFind"),
                                      QStringLiteral("cmbFind"), QStringLiteral("tbView"), QStringLiteral("tbRnD"),
                                      QStringLiteral("tbExtra")};
    return names;
}

void LoadUserSettings(AppGlobals &g, EditorGlobals &editorGlobals, SettingsView &view)
{
    using namespace UserIni;
    view.ApplySyntaxColours();
    LoadCoolbarBands(g, view);
    view.ApplyMediaListLook({ReadUserInt(g, MediaListBackColour), ReadUserInt(g, MediaListColour),
                             ReadUserText(g, MediaListFontName), ReadUserNumber(g, MediaListFontSize),
                             ReadUserBool(g, MediaListFontBold), ReadUserBool(g, MediaListFontItalic)});
    view.SetHighlightedLineColour(ReadUserInt(g, HighlightedLineColour));

    readSwitches(g, UserIni::QuickElementTemplate, g.QuickElementTemplate);
    readSwitches(g, UserIni::AutoCompleteTemplate, g.AutoCompleteTemplate);
    readSwitches(g, UserIni::Nags, g.NagFlags);

    g.SpacerWidth = ReadUserInt(g, SpacerWidth);
    g.LineCommentLineChar = ReadUserText(g, LineCommentLineChar);
    g.LineCommentSearchChar = ReadUserText(g, LineCommentSearchChar);
    g.SortGotoList = ReadUserInt(g, SortGotoList);
    g.UndoLimit = ReadUserInt(g, UndoLimit);
    g.OpenSaveInLevelDir = ReadUserInt(g, OpenSaveInLevelDir);
    g.BackupOnSave = ReadUserInt(g, BackupOnSave);
    g.DisableSoundLaunch = ReadUserInt(g, DisableSoundLaunch);
    g.QuickClose = ReadUserInt(g, QuickClose);
    g.UnderlineFaults = ReadUserInt(g, UnderlineFaults);
    g.ReloadUnchangedFiles = ReadUserInt(g, ReloadUnchangedFiles);
    g.SafeSystemBASIC = ReadUserInt(g, SafeSystemBASIC);
    g.MenuIconsSetting = ReadUserInt(g, MenuIcons);
    g.Gradients = ReadUserInt(g, Gradients);
    view.ShowMenuStrips(g.Gradients == 1);

    // Same order as the View menu and the tbView buttons.
    const std::pair<int *, const UserIniKey *> viewSwitches[] = {
        {&g.ShowLineNumbers, &ShowLineNumbers}, {&g.ShowSpaces, &ShowSpaces},
        {&g.UseColour, &UseColour}, {&g.SuperTab, &SuperTab}};
    for (int n = 0; n < 4; ++n) {
        *viewSwitches[n].first = ReadUserInt(g, *viewSwitches[n].second);
        view.SetViewSwitch(n + 1, *viewSwitches[n].first);
    }

    g.RecentLimit = ReadUserInt(g, RecentLimit);
    g.ProjectLimit = ReadUserInt(g, ProjectLimit);
    g.FindHistoryMax = ReadUserInt(g, FindHistoryLimit);
    g.ReplaceHistoryMax = ReadUserInt(g, ReplaceHistoryLimit);
    g.RndExePath = modFSO::ToInternalPath(ReadUserText(g, RNDPath));
    g.FirstRunPending = ReadUserInt(g, FirstTime);

    const QString compat = QStringLiteral("compat"), rnd = QStringLiteral("RND Compatibility");
    for (int k = 1; k <= 6; ++k)
        g.RndOptions[size_t(k)] = GetIni(g, rnd, QStringLiteral("ComType%1").arg(k), compat);
    g.RavGfxFolder = modFSO::ToInternalPath(GetIni(g, rnd, QStringLiteral("RavGFXFolder"), compat));
    g.RavSfxFolder = modFSO::ToInternalPath(GetIni(g, rnd, QStringLiteral("RavSFXFolder"), compat));
    const QString gameFolder = gameFolderOf(g.RndExePath);
    g.RndLevelsFolder = gameFolder + modFSO::ToInternalPath(GetIni(g, rnd, QStringLiteral("FileNameCheck5"), compat));

    // Without a game the folders are not looked for: relative to the current folder they could be
    // anything.
    if (!gameFolder.isEmpty() && modFSO::FolderExists(gameFolder + g.RavGfxFolder))
        view.ShowRndFolder(PictureFiles::GamePictureFolder(gameFolder, g.RavGfxFolder));
    else
        view.DisableRndFileList();
    if (g.OpenSaveInLevelDir == 1 && !gameFolder.isEmpty())
        if (const QString levels = GamePlaces::LevelsFolderForNew(g); modFSO::FolderExists(levels))
            view.ShowLevelsFolder(levels);
    TheProcessState().dialogPlaces = {GamePlaces::UserFolder(g)};

    const QString findHistory = readHistory(g, QStringLiteral("Find History"));
    if (!findHistory.isEmpty())
        editorGlobals.SetFindHistory(findHistory);
    const QString replaceHistory = readHistory(g, QStringLiteral("Replace History"));
    if (!replaceHistory.isEmpty())
        editorGlobals.SetReplaceHistory(replaceHistory);
    for (const auto &[key, option] : findOptionKeys)
        editorGlobals.Options.*option = ReadUserBool(g, *key);

    bool counted = false;
    const int count = GetIni(g, QStringLiteral("AnimModes"), QStringLiteral("Count"), QStringLiteral("lg_gfxact"))
                          .trimmed().toInt(&counted);
    g.AnimModes = QStringList{QString()};
    for (int i = 1; counted && i <= std::min(count, MaxAnimModes); ++i)
        g.AnimModes << GetIni(g, QStringLiteral("AnimModes"), QString::number(i), QStringLiteral("lg_gfxact"));

    view.ApplyOptionChecks(1, g.ShowLineNumbers);
    view.ApplyOptionChecks(2, g.ShowSpaces);
    view.ApplyOptionChecks(3, g.UseColour);
    view.ApplyOptionChecks(4, g.UndoLimit);
    view.ApplyOptionChecks(5, g.SuperTab);
}

// The normal size and place first, so that a maximised window returns to them.
void LoadWindowPosition(const AppGlobals &g, SettingsView &view)
{
    using namespace UserIni;
    view.SetWindowState(0);
    view.SetWindowGeometry(ReadUserNumber(g, WindowLeft), ReadUserNumber(g, WindowTop),
                           ReadUserNumber(g, WindowWidth), ReadUserNumber(g, WindowHeight));
    int state = ReadUserInt(g, WindowMax);
    if (state < 0 || state > 2)
        state = 0;
    view.SetWindowState(state);
    if (state == 2)
        view.SetWasMaximised(true);
}

// A band whose C key names no allowed control keeps its child; band 1 always starts its row.
void LoadCoolbarBands(const AppGlobals &g, SettingsView &view)
{
    view.SetCoolbarVisible(false);
    for (int band = 1; band <= view.CoolbarBandCount(); ++band) {
        const QString tag = readBandText(g, band, 0, "T");
        if (tag != IniFile::NotFound)
            view.SetBandTag(band, tag);

        const QString child = readBandText(g, band, 1, "C").trimmed();
        const auto known = std::find_if(CoolbarBandChildren().cbegin(), CoolbarBandChildren().cend(),
                                        [&](const QString &name) { return name.compare(child, Qt::CaseInsensitive) == 0; });
        if (known != CoolbarBandChildren().cend())
            view.SetBandChild(band, *known);

        bool numeric = false;
        const int width = readBandText(g, band, 2, "W").trimmed().toInt(&numeric);
        if (numeric)
            view.SetBandWidth(band, width);
        else if (const UserIniKey *key = bandKey(band, 2))
            view.SetBandWidth(band, QByteArray(key->shipped).toInt());

        if (band >= 2) {
            const QString newRow = readBandText(g, band, 3, "N").trimmed();
            if (newRow.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
                view.SetBandNewRow(band, true);
            else if (newRow.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
                view.SetBandNewRow(band, false);
        }
    }
    view.SetCoolbarVisible(true);
}

bool SaveFindOptions(AppGlobals &g, const EditorGlobals &editorGlobals)
{
    bool written = true;
    for (const auto &[key, option] : findOptionKeys)
        written = WriteUserIni(g, editorGlobals.Options.*option ? QStringLiteral("1") : QStringLiteral("0"),
                               QString::fromLatin1(key->section), QString::fromLatin1(key->key)) && written;
    return written;
}

bool SaveCoolbarBands(AppGlobals &g, const SettingsView &view)
{
    const QString section = QStringLiteral("Coolbar Bands");
    bool ok = true;
    for (int band = 1; band <= view.CoolbarBandCount(); ++band) {
        const QString n = QString::number(band);
        ok = WriteUserIni(g, view.BandTag(band), section, u'T' + n) && ok;
        ok = WriteUserIni(g, view.BandChild(band), section, u'C' + n) && ok;
        ok = WriteUserIni(g, QString::number(view.BandWidth(band)), section, u'W' + n) && ok;
        ok = WriteUserIni(g, view.BandNewRow(band) ? QStringLiteral("True") : QStringLiteral("False"), section, u'N' + n)
            && ok;
    }
    return ok;
}
