// The user settings into the state's parts, from user.ini and from the Options dialog.
#include "UserSettingsState.h"

#include "EditorGlobals.h"
#include "GamePlaces.h"
#include "MiscFunctions.h"
#include "OptionSettings.h"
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
    // Cuts after the last slash and keeps it: "D:/Games/play.exe" has its last slash at index 8,
    // so left(9) gives "D:/Games/". Only "/" counts as a separator, so a bare file name gives ""
    // just as an empty path does, and callers treat both as no game.
    const qsizetype slash = exePath.lastIndexOf(u'/');
    return slash < 0 ? QString() : exePath.left(slash + 1);
}

// N is deduced from the key array and from the target, so arrays of different length do not
// compile. Values are matched by position alone: reordering the keys without the fields that use
// them would swap settings silently.
template <size_t N>
void readSwitches(const ProgramPaths &paths, const UserIniKey (&keys)[N], std::array<int, N> &into)
{
    for (size_t i = 0; i < N; ++i)
        into[i] = ReadUserInt(paths, keys[i]);
}

// A switch of [Misc]: its setting and its key.
void applySwitch(const ProgramPaths &paths, MessageBoxFields &box, int &setting, const UserIniKey &key, int value)
{
    // The running program takes the value first, whatever becomes of the write to user.ini.
    setting = value;
    WriteUserKey(paths, box, key, value);
}

// The counterpart of readSwitches: settings, keys and values must share both length and order,
// since index i ties the three together. Each element is written to user.ini separately.
template <size_t N>
void applySwitchSection(const ProgramPaths &paths, MessageBoxFields &box, std::array<int, N> &settings,
                        const UserIniKey (&keys)[N], const std::array<int, N> &values)
{
    for (size_t i = 0; i < N; ++i)
        applySwitch(paths, box, settings[i], keys[i], values[i]);
}

void saveWindowPosition(const ProgramPaths &paths, MessageBoxFields &box, SettingsView &view,
                        const MainWindowPlacement &placement)
{
    // The toolbar bands are read from the view, while the window's own placement is handed in by
    // the caller.
    SaveCoolbarBands(paths, box, view);
    WriteWindowPlacement(paths, box, placement);
}

// A ticked box registers (again: the program may have moved); an unticked one removes a registration.
void applyAssociation(const ProgramPaths &paths, MessageBoxFields &box, FileType type, bool wanted)
{
    // Wanted types are registered without asking whether they already are. The removal is asked
    // for only when a registration exists, so leaving a box unticked does nothing on a type that
    // was never registered.
    if (wanted)
        AssociateFileType(paths, box, type);
    else if (IsFileTypeAssociated(type))
        RemoveFileTypeAssociation(box, type);
}

}

