// Find and replace with the global find text, replacement and options.
#include "EditorControl.h"

#include <vector>

namespace {

// A replacement to make: the text between two offsets becomes `text`.
struct Replacement {
    qsizetype start, end;
    QString text;
};

qsizetype nextCharOffset(const QString &text, qsizetype at)
{
    return at + (at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate() ? 2 : 1);
}

}

// The whole text with the offset of each line's start, to turn offsets into positions and back.
struct EditorTextIndex {
    EditorTextIndex(const QString &all, QStringView lineBreak) : text(all), breakSize(lineBreak.size())
    {
        lineStarts.push_back(0);
        const QStringView view(text);
        for (qsizetype at = view.indexOf(lineBreak); at >= 0; at = view.indexOf(lineBreak, at + lineBreak.size()))
            lineStarts.push_back(at + lineBreak.size());
    }
    qsizetype offset(EditorPosition p) const { return lineStarts[size_t(p.line)] + p.column; }
    EditorPosition position(qsizetype offset) const
    {
        const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
        const int line = int(after - lineStarts.begin()) - 1;
        return {line, int(offset - lineStarts[size_t(line)])};
    }

    qsizetype lineEnd(int line) const
    {
        return size_t(line) + 1 < lineStarts.size() ? lineStarts[size_t(line) + 1] - breakSize : text.size();
    }

    QString text;
    qsizetype breakSize;
    std::vector<qsizetype> lineStarts;
};

std::shared_ptr<const EditorTextIndex> EditorControl::textIndex() const
{
    if (!m_textIndex || m_textIndexVersion != m_textVersion) {
        m_textIndex = std::make_shared<const EditorTextIndex>(rawText(), LineBreak());
        m_textIndexVersion = m_textVersion;
    }
    return m_textIndex;
}

bool EditorControl::isWholeWordOrAny(const QString &text, qsizetype start, qsizetype end) const
{
    if (!m_globals.Options.wholeWord)
        return true;
    return (start == 0 || !IsEditorWordChar(text[start - 1])) && (end == text.size() || !IsEditorWordChar(text[end]));
}

