// Every key of user.ini, declared once with its section and the value the shipped user.ini holds;
// the readers fall back to that value where a key is missing or not a number.
#pragma once
#include <QString>
#include <vector>

struct ProgramPaths;
struct MessageBoxFields;

struct UserIniKey {
    const char *section;
    const char *key;
    const char *shipped;  // the shipped file's value, as written there
};

namespace UserIni {

// [Misc]
inline constexpr UserIniKey ShowLineNumbers{"Misc", "ShowLineNumbers", "1"};
inline constexpr UserIniKey ShowSpaces{"Misc", "ShowSpaces", "0"};
inline constexpr UserIniKey UseColour{"Misc", "UseColour", "1"};
inline constexpr UserIniKey SuperTab{"Misc", "SuperTab", "0"};
inline constexpr UserIniKey SpacerWidth{"Misc", "SpacerWidth", "40"};
inline constexpr UserIniKey LineCommentLineChar{"Misc", "LineCommentLineChar", "-"};
inline constexpr UserIniKey LineCommentSearchChar{"Misc", "LineCommentSearchChar", "="};
inline constexpr UserIniKey SortGotoList{"Misc", "SortGotoList", "0"};
inline constexpr UserIniKey UndoLimit{"Misc", "UndoLimit", "100"};
inline constexpr UserIniKey OpenSaveInLevelDir{"Misc", "OpenSaveInLevelDir", "0"};
inline constexpr UserIniKey BackupOnSave{"Misc", "BackupOnSave", "1"};
inline constexpr UserIniKey DisableSoundLaunch{"Misc", "DisableSoundLaunch", "0"};
inline constexpr UserIniKey QuickClose{"Misc", "QuickClose", "0"};
inline constexpr UserIniKey SafeSystemBASIC{"Misc", "SafeSystemBASIC", "1"};
inline constexpr UserIniKey MenuIcons{"Misc", "MenuIcons", "1"};
inline constexpr UserIniKey Gradients{"Misc", "Gradients", "1"};
inline constexpr UserIniKey RecentLimit{"Misc", "RecentLimit", "10"};
inline constexpr UserIniKey ProjectLimit{"Misc", "ProjectLimit", "10"};
inline constexpr UserIniKey FindHistoryLimit{"Misc", "FindHistoryLimit", "15"};
inline constexpr UserIniKey ReplaceHistoryLimit{"Misc", "ReplaceHistoryLimit", "15"};
inline constexpr UserIniKey RNDPath{"Misc", "RNDPath", ""};
inline constexpr UserIniKey FirstTime{"Misc", "1stTime", "1"};
inline constexpr UserIniKey UnderlineFaults{"Misc", "UnderlineFaults", "1"};
inline constexpr UserIniKey ReloadUnchangedFiles{"Misc", "ReloadUnchangedFiles", "0"};

// [Syntax Colours]: the 27 class keys in the order of the syntax classes, then the others.
inline constexpr UserIniKey SyntaxClassKeys[27] = {
    {"Syntax Colours", "ElementColour", "10485760"},
    {"Syntax Colours", "ElementBackColour", "16777215"},
    {"Syntax Colours", "ElementStyle", "1"},
    {"Syntax Colours", "ActionColour", "8388736"},
    {"Syntax Colours", "ActionBackColour", "16777215"},
    {"Syntax Colours", "ActionStyle", "0"},
    {"Syntax Colours", "GFXComColour", "8421376"},
    {"Syntax Colours", "GFXComBackColour", "16777215"},
    {"Syntax Colours", "GFXComStyle", "0"},
    {"Syntax Colours", "SpecialColour", "20640"},
    {"Syntax Colours", "SpecialBackColour", "16777215"},
    {"Syntax Colours", "SpecialStyle", "0"},
    {"Syntax Colours", "CommentColour", "32768"},
    {"Syntax Colours", "CommentBackColour", "16777215"},
    {"Syntax Colours", "CommentStyle", "2"},
    {"Syntax Colours", "OperatorsColour", "200"},
    {"Syntax Colours", "OperatorsBackColour", "16777215"},
    {"Syntax Colours", "OperatorsStyle", "0"},
    {"Syntax Colours", "LineNumberColour", "6579300"},
    {"Syntax Colours", "LineNumberBackColour", "15526648"},
    {"Syntax Colours", "LineNumberBackStyle", "0"},
    {"Syntax Colours", "NormalColour", "0"},
    {"Syntax Colours", "NormalBackColour", "16777215"},
    {"Syntax Colours", "NormalStyle", "0"},
    {"Syntax Colours", "NumbersColour", "5898420"},
    {"Syntax Colours", "NumbersBackColour", "16777215"},
    {"Syntax Colours", "NumbersStyle", "0"},
};
inline constexpr UserIniKey WindowColour{"Syntax Colours", "WindowColour", "16777215"};
inline constexpr UserIniKey HighlightedLineColour{"Syntax Colours", "HighlightedLineColour", "13828095"};
inline constexpr UserIniKey MainFont{"Syntax Colours", "MainFont", "DejaVu Sans Mono"};
inline constexpr UserIniKey MainFontSize{"Syntax Colours", "MainFontSize", "10"};
inline constexpr UserIniKey MediaListBackColour{"Syntax Colours", "MediaListBackColour", "16777215"};
inline constexpr UserIniKey MediaListColour{"Syntax Colours", "MediaListColour", "0"};
inline constexpr UserIniKey MediaListFontName{"Syntax Colours", "MediaListFontName", "DejaVu Sans"};
inline constexpr UserIniKey MediaListFontSize{"Syntax Colours", "MediaListFontSize", "9"};
inline constexpr UserIniKey MediaListFontBold{"Syntax Colours", "MediaListFontBold", "False"};
inline constexpr UserIniKey MediaListFontItalic{"Syntax Colours", "MediaListFontItalic", "False"};

inline constexpr UserIniKey QuickElementTemplate[10] = {
    {"QuickElementTemplate", "0", "1"},
    {"QuickElementTemplate", "1", "1"},
    {"QuickElementTemplate", "2", "1"},
    {"QuickElementTemplate", "3", "1"},
    {"QuickElementTemplate", "4", "1"},
    {"QuickElementTemplate", "5", "0"},
    {"QuickElementTemplate", "6", "0"},
    {"QuickElementTemplate", "7", "0"},
    {"QuickElementTemplate", "8", "0"},
    {"QuickElementTemplate", "9", "0"},
};
inline constexpr UserIniKey AutoCompleteTemplate[4] = {
    {"AutoCompleteTemplate", "0", "1"},
    {"AutoCompleteTemplate", "1", "1"},
    {"AutoCompleteTemplate", "2", "1"},
    {"AutoCompleteTemplate", "3", "1"},
};
inline constexpr UserIniKey Nags[5] = {
    {"Nags", "0", "1"},
    {"Nags", "1", "1"},
    {"Nags", "2", "1"},
    {"Nags", "3", "1"},
    {"Nags", "4", "1"},
};

// [Find Options]: the find and replace dialog's choices, read at start and written at shutdown.
inline constexpr UserIniKey FindMatchCase{"Find Options", "MatchCase", "0"};
inline constexpr UserIniKey FindWholeWord{"Find Options", "WholeWord", "0"};
inline constexpr UserIniKey FindWrapAround{"Find Options", "WrapAround", "0"};
inline constexpr UserIniKey FindRegularExpression{"Find Options", "RegularExpression", "0"};

// [Window Positions]
inline constexpr UserIniKey WindowWidth{"Window Positions", "Width", "1000"};
inline constexpr UserIniKey WindowHeight{"Window Positions", "Height", "700"};
inline constexpr UserIniKey WindowLeft{"Window Positions", "Left", "80"};
inline constexpr UserIniKey WindowTop{"Window Positions", "Top", "60"};
inline constexpr UserIniKey WindowMax{"Window Positions", "Max", "0"};
// The side panel's width in pixels where the user dragged the splitter; 0 is the designed width.
inline constexpr UserIniKey SidePanelWidth{"Window Positions", "SidePanelWidth", "0"};

// [Coolbar Bands]: T, C, W and N of bands 1 to 7.
inline constexpr int ShippedCoolbarBands = 7;
inline constexpr UserIniKey CoolbarBandKeys[ShippedCoolbarBands][4] = {
    {{"Coolbar Bands", "T1", "file"}, {"Coolbar Bands", "C1", "tbFile"}, {"Coolbar Bands", "W1", "200"}, {"Coolbar Bands", "N1", "False"}},
    {{"Coolbar Bands", "T2", "edit"}, {"Coolbar Bands", "C2", "tbEdit"}, {"Coolbar Bands", "W2", "220"}, {"Coolbar Bands", "N2", "False"}},
    {{"Coolbar Bands", "T3", "find"}, {"Coolbar Bands", "C3", "tbFind"}, {"Coolbar Bands", "W3", "260"}, {"Coolbar Bands", "N3", "True"}},
    {{"Coolbar Bands", "T4", "quickfind"}, {"Coolbar Bands", "C4", "cmbFind"}, {"Coolbar Bands", "W4", "180"}, {"Coolbar Bands", "N4", "False"}},
    {{"Coolbar Bands", "T5", "view"}, {"Coolbar Bands", "C5", "tbView"}, {"Coolbar Bands", "W5", "120"}, {"Coolbar Bands", "N5", "False"}},
    {{"Coolbar Bands", "T6", "RnD"}, {"Coolbar Bands", "C6", "tbRnD"}, {"Coolbar Bands", "W6", "160"}, {"Coolbar Bands", "N6", "False"}},
    {{"Coolbar Bands", "T7", "extra"}, {"Coolbar Bands", "C7", "tbExtra"}, {"Coolbar Bands", "W7", "200"}, {"Coolbar Bands", "N7", "False"}},
};

// Every declared key, for the check that the declarations and the shipped file agree.
std::vector<UserIniKey> AllKeys();

}

// A whole number; a missing key or one that is not a whole number reads as the shipped value.
int ReadUserInt(const ProgramPaths &g, const UserIniKey &key);
// A number that may carry a fraction (sizes, positions), with the same fallback.
double ReadUserNumber(const ProgramPaths &g, const UserIniKey &key);
// "True" or "False" as the program writes them (also -1, 1 and 0), with the same fallback.
bool ReadUserBool(const ProgramPaths &g, const UserIniKey &key);
// A text as it stands; a missing key reads as the shipped text.
QString ReadUserText(const ProgramPaths &g, const UserIniKey &key);
// The key's value through WriteUserIni, with its failure report.
bool WriteUserKey(const ProgramPaths &paths, MessageBoxFields &box, const UserIniKey &key, const QString &value);
bool WriteUserKey(const ProgramPaths &paths, MessageBoxFields &box, const UserIniKey &key, int value);
