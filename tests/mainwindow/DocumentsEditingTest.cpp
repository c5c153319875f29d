// Everyday editing through the real window and real keys: the unsaved mark that follows undo and
// redo, the unsaved-changes questions answered with Esc and Return in the real message box, files
// changed on disk by another process, the tab keys and the captions of files of one name.
#include "DiskChangeBar.h"
#include "DocumentsFixture.h"
#include "FilesDocuments.h"
#include "ModalSteps.h"
#include "StatusPanel.h"
#include "frmMess.h"

#include <QDateTime>
#include <QFile>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Another process writes to a file, as an editor or a game beside this one would.
void appendByAnotherProcess(const QString &path, const QString &text)
{
    // Lines keep no newline of their own here: printf '%s' writes the text as it is, so callers
    // put "\n" at its end. Text and path travel as the shell's $1 and $2, after "sh" as $0, so
    // spaces or quotes in them are not read as shell syntax.
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf '%s' \"$1\" >> \"$2\""),
                                            QStringLiteral("sh"), text, path});
    // A failed ASSERT leaves only this helper, not the calling test. The wait matters because the
    // tests compare the file's content right after the call.
    ASSERT_TRUE(shell.waitForFinished(10000));
    ASSERT_EQ(shell.exitCode(), 0);
}

// Starts from the state UnsavedWork builds: a.conf as "alpha\nA" in tab 0 and b.txt as "beta\nB"
// in tab 1, both unsaved, with tab 1 current. Tests therefore click the tab they mean before
// sending keys.
class Editing : public UnsavedWork {
protected:
    // The window loses the focus to another one and gets it back, as a person switching programs.
    void leaveAndComeBack()
    {
        QWidget other;
        other.setWindowTitle(QStringLiteral("another program"));
        other.show();
        other.activateWindow();
        // Waiting here makes the window really lose its activation before it gets it back; without
        // that no new activation would reach it. The second wait returns once the window is active
        // again, which is when the tests expect the disk to have been looked at.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        other.hide();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Keys go to whatever holds the focus, as they would from a keyboard, so a test also fails
        // when clicking a tab or a button leaves the focus in the wrong place.
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    }
    // Reads the caption from the tab bar, where an unsaved document carries a leading "*";
    // tabs()->tabText() gives the caption without that mark. The space at the end belongs to the
    // caption.
    QString shownCaption(int tab) { return tabs()->tabBar()->tabText(tab); }
};

TEST_F(Editing, UndoingBackToTheSavedTextClearsTheMarkAndClosingAsksNothing)
{
    clickTab(0);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor()->Text(), QStringLiteral("alpha\n"));
    EXPECT_FALSE(editor()->Modified());
    EXPECT_EQ(shownCaption(0), QStringLiteral("a.conf "));
    // Redo goes past the saved text again, undo comes back to it.
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(shownCaption(0), QStringLiteral("*a.conf "));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shownCaption(0), QStringLiteral("a.conf "));

    // Saved text, typed, undone: clean at the new save point too.
    clickTab(1);
    // The save moves the clean point to "beta\nB". Typing x gives "beta\nBx", and one undo must
    // return to the saved text and no further, although that text differs from the one first
    // loaded.
    key(Qt::Key_S, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    EXPECT_EQ(shownCaption(1), QStringLiteral("*b.txt "));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shownCaption(1), QStringLiteral("b.txt "));

    // The second answer would be Discard, and the window would close with it as well. So the
    // result of close() proves little here; the empty list of shown messages is what shows that no
    // question came.
    ScriptedMessages asked(2);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(asked.shown.empty());
}

// Each way of throwing a changed document away, answered with Esc in the real message box.
struct QuestionCase {
    const char *name;
    // Takes the base class because EscOnQuestions is declared further down; the lambdas in the
    // table cast back to it. The cast holds since these cases run in TEST_P bodies of
    // EscOnQuestions alone.
    std::function<void(Editing &)> ask;
};
// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const QuestionCase &c, std::ostream *os) { *os << c.name; }

