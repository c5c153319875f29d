// std::wregex over the editor's UTF-16 text, one code point at a time.
#include "EditorRegex.h"

#include "TextFile.h"

#include <iterator>
#include <regex>

namespace {

// Walks UTF-16 text by code points, as the pattern sees characters; a lone surrogate is one character.
// Offsets stay those of the text.
class CodePointIterator {
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = wchar_t;
    using difference_type = std::ptrdiff_t;
    using pointer = const wchar_t *;
    using reference = const wchar_t &;

    CodePointIterator() = default;
    CodePointIterator(const char16_t *text, qsizetype size, qsizetype at) : m_text(text), m_size(size), m_at(at) {}

    wchar_t operator*() const
    {
        const char16_t c = m_text[m_at];
        if (QChar::isHighSurrogate(c) && m_at + 1 < m_size && QChar::isLowSurrogate(m_text[m_at + 1]))
            return wchar_t(QChar::surrogateToUcs4(c, m_text[m_at + 1]));
        return wchar_t(c);
    }
    CodePointIterator &operator++()
    {
        m_at += QChar::isHighSurrogate(m_text[m_at]) && m_at + 1 < m_size && QChar::isLowSurrogate(m_text[m_at + 1]) ? 2 : 1;
        return *this;
    }
    CodePointIterator operator++(int)
    {
        CodePointIterator was = *this;
        ++*this;
        return was;
    }
    CodePointIterator &operator--()
    {
        m_at -= m_at >= 2 && QChar::isLowSurrogate(m_text[m_at - 1]) && QChar::isHighSurrogate(m_text[m_at - 2]) ? 2 : 1;
        return *this;
    }
    CodePointIterator operator--(int)
    {
        CodePointIterator was = *this;
        --*this;
        return was;
    }
    bool operator==(const CodePointIterator &other) const { return m_at == other.m_at; }
    qsizetype offset() const { return m_at; }

private:
    const char16_t *m_text = nullptr;
    qsizetype m_size = 0;
    qsizetype m_at = 0;
};

QString reasonOf(std::regex_constants::error_type code)
{
    using namespace std::regex_constants;
    switch (code) {
    case error_collate: return QStringLiteral("it names an unknown collating element");
    case error_ctype: return QStringLiteral("it names an unknown character class");
    case error_escape: return QStringLiteral("a backslash escapes nothing or an unknown character");
    case error_backref: return QStringLiteral("a back reference names a group that is not there");
    case error_brack: return QStringLiteral("a \"[\" has no \"]\"");
    case error_paren: return QStringLiteral("a \"(\" or \")\" has no partner");
    case error_brace: return QStringLiteral("a \"{\" has no \"}\"");
    case error_badbrace: return QStringLiteral("a count in \"{ }\" is not valid");
    case error_range: return QStringLiteral("a character range ends before it starts");
    case error_badrepeat: return QStringLiteral("\"*\", \"+\", \"?\" or \"{\" has nothing before it to repeat");
    default: return QStringLiteral("it is too large or too complex to search with");
    }
}

// The ASCII characters a match of the pattern must start with: its leading plain or escaped
// punctuation characters, up to the first that is repeated or is no plain character. None where an
// alternative could start otherwise.
QString leadingLiteral(const QString &pattern)
{
    static const QString special = QStringLiteral("\\^$.|?*+()[]{}");
    static const QString escapedPlain = QStringLiteral("\\^$.|?*+()[]{}/-");
    if (pattern.contains(u'|'))
        return {};
    QString prefix;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        QChar c = pattern[i];
        if (c == u'\\' && i + 1 < pattern.size() && escapedPlain.contains(pattern[i + 1]))
            c = pattern[++i];
        else if (special.contains(c) || c.unicode() > 127)
            break;
        if (i + 1 < pattern.size() && QStringLiteral("?*+{").contains(pattern[i + 1]))
            break;
        prefix += c;
    }
    return prefix;
}

}

struct EditorRegex::Compiled {
    std::wregex regex;
};

EditorRegex::EditorRegex(const QString &pattern, bool matchCase)
    : m_prefix(leadingLiteral(pattern)), m_case(matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive)
{
    if (pattern.isEmpty()) {
        m_error = QStringLiteral("it is empty");
        return;
    }
    auto flags = std::regex::ECMAScript;
    if (!matchCase)
        flags |= std::regex::icase;
    const std::wstring wide = pattern.toStdWString();
    try {
        m_compiled = std::make_unique<Compiled>(Compiled{std::wregex(wide, flags)});
    } catch (const std::regex_error &fault) {
        m_error = reasonOf(fault.code());
    }
}