// Fills the state from user.ini and passes the values on to the view as it goes. The order matters
// in places: the game's folders are built from RndExePath, and the option checks at the end show
// settings read earlier.
void LoadUserSettings(const ProgramPaths &paths, MessageBoxFields &box, UserSettings &settings, GameFolders &game,
                      WindowSession &session, EditorGlobals &editorGlobals, SettingsView &view)
{
    using namespace UserIni;
    view.ApplySyntaxColours();
    LoadCoolbarBands(paths, view);
    view.ApplyMediaListLook({ReadUserInt(paths, MediaListBackColour), ReadUserInt(paths, MediaListColour),
                             ReadUserText(paths, MediaListFontName), ReadUserNumber(paths, MediaListFontSize),
                             ReadUserBool(paths, MediaListFontBold), ReadUserBool(paths, MediaListFontItalic)});
    view.SetHighlightedLineColour(ReadUserInt(paths, HighlightedLineColour));

    readSwitches(paths, UserIni::QuickElementTemplate, settings.QuickElementTemplate);
    readSwitches(paths, UserIni::AutoCompleteTemplate, settings.AutoCompleteTemplate);
    // The nag flags live with the message box fields, not with the user settings.
    readSwitches(paths, UserIni::Nags, box.NagFlags);

    settings.SpacerWidth = ReadUserInt(paths, SpacerWidth);
    settings.LineCommentLineChar = ReadUserText(paths, LineCommentLineChar);
    settings.LineCommentSearchChar = ReadUserText(paths, LineCommentSearchChar);
    settings.SortGotoList = ReadUserInt(paths, SortGotoList);
    settings.UndoLimit = ReadUserInt(paths, UndoLimit);
    settings.OpenSaveInLevelDir = ReadUserInt(paths, OpenSaveInLevelDir);
    settings.BackupOnSave = ReadUserInt(paths, BackupOnSave);
    settings.DisableSoundLaunch = ReadUserInt(paths, DisableSoundLaunch);
    settings.QuickClose = ReadUserInt(paths, QuickClose);
    settings.UnderlineFaults = ReadUserInt(paths, UnderlineFaults);
    settings.ReloadUnchangedFiles = ReadUserInt(paths, ReloadUnchangedFiles);
    settings.SafeSystemBASIC = ReadUserInt(paths, SafeSystemBASIC);
    settings.MenuIconsSetting = ReadUserInt(paths, MenuIcons);
    settings.Gradients = ReadUserInt(paths, Gradients);
    // Only the exact value 1 turns the strips on; 0, 2 or -1 all turn them off, although the
    // setting keeps the number as read.
    view.ShowMenuStrips(settings.Gradients == 1);

    // Same order as the View menu and the tbView buttons.
    const std::pair<int *, const UserIniKey *> viewSwitches[] = {
        {&settings.ShowLineNumbers, &ShowLineNumbers}, {&settings.ShowSpaces, &ShowSpaces},
        {&settings.UseColour, &UseColour}, {&settings.SuperTab, &SuperTab}};
    // The bound must match the length of the table above; a fifth switch would be ignored until it
    // is raised.
    for (int n = 0; n < 4; ++n) {
        *viewSwitches[n].first = ReadUserInt(paths, *viewSwitches[n].second);
        // The view counts its switches from 1 and the table from 0, so UseColour at n = 2 goes out
        // as switch 3.
        view.SetViewSwitch(n + 1, *viewSwitches[n].first);
    }

    settings.RecentLimit = ReadUserInt(paths, RecentLimit);
    settings.ProjectLimit = ReadUserInt(paths, ProjectLimit);
    settings.FindHistoryMax = ReadUserInt(paths, FindHistoryLimit);
    settings.ReplaceHistoryMax = ReadUserInt(paths, ReplaceHistoryLimit);
    // Must come before the folders below, which are derived from it.
    game.RndExePath = modFSO::ToInternalPath(ReadUserText(paths, RNDPath));
    session.FirstRunPending = ReadUserInt(paths, FirstTime);

    const QString compat = QStringLiteral("compat"), rnd = QStringLiteral("RND Compatibility");
    // Slots 1 to 6 match the keys ComType1 to ComType6; this loop leaves slot 0 alone.
    for (int k = 1; k <= 6; ++k)
        game.RndOptions[size_t(k)] = GetIni(paths, rnd, QStringLiteral("ComType%1").arg(k), compat);
    game.RavGfxFolder = modFSO::ToInternalPath(GetIni(paths, rnd, QStringLiteral("RavGFXFolder"), compat));
    game.RavSfxFolder = modFSO::ToInternalPath(GetIni(paths, rnd, QStringLiteral("RavSFXFolder"), compat));
    const QString gameFolder = gameFolderOf(game.RndExePath);
    // The stored folder is relative to the game's. With no executable set the prefix is "", so the
    // result stays a relative path; code that uses it has to check for a game first.
    game.RndLevelsFolder =
        gameFolder + modFSO::ToInternalPath(GetIni(paths, rnd, QStringLiteral("FileNameCheck5"), compat));

    // Without a game the folders are not looked for: relative to the current folder they could be
    // anything.
    if (!gameFolder.isEmpty() && modFSO::FolderExists(gameFolder + game.RavGfxFolder))
        view.ShowRndFolder(PictureFiles::GamePictureFolder(gameFolder, game.RavGfxFolder));
    else
        view.DisableRndFileList();
    // Needs the game's fields filled above, because the folder for new levels is worked out from
    // them.
    if (settings.OpenSaveInLevelDir == 1 && !gameFolder.isEmpty())
        if (const QString levels = GamePlaces::LevelsFolderForNew(paths, game); modFSO::FolderExists(levels))
            view.ShowLevelsFolder(levels);
    // Replaces the whole list, so at this point the user's folder is its only entry. It goes into
    // the process-wide state, not into a parameter.
    TheProcessState().dialogPlaces = {GamePlaces::UserFolder(paths)};

    LoadEditorHistories(paths, editorGlobals);

    // Stays false when Count is missing or not a number, which keeps the loop below from running.
    bool counted = false;
    const int count = GetIni(paths, QStringLiteral("AnimModes"), QStringLiteral("Count"), QStringLiteral("lg_gfxact"))
                          .trimmed().toInt(&counted);
    // The empty first entry makes list index equal ini key: mode 1 is at index 1. A Count of 3
    // gives four entries, a Count of 5000 stops at key 1000, and a zero, negative or unreadable
    // one leaves just the empty entry.
    settings.AnimModes = QStringList{QString()};
    for (int i = 1; counted && i <= std::min(count, MaxAnimModes); ++i)
        settings.AnimModes << GetIni(paths, QStringLiteral("AnimModes"), QString::number(i),
                                     QStringLiteral("lg_gfxact"));

    // These numbers are not those of SetViewSwitch: 4 stands for the undo limit here, but for
    // SuperTab there.
    view.ApplyOptionChecks(1, settings.ShowLineNumbers);
    view.ApplyOptionChecks(2, settings.ShowSpaces);
    view.ApplyOptionChecks(3, settings.UseColour);
    view.ApplyOptionChecks(4, settings.UndoLimit);
    view.ApplyOptionChecks(5, settings.SuperTab);
}

