// The parts of the state that several parts of Quarlind share, under their given names.
#pragma once
#include "DocumentTabs.h"
#include "EditorGlobals.h"
#include "RandomSource.h"

#include <QString>
#include <QStringList>
#include <array>
#include <random>

class FileReadAhead;
class QWidget;

// The nine syntax classes, in the order of SyntaxColourArrays and of the [Syntax Colours] keys.
enum SyntaxClass { Element, Action, GFXCom, Special, Comment, Operators, LineNumber, Normal, Numbers };
constexpr int SyntaxClassCount = 9;

struct SyntaxColourArrays {
    std::array<int, SyntaxClassCount> FontStyleItems{};
    std::array<int, SyntaxClassCount> ColourItems{};
    std::array<int, SyntaxClassCount> BackItems{};
    std::array<QString, SyntaxClassCount * 3> UserIniKeys;  // 3c colour, 3c+1 background, 3c+2 style
};

// The four word lists of a document mode, in this order; each list has an empty entry 0.
enum KeywordRole { ElementList, ActionList, GraphicComList, SpecialList };
struct ModeKeywords {
    std::array<QStringList, 4> Lists;
    int count(KeywordRole role) const { return int(Lists[role].size()) - 1; }
};


// The element being previewed or edited, handed between the graphic block reader and writer, the
// frame picker and the macro language. Each of them sets the values it starts from itself (the first
// activation, the reader, the macro run), so a fresh record holds nothing.
struct GraphicBlockValues {
    QString pcx;              // the picture the values below belong to
    int xpos = 0, ypos = 0;   // first frame, in tiles
    int frames = 0;
    qint32 delay = 0;
    int start_frame = 0;      // -1: the block gives none
    QString anim_mode;        // lower case, without "reverse"
    int global_sync = 0;      // 1 "true", 0 "false"
    int offset = 0;
    QString name;
    QString element;          // the text in front of ".xpos:", the picker's caption
    int reverse = 0;          // -1 reversed; any other value not
};

// What the main window's first activation starts the record with.
GraphicBlockValues StartingGraphicBlock();

// The state comes in owned parts, one struct each; the whole state above the core derives from them
// all, so a holder of it passes it where a part is asked, and a function takes only the parts it uses.
// Every field starts as the program starts: empty, zero or false, unless the line says otherwise.
// A reset is one assignment of a fresh value, so no field is forgotten.

// Where the program and its files are.
struct ProgramPaths {
    QString AppFolder;     // the program's folder, ending in "/"
    QString DataFolder;    // AppFolder + "data/"
    QString MacroFolder;   // where the macro packages live, ending in "/"
    QString HelpExePath;
    QString HelpZipPath;
};

// The program's message box: what ShowMessage fills in, the answer, and the nag questions switched off.
struct MessageBoxFields {
    QString MsgTitle, MsgText, MsgButtons, MsgColour;
    QString MsgDefault;  // the caption of the button Return presses at first; the first when empty
    QWidget *MsgOwner = nullptr;  // the window a box belongs to and stays over; the active one when none
    int MsgIcon = 0;
    QString MsgResult;
    int MsgResultIndex = 0;
    std::array<int, 5> NagFlags{};
};

// The user's settings as the options dialog and user.ini hold them.
struct UserSettings {
    int RecentLimit = 0, ProjectLimit = 0, FindHistoryMax = 0, ReplaceHistoryMax = 0;
    int SpacerWidth = 0;
    QString LineCommentLineChar, LineCommentSearchChar;
    int ShowLineNumbers = 0, ShowSpaces = 0, UseColour = 0, SuperTab = 0, SortGotoList = 0,
        OpenSaveInLevelDir = 0, BackupOnSave = 0, DisableSoundLaunch = 0, QuickClose = 0,
        SafeSystemBASIC = 0, MenuIconsSetting = 0, Gradients = 0, UndoLimit = 0;
    int UnderlineFaults = 1;  // the checker underlines as the user types
    int ReloadUnchangedFiles = 0;  // a document without changes takes its file's new text from disk
    std::array<int, 10> QuickElementTemplate{};
    std::array<int, 4> AutoCompleteTemplate{};
    QStringList AnimModes;  // index 0 unused; 1..Count
};

