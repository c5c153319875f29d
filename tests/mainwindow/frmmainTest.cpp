// The main window: its tables of commands, first activation, keys, tab flash, first-run tip, histories.
#include "ActivatedMainWindow.h"
#include "FakeWindowServices.h"
#include "FileListBox.h"
#include "FilesDocuments.h"
#include "FolderTree.h"
#include "MenuStrip.h"
#include "ScriptedMessages.h"
#include "SoftAssertLog.h"
#include "TestProgramFolder.h"
#include "UserIniKeys.h"
#include "a_Settings.h"
#include "AppGlobals.h"
#include "frmmain.h"
#include "frmmain_events.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The events of the kinds given that reach an object, in order.
class EventRecorder : public QObject {
public:
    EventRecorder(QObject &watched, QList<QEvent::Type> kinds, QList<QEvent::Type> &seen)
        : m_kinds(std::move(kinds)), m_seen(seen)
    {
        watched.installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (m_kinds.contains(event->type()))
            m_seen.append(event->type());
        return false;
    }

private:
    QList<QEvent::Type> m_kinds;
    QList<QEvent::Type> &m_seen;
};

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        g.AppFolder = folder.path();
        g.DataFolder = folder.dataPath();
        g.StartupPending = true;
        window = std::make_unique<frmmain>(g);
    }
    TestProgramFolder folder;
    AppGlobals g;
    std::unique_ptr<frmmain> window;
};

// The start-up leaves the current folder to the window's table: the program's folder while no file
// is to be opened, none while one is (opening it names the folder).
TEST(MainWindowDocument, StartsInTheProgramFolderUnlessAFileIsToBeOpened)
{
    TestProgramFolder folder;
    for (const QString &commandLine : {QString(), QStringLiteral("/tmp/x y/levelinfo.conf")}) {
        AppGlobals g;
        g.AppFolder = folder.path();
        g.DataFolder = folder.dataPath();
        g.StartupPending = true;
        g.CommandLine = commandLine;
        frmmain window(g);
        EXPECT_EQ(window.documents().currentFolder(), commandLine.isEmpty() ? g.AppFolder : QString())
            << commandLine.toStdString();
        EXPECT_EQ(window.documents().currentFileName(), QString());
    }
}

