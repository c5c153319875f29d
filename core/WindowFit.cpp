// Windows that fit the screen: the scroll area that lets a form shrink, the placement rule, and the
// correction once the real frame is known.
#include "WindowFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace WindowFit {

namespace {

// Before the window manager has framed a window its frame is unknown: a title bar and thin borders
// are taken, more than most themes draw.
constexpr QMargins GuessedFrame(8, 36, 8, 8);

QScreen *screenFor(const QWidget *window, const QWidget *over)
{
    if (over) {
        if (QScreen *screen = QGuiApplication::screenAt(over->window()->frameGeometry().center()))
            return screen;
        return over->screen();
    }
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

QMargins frameOf(const QWidget *window)
{
    const QRect outer = window->frameGeometry(), inner = window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The client area centred on `centre`, fitted to the area with the frame.
void place(QWidget *window, const QRect &area, const QMargins &frame, QPoint centre)
{
    QRect wanted(QPoint(0, 0), window->size());
    wanted.moveCenter(centre);
    const QRect fitted = FitOnScreen(wanted, area, frame, window->minimumSize().expandedTo(window->minimumSizeHint()));
    if (fitted.size() != window->size())
        window->resize(fitted.size());
    // move() places the frame's corner.
    const QPoint corner = fitted.topLeft() - QPoint(frame.left(), frame.top());
    if (corner != window->frameGeometry().topLeft())
        window->move(corner);
}

// Once the window is on the screen with its real frame, it is moved inside again; then it goes.
class KeepInside : public QObject {
public:
    explicit KeepInside(QWidget *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && (event->type() == QEvent::Paint || event->type() == QEvent::WindowActivate) && !m_pending) {
            m_pending = true;
            // Not from inside the paint: the frame is read and the window moved on the next turn.
            QTimer::singleShot(0, this, [this] {
                m_pending = false;
                if (!m_window || !m_window->isVisible())
                    return;
                const QMargins frame = frameOf(m_window);
                // Framed (or a session without a window manager, which draws none): the look is final.
                const bool framed = !frame.isNull() || ++m_looks > 3;
                if (QScreen *screen = m_window->screen())
                    place(m_window, screen->availableGeometry(), frame, m_window->geometry().center());
                if (framed) {
                    m_window->removeEventFilter(this);
                    deleteLater();
                }
            });
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    bool m_pending = false;
    int m_looks = 0;
};

}

namespace {

// Asks for the whole content: a plain scroll area asks for a fraction of a large one.
class FittingScrollArea : public QScrollArea {
public:
    QSize sizeHint() const override
    {
        const QWidget *content = widget();
        if (!content)
            return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        return content->sizeHint().expandedTo(content->minimumSizeHint()).expandedTo(content->minimumSize())
               + QSize(frame, frame);
    }
};

}

QScrollArea *Scrolling(QWidget *content)
{
    auto *area = new FittingScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);  // no tab stop of its own
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

QWidget *DesignedPage(QWidget *window, QSize designed)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("content"));
    page->setFixedSize(designed);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Scrolling(page));
    window->setMaximumSize(designed);
    window->resize(designed);
    return page;
}

QRect FitOnScreen(const QRect &wanted, const QRect &available, const QMargins &frame, const QSize &minimum)
{
    const QRect usable = available.marginsRemoved(frame);
    const int width = qMax(minimum.width(), qMin(wanted.width(), usable.width()));
    const int height = qMax(minimum.height(), qMin(wanted.height(), usable.height()));
    const auto place = [](int wantedStart, int size, int areaStart, int areaSize) {
        if (size >= areaSize)
            return areaStart;
        return qBound(areaStart, wantedStart, areaStart + areaSize - size);
    };
    return QRect(place(wanted.left(), width, usable.left(), usable.width()),
                 place(wanted.top(), height, usable.top(), usable.height()), width, height);
}

void FitToScreen(QWidget *window, const QWidget *over)
{
    QScreen *screen = screenFor(window, over);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    if (!window->testAttribute(Qt::WA_Resized))
        window->resize(window->sizeHint().expandedTo(window->minimumSizeHint()));
    const QMargins frame = window->isVisible() ? frameOf(window) : GuessedFrame;
    const QPoint centre = over ? over->window()->geometry().center() : area.center();
    place(window, area, frame, centre);
    if (!window->isVisible())
        new KeepInside(window);
}

}
