// The as-you-type underlining of the configuration checker.
#include "ConfLiveCheck.h"

#include "GameKeysSource.h"

#include <Qsci/qsciscintilla.h>

#include <QEvent>
#include <QToolTip>
#include <utility>

namespace {

QString lineText(const QsciScintilla &editor, int line)
{
    QString text = editor.text(line);
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

}

ConfLiveCheck::ConfLiveCheck(QsciScintilla &editor, GameKeysSource &source, std::function<DocumentMode()> mode,
                             std::function<bool()> enabled, MiscFunctions::PictureLookup pictures)
    : QObject(&editor), m_editor(editor), m_viewport(editor.viewport()), m_source(source), m_mode(std::move(mode)), m_enabled(std::move(enabled)),
      m_pictures(std::move(pictures))
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(IdlePauseMs);
    connect(&m_idle, &QTimer::timeout, this, &ConfLiveCheck::pass);
    for (const auto &[indicator, colour] : {std::pair{Indicator, 0x0000E0L}, std::pair{NoteIndicator, 0x0090E0L}}) {
        m_editor.SendScintilla(QsciScintillaBase::SCI_INDICSETSTYLE, indicator, QsciScintillaBase::INDIC_SQUIGGLE);
        m_editor.SendScintilla(QsciScintillaBase::SCI_INDICSETFORE, indicator, colour);
    }
    m_editor.SendScintilla(QsciScintillaBase::SCI_SETMOUSEDWELLTIME, 500L);
    connect(&m_editor, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length, int linesAdded, int, int, int, int, int) {
                // The editor asks for the reports before a change while no assistive tool listens,
                // for those after it while one does.
                constexpr int before = QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE;
                constexpr int after = QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT;
                if (!(type & (before | after)))
                    return;
                const int line = int(m_editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, long(position)));
                // Before an insertion only its size is known: it makes at most one line of each byte.
                const int added = type & QsciScintillaBase::SC_MOD_BEFOREINSERT ? length : std::max(0, linesAdded);
                const int last = line + added;
                m_changedFrom = m_changedFrom < 0 ? line : std::min(m_changedFrom, line);
                m_changedTo = std::max(m_changedTo, last);
                schedule();
            });
    connect(&m_editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & (QsciScintillaBase::SC_UPDATE_V_SCROLL | QsciScintillaBase::SC_UPDATE_H_SCROLL))
            schedule();
    });
    connect(&m_editor, &QsciScintillaBase::SCN_DWELLSTART, this, [this](int position, int x, int y) {
        if (position < 0)
            return;
        const int line = int(m_editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, long(position)));
        const long bytes = position - m_editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, long(line));
        const int column = int(QString::fromUtf8(lineText(m_editor, line).toUtf8().left(bytes)).size());
        const QString message = MessageAt(line, column);
        if (!message.isEmpty())
            QToolTip::showText(m_editor.viewport()->mapToGlobal(QPoint(x, y)), message, &m_editor);
    });
    connect(&m_editor, &QsciScintillaBase::SCN_DWELLEND, this, [] { QToolTip::hideText(); });
    connect(&m_source, &GameKeysSource::Changed, this, &ConfLiveCheck::Recheck);
    m_editor.installEventFilter(this);
    editor.viewport()->installEventFilter(this);
}

bool ConfLiveCheck::eventFilter(QObject *watched, QEvent *event)
{
    // Coming back from the Options window or another document: the switch or the mode may have changed.
    if (watched == &m_editor && (event->type() == QEvent::FocusIn || event->type() == QEvent::Show))
        scheduleNow();
    if (watched == m_viewport && event->type() == QEvent::Paint) {
        m_painted = true;
        if (std::exchange(m_keysAfterPainting, false))
            scheduleNow();
    }
    return QObject::eventFilter(watched, event);
}

// The editor shows, its first painting still to come: reading the key list would hold that painting up.
bool ConfLiveCheck::firstPaintingDue() const
{
    return m_editor.isVisible() && !m_painted;
}

void ConfLiveCheck::schedule()
{
    // A check due at once stays so: the first painting's scroll report must not put it off.
    if (!(m_idle.isActive() && m_idle.interval() == 0))
        m_idle.start(IdlePauseMs);
}

// Nobody is typing: a text shown or come back to, or new rules, is checked at once, so its marks come
// with the window's painting and not a pause later.
void ConfLiveCheck::scheduleNow()
{
    m_idle.start(0);
}

void ConfLiveCheck::Recheck()
{
    m_rulesChanged = true;
    scheduleNow();
}

bool ConfLiveCheck::checking(DocumentMode mode) const
{
    return mode != Text && m_enabled();
}