TEST_F(MainWindow, ToolbarButtonsRunTheirMenuEntrysHandlerAndStayDisabledWithoutOne)
{
    QAction *tidy = window->toolbarButton(QStringLiteral("tbEdit"), QStringLiteral("tidy_up"));
    ASSERT_NE(tidy, nullptr);
    EXPECT_FALSE(tidy->isEnabled());
    EXPECT_FALSE(window->action(Cmd::mnuTidyup)->isEnabled());
    int runs = 0;
    window->setCommandHandler(Cmd::mnuTidyup, [&runs] { ++runs; });
    EXPECT_TRUE(tidy->isEnabled());
    EXPECT_TRUE(window->action(Cmd::mnuTidyup)->isEnabled());
    tidy->trigger();
    window->action(Cmd::mnuTidyup)->trigger();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(window->action(Cmd::mnusave)->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(window->toolbarButtons(QStringLiteral("tbView")).size(), 4);
    EXPECT_EQ(window->toolbarButtons(QStringLiteral("tbEdit")).size(), 18);
    EXPECT_EQ(window->toolbarButton(QStringLiteral("tbExtra"), QStringLiteral("help"))->toolTip(), QStringLiteral("Help"));
    EXPECT_EQ(window->menu(Cmd::mnuExtractFromRND)->actions().size(), 7);
    EXPECT_EQ(window->action(Cmd::mnuFindGotoBotton)->text(), QStringLiteral("Goto &Bottom"));
}

// Every entry of every menu, the menu bar's too, has an Alt letter, and no two entries of one menu
// share one; the title strips, which run nothing, have none.
TEST_F(MainWindow, EveryMenuEntryHasAnAltLetterOfItsOwnWithinItsMenu)
{
    int entries = 0;
    std::function<void(const QString &, const QList<QAction *> &)> walk = [&](const QString &where, const QList<QAction *> &actions) {
        QHash<QString, QString> taken;
        for (QAction *action : actions) {
            if (action->isSeparator() || dynamic_cast<MenuStripAction *>(action))
                continue;
            ++entries;
            const QString letter = QKeySequence::mnemonic(action->text()).toString();
            EXPECT_FALSE(letter.isEmpty()) << where.toStdString() << ": " << action->text().toStdString();
            if (!letter.isEmpty() && taken.contains(letter))
                ADD_FAILURE() << where.toStdString() << ": " << action->text().toStdString() << " and "
                              << taken.value(letter).toStdString() << " share " << letter.toStdString();
            taken.insert(letter, action->text());
            if (action->menu())
                walk(where + QStringLiteral(" > ") + action->text(), action->menu()->actions());
        }
    };
    walk(QStringLiteral("menu bar"), window->menuBar()->actions());
    EXPECT_GT(entries, 70);
}

// An id that names no command (a menu) or a misspelt timer name is a fault to see: logged with its
// place, and harmless.
TEST_F(MainWindow, EveryNameTheWindowUsesIsKnownAndAMisspeltOneIsLoggedAndHarmless)
{
    SoftAssertLog log;
    AppGlobals own = g;
    frmmain built(own);
    EXPECT_TRUE(log.failures.isEmpty()) << log.failures.join(u'\n').toStdString();

    int runs = 0;
    built.setCommandHandler(Cmd::mnuFile, [&runs] { ++runs; });
    built.runCommand(Cmd::mnuFile);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(built.hasCommandHandler(Cmd::mnuFile));
    QTimer *unknown = built.timer(QStringLiteral("tmrFlashTabs"));
    ASSERT_NE(unknown, nullptr);
    EXPECT_NE(unknown, built.timer(QStringLiteral("tmrFlashTab")));
    unknown->start();
    ASSERT_EQ(log.failures.size(), 3);
    EXPECT_TRUE(log.failures[0].contains(QLatin1String("frmmain_menus.cpp:"))) << log.failures[0].toStdString();
    EXPECT_TRUE(log.failures[2].contains(QLatin1String("frmmain.cpp:"))) << log.failures[2].toStdString();

    // Key commands and buttons without a menu entry are commands too; an entry without a handler runs nothing.
    built.setCommandHandler(Cmd::contexthelp, [&runs] { ++runs; });
    built.runCommand(Cmd::contexthelp);
    built.setCommandHandler(Cmd::newButton, {});
    built.runCommand(Cmd::newButton);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log.failures.size(), 3);
}

// Asking for a control the window has not got is a fault too: logged with the look-up's place, and
// answered with null rather than some other control.
struct LookupCase {
    const char *name;
    std::function<const void *(const frmmain &)> lookup;
};
void PrintTo(const LookupCase &c, std::ostream *os) { *os << c.name; }

class UnknownControls : public MainWindow, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(UnknownControls, AreLoggedAndAnswerNull)
{
    SoftAssertLog log;
    EXPECT_EQ(GetParam().lookup(*window), nullptr);
    ASSERT_EQ(log.failures.size(), 1);
    EXPECT_TRUE(log.failures[0].contains(QLatin1String("frmmain_menus.cpp:"))) << log.failures[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, UnknownControls, ::testing::Values(
    LookupCase{"MenuAskedForAsAnEntry", [](const frmmain &w) -> const void * { return w.action(Cmd::mnuFile); }},
    LookupCase{"KeyCommandAsAnEntry", [](const frmmain &w) -> const void * { return w.action(Cmd::contexthelp); }},
    LookupCase{"EntryAsAMenu", [](const frmmain &w) -> const void * { return w.menu(Cmd::mnuOpen); }},
    LookupCase{"MisspeltToolbar", [](const frmmain &w) -> const void * { return w.toolbar(QStringLiteral("tbFiles")); }},
    LookupCase{"MisspeltButtonTag", [](const frmmain &w) -> const void * {
        return w.toolbarButton(QStringLiteral("tbEdit"), QStringLiteral("tidyup"));
    }},
    LookupCase{"ButtonOfAnotherToolbar", [](const frmmain &w) -> const void * {
        return w.toolbarButton(QStringLiteral("tbFile"), QStringLiteral("tidy_up"));
    }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MainWindow, FirstActivationHidesTheSpareTabsAndNamesTheStartupTime)
{
    window->Form_Activate();
    EXPECT_FALSE(g.StartupPending);
    EXPECT_EQ(window->ssTxtWindows()->tabText(0), QStringLiteral("  Empty "));
    EXPECT_TRUE(window->ssTxtWindows()->isTabVisible(0));
    for (int i = 1; i < TabCount; ++i)
        EXPECT_FALSE(window->ssTxtWindows()->isTabVisible(i)) << i;
    EXPECT_EQ(window->documents().currentMode(), Graphics);
    EXPECT_EQ(g.GraphicBlock.pcx, QStringLiteral("Your.PCX"));
    EXPECT_EQ(g.KeywordArrays[Graphics].Lists[ElementList][1], QStringLiteral("empty_space"));
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("  (Startup Time MS = ")));
    EXPECT_TRUE(window->windowTitle().endsWith(u')'));
    EXPECT_EQ(window->statusPanel(3)->text(), window->documents().currentFolder());
    const QString title = window->windowTitle();
    window->Form_Activate();  // later activations leave the set-up alone
    EXPECT_EQ(window->windowTitle(), title);
}

// The layouts that the first activation changes settle before the window is painted, which paints it
// once rather than twice at the start.
TEST_F(MainWindow, TheFirstShowingPaintsTheWindowOnce)
{
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } count;
    window->installEventFilter(&count);
    window->show();
    QElapsedTimer waited;
    waited.start();
    while ((g.StartupPending || count.paints == 0) && waited.elapsed() < 5000)
        QApplication::processEvents();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_FALSE(g.StartupPending);
    EXPECT_EQ(count.paints, 1);
}

