// A window that takes no user input for a while and still looks as before.
#pragma once
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// What a disabled window was on the platform the program was designed for: it stops taking input and
// nothing in it is drawn again. Qt's setEnabled(false) repaints every widget greyed and once more when
// enabled, which a macro run would pay twice.
//
// While the block lives, the window and the widgets in it, and the windows of its own that were open
// when the block began, take no mouse, wheel, tablet, touch, context menu, drop or hover; their
// shortcuts and menu accelerators do not fire; and the keyboard focus is kept out of them, as out of a
// disabled window. Keys still reach each window itself, where the application's event filters (the
// window's key preview) see them before they are dropped, as they do on a disabled window. Windows
// shown meanwhile (message boxes, input boxes, dialogs) take their input as always.
class WindowInputBlock : public QObject {
public:
    explicit WindowInputBlock(QWidget &window);
    ~WindowInputBlock() override;
    WindowInputBlock(const WindowInputBlock &) = delete;
    WindowInputBlock &operator=(const WindowInputBlock &) = delete;

    // Whether the widget belongs to a window that a live block keeps from input.
    static bool Blocks(const QWidget &widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isBlockedWindow(const QObject *object) const;
    bool inWindow(const QObject *object) const;
    void keepFocusOut(QWidget *now);

    QList<QPointer<QWidget>> m_windows;
    // Drops the keys at the window once the application's filters have seen them.
    QObject *m_keyDrop = nullptr;
};
