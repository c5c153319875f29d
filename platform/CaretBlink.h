// The editor's blinking caret, drawn by the editor itself: Scintilla's own blink repaints the caret's
// whole line twice a second, this one only the caret's box.
#pragma once
#include <QObject>
#include <QRect>
#include <QTimer>
#include <QVector>

class QsciScintillaBase;

class CaretBlink : public QObject {
public:
    // Takes over the caret of the editor: Scintilla's stays hidden from now on.
    explicit CaretBlink(QsciScintillaBase &editor);

    // The caret shows at once and blinks on from there (a key, a click, the focus coming back).
    void restart();
    // No caret and no timer while the editor has no focus.
    void stop();
    // Draws the carets over what Scintilla painted; from the editor's paint event.
    void paint();
    // While text is dragged over the editor Scintilla draws its carets again, the one at the drop
    // place among them, which has no getter to draw it here.
    void setDragging(bool dragging);
    // The boxes of the carets on the viewport, clipped to the text area.
    QVector<QRect> boxes() const;
    bool shown() const { return m_shown; }

private:
    struct Caret {
        QRect box;
        bool main = false;
    };
    QVector<Caret> carets() const;
    void tick();
    void updateBoxes();
    int halfPeriodMs() const;

    QsciScintillaBase &m_editor;
    QTimer m_timer;
    bool m_shown = true;
    bool m_dragging = false;
};