// The public wrappers are there for the lambdas of the case table: they stand outside the class
// and cannot reach the protected helpers of the fixtures.
class EscOnQuestions : public Editing, public ::testing::WithParamInterface<QuestionCase> {
public:
    void closeWindow() { window->close(); }
    void toolbar(const char *tag) { clickButton("tbFile", tag); }
    void openOther() { openWithKeys(b); }
};

TEST_P(EscOnQuestions, KeepEverything)
{
    clickTab(1);
    InstallMessageBox();
    bool asked = false;
    // The handler has to be set before the action starts, because a modal question holds up the
    // call that opened it until somebody answers. Esc goes to the focused button, or to the box
    // itself if no child has the focus.
    OnModal<frmMess>([&asked](frmMess &box) {
        asked = true;
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_Escape);
        EXPECT_FALSE(box.isVisible());
    });
    GetParam().ask(*this);
    // Without this check a case would also pass if its action did nothing at all. The file
    // contents below rule out the other wrong outcome, an Esc that saves.
    EXPECT_TRUE(asked);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(tabs()->isTabVisible(1));
    EXPECT_EQ(window->txt(0)->Text(), QStringLiteral("alpha\nA"));
    EXPECT_EQ(window->txt(1)->Text(), QStringLiteral("beta\nB"));
    EXPECT_TRUE(window->txt(0)->Modified());
    EXPECT_TRUE(window->txt(1)->Modified());
    EXPECT_EQ(folder.read(QStringLiteral("set/a.conf")), QByteArray("alpha\n"));
    EXPECT_EQ(folder.read(QStringLiteral("notes/b.txt")), QByteArray("beta\n"));
}

// Each case runs with b.txt current and changed. OpenWithCtrlO names b.txt again, the very file
// shown in that tab, and the question is expected even then. The case names become part of the
// test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(Documents, EscOnQuestions, ::testing::Values(
    QuestionCase{"CloseTheWindow", [](Editing &t) { static_cast<EscOnQuestions &>(t).closeWindow(); }},
    QuestionCase{"CloseTab", [](Editing &t) { static_cast<EscOnQuestions &>(t).toolbar("close_tab"); }},
    QuestionCase{"CloseAllTabs", [](Editing &t) { static_cast<EscOnQuestions &>(t).toolbar("close_all_tabs"); }},
    QuestionCase{"RevertToSaved", [](Editing &t) { static_cast<EscOnQuestions &>(t).toolbar("revert_to_saved"); }},
    QuestionCase{"OpenWithCtrlO", [](Editing &t) { static_cast<EscOnQuestions &>(t).openOther(); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Editing, ReturnOnTheOpenQuestionSavesInsteadOfDiscarding)
{
    clickTab(0);
    const QString c = file(QStringLiteral("c.txt"), "gamma\n");
    InstallMessageBox();
    QString pressed;
    OnModal<frmMess>([&pressed](frmMess &box) {
        // The caption is read before the key is sent, since Return closes the box. It shows which
        // button has the focus when the question opens: Save, although it stands second among
        // "OK_Save_Cancel".
        pressed = box.focusWidget() ? static_cast<QPushButton *>(box.focusWidget())->text() : QString();
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_Return);
    });
    openWithKeys(c);
    EXPECT_EQ(pressed, QStringLiteral("Save"));
    EXPECT_EQ(folder.read(QStringLiteral("set/a.conf")), QByteArray("alpha\nA"));
    EXPECT_EQ(window->documents().row(0).FileName, c);
    EXPECT_EQ(editor()->Text(), QStringLiteral("gamma\n"));
}

