// The work of Quarlind's start that follows the first painting: steps run one after another from the
// event loop, each once the window's first activation is over and no question is open, so start-up
// questions come one at a time and the window shows before any of them.
#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

struct AppGlobals;

class StartSteps : public QObject {
public:
    StartSteps(AppGlobals &g, QObject *parent);
    // Adds a step; the first added runs first.
    void add(const QString &name, std::function<void()> step);
    // Starts running them from the event loop.
    void start();
    // The steps not yet run, by name.
    QStringList pending() const;

    // How often a step that waits looks again.
    static constexpr int WaitMs = 50;

private:
    void runNext();

    AppGlobals &m_g;
    std::vector<std::pair<QString, std::function<void()>>> m_steps;
    size_t m_next = 0;
};
