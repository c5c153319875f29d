// Loading and applying what the Options dialog edits: the general settings and the colour settings.
#include "OptionSettings.h"

#include "MessageCatalogue.h"
#include "MiscFunctions.h"
#include "UserIniKeys.h"
#include "a__Variables.h"
#include "cRegistry.h"
#include "modFSO.h"

namespace {

bool write(AppGlobals &g, const UserIniKey &key, const QString &value)
{
    return WriteUserIni(g, value, QString::fromLatin1(key.section), QString::fromLatin1(key.key));
}

bool write(AppGlobals &g, const UserIniKey &key, int value)
{
    return write(g, key, QString::number(value));
}

// Sizes keep their fraction ("9.75"); a whole size has none ("10").
QString numberText(double value)
{
    return QString::number(value);
}

QString booleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// A switch of [Misc]: its global and its key.
void applySwitch(AppGlobals &g, int &global, const UserIniKey &key, int value)
{
    global = value;
    write(g, key, value);
}

template <size_t N>
void applySwitchSection(AppGlobals &g, std::array<int, N> &globals, const UserIniKey (&keys)[N],
                        const std::array<int, N> &values)
{
    for (size_t i = 0; i < N; ++i)
        applySwitch(g, globals[i], keys[i], values[i]);
}

void writePlacement(AppGlobals &g, const MainWindowPlacement &placement)
{
    using namespace UserIni;
    // Single-precision numbers, as user.ini has always held them.
    write(g, WindowWidth, numberText(float(placement.width)));
    write(g, WindowHeight, numberText(float(placement.height)));
    write(g, WindowLeft, numberText(float(placement.left)));
    write(g, WindowTop, numberText(float(placement.top)));
    write(g, WindowMax, placement.state);
}

void saveWindowPosition(AppGlobals &g, SettingsView &view, const MainWindowPlacement &placement)
{
    SaveCoolbarBands(g, view);
    writePlacement(g, placement);
}

struct FileTypeRow {
    const char *program, *className, *description, *extension;
};

// Same order as FileType. The programs are named by their fixed names in the program folder.
const FileTypeRow fileTypes[] = {
    {"quarlind", "Quarlind.StartUpFile", "Rocks'n'Diamonds Config File", "CONF"},
    {"tessarine", "QuarlindTS.StartUpFile", "Rocks'n'Diamonds Level", "LEVEL"},
};

// A ticked box registers (again: the program may have moved); an unticked one removes a registration.
void applyAssociation(AppGlobals &g, FileType type, bool wanted)
{
    if (wanted)
        AssociateFileType(g, type);
    else if (IsFileTypeAssociated(type))
        RemoveFileTypeAssociation(g, type);
}

}

MainWindowPlacement PlacementOf(const QRect &normal, int state)
{
    return {double(normal.left()), double(normal.top()), double(normal.width()), double(normal.height()), state};
}

void SaveWindowPlacement(AppGlobals &g, const MainWindowPlacement &placement, int sidePanelWidth)
{
    UserIniAction saving;
    writePlacement(g, placement);
    write(g, UserIni::SidePanelWidth, sidePanelWidth);
}

GeneralOptions LoadGeneralOptions(const AppGlobals &g)
{
    GeneralOptions o;
    o.OpenSaveInLevelDir = g.OpenSaveInLevelDir;
    o.BackupOnSave = g.BackupOnSave;
    o.QuickClose = g.QuickClose;
    o.UnderlineFaults = g.UnderlineFaults;
    o.ReloadUnchangedFiles = g.ReloadUnchangedFiles;
    o.DisableSoundLaunch = g.DisableSoundLaunch;
    o.MenuIcons = g.MenuIconsSetting;
    o.Gradients = g.Gradients;
    o.SafeSystemBASIC = g.SafeSystemBASIC;
    o.SortGotoList = g.SortGotoList;
    o.LineCommentSearchChar = g.LineCommentSearchChar;
    o.LineCommentLineChar = g.LineCommentLineChar;
    o.RecentLimit = g.RecentLimit;
    o.ProjectLimit = g.ProjectLimit;
    o.FindHistoryMax = g.FindHistoryMax;
    o.ReplaceHistoryMax = g.ReplaceHistoryMax;
    o.UndoLimit = g.UndoLimit;
    o.SpacerWidth = g.SpacerWidth;
    o.RndExePath = g.RndExePath;
    o.QuickElementTemplate = g.QuickElementTemplate;
    o.AutoCompleteTemplate = g.AutoCompleteTemplate;
    o.NagFlags = g.NagFlags;
    o.AssociateConf = IsFileTypeAssociated(FileType::Conf);
    o.AssociateLevel = IsFileTypeAssociated(FileType::Level);
    return o;
}

