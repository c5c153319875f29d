// The macro tree of the macro folder: captions, pictures and tags, the Alt-key lookup, running and
// opening a package, nothing at all while there is no macro language, and Esc during a run.
#include "LevelFixtures.h"
#include "SheetFixture.h"
#include "FakeWindowServices.h"
#include "FakeWindowSystem.h"
#include "FilesDocuments.h"
#include "SidePanelFixture.h"
#include "Macro.h"
#include "ZipFixture.h"
#include "modWindows.h"

#include <QKeyEvent>
#include <QMenu>
#include <QProgressBar>
#include <QTabWidget>
#include <QScreen>
#include <QTimer>
#include <QTest>
#include <QTreeWidget>

namespace {

class MacroTree : public SidePanel {
protected:
    void SetUp() override
    {
        SidePanel::SetUp();
        for (const char *name : {"Macros/$aTidy.qlb", "Macros/report.qlb", "Macros/$QFix.QLB", "Macros/$.qlb",
                                 "Macros/notes.txt", "rnd/rocksndiamonds"})
            folder.write(QLatin1String(name), "PK");
        g.RndExePath = folder.path() + QStringLiteral("rnd/rocksndiamonds");
        window->macroFilelist()->setPath(g.MacroFolder);
    }
    // Lets the macro language in: each run is recorded.
    void giveMacroLanguage()
    {
        window->setMacroLanguage(MacroLanguageDoing([this](EditorControl &, const QString &source) { runs << source; }));
        window->FillMacroTree();
    }
    QTreeWidget *tree() const { return window->TreeMacro(); }
    // Double-clicks a node of the macro tree on its side-panel page.
    void doubleClick(int node)
    {
        window->ssML()->setCurrentIndex(3);
        const QPoint at = tree()->visualItemRect(tree()->topLevelItem(node)).center();
        const QPoint global = tree()->viewport()->mapToGlobal(at);
        QMouseEvent down(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent up(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        for (QMouseEvent *event : {&down, &up, &twice})
            QApplication::sendEvent(tree()->viewport(), event);
    }
    void selectNode(int index) { tree()->setCurrentItem(tree()->topLevelItem(index)); }

    QStringList runs;
};

TEST_F(MacroTree, ShowsEachPackageWithItsAltKeyCaptionPictureAndTag)
{
    giveMacroLanguage();
    ASSERT_EQ(tree()->topLevelItemCount(), 4);
    const struct {
        const char *caption, *tag;
        int picture;
    } expected[4] = {{"$", "$.qlb", 66},
                     {"(Alt+a) - tidy", "$aTidy.qlb", 64},
                     {"(Alt+q) - fix", "$QFix.QLB", 64},
                     {"report", "report.qlb", 66}};
    for (int i = 0; i < 4; ++i) {
        const QTreeWidgetItem *node = tree()->topLevelItem(i);
        EXPECT_EQ(node->text(0), QLatin1String(expected[i].caption));
        EXPECT_EQ(node->data(0, NodeTagRole).toString(), QLatin1String(expected[i].tag));
        EXPECT_EQ(node->data(0, NodePictureRole).toInt(), expected[i].picture);
        EXPECT_FALSE(node->icon(0).isNull());
        EXPECT_TRUE(node->flags() & Qt::ItemIsEnabled);
    }
    EXPECT_EQ(window->FindMacroForKey('A'), QStringLiteral("$aTidy.qlb"));
    EXPECT_EQ(window->FindMacroForKey('Q'), QStringLiteral("$QFix.QLB"));
    EXPECT_EQ(window->FindMacroForKey('R'), QString());
}

TEST_F(MacroTree, ADoubleClickOrTheAltKeyRunsAPackageOnTheDocument)
{
    giveMacroLanguage();
    doubleClick(3);
    ASSERT_TRUE(pressKey(Qt::Key_A, Qt::AltModifier));
    ASSERT_TRUE(pressKey(Qt::Key_R, Qt::AltModifier));
    EXPECT_EQ(runs, (QStringList{g.MacroFolder + QStringLiteral("report.qlb"), g.MacroFolder + QStringLiteral("$aTidy.qlb")}));
    EXPECT_TRUE(window->isEnabled());

    QFile::remove(g.MacroFolder + QStringLiteral("report.qlb"));
    window->TreeMacro_DblClick();
    EXPECT_EQ(runs.size(), 2) << "a package gone runs nothing";
    EXPECT_TRUE(box.shown.empty());
}

// Alt and a menu's letter open that menu as a person presses them; a package bound to the same letter
// wins, as its user chose the key.
TEST_F(MacroTree, AltAndAMenusLetterOpensItUnlessAPackageHasTheKey)
{
    giveMacroLanguage();
    QMenu *file = window->menu(Cmd::mnuFile);
    folder.write(QStringLiteral("Macros/$fFirst.qlb"), "PK");
    window->macroFilelist()->setPath(g.MacroFolder);
    ASSERT_TRUE(pressKey(Qt::Key_F, Qt::AltModifier));
    EXPECT_EQ(runs, QStringList{g.MacroFolder + QStringLiteral("$fFirst.qlb")});
    EXPECT_FALSE(file->isVisible());

    QFile::remove(g.MacroFolder + QStringLiteral("$fFirst.qlb"));
    window->macroFilelist()->setPath(g.MacroFolder);
    ASSERT_TRUE(pressKey(Qt::Key_F, Qt::AltModifier));
    EXPECT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 2000));
    EXPECT_EQ(QApplication::activePopupWidget(), file);
    EXPECT_EQ(runs.size(), 1);
    QTest::keyClick(file, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !file->isVisible(); }, 2000));
}

