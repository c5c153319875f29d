// The regular expressions of the editor's find and replace: the ECMAScript patterns the Find window has
// always taken, searched within one line at a time by the PCRE2 engine under QRegularExpression; so
// "^" and "$" are a line's start and end and no match runs over a line break. The engine keeps no
// stack of its own per character, so a line of any length is searched; a search that would need more
// than the engine's limits stops with LimitReached.
#pragma once
#include <QRegularExpression>
#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

class EditorRegex {
public:
    // Groups 0 (the whole match) to 9 as offsets into the line; an unmatched group is -1, -1.
    struct Match {
        qsizetype start = 0, end = 0;
        std::array<std::pair<qsizetype, qsizetype>, 10> groups{};
    };
    // A line as the engine takes it: a lone surrogate (no character of any text) becomes U+FFFD, so
    // that offsets stay those of the line.
    class Line {
    public:
        explicit Line(QString text);
        const QString &text() const { return m_text; }
        qsizetype size() const { return m_text.size(); }

    private:
        QString m_text;
    };
    // Thrown by Find when the search of a line needs more steps or memory than the engine allows.
    struct LimitReached {};
    enum class Mode { Search, NonEmptyAtStart, WholeSpan };

    EditorRegex(const QString &pattern, bool matchCase);

    bool IsValid() const { return m_error.isEmpty(); }
    // Why the pattern is no regular expression, in the user's words; "" when it is one.
    QString Error() const { return m_error; }

    // Within the part [from, to] of the line; the line before `from` is still seen by "^", "\b" and
    // look-behinds. Search: the first match. NonEmptyAtStart: a match of at least one character
    // that starts at `from`. WholeSpan: the part as a whole, if it is a match.
    std::optional<Match> Find(const Line &line, qsizetype from, qsizetype to, Mode mode = Mode::Search) const;

private:
    QRegularExpression m_search, m_nonEmpty, m_whole;
    QString m_error;
};

// A replacement text with "\0".."\9" for the match's groups, and "\a \b \f \n \r \t \v \\" for those
// characters; any other backslash stays as it is. Line breaks become the document's own.
class RegexReplacement {
public:
    RegexReplacement(const QString &replacement, QStringView lineBreak);
    QString For(const QString &line, const EditorRegex::Match &match) const;

private:
    struct Piece {
        QString literal;
        int group = -1;  // -1: the literal
    };
    std::vector<Piece> m_pieces;
};
