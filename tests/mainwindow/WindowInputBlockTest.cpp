// A window kept from input by a block: no mouse, key, wheel, context menu, drop or shortcut reaches
// it, its focus stays out, the window's own key filter still sees the keys, the windows it opens work,
// and nothing in it is drawn again because of the block.
#include "WindowInputBlock.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Counts what reaches the widgets: paints, and the input each takes.
struct EventLog : QObject {
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        if (event->type() == QEvent::ContextMenu || event->type() == QEvent::Wheel)
            ++taken;
        return false;
    }
    int paints = 0, taken = 0;
};

// The window's key preview, an application filter as the main window's: what it sees of the keys.
struct KeyPreview : QObject {
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && watched == window)
            keys << static_cast<QKeyEvent *>(event)->key();
        return false;
    }
    QWidget *window = nullptr;
    QList<int> keys;
};

class WindowInputBlockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.setAcceptDrops(true);
        QMenu *menu = window.menuBar()->addMenu(QStringLiteral("&File"));
        menu->addAction(QStringLiteral("Quit"));
        QToolBar *bar = window.addToolBar(QStringLiteral("bar"));
        action = bar->addAction(QStringLiteral("Go"));
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
        QObject::connect(action, &QAction::triggered, [this] { ++triggered; });
        toolButton = bar->widgetForAction(action);
        auto *centre = new QWidget;
        auto *layout = new QVBoxLayout(centre);
        edit = new QLineEdit;
        edit->setContextMenuPolicy(Qt::PreventContextMenu);
        button = new QPushButton(QStringLiteral("Press"));
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicked; });
        layout->addWidget(edit);
        layout->addWidget(button);
        window.setCentralWidget(centre);
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        preview.window = &window;
        qApp->installEventFilter(&preview);
        for (QWidget *w : std::initializer_list<QWidget *>{edit, toolButton, window.menuBar()})
            w->installEventFilter(&log);
        QApplication::processEvents();
    }
    void TearDown() override { qApp->removeEventFilter(&preview); }

    // Typing, pressing, the wheel, the context menu key's event, the menu bar and the shortcut: each
    // on its real widget.
    void useEverything()
    {
        QTest::keyClicks(edit, QStringLiteral("ab"));
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(toolButton, Qt::LeftButton);
        QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier);
        QWheelEvent wheel(QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(edit, &wheel);
        QContextMenuEvent context(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(edit, &context);
        const QRect title = window.menuBar()->actionGeometry(window.menuBar()->actions().first());
        QTest::mouseClick(window.menuBar(), Qt::LeftButton, {}, title.center());
        menuOpened = QApplication::activePopupWidget() != nullptr;
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }
    bool dropAccepted()
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/x.conf"))});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        enter.ignore();
        QApplication::sendEvent(&window, &enter);
        return enter.isAccepted();
    }

    struct DropWindow : QMainWindow {
        void dragEnterEvent(QDragEnterEvent *event) override { event->acceptProposedAction(); }
    } window;
    QAction *action = nullptr;
    QWidget *toolButton = nullptr;
    QLineEdit *edit = nullptr;
    QPushButton *button = nullptr;
    int triggered = 0, clicked = 0;
    bool menuOpened = false;
    EventLog log;
    KeyPreview preview;
};

TEST_F(WindowInputBlockTest, NoInputReachesTheWindowWhileBlockedAndAllOfItAfterwards)
{
    {
        WindowInputBlock block(window);
        EXPECT_TRUE(WindowInputBlock::Blocks(*edit));
        EXPECT_EQ(QApplication::focusWidget(), nullptr) << "the focus leaves the window, as a disabled one's";
        useEverything();
        EXPECT_FALSE(dropAccepted());
        EXPECT_EQ(edit->text(), QString());
        EXPECT_EQ(clicked, 0);
        EXPECT_EQ(triggered, 0) << "neither the button nor the shortcut";
        EXPECT_FALSE(menuOpened);
        EXPECT_EQ(log.taken, 0);
        EXPECT_EQ(preview.keys, (QList<int>{Qt::Key_A, Qt::Key_B, Qt::Key_Control, Qt::Key_G}))
            << "the window's own key filter sees the keys, once each, at the window";
        edit->setFocus();
        EXPECT_FALSE(edit->hasFocus()) << "focus given meanwhile does not stay";
    }
    EXPECT_FALSE(WindowInputBlock::Blocks(*edit));
    edit->setFocus();
    useEverything();
    EXPECT_TRUE(dropAccepted());
    EXPECT_EQ(edit->text(), QStringLiteral("ab"));
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(triggered, 2);
    EXPECT_TRUE(menuOpened);
    EXPECT_EQ(log.taken, 2);
}

// The block itself draws nothing again; Qt's disabling repaints the widgets twice.
TEST_F(WindowInputBlockTest, BlockingRepaintsNothing)
{
    edit->clearFocus();  // the block takes it, as disabling does; its caret is not the point here
    QApplication::processEvents();
    const auto paintsAcross = [this](const std::function<void()> &across) {
        log.paints = 0;
        across();
        QApplication::processEvents();
        return log.paints;
    };
    EXPECT_EQ(paintsAcross([this] {
                  std::optional<WindowInputBlock> block(std::in_place, window);
                  QApplication::processEvents();
                  block.reset();
              }),
              0);
    EXPECT_GT(paintsAcross([this] {
                  window.setEnabled(false);
                  QApplication::processEvents();
                  window.setEnabled(true);
              }),
              0)
        << "the comparison: disabling does repaint";
}

// A dialog the blocked window opens, its child, takes keys and clicks; a window of its own that was
// open already is kept from input with it, as disabling would.
TEST_F(WindowInputBlockTest, AWindowOpenedMeanwhileTakesItsInputAndOneOpenBeforeDoesNot)
{
    QWidget tool(&window, Qt::Tool);
    auto *toolField = new QLineEdit(&tool);
    tool.show();
    WindowInputBlock block(window);
    QTest::keyClicks(toolField, QStringLiteral("typed"));
    EXPECT_EQ(toolField->text(), QString());
    QDialog dialog(&window);
    auto *field = new QLineEdit(&dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->move(0, 40);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QTimer::singleShot(0, &dialog, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("typed"));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(field->text(), QStringLiteral("typed"));
    EXPECT_FALSE(WindowInputBlock::Blocks(*field));
}

}
