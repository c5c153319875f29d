// The first painting's warm-up: one helper thread for the painter until the window has painted (or
// did not within its time), then the pool as it was, and the warm-up gone.
#include "PaintWarmUp.h"

#include <QTest>
#include <QBackingStore>
#include <QThreadPool>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct PoolSize {
    PoolSize() : kept(QThreadPool::globalInstance()->maxThreadCount()) { QThreadPool::globalInstance()->setMaxThreadCount(5); }
    ~PoolSize() { QThreadPool::globalInstance()->setMaxThreadCount(kept); }
    int kept;
};

int helpers()
{
    return QThreadPool::globalInstance()->maxThreadCount();
}

}

TEST(PaintWarmUp, ThePainterHasOneHelperUntilTheWindowHasPainted)
{
    const PoolSize pool;
    QWidget window;
    window.resize(320, 240);
    window.show();
    const qsizetype children = window.children().size();
    PaintWarmUp::Start(window);
    EXPECT_EQ(helpers(), 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor([] { return helpers() == 5; }, PaintWarmUp::EndAfterMs / 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.children().size() == children; }));
}

TEST(PaintWarmUp, AWindowThatDoesNotPaintGetsThePoolBackInTime)
{
    const PoolSize pool;
    QWidget window;
    PaintWarmUp::Start(window);
    EXPECT_EQ(helpers(), 1);
    EXPECT_TRUE(QTest::qWaitFor([] { return helpers() == 5; }, PaintWarmUp::EndAfterMs * 3));
    EXPECT_TRUE(window.children().isEmpty());
}

// A window resized before it paints gets new pixels at that painting: the worker that maps the old
// ones is done with them first (the sanitizer build would see a read of freed memory).
TEST(PaintWarmUp, AWindowResizedBeforeItPaintsPaintsAtItsNewSize)
{
    const PoolSize pool;
    QWidget window;
    window.resize(2400, 1800);
    window.show();
    PaintWarmUp::Start(window);
    window.resize(400, 300);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor([] { return helpers() == 5; }, PaintWarmUp::EndAfterMs / 2));
    EXPECT_EQ(window.backingStore()->size(), QSize(400, 300));
}
