// The editor's own caret: Scintilla keeps the caret's place and colours, this draws it and blinks it.
#include "CaretBlink.h"

#include <Qsci/qsciscintillabase.h>

#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>
#include <utility>

namespace {

// Scintilla packs a colour with red in the lowest byte and blue in the third, so 0x0000ff is pure
// red and 0xff0000 pure blue.
QColor scintillaColour(long bgr)
{
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

}

// The editor becomes the QObject parent and so deletes this object along with itself.
CaretBlink::CaretBlink(QsciScintillaBase &editor) : QObject(&editor), m_editor(editor)
{
    // Period 0 stops Scintilla's own blinking; m_timer sets the rhythm instead.
    m_editor.SendScintilla(QsciScintillaBase::SCI_SETCARETPERIOD, 0UL);
    m_editor.SendScintilla(QsciScintillaBase::SCI_SETCARETSTYLE, QsciScintillaBase::CARETSTYLE_INVISIBLE);
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    // The desktop's flash time holds from the next blink on.
    connect(QGuiApplication::styleHints(), &QStyleHints::cursorFlashTimeChanged, this, [this] {
        // With a flash time of 0 a focused caret is steady and its timer is idle, so the focus
        // test is what lets blinking start again.
        if (m_timer.isActive() || m_editor.hasFocus())
            restart();
    });
}

// Half the desktop's cursor flash time on, half off; no flash time, a steady caret.
int CaretBlink::halfPeriodMs() const
{
    // A flash time of 1000 ms gives 500 ms per phase.
    return QGuiApplication::styleHints()->cursorFlashTime() / 2;
}

void CaretBlink::restart()
{
    const bool wasShown = m_shown;
    m_shown = true;
    if (halfPeriodMs() > 0 && m_editor.hasFocus())
        m_timer.start(halfPeriodMs());
    else
        m_timer.stop();
    // Only a caret in its off phase needs a repaint here; one already shown is still on the
    // viewport.
    if (!wasShown)
        updateBoxes();
}

void CaretBlink::setDragging(bool dragging)
{
    // The exchange stores the new state and returns the old one, so a repeated call sends
    // Scintilla nothing.
    if (dragging == std::exchange(m_dragging, dragging))
        return;
    m_editor.SendScintilla(QsciScintillaBase::SCI_SETCARETSTYLE,
                           dragging ? QsciScintillaBase::CARETSTYLE_LINE : QsciScintillaBase::CARETSTYLE_INVISIBLE);
}

void CaretBlink::stop()
{
    m_timer.stop();
    // The next paint with focus then starts from a visible caret; until then paint() draws
    // nothing, because it tests the focus itself.
    m_shown = true;
}

void CaretBlink::tick()
{
    m_shown = !m_shown;
    updateBoxes();
}

void CaretBlink::updateBoxes()
{
    for (const QRect &box : boxes())
        m_editor.viewport()->update(box);
}

QVector<QRect> CaretBlink::boxes() const
{
    QVector<QRect> found;
    for (const Caret &caret : carets())
        found.append(caret.box);
    return found;
}

// Works everything out afresh from Scintilla on each call. Both updateBoxes() and paint() use it,
// so the area repainted and the area drawn follow the same rules.
QVector<CaretBlink::Caret> CaretBlink::carets() const
{
    using S = QsciScintillaBase;
    QsciScintillaBase &e = m_editor;
    QVector<Caret> found;
    int textLeft = int(e.SendScintilla(S::SCI_GETMARGINLEFT));
    const int margins = int(e.SendScintilla(S::SCI_GETMARGINS));
    for (int margin = 0; margin < margins; ++margin)
        textLeft += int(e.SendScintilla(S::SCI_GETMARGINWIDTHN, margin));
    const QRect viewport = e.viewport()->rect();
    // QRect takes both corners as inside, so an 800 pixel viewport with a right margin of 1 ends
    // the text area at x 798.
    const QRect textArea(QPoint(textLeft, 0),
                         QPoint(viewport.right() - int(e.SendScintilla(S::SCI_GETMARGINRIGHT)), viewport.bottom()));
    const int selections = int(e.SendScintilla(S::SCI_GETSELECTIONS));
    const int mainSelection = int(e.SendScintilla(S::SCI_GETMAINSELECTION));
    const bool additional = e.SendScintilla(S::SCI_GETADDITIONALCARETSVISIBLE) != 0;
    const bool overtype = e.SendScintilla(S::SCI_GETOVERTYPE) != 0;
    const int caretWidth = int(e.SendScintilla(S::SCI_GETCARETWIDTH));
    const int spaceWidth = int(e.SendScintilla(S::SCI_TEXTWIDTH, S::STYLE_DEFAULT, " "));
    for (int i = 0; i < selections; ++i) {
        if (i != mainSelection && !additional)
            continue;
        const long position = e.SendScintilla(S::SCI_GETSELECTIONNCARET, i);
        const int virtualSpace = int(e.SendScintilla(S::SCI_GETSELECTIONNCARETVIRTUALSPACE, i));
        const int line = int(e.SendScintilla(S::SCI_LINEFROMPOSITION, position));
        // A position cannot go past the line's end, so virtual space is added by hand: x 100 with
        // 3 virtual spaces of 8 pixels gives 124.
        const int x = int(e.SendScintilla(S::SCI_POINTXFROMPOSITION, 0UL, position)) + virtualSpace * spaceWidth;
        const int y = int(e.SendScintilla(S::SCI_POINTYFROMPOSITION, 0UL, position));
        const int height = int(e.SendScintilla(S::SCI_TEXTHEIGHT, line));
        if (y + height <= 0 || y > viewport.bottom())
            continue;
        QRect box;
        if (overtype) {
            // A bar under the character that the next key replaces, as Scintilla draws it.
            int width = spaceWidth;
            // At the line's end or in virtual space no character follows, and the bar keeps the
            // width of a space.
            const long next = e.SendScintilla(S::SCI_POSITIONAFTER, position);
            if (virtualSpace == 0 && next > position && e.SendScintilla(S::SCI_LINEFROMPOSITION, next) == line
                && next <= e.SendScintilla(S::SCI_GETLINEENDPOSITION, line))
                width = int(e.SendScintilla(S::SCI_POINTXFROMPOSITION, 0UL, next)) - x;
            // An 8 pixel wide character at x 100 gets a bar over pixels 101 to 107, in the bottom
            // two rows of the line.
            box = QRect(x + 1, y + height - 2, qMax(1, width - 1), 2);
        } else {
            // Between two characters: one pixel back, over both cells; at the line's start, on it.
            box = QRect(x > textArea.left() ? x - 1 : x, y, qMax(1, caretWidth), height);
        }
        // Keeps a caret scrolled sideways from being painted over the margins; one wholly outside
        // is dropped.
        box = box.intersected(textArea);
        if (!box.isEmpty())
            found.append({box, i == mainSelection});
    }
    return found;
}

void CaretBlink::paint()
{
    if (!m_shown || m_dragging || !m_editor.hasFocus())
        return;
    const QVector<Caret> shown = carets();
    if (shown.isEmpty())
        return;
    using S = QsciScintillaBase;
    const QColor main = scintillaColour(m_editor.SendScintilla(S::SCI_GETCARETFORE));
    const QColor others = scintillaColour(m_editor.SendScintilla(S::SCI_GETADDITIONALCARETFORE));
    QPainter painter(m_editor.viewport());
    for (const Caret &caret : shown)
        painter.fillRect(caret.box, caret.main ? main : others);
}
