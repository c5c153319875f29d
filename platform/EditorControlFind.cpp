// Find and replace with the global find text, replacement and options.
#include "EditorControl.h"

#include <vector>

// The whole text with the offset of each line's start, to turn offsets into positions and back.
struct EditorTextIndex {
    EditorTextIndex(const QString &all, QStringView lineBreak) : text(all)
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

    QString text;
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

bool EditorControl::isMatchAt(const QString &find, const QString &text, qsizetype at) const
{
    const Qt::CaseSensitivity cs = m_globals.Options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (at < 0 || at + find.size() > text.size() || QStringView(text).mid(at, find.size()).compare(find, cs) != 0)
        return false;
    if (!m_globals.Options.wholeWord)
        return true;
    const qsizetype end = at + find.size();
    return (at == 0 || !IsEditorWordChar(text[at - 1])) && (end == text.size() || !IsEditorWordChar(text[end]));
}

// Forwards from the selection's end; backwards a match that ends at the selection's start at the
// latest, as the editor component searches; around the text's end only with the wrap-around option.
// Not found: the selection stays.
bool EditorControl::FindNext(bool forward)
{
    if (m_globals.FindText.isEmpty())
        return false;
    m_globals.RecordFind(m_globals.FindText);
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
    if (m_globals.FindText.isEmpty())
        return 0;
    m_globals.RecordFind(m_globals.FindText);
    m_globals.RecordReplace(m_globals.ReplaceText);
    const QString find = WithLineBreaks(m_globals.FindText, LineBreak());
    const QString replacement = WithLineBreaks(m_globals.ReplaceText, LineBreak());
    const std::shared_ptr<const EditorTextIndex> held = textIndex();
    const EditorTextIndex &index = *held;
    const EditorRange sel = GetSel();
    const qsizetype lo = inSelection ? index.offset({sel.startLine, sel.startColumn}) : 0;
    const qsizetype hi = inSelection ? index.offset({sel.endLine, sel.endColumn}) : index.text.size();
    const Qt::CaseSensitivity cs = m_globals.Options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    std::vector<qsizetype> matches;
    for (qsizetype at = index.text.indexOf(find, lo, cs); at >= 0 && at + find.size() <= hi;
         at = index.text.indexOf(find, at, cs)) {
        if (isMatchAt(find, index.text, at)) {
            matches.push_back(at);
            at += find.size();
        } else {
            ++at;
        }
    }
    if (matches.empty())
        return 0;
    {
        // One replacement of the span from the first match to the end of the last: the control
        // reports every change it makes, and a report per match made a long replace-all quadratic.
        SeriesGuard series(*this);
        const qsizetype first = matches.front(), end = matches.back() + find.size();
        QString span;
        span.reserve(end - first);
        qsizetype at = first;
        for (const qsizetype match : matches) {
            span += QStringView(index.text).mid(at, match - at);
            span += replacement;
            at = match + find.size();
        }
        rawReplace(index.position(first), index.position(end), span);
    }
    const qsizetype growth = qsizetype(matches.size()) * (replacement.size() - find.size());
    const std::shared_ptr<const EditorTextIndex> afterHeld = textIndex();
    const EditorTextIndex &after = *afterHeld;
    if (inSelection) {
        select(after.position(lo), after.position(hi + growth));
    } else {
        const qsizetype last = matches.back() + growth - (replacement.size() - find.size());
        select(after.position(last), after.position(last + replacement.size()));
    }
    return int(matches.size());
}

bool EditorControl::ReplaceCurrent()
{
    if (m_globals.FindText.isEmpty())
        return false;
    const QString find = WithLineBreaks(m_globals.FindText, LineBreak());
    const QString selected = SelText();
    if (selected.size() == find.size() && isMatchAt(find, selected, 0)) {
        m_globals.RecordReplace(m_globals.ReplaceText);
        SetSelText(m_globals.ReplaceText);
    }
    return FindNext(true);
}
