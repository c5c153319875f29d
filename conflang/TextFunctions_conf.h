// The line rules of the configuration tools: value padding, uncommenting, tidying, comment separators
// and the lines of a quick element.
#pragma once
#include <QString>
#include <QStringList>
#include <array>

struct GraphicBlockRecord;
struct ModeLanguageTables;
struct UserSettings;
class EditorControl;

namespace TextFunctions {

// The gap between a key (with its colon where the caller includes it) and its value: one tab with
// SuperTab on, else blanks up to the value column SpacerWidth; none once the key reaches it.
QString GetValuePadding(const UserSettings &settings, const QString &key);
// The same for a given form: a tab, or blanks that start the value in column valueColumn (from 1).
QString ValuePadding(bool tab, int valueColumn, const QString &key);

// The line without its first "#" (one only).
QString UncommentLine(const QString &line);
// A key line with its value aligned: the key up to and including its first ":" as it stands, the
// padding, then the value without blanks and control characters around it ("[MISSING VALUE!]" when
// nothing at all follows the colon). A line without ":" stays as it is.
QString TidyLine(const UserSettings &settings, const QString &line);

// "#" + LineCommentSearchChar + LineCommentLineChar: how every comment separator starts.
QString SeparatorPrefix(const UserSettings &settings);
bool IsCommentSeparator(const UserSettings &settings, const QString &line);
// The separator line for a title and an icon character; "" for an empty title.
QString CommentSeparatorLine(const UserSettings &settings, const QString &title, const QString &icon);
// The icon character of a cell of the icon sheet: 0 none, 1..10 "0".."9", 11..36 "a".."z", 37..62
// "A".."Z"; the icon picture of cell i is picture i + 1 of the comment-separator pictures.
QString SeparatorIconText(int cell);
constexpr int SeparatorIconCells = 63;
// Inserts a comment separator above the caret's line; the caret goes to the start of that line.
void MakeCommentSeparator(const UserSettings &settings, EditorControl &editor, const QString &title,
                          const QString &icon);

// The element name in a selected text: control characters and blanks gone, then one leading and one
// trailing "." or ":" dropped. "" when nothing is left.
QString QuickElementName(const QString &selection);
// A quick element's lines for a name, top to bottom: the head line with the picture file, then one
// line per property whose flag is 1 (start_frame left out at -1), from the graphic block values;
// flag 9 adds the three EDITOR lines.
QStringList QuickElementLines(const UserSettings &settings, const ModeLanguageTables &tables,
                              const GraphicBlockRecord &record, const QString &name, const std::array<int, 10> &flags);

}