TEST_F(Editing, CtrlPageKeysWalkTheVisibleTabsOnly)
{
    // Tabs 0, 1 and 3 in use; 2 opened and closed again.
    clickButton("tbFile", "open_tab");
    clickButton("tbFile", "open_tab");
    ASSERT_EQ(window->currentTab(), 3);
    clickTab(2);
    clickButton("tbFile", "close_tab");
    ASSERT_FALSE(tabs()->isTabVisible(2));
    clickTab(3);
    // The walk starts at tab 3. Page Down wraps to 0, goes to 1 and skips the closed tab 2 to
    // reach 3; Page Up goes back over 1 and 0 and wraps to 3. The focus must follow at every step,
    // or the next key would go to a hidden editor.
    const struct {
        Qt::Key key;
        int expected;
    } steps[] = {{Qt::Key_PageDown, 0}, {Qt::Key_PageDown, 1}, {Qt::Key_PageDown, 3}, {Qt::Key_PageUp, 1},
                 {Qt::Key_PageUp, 0}, {Qt::Key_PageUp, 3}};
    for (const auto &step : steps) {
        key(step.key, Qt::ControlModifier);
        EXPECT_EQ(tabs()->currentIndex(), step.expected);
        EXPECT_EQ(window->currentTab(), step.expected);
        EXPECT_EQ(QApplication::focusWidget(), window->txt(step.expected));
    }
    // Plain page keys still move in the text.
    clickTab(0);
    key(Qt::Key_PageUp);
    EXPECT_EQ(window->currentTab(), 0);
    EXPECT_EQ(editor()->GetSel().startLine, 0);
}

TEST_F(Editing, TabsOfTwoFilesOfOneNameAddTheirFolders)
{
    const QString other = file(QStringLiteral("more/a.conf"), "other\n");
    clickButton("tbFile", "open_tab");
    // The third tab brings the clash: set/a.conf and more/a.conf share a name, so both captions
    // gain their folder while b.txt keeps its short one. Closing that tab ends the clash, and tab
    // 0 must drop its folder again.
    ASSERT_TRUE(Files::LoadFile(window->documents(), *window, other, false));
    EXPECT_EQ(tabs()->tabText(0), QStringLiteral("a.conf (set) "));
    EXPECT_EQ(tabs()->tabText(2), QStringLiteral("a.conf (more) "));
    EXPECT_EQ(tabs()->tabText(1), QStringLiteral("b.txt "));
    clickButton("tbFile", "close_tab");
    EXPECT_EQ(tabs()->tabText(0), QStringLiteral("a.conf "));
}

TEST_F(Editing, AFileLoadedIntoANewTabShowsItsLineCount)
{
    const QString c = file(QStringLiteral("c.txt"), "1\n2\n3\n4\n5\n");
    clickButton("tbFile", "open_tab");
    openWithKeys(c);
    ASSERT_EQ(editor()->Text(), QStringLiteral("1\n2\n3\n4\n5\n"));
    // Five line ends count as five lines, so the empty piece after the last one is not counted.
    // The space after the number keeps "Lines:5 " from matching 50 or more.
    EXPECT_TRUE(window->statusPanel(2)->text().contains(QStringLiteral("Lines:5 "))) << window->statusPanel(2)->text().toStdString();
    clickTab(0);
    // "alpha" and the "A" typed on the line after it.
    EXPECT_TRUE(window->statusPanel(2)->text().contains(QStringLiteral("Lines:2 "))) << window->statusPanel(2)->text().toStdString();
}

// Lines written below the caret (as a macro word or a new element writes them) show in the line
// count once the change is done, without a key and without the caret moving.
TEST_F(Editing, TheLineCountFollowsLinesWrittenWithoutAKey)
{
    clickTab(0);
    key(Qt::Key_Home, Qt::ControlModifier);
    ASSERT_TRUE(window->statusPanel(2)->text().contains(QStringLiteral("Lines:2 "))) << window->statusPanel(2)->text().toStdString();
    editor()->InsertLine(2, QStringLiteral("sand: b.pcx"));
    editor()->InsertLine(3, QStringLiteral("rock.xpos: 1"));
    ASSERT_EQ(editor()->GetSel().startLine, 0);
    // Runs the event loop for a moment, so that an update put off until the change is done can
    // take place.
    QTest::qWait(20);
    EXPECT_TRUE(window->statusPanel(2)->text().contains(QStringLiteral("Lines:4 "))) << window->statusPanel(2)->text().toStdString();
}

