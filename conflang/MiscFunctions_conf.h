// The rules of the configuration checker and the small name helpers: the faults of a configuration
// line, headline lines, safe names and the name of a graphics set.
#pragma once
#include "DocumentTabs.h"

#include <QString>
#include <QStringList>
#include <functional>

class GameKeys;

namespace MiscFunctions {

// Whether a picture file name is in one of the main window's picture lists.
using PictureLookup = std::function<bool(const QString &fileName)>;

// What is wrong with the form of one line of a configuration file, in the order it is checked; empty
// when the line passes. The line is read as the game reads it (see SplitConfLine): a key alone or an
// empty value passes where the game keeps it (help texts, the editor palette, "end"). Pictures
// (".pcx" values) are looked up only in a graphics document.
QStringList ConfLineFaults(const QString &line, DocumentMode mode, const PictureLookup &pictureListed);
inline QStringList ConfLineFaults(const QString &line, bool graphicsDocument, const PictureLookup &pictureListed)
{
    return ConfLineFaults(line, graphicsDocument ? Graphics : Text, pictureListed);
}

// The first faulty line of a text and what is wrong with it: the form faults, then what the game
// would read otherwise (with keys, their messages and suggestions). Lines joined by "\" are checked
// as one, reported at their first line; worked(n) tells of n more lines done.
struct ConfFault {
    int line = -1;  // -1: every line passes
    int next = -1;  // the line after it and the lines it joins
    QStringList faults;
};
ConfFault FirstConfFault(const std::function<QString(int)> &lineAt, int count, DocumentMode mode,
                         const GameKeys *keys, const PictureLookup &pictureListed,
                         const std::function<void(int lines)> &worked = {});

// The letter elements that spell a headline, one line each ("char_h", "char_space", "char_minus");
// characters other than letters, digits, blanks and "-" give none. Nothing for an empty text or one
// of 51 characters or more.
QStringList HeadlineLines(const QString &text);

// Every character but "a".."z", "A".."Z", "0".."9", "-", "_", "[" and "]" becomes "_".
QString CleanName(const QString &text);

// The lower-cased innermost folder name of a path that is not "graphics"; "" when there is none or
// when an empty name (two separators in a row) is met first. "\" and "/" both separate.
QString GetGraphicsSetName(const QString &folderPath);

}