// Takes over what the dialog returned. Most options go both into the running state and into
// user.ini, and the view is told where a change must show at once.
void ApplyGeneralOptions(const ProgramPaths &paths, MessageBoxFields &box, UserSettings &settings, GameFolders &game,
                         const GeneralOptions &o, SettingsView &view, const MainWindowPlacement &placement)
{
    using namespace UserIni;
    // Lives until the function returns, so its lifetime spans all the writes below.
    UserIniAction apply;
    // Unticked, the position saved earlier stays in user.ini; nothing is erased.
    if (o.SaveWindowPosition)
        saveWindowPosition(paths, box, view, placement);
    applyAssociation(paths, box, FileType::Conf, o.AssociateConf);
    applySwitch(paths, box, settings.OpenSaveInLevelDir, OpenSaveInLevelDir, o.OpenSaveInLevelDir);
    applyAssociation(paths, box, FileType::Level, o.AssociateLevel);
    applySwitch(paths, box, settings.BackupOnSave, BackupOnSave, o.BackupOnSave);
    applySwitch(paths, box, settings.QuickClose, QuickClose, o.QuickClose);
    applySwitch(paths, box, settings.UnderlineFaults, UnderlineFaults, o.UnderlineFaults);
    applySwitch(paths, box, settings.ReloadUnchangedFiles, ReloadUnchangedFiles, o.ReloadUnchangedFiles);
    applySwitch(paths, box, settings.DisableSoundLaunch, DisableSoundLaunch, o.DisableSoundLaunch);
    // The pictures are attached at start only, so the setting keeps the running program's value.
    WriteUserKey(paths, box, MenuIcons, o.MenuIcons);
    // Unlike the menu pictures, this takes effect in the running program at once.
    settings.Gradients = o.Gradients;
    view.ShowMenuStrips(o.Gradients == 1);
    WriteUserKey(paths, box, Gradients, o.Gradients);
    applySwitch(paths, box, settings.SafeSystemBASIC, SafeSystemBASIC, o.SafeSystemBASIC);
    // An emptied box keeps the old search character, both in memory and in user.ini.
    if (!o.LineCommentSearchChar.isEmpty()) {
        settings.LineCommentSearchChar = o.LineCommentSearchChar;
        WriteUserKey(paths, box, LineCommentSearchChar, o.LineCommentSearchChar);
    }
    // The same rule as for the search character, tested separately, so one can change while the
    // other is kept.
    if (!o.LineCommentLineChar.isEmpty()) {
        settings.LineCommentLineChar = o.LineCommentLineChar;
        WriteUserKey(paths, box, LineCommentLineChar, o.LineCommentLineChar);
    }
    applySwitch(paths, box, settings.SortGotoList, SortGotoList, o.SortGotoList);
    applySwitch(paths, box, settings.RecentLimit, RecentLimit, o.RecentLimit);
    applySwitch(paths, box, settings.ProjectLimit, ProjectLimit, o.ProjectLimit);
    applySwitch(paths, box, settings.FindHistoryMax, FindHistoryLimit, o.FindHistoryMax);
    applySwitch(paths, box, settings.ReplaceHistoryMax, ReplaceHistoryLimit, o.ReplaceHistoryMax);
    applySwitch(paths, box, settings.UndoLimit, UndoLimit, o.UndoLimit);
    // Uses the same number as at start, so the shown check follows the new limit.
    view.ApplyOptionChecks(4, settings.UndoLimit);
    applySwitch(paths, box, settings.SpacerWidth, SpacerWidth, o.SpacerWidth);
    view.ApplyOptionChecks(5, settings.SpacerWidth);

    // user.ini gets the path as the dialog gave it, and memory the internal form; loading does the
    // same conversion when it reads the key back.
    WriteUserKey(paths, box, RNDPath, o.RndExePath);
    game.RndExePath = modFSO::ToInternalPath(o.RndExePath);
    // Rebuilt from the path just set, or it would still point into the previous game's folder.
    game.RndLevelsFolder = MiscFunctions::GetFolderPart(game.RndExePath)
                           + modFSO::ToInternalPath(GetIni(paths, QStringLiteral("RND Compatibility"),
                                                           QStringLiteral("FileNameCheck5"), QStringLiteral("compat")));

    applySwitchSection(paths, box, settings.QuickElementTemplate, UserIni::QuickElementTemplate,
                       o.QuickElementTemplate);
    applySwitchSection(paths, box, settings.AutoCompleteTemplate, UserIni::AutoCompleteTemplate,
                       o.AutoCompleteTemplate);
    // As in loading, these go to the message box fields, so a changed nag choice holds without a
    // restart.
    applySwitchSection(paths, box, box.NagFlags, Nags, o.NagFlags);
}
