// What the game knows of each configuration file: its keys and value words, read from the shipped
// list or from a game's own printed defaults, and the findings of a line checked against them.
#pragma once
#include "DocumentTabs.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <functional>
#include <memory>
#include <vector>

// One line as the game reads it: "#" starts a comment, the separator is the first ":" or "=", else
// the first blank; blanks around key and value are cut. Columns count in the line given.
struct ConfLineParts {
    bool empty = true;       // blanks and a comment only
    bool separated = false;  // a separator stands after the key
    bool colon = false;      // that separator is ":" or "="
    int separator = -1;      // its column
    int keyStart = 0, keyLength = 0, valueStart = 0, valueLength = 0;
    QStringView key(QStringView line) const { return line.mid(keyStart, keyLength); }
    QStringView value(QStringView line) const { return line.mid(valueStart, valueLength); }
};
ConfLineParts SplitConfLine(QStringView line);

// Whether a line ends in the "\" that joins the next line to it. The game reads a line up to a NUL
// byte, if it holds one, so the "\" must stand before it.
bool JoinsNextLine(QStringView line);
// What a line that joins the next one gives to the joined line: up to a NUL byte, without its line
// end and its "\".
QStringView JoinedPart(QStringView line);
// The line at `line` with the lines that its trailing "\" joins to it, as the game reads them as one;
// next becomes the line after them. lineAt gives a line's text; count is the number of lines.
QString JoinedConfLine(const std::function<QString(int)> &lineAt, int count, int line, int *next);

// A picture file the game loads by its name (the one picture rule of PictureFiles).
bool IsGamePictureFile(QStringView name);

// Edit distance with neighbouring letters swapped counting as one edit.
int EditDistance(QStringView a, QStringView b);

class GameKeys;

// Something the game would read otherwise than the line says, at columns of the line.
struct ConfFinding {
    // OtherMode is a note: the game reads the line, but not all of it.
    enum Kind { UnknownKey, BadWord, BadNumber, BadBoolean, BadPicture, BadSound, OtherMode };
    Kind kind = UnknownKey;
    int column = 0, length = 0;
    QString word;    // the key or the value word
    QString list;    // BadWord: the word list it should be from ("anim_mode", "element", "font", ...)
    QString reading; // BadNumber, BadBoolean: what the game makes of it; OtherMode: the mode it keeps;
                     // BadSound: "sound" or "music"
    bool IsNote() const { return kind == OtherMode; }
    // The message without suggestions.
    QString Message() const;
};

class GameKeys {
public:
    // The shipped list: sections that start with "@name" lines (see scripts/make-game-keys).
    static std::shared_ptr<const GameKeys> FromList(const QString &text);
    // These keys with a game's own printed defaults in place of the list's, for the modes given.
    std::shared_ptr<const GameKeys> WithDumps(const QHash<int, QString> &dumpByMode) const;

    bool KnowsKey(DocumentMode mode, QStringView key) const;
    // The findings of one line (a line joined by "\" as one); none for text documents.
    std::vector<ConfFinding> LineFindings(DocumentMode mode, QStringView line) const;
    // The same for a line already split.
    std::vector<ConfFinding> LineFindings(DocumentMode mode, QStringView line, const ConfLineParts &parts) const;
    // The nearest known keys or words, best first, at most three.
    QStringList Suggestions(DocumentMode mode, const ConfFinding &finding) const;
    // The message with its suggestions: "... : did you mean 'a' or 'b'?"
    QString Describe(DocumentMode mode, const ConfFinding &finding) const;

private:
    struct FileKeys {
        QSet<QString> exact;  // every key of the printed defaults
        QSet<QString> bases;  // keys that name a file: they take every property keyword
        // The printed defaults, shared: their keys in both sets are views of it, not copies.
        QString source;
    };
    struct KeyShape {
        bool known = false;
        bool definition = false;  // names a file
        QStringView property;     // the property keyword at its end, if any
    };
    // lines are views of source.
    void addDump(DocumentMode mode, const QString &source, const QList<QStringView> &lines);
    void noteDottedHeads();
    void addHeaderKeys(DocumentMode mode);
    KeyShape shapeOf(DocumentMode mode, QStringView key) const;
    bool dynamicBase(DocumentMode mode, QStringView base) const;
    void checkValue(DocumentMode mode, const KeyShape &shape, QStringView value, int column,
                    std::vector<ConfFinding> &findings) const;
    const QStringList &wordList(const QString &name) const;

    std::array<FileKeys, DocumentModeCount> m_files;
    QSet<QString> m_dottedHeads;  // what comes before the first dot of element tokens that hold one
    QSet<QString> m_elements, m_actions, m_directions, m_specials, m_classes, m_fonts, m_artwork, m_always;
    std::array<QHash<QString, QString>, DocumentModeCount> m_typed;  // property or key -> its type
    QHash<QString, QStringList> m_words;  // value word lists by name, with "element" and "font"
    QStringList m_mainAnimModes;           // the anim_mode words that are not flags, in the game's order
    // Whether a key's part before its property is one the game reads, as worked out so far.
    mutable std::array<QHash<QString, bool>, DocumentModeCount> m_knownBases;
};
