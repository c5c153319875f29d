// Loading and applying what the Options dialog edits: the general settings and the colour settings.
#include "OptionSettings.h"

#include "MessageCatalogue.h"
#include "MiscFunctions.h"
#include "UserIniKeys.h"
#include "a__Variables.h"
#include "cRegistry.h"
#include "modFSO.h"

namespace {

// Sizes keep their fraction ("9.75"); a whole size has none ("10").
QString numberText(double value)
{
    // Gives up to six significant digits and a decimal point whatever the locale, so the text does
    // not depend on the user's language settings.
    return QString::number(value);
}

QString booleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// One row per file type, found by the enumerator's integer value, so a new FileType needs its row
// at the same position. The extension has no dot; the messages put it in front.
struct FileTypeRow {
    const char *program, *className, *description, *extension;
};

// Same order as FileType. The programs are named by their fixed names in the program folder.
const FileTypeRow fileTypes[] = {
    {"quarlind", "Quarlind.StartUpFile", "Rocks'n'Diamonds Config File", "CONF"},
    {"tessarine", "QuarlindTS.StartUpFile", "Rocks'n'Diamonds Level", "LEVEL"},
};

}

MainWindowPlacement PlacementOf(const QRect &normal, int state)
{
    return {double(normal.left()), double(normal.top()), double(normal.width()), double(normal.height()), state};
}

// Writes the five window keys without opening a UserIniAction of its own; SaveWindowPlacement
// wraps it in one together with the side panel's width.
void WriteWindowPlacement(const ProgramPaths &paths, MessageBoxFields &box, const MainWindowPlacement &placement)
{
    using namespace UserIni;
    // Single-precision numbers, as user.ini has always held them.
    WriteUserKey(paths, box, WindowWidth, numberText(float(placement.width)));
    WriteUserKey(paths, box, WindowHeight, numberText(float(placement.height)));
    WriteUserKey(paths, box, WindowLeft, numberText(float(placement.left)));
    WriteUserKey(paths, box, WindowTop, numberText(float(placement.top)));
    WriteUserKey(paths, box, WindowMax, placement.state);
}

void SaveWindowPlacement(const ProgramPaths &paths, MessageBoxFields &box, const MainWindowPlacement &placement,
                         int sidePanelWidth)
{
    // Lives until the function returns, so the placement and the panel width are all written
    // during its lifetime. It must stay declared, and named, before the first write: an unnamed
    // temporary would end at once.
    UserIniAction saving;
    WriteWindowPlacement(paths, box, placement);
    WriteUserKey(paths, box, UserIni::SidePanelWidth, sidePanelWidth);
}

// Gathers the dialog's values from the settings in memory, not from user.ini, unlike
// LoadColourSettings. A new option needs its line here, or the dialog shows the default of
// GeneralOptions.
GeneralOptions LoadGeneralOptions(const MessageBoxFields &box, const UserSettings &g, const GameFolders &game)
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
    o.RndExePath = game.RndExePath;
    o.QuickElementTemplate = g.QuickElementTemplate;
    o.AutoCompleteTemplate = g.AutoCompleteTemplate;
    // The flags belong to the message box fields because each catalogue entry's group is an index
    // into them.
    o.NagFlags = box.NagFlags;
    // The two associations are no stored settings: their registration is looked up on each call,
    // so the dialog starts from what is registered at that moment.
    o.AssociateConf = IsFileTypeAssociated(FileType::Conf);
    o.AssociateLevel = IsFileTypeAssociated(FileType::Level);
    return o;
}