EditorRegex::~EditorRegex() = default;
EditorRegex::EditorRegex(EditorRegex &&) noexcept = default;
EditorRegex &EditorRegex::operator=(EditorRegex &&) noexcept = default;

std::optional<EditorRegex::Match> EditorRegex::Find(const QString &text, const Span &span, Mode mode) const
{
    if (!m_compiled || span.from > span.to)
        return std::nullopt;
    if (mode == Mode::Search && !m_prefix.isEmpty()) {
        // The leftmost match starts at the first place of the prefix where the pattern matches.
        const QStringView part = QStringView(text).mid(span.from, span.to - span.from);
        for (qsizetype at = part.indexOf(m_prefix, 0, m_case); at >= 0; at = part.indexOf(m_prefix, at + 1, m_case))
            if (std::optional<Match> match = find(text, {span.lineStart, span.lineEnd, span.from + at, span.to}, Mode::NonEmptyAtStart))
                return match;
        return std::nullopt;
    }
    return find(text, span, mode);
}

std::optional<EditorRegex::Match> EditorRegex::find(const QString &text, const Span &span, Mode mode) const
{
    const auto *chars = reinterpret_cast<const char16_t *>(text.utf16());
    const CodePointIterator first(chars, span.lineEnd, span.from), last(chars, span.lineEnd, span.to);
    using namespace std::regex_constants;
    match_flag_type flags = match_default;
    if (span.from != span.lineStart)
        flags |= match_prev_avail;
    if (span.to != span.lineEnd)
        flags |= match_not_eol | match_not_eow;
    if (mode == Mode::NonEmptyAtStart)
        flags |= match_not_null | match_continuous;
    std::match_results<CodePointIterator> found;
    try {
        const bool matched = mode == Mode::WholeSpan ? std::regex_match(first, last, found, m_compiled->regex, flags)
                                                     : std::regex_search(first, last, found, m_compiled->regex, flags);
        if (!matched)
            return std::nullopt;
    } catch (const std::regex_error &) {
        // Too complex for this line: as the editor component, no match.
        return std::nullopt;
    }
    Match match;
    match.start = found[0].first.offset();
    match.end = found[0].second.offset();
    for (size_t g = 0; g < match.groups.size(); ++g) {
        const bool matched = g < found.size() && found[g].matched;
        match.groups[g] = matched ? std::pair{found[g].first.offset(), found[g].second.offset()} : std::pair<qsizetype, qsizetype>{-1, -1};
    }
    return match;
}

RegexReplacement::RegexReplacement(const QString &replacement, QStringView lineBreak)
{
    QString literal;
    const auto flush = [&] {
        if (!literal.isEmpty())
            m_pieces.push_back({WithLineBreaks(literal, lineBreak), -1});
        literal.clear();
    };
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement[i];
        if (c != u'\\' || i + 1 == replacement.size()) {
            literal += c;
            continue;
        }
        const QChar next = replacement[++i];
        if (next >= u'0' && next <= u'9') {
            flush();
            m_pieces.push_back({QString(), next.unicode() - u'0'});
            continue;
        }
        static constexpr char16_t escapes[][2] = {{u'a', u'\a'}, {u'b', u'\b'}, {u'f', u'\f'}, {u'n', u'\n'},
                                                  {u'r', u'\r'}, {u't', u'\t'}, {u'v', u'\v'}, {u'\\', u'\\'}};
        const auto *escape = std::find_if(std::begin(escapes), std::end(escapes), [&](const auto &e) { return e[0] == next; });
        if (escape != std::end(escapes)) {
            literal += QChar(escape[0][1]);
        } else {
            literal += c;
            --i;
        }
    }
    flush();
}

QString RegexReplacement::For(const QString &text, const EditorRegex::Match &match) const
{
    QString out;
    for (const Piece &piece : m_pieces) {
        if (piece.group < 0) {
            out += piece.literal;
            continue;
        }
        const auto [start, end] = match.groups[size_t(piece.group)];
        if (start >= 0)
            out += QStringView(text).mid(start, end - start);
    }
    return out;
}
