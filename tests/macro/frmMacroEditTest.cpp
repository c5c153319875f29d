// The macro editor as a person uses it: opened from the main window, test runs with step, watch, Esc
// and errors, the command list, and packages with their resources.
#include "ActivatedMainWindow.h"
#include "FakeDesktop.h"
#include "MacroTestRows.h"
#include "ScriptedDialogs.h"
#include "ZipFixture.h"
#include "MacroEditorCommands.h"
#include "frmMacroEdit.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include "FileListBox.h"
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

// Readable failures.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Presses the captions given in order (the first button once they are used up) and records titles.
class ScriptedAnswers {
public:
    // Captions still to be pressed, taken from the front, one for each message. A test that fills
    // in two and gets three messages has the third answered with its first button.
    std::deque<QString> answers;
    QStringList titles;
    // Runs inside the message, after its title is recorded and before its answer is chosen, so a
    // test can look at the windows while a run is held there. Left empty, it is skipped.
    std::function<void()> whileShown;

private:
    // Declared last because its handler uses the members above: they exist before it is installed
    // and it is destroyed before they are. The handler holds this object's address, so the object
    // must stay where it was made.
    ScopedSeam<decltype(Seams::message)> m_seam{TheProcessState().seams.message, [this](MessageBoxFields &g) {
        titles << g.MsgTitle;
        if (whileShown)
            whileShown();
        // The button captions come as one string parted by underscores, so with no answers left
        // "Yes_No" would give "Yes". The front answer is copied here and only then removed below.
        g.MsgResult = answers.empty() ? g.MsgButtons.section(u'_', 0, 0) : answers.front();
        if (!answers.empty())
            answers.pop_front();
    }};
};

// Each test gets a fresh main window with the macro editor installed but not yet open. A test
// calls open() first, since the helpers below it use the editor without checking for null.
class MacroEditor : public ::testing::Test, protected ActivatedMainWindow {
protected:
    void SetUp() override
    {
        activate();
        g.NagFlags.fill(1);
        folder.write(QStringLiteral("rnd/rocksndiamonds"), "#!/bin/sh\n");
        g.RndExePath = folder.path() + QStringLiteral("rnd/rocksndiamonds");
        window->show();
        // The folder must be there before package() or a save writes into it.
        QDir().mkpath(g.MacroFolder);
        InstallMacroEditor(*window, g);
    }
    void TearDown() override
    {
        // The pointer is null here when the test never opened the editor or has already closed it.
        if (editor) {
            // A test that found the editor without open() has not given it this table yet, so it
            // is set before the close.
            editor->Commands = &commands;
            editor->close();
        }
        // Closing finishes through the event loop, so the events are run while the fixture's
        // members still exist.
        QApplication::processEvents();
    }
    // Opens the editor the way the user does: the Extra menu entry, or a right click on a package.
    frmMacroEdit *open(const QString &package = QString())
    {
        // Both ways in return nothing to the caller, so the window is looked up afterwards among
        // the top-level widgets.
        if (package.isEmpty())
            window->action(Cmd::mnubasic)->trigger();
        else
            window->OpenMacroEditor(package);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<frmMacroEdit *>(w))
                editor = found;
        // No editor is found when opening was refused; open() then returns null, which
        // TheExtraMenuEntryNeedsTheGame relies on.
        if (editor)
            editor->Commands = &commands;
        return editor;
    }
    // Finds a child by object name and type. A wrong name or type gives null, which click() would
    // go on to use.
    template <class T> T *control(const char *name) const { return editor->findChild<T *>(QLatin1String(name)); }
    // A check box takes clicks on its box and caption only, so the click goes near its left end.
    void click(const char *name)
    {
        QAbstractButton *button = control<QAbstractButton>(name);
        // A click on a test button returns only when the run has ended, so the tests check results
        // right after it. Anything that must happen during the run has to be set up before the
        // click, by a timer or by whileShown.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // Editor 0 holds the program and editor 1 the output of its runs.
    void program(const QString &text) { editor->txtEdit(0)->SetText(text); }
    QString output() const { return editor->txtEdit(1)->Text(); }
    // Writes a package into the macro folder and returns its full path. A failed write is reported
    // but does not stop the test.
    QString package(const char *name, const std::vector<ZipFixtureEntry> &entries)
    {
        const QString path = g.MacroFolder + QLatin1String(name);
        EXPECT_TRUE(WriteZipFixture(path, entries));
        return path;
    }
    // Presses the key on the widget that has the focus, as a person's key press arrives.
    static void pressKey(QWidget *fallback, Qt::Key key)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
        QTest::keyClick(target, key);
    }

    // The editor keeps a pointer to this table, so it lives in the fixture and TearDown closes the
    // editor before it goes.
    Macro::MacroCommandTable commands = TestCommands();
    // Becomes null by itself when the editor is deleted, which is how the tests see that a close
    // has really finished.
    QPointer<frmMacroEdit> editor;
};

