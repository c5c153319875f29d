// The regular expressions of the editor's find and replace: ECMAScript patterns as std::wregex takes
// them, matched within one line at a time, as the editor component's C++11 search matches them; so
// "^" and "$" are a line's start and end and no match runs over a line break.
#pragma once
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class EditorRegex {
public:
    // Groups 0 (the whole match) to 9 as offsets into the searched text; an unmatched group is -1, -1.
    struct Match {
        qsizetype start = 0, end = 0;
        std::array<std::pair<qsizetype, qsizetype>, 10> groups{};
    };
    // The part of a line that is searched: [from, to] within the line [lineStart, lineEnd] of text.
    // Outside the part the line is still seen by "^", "$" and "\b", as in the editor component.
    struct Span {
        qsizetype lineStart, lineEnd, from, to;
    };
    enum class Mode { Search, NonEmptyAtStart, WholeSpan };

    EditorRegex(const QString &pattern, bool matchCase);
    ~EditorRegex();
    EditorRegex(EditorRegex &&) noexcept;
    EditorRegex &operator=(EditorRegex &&) noexcept;

    bool IsValid() const { return m_error.isEmpty(); }
    // Why the pattern is no regular expression, in the user's words; "" when it is one.
    QString Error() const { return m_error; }

    // Search: the first match in the span. NonEmptyAtStart: a match of at least one character that
    // starts at the span's start. WholeSpan: the span as a whole, if it is a match.
    std::optional<Match> Find(const QString &text, const Span &span, Mode mode = Mode::Search) const;

private:
    std::optional<Match> find(const QString &text, const Span &span, Mode mode) const;

    struct Compiled;
    std::unique_ptr<Compiled> m_compiled;
    QString m_error;
    // The plain characters every match starts with, where the pattern has them: a search then tries
    // the pattern only where they stand, not at every character of a long text.
    QString m_prefix;
    Qt::CaseSensitivity m_case;
};

// A replacement text with "\0".."\9" for the match's groups, and "\a \b \f \n \r \t \v \\" for those
// characters; any other backslash stays as it is. Line breaks become the document's own.
class RegexReplacement {
public:
    RegexReplacement(const QString &replacement, QStringView lineBreak);
    QString For(const QString &text, const EditorRegex::Match &match) const;

private:
    struct Piece {
        QString literal;
        int group = -1;  // -1: the literal
    };
    std::vector<Piece> m_pieces;
};
