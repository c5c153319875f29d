// The rules of the configuration checker and the small name helpers: the faults of a configuration
// line, headline lines, safe names and the name of a graphics set.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace MiscFunctions {

// Whether a picture file name is in one of the main window's picture lists.
using PictureLookup = std::function<bool(const QString &fileName)>;

// What is wrong with one line of a configuration file, in the order it is checked; empty when the
// line passes. Pictures (".pcx" values) are looked up only in a graphics document.
QStringList ConfLineFaults(const QString &line, bool graphicsDocument, const PictureLookup &pictureListed);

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