TEST_F(MacroEditor, OpeningHidesTheMainWindowAndClosingRestoresItsDocument)
{
    window->documents().setCurrentFile(folder.path() + QStringLiteral("docs/"), QStringLiteral("graphicsinfo.conf"));
    ASSERT_TRUE(open());
    editor->show();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(g.MainWindowHandle, editor->winId());
    EXPECT_EQ(editor->txtEdit(0)->Language(), QStringLiteral("mac"));
    EXPECT_EQ(editor->txtEdit(1)->Language(), QStringLiteral("GFX"));
    // Another document is set while the editor is open, so the checks at the end can pass only if
    // closing puts the first one back.
    window->documents().setCurrentFile(QStringLiteral("/elsewhere/"), QStringLiteral("other.conf"));

    editor->findChild<QAction *>(QStringLiteral("mnuExit"))->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(editor);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->documents().currentFolder(), folder.path() + QStringLiteral("docs/"));
    EXPECT_EQ(window->documents().currentFileName(), QStringLiteral("graphicsinfo.conf"));
}

TEST_F(MacroEditor, TheExtraMenuEntryNeedsTheGame)
{
    g.RndExePath = folder.path() + QStringLiteral("rnd/missing");
    ScriptedAnswers box;
    EXPECT_FALSE(open());
    EXPECT_EQ(box.titles.size(), 1);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MacroEditor, WithoutADocumentTheModesFileNameStandsInWhileOpen)
{
    // Only the file name is emptied; the folder stays. While the editor is open both are replaced,
    // and the name must be empty again after the close.
    window->documents().setCurrentFile(window->documents().currentFolder(), QString());
    ASSERT_TRUE(open());
    EXPECT_EQ(window->documents().currentFolder(), g.AppFolder);
    EXPECT_EQ(window->documents().currentFileName(), g.ConfNames[window->documents().currentMode()]);
    editor->close();
    QApplication::processEvents();
    EXPECT_EQ(window->documents().currentFileName(), QString());
}

TEST_F(MacroEditor, ARightClickedPackageOpensWithItsProgramAndResources)
{
    // The program is stored with CR LF line ends and shown with LF alone. Of the two entries only
    // a.pcx counts as a resource; basic.txt is the program itself.
    const QString path = package("tidy.qlb", {{"basic.txt", "out one\r\nout two\r\n"}, {"a.pcx", "A"}});
    ASSERT_TRUE(open(path));
    EXPECT_EQ(editor->txtEdit(0)->Text(), QStringLiteral("out one\nout two\n"));
    EXPECT_EQ(editor->lblFile()->text(), QStringLiteral("tidy.qlb"));
    EXPECT_EQ(editor->findChild<QAction *>(QStringLiteral("mnusave"))->text(), QStringLiteral("Save \"tidy.qlb\""));
    EXPECT_EQ(editor->CurrentMacroPackage, path);
    EXPECT_EQ(editor->resourceItems().size(), 1);
    EXPECT_EQ(g.MacroEditPath, QString());
}

TEST_F(MacroEditor, ARightClickOnTheMacroTreeOpensThatPackage)
{
    package("$aFirst.qlb", {{"basic.txt", "out first\r\n"}});
    const QString second = package("second.qlb", {{"basic.txt", "out second\r\n"}});
    InstallMacroLanguage(*window);
    // The tree is filled from this list, so its path has to be set before FillMacroTree.
    window->macroFilelist()->setPath(g.MacroFolder);
    window->FillMacroTree();
    window->ssML()->setCurrentIndex(3);
    QTreeWidget *tree = window->TreeMacro();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    const QPoint at = tree->visualItemRect(tree->topLevelItem(1)).center();
    tree->setCurrentItem(tree->topLevelItem(1));
    // The context menu event is built and sent by hand, as a simulated right mouse click does not
    // bring one by itself. It needs the position twice, in the viewport and on the screen, and
    // sendEvent returns after it has been handled.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &rightClick);
    // The editor was opened by the tree and not by open(), so the search is repeated here.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<frmMacroEdit *>(w))
            editor = found;
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->CurrentMacroPackage, second);
    EXPECT_EQ(editor->txtEdit(0)->Text(), QStringLiteral("out second\n"));
}

TEST_F(MacroEditor, F1OpensTheMacroPageOfTheWordAtTheCaret)
{
    const auto desktop = std::make_shared<FakeDesktop>();
    window->setDesktop(desktop);
    ASSERT_TRUE(open());
    editor->show();
    QsciEditor &code = *editor->txtEdit(0);
    program(QStringLiteral("set $name =[LastFileName]"));
    // Start and end are equal, which places the caret without selecting. Column 15 lies inside the
    // word: the bracket is at column 11, "L" at 12 and "t" at 15.
    code.SetSel(EditorRange{0, 15, 0, 15});
    code.setFocus();
    QTest::keyClick(&code, Qt::Key_F1);
    QStringList started;
    for (const auto &[program, arguments] : desktop->started)
        started << program << arguments;
    // The page is named by the word in small letters, without its brackets: [LastFileName] asks
    // for lastfilename.
    EXPECT_EQ(started, (QStringList{g.HelpExePath, QStringLiteral("!quarlind basic\\lastfilename")}));
}