TEST_F(MacroTree, WithoutTheMacroLanguageThePackagesAreGreyedAndNothingRunsOrAsks)
{
    g.RndExePath.clear();  // running would otherwise ask for the game
    window->FillMacroTree();
    ASSERT_EQ(tree()->topLevelItemCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(tree()->topLevelItem(i)->flags() & Qt::ItemIsEnabled) << i;
    selectNode(1);
    window->TreeMacro_DblClick();
    ASSERT_TRUE(pressKey(Qt::Key_A, Qt::AltModifier));
    EXPECT_TRUE(box.shown.empty());
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(MacroTree, TheRightButtonOpensTheSelectedPackageInTheMacroEditorOnceThereIsOne)
{
    giveMacroLanguage();
    selectNode(2);
    window->TreeMacro_MouseDown(2);
    EXPECT_TRUE(window->isEnabled()) << "no macro editor yet: nothing happens";
    EXPECT_EQ(g.MacroEditPath, QString());

    bool enabledWhenShown = true;
    window->setMacroEditor(MacroEditorDoing([this, &enabledWhenShown] { enabledWhenShown = window->isEnabled(); }));
    window->TreeMacro_MouseDown(1);
    EXPECT_EQ(g.MacroEditPath, QString());
    emit tree()->customContextMenuRequested(QPoint(1, 1));
    EXPECT_EQ(g.MacroEditPath, g.MacroFolder + QStringLiteral("$QFix.QLB"));
    EXPECT_FALSE(enabledWhenShown);
    EXPECT_FALSE(window->isEnabled()) << "the macro editor enables the window when it closes";
}

TEST_F(MacroTree, EscStopsARunningMacroWhileTheWindowTakesNoInput)
{
    bool stopped = false;
    window->setMacroLanguage(MacroLanguageDoing([this, &stopped](EditorControl &, const QString &) {
        EXPECT_FALSE(window->takesInput());
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &esc);
        stopped = g.MacroStopFlag;
    }));
    window->RunMacroFile(g.MacroFolder + QStringLiteral("report.qlb"));
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(window->isEnabled());
}

// The macro language itself: packages built here, started the way a user starts them.
class MacroRuns : public MacroTree {
protected:
    void SetUp() override
    {
        MacroTree::SetUp();
        InstallMacroLanguage(*window);
        const std::shared_ptr<MacroLanguage> installed = window->macroLanguage();
        window->setMacroLanguage(MacroLanguageDoing([this, installed](EditorControl &editor, const QString &source) {
            starts << source;
            installed->RunMacro(editor, source);
        }));
        window->FillMacroTree();
    }
    void package(const char *name, const QByteArray &program)
    {
        ASSERT_TRUE(WriteZipFixture(g.MacroFolder + QLatin1String(name), {{QStringLiteral("basic.txt"), program}}));
    }
    QStringList starts;
};

TEST_F(MacroRuns, APackageFromTheTreeRunsAndAnErrorShowsItsLine)
{
    package("report.qlb", "# first\r\n#second\r\nbogus word\r\n");
    doubleClick(3);
    EXPECT_EQ(starts, QStringList{g.MacroFolder + QStringLiteral("report.qlb")});
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("BASIC Error In Line 2"));
    EXPECT_EQ(box.shown[0].text, QStringLiteral("Unrecognised command: bogus"));
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->currentEditor()->isVisible());
    EXPECT_TRUE(window->currentEditor()->updatesEnabled());
}

