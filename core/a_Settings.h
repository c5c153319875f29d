// The ini access of the main program: every ini read through GetIni, every user.ini write through
// WriteUserIni.
#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

struct ProgramPaths;
struct MessageBoxFields;
struct ModeLanguageTables;

// The key from DataFolder + base + ".ini" (user.ini from wherever it lives); "[NOT FOUND]" when missing.
QString GetIni(const ProgramPaths &g, const QString &section, const QString &key, const QString &iniBaseName);

// Every key of one section of DataFolder + base + ".ini", under lower-case names; for callers that read
// many keys of a section (a missing key is simply absent).
QHash<QString, QString> GetIniSection(const ProgramPaths &g, const QString &section, const QString &iniBaseName);

// The game's seven configuration file names ("graphicsinfo.conf", ...) in mode order, from compat.ini.
QStringList ConfFileNames(const ProgramPaths &g);
// ConfNames from compat.ini: the entry of Text empty, each other the game's file name of that mode.
void FillConfNames(const ProgramPaths &paths, ModeLanguageTables &tables);

// Value first. False when the write failed; the failure is shown as message 130, once per
// UserIniAction (a write outside any is an action of its own).
bool WriteUserIni(const ProgramPaths &paths, MessageBoxFields &box, const QString &value, const QString &section,
                  const QString &key);

// One user action that writes several user.ini keys (Apply, the recent list, a project, the
// histories): while the outermost lives, only its first failed write is reported, so a user.ini that
// cannot be written gives one box per action rather than one per key, and the next action reports
// again.
class UserIniAction {
public:
    UserIniAction();
    ~UserIniAction();
    UserIniAction(const UserIniAction &) = delete;
    UserIniAction &operator=(const UserIniAction &) = delete;
};

// Whole sections of user.ini as "key=value" entries each ended by a NUL character.
QString ReadUserIniSection(const ProgramPaths &g, const QString &section);
bool WriteUserIniSection(const ProgramPaths &paths, MessageBoxFields &box, const QString &section,
                         const QString &entries);

struct EditorGlobals;

// The look of the side panel's file lists.
struct MediaListLook {
    int backColour = 0, foreColour = 0;  // Windows colour references
    QString fontName;
    double fontSize = 0;
    bool bold = false, italic = false;
};

// What loading the settings applies to the main window; the main window implements it. Bands count
// from 1; view switches and option checks are numbered as in the View menu and the option table.
class SettingsView {
public:
    virtual ~SettingsView() = default;
    // [Syntax Colours] onto the editor of tab 0, copied to the other document editors.
    virtual void ApplySyntaxColours() = 0;
    virtual void SetHighlightedLineColour(int colour) = 0;
    virtual void ApplyMediaListLook(const MediaListLook &look) = 0;
    virtual void ShowMenuStrips(bool visible) = 0;
    // Switch 1..4 (line numbers, spaces, colours, super tab): the menu check for 1, the tbView button.
    virtual void SetViewSwitch(int number, int value) = 0;
    // Switch 1..5 onto every document editor.
    virtual void ApplyOptionChecks(int number, int value) = 0;
    virtual void ShowRndFolder(const QString &folder) = 0;
    virtual void DisableRndFileList() = 0;
    virtual void ShowLevelsFolder(const QString &folder) = 0;

    virtual void SetCoolbarVisible(bool visible) = 0;
    virtual int CoolbarBandCount() const = 0;
    virtual QString BandTag(int band) const = 0;
    virtual QString BandChild(int band) const = 0;  // the child control's name
    virtual int BandWidth(int band) const = 0;
    virtual bool BandNewRow(int band) const = 0;
    virtual void SetBandTag(int band, const QString &tag) = 0;
    virtual void SetBandChild(int band, const QString &controlName) = 0;
    virtual void SetBandWidth(int band, int width) = 0;
    virtual void SetBandNewRow(int band, bool newRow) = 0;

    // 0 normal, 1 minimised, 2 maximised.
    virtual void SetWindowState(int state) = 0;
    virtual void SetWindowGeometry(double left, double top, double width, double height) = 0;  // pixels
    virtual void SetWasMaximised(bool maximised) = 0;
};

// The controls that may be a coolbar band's child: the six toolbars and the find box.
const QStringList &CoolbarBandChildren();

// The find and replace histories and the find dialog's choices from user.ini into the editors' global
// object; an empty history leaves the one it holds.
void LoadEditorHistories(const ProgramPaths &g, EditorGlobals &editorGlobals);
void LoadWindowPosition(const ProgramPaths &g, SettingsView &view);
void LoadCoolbarBands(const ProgramPaths &g, SettingsView &view);
// The find and replace dialog's choices, which LoadUserSettings reads; false when user.ini could not
// be written (reported as above).
bool SaveFindOptions(const ProgramPaths &paths, MessageBoxFields &box, const EditorGlobals &editorGlobals);
// False when user.ini could not be written (reported once per UserIniAction as message 130).
bool SaveCoolbarBands(const ProgramPaths &paths, MessageBoxFields &box, const SettingsView &view);