// The window shown and active, with keys pressed on its focused editor.
class ShownMainWindow : public ::testing::Test, protected ActivatedMainWindow {
protected:
    void SetUp() override { activate(); }
    QsciEditor *editor() const { return window->currentEditor(); }
};

// Ctrl+A is the window's: its entry runs and the editor does not select all on its own as well.
TEST_F(ShownMainWindow, WindowKeysSwallowCtrlAButNotCtrlShiftAAndEscStopsTheMacro)
{
    int selectAll = 0;
    window->setCommandHandler(Cmd::mnuSelectAll, [&selectAll] { ++selectAll; });
    editor()->SetText(QStringLiteral("one line"));
    editor()->SetSel(EditorRange{0, 3, 0, 3});
    ASSERT_TRUE(pressKey(Qt::Key_A, Qt::ControlModifier));
    EXPECT_EQ(editor()->SelText(), QString());
    ASSERT_TRUE(pressKey(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_EQ(selectAll, 1);
    EXPECT_FALSE(g.MacroStopFlag);
    ASSERT_TRUE(pressKey(Qt::Key_Escape));
    EXPECT_TRUE(g.MacroStopFlag);
    ASSERT_TRUE(pressKey(Qt::Key_Q, Qt::AltModifier));
    EXPECT_EQ(editor()->Text(), QStringLiteral("one line"));
    EXPECT_EQ(ClassicKeyCode(Qt::Key_F1), 112);
    EXPECT_EQ(ShiftMask(Qt::ShiftModifier | Qt::AltModifier), 5);
}

TEST_F(MainWindow, TabFlashTakesNineTicksAndEndsUngreyed)
{
    window->StartTabFlash(0);
    QString states;
    for (int tick = 0; tick < 9; ++tick) {
        window->tmrFlashTab_Timer();
        states += window->ssTxtWindows()->isTabGreyed(0) ? u'D' : u'E';
    }
    EXPECT_EQ(states, QStringLiteral("EDEDEDEDE"));
    EXPECT_EQ(window->flashCounter(), -1);
    EXPECT_FALSE(window->timer(QStringLiteral("tmrFlashTab"))->isActive());

    // A second flash that starts while one runs ends the first, so no tab stays greyed.
    window->StartTabFlash(0);
    window->tmrFlashTab_Timer();
    window->tmrFlashTab_Timer();
    ASSERT_TRUE(window->ssTxtWindows()->isTabGreyed(0));
    window->StartTabFlash(1);
    EXPECT_FALSE(window->ssTxtWindows()->isTabGreyed(0));
    for (int tick = 0; tick < 9; ++tick)
        window->tmrFlashTab_Timer();
    EXPECT_FALSE(window->ssTxtWindows()->isTabGreyed(1));
    EXPECT_FALSE(window->timer(QStringLiteral("tmrFlashTab"))->isActive());
}

TEST_F(MainWindow, ClosingTheWindowClosesTheMacrosAliasWindowsThenSavesTheHistories)
{
    window->Form_Activate();
    window->timer(QStringLiteral("tmrLostFocus"))->stop();
    g.FirstRunPending = 0;
    QList<int> modes;
    const auto aliases = std::make_shared<FakeAliasWindows>();
    aliases->allAliasWindows = [&modes](int mode) { modes << mode; };
    window->setAliasWindows(aliases);
    window->show();
    window->close();
    EXPECT_EQ(modes, QList<int>{0});
}

// The size, place and splitter that a person left are where the next run starts.
TEST_F(MainWindow, ACleanExitKeepsTheWindowsPlaceAndTheDraggedSplitterForTheNextRun)
{
    window->Form_Activate();
    window->timer(QStringLiteral("tmrLostFocus"))->stop();
    g.FirstRunPending = 0;
    window->show();
    window->setGeometry(30, 40, 720, 520);
    QApplication::processEvents();
    QWidget *splitter = window->picSplit();
    const QPoint grip(splitter->width() / 2, splitter->height() / 2);
    QTest::mousePress(splitter, Qt::LeftButton, {}, grip);
    QTest::mouseMove(splitter, grip - QPoint(120, 0));
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, grip - QPoint(120, 0));
    const int panelWidth = window->ssML()->width();
    ASSERT_GT(panelWidth, 200);
    ASSERT_TRUE(window->close());
    EXPECT_EQ(ReadUserInt(g, UserIni::WindowWidth), 720);
    EXPECT_EQ(ReadUserInt(g, UserIni::WindowHeight), 520);
    EXPECT_EQ(ReadUserInt(g, UserIni::WindowLeft), 30);
    EXPECT_EQ(ReadUserInt(g, UserIni::WindowMax), 0);

    window = std::make_unique<frmmain>(g);
    g.StartupPending = true;
    window->Form_Activate();
    window->timer(QStringLiteral("tmrLostFocus"))->stop();
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->geometry().size(), QSize(720, 520));
    EXPECT_NEAR(window->ssML()->width(), panelWidth, 1);
}