TEST_F(MacroEditor, TheSwitchesSetTheEditorsFontWhiteSpaceAndTabs)
{
    // These settings are in place before the editor opens, and the output editor's tab size of 6
    // below comes from them.
    g.SuperTab = 1;
    g.SpacerWidth = 6;
    ASSERT_TRUE(open());
    editor->show();
    QsciEditor &code = *editor->txtEdit(0);
    EXPECT_EQ(editor->txtEdit(1)->TabSize(), 6);
    EXPECT_EQ(code.FontName(), QStringLiteral("Courier New"));
    click("chkTerminal9");
    // The Terminal font is not installed everywhere; where it is missing the system's fixed font
    // is expected instead.
    const QString terminal = QFontDatabase::hasFamily(QStringLiteral("Terminal"))
                                 ? QStringLiteral("Terminal")
                                 : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    EXPECT_EQ(code.FontName(), terminal);
    EXPECT_EQ(code.FontSize(), 9.0);
    click("chkTerminal9");
    EXPECT_EQ(code.FontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(code.FontSize(), 9.75);

    click("chkSpace");
    EXPECT_TRUE(code.DisplayWhitespace());
    // Clicking the box would leave the focus on it; the editor hands it back to the program so
    // that typing can go on.
    EXPECT_EQ(editor->focusWidget(), &code);
    click("chkSpace");
    EXPECT_FALSE(code.DisplayWhitespace());
}

TEST_F(MacroEditor, APackageWithoutItsProgramIsReportedAndTheOpenOneStays)
{
    const QString mine = package("mine.qlb", {{"basic.txt", "out mine\r\n"}});
    // This is a readable package with a resource but no basic.txt. The load must find that out
    // before it changes anything, so the text, the package path and the label all stay those of
    // mine.qlb.
    const QString empty = package("empty.qlb", {{"pic.pcx", "P"}});
    ASSERT_TRUE(open(mine));
    ScriptedAnswers box;
    ScriptedDialogs dialogs;
    dialogs.fileAnswer = empty;
    editor->findChild<QAction *>(QStringLiteral("mnuOpen"))->trigger();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, QStringLiteral("Open A Quarlind BASIC File"));
    EXPECT_EQ(box.titles, QStringList{QStringLiteral("Resource Error")});
    EXPECT_EQ(editor->CurrentMacroPackage, mine);
    EXPECT_EQ(editor->txtEdit(0)->Text(), QStringLiteral("out mine\n"));
    EXPECT_EQ(editor->lblFile()->text(), QStringLiteral("mine.qlb"));
}

TEST_F(MacroEditor, TestWritesIntoTheOutputEditorWithTheButtonsDisabledMeanwhile)
{
    ASSERT_TRUE(open());
    editor->show();
    program(QStringLiteral("out  hello   world\nsafe\nout again"));
    ScriptedAnswers box;
    // With this set, the safe line brings up a message in the middle of the run, and that is the
    // moment at which whileShown looks at the buttons.
    g.SafeSystemBASIC = 1;
    bool buttonsDisabled = false;
    box.whileShown = [&] {
        buttonsDisabled = !control<QPushButton>("cmdTest_0")->isEnabled()
                          && !control<QPushButton>("cmdTest_1")->isEnabled()
                          && !control<QPushButton>("cmdClear")->isEnabled();
    };
    click("cmdTest_0");
    EXPECT_TRUE(buttonsDisabled);
    // Runs of spaces between words shrink to one, so "out  hello   world" writes "hello world".
    EXPECT_EQ(output(), QStringLiteral("hello world\nsafe\nagain\n"));
    EXPECT_TRUE(control<QPushButton>("cmdTest_0")->isEnabled());
    EXPECT_TRUE(editor->txtEdit(1)->isVisible());
    // The run's end shows the program's own window: the editor, not the main window it hid.
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(window->isVisible());

    // Without this tick a run adds to the output already there, and the second run would leave six
    // lines instead of three.
    click("chkClear");
    click("cmdTest_1");
    EXPECT_EQ(output(), QStringLiteral("hello world\nsafe\nagain\n")) << "emptied before the run";
    click("cmdClear");
    EXPECT_EQ(output(), QString());
}

// A test run's window values are the macro editor's: its output editor and its progress bar.
TEST_F(MacroEditor, WindowValuesOfATestRunAreTheOutputEditors)
{
    ASSERT_TRUE(open());
    editor->show();
    // The output tab is brought to the front so that its viewport has its real place on the screen
    // when the program asks for it.
    editor->SSmacro()->setCurrentIndex(1);
    editor->findChild<QProgressBar *>(QStringLiteral("ProgressBar"))->setValue(7);
    program(QStringLiteral("show [wintextx] [wintexty] [progbarval]"));
    click("cmdTest_0");
    const QPoint origin = editor->txtEdit(1)->viewport()->mapToGlobal(QPoint(0, 0));
    // wintextx and wintexty are the screen position of the text area's top left corner, not that
    // of the window. The 7 is the value given to the editor's bar above.
    EXPECT_EQ(output(), QStringLiteral("%1 %2 7\n").arg(origin.x()).arg(origin.y()));
}