TEST_F(MacroRuns, ASecondStartDuringARunIsRefused)
{
    package("report.qlb", "# a\r\n# b\r\n#c\r\n");
    package("$aTidy.qlb", "bogus\r\n");
    bool enabledDuringRun = true;
    // Alt+A arrives while the run lets events through between its lines.
    QTimer::singleShot(0, window.get(), [this, &enabledDuringRun] {
        enabledDuringRun = window->takesInput();
        QKeyEvent altA(QEvent::KeyPress, Qt::Key_A, Qt::AltModifier, QStringLiteral("a"));
        QApplication::sendEvent(window.get(), &altA);
    });
    doubleClick(3);
    EXPECT_FALSE(enabledDuringRun);
    EXPECT_EQ(starts, QStringList{g.MacroFolder + QStringLiteral("report.qlb")});
    EXPECT_TRUE(box.shown.empty());
    EXPECT_TRUE(window->isEnabled());
    ASSERT_TRUE(pressKey(Qt::Key_A, Qt::AltModifier));
    EXPECT_EQ(starts.size(), 2) << "after the run, the key runs its package again";
}

// An endless jump, and a loop of lines that run without looking at anything but the clock: the
// window takes the key while either runs.
TEST_F(MacroRuns, EscPressedDuringAnEndlessLoopStopsIt)
{
    const QByteArray programs[] = {
        "label @again\r\ngotolabel @again\r\n",
        "dim $n\r\nloop 1 2000000000\r\nset $n +1\r\nif $n ==0\r\nendif\r\nendloop\r\n",
    };
    ASSERT_TRUE(showActive());
    for (const QByteArray &program : programs) {
        SCOPED_TRACE(program.constData());
        package("report.qlb", program);
        bool rescued = false;
        QTimer::singleShot(100, window.get(), [this] { QTest::keyClick(window.get(), Qt::Key_Escape); });
        // Only if Esc never arrives: the test ends instead of hanging.
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, window.get(), [this, &rescued] {
            rescued = true;
            g.MacroStopFlag = true;
        });
        rescue.start(20000);
        doubleClick(3);
        EXPECT_FALSE(rescued);
        EXPECT_TRUE(box.shown.empty());
        EXPECT_TRUE(window->isEnabled());
    }
}

