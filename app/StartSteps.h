// The work of Quarlind's start that follows the first painting: steps run one after another from the
// event loop, each once the window's first activation is over and no question is open, so start-up
// questions come one at a time and the window shows before any of them.
#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

struct WindowSession;

class QWidget;

class StartSteps : public QObject {
public:
    StartSteps(const WindowSession &session, QObject *parent);
    // Adds a step; the first added runs first.
    void add(const QString &name, std::function<void()> step);
    // Starts running them from the event loop once the window has painted itself the first time
    // (or, should it never paint, after FirstPaintWaitMs).
    void start(QWidget *window);
    // The steps not yet run, by name.
    QStringList pending() const;

    // How often a step that waits looks again.
    static constexpr int WaitMs = 50;
    static constexpr int FirstPaintWaitMs = 1000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void runNext();
    void begin();

    const WindowSession &m_session;
    std::vector<std::pair<QString, std::function<void()>>> m_steps;
    size_t m_next = 0;
    QWidget *m_window = nullptr;
    bool m_begun = false;
};
