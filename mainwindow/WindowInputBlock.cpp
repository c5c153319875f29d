#include "WindowInputBlock.h"

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

constexpr const char *BlockedProperty = "quarlindInputBlocks";

// Runs after the application's event filters, as the object filter of the window itself.
class KeyDrop : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Taken by the window: the shortcut map then fires none of its shortcuts.
            event->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            return false;
        }
    }
};

bool IsPointerInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::Shortcut:
    // Hot tracking would redraw what the pointer passes; the leaves go through, so nothing stays lit.
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        return true;
    default:
        return false;
    }
}

bool OwnedBy(const QWidget *widget, const QWidget &owner)
{
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget())
        if (up == &owner)
            return true;
    return false;
}

void CountBlock(QWidget &window, int step)
{
    window.setProperty(BlockedProperty, window.property(BlockedProperty).toInt() + step);
}

}

WindowInputBlock::WindowInputBlock(QWidget &window) : m_keyDrop(new KeyDrop(this))
{
    // Disabling reaches the open windows the window owns as well; the ones shown later are the run's own.
    m_windows << &window;
    for (QWidget *other : QApplication::topLevelWidgets())
        if (other != &window && other->isVisible() && OwnedBy(other, window))
            m_windows << other;
    for (QWidget *blocked : std::as_const(m_windows)) {
        CountBlock(*blocked, 1);
        // As a disabled window loses it; whoever ends the block gives it back where it belongs.
        if (QWidget *focused = blocked->focusWidget())
            focused->clearFocus();
        blocked->installEventFilter(m_keyDrop);
    }
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { keepFocusOut(now); });
}

WindowInputBlock::~WindowInputBlock()
{
    qApp->removeEventFilter(this);
    for (const QPointer<QWidget> &blocked : std::as_const(m_windows))
        if (blocked) {
            blocked->removeEventFilter(m_keyDrop);
            CountBlock(*blocked, -1);
        }
}

bool WindowInputBlock::Blocks(const QWidget &widget)
{
    return widget.window()->property(BlockedProperty).toInt() > 0;
}

bool WindowInputBlock::isBlockedWindow(const QObject *object) const
{
    for (const QPointer<QWidget> &blocked : m_windows)
        if (blocked.data() == object)
            return true;
    return false;
}

bool WindowInputBlock::inWindow(const QObject *object) const
{
    return object->isWidgetType() && isBlockedWindow(static_cast<const QWidget *>(object)->window());
}

void WindowInputBlock::keepFocusOut(QWidget *now)
{
    if (now && inWindow(now))
        now->clearFocus();
}

bool WindowInputBlock::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (IsPointerInput(type))
        return inWindow(watched);
    switch (type) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (!inWindow(watched))
            return false;
        static_cast<QDropEvent *>(event)->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        // A key sent to a widget in the window goes on to its parents unseen by it, up to the window,
        // as past disabled widgets.
        if (isBlockedWindow(watched) || !inWindow(watched))
            return false;
        event->ignore();
        return true;
    default:
        return false;
    }
}
