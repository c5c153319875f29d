// Find and replace with the global find text, replacement and options, a line at a time: a search reads
// only the lines it passes, and Replace All builds the new text of the changed span once.
#include "EditorControl.h"

#include <climits>
#include <deque>

namespace {

struct Found {
    EditorPosition start, end;
};

// The lines a search passes, read from the editor as it asks for them. Lines before the one asked for
// are dropped unless a Replace All still needs them from its last replacement on (keepFrom).
class LineWindow {
public:
    LineWindow(std::function<QString(int)> read, int count) : m_read(std::move(read)), m_count(count) {}
    int count() const { return m_count; }
    QString operator[](int line)
    {
        const int keep = std::min(line, m_keepFrom);
        while (!m_lines.empty() && m_first < keep) {
            m_lines.pop_front();
            ++m_first;
        }
        if (m_lines.empty() || line < m_first || line > m_first + int(m_lines.size())) {
            m_lines.clear();
            m_first = line;
        }
        while (line >= m_first + int(m_lines.size()))
            m_lines.push_back(m_read(m_first + int(m_lines.size())));
        return m_lines[size_t(line - m_first)];
    }
    void keepFrom(int line) { m_keepFrom = line; }

private:
    std::function<QString(int)> m_read;
    int m_count;
    std::deque<QString> m_lines;
    int m_first = 0;
    int m_keepFrom = INT_MAX;
};

bool wordEdgeBefore(const QString &line, qsizetype at)
{
    return at <= 0 || !IsEditorWordChar(line[at - 1]);
}

bool wordEdgeAfter(const QString &line, qsizetype at)
{
    return at >= line.size() || !IsEditorWordChar(line[at]);
}

qsizetype nextCharOffset(const QString &text, qsizetype at)
{
    return at + (at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate() ? 2 : 1);
}

// A literal find text, cut at its line breaks: a match of several parts ends one line, fills the lines
// between and starts the last.
struct Literal {
    QStringList parts;
    Qt::CaseSensitivity cs;
    bool wholeWord;

    int extraLines() const { return int(parts.size()) - 1; }

    // Whether the text is there from (line, column), where its first part ends the line.
    bool startsAt(LineWindow &lines, int line, const QString &first, qsizetype column) const
    {
        if (column < 0 || QStringView(first).mid(column).compare(parts.front(), cs) != 0)
            return false;
        if (wholeWord && !wordEdgeBefore(first, column))
            return false;
        for (int i = 1; i < extraLines(); ++i)
            if (QStringView(lines[line + i]).compare(parts[i], cs) != 0)
                return false;
        const QString last = lines[line + extraLines()];
        return last.startsWith(parts.back(), cs) && (!wholeWord || wordEdgeAfter(last, parts.back().size()));
    }
    Found at(int line, qsizetype column) const
    {
        if (extraLines() == 0)
            return {{line, int(column)}, {line, int(column + parts.front().size())}};
        return {{line, int(column)}, {line + extraLines(), int(parts.back().size())}};
    }
    bool wordAt(const QString &line, qsizetype at) const
    {
        return !wholeWord || (wordEdgeBefore(line, at) && wordEdgeAfter(line, at + parts.front().size()));
    }

    // The first match that starts at `from` or later and ends at `limit` at the latest.
    std::optional<Found> next(LineWindow &lines, EditorPosition from, EditorPosition limit) const
    {
        const QString &find = parts.front();
        for (int line = from.line; line <= limit.line && line + extraLines() < lines.count(); ++line) {
            const QString text = lines[line];
            const qsizetype start = line == from.line ? from.column : 0;
            if (extraLines() > 0) {
                const Found found = at(line, text.size() - find.size());
                if (found.end > limit)
                    return std::nullopt;
                if (found.start.column >= start && startsAt(lines, line, text, found.start.column))
                    return found;
                continue;
            }
            for (qsizetype column = text.indexOf(find, start, cs); column >= 0; column = text.indexOf(find, column + 1, cs)) {
                const Found found = at(line, column);
                if (found.end > limit)
                    return std::nullopt;
                if (wordAt(text, column))
                    return found;
            }
        }
        return std::nullopt;
    }