// The document modes' languages: names, configuration files, word lists, colours.
struct ModeLanguageTables {
    std::array<QString, DocumentModeCount> ModeNames;
    std::array<QString, DocumentModeCount> ConfNames;
    std::array<QString, 10> GraphicPropertyKeys;
    SyntaxColourArrays SyntaxColours;
    std::array<ModeKeywords, DocumentModeCount> KeywordArrays;
    std::array<EditorLanguage, DocumentModeCount> ModeLanguages;
    QList<int> GraphicComFlags;
};

// The graphic block under the caret as the reader found it.
struct GraphicBlockRecord {
    bool CrumbledBlock = false;  // the edited block's head key ends in ".crumbled"
    GraphicBlockValues GraphicBlock;
    std::array<int, 9> GraphicBlockFound{};  // 1: that key was read from the block
    bool GraphicBlockLoaded = false;         // a preview at the caret found its picture
    std::array<int, 2> ElementLineNumbers{};  // the block's picture line, the caret's line
};

// The game: its program, its folders, its options, and whether it runs.
struct GameFolders {
    QString RndExePath, RndLevelsFolder, RavGfxFolder, RavSfxFolder;
    std::array<QString, 11> RndOptions;
    // True while the game runs: one run at a time.
    bool RndRunning = false;
};

// What the macro language shares with the windows and the file and zip drivers.
struct MacroSharedState {
    bool MacroStopFlag = false;
    // The one seedable random source: the frame picker's random mode, the Random and RandomSeed words,
    // "[rnd:" and "[newrandom]".
    RandomSource Random{std::random_device{}()};
    QStringList FoundFiles{QString()};  // the last folder listing; index 0 stays empty
    int FoundFileCount = 0;
    QStringList ZipEntryList;  // the entries of the last ZipListEntries, in the archive's order
    int ZipEntryCount = -1;    // index of the last entry of ZipEntryList; -1 while it is empty
    bool ZipSucceeded = false; // result of the last frmZip run
    QStringList ZipListFile;   // the listing "z.lst" of ZipListToFile, kept in memory; its reader clears it
    QString MacroEditPath;
};

// The main window's session: what its windows hand each other (the tabs and the current file are the
// document table's).
struct WindowSession {
    QWidget *FrmMainInstance = nullptr;
    QString CommandLine;
    // The command line's file, read ahead while the window is made; the first open of it takes it.
    FileReadAhead *CommandLineReadAhead = nullptr;
    qint64 StartTick = 0;
    bool StartupPending = false;
    quintptr MainWindowHandle = 0;
    int FirstRunPending = 0;
    bool InsertingHeader = false;
    int FlashTabIndex = 0;
    bool ProjectOpening = false;
    bool QuickPreviewMode = false;
    int PcxSource = 0;  // 1 Base list, 2 Extra list, 3 the game's graphics list, 4 a macro
    QString PcxFileName;
    QString PcxCaller;  // a macro's use of the frame picker: "PREVIEW" or a pick; cleared when it closes
    bool AviStripReady = false;  // while the image lab shows the AVI tool's tile strip
    std::array<int, 4> SavedListIndexes{};
    QString HelpTopicKey;
    // The quick map view's preview sheet: a name in previews/, or the default sheet's full path once
    // the view fell back to it.
    QString LevelPreviewName;
};

// The fixed tables that Main fills (ConfNames aside, which needs compat.ini).
void FillSyntaxColourArrays(ModeLanguageTables &g);
void FillModeNames(ModeLanguageTables &g);
void FillGraphicPropertyKeys(ModeLanguageTables &g);
