// The comment tree over a document of separators: order, sorting, pictures, jumps, the walk from
// separator to separator, and the popups closing once the mouse has left them.
#include "EditorCommand.h"
#include "SidePanelFixture.h"

#include <QAction>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Checks the comment list against a ten-line document whose lines are real separators or near
// misses. Opening the list scans the text into nodes holding a caption, a picture number and the
// full source line. Clicking a node moves the caret to its line, while the next and previous
// commands search the text itself and need no open list. Visibility is asked relative to the
// window, so it does not depend on the window being on screen. Settings and the help topic live in
// the global g, which the window's code reads and writes too.
class CommentTree : public SidePanel {
protected:
    void SetUp() override
    {
        SidePanel::SetUp();
        g.LineCommentSearchChar = QStringLiteral("=");
        g.LineCommentLineChar = QStringLiteral("-");
        editor()->SetText(QStringLiteral("#=------- Rocks -------7\n"  // 0
                                         "rock.xpos: 1\n"
                                         "#=- Zebra B\n"               // 2
                                         "# =- not a separator\n"
                                         "#-= nor this!\n"
                                         "x #=- mentioned in a line\n"  // 5
                                         "#=------ apples -------a\n"  // 6
                                         "rock.ypos: 2\n"
                                         "#=------- Rocks -------7\n"  // 8
                                         "#=- half-way end!"));        // 9
    }
    QTreeWidget *tree() const { return window->TreeOfComments(); }
    QStringList captions() const
    {
        QStringList texts;
        for (int i = 0; i < tree()->topLevelItemCount(); ++i)
            texts << tree()->topLevelItem(i)->text(0);
        return texts;
    }
    QList<int> pictures() const
    {
        QList<int> numbers;
        for (int i = 0; i < tree()->topLevelItemCount(); ++i)
            numbers << tree()->topLevelItem(i)->data(0, NodePictureRole).toInt();
        return numbers;
    }
    // The selection's start is the caret's line only while the selection is empty, as it is after
    // a jump.
    int caretLine() const { return editor()->GetSel().startLine; }
};

TEST_F(CommentTree, ListsTheSeparatorLinesInDocumentOrderWithPicturesByTheirLastCharacter)
{
    window->runCommand(Cmd::mnuGotoComment);
    EXPECT_EQ(captions(), (QStringList{"Rocks", "Zebra", "apples", "Rocks", "halfway end"}));
    // The last character picks the picture and is left out of the caption: 7 gives 9, a gives 12,
    // B gives 39 and the exclamation mark gives 1. The numbers fit one run of digits, small
    // letters, then capitals.
    EXPECT_EQ(pictures(), (QList<int>{9, 39, 12, 9, 1}));
    EXPECT_EQ(tree()->topLevelItem(1)->data(0, NodeTagRole).toString(), QStringLiteral("#=- Zebra B"));
    EXPECT_FALSE(tree()->topLevelItem(0)->icon(0).isNull());
    EXPECT_TRUE(tree()->isVisibleTo(window.get()));
    EXPECT_TRUE(window->cmdTreeBorder()->isVisibleTo(window.get()));
    // The button's geometry is relative to its parent, so the editor's rectangle is mapped to the
    // central widget before the two are compared.
    const QRect area(editor()->mapTo(window->centralWidget(), QPoint(0, 0)), editor()->size());
    EXPECT_TRUE(area.contains(window->cmdTreeBorder()->geometry())) << "over the editor";
    EXPECT_GT(window->cmdTreeBorder()->x(), area.center().x()) << "on its right side";
}

TEST_F(CommentTree, SortsByCaptionWhenAsked)
{
    g.SortGotoList = 1;
    window->ShowCommentTree();
    // Case is ignored: by character code "Rocks" and "Zebra" would come before "apples".
    EXPECT_EQ(captions(), (QStringList{"apples", "halfway end", "Rocks", "Rocks", "Zebra"}));
    EXPECT_EQ(pictures(), (QList<int>{12, 1, 9, 9, 39}));
}

