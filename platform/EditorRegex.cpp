// The editor's patterns on QRegularExpression: the ECMAScript forms that PCRE2 spells otherwise are
// spelt its way first, and the engine's own errors and limits become the user's messages.
#include "EditorRegex.h"

#include "TextFile.h"

#include <algorithm>
#include <iterator>

namespace {

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The length of a count "{2}", "{2,}" or "{1,3}" at `at`; 0 where there is none.
qsizetype countLength(const QString &pattern, qsizetype at)
{
    qsizetype i = at + 1;
    const auto digits = [&] {
        const qsizetype start = i;
        while (i < pattern.size() && pattern[i].isDigit() && pattern[i].unicode() < 128)
            ++i;
        return i > start;
    };
    if (!digits())
        return 0;
    if (i < pattern.size() && pattern[i] == u',') {
        ++i;
        digits();
    }
    return i < pattern.size() && pattern[i] == u'}' ? i + 1 - at : 0;
}

struct Translated {
    QString pattern, error;
};

// An ECMAScript pattern in PCRE2's spelling: "\uXXXX" is "\x{XXXX}", "\v" the vertical tab only (in
// PCRE2 it is every vertical space), "[]" matches nothing and "[^]" any character. A "{" that starts
// no count is a fault, as in ECMAScript, where PCRE2 would take it as itself.
Translated fromEcmaScript(const QString &pattern)
{
    Translated out;
    out.pattern.reserve(pattern.size() + 8);
    bool inClass = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        const QStringView rest = QStringView(pattern).mid(i);
        if (c == u'\\' && i + 1 < pattern.size()) {
            const QChar next = pattern[i + 1];
            if (next == u'u' && i + 6 <= pattern.size() && std::all_of(pattern.begin() + i + 2, pattern.begin() + i + 6, isHexDigit)) {
                out.pattern += QStringLiteral("\\x{") + pattern.mid(i + 2, 4) + u'}';
                i += 6;
            } else if (next == u'v') {
                out.pattern += u"\\x{0B}";
                i += 2;
            } else {
                out.pattern += rest.left(2);
                i += 2;
            }
            continue;
        }
        if (inClass) {
            // A named class "[:alpha:]" keeps its own "]".
            const qsizetype named = rest.startsWith(u"[:") ? rest.indexOf(u":]", 2) : -1;
            if (named > 0) {
                out.pattern += rest.left(named + 2);
                i += named + 2;
                continue;
            }
            inClass = c != u']';
        } else if (rest.startsWith(u"[]")) {
            out.pattern += u"(?!)";
            i += 2;
            continue;
        } else if (rest.startsWith(u"[^]")) {
            out.pattern += u"[\\s\\S]";
            i += 3;
            continue;
        } else if (c == u'[') {
            inClass = true;
            // A "]" first in a class would be a character in PCRE2; ECMAScript has none there.
            const qsizetype head = rest.startsWith(u"[^") ? 2 : 1;
            out.pattern += rest.left(head);
            i += head;
            continue;
        } else if (c == u'{') {
            const qsizetype length = countLength(pattern, i);
            if (length == 0) {
                out.error = QStringLiteral("a \"{\" starts no count such as {2} or {1,3}");
                return out;
            }
            out.pattern += rest.left(length);
            i += length;
            continue;
        }
        out.pattern += c;
        ++i;
    }
    return out;
}

// The engine's reason in the user's words where it is a common one; its own words otherwise.
QString reasonOf(const QString &engineReason)
{
    static const struct {
        const char *engine, *user;
    } reasons[] = {
        {"missing terminating ] for character class", "a \"[\" has no \"]\""},
        {"missing closing parenthesis", "a \"(\" has no \")\""},
        {"unmatched closing parenthesis", "a \")\" has no \"(\""},
        {"quantifier does not follow a repeatable item", "\"*\", \"+\", \"?\" or \"{\" has nothing before it to repeat"},
        {"\\ at end of pattern", "a backslash at the end escapes nothing"},
        {"reference to non-existent subpattern", "a back reference names a group that is not there"},
        {"range out of order in character class", "a character range ends before it starts"},
        {"unrecognized character follows \\", "a backslash escapes an unknown character"},
    };
    for (const auto &reason : reasons)
        if (engineReason == QLatin1String(reason.engine))
            return QString::fromUtf8(reason.user);
    return engineReason;
}

QRegularExpression compiled(const QString &pattern, bool matchCase)
{
    return QRegularExpression(pattern, matchCase ? QRegularExpression::NoPatternOption : QRegularExpression::CaseInsensitiveOption);
}

}

EditorRegex::Line::Line(QString text) : m_text(std::move(text))
{
    if (QStringView(m_text).isValidUtf16())
        return;
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        const QChar c = m_text[i];
        if (c.isHighSurrogate() && i + 1 < m_text.size() && m_text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            m_text[i] = QChar::ReplacementCharacter;
    }
}

EditorRegex::EditorRegex(const QString &pattern, bool matchCase)
{
    if (pattern.isEmpty()) {
        m_error = QStringLiteral("it is empty");
        return;
    }
    const Translated translated = fromEcmaScript(pattern);
    if (!translated.error.isEmpty()) {
        m_error = translated.error;
        return;
    }
    m_search = compiled(translated.pattern, matchCase);
    if (!m_search.isValid()) {
        m_error = reasonOf(m_search.errorString());
        return;
    }
    // "\E" ends a "\Q" quote that the pattern may leave open, and is nothing otherwise. "(?!\G)" is
    // true only away from where the match began: a match of at least one character.
    const QString group = QStringLiteral("(?:") + translated.pattern + QStringLiteral("\\E)");
    m_nonEmpty = compiled(group + QStringLiteral("(?!\\G)"), matchCase);
    m_whole = compiled(group + QStringLiteral("\\z"), matchCase);
}

std::optional<EditorRegex::Match> EditorRegex::Find(const Line &line, qsizetype from, qsizetype to, Mode mode) const
{
    if (!IsValid() || from < 0 || from > to || to > line.size())
        return std::nullopt;
    const QRegularExpression &regex = mode == Mode::Search ? m_search : mode == Mode::NonEmptyAtStart ? m_nonEmpty : m_whole;
    QRegularExpression::MatchOptions options = QRegularExpression::DontCheckSubjectStringMatchOption;
    if (mode != Mode::Search)
        options |= QRegularExpression::AnchorAtOffsetMatchOption;
    const QRegularExpressionMatch found = regex.match(QStringView(line.text()).left(to), from, QRegularExpression::NormalMatch, options);
    // A search that ended in an error of the engine: its match or memory limit.
    if (!found.isValid())
        throw LimitReached{};
    if (!found.hasMatch())
        return std::nullopt;
    Match match;
    match.start = found.capturedStart();
    match.end = found.capturedEnd();
    for (int g = 0; g < int(match.groups.size()); ++g) {
        const bool matched = g <= found.lastCapturedIndex() && found.capturedStart(g) >= 0;
        match.groups[size_t(g)] = matched ? std::pair{found.capturedStart(g), found.capturedEnd(g)} : std::pair<qsizetype, qsizetype>{-1, -1};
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

QString RegexReplacement::For(const QString &line, const EditorRegex::Match &match) const
{
    QString out;
    for (const Piece &piece : m_pieces) {
        if (piece.group < 0) {
            out += piece.literal;
            continue;
        }
        const auto [start, end] = match.groups[size_t(piece.group)];
        if (start >= 0)
            out += QStringView(line).mid(start, end - start);
    }
    return out;
}