    // The last match that ends at `before` at the latest.
    std::optional<Found> previous(LineWindow &lines, EditorPosition before) const
    {
        const QString &find = parts.front();
        for (int line = before.line - extraLines(); line >= 0; --line) {
            const QString text = lines[line];
            if (extraLines() > 0) {
                const Found found = at(line, text.size() - find.size());
                if (found.end <= before && startsAt(lines, line, text, found.start.column))
                    return found;
                continue;
            }
            const qsizetype lastStart = (line == before.line ? before.column : text.size()) - find.size();
            for (qsizetype column = lastStart >= 0 ? text.lastIndexOf(find, lastStart, cs) : -1; column >= 0;
                 column = column > 0 ? text.lastIndexOf(find, column - 1, cs) : -1)
                if (wordAt(text, column))
                    return at(line, column);
        }
        return std::nullopt;
    }
};

// The matches of a line's part [from, to] in order, none overlapping, an empty one never twice at a
// place, as the standard's match iterator walks them; a match that `accept` refuses is passed over and
// the search goes on from its second character. True when `until` stopped the walk.
bool eachMatchInLine(const EditorRegex &regex, const EditorRegex::Line &line, qsizetype from, qsizetype to,
                     const std::function<bool(const EditorRegexMatch &)> &accept,
                     const std::function<bool(const EditorRegexMatch &)> &until)
{
    qsizetype pos = from;
    bool afterEmpty = false;
    while (pos <= to) {
        std::optional<EditorRegexMatch> match;
        if (afterEmpty) {
            afterEmpty = false;
            match = regex.Find(line, pos, to, EditorRegex::Mode::NonEmptyAtStart);
            if (!match) {
                if (pos >= to)
                    return false;
                pos = nextCharOffset(line.text(), pos);
                continue;
            }
        } else {
            match = regex.Find(line, pos, to);
            if (!match)
                return false;
        }
        if (!accept(*match)) {
            if (match->start >= to)
                return false;
            pos = nextCharOffset(line.text(), match->start);
            continue;
        }
        if (until(*match))
            return true;
        afterEmpty = match->start == match->end;
        pos = match->end;
    }
    return false;
}

// The new text of the span from the first replacement to the end of the last, built as the
// replacements come in order; the text between them is taken from the lines as they stand. Where
// each piece ends is counted as it goes, for the selection afterwards.
class ReplacedSpan {
public:
    ReplacedSpan(LineWindow &lines, QStringView lineBreak) : m_lines(lines), m_lineBreak(lineBreak) {}

    void add(const Found &found, const QString &replacement)
    {
        if (m_count++ == 0) {
            m_first = m_at = m_end = found.start;
        } else {
            copyTo(found.start);
        }
        m_lastStart = m_end;
        m_text += replacement;
        m_end = InsertionEnd(m_end, replacement);
        m_at = found.end;
        m_lines.keepFrom(m_at.line);
    }
    int count() const { return m_count; }
    const QString &text() const { return m_text; }
    // The span replaced: the first replacement's start to the last one's end.
    EditorPosition first() const { return m_first; }
    EditorPosition oldEnd() const { return m_at; }
    // Where the last replacement lies in the new text.
    Found last() const { return {m_lastStart, m_end}; }
    // Where a place after the span stands in the new text.
    EditorPosition moved(EditorPosition p) const
    {
        if (p.line == m_at.line)
            return {m_end.line, m_end.column + p.column - m_at.column};
        return {p.line + m_end.line - m_at.line, p.column};
    }

private:
    void copyTo(EditorPosition p)
    {
        while (m_at.line < p.line) {
            const QString line = m_lines[m_at.line];
            m_text += QStringView(line).mid(m_at.column);
            m_text += m_lineBreak;
            m_at = {m_at.line + 1, 0};
            m_end = {m_end.line + 1, 0};
        }
        const QString line = m_lines[p.line];
        m_text += QStringView(line).mid(m_at.column, p.column - m_at.column);
        m_end.column += p.column - m_at.column;
        m_at = p;
    }