// As the start does it: the window takes the place, size and state the last run left before it first
// shows, and its first activation neither moves it nor changes its state again (which a window
// manager would show as a jump, or a maximised window as a flicker through normal).
TEST_F(MainWindow, TheWindowShowsWhereTheLastRunLeftItAndTheFirstActivationLeavesItThere)
{
    struct Case {
        int maximised;
        Qt::WindowStates state;
    };
    for (const Case &c : {Case{0, Qt::WindowNoState}, Case{2, Qt::WindowMaximized}}) {
        WriteUserKey(g, g, UserIni::WindowLeft, 30);
        WriteUserKey(g, g, UserIni::WindowTop, 40);
        WriteUserKey(g, g, UserIni::WindowWidth, 720);
        WriteUserKey(g, g, UserIni::WindowHeight, 520);
        WriteUserKey(g, g, UserIni::WindowMax, c.maximised);
        window = std::make_unique<frmmain>(g);
        window->PlaceWindow();
        const QRect placed = window->geometry();
        if (c.maximised == 0) {
            EXPECT_EQ(placed.size(), QSize(720, 520));
        }
        // Shown and settled first, the first activation then watched on its own.
        g.StartupPending = false;
        window->show();
        QApplication::processEvents();
        g.StartupPending = true;
        const QRect shown = window->geometry();
        QList<QEvent::Type> changes;
        EventRecorder recorder(*window, {QEvent::Move, QEvent::Resize, QEvent::WindowStateChange}, changes);
        window->Form_Activate();
        window->timer(QStringLiteral("tmrLostFocus"))->stop();
        QApplication::processEvents();
        EXPECT_EQ(window->windowState(), c.state) << c.maximised;
        EXPECT_EQ(window->geometry(), shown) << c.maximised;
        EXPECT_TRUE(changes.isEmpty()) << c.maximised << ": " << changes.size() << " changes after the first showing";
        window.reset();
    }
}

