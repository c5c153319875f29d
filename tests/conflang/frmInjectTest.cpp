// The Edit Element popup on the real main window: opened by Alt and the middle button or the Edit
// menu, changed with keys and clicks, placed at the pointer, closed by the pointer leaving it.
#include "ActivatedMainWindow.h"
#include "ConfTestSupport.h"
#include "ConfToolsCommands.h"
#include "EditorClicks.h"
#include "EditorModes.h"
#include "ScriptedMessages.h"
#include "frmInject.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// The mixed spacing, the tab and the comment inside the block show whether a line was kept as
// typed or built anew. The empty line parts the yamyam block from rock, which has to stay
// untouched.
const QString document = QStringLiteral("# monsters\n"
                                        "yamyam.moving.left: YamYam.pcx\n"
                                        "yamyam.moving.left.xpos:   0\n"
                                        "yamyam.moving.left.ypos:\t4\n"
                                        "yamyam.moving.left.frames: 4\n"
                                        "# spare frames\n"
                                        "yamyam.moving.left.EDITOR: YamYam.pcx\n"
                                        "yamyam.moving.left.EDITOR.xpos: 1\n"
                                        "\n"
                                        "rock: Rocks.pcx\n"
                                        "rock.xpos: 0");

class EditElementPopup : public ::testing::Test, protected ActivatedMainWindow {
protected:
    // The clicks in these tests are aimed by pixel, so the window is shown and its pending events
    // are run before the document goes in.
    void SetUp() override
    {
        activate();
        InstallConfToolsCommands(*window, g);
        g.SpacerWidth = 20;
        g.NagFlags.fill(1);
        window->show();
        QApplication::processEvents();
        editor()->SetText(document);
    }
    QsciEditor *editor() const { return window->currentEditor(); }

    // Runs what the open popup is to be given, then lets the gesture or entry open it; true when the
    // popup opened modally.
    bool withPopup(const std::function<void(frmInject &)> &use, const std::function<void()> &open)
    {
        bool opened = false;
        // Queued before open() because a modal popup keeps open() from returning: the popup's own
        // event loop runs this. If no modal popup is up by then, opened stays false.
        QTimer::singleShot(0, [&] {
            auto *popup = qobject_cast<frmInject *>(QApplication::activeModalWidget());
            if (!popup)
                return;
            opened = true;
            use(*popup);
            // A popup that use() left open has to be closed here, or its event loop would go on
            // and open() would not return.
            if (popup->isVisible())
                QTest::keyClick(popup, Qt::Key_Escape);
        });
        open();
        // When open() started no event loop, this runs the queued lambda now, while the locals it
        // refers to still exist.
        QApplication::processEvents();
        return opened;
    }
    // The offscreen platform activates a window some events later than it is asked to.
    static bool makeActive(QWidget &popup)
    {
        popup.activateWindow();
        // Gives up after about half a second (50 waits of 10 ms) and reports it, so a window that
        // stays inactive fails the test and does not hang it.
        for (int i = 0; i < 50 && QApplication::activeWindow() != &popup; ++i)
            QTest::qWait(10);
        return QApplication::activeWindow() == &popup;
    }
    // The caret goes to the line with a plain click; Alt and the middle button there open the popup.
    void altMiddleClick(int line)
    {
        ClickEditorLine(editor(), line, Qt::LeftButton);
        ClickEditorLine(editor(), line, Qt::MiddleButton, Qt::AltModifier);
    }

    ScriptedMessages box{1};
};