// The progress words of a test run show the editor's own bar; the main window's, hidden behind the
// editor, is hidden at the run's end even when something else left it showing.
TEST_F(MacroEditor, ProgressWordsOfATestRunDriveTheEditorsOwnBar)
{
    QProgressBar *mainBar = window->progressBar();
    // The main window's bar is left showing 13 of 100, values the program does not use, so a word
    // that reached the wrong bar would show up in the checks.
    window->ShowProgressBar(100, 13);
    ASSERT_TRUE(open());
    editor->show();
    QProgressBar *bar = control<QProgressBar>("ProgressBar");
    // The values read back are: 0 after progbarset 200, then 26, then 200 because 500 is over the
    // maximum, and 1 after progbarset 0 and a value of -4. The safe line in between holds the run
    // while the bar stands at 26.
    program(QStringLiteral("progbarset 200\nshow [progbarval]\nprogbarsetval 26\nshow [progbarval]\nsafe\n"
                           "progbarsetval 500\nshow [progbarval]\nprogbarset 0\nprogbarsetval -4\nshow [progbarval]"));
    g.SafeSystemBASIC = 1;
    ScriptedAnswers box;
    bool editorBarShown = false;
    // The -1 stands for "not looked at": if no message came, the checks below would fail and not
    // pass by chance.
    int valueShown = -1, mainValue = -1, mainMaximum = -1;
    box.whileShown = [&] {
        editorBarShown = bar->isVisible();
        valueShown = bar->value();
        mainValue = mainBar->value();
        mainMaximum = mainBar->maximum();
    };
    click("cmdTest_0");
    EXPECT_EQ(output(), QStringLiteral("0\n26\nsafe\n200\n1\n"));
    EXPECT_TRUE(editorBarShown);
    EXPECT_EQ(valueShown, 26);
    EXPECT_EQ(mainValue, 13) << "the words leave the main window's bar alone";
    EXPECT_EQ(mainMaximum, 100);
    EXPECT_FALSE(bar->isVisible()) << "hidden at the run's end";

    editor->close();
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    // isHidden asks about the bar itself, whereas isVisible would also be false just because a
    // window around it was hidden.
    EXPECT_TRUE(mainBar->isHidden()) << "no stale bar over the main window's status bar";
}

// colour gives the run's editor the colours of its selected text, which show on the screen.
TEST_F(MacroEditor, ColourPaintsTheSelectionOfTheOutputEditor)
{
    ASSERT_TRUE(open());
    editor->show();
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    editor->SSmacro()->setCurrentIndex(1);
    QsciEditor &output = *editor->txtEdit(1);
    // How many pixels of the first line's eight characters show each colour.
    const auto firstLinePixels = [&output](const QColor &colour) {
        // Counts exact matches in a picture of the viewport, from the left edge of character 0 to
        // that of character 8 and one text height down. Pixels blended at the edges of letters
        // match neither colour, so the tests ask only for more than none.
        const QImage shot = output.viewport()->grab().toImage();
        const int left = int(output.SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, 0L));
        const int right = int(output.SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, 8L));
        const int height = int(output.SendScintilla(QsciScintilla::SCI_TEXTHEIGHT, 0UL));
        int count = 0;
        for (int x = left; x < right; ++x)
            for (int y = 0; y < height; ++y)
                count += shot.pixelColor(x, y) == colour;
        return count;
    };
    program(QStringLiteral("out WWWWWWWW\nselectall"));
    click("cmdTest_0");
    // Neither colour may show before a colour line has run; otherwise the counts further down
    // would prove nothing.
    EXPECT_EQ(firstLinePixels(QColor(0, 0, 128)), 0);
    EXPECT_EQ(firstLinePixels(QColor(255, 0, 0)), 0) << "the fixed pair keeps the desktop's selection look";

    // Each pair asked for is painted as it stands: red on black too, the pair every editor starts with.
    const struct {
        const char *line;
        // The colour line gives red, green and blue of the text and then of the background. The
        // editor's items hold them with red in the lowest byte, so 255 255 0 becomes 0x00FFFF and
        // 0 0 128 becomes 0x800000.
        int item16, item17;
        QColor text, back;
    } pairs[] = {
        {"colour 255 255 0 0 0 128", 0x00FFFF, 0x800000, QColor(255, 255, 0), QColor(0, 0, 128)},
        {"colour 255 0 0 0 0 0", 0x0000FF, 0x000000, QColor(255, 0, 0), QColor(0, 0, 0)},
    };
    for (const auto &pair : pairs) {
        SCOPED_TRACE(pair.line);
        // This program writes nothing, so the eight letters of the first run are still in the
        // output and are selected again.
        program(QString::fromLatin1(pair.line) + QStringLiteral("\nselectall"));
        click("cmdTest_0");
        EXPECT_EQ(output.GetColor(16), pair.item16);
        EXPECT_EQ(output.GetColor(17), pair.item17);
        EXPECT_EQ(output.GetSel(), (EditorRange{0, 0, 1, 0}));
        EXPECT_GT(firstLinePixels(pair.back), 0) << "the selection's background";
        EXPECT_GT(firstLinePixels(pair.text), 0) << "its text";
    }
}