    LineWindow &m_lines;
    QStringView m_lineBreak;
    QString m_text;
    int m_count = 0;
    EditorPosition m_first, m_at, m_end, m_lastStart;
};

Literal literalFind(const EditorGlobals &globals, QStringView lineBreak)
{
    return {WithLineBreaks(globals.FindText, lineBreak).split(lineBreak.toString()),
            globals.Options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive, globals.Options.wholeWord};
}

}

std::optional<EditorRegex> EditorControl::findPattern()
{
    EditorRegex regex(m_globals.FindText, m_globals.Options.matchCase);
    if (!regex.IsValid()) {
        m_findError = regex.Error();
        return std::nullopt;
    }
    return regex;
}

void EditorControl::clearFindFault()
{
    m_findError.clear();
    m_findStoppedLine = 0;
}

void EditorControl::noteFindStopped(int line)
{
    m_findStoppedLine = line + 1;
    m_findError = QStringLiteral("the search of line %1 needs more than the search engine allows").arg(line + 1);
}

// As the plain search, line by line: forwards the first match from the selection's end, backwards the
// last one that ends at the selection's start at the latest. An empty match where the caret already
// stands is passed over, so that each search moves on.
bool EditorControl::findNextRegex(bool forward, const EditorRegex &regex)
{
    LineWindow lines([this](int line) { return rawLine(line); }, rawLineCount());
    const EditorRange sel = GetSel();
    const EditorPosition selStart{sel.startLine, sel.startColumn}, selEnd{sel.endLine, sel.endColumn};
    std::optional<Found> found;
    int line = 0;
    const auto searchLine = [&](qsizetype from, qsizetype to, const EditorRegex::Line &text, bool takeFirst) {
        const auto accept = [&](const EditorRegexMatch &m) {
            const bool wholeWord = !m_globals.Options.wholeWord || (wordEdgeBefore(text.text(), m.start) && wordEdgeAfter(text.text(), m.end));
            return wholeWord && !(selStart == selEnd && m.start == m.end && EditorPosition{line, int(m.start)} == selStart);
        };
        eachMatchInLine(regex, text, from, to, accept, [&](const EditorRegexMatch &m) {
            found = Found{{line, int(m.start)}, {line, int(m.end)}};
            return takeFirst;
        });
    };
    const auto first = [&](EditorPosition from) {
        for (line = from.line; line < lines.count() && !found; ++line) {
            const EditorRegex::Line text(lines[line]);
            searchLine(line == from.line ? from.column : 0, text.size(), text, true);
        }
    };
    const auto last = [&](int fromLine, qsizetype beforeColumn) {
        for (line = fromLine; line >= 0 && !found; --line) {
            const EditorRegex::Line text(lines[line]);
            searchLine(0, line == fromLine ? std::min(beforeColumn, text.size()) : text.size(), text, false);
        }
    };
    try {
        if (forward)
            first(selEnd);
        else
            last(selStart.line, selStart.column);
        if (!found && m_globals.Options.wrapAround)
            forward ? first({0, 0}) : last(lines.count() - 1, INT_MAX);
    } catch (const EditorRegex::LimitReached &) {
        noteFindStopped(line);
        return false;
    }
    if (!found)
        return false;
    select(found->start, found->end);
    return true;
}

// Forwards from the selection's end; backwards a match that ends at the selection's start at the
// latest, as the editor component searches; around the text's end only with the wrap-around option.
// Not found: the selection stays.
bool EditorControl::FindNext(bool forward)
{
    clearFindFault();
    if (m_globals.FindText.isEmpty())
        return false;
    m_globals.RecordFind(m_globals.FindText);
    if (m_globals.Options.regularExpression) {
        const std::optional<EditorRegex> regex = findPattern();
        return regex && findNextRegex(forward, *regex);
    }
    const Literal find = literalFind(m_globals, LineBreak());
    LineWindow lines([this](int line) { return rawLine(line); }, rawLineCount());
    const EditorRange sel = GetSel();
    const EditorPosition selStart{sel.startLine, sel.startColumn}, selEnd{sel.endLine, sel.endColumn};
    const EditorPosition end = endOfText();
    std::optional<Found> found = forward ? find.next(lines, selEnd, end) : find.previous(lines, selStart);
    if (!found && m_globals.Options.wrapAround)
        found = forward ? find.next(lines, {0, 0}, end) : find.previous(lines, end);
    if (!found)
        return false;
    select(found->start, found->end);
    return true;
}