bool EditorControl::isMatchAt(const QString &find, const QString &text, qsizetype at) const
{
    const Qt::CaseSensitivity cs = m_globals.Options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (at < 0 || at + find.size() > text.size() || QStringView(text).mid(at, find.size()).compare(find, cs) != 0)
        return false;
    return isWholeWordOrAny(text, at, at + find.size());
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

namespace {

// The matches of one line's part [lo, hi] in order, none overlapping, an empty one never twice at a
// place, as the standard's match iterator walks them; a match that is no whole word where whole words
// are asked for is passed over and the search goes on from its second character. True when `until`
// stopped the walk.
bool eachMatchInLine(const EditorRegex &regex, const EditorTextIndex &index, int line, qsizetype lo, qsizetype hi,
                     const std::function<bool(const EditorRegexMatch &)> &accept,
                     const std::function<bool(const EditorRegexMatch &)> &until)
{
    const QString &text = index.text;
    const qsizetype lineStart = index.lineStarts[size_t(line)], lineEnd = index.lineEnd(line);
    const qsizetype to = std::min(hi, lineEnd);
    qsizetype pos = std::max(lo, lineStart);
    bool afterEmpty = false;
    while (pos <= to) {
        std::optional<EditorRegexMatch> match;
        if (afterEmpty) {
            afterEmpty = false;
            match = regex.Find(text, {lineStart, lineEnd, pos, to}, EditorRegex::Mode::NonEmptyAtStart);
            if (!match) {
                if (pos >= to)
                    return false;
                pos = nextCharOffset(text, pos);
                continue;
            }
        } else {
            match = regex.Find(text, {lineStart, lineEnd, pos, to});
            if (!match)
                return false;
        }
        if (!accept(*match)) {
            if (match->start >= to)
                return false;
            pos = nextCharOffset(text, match->start);
            continue;
        }
        if (until(*match))
            return true;
        afterEmpty = match->start == match->end;
        pos = match->end;
    }
    return false;
}

// The matches in [lo, hi] of the text, line by line; `until` ends the walk when it answers true.
void forEachMatch(const EditorRegex &regex, const EditorTextIndex &index, qsizetype lo, qsizetype hi,
                  const std::function<bool(const EditorRegexMatch &)> &accept,
                  const std::function<bool(const EditorRegexMatch &)> &until)
{
    const int last = index.position(hi).line;
    for (int line = index.position(lo).line; line <= last; ++line)
        if (eachMatchInLine(regex, index, line, lo, hi, accept, until))
            return;
}

}

// As the plain search, line by line: forwards the first match from the selection's end, backwards the
// last one that ends at the selection's start at the latest. An empty match where the caret already
// stands is passed over, so that each search moves on.
bool EditorControl::findNextRegex(bool forward, const EditorRegex &regex)
{
    const std::shared_ptr<const EditorTextIndex> held = textIndex();
    const EditorTextIndex &index = *held;
    const EditorRange sel = GetSel();
    const qsizetype selStart = index.offset({sel.startLine, sel.startColumn});
    const qsizetype selEnd = index.offset({sel.endLine, sel.endColumn});
    const qsizetype size = index.text.size();
    const auto accept = [&](const EditorRegexMatch &m) {
        return isWholeWordOrAny(index.text, m.start, m.end) && !(selStart == selEnd && m.start == m.end && m.start == selStart);
    };
    std::optional<EditorRegexMatch> found;
    const auto first = [&](qsizetype lo, qsizetype hi) {
        forEachMatch(regex, index, lo, hi, accept, [&](const EditorRegexMatch &m) {
            found = m;
            return true;
        });
    };
    const auto lastOf = [&](qsizetype lo, qsizetype hi) {
        const int firstLine = index.position(lo).line;
        for (int line = index.position(hi).line; line >= firstLine && !found; --line)
            eachMatchInLine(regex, index, line, lo, hi, accept, [&](const EditorRegexMatch &m) {
                found = m;
                return false;
            });
    };
    if (forward)
        first(selEnd, size);
    else
        lastOf(0, selStart);
    if (!found && m_globals.Options.wrapAround)
        forward ? first(0, size) : lastOf(0, size);
    if (!found)
        return false;
    select(index.position(found->start), index.position(found->end));
    return true;
}

// Forwards from the selection's end; backwards a match that ends at the selection's start at the
// latest, as the editor component searches; around the text's end only with the wrap-around option.
// Not found: the selection stays.
bool EditorControl::FindNext(bool forward)
{
    m_findError.clear();
    if (m_globals.FindText.isEmpty())
        return false;
    m_globals.RecordFind(m_globals.FindText);
    if (m_globals.Options.regularExpression) {
        const std::optional<EditorRegex> regex = findPattern();
        return regex && findNextRegex(forward, *regex);
    }
    const QString find = WithLineBreaks(m_globals.FindText, LineBreak());
    const std::shared_ptr<const EditorTextIndex> held = textIndex();
    const EditorTextIndex &index = *held;
    const EditorRange sel = GetSel();
    const qsizetype selStart = index.offset({sel.startLine, sel.startColumn});
    const qsizetype selEnd = index.offset({sel.endLine, sel.endColumn});
    const Qt::CaseSensitivity cs = m_globals.Options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QString &text = index.text;

    auto search = [&](qsizetype from, qsizetype limitStart, qsizetype limitEnd) -> qsizetype {
        // Candidates whose start lies in [limitStart, limitEnd], nearest to `from` first.
        qsizetype at = from;
        while (true) {
            at = forward ? text.indexOf(find, at, cs) : text.lastIndexOf(find, at, cs);
            if (at < 0 || at < limitStart || at > limitEnd)
                return -1;
            if (isMatchAt(find, text, at))
                return at;
            at += forward ? 1 : -1;
            if (at < 0)
                return -1;
        }
    };
    const qsizetype lastBefore = selStart - find.size();
    qsizetype found = forward ? search(selEnd, selEnd, text.size()) : (lastBefore >= 0 ? search(lastBefore, 0, lastBefore) : -1);
    if (found < 0 && m_globals.Options.wrapAround)
        found = forward ? search(0, 0, text.size()) : search(text.size(), 0, text.size());
    if (found < 0)
        return false;
    select(index.position(found), index.position(found + find.size()));
    return true;
}

// The selection afterwards: the last replacement, or, within a selection, the selection grown or
// shrunk by the replacements. With no match nothing changes.
int EditorControl::ReplaceAll(bool inSelection)
{
    m_findError.clear();
    if (m_globals.FindText.isEmpty())
        return 0;
    m_globals.RecordFind(m_globals.FindText);
    m_globals.RecordReplace(m_globals.ReplaceText);
    std::optional<EditorRegex> regex;
    if (m_globals.Options.regularExpression && !(regex = findPattern()))
        return 0;
    const std::shared_ptr<const EditorTextIndex> held = textIndex();
    const EditorTextIndex &index = *held;
    const EditorRange sel = GetSel();
    const qsizetype lo = inSelection ? index.offset({sel.startLine, sel.startColumn}) : 0;
    const qsizetype hi = inSelection ? index.offset({sel.endLine, sel.endColumn}) : index.text.size();
    std::vector<Replacement> replacements;
    if (regex) {
        const RegexReplacement replacement(m_globals.ReplaceText, LineBreak());
        const auto wholeWordOrAny = [&](const EditorRegexMatch &m) { return isWholeWordOrAny(index.text, m.start, m.end); };
        forEachMatch(*regex, index, lo, hi, wholeWordOrAny, [&](const EditorRegexMatch &m) {
            replacements.push_back({m.start, m.end, replacement.For(index.text, m)});
            return false;
        });
    } else {
        const QString find = WithLineBreaks(m_globals.FindText, LineBreak());
        const QString replacement = WithLineBreaks(m_globals.ReplaceText, LineBreak());
        const Qt::CaseSensitivity cs = m_globals.Options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        for (qsizetype at = index.text.indexOf(find, lo, cs); at >= 0 && at + find.size() <= hi;
             at = index.text.indexOf(find, at, cs)) {
            if (isMatchAt(find, index.text, at)) {
                replacements.push_back({at, at + find.size(), replacement});
                at += find.size();
            } else {
                ++at;
            }
        }
    }
    if (replacements.empty())
        return 0;
    qsizetype growth = 0;
    {
        // One replacement of the span from the first match to the end of the last: the control
        // reports every change it makes, and a report per match made a long replace-all quadratic.
        SeriesGuard series(*this);
        const qsizetype first = replacements.front().start, end = replacements.back().end;
        QString span;
        span.reserve(end - first);
        qsizetype at = first;
        for (const Replacement &r : replacements) {
            span += QStringView(index.text).mid(at, r.start - at);
            span += r.text;
            at = r.end;
            growth += r.text.size() - (r.end - r.start);
        }
        rawReplace(index.position(first), index.position(end), span);
    }
    const std::shared_ptr<const EditorTextIndex> afterHeld = textIndex();
    const EditorTextIndex &after = *afterHeld;
    if (inSelection) {
        select(after.position(lo), after.position(hi + growth));
    } else {
        const Replacement &last = replacements.back();
        const qsizetype lastStart = last.start + growth - (last.text.size() - (last.end - last.start));
        select(after.position(lastStart), after.position(lastStart + last.text.size()));
    }
    return int(replacements.size());
}

bool EditorControl::ReplaceCurrent()
{
    m_findError.clear();
    if (m_globals.FindText.isEmpty())
        return false;
    if (m_globals.Options.regularExpression) {
        const std::optional<EditorRegex> regex = findPattern();
        if (!regex)
            return false;
        const EditorRange sel = GetSel();
        if (!sel.isEmpty() && sel.startLine == sel.endLine) {
            // The selection is a match when the pattern takes it whole, seen within its line.
            const std::shared_ptr<const EditorTextIndex> held = textIndex();
            const EditorTextIndex &index = *held;
            const EditorRegex::Span span{index.lineStarts[size_t(sel.startLine)], index.lineEnd(sel.startLine),
                                         index.offset({sel.startLine, sel.startColumn}), index.offset({sel.endLine, sel.endColumn})};
            const std::optional<EditorRegexMatch> match = regex->Find(index.text, span, EditorRegex::Mode::WholeSpan);
            if (match && isWholeWordOrAny(index.text, match->start, match->end)) {
                m_globals.RecordReplace(m_globals.ReplaceText);
                SetSelText(RegexReplacement(m_globals.ReplaceText, LineBreak()).For(index.text, *match));
            }
        }
        return FindNext(true);
    }
    const QString find = WithLineBreaks(m_globals.FindText, LineBreak());
    const QString selected = SelText();
    if (selected.size() == find.size() && isMatchAt(find, selected, 0)) {
        m_globals.RecordReplace(m_globals.ReplaceText);
        SetSelText(m_globals.ReplaceText);
    }
    return FindNext(true);
}