TEST_F(MacroEditor, StepModeWalksWithNextStepContinueAndBreak)
{
    ASSERT_TRUE(open());
    editor->show();
    program(QStringLiteral("out a\nout b\nout c\n"));
    click("chkStep");
    ScriptedAnswers box;
    box.answers = {QStringLiteral("Next Step"), QStringLiteral("Continue")};
    // The step's line is marked light green behind its text, with the caret on it and nothing selected.
    QList<int> caretLines, markedLines;
    QList<bool> selections;
    QList<int> colours;
    // The editor is read while the message is up, since the mark and caret of a step last only
    // until the run moves on.
    box.whileShown = [&] {
        QsciEditor &code = *editor->txtEdit(0);
        caretLines << code.GetSel().startLine;
        selections << !code.GetSel().isEmpty();
        markedLines << code.HighlightedLine();
        colours << code.GetColor(30);
    };
    click("cmdTest_0");
    EXPECT_EQ(box.titles, (QStringList{"Step Mode", "Step Mode"}));
    EXPECT_EQ(caretLines, (QList<int>{0, 1}));
    EXPECT_EQ(markedLines, (QList<int>{0, 1}));
    EXPECT_EQ(selections, (QList<bool>{false, false}));
    EXPECT_EQ(colours, (QList<int>{0xA4FE9E, 0xA4FE9E}));
    EXPECT_EQ(output(), QStringLiteral("a\nb\nc\n"));
    EXPECT_FALSE(control<QCheckBox>("chkStep")->isChecked());

    // Continue has unticked the box, so it has to be ticked again for the second run. The output
    // and the titles are emptied too, because both would otherwise still hold the first run's.
    click("chkStep");
    click("cmdClear");
    box.titles.clear();
    box.answers = {QStringLiteral("Next Step"), QStringLiteral("Break")};
    click("cmdTest_0");
    EXPECT_EQ(box.titles.size(), 2);
    EXPECT_EQ(output(), QStringLiteral("a\nb\n")) << "the shown line still runs";
    EXPECT_FALSE(control<QCheckBox>("chkStep")->isChecked());
}

TEST_F(MacroEditor, AnErrorMarksItsLineRedWithTheCaretOnIt)
{
    ASSERT_TRUE(open());
    editor->show();
    // The output tab is in front before the run, so finding tab 0 in front afterwards shows that
    // the error brought the program forward.
    editor->SSmacro()->setCurrentIndex(1);
    program(QStringLiteral("out a\nfail broken\nout c\n"));
    ScriptedAnswers box;
    click("cmdTest_0");
    EXPECT_EQ(box.titles, QStringList{QStringLiteral("BASIC Error In Line 1")});
    QsciEditor &code = *editor->txtEdit(0);
    EXPECT_EQ(editor->SSmacro()->currentIndex(), 0);
    EXPECT_EQ(code.GetSel(), (EditorRange{1, 0, 1, 0}));
    EXPECT_EQ(code.HighlightedLine(), 1);
    EXPECT_EQ(code.GetColor(30), 0x8C8CFF) << "light red";
    EXPECT_EQ(output(), QStringLiteral("a\n"));
    // The mark is the line's background: its light red shows on the screen around the words.
    const QImage shot = code.viewport()->grab().toImage();
    const int y = code.SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL,
                                     code.SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, 1UL))
                  + code.SendScintilla(QsciScintilla::SCI_TEXTHEIGHT, 1UL) / 2;
    EXPECT_EQ(shot.pixelColor(shot.width() - 10, y), QColor(255, 140, 140));

    code.setFocus();
    QTest::keyClick(&code, Qt::Key_Down);
    // The editor reports caret moves when it next updates its view.
    EXPECT_TRUE(QTest::qWaitFor([&code] { return code.HighlightedLine() == 2; }, 2000)) << code.HighlightedLine();
    EXPECT_EQ(code.GetColor(30), 0xD4D4D4) << "grey again once the caret moves";
}

// The editors leave these keys to the main window's menus; in this window its own Edit menu takes them.
TEST_F(MacroEditor, EditingKeysWorkInTheFocusedEditorOfEitherTab)
{
    ASSERT_TRUE(open());
    editor->show();
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        editor->SSmacro()->setCurrentIndex(tab);
        QsciEditor &code = *editor->txtEdit(tab);
        code.SetText(QString());
        code.setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &code);
        // The clipboard is emptied for each tab, so the text found after Ctrl+C comes from this
        // copy and not from the tab before.
        SetEditorClipboardText(QString());
        const auto ctrl = [&code](Qt::Key key) { QTest::keyClick(&code, key, Qt::ControlModifier); };
        QTest::keyClicks(&code, QStringLiteral("out one"));
        ctrl(Qt::Key_A);
        EXPECT_EQ(code.SelText(), QStringLiteral("out one"));
        ctrl(Qt::Key_C);
        EXPECT_EQ(EditorClipboardText(), QStringLiteral("out one"));
        // End drops the selection and puts the caret behind the text. Pasting over the selection
        // would leave "out one" as it was and show nothing.
        QTest::keyClick(&code, Qt::Key_End);
        ctrl(Qt::Key_V);
        EXPECT_EQ(code.Text(), QStringLiteral("out oneout one"));
        // One undo takes back the paste alone and leaves the typed text.
        ctrl(Qt::Key_Z);
        EXPECT_EQ(code.Text(), QStringLiteral("out one"));
        ctrl(Qt::Key_A);
        ctrl(Qt::Key_X);
        EXPECT_EQ(code.Text(), QString());
        EXPECT_EQ(EditorClipboardText(), QStringLiteral("out one"));
    }
}