TEST_F(Editing, GotoLineShowsItsWholeTitleAndGoesToTheTypedLine)
{
    clickTab(0);
    editor()->SetText(QStringLiteral("1\n2\n3\n4"));
    QString title;
    int width = 0, titleWidth = 0, minimum = 0;
    // Everything is copied into locals while the dialog lives, because the checks run after it has
    // closed. Ctrl+A first makes the typed 3 replace whatever number the field already holds. The
    // title is measured in bold, the wider case.
    OnModal<QInputDialog>([&](QInputDialog &dialog) {
        title = dialog.windowTitle();
        width = dialog.width();
        minimum = dialog.minimumWidth();
        QFont bold = dialog.font();
        bold.setBold(true);
        titleWidth = QFontMetrics(bold).horizontalAdvance(title);
        QWidget *focused = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
        QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focused, QStringLiteral("3"));
        QTest::keyClick(focused, Qt::Key_Return);
    });
    key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(title, QStringLiteral("Goto Line Number"));
    // Beside the title, the title bar holds the window's icon and its buttons.
    EXPECT_GE(width, titleWidth + 100) << minimum;
    // The dialog counts lines from 1 and GetSel() from 0, so the typed 3 is startLine 2.
    EXPECT_EQ(editor()->GetSel().startLine, 2);
}

// A file changed by another process while the window was away, or while it was on another tab.
class ChangedOnDisk : public Editing {
protected:
    DiskChangeBar *bar(int tab) { return window->diskChangeBar(tab); }
};

TEST_F(ChangedOnDisk, IsNoticedOnActivationAndReloadCanBeUndone)
{
    clickTab(0);
    appendByAnotherProcess(a, QStringLiteral("line from elsewhere\n"));
    EXPECT_FALSE(bar(0)->isVisible()) << "nothing looks before the window is activated";
    leaveAndComeBack();
    ASSERT_TRUE(bar(0)->isVisible());
    EXPECT_GT(editor()->y(), bar(0)->y()) << "the bar stands above the editor";
    EXPECT_TRUE(bar(0)->findChild<QLabel *>(QStringLiteral("lblDiskChange"))->text().contains(QStringLiteral("a.conf")));
    // Reload replaces "alpha\nA" by the text on disk as a step that undo can take back. The file's
    // new text becomes the clean state, which is why the undo below brings back both the typed A
    // and the unsaved mark.
    QTest::mouseClick(bar(0)->reloadButton(), Qt::LeftButton);
    EXPECT_FALSE(bar(0)->isVisible());
    EXPECT_EQ(editor()->Text(), QStringLiteral("alpha\nline from elsewhere\n"));
    EXPECT_EQ(shownCaption(0), QStringLiteral("a.conf "));
    EXPECT_EQ(QApplication::focusWidget(), editor());
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor()->Text(), QStringLiteral("alpha\nA"));
    EXPECT_EQ(shownCaption(0), QStringLiteral("*a.conf "));
}

TEST_F(ChangedOnDisk, IsNoticedWhenItsTabIsShownAndKeepMineAsksOnceBeforeTheSave)
{
    clickTab(0);
    appendByAnotherProcess(b, QStringLiteral("more\n"));
    clickTab(1);
    ASSERT_TRUE(bar(1)->isVisible());
    QTest::mouseClick(bar(1)->keepButton(), Qt::LeftButton);
    EXPECT_FALSE(bar(1)->isVisible());
    EXPECT_EQ(editor()->Text(), QStringLiteral("beta\nB"));
    {
        // The block ends this script before the next one starts. Its answer 2 is Cancel, so the
        // file must still hold the other process's line.
        ScriptedMessages cancel(2);
        key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(cancel.titles(), QStringList{QStringLiteral("File Changed On Disk")});
        EXPECT_EQ(folder.read(QStringLiteral("notes/b.txt")), QByteArray("beta\nmore\n"));
    }
    ScriptedMessages saveAnyway(1);
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(folder.read(QStringLiteral("notes/b.txt")), QByteArray("beta\nB"));
    // A second save finds the file as the first one left it and must not ask again: the count
    // below stays at 1.
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saveAnyway.shown.size(), 1u);
}