// A window the last run left minimised starts minimised, where nothing is laid out; brought back, it
// shows its document and side panel as a window that started normal does.
TEST_F(MainWindow, AWindowThatStartedMinimisedShowsItsDocumentWhenBroughtBack)
{
    const auto start = [this](int state) {
        WriteUserKey(g, g, UserIni::WindowLeft, 30);
        WriteUserKey(g, g, UserIni::WindowTop, 40);
        WriteUserKey(g, g, UserIni::WindowWidth, 720);
        WriteUserKey(g, g, UserIni::WindowHeight, 520);
        WriteUserKey(g, g, UserIni::WindowMax, state);
        g.StartupPending = true;
        window = std::make_unique<frmmain>(g);
        window->PlaceWindow();
        window->show();
        // The first showing finishes the start.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !g.StartupPending; }, 5000));
        window->timer(QStringLiteral("tmrLostFocus"))->stop();
    };
    start(0);
    const QRect tabs = window->ssTxtWindows()->geometry(), panel = window->ssML()->geometry();
    ASSERT_GT(tabs.width(), 300);
    start(1);
    ASSERT_TRUE(window->isMinimized());
    window->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(window->ssTxtWindows()->geometry(), tabs);
    EXPECT_EQ(window->ssML()->geometry(), panel);
    EXPECT_GT(window->txt(0)->width(), 200);
    window.reset();
}

// A window made during the start shows its document first: the hidden pages' lists and the
// welcome tip come after, once the start steps ask for them, the tip only after the offer of
// unsaved work.
TEST_F(MainWindow, DuringTheStartTheHiddenListsAndTheTipWaitForTheStartSteps)
{
    folder.write(QStringLiteral("Macros/tidy.qlb"), "Print 1\n");
    g.MacroFolder = folder.path() + QStringLiteral("Macros/");
    window = std::make_unique<frmmain>(g);
    const QTemporaryDir recovery;
    window->EnableRecovery(recovery.path() + u'/');
    ScriptedMessages box(4);
    window->Form_Activate();
    g.FirstRunPending = 1;
    EXPECT_TRUE(window->extraDir()->path().isEmpty());
    EXPECT_EQ(window->TreeMacro()->topLevelItemCount(), 0);
    window->tmrLostFocus_Timer();
    EXPECT_TRUE(box.shown.empty()) << "the tip waits for the offer of unsaved work";

    window->FillSideLists();
    EXPECT_EQ(QDir(window->extraDir()->path()), QDir(folder.path()));
    EXPECT_EQ(window->TreeMacro()->topLevelItemCount(), 1);
    window->OfferRecoveryOnce();
    QTest::qWait(20);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Welcome"));
}

// The recent list's entry of the start's file waits for the start steps: its write rewrites the
// settings file and waits for the disk. A file opened meanwhile goes above it, and closing the window
// first writes it too.
TEST_F(MainWindow, TheStartsFileEntersTheRecentListAfterTheFirstPainting)
{
    const QString first = folder.path() + QStringLiteral("first.txt"), second = folder.path() + QStringLiteral("second.txt");
    folder.write(QStringLiteral("first.txt"), "1\n");
    folder.write(QStringLiteral("second.txt"), "2\n");
    const auto recent = [this](int entry) {
        return GetIni(g, QStringLiteral("Recent"), QString::number(entry), QStringLiteral("user"));
    };
    for (const char *then : {"start steps", "another file", "close"}) {
        SCOPED_TRACE(then);
        WriteUserIniSection(g, g, QStringLiteral("Recent"), QString());
        g.StartupPending = true;
        g.CommandLine = first;
        window = std::make_unique<frmmain>(g);
        window->Form_Activate();
        ASSERT_EQ(window->documents().currentPath(), first);
        EXPECT_EQ(recent(1), QStringLiteral("[NOT FOUND]"));
        if (QLatin1String(then) == QLatin1String("start steps")) {
            window->FillSideLists();
            EXPECT_EQ(recent(1), first);
        } else if (QLatin1String(then) == QLatin1String("another file")) {
            ASSERT_TRUE(Files::LoadFile(window->documents(), *window, second, true));
            EXPECT_EQ(recent(1), second);
            EXPECT_EQ(recent(2), first);
        } else {
            window->Form_Unload();
            EXPECT_EQ(recent(1), first);
        }
    }
}