TEST_F(MacroEditor, TheWatchListShowsTheRunsVariablesAndLabels)
{
    ASSERT_TRUE(open());
    editor->show();
    EXPECT_FALSE(editor->lstWatch()->isVisible());
    click("chkWatch");
    EXPECT_TRUE(editor->lstWatch()->isVisible());
    // The watch list and the command list take turns: showing one hides the other, and the label
    // above changes with them.
    EXPECT_FALSE(editor->lstCom()->isVisible());
    EXPECT_EQ(control<QLabel>("labcom")->text(), QStringLiteral("Watch"));
    program(QStringLiteral("dim $count\nset $count =4 *3\nlabel @done\n"));
    click("cmdTest_0");
    QStringList rows;
    for (int i = 0; i < editor->lstWatch()->count(); ++i)
        rows << editor->lstWatch()->item(i)->text();
    // The expression is worked out before it is stored, so 4 *3 is listed as 12. The label's line
    // is counted from 0, and the rows are still there after the run.
    EXPECT_TRUE(rows.contains(QStringLiteral("$count = 12"))) << rows.join(u'|').toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("@done,Line = 2")));

    click("chkWatch");
    EXPECT_FALSE(editor->lstWatch()->isVisible());
    EXPECT_EQ(control<QLabel>("labcom")->text(), QStringLiteral("Commands"));
}

TEST_F(MacroEditor, EscStopsALongLoop)
{
    ASSERT_TRUE(open());
    editor->show();
    program(QStringLiteral("label @top\nout x\ngotolabel @top\n"));
    // Esc once the loop has written a few lines: a fixed delay may end before a slow run begins. A
    // loop that writes nothing is stopped all the same, so the check below fails instead of hanging.
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, editor, [this, &poll, &waited] {
        // The output "x", "x" counts as three lines, the last one empty, so more than 2 means the
        // loop has gone round at least twice.
        if (editor->txtEdit(1)->LineCount() > 2 || waited.hasExpired(10000)) {
            // Stopped first, so that Esc is pressed only once.
            poll.stop();
            pressKey(editor->txtEdit(0), Qt::Key_Escape);
        }
    });
    // The timer has to be started before the click, which does not return while the loop runs. It
    // can fire then because the run lets events through.
    poll.start(20);
    click("cmdTest_0");
    EXPECT_FALSE(editor->running());
    EXPECT_GT(editor->txtEdit(1)->LineCount(), 2);
    EXPECT_TRUE(control<QPushButton>("cmdTest_0")->isEnabled());
}

TEST_F(MacroEditor, AClosedWindowWaitsForTheRunToEnd)
{
    ASSERT_TRUE(open());
    editor->show();
    program(QStringLiteral("label @top\nout x\ngotolabel @top\n"));
    bool visibleAfterClose = false;
    // Fires in the middle of the run. The close is put off, so the window must still be visible
    // and running straight after it.
    QTimer::singleShot(100, editor, [this, &visibleAfterClose] {
        editor->close();
        visibleAfterClose = editor->isVisible() && editor->running();
    });
    // The loop has no end of its own, so the click coming back shows that the request to close
    // also stops the run.
    click("cmdTest_0");
    EXPECT_TRUE(visibleAfterClose);
    QApplication::processEvents();
    EXPECT_FALSE(editor) << "closed once the run had ended";
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MacroEditor, ADoubleClickedCommandIsInsertedAtTheCaretButNoHeader)
{
    ASSERT_TRUE(open());
    editor->show();
    QListWidget *list = editor->lstCom();
    ASSERT_GT(list->count(), 300);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("--------BASIC-------"));
    program(QStringLiteral("ab"));
    // Selects the "a" and leaves the caret at column 1, between the two letters.
    editor->txtEdit(0)->SetSel(EditorRange{0, 0, 0, 1});
    const auto doubleClick = [list](int row) {
        // The row's rectangle is measured in the viewport, so the row has to be scrolled into view
        // before its centre is a place to click.
        list->scrollToItem(list->item(row));
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick(1);
    // Row 1 is dim, which goes in between "a" and "b" and gives "adimb". Replacing the selection
    // would have given "dimb".
    EXPECT_EQ(editor->txtEdit(0)->Text(), QStringLiteral("adimb")) << "inserted after the selection, which stays";
    doubleClick(0);
    EXPECT_EQ(editor->txtEdit(0)->Text(), QStringLiteral("adimb"));
    EXPECT_EQ(editor->focusWidget(), editor->txtEdit(0));
}