// A run is one undo step of its editor, also when it loads or inserts a file or the document is
// reverted meanwhile: the load empties the history the run's step lives in. The run ends without an
// abort in the editor component, and Ctrl+Z takes back what the run did after the load.
TEST_F(MacroRuns, ARunThatLoadsAFileStaysOneUndoStep)
{
    g.SafeSystemBASIC = 0;  // the file words ask nothing
    folder.write(QStringLiteral("notes.txt"), "one\r\ntwo\r\n");
    const QString notes = folder.path() + QStringLiteral("notes.txt");
    const struct {
        const char *name;
        QByteArray program;
        bool revertDuringRun;
        QString after, undone;
    } cases[] = {
        {"openfileload", "openfileload " + notes.toUtf8() + "\r\ndocend\r\nprint +\r\n", false,
         QStringLiteral("one\r\ntwo\r\n+"), QStringLiteral("one\r\ntwo\r\n")},
        {"openfileinsert", "docend\r\nopenfileinsert " + notes.toUtf8() + "\r\nprint +\r\n", false,
         QStringLiteral("typed+one\r\ntwo\r\n"), QStringLiteral("typed")},
        {"revert", "docend\r\ndocstart\r\ndocend\r\nprint +\r\n", true, QStringLiteral("one\r\ntwo\r\n+"),
         QStringLiteral("one\r\ntwo\r\n")},
    };
    // The tab keeps the line ends of the file the first run loaded; the insert leaves the caret before
    // the file's text.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QsciEditor *editor = window->currentEditor();
        editor->SetModified(false);
        if (c.revertDuringRun) {
            ASSERT_TRUE(Files::LoadFile(window->documents(), *window, notes, false));
            editor = window->currentEditor();
            editor->SetText(QStringLiteral("unsaved"));
            editor->SetModified(false);
            QTimer::singleShot(0, window.get(), [this] { window->runCommand(Cmd::mnuFileRevert); });
        } else {
            editor->SetText(QString());
            QTest::keyClicks(editor, QStringLiteral("typed"));
            editor->SetModified(false);  // as saved: the load asks nothing
        }
        package("report.qlb", c.program);
        doubleClick(3);
        ASSERT_TRUE(box.shown.empty()) << box.shown[0].text.toStdString();
        EXPECT_EQ(editor->Text(), c.after);
        EXPECT_EQ(window->currentEditor(), editor);
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(editor->Text(), c.undone);
        QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(editor->Text(), c.after);
        QTest::keyClicks(editor, QStringLiteral("!"));
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(editor->Text(), c.after) << "the history after the run takes new steps";
    }
}

TEST_F(MacroRuns, TheLevelWordsWorkOnTheWindowsLevel)
{
    // Into a folder of its own: the program folder's files are the program's.
    folder.write(QStringLiteral("levels/.keep"), "");
    const QString saved = folder.path() + QStringLiteral("levels/saved.level");
    package("report.qlb", "levload new\r\nlevpoke 5 1 0\r\nlevsave " + saved.toUtf8() + "\r\n");
    doubleClick(3);
    EXPECT_TRUE(box.shown.empty()) << (box.shown.empty() ? std::string() : box.shown[0].text.toStdString());
    EXPECT_EQ(LevelFixtures::Decoded(folder.read(QStringLiteral("levels/saved.level"))).Cell(1, 0), 5);
}

TEST_F(MacroRuns, LevShowQuickShowsTheMapModallyUntilAKey)
{
    WriteTestSheet(folder.path() + QStringLiteral("previews/gfx_classic.gif"));
    package("report.qlb", "levload new\r\nlevshow quick \"Look here\"\r\n");
    QString caption;
    QSize mapSize;
    // The run lets events through before each line: the view is pressed once it is the modal one.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *view = QApplication::activeModalWidget();
        if (!view)
            return;
        poll.stop();
        caption = view->windowTitle();
        if (const QWidget *map = view->findChild<QWidget *>(QStringLiteral("picMap")))
            mapSize = map->size();
        QTest::keyClick(view, Qt::Key_Space);
    });
    poll.start();
    doubleClick(3);
    EXPECT_EQ(caption, QStringLiteral("Look here"));
    EXPECT_EQ(mapSize, QSize(1024, 512));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Leaving the window and coming back rebuilds the tree and selects the same node again, the first
// one included.
TEST_F(MacroTree, TheSelectedNodeIsSelectedAgainAfterTheWindowIsReactivated)
{
    giveMacroLanguage();
    window->ssML()->setCurrentIndex(3);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QWidget other;
    for (int node : {0, 3}) {
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(tree()->topLevelItem(node)).center());
        ASSERT_EQ(tree()->indexOfTopLevelItem(tree()->currentItem()), node);
        QTest::mouseClick(window->currentEditor()->viewport(), Qt::LeftButton);  // back to the document
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        EXPECT_EQ(g.SavedListIndexes[3], node + 1) << "node numbers count from 1";
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_NE(tree()->currentItem(), nullptr) << node;
        EXPECT_EQ(tree()->indexOfTopLevelItem(tree()->currentItem()), node);
    }
}