ColourSettings LoadColourSettings(const AppGlobals &g)
{
    using namespace UserIni;
    ColourSettings c;
    for (int i = 0; i < SyntaxClassCount; ++i) {
        c.Classes[i].Colour = ReadUserInt(g, SyntaxClassKeys[3 * i]);
        c.Classes[i].BackColour = ReadUserInt(g, SyntaxClassKeys[3 * i + 1]);
        c.Classes[i].Style = ReadUserInt(g, SyntaxClassKeys[3 * i + 2]);
    }
    c.MediaListBackColour = ReadUserInt(g, MediaListBackColour);
    c.MediaListColour = ReadUserInt(g, MediaListColour);
    c.MediaListFontName = ReadUserText(g, MediaListFontName);
    c.MediaListFontSize = ReadUserNumber(g, MediaListFontSize);
    c.MediaListFontBold = ReadUserBool(g, MediaListFontBold);
    c.MediaListFontItalic = ReadUserBool(g, MediaListFontItalic);
    c.HighlightedLineColour = ReadUserInt(g, HighlightedLineColour);
    c.WindowColour = ReadUserInt(g, WindowColour);
    c.MainFont = ReadUserText(g, MainFont);
    c.MainFontSize = ReadUserNumber(g, MainFontSize);
    return c;
}

MediaListLook MediaListLookOf(const ColourSettings &colours)
{
    return {colours.MediaListBackColour, colours.MediaListColour, colours.MediaListFontName,
            colours.MediaListFontSize, colours.MediaListFontBold, colours.MediaListFontItalic};
}

void ApplyGeneralOptions(AppGlobals &g, const GeneralOptions &o, SettingsView &view, const MainWindowPlacement &placement)
{
    using namespace UserIni;
    UserIniAction apply;
    if (o.SaveWindowPosition)
        saveWindowPosition(g, view, placement);
    applyAssociation(g, FileType::Conf, o.AssociateConf);
    applySwitch(g, g.OpenSaveInLevelDir, OpenSaveInLevelDir, o.OpenSaveInLevelDir);
    applyAssociation(g, FileType::Level, o.AssociateLevel);
    applySwitch(g, g.BackupOnSave, BackupOnSave, o.BackupOnSave);
    applySwitch(g, g.QuickClose, QuickClose, o.QuickClose);
    applySwitch(g, g.UnderlineFaults, UnderlineFaults, o.UnderlineFaults);
    applySwitch(g, g.ReloadUnchangedFiles, ReloadUnchangedFiles, o.ReloadUnchangedFiles);
    applySwitch(g, g.DisableSoundLaunch, DisableSoundLaunch, o.DisableSoundLaunch);
    // The pictures are attached at start only, so the global keeps the running program's value.
    write(g, MenuIcons, o.MenuIcons);
    g.Gradients = o.Gradients;
    view.ShowMenuStrips(o.Gradients == 1);
    write(g, Gradients, o.Gradients);
    applySwitch(g, g.SafeSystemBASIC, SafeSystemBASIC, o.SafeSystemBASIC);
    if (!o.LineCommentSearchChar.isEmpty()) {
        g.LineCommentSearchChar = o.LineCommentSearchChar;
        write(g, LineCommentSearchChar, o.LineCommentSearchChar);
    }
    if (!o.LineCommentLineChar.isEmpty()) {
        g.LineCommentLineChar = o.LineCommentLineChar;
        write(g, LineCommentLineChar, o.LineCommentLineChar);
    }
    applySwitch(g, g.SortGotoList, SortGotoList, o.SortGotoList);
    applySwitch(g, g.RecentLimit, RecentLimit, o.RecentLimit);
    applySwitch(g, g.ProjectLimit, ProjectLimit, o.ProjectLimit);
    applySwitch(g, g.FindHistoryMax, FindHistoryLimit, o.FindHistoryMax);
    applySwitch(g, g.ReplaceHistoryMax, ReplaceHistoryLimit, o.ReplaceHistoryMax);
    applySwitch(g, g.UndoLimit, UndoLimit, o.UndoLimit);
    view.ApplyOptionChecks(4, g.UndoLimit);
    applySwitch(g, g.SpacerWidth, SpacerWidth, o.SpacerWidth);
    view.ApplyOptionChecks(5, g.SpacerWidth);

    write(g, RNDPath, o.RndExePath);
    g.RndExePath = modFSO::ToInternalPath(o.RndExePath);
    g.RndLevelsFolder = MiscFunctions::GetFolderPart(g.RndExePath)
                        + modFSO::ToInternalPath(GetIni(g, QStringLiteral("RND Compatibility"),
                                                        QStringLiteral("FileNameCheck5"), QStringLiteral("compat")));

    applySwitchSection(g, g.QuickElementTemplate, UserIni::QuickElementTemplate, o.QuickElementTemplate);
    applySwitchSection(g, g.AutoCompleteTemplate, UserIni::AutoCompleteTemplate, o.AutoCompleteTemplate);
    applySwitchSection(g, g.NagFlags, Nags, o.NagFlags);
}

