// Start steps after the first painting, one at a time.
#include "StartSteps.h"

#include "a__Variables.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QTimer>

StartSteps::StartSteps(const WindowSession &session, QObject *parent) : QObject(parent), m_session(session) {}

void StartSteps::add(const QString &name, std::function<void()> step)
{
    m_steps.emplace_back(name, std::move(step));
}

void StartSteps::start(QWidget *window)
{
    m_window = window;
    window->installEventFilter(this);
    QTimer::singleShot(FirstPaintWaitMs, this, [this] { begin(); });
}

// The window paints all its parts in one go: a step queued from its own paint event runs once they
// are all on the screen.
bool StartSteps::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Paint)
        QTimer::singleShot(0, this, [this] { begin(); });
    return false;
}

void StartSteps::begin()
{
    if (m_begun)
        return;
    m_begun = true;
    m_window->removeEventFilter(this);
    runNext();
}

QStringList StartSteps::pending() const
{
    QStringList names;
    for (size_t i = m_next; i < m_steps.size(); ++i)
        names << m_steps[i].first;
    return names;
}

void StartSteps::runNext()
{
    if (m_next >= m_steps.size())
        return;
    // A question of the first activation (or the first-run tip) is answered first; a step never
    // opens its own on top of it.
    if (m_session.StartupPending || QApplication::activeModalWidget()) {
        QTimer::singleShot(WaitMs, this, [this] { runNext(); });
        return;
    }
    const auto step = m_steps[m_next++].second;
    step();
    QTimer::singleShot(0, this, [this] { runNext(); });
}