// Closing the main window sends a close request to each live window a macro bound, and to no other.
TEST_F(MacroRuns, ClosingTheWindowAsksTheWindowsTheMacroBoundToClose)
{
    FakeWindowSystem system;
    system.programs[QStringLiteral("/bin/true")] = {100, 1, -1, 0, QStringLiteral("Mine")};
    FakeWindow strangerWindow;
    strangerWindow.pid = 7;
    const WindowId stranger = system.addWindow(strangerWindow);
    modWindows::WindowModule aliases(system);
    window->WindowAliases = &aliases;
    package("report.qlb", "execute /bin/true ed\r\n");
    doubleClick(3);
    ASSERT_EQ(aliases.WindowAliases.size(), 1);
    const WindowId bound = aliases.WindowAliases[0].Hwnd;
    EXPECT_NE(bound, stranger);
    EXPECT_TRUE(window->aliasWindows()->AnyAliasWindowAlive());
    window->show();
    window->close();
    EXPECT_EQ(system.callsOn(bound), (QStringList{"topmost", "close"}));
    EXPECT_TRUE(system.callsOn(stranger).isEmpty());
    EXPECT_FALSE(window->aliasWindows()->AnyAliasWindowAlive());
}

// The screen and pointer values come from the window system, in its pixels, or from Qt without one.
TEST_F(MacroRuns, ScreenAndPointerValuesReadTheWindowSystemElseTheDesktop)
{
    FakeWindowSystem system;
    system.screen = QSize(1600, 900);
    system.pointerAt = QPoint(12, 34);
    modWindows::WindowModule aliases(system);
    window->WindowAliases = &aliases;
    EXPECT_EQ(window->screenSize(), QSize(1600, 900));
    EXPECT_EQ(window->mousePosition(), QPoint(12, 34));
    system.present = false;
    const QScreen *screen = window->screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(window->screenSize(), screen->geometry().size() * screen->devicePixelRatio());
}

}

// The values a macro reads of the main window: the file picked in the shown side-panel page (none
// picked: ""), the progress bar, and the document's text area on the screen.
TEST_F(MacroRuns, AMacroReadsTheSelectedMediaTheProgressBarAndTheTextAreaOfTheWindow)
{
    folder.write(QStringLiteral("doc/Hero.pcx"), "x");
    showDocumentFolder(QStringLiteral("doc/"), Graphics);
    package("$aTidy.qlb", "dim $media\r\ndim $bar\r\ndim $x\r\nset $media =[selectedmedia]\r\nset $bar =[progbarval]\r\n"
                          "set $x =[wintextx]\r\n");
    const auto values = [] {
        const MacroRun &run = Macro::TheMacroSession().run;
        return QStringList{run.MacroVars[1].Value(), run.MacroVars[2].Value(), run.MacroVars[3].Value()};
    };
    window->ssML()->setCurrentIndex(0);
    ASSERT_TRUE(pressKey(Qt::Key_A, Qt::AltModifier));
    EXPECT_EQ(values().value(0), QString());
    EXPECT_EQ(values().value(1), QStringLiteral("0"));

    press(window->PCXBrowser(), QStringLiteral("Hero.pcx"), Qt::LeftButton, Qt::NoModifier);
    window->progressBar()->setValue(40);
    ASSERT_TRUE(pressKey(Qt::Key_A, Qt::AltModifier));
    EXPECT_EQ(values().value(0), folder.path() + QStringLiteral("doc/Hero.pcx"));
    EXPECT_EQ(values().value(1), QStringLiteral("40"));
    EXPECT_EQ(values().value(2), QString::number(editor()->viewport()->mapToGlobal(QPoint(0, 0)).x()));
    EXPECT_TRUE(box.shown.empty());
}