// Reads each value from user.ini. StoreColourSettings writes the same keys, so a key added or
// moved in one must follow in the other.
ColourSettings LoadColourSettings(const ProgramPaths &g)
{
    using namespace UserIni;
    ColourSettings c;
    for (int i = 0; i < SyntaxClassCount; ++i) {
        // Each syntax class owns three neighbouring keys in the order colour, background, style:
        // class 2 uses keys 6, 7 and 8. SyntaxClassKeys therefore needs three entries for every
        // class.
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
    // The values are matched by position. Neighbours such as the two colours or the bold and
    // italic flags could change places without a compiler error.
    return {colours.MediaListBackColour, colours.MediaListColour, colours.MediaListFontName,
            colours.MediaListFontSize, colours.MediaListFontBold, colours.MediaListFontItalic};
}

void StoreColourSettings(const ProgramPaths &paths, MessageBoxFields &box, const ColourSettings &c)
{
    using namespace UserIni;
    // Spans all the writes below, up to the end of the function, as in SaveWindowPlacement.
    UserIniAction apply;
    for (int i = 0; i < SyntaxClassCount; ++i) {
        WriteUserKey(paths, box, SyntaxClassKeys[3 * i], c.Classes[i].Colour);
        WriteUserKey(paths, box, SyntaxClassKeys[3 * i + 1], c.Classes[i].BackColour);
        WriteUserKey(paths, box, SyntaxClassKeys[3 * i + 2], c.Classes[i].Style);
    }
    WriteUserKey(paths, box, MediaListBackColour, c.MediaListBackColour);
    WriteUserKey(paths, box, MediaListColour, c.MediaListColour);
    WriteUserKey(paths, box, MediaListFontName, c.MediaListFontName);
    // Font sizes and flags go through the text helpers, which PresetProgramText uses too, so both
    // outputs spell them alike: "9.75", "True".
    WriteUserKey(paths, box, MediaListFontSize, numberText(c.MediaListFontSize));
    WriteUserKey(paths, box, MediaListFontBold, booleanText(c.MediaListFontBold));
    WriteUserKey(paths, box, MediaListFontItalic, booleanText(c.MediaListFontItalic));
    WriteUserKey(paths, box, HighlightedLineColour, c.HighlightedLineColour);
    WriteUserKey(paths, box, WindowColour, c.WindowColour);
    WriteUserKey(paths, box, MainFont, c.MainFont);
    WriteUserKey(paths, box, MainFontSize, numberText(c.MainFontSize));
}

FileAssociations::Association FileTypeAssociation(const ProgramPaths &paths, FileType type)
{
    const FileTypeRow &row = fileTypes[int(type)];
    // No separator is added between folder and program name, so AppFolder has to end in one. The
    // file names start out empty.
    FileAssociations::Association a{paths.AppFolder + QLatin1String(row.program), QLatin1String(row.className),
                                    QLatin1String(row.description), QLatin1String(row.extension), {}};
    // Only the configuration type is also tied to particular file names; for levels the list stays
    // empty and the extension alone counts.
    if (type == FileType::Conf)
        a.fileNames = ConfFileNames(paths);
    return a;
}

bool AssociateFileType(const ProgramPaths &paths, MessageBoxFields &box, FileType type)
{
    const FileAssociations::Association a = FileTypeAssociation(paths, type);
    cRegistry registry;
    if (registry.CreateEXEAssociation(a.programPath, a.className, a.description, a.extension,
                                      QStringLiteral("&Open"), false, QStringLiteral("&Print"), false,
                                      QStringLiteral("&New"), false, QString(), 0, a.fileNames))
        return true;
    // A reference to the error held by registry, so it is used before registry goes out of scope.
    const RegistryError &error = registry.LastError();
    // Insert A is the extension with its dot, such as ".CONF". Insert B is the reason, or the
    // general description when no reason was given.
    ShowMessage(box, 135, u'.' + a.extension, error.Reason.isEmpty() ? error.Description : error.Reason);
    return false;
}

// Needs no program paths, since the registration is found by its class name alone. A failure is
// shown with the same message 135 as in AssociateFileType, and the caller gets false.
bool RemoveFileTypeAssociation(MessageBoxFields &box, FileType type)
{
    const FileTypeRow &row = fileTypes[int(type)];
    const Result removed = FileAssociations::Unregister(QLatin1String(row.className));
    if (!removed.ok)
        ShowMessage(box, 135, u'.' + QLatin1String(row.extension), removed.reason);
    return removed.ok;
}

bool IsFileTypeAssociated(FileType type)
{
    return FileAssociations::IsRegistered(QLatin1String(fileTypes[int(type)].className));
}

// Writes the colours as one case branch of program text that assigns numbered s(...) elements. The
// label "X" is fixed, and the last line has no line break, unlike those before it.
QString PresetProgramText(const ColourSettings &c)
{
    QString text = QStringLiteral("\tcase X\n");
    // Advances by three per class, so the second class fills s(3), s(4) and s(5). The media list
    // starts at s(50), so there is room for 16 classes, which end at s(47); a 17th would reach
    // s(50).
    int n = 0;
    for (const ClassColours &k : c.Classes) {
        text += QStringLiteral("\t\ts(%1)=%2:s(%3)=%4:s(%5)=%6\n")
                    .arg(n).arg(k.Colour).arg(n + 1).arg(k.BackColour).arg(n + 2).arg(k.Style);
        n += 3;
    }
    // The font name is inserted last, so a "%" followed by a digit in it is not taken for a
    // placeholder.
    text += QStringLiteral("\t\ts(50)=%1:s(51)=%2:s(52)=\"%3\"\n")
                .arg(c.MediaListBackColour).arg(c.MediaListColour).arg(c.MediaListFontName);
    text += QStringLiteral("\t\ts(53)=%1:s(54)=%2:s(55)=%3:s(56)=%4\n")
                .arg(numberText(c.MediaListFontSize), booleanText(c.MediaListFontBold),
                     booleanText(c.MediaListFontItalic))
                .arg(c.HighlightedLineColour);
    // The font name and size are filled in by one call, which replaces both in a single pass; a
    // "%3" inside the font name would stay as it is.
    text += QStringLiteral("\t\ts(98)=%1:s(99)=\"%2\":s(100)=%3")
                .arg(c.WindowColour).arg(c.MainFont, numberText(c.MainFontSize));
    return text;
}