// The selection afterwards: the last replacement, or, within a selection, the selection grown or
// shrunk by the replacements. With no match nothing changes.
int EditorControl::ReplaceAll(bool inSelection)
{
    clearFindFault();
    if (m_globals.FindText.isEmpty() || ReadOnly())
        return 0;
    m_globals.RecordFind(m_globals.FindText);
    m_globals.RecordReplace(m_globals.ReplaceText);
    std::optional<EditorRegex> regex;
    if (m_globals.Options.regularExpression && !(regex = findPattern()))
        return 0;
    LineWindow lines([this](int line) { return rawLine(line); }, rawLineCount());
    const EditorRange sel = GetSel();
    const EditorPosition lo = inSelection ? EditorPosition{sel.startLine, sel.startColumn} : EditorPosition{};
    const EditorPosition hi = inSelection ? EditorPosition{sel.endLine, sel.endColumn} : endOfText();
    ReplacedSpan span(lines, LineBreak());
    if (regex) {
        const RegexReplacement replacement(m_globals.ReplaceText, LineBreak());
        int line = lo.line;
        try {
            for (; line <= hi.line; ++line) {
                const EditorRegex::Line text(lines[line]);
                const auto wholeWordOrAny = [&](const EditorRegexMatch &m) {
                    return !m_globals.Options.wholeWord || (wordEdgeBefore(text.text(), m.start) && wordEdgeAfter(text.text(), m.end));
                };
                eachMatchInLine(*regex, text, line == lo.line ? lo.column : 0, line == hi.line ? std::min<qsizetype>(hi.column, text.size()) : text.size(),
                                wholeWordOrAny, [&](const EditorRegexMatch &m) {
                                    span.add({{line, int(m.start)}, {line, int(m.end)}}, replacement.For(text.text(), m));
                                    return false;
                                });
            }
        } catch (const EditorRegex::LimitReached &) {
            noteFindStopped(line);
            return 0;
        }
    } else {
        const Literal find = literalFind(m_globals, LineBreak());
        const QString replacement = WithLineBreaks(m_globals.ReplaceText, LineBreak());
        for (std::optional<Found> found = find.next(lines, lo, hi); found; found = find.next(lines, found->end, hi))
            span.add(*found, replacement);
    }
    if (span.count() == 0)
        return 0;
    {
        SeriesGuard series(*this);
        rawReplace(span.first(), span.oldEnd(), span.text());
    }
    if (inSelection)
        select(lo, span.moved(hi));
    else
        select(span.last().start, span.last().end);
    return span.count();
}

bool EditorControl::ReplaceCurrent()
{
    clearFindFault();
    if (m_globals.FindText.isEmpty())
        return false;
    if (m_globals.Options.regularExpression) {
        const std::optional<EditorRegex> regex = findPattern();
        if (!regex)
            return false;
        const EditorRange sel = GetSel();
        if (!sel.isEmpty() && sel.startLine == sel.endLine) {
            // The selection is a match when the pattern takes it whole, seen within its line.
            const EditorRegex::Line line(rawLine(sel.startLine));
            std::optional<EditorRegexMatch> match;
            try {
                match = regex->Find(line, sel.startColumn, sel.endColumn, EditorRegex::Mode::WholeSpan);
            } catch (const EditorRegex::LimitReached &) {
                noteFindStopped(sel.startLine);
                return false;
            }
            if (match && (!m_globals.Options.wholeWord || (wordEdgeBefore(line.text(), match->start) && wordEdgeAfter(line.text(), match->end)))) {
                m_globals.RecordReplace(m_globals.ReplaceText);
                SetSelText(RegexReplacement(m_globals.ReplaceText, LineBreak()).For(line.text(), *match));
            }
        }
        return FindNext(true);
    }
    const Literal find = literalFind(m_globals, LineBreak());
    const QString selected = SelText();
    const QString text = find.parts.join(LineBreak());
    if (selected.size() == text.size() && QStringView(selected).compare(text, find.cs) == 0) {
        m_globals.RecordReplace(m_globals.ReplaceText);
        SetSelText(m_globals.ReplaceText);
    }
    return FindNext(true);
}