TEST_F(MainWindow, DontShowThisAgainIsRememberedAndTheTipShowsOnce)
{
    ScriptedMessages box(4);
    g.FirstRunPending = 1;
    window->tmrLostFocus_Timer();
    window->tmrLostFocus_Timer();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Welcome"));
    EXPECT_EQ(GetIni(g, QStringLiteral("Misc"), QStringLiteral("1stTime"), QStringLiteral("user")), QStringLiteral("0"));
}

TEST(History, WritesAtMostTheLimitAndLeavesLaterKeys)
{
    TestProgramFolder folder;
    AppGlobals g;
    g.DataFolder = folder.dataPath();
    QStringList entries;
    for (int i = 1; i <= 30; ++i)
        entries << QStringLiteral("find %1").arg(i);
    EXPECT_EQ(SaveHistory(g, g, entries.join(u'\n'), QStringLiteral("Find History"), 20), 20);
    EXPECT_EQ(GetIni(g, QStringLiteral("Find History"), QStringLiteral("20"), QStringLiteral("user")),
              QStringLiteral("find 20"));
    EXPECT_EQ(GetIni(g, QStringLiteral("Find History"), QStringLiteral("21"), QStringLiteral("user")),
              QStringLiteral("[NOT FOUND]"));
    EXPECT_EQ(SaveHistory(g, g, QStringLiteral("only"), QStringLiteral("Find History"), 20), 1);
    EXPECT_EQ(GetIni(g, QStringLiteral("Find History"), QStringLiteral("2"), QStringLiteral("user")),
              QStringLiteral("find 2"));
    EXPECT_EQ(SaveHistory(g, g, QString(), QStringLiteral("Find History"), 20), 0);
}

TEST(FileListBox, ListsTheFolderByPatternWithoutRegardToCase)
{
    TestProgramFolder folder;
    folder.write(QStringLiteral("g/Rocks.PCX"), "x");
    folder.write(QStringLiteral("g/a.pcx"), "x");
    folder.write(QStringLiteral("g/b.wav"), "x");
    FileListBox list;
    list.setPattern(QStringLiteral("*.pcx"));
    list.setPath(folder.path() + QStringLiteral("g"));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("a.pcx"));
    list.setPattern(QStringLiteral("*.wav;*.mp3"));
    EXPECT_EQ(list.count(), 1);
    list.setPattern(QStringLiteral("*.1xxx9"));
    EXPECT_EQ(list.count(), 0);
}

}

namespace {

TEST_F(ShownMainWindow, AltWithALetterRunsItsDollarMacroOnTheCurrentDocument)
{
    folder.write(QStringLiteral("Macros/$qTidy.qlb"), "PK");
    folder.write(QStringLiteral("Macros/other.qlb"), "PK");
    folder.write(QStringLiteral("rnd/rocksndiamonds"), "#!/bin/sh\n");
    g.MacroFolder = folder.path() + QStringLiteral("Macros/");
    g.RndExePath = folder.path() + QStringLiteral("rnd/rocksndiamonds");
    window->macroFilelist()->setPath(g.MacroFolder);
    QStringList runs;
    window->setMacroLanguage(MacroLanguageDoing([&runs](EditorControl &, const QString &source) { runs << source; }));
    ASSERT_TRUE(pressKey(Qt::Key_Q, Qt::AltModifier));
    ASSERT_TRUE(pressKey(Qt::Key_W, Qt::AltModifier));
    ASSERT_TRUE(pressKey(Qt::Key_F1, Qt::AltModifier));  // Alt+F1: no macro
    ASSERT_TRUE(pressKey(Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier));  // Ctrl+Alt: not the shortcut
    EXPECT_EQ(runs, QStringList{g.MacroFolder + QStringLiteral("$qTidy.qlb")});
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ShownMainWindow, MacroShortcutWithoutTheGameSaysSoAndRunsNothing)
{
    ScriptedMessages box;
    folder.write(QStringLiteral("Macros/$a.qlb"), "PK");
    g.MacroFolder = folder.path() + QStringLiteral("Macros/");
    window->macroFilelist()->setPath(g.MacroFolder);
    int runs = 0;
    window->setMacroLanguage(MacroLanguageDoing([&runs](EditorControl &, const QString &) { ++runs; }));
    ASSERT_TRUE(pressKey(Qt::Key_A, Qt::AltModifier));
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("RND Not Located"));
}

}
