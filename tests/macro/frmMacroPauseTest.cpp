// The pause strip: where it stands, what closes it, the blinking message and the pointer display.
#include "ModalSteps.h"
#include "frmMacroPause.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

// Waits until the window has closed; false when it is still open after the guard time.
bool closesWithin(const frmMacroPause &window, int guardMs)
{
    // The wait keeps handling events, without which neither the window's timers nor a click could
    // close it. The window object itself must outlive the wait, because its visibility is read
    // again and again.
    return QTest::qWaitFor([&] { return !window.isVisible(); }, guardMs);
}

TEST(PauseWindow, StandsOnTopAtTheTopLeftAndATimedPauseEndsByItself)
{
    int broughtUp = 0;
    // Set inside the steps and checked after Pause returns, so the test also fails if the strip
    // never appeared.
    bool closedByItself = false;
    OnModal<frmMacroPause>([&](frmMacroPause &w) {
        EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(0, 0));
        EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(w.lblMessage()->text(), QStringLiteral("Wait a moment"));
        // The strip fits its message: the label's preferred width plus 32 pixels.
        EXPECT_EQ(w.width(), w.lblMessage()->sizeHint().width() + 32);
        // The callback given to Pause must have run exactly once by the time the strip is up.
        EXPECT_EQ(broughtUp, 1);
        // The guard is far longer than the pause asked for, so a slow machine does not fail the
        // test.
        closedByItself = closesWithin(w, 5000);
    });
    frmMacroPause::Pause(QStringLiteral("Wait a moment"), 30, nullptr, [&] { ++broughtUp; });
    EXPECT_TRUE(closedByItself);
}

// Interval 0 leaves the strip up, blinking, until a click on it, its label or its picture.
class PauseClick : public testing::TestWithParam<const char *> {};

TEST_P(PauseClick, AnUntimedPauseBlinksUntilClicked)
{
    bool closed = false;
    OnModal<frmMacroPause>([&](frmMacroPause &w) {
        EXPECT_FALSE(w.tmpPause()->isActive());
        QList<QColor> colours;
        for (int tick = 0; tick < 2; ++tick) {
            // Each round waits for a change from the colour seen at its start, so no fixed blink
            // time is assumed. The first change must give white and the second black.
            const QColor before = w.lblMessage()->palette().color(QPalette::WindowText);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return w.lblMessage()->palette().color(QPalette::WindowText) != before; }, 3000));
            colours.append(w.lblMessage()->palette().color(QPalette::WindowText));
        }
        EXPECT_EQ(colours, (QList<QColor>{Qt::white, Qt::black}));
        EXPECT_TRUE(w.isVisible());

        const QString target = QLatin1String(GetParam());
        // "window" means the strip itself; the other values are object names looked up among its
        // children.
        QWidget *clicked = target == QLatin1String("window") ? static_cast<QWidget *>(&w)
                                                              : w.findChild<QWidget *>(target);
        ASSERT_NE(clicked, nullptr);
        QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(2, 2));
        closed = closesWithin(w, 1000);
    });
    frmMacroPause::Pause(QStringLiteral("Click me"), 0, nullptr);
    EXPECT_TRUE(closed);
}

INSTANTIATE_TEST_SUITE_P(PauseWindow, PauseClick, testing::Values("window", "lblMessage", "Image1"),
                         [](const testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

TEST(PauseWindow, PauseMouseInAnyCaseShowsThePointerLive)
{
    OnModal<frmMacroPause>([](frmMacroPause &w) {
        EXPECT_TRUE(w.tmrMouse()->isActive());
        EXPECT_EQ(w.width(), 213);
        // Two positions are tried because a display read only once would pass with one. The first
        // must show "Mouse X: 123  Mouse Y: 45".
        for (const QPoint at : {QPoint(123, 45), QPoint(7, 300)}) {
            QCursor::setPos(at);
            const QString shown = QStringLiteral("Mouse X: %1  Mouse Y: %2").arg(at.x()).arg(at.y());
            EXPECT_TRUE(QTest::qWaitFor([&] { return w.lblMessage()->text() == shown; }, 2000))
                << w.lblMessage()->text().toStdString();
        }
        // The width stays the same although the text has changed, unlike a plain message, which
        // sets the width.
        EXPECT_EQ(w.width(), 213);
        QTest::mouseClick(w.lblMessage(), Qt::LeftButton);
        EXPECT_TRUE(closesWithin(w, 1000));
        // Closing must also stop the timer that reads the pointer.
        EXPECT_FALSE(w.tmrMouse()->isActive());
    });
    frmMacroPause::Pause(QStringLiteral("PauseMouse"), 0, nullptr);
}

}
