// The rules of the configuration checker and the small name helpers: the faults of a configuration
// line, headline lines, safe names and the name of a graphics set.
#pragma once
#include "DocumentTabs.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <type_traits>
#include <vector>

class GameKeys;

namespace MiscFunctions {

// How the main window's picture lists spell a file name: the name itself where a list holds it so,
// else a listed name that differs from it in case only, else "". The game on Linux finds a file only
// by its own spelling. Made from a function that answers only whether a list holds a name in any
// case, every case passes.
class PictureLookup {
public:
    PictureLookup() = default;
    template <typename Spelling>
        requires std::is_invocable_r_v<QString, const Spelling &, const QString &>
    PictureLookup(Spelling spelling) : m_spelling(std::move(spelling))
    {
    }
    template <typename Listed>
        requires(std::is_invocable_r_v<bool, const Listed &, const QString &>
                 && !std::is_invocable_r_v<QString, const Listed &, const QString &>)
    PictureLookup(Listed listed)
        : m_spelling([listed = std::move(listed)](const QString &name) { return listed(name) ? name : QString(); })
    {
    }
    QString Spelling(const QString &fileName) const { return m_spelling ? m_spelling(fileName) : QString(); }

private:
    std::function<QString(const QString &)> m_spelling;
};

// What is wrong with a picture a graphics line names, as the game looks for it: "" when the lists
// hold it as written, or hold the PNG of a ".pcx" name (the game loads that in its place).
QString PictureFault(const QString &picture, const PictureLookup &pictures);

// What is wrong with the form of one line of a configuration file, in the order it is checked; empty
// when the line passes. The line is read as the game reads it (see SplitConfLine): a key alone or an
// empty value passes where the game keeps it (help texts, the editor palette, "end"). Pictures are
// looked up only in a graphics document (see PictureFault).
QStringList ConfLineFaults(const QString &line, DocumentMode mode, const PictureLookup &pictureListed);
inline QStringList ConfLineFaults(const QString &line, bool graphicsDocument, const PictureLookup &pictureListed)
{
    return ConfLineFaults(line, graphicsDocument ? Graphics : Text, pictureListed);
}

// One thing the checker says of a line: where it stands (columns of the line given), the message as
// shown, and whether the game reads the line all the same, only not as it may be meant (a note).
struct ConfLineFinding {
    int column = 0, length = 0;
    QString message;
    bool note = false;
};
// Everything the checker says of one line (lines joined by "\" as one), in the order reported: its
// form, its picture, then with keys what the game would read otherwise. Check For Errors lists these
// for the line it stops on; the underlining as you type marks each where it stands.
std::vector<ConfLineFinding> ConfLineReport(QStringView line, DocumentMode mode, const GameKeys *keys,
                                            const PictureLookup &pictureListed);
// The same findings where they stand, without the messages of the keys' findings: their suggestions
// search every key the game knows, which the underlining needs only when one is pointed at.
std::vector<ConfLineFinding> ConfLinePlaces(QStringView line, DocumentMode mode, const GameKeys *keys,
                                            const PictureLookup &pictureListed);

// The first faulty line of a text and what is wrong with it: the form faults, then what the game
// would read otherwise (with keys, their messages and suggestions). Lines joined by "\" are checked
// as one, reported at their first line; worked(n) tells of n more lines done. Where every line passes
// but the game reads a line otherwise than it may be meant (a note), that line and its notes come
// back with notesOnly set.
struct ConfFault {
    int line = -1;  // -1: every line passes without a note
    int next = -1;  // the line after it and the lines it joins
    QStringList faults;
    bool notesOnly = false;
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