void ConfLiveCheck::clearAll()
{
    clearRange(0, m_editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
}

void ConfLiveCheck::clearRange(long from, long length)
{
    for (const int indicator : {Indicator, NoteIndicator}) {
        m_editor.SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, indicator);
        m_editor.SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, from, length);
    }
}

long ConfLiveCheck::positionOf(int line, int column) const
{
    const long start = m_editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, long(line));
    return start + long(lineText(m_editor, line).left(column).toUtf8().size());
}

void ConfLiveCheck::pass()
{
    const DocumentMode mode = m_mode();
    const bool on = checking(mode);
    // Before the window's first painting the lines in view are checked without the key list unless it
    // was read already; they are checked with it once the window has painted.
    m_keysAfterPainting = on && m_source.CurrentOrigin() == GameKeysSource::Origin::None && firstPaintingDue();
    const auto keys = on && !m_keysAfterPainting ? m_source.Current() : nullptr;
    const int count = m_editor.lines();
    const int checkedMode = on ? int(mode) : -1;
    if (m_rulesChanged || checkedMode != m_checkedMode || keys.get() != m_checkedKeys) {
        // What was found under other rules no longer stands anywhere.
        clearAll();
        m_rulesChanged = false;
        m_checkedMode = checkedMode;
        m_checkedKeys = keys.get();
        if (on) {
            m_changedFrom = 0;
            m_changedTo = count - 1;
        }
    }
    if (!on) {
        m_changedFrom = m_changedTo = -1;
        return;
    }
    const int first = int(m_editor.SendScintilla(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE,
                                                 m_editor.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE)));
    const int last = std::min(count - 1, first + int(m_editor.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN)) + 1);
    std::vector<std::pair<int, int>> ranges = {{first, last}};
    if (m_changedFrom >= 0) {
        const int from = std::max(0, m_changedFrom), to = std::min({count - 1, m_changedTo, from + ChangedLinesChecked});
        ranges.emplace_back(from, to);
    }
    m_changedFrom = m_changedTo = -1;
    for (const auto &[from, to] : ranges) {
        int line = from;
        // A line that an earlier line's "\" joins is read with it.
        for (int above = 0; line > 0 && above < 100 && JoinsNextLine(lineText(m_editor, line - 1)); ++above)
            --line;
        while (line <= to && line < count)
            checkLine(line, count, mode, keys.get(), &line);
    }
}

void ConfLiveCheck::checkLine(int line, int count, DocumentMode mode, const GameKeys *keys, int *next)
{
    const QString text = JoinedConfLine([this](int l) { return lineText(m_editor, l); }, count, line, next);
    const long start = m_editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, long(line));
    const long end = m_editor.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, long(*next - 1));
    clearRange(start, end - start);
    const int firstLength = int(lineText(m_editor, line).size());
    for (const MiscFunctions::ConfLineFinding &finding : MiscFunctions::ConfLinePlaces(text, mode, keys, m_pictures)) {
        m_editor.SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, finding.note ? NoteIndicator : Indicator);
        // Marked where it stands in the first line; what a "\" brought in is marked from there on.
        const int column = std::min(finding.column, firstLength);
        const int length = std::max(1, std::min(finding.length, firstLength - column));
        const long from = positionOf(line, column);
        const long to = column + length <= firstLength ? positionOf(line, column + length) : end;
        m_editor.SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, from, std::max(1L, to - from));
    }
}

bool ConfLiveCheck::MarkedAt(int line, int column) const
{
    return m_editor.SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, Indicator, positionOf(line, column)) != 0;
}

bool ConfLiveCheck::NotedAt(int line, int column) const
{
    return m_editor.SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, NoteIndicator, positionOf(line, column)) != 0;
}

QString ConfLiveCheck::MessageAt(int line, int column) const
{
    const DocumentMode mode = m_mode();
    if (!checking(mode) || !(MarkedAt(line, column) || NotedAt(line, column)))
        return QString();
    int start = line;
    while (start > 0 && JoinsNextLine(lineText(m_editor, start - 1)))
        --start;
    int next = 0;
    const QString text = JoinedConfLine([this](int l) { return lineText(m_editor, l); }, m_editor.lines(), start, &next);
    int offset = column;
    for (int l = start; l < line; ++l)
        offset += int(JoinedPart(lineText(m_editor, l)).size());
    const auto keys = m_source.Current();
    QStringList messages;
    for (const MiscFunctions::ConfLineFinding &finding : MiscFunctions::ConfLineReport(text, mode, keys.get(), m_pictures))
        if (offset >= finding.column && offset < finding.column + std::max(1, finding.length))
            messages.append(finding.message);
    return messages.join(u'\n');
}
