// A window's first painting made cheaper: the memory of its pixels is mapped on a worker thread while
// the start goes on, and the painter's large fills stay on one helper thread until it is done.
#pragma once
#include <QObject>
#include <thread>

class QWidget;

class PaintWarmUp : public QObject {
public:
    // For a shown window that has not painted yet; ends itself after the window's first painting, or
    // after EndAfterMs should it not paint (a window started minimised).
    static void Start(QWidget &window);
    static constexpr int EndAfterMs = 1000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PaintWarmUp(QWidget &window);
    ~PaintWarmUp() override;
    void end();
    void waitForMapper();

    int m_helperThreads = 0;
    bool m_ended = false;
    std::thread m_mapper;
};