TEST_F(CommentTree, TheLeftButtonGoesToTheNodesOwnLineAndTheRightOneCloses)
{
    window->ShowCommentTree();
    const int expected[5] = {0, 2, 6, 8, 9};
    for (int i = 0; i < 5; ++i) {
        tree()->setCurrentItem(tree()->topLevelItem(i));
        editor()->SetSel({1, 3, 1, 3});
        window->TreeOfComments_MouseUp(1);
        EXPECT_EQ(editor()->GetSel(), (EditorRange{expected[i], 0, expected[i], 0})) << "node " << i;
    }
    EXPECT_TRUE(tree()->isVisibleTo(window.get()));

    // Through the mouse: a click on the second "Rocks" node.
    const QRect node = tree()->visualItemRect(tree()->topLevelItem(3));
    const QPoint at = node.center(), global = tree()->viewport()->mapToGlobal(at);
    QMouseEvent down(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // A release reports the buttons still held after it, hence none here, while the press above
    // reports the left one.
    QMouseEvent up(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    editor()->SetSel({1, 3, 1, 3});
    QApplication::sendEvent(tree()->viewport(), &down);
    QApplication::sendEvent(tree()->viewport(), &up);
    EXPECT_EQ(caretLine(), 8);

    // The document changed meanwhile: a separator gone leaves its twin's node the line still there.
    editor()->DeleteLine(8);
    tree()->setCurrentItem(tree()->topLevelItem(3));
    window->TreeOfComments_MouseUp(1);
    EXPECT_EQ(caretLine(), 0);

    window->TreeOfComments_MouseUp(2);
    EXPECT_FALSE(tree()->isVisibleTo(window.get()));
    EXPECT_FALSE(window->cmdTreeBorder()->isVisibleTo(window.get()));
}

TEST_F(CommentTree, NextAndPreviousWalkTheSeparatorsAndStopAtTheEnds)
{
    editor()->SetSel({0, 0, 0, 0});
    QList<EditorPosition> down;
    for (int i = 0; i < 7; ++i) {
        window->runCommand(Cmd::mnuNextCom);
        const EditorRange at = editor()->GetSel();
        EXPECT_TRUE(at.isEmpty());
        down << EditorPosition{at.startLine, at.startColumn};
    }
    EXPECT_EQ(down, (QList<EditorPosition>{{0, 1}, {2, 1}, {5, 3}, {6, 1}, {8, 1}, {9, 1}, {9, 1}}));
    QList<int> up;
    for (int i = 0; i < 6; ++i) {
        window->runCommand(Cmd::mnuPreviousCom);
        up << caretLine();
    }
    EXPECT_EQ(up, (QList<int>{8, 6, 5, 2, 0, 0}));
}

TEST_F(CommentTree, PopupsCloseOnceTheMouseNamesAnotherHelpPage)
{
    window->ShowCommentTree();
    QTimer *closeLists = window->timer(QStringLiteral("tmrCloseLists"));
    EXPECT_FALSE(closeLists->isActive());
    const QPoint at(5, 5);
    QMouseEvent move(QEvent::MouseMove, at, tree()->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(tree()->viewport(), &move);
    EXPECT_EQ(g.HelpTopicKey, QStringLiteral("H_main_gotocomment"));
    EXPECT_TRUE(closeLists->isActive());
    // The handler is called directly instead of waiting for the timer. The help topic still names
    // the tree, so this tick must leave it open.
    window->tmrCloseLists_Timer();
    EXPECT_TRUE(tree()->isVisibleTo(window.get()));

    window->runCommand(Cmd::mnuOpenRecent);
    QApplication::sendEvent(window->RecentList()->viewport(), &move);
    EXPECT_EQ(g.HelpTopicKey, QStringLiteral("H_main_recentlist"));
    window->tmrCloseLists_Timer();
    EXPECT_TRUE(window->RecentList()->isVisibleTo(window.get()));

    // A topic belonging to neither popup stands for the mouse having left both. One tick then
    // hides them, and the timer stops as nothing is left to close.
    g.HelpTopicKey = QStringLiteral("TEXT");
    window->tmrCloseLists_Timer();
    EXPECT_FALSE(tree()->isVisibleTo(window.get()));
    EXPECT_FALSE(window->RecentList()->isVisibleTo(window.get()));
    EXPECT_FALSE(window->RecentBack()->isVisibleTo(window.get()));
    EXPECT_FALSE(closeLists->isActive());
}

TEST_F(CommentTree, ARelayoutClosesThePopups)
{
    window->ShowCommentTree();
    window->ArrangeControls();
    EXPECT_FALSE(tree()->isVisibleTo(window.get()));
}

}
