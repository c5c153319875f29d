// The comment tree of the separator lines, the jumps from separator to separator, and the popup lists
// that close once the mouse has left them.
#include "EditorCommand.h"
#include "KeyCodes.h"
#include "QsciEditor.h"
#include "SideTrees.h"
#include "TextFunctions_conf.h"
#include "ToolbarArt.h"
#include "AppGlobals.h"
#include "frmmain.h"
#include "frmmain_events.h"

#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

namespace {

// Which of the separator lines with the same text a node stands for, counted from the top.
constexpr int NodeOccurrenceRole = Qt::UserRole + 2;

// Hands a widget's mouse events to a function, leaving them to the widget as well.
class MouseWatcher : public QObject {
public:
    MouseWatcher(QWidget *widget, std::function<void(QMouseEvent *)> handler)
        : QObject(widget), m_handler(std::move(handler))
    {
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease)
            m_handler(static_cast<QMouseEvent *>(event));
        return false;
    }

private:
    std::function<void(QMouseEvent *)> m_handler;
};

// Esc on a popup list closes it, as it closes any popup.
class EscapeCloses : public QObject {
public:
    EscapeCloses(QWidget *widget, std::function<void()> close) : QObject(widget), m_close(std::move(close))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
            return false;
        m_close();
        return true;
    }

private:
    std::function<void()> m_close;
};

}

void frmmain::connectCommentTree()
{
    setCommandHandler(Cmd::mnuGotoComment, [this] { ShowCommentTree(); });
    setCommandHandler(Cmd::mnuNextCom, [this] { GotoNextComment(); });
    setCommandHandler(Cmd::mnuPreviousCom, [this] { GotoPreviousComment(); });
    QTimer *closeLists = timer(QStringLiteral("tmrCloseLists"));
    connect(closeLists, &QTimer::timeout, this, [this] { tmrCloseLists_Timer(); });
    // Moving over a popup names its help page and starts watching for the mouse to leave it.
    const std::pair<QTreeWidget *, const char *> popups[] = {{m_TreeOfComments, "H_main_gotocomment"},
                                                             {m_RecentList, "H_main_recentlist"}};
    for (const auto &[list, helpKey] : popups) {
        new EscapeCloses(list, [this] { HidePopupLists(); });
        const QString key = QLatin1String(helpKey);
        const bool comments = list == m_TreeOfComments;
        new MouseWatcher(list->viewport(), [this, key, closeLists, comments](QMouseEvent *event) {
            if (event->type() == QEvent::MouseMove) {
                m_g.HelpTopicKey = key;
                closeLists->start();
            } else if (comments) {
                TreeOfComments_MouseUp(ClassicButton(event->button()));
            }
        });
    }
}

void frmmain::ShowPopupList(QPushButton *frame, QTreeWidget *list, const QRect &frameRect)
{
    frame->setGeometry(frameRect);
    list->setGeometry(frameRect.adjusted(7, 7, -7, -7));
    frame->show();
    frame->raise();
    list->show();
    list->raise();
    list->setFocus();
}

// The nodes are a snapshot of the document; sorted by caption when SortGotoList is 1, else in the
// order of the lines.
void frmmain::ShowCommentTree()
{
    QsciEditor *editor = currentEditor();
    const QRect area(editor->mapTo(m_client, QPoint(0, 0)), editor->size());
    const int width = area.width() / 3;
    const QRect frame(area.left() + area.width() - width - 2, area.top(), width, area.height());
    m_TreeOfComments->clear();
    QList<QTreeWidgetItem *> nodes;
    QHash<QString, int> seen;
    for (int line = 0; line < editor->LineCount(); ++line) {
        const QString text = editor->GetLine(line);
        if (!TextFunctions::IsCommentSeparator(m_g, text))
            continue;
        const TreeNode node = SeparatorNodeFor(m_g, text);
        auto *item = new QTreeWidgetItem(QStringList{node.caption});
        item->setIcon(0, GotoPicture(node.picture));
        item->setData(0, NodeTagRole, text);
        item->setData(0, NodePictureRole, node.picture);
        item->setData(0, NodeOccurrenceRole, seen[text]++);
        nodes << item;
    }
    if (m_g.SortGotoList == 1)
        std::stable_sort(nodes.begin(), nodes.end(), [](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
            return a->text(0).compare(b->text(0), Qt::CaseInsensitive) < 0;
        });
    m_TreeOfComments->addTopLevelItems(nodes);
    ShowPopupList(m_cmdTreeBorder, m_TreeOfComments, frame);
}

// The left button goes to the node's own line, and the popup stays; the right one closes it. Of two
// separators with the same text, each node goes to its own.
void frmmain::TreeOfComments_MouseUp(int button)
{
    if (button == ClassicMouse::Right) {
        HidePopupLists();
        return;
    }
    const QTreeWidgetItem *node = m_TreeOfComments->currentItem();
    if (button != ClassicMouse::Left || !node)
        return;
    const QString tag = node->data(0, NodeTagRole).toString();
    int occurrence = node->data(0, NodeOccurrenceRole).toInt();
    EditorControl &editor = *currentEditor();
    int target = -1;
    for (int line = 0; line < editor.LineCount() && occurrence >= 0; ++line) {
        if (editor.GetLine(line) != tag)
            continue;
        // Fewer copies than when the tree was made: the last one there is.
        target = line;
        --occurrence;
    }
    if (target >= 0)
        editor.ExecuteCmd(EditorCommand::GoToLine, target);
}

void frmmain::GotoNextComment()
{
    gotoComment(true);
}

void frmmain::GotoPreviousComment()
{
    gotoComment(false);
}

// The editor's own search for the prefix, which also finds it within a line. The caret then stands one
// character into the found prefix: at the start of a separator line, and past the start of a prefix
// within a line, so that the next search in either direction passes it.
void frmmain::gotoComment(bool forward)
{
    EditorControl &editor = *currentEditor();
    editor.ExecuteCmd(EditorCommand::SetFindText, TextFunctions::SeparatorPrefix(m_g));
    const LiteralFind literal(editor.Globals().Options);
    if (editor.FindNext(forward)) {
        const EditorRange found = editor.GetSel(true);
        editor.SetSel({found.startLine, found.startColumn + 1, found.startLine, found.startColumn + 1});
    }
    currentEditor()->setFocus();
}

void frmmain::HidePopupLists()
{
    m_cmdTreeBorder->hide();
    m_TreeOfComments->hide();
    m_RecentBack->hide();
    m_RecentList->hide();
    currentEditor()->setFocus();
}

// Places that name no help page, such as the window's background, leave the popups open.
void frmmain::tmrCloseLists_Timer()
{
    if (m_g.HelpTopicKey == QLatin1String("H_main_gotocomment") || m_g.HelpTopicKey == QLatin1String("H_main_recentlist"))
        return;
    HidePopupLists();
    timer(QStringLiteral("tmrCloseLists"))->stop();
}