TEST_F(ChangedOnDisk, ASaveBeforeAnyLookAsksInsteadOfWritingOverIt)
{
    clickTab(0);
    appendByAnotherProcess(a, QStringLiteral("keep me\n"));
    ScriptedMessages cancel(2);
    // The window was not left and no tab was changed after the file grew, so the save itself has
    // to look at the disk. Cancel writes nothing and leaves the bar up for a later decision.
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(cancel.titles(), QStringList{QStringLiteral("File Changed On Disk")});
    EXPECT_EQ(cancel.shown[0].buttons, QStringLiteral("Save Anyway_Cancel"));
    EXPECT_EQ(folder.read(QStringLiteral("set/a.conf")), QByteArray("alpha\nkeep me\n"));
    EXPECT_TRUE(bar(0)->isVisible());
    EXPECT_TRUE(editor()->Modified());
}

TEST_F(ChangedOnDisk, ShowDifferencesListsWhatDiffers)
{
    clickTab(0);
    appendByAnotherProcess(a, QStringLiteral("theirs\n"));
    leaveAndComeBack();
    ASSERT_TRUE(bar(0)->differencesButton()->isVisible());
    QString shown;
    // Lines with "-" come from the editor and lines with "+" from the disk: "A" against "theirs".
    // If the text view is not found, shown stays empty and the check below fails.
    OnModal<QDialog>([&shown](QDialog &view) {
        if (auto *text = view.findChild<QPlainTextEdit *>(QStringLiteral("txtDifferences")))
            shown = text->toPlainText();
        QTest::keyClick(&view, Qt::Key_Escape);
    });
    QTest::mouseClick(bar(0)->differencesButton(), Qt::LeftButton);
    EXPECT_TRUE(shown.contains(QStringLiteral("-A\n+theirs"))) << shown.toStdString();
    EXPECT_TRUE(bar(0)->isVisible()) << "looking decides nothing";
}

TEST_F(ChangedOnDisk, AnUnchangedDocumentReloadsItselfWhenOptionsSaySo)
{
    clickTab(0);
    // The undo matters: it makes the document equal to its saved text, the condition for a reload
    // without asking. With the typed A still there, the bar would be the expected answer.
    key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_FALSE(editor()->Modified());
    g.ReloadUnchangedFiles = 1;
    appendByAnotherProcess(a, QStringLiteral("new line\n"));
    leaveAndComeBack();
    EXPECT_FALSE(bar(0)->isVisible());
    EXPECT_EQ(editor()->Text(), QStringLiteral("alpha\nnew line\n"));
    EXPECT_FALSE(editor()->Modified());
}

TEST_F(ChangedOnDisk, AVanishedFileIsShownAndSavedAgainWithoutAQuestion)
{
    clickTab(0);
    QFile::remove(a);
    leaveAndComeBack();
    ASSERT_TRUE(bar(0)->isVisible());
    // With the file gone there is nothing to read back, so the bar shows without its reload
    // button. The save then creates the file anew and takes the bar away.
    EXPECT_FALSE(bar(0)->reloadButton()->isVisible());
    ScriptedMessages none(2);
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(none.shown.empty());
    EXPECT_EQ(folder.read(QStringLiteral("set/a.conf")), QByteArray("alpha\nA"));
    EXPECT_FALSE(bar(0)->isVisible());
}

}