void StoreColourSettings(AppGlobals &g, const ColourSettings &c)
{
    using namespace UserIni;
    UserIniAction apply;
    for (int i = 0; i < SyntaxClassCount; ++i) {
        write(g, SyntaxClassKeys[3 * i], c.Classes[i].Colour);
        write(g, SyntaxClassKeys[3 * i + 1], c.Classes[i].BackColour);
        write(g, SyntaxClassKeys[3 * i + 2], c.Classes[i].Style);
    }
    write(g, MediaListBackColour, c.MediaListBackColour);
    write(g, MediaListColour, c.MediaListColour);
    write(g, MediaListFontName, c.MediaListFontName);
    write(g, MediaListFontSize, numberText(c.MediaListFontSize));
    write(g, MediaListFontBold, booleanText(c.MediaListFontBold));
    write(g, MediaListFontItalic, booleanText(c.MediaListFontItalic));
    write(g, HighlightedLineColour, c.HighlightedLineColour);
    write(g, WindowColour, c.WindowColour);
    write(g, MainFont, c.MainFont);
    write(g, MainFontSize, numberText(c.MainFontSize));
}

FileAssociations::Association FileTypeAssociation(const AppGlobals &g, FileType type)
{
    const FileTypeRow &row = fileTypes[int(type)];
    FileAssociations::Association a{g.AppFolder + QLatin1String(row.program), QLatin1String(row.className),
                                    QLatin1String(row.description), QLatin1String(row.extension), {}};
    if (type == FileType::Conf)
        a.fileNames = ConfFileNames(g);
    return a;
}

bool AssociateFileType(AppGlobals &g, FileType type)
{
    const FileAssociations::Association a = FileTypeAssociation(g, type);
    cRegistry registry;
    if (registry.CreateEXEAssociation(a.programPath, a.className, a.description, a.extension,
                                      QStringLiteral("&Open"), false, QStringLiteral("&Print"), false,
                                      QStringLiteral("&New"), false, QString(), 0, a.fileNames))
        return true;
    const RegistryError &error = registry.LastError();
    ShowMessage(g, 135, u'.' + a.extension, error.Reason.isEmpty() ? error.Description : error.Reason);
    return false;
}

bool RemoveFileTypeAssociation(AppGlobals &g, FileType type)
{
    const FileTypeRow &row = fileTypes[int(type)];
    const Result removed = FileAssociations::Unregister(QLatin1String(row.className));
    if (!removed.ok)
        ShowMessage(g, 135, u'.' + QLatin1String(row.extension), removed.reason);
    return removed.ok;
}

bool IsFileTypeAssociated(FileType type)
{
    return FileAssociations::IsRegistered(QLatin1String(fileTypes[int(type)].className));
}

QString PresetProgramText(const ColourSettings &c)
{
    QString text = QStringLiteral("\tcase X\n");
    int n = 0;
    for (const ClassColours &k : c.Classes) {
        text += QStringLiteral("\t\ts(%1)=%2:s(%3)=%4:s(%5)=%6\n")
                    .arg(n).arg(k.Colour).arg(n + 1).arg(k.BackColour).arg(n + 2).arg(k.Style);
        n += 3;
    }
    text += QStringLiteral("\t\ts(50)=%1:s(51)=%2:s(52)=\"%3\"\n")
                .arg(c.MediaListBackColour).arg(c.MediaListColour).arg(c.MediaListFontName);
    text += QStringLiteral("\t\ts(53)=%1:s(54)=%2:s(55)=%3:s(56)=%4\n")
                .arg(numberText(c.MediaListFontSize), booleanText(c.MediaListFontBold),
                     booleanText(c.MediaListFontItalic))
                .arg(c.HighlightedLineColour);
    text += QStringLiteral("\t\ts(98)=%1:s(99)=\"%2\":s(100)=%3")
                .arg(c.WindowColour).arg(c.MainFont, numberText(c.MainFontSize));
    return text;
}
