// The main window as the host of the message, progress and sound words: packages run from the macro
// tree, the real message box clicked, the real progress bar and the real module player.
#include "SdlSound.h"
#include "DocumentTabStrip.h"
#include "SidePanelFixture.h"
#include "SoundFiles.h"
#include "ZipFixture.h"
#include "frmMess.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTreeWidget>

namespace {

class MacroHostRuns : public SidePanel {
protected:
    void SetUp() override
    {
        SidePanel::SetUp();
        g.RndExePath = folder.path() + QStringLiteral("rnd/rocksndiamonds");
        g.RavSfxFolder = QStringLiteral("sounds");
        folder.write(QStringLiteral("rnd/rocksndiamonds"), "");
        QDir().mkpath(g.MacroFolder);
        InstallMacroLanguage(*window);
        editor()->SetText(QString());
        editor()->SetModified(false);
    }
    // Runs the program as a package started the way the macro tree starts one.
    void runPackage(const QByteArray &program)
    {
        const QString path = g.MacroFolder + QStringLiteral("words.qlb");
        ASSERT_TRUE(WriteZipFixture(path, {{QStringLiteral("basic.txt"), program}}));
        window->RunMacroFile(path);
    }
    // Calls `look` at every pass of the event loop while the run lets events through.
    void duringTheRun(std::function<void()> look)
    {
        auto *timer = new QTimer(window.get());
        QObject::connect(timer, &QTimer::timeout, timer, std::move(look));
        timer->start(0);
    }
};

TEST_F(MacroHostRuns, MessageShowsTheBoxWithTheMacrosFieldsAndKeepsThePressedCaption)
{
    ScopedSeam<decltype(Seams::message)> realBox{TheProcessState().seams.message, [](MessageBoxFields &shown) {
        frmMess box(shown, QApplication::activeWindow());
        box.exec();
    }};
    QString title, text, captions;
    duringTheRun([&] {
        auto *box = qobject_cast<frmMess *>(QApplication::activeModalWidget());
        if (!box || !title.isEmpty())
            return;
        title = box->findChild<QLabel *>(QStringLiteral("lblTitle"))->accessibleName();
        text = box->findChild<QLabel *>(QStringLiteral("lblTEXT"))->accessibleName();
        for (QPushButton *button : box->buttons())
            captions += button->text() + u';';
        QTest::mouseClick(box->buttons().at(1), Qt::LeftButton);
    });
    runPackage("message \"Save it?\" Question Yes_No 12 red\r\nprint [lastmessageresult]\r\n");
    EXPECT_EQ(title, QStringLiteral("Question"));
    EXPECT_EQ(text, QStringLiteral("Save it?"));
    EXPECT_EQ(captions, QStringLiteral("Yes;No;"));
    EXPECT_EQ(editor()->Text(), QStringLiteral("No"));
}

TEST_F(MacroHostRuns, ProgBarSetShowsTheBarWithItsMaximumAndTheEndOfTheRunHidesIt)
{
    QProgressBar *bar = window->progressBar();
    int maximum = -1, value = -1;
    bool visible = false;
    duringTheRun([&] {
        if (!bar->isVisible())
            return;
        visible = true;
        maximum = bar->maximum();
        value = bar->value();
    });
    runPackage("progbarset 40\r\nprogbarsetval 500\r\n# a\r\n# b\r\nrefresh\r\n");
    EXPECT_TRUE(visible);
    EXPECT_EQ(maximum, 40);
    EXPECT_EQ(value, 40);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(box.shown.empty());
}

// A long loop lets the window's events through by time: timers run and the bar paints its values
// while the loop goes on, not only at its end.
TEST_F(MacroHostRuns, TheProgressBarRepaintsWhileALongLoopRuns)
{
    QProgressBar *bar = window->progressBar();
    struct PaintLog : QObject {
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                values.insert(static_cast<QProgressBar *>(watched)->value());
            return false;
        }
        QSet<int> values;
    } painted;
    bar->installEventFilter(&painted);
    QSet<int> seen;
    duringTheRun([&] {
        if (bar->isVisible())
            seen.insert(bar->value());
    });
    runPackage("progbarset 20000\r\nloop 1 20000\r\nprogbarsetval [loopnumber]\r\nendloop\r\n");
    bar->removeEventFilter(&painted);
    EXPECT_TRUE(box.shown.empty());
    const auto midway = [](const QSet<int> &values) {
        return std::count_if(values.begin(), values.end(), [](int v) { return v > 0 && v < 20000; });
    };
    EXPECT_GE(midway(seen), 2);
    EXPECT_GE(midway(painted.values), 2);
}