TEST_F(EditElementPopup, AChangedActionRekeysEveryKeptLineAtOnceAndOneUndoBringsTheBlockBack)
{
    // The document less its "# spare frames" line; the uneven spaces and the tab are as they were.
    const QString rebuilt = QStringLiteral("# monsters\n"
                                           "yamyam.moving.left: YamYam.pcx\n"
                                           "yamyam.moving.left.xpos:   0\n"
                                           "yamyam.moving.left.ypos:\t4\n"
                                           "yamyam.moving.left.frames: 4\n"
                                           "yamyam.moving.left.EDITOR: YamYam.pcx\n"
                                           "yamyam.moving.left.EDITOR.xpos: 1\n"
                                           "\n"
                                           "rock: Rocks.pcx\n"
                                           "rock.xpos: 0");
    // The text is copied at three moments while the popup is open and mostly compared after it has
    // closed, which shows that edits reach the document at once and do not wait for the popup to
    // close.
    QString opened, changed, unchecked;
    const bool shown = withPopup(
        [&](frmInject &popup) {
            EXPECT_EQ(popup.windowTitle(), QStringLiteral("Edit Element"));
            EXPECT_EQ(popup.lstElement()->currentText(), QStringLiteral("yamyam"));
            EXPECT_EQ(popup.lstAction()->currentText(), QStringLiteral("moving"));
            EXPECT_EQ(popup.lstDirection()->currentText(), QStringLiteral("left"));
            // The block has xpos, ypos, frames and EDITOR lines. Box 15 is the one for EDITOR:
            // clearing it below removes those lines.
            for (int box : {0, 1, 2, 15}) {
                EXPECT_TRUE(popup.chkOption(box)->isChecked()) << box;
                EXPECT_TRUE(popup.chkOption(box)->font().bold()) << box;
                EXPECT_EQ(popup.chkOption(box)->palette().color(QPalette::WindowText), QColor(0, 112, 0)) << box;
            }
            EXPECT_FALSE(popup.chkOption(3)->isChecked());
            EXPECT_FALSE(popup.chkOption(3)->font().bold());
            opened = editor()->Text();

            ASSERT_TRUE(makeActive(popup));
            popup.lstAction()->setFocus();
            // The key goes to the widget that really holds the focus, which needs the popup to be
            // active first. The changed action then hands the focus on to Command1.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            changed = editor()->Text();
            EXPECT_TRUE(popup.Command1()->hasFocus());

            QCheckBox *editorBox = popup.chkOption(15);
            // Aimed 8 pixels from the left edge, at the tick square; the middle of a wide check
            // box can lie beyond its label, where a click does nothing.
            QTest::mouseClick(editorBox, Qt::LeftButton, {}, QPoint(8, editorBox->height() / 2));
            unchecked = editor()->Text();
        },
        [&] { altMiddleClick(3); });
    ASSERT_TRUE(shown);
    // Opening dropped the comment line inside the block.
    EXPECT_EQ(opened, rebuilt);
    const QString next = g.KeywordArrays[Graphics].Lists[ActionList][9];  // the action after "moving"
    QString expected = rebuilt;
    // This rekeys six lines, the two EDITOR ones included, since they begin with the same three
    // words.
    expected.replace(QStringLiteral("yamyam.moving.left"), QStringLiteral("yamyam.") + next + QStringLiteral(".left"));
    EXPECT_EQ(changed, expected);
    EXPECT_FALSE(unchecked.contains(QLatin1String("EDITOR")));
    // With both EDITOR lines gone, the frames line is followed directly by the empty line and
    // rock.
    EXPECT_TRUE(unchecked.contains(QStringLiteral("yamyam.") + next + QStringLiteral(".left.frames: 4\n\nrock")));
    // Escape closed the popup and took nothing back.
    EXPECT_EQ(editor()->Text(), unchecked);

    // Ctrl+Z is the Edit menu's Undo, which needs the main window active again.
    ASSERT_TRUE(makeActive(*window));
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
    // One undo covers the dropped comment line, the new action and the cleared box together.
    EXPECT_EQ(editor()->Text(), document);
}

TEST_F(EditElementPopup, TheMenuEntryOpensACrumbledBlockWithOnlyTheCommonBoxes)
{
    editor()->SetText(QStringLiteral("sand: sand.pcx\nsand.CRUMBLED: sand.pcx\nsand.CRUMBLED.xpos: 2\n\n\nrock: r.pcx"));
    // Lines count from 0, so the caret is on "sand.CRUMBLED.xpos", and the element has to be found
    // from a line below its picture line.
    editor()->SetSel({2, 1, 2, 1});
    const bool shown = withPopup(
        [&](frmInject &popup) {
            EXPECT_EQ(popup.lstElement()->currentText(), QStringLiteral("sand"));
            // The keys hold neither an action nor a direction, which both lists show as "<None>".
            EXPECT_EQ(popup.lstAction()->currentText(), QStringLiteral("<None>"));
            EXPECT_EQ(popup.lstDirection()->currentText(), QStringLiteral("<None>"));
            for (int box = 0; box < InjectOptionCount; ++box)
                EXPECT_EQ(popup.chkOption(box)->isEnabled(), box < 8) << box;
            EXPECT_EQ(editor()->GetLine(1), QStringLiteral("sand.CRUMBLED: sand.pcx"));
        },
        [&] { window->action(Cmd::mnuEditEdCom)->trigger(); });
    EXPECT_TRUE(shown);
}

TEST_F(EditElementPopup, OpensAtThePointerAndClosesWhenItLeavesWithQuickCloseOn)
{
    for (int quickClose : {0, 1}) {
        g.QuickClose = quickClose;
        editor()->SetText(document);
        QPoint pointer;
        bool stayedOnTheEdge = false, closed = false;
        withPopup(
            [&](frmInject &popup) {
                pointer = QCursor::pos();
                const QRect frame = popup.frameGeometry();
                // The expected corner is worked out from the same pointer, size and screen, so the
                // test holds on a screen of any size.
                EXPECT_EQ(frame.topLeft(),
                          InjectPopupPosition(pointer, frame.size(), popup.screen()->geometry()));
                // The pixel just past the right edge still counts as inside, one further does not.
                // For a frame at x 100 and 200 wide, 300 keeps the popup open and 301 closes it.
                // The waits give the popup time to notice the move.
                QCursor::setPos(frame.x() + frame.width(), frame.center().y());
                QTest::qWait(40);
                stayedOnTheEdge = popup.isVisible();
                QCursor::setPos(frame.x() + frame.width() + 1, frame.center().y());
                QTest::qWait(40);
                closed = !popup.isVisible();
            },
            [&] { altMiddleClick(2); });
        EXPECT_EQ(pointer, editor()->viewport()->mapToGlobal(EditorLinePoint(editor(), 2))) << quickClose;
        EXPECT_TRUE(stayedOnTheEdge) << quickClose;
        // With QuickClose 0 the popup is still up here, and withPopup closes it with Escape.
        EXPECT_EQ(closed, quickClose == 1);
    }
}

TEST_F(EditElementPopup, OutsideGraphicsAltAndTheMiddleButtonDoNothing)
{
    SetEditorMode(*window, Sounds);
    // The same gesture as in the first test; false means that no popup was up when the queued
    // lambda ran.
    EXPECT_FALSE(withPopup([](frmInject &) {}, [&] { altMiddleClick(3); }));
    EXPECT_EQ(editor()->Text(), document);
}

}