TEST_F(MacroEditor, SaveStoresTheCleanFormAndLeavesTheEditorText)
{
    ASSERT_TRUE(open());
    ScriptedDialogs dialogs;
    dialogs.fileAnswer = g.MacroFolder + QStringLiteral("new.qlb");
    // Saving trims both ends of a line and shrinks the spaces inside a command, but a comment line
    // keeps its inner spaces: "#  keep  " is stored as "#  keep".
    program(QStringLiteral("  out   a  \n#  keep  \n"));
    // No package is open yet, so Save has to ask for a name. Once it has one, the second save
    // below must not ask again, and the count of requests stays at 1.
    editor->findChild<QAction *>(QStringLiteral("mnusave"))->trigger();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, QStringLiteral("Save A Quarlind BASIC File"));
    EXPECT_EQ(dialogs.fileRequests[0].startFolder, g.MacroFolder);
    const std::vector<ZipFixtureEntry> stored = ReadZipFixture(g.MacroFolder + QStringLiteral("new.qlb"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].data, QByteArray("out a\r\n#  keep\r\n"));
    EXPECT_EQ(editor->txtEdit(0)->Text(), QStringLiteral("  out   a  \n#  keep  \n"));
    EXPECT_EQ(editor->lblFile()->text(), QStringLiteral("new.qlb"));
    EXPECT_EQ(QDir(g.MacroFolder).entryList(QDir::Files), QStringList{QStringLiteral("new.qlb")}) << "no work file";
    EXPECT_FALSE(QFile::exists(g.AppFolder + QStringLiteral("basic.txt")));

    // Save again goes straight into the package.
    program(QStringLiteral("out b"));
    editor->findChild<QAction *>(QStringLiteral("mnusave"))->trigger();
    EXPECT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(ReadZipFixture(g.MacroFolder + QStringLiteral("new.qlb"))[0].data, QByteArray("out b\r\n"));
}

// The tree and the Open dialog list ".qlb" files only, so a name typed without it gets it.
TEST_F(MacroEditor, SaveAsAddsThePackageExtensionToATypedName)
{
    ASSERT_TRUE(open());
    ScriptedAnswers box;
    ScriptedDialogs dialogs;
    dialogs.fileAnswer = g.MacroFolder + QStringLiteral("hello");
    program(QStringLiteral("out hello"));
    editor->findChild<QAction *>(QStringLiteral("mnusaveas"))->trigger();
    EXPECT_EQ(QDir(g.MacroFolder).entryList(QDir::Files), QStringList{QStringLiteral("hello.qlb")});
    EXPECT_EQ(editor->CurrentMacroPackage, g.MacroFolder + QStringLiteral("hello.qlb"));
    EXPECT_EQ(editor->lblFile()->text(), QStringLiteral("hello.qlb"));
    EXPECT_EQ(ReadZipFixture(g.MacroFolder + QStringLiteral("hello.qlb"))[0].data, QByteArray("out hello\r\n"));

    // The same name again names the package now there, which is not overwritten; "Hi.QLB" keeps its own.
    editor->findChild<QAction *>(QStringLiteral("mnuNew"))->trigger();
    program(QStringLiteral("out other"));
    editor->findChild<QAction *>(QStringLiteral("mnusaveas"))->trigger();
    EXPECT_EQ(box.titles, QStringList{QStringLiteral("BASIC Overwrite")});
    EXPECT_EQ(ReadZipFixture(g.MacroFolder + QStringLiteral("hello.qlb"))[0].data, QByteArray("out hello\r\n"));
    dialogs.fileAnswer = g.MacroFolder + QStringLiteral("Hi.QLB");
    editor->findChild<QAction *>(QStringLiteral("mnusaveas"))->trigger();
    // Sorting by name puts capitals first, so "Hi.QLB" comes before "hello.qlb".
    EXPECT_EQ(QDir(g.MacroFolder).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("Hi.QLB"), QStringLiteral("hello.qlb")}));
}

TEST_F(MacroEditor, SaveAsOntoAnotherPackageIsRefusedAndKeepsTheOpenOne)
{
    const QString mine = package("mine.qlb", {{"basic.txt", "out mine\r\n"}});
    const QString other = package("other.qlb", {{"basic.txt", "out other\r\n"}});
    ASSERT_TRUE(open(mine));
    ScriptedAnswers box;
    ScriptedDialogs dialogs;
    dialogs.fileAnswer = other;
    // The text is changed before the refused save, so that both places it could end up can be told
    // apart: other.qlb must keep its own program, and the plain Save afterwards must put the
    // change into mine.qlb.
    program(QStringLiteral("out changed"));
    editor->findChild<QAction *>(QStringLiteral("mnusaveas"))->trigger();
    EXPECT_EQ(box.titles, QStringList{QStringLiteral("BASIC Overwrite")});
    EXPECT_EQ(ReadZipFixture(other)[0].data, QByteArray("out other\r\n"));
    EXPECT_EQ(editor->CurrentMacroPackage, mine);
    EXPECT_EQ(editor->lblFile()->text(), QStringLiteral("mine.qlb"));
    EXPECT_EQ(editor->findChild<QAction *>(QStringLiteral("mnusave"))->text(), QStringLiteral("Save \"mine.qlb\""));

    editor->findChild<QAction *>(QStringLiteral("mnusave"))->trigger();
    EXPECT_EQ(ReadZipFixture(other)[0].data, QByteArray("out other\r\n"));
    EXPECT_EQ(ReadZipFixture(mine)[0].data, QByteArray("out changed\r\n"));
}