TEST_F(MacroHostRuns, RndSfxPlaysTheGamesSoundOnTheModulePlayer)
{
    SoundPlayers real(CreateModulePlayer(), CreateMediaPlayer());
    window->setSoundPlayers(&real);
    folder.write(QStringLiteral("rnd/sounds/Boom.wav"), WaveFile());
    runPackage("rndsfx boom\r\n");
    EXPECT_TRUE(box.shown.empty());
    EXPECT_TRUE(real.ModPlugin1().isPlaying());
    EXPECT_TRUE(real.ModPlugin1().fileName().endsWith(QStringLiteral("Boom.wav")));
    real.StopAllPlayback();
    window->setSoundPlayers(players.get());
}

// During a run the window takes no input: what is typed into the document, a click on a toolbar
// button and on the menu bar do nothing; after the run each works again, the document keeps the focus.
TEST_F(MacroHostRuns, TheWindowTakesNoInputDuringARunAndAllOfItAfterwards)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    int opened = 0;
    window->setCommandHandler(Cmd::mnuOpen, [&opened] { ++opened; });
    QWidget *openButton =
        window->toolbar(QStringLiteral("tbFile"))->widgetForAction(window->toolbarButton(QStringLiteral("tbFile"), QStringLiteral("open")));
    ASSERT_NE(openButton, nullptr);
    bool menuOpened = false;
    const auto useTheWindow = [&] {
        QTest::keyClicks(editor(), QStringLiteral("typed"));
        QTest::mouseClick(openButton, Qt::LeftButton);
        QMenuBar *bar = window->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().first()).center());
        menuOpened = QApplication::activePopupWidget() != nullptr;
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    };
    bool tried = false, takingInput = true;
    duringTheRun([&] {
        if (std::exchange(tried, true))
            return;
        takingInput = window->takesInput();
        useTheWindow();
    });
    runPackage("# nothing but a pass of the events\r\n");
    ASSERT_TRUE(tried);
    EXPECT_FALSE(takingInput);
    EXPECT_EQ(editor()->Text(), QString());
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(menuOpened);

    EXPECT_TRUE(window->takesInput());
    EXPECT_EQ(QApplication::focusWidget(), editor());
    useTheWindow();
    EXPECT_EQ(editor()->Text(), QStringLiteral("typed"));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(menuOpened);
    EXPECT_TRUE(box.shown.empty());
}

// The input box a macro asks with belongs to the window, yet takes its keys while the run keeps the
// window from input.
TEST_F(MacroHostRuns, TheMacrosInputBoxTakesItsKeysDuringTheRun)
{
    bool answered = false;
    duringTheRun([&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || answered)
            return;
        answered = true;
        QWidget *field = dialog->focusWidget();
        ASSERT_NE(qobject_cast<QLineEdit *>(field), nullptr);
        QTest::keyClicks(field, QStringLiteral("Emerald"));
        QTest::keyClick(field, Qt::Key_Return);
    });
    runPackage("ask Name? Title\r\nprint [lastask]\r\n");
    EXPECT_TRUE(answered);
    EXPECT_EQ(editor()->Text(), QStringLiteral("Emerald"));
    EXPECT_TRUE(box.shown.empty());
}

// A run draws none of the window again for keeping it from input: neither a toolbar nor the tab
// strip is painted across it (a disabled window is repainted greyed and again when enabled).
TEST_F(MacroHostRuns, ARunRepaintsNeitherTheToolbarsNorTheTabStrip)
{
    struct PaintCount : QObject {
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
        int paints = 0;
    } counted;
    QList<QWidget *> watched{window->ssTxtWindows()->tabBar()};
    for (QToolBar *bar : window->findChildren<QToolBar *>())
        if (bar->isVisible())
            watched << bar;
    ASSERT_GE(watched.size(), 2);
    QApplication::processEvents();
    for (QWidget *w : watched)
        w->installEventFilter(&counted);
    runPackage("# a\r\nrefresh\r\n# b\r\n");
    QApplication::processEvents();
    for (QWidget *w : watched)
        w->removeEventFilter(&counted);
    EXPECT_EQ(counted.paints, 0);
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(MacroHostRuns, KeyGetWithoutTheWindowSystemEndsTheRunWithItsMessage)
{
    runPackage("keyget\r\n");
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("Window, key and mouse commands need the X11 window system."));
    EXPECT_TRUE(window->takesInput()) << "the end of the run gives the window its input back";
}

}