TEST_F(MacroEditor, EveryResourceCanBeDeletedTheFirstToo)
{
    // The program lies between the resources, so a resource's place in the menu is not its place
    // in the package. Deleting by menu position alone would hit the wrong entry.
    const QString path = package("res.qlb", {{"one.pcx", "1"}, {"basic.txt", "out x\r\n"}, {"two & co.wav", "2"},
                                             {"three.txt", "3"}});
    ASSERT_TRUE(open(path));
    const auto captions = [this] {
        QStringList out;
        // The file name is read from the item's data, since an ampersand in a menu text marks a
        // shortcut letter and "two & co.wav" contains one.
        for (QAction *item : editor->resourceItems())
            out << item->data().toString();
        return out;
    };
    EXPECT_EQ(captions(), (QStringList{"one.pcx", "two & co.wav", "three.txt"}));
    ScriptedAnswers box;
    // Only the first message is cancelled. The later ones find no answer left and get the first
    // button, which deletes.
    box.answers = {QStringLiteral("Cancel")};
    editor->resourceItems()[0]->trigger();
    EXPECT_EQ(captions().size(), 3);
    for (const char *gone : {"one.pcx", "three.txt", "two & co.wav"}) {
        // The position is looked up anew each time because the list shrinks: one.pcx is at 0, then
        // three.txt at 1, then the last one at 0.
        const int index = int(captions().indexOf(QLatin1String(gone)));
        ASSERT_GE(index, 0) << gone;
        editor->resourceItems()[index]->trigger();
        EXPECT_FALSE(captions().contains(QLatin1String(gone)));
    }
    // Four questions were asked: the cancelled one and three that deleted.
    EXPECT_EQ(box.titles, QStringList(4, QStringLiteral("Resource Delete")));
    const std::vector<ZipFixtureEntry> left = ReadZipFixture(path);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].name, QStringLiteral("basic.txt"));
}

TEST_F(MacroEditor, AddingAResourceNeedsASavedPackageOtherThanItself)
{
    ASSERT_TRUE(open());
    ScriptedAnswers box;
    ScriptedDialogs dialogs;
    QAction *add = editor->findChild<QAction *>(QStringLiteral("mnuResAdd"));
    add->trigger();
    EXPECT_EQ(box.titles, QStringList{QStringLiteral("Add Resource Error")});
    // The refusal comes before the dialog, so nobody picks a file that cannot be added.
    EXPECT_TRUE(dialogs.fileRequests.empty());

    const QString path = package("p.qlb", {{"basic.txt", "out x\r\n"}});
    ASSERT_TRUE(editor->LoadMacroArchive(path));
    // This is the open package under another spelling of its path. Comparing the two strings would
    // not notice it, so the paths have to be resolved first.
    dialogs.fileAnswer = g.MacroFolder + QStringLiteral("../Macros/p.qlb");
    add->trigger();
    EXPECT_EQ(box.titles.last(), QStringLiteral("Resource Error"));
    EXPECT_EQ(ReadZipFixture(path).size(), 1u);

    folder.write(QStringLiteral("pic.pcx"), "PCX");
    dialogs.fileAnswer = folder.path() + QStringLiteral("pic.pcx");
    add->trigger();
    // Still the two messages from before: adding a proper file raises none.
    EXPECT_EQ(box.titles.size(), 2);
    ASSERT_EQ(editor->resourceItems().size(), 1);
    EXPECT_EQ(editor->resourceItems()[0]->data().toString(), QStringLiteral("pic.pcx"));
}

TEST_F(MacroEditor, OpeningAPackageDuringARunWaitsForItsEnd)
{
    const QString path = package("later.qlb", {{"basic.txt", "out later\r\n"}});
    ASSERT_TRUE(open());
    editor->show();
    program(QStringLiteral("label @top\nout x\ngotolabel @top\n"));
    ScriptedDialogs dialogs;
    dialogs.fileAnswer = path;
    bool programDuringRun = false;
    // The local variables are captured by reference, which holds because the timer fires while the
    // click below is still waiting for the run.
    QTimer::singleShot(100, editor, [&] {
        editor->findChild<QAction *>(QStringLiteral("mnuOpen"))->trigger();
        // Read right after the Open command has returned, when the file is already chosen but the
        // running program must still be in the editor.
        programDuringRun = editor->txtEdit(0)->Text().startsWith(QStringLiteral("label"));
    });
    click("cmdTest_0");
    EXPECT_TRUE(programDuringRun);
    // The loop would go on for ever, so the request to open also ends the run. The package is
    // loaded before the click returns, as no events are processed in between, and the dialog is
    // not shown a second time.
    EXPECT_EQ(editor->txtEdit(0)->Text(), QStringLiteral("out later\n"));
    EXPECT_EQ(dialogs.fileRequests.size(), 1u);
}

}
