// The Help viewer window: start-up, the tree, topic lookup, clicks and keys.
#include "frmHelpNew.h"

#include "HelpArchive.h"
#include "HelpMessages.h"
#include "Module1.h"
#include "frmEdit.h"
#include "MessagePictures.h"
#include "WindowFit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Builds the viewer window and turns clicks, keys and timer ticks into page views. The constructor
// makes the controls, fills the tree from the archive and leaves the start topic to a timer. Nodes
// are known by their index, which is the same in m_tree and m_items, so LoadTree rebuilds both
// together. Opening a page means passing such an index to ClickFile, mostly after FindTopic or
// SelectIndex has moved the selection. The shared HelpState carries the archive path, the last
// lookup result and the node being edited, and while the page frame is disabled tree clicks feed
// the editor instead.
constexpr int ClientWidth = 800, ClientHeight = 600;
constexpr int TreeTop = 5;

// A zero interval does not run the slot at once: it fires when control is back in the event loop,
// so whoever starts the timer finishes its own work first.
QTimer *oneShot(QObject *parent, const char *name)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(QLatin1String(name));
    timer->setSingleShot(true);
    timer->setInterval(0);
    return timer;
}

}

frmHelpNew::frmHelpNew(HelpState &state, const QString &commandLine, QWidget *parent)
    : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("frmHelpNew"));
    setWindowTitle(QStringLiteral("Quarlind Help"));
    setWindowIcon(ProgramIcon());
    createControls();

    m_state.HelpZipPath = m_state.AppFolder + QStringLiteral("Help.zip");
    m_startTopic = Module1::StartTopicFromCommandLine(commandLine.trimmed());

    tmrStart = oneShot(this, "tmrStart");
    tmrCLICK = oneShot(this, "tmrCLICK");
    tmrCLICK2 = oneShot(this, "tmrCLICK2");
    tmrDirRefresh = oneShot(this, "tmrDirRefresh");
    connect(tmrStart, &QTimer::timeout, this, &frmHelpNew::tmrStart_Timer);
    connect(tmrCLICK, &QTimer::timeout, this, &frmHelpNew::tmrCLICK_Timer);
    connect(tmrCLICK2, &QTimer::timeout, this, &frmHelpNew::tmrCLICK2_Timer);
    connect(tmrDirRefresh, &QTimer::timeout, this, &frmHelpNew::tmrDirRefresh_Timer);

    // The tree must be filled before tmrStart fires, because the start topic is looked up in it.
    LoadTree();
    tmrStart->start();
}

frmHelpNew::~frmHelpNew()
{
    // The editor is created without a parent, so Qt would not delete it with this window. It keeps
    // a reference to the viewer and must go while the viewer still exists; deleting an empty
    // pointer does nothing.
    delete m_editor;
}

void frmHelpNew::createControls()
{
    // A smaller screen scrolls the page.
    QWidget *content = WindowFit::DesignedPage(this, QSize(ClientWidth, ClientHeight));

    lstZipTree = new QTreeWidget(content);
    lstZipTree->setObjectName(QStringLiteral("lstZipTree"));
    lstZipTree->setHeaderHidden(true);
    lstZipTree->setGeometry(0, TreeTop, HelpPage::TreeWidth, HelpPage::ViewHeight);
    // The tree and the link list receive key presses themselves when they have the focus, so the
    // window filters them to get Space first.
    lstZipTree->installEventFilter(this);
    connect(lstZipTree, &QTreeWidget::itemClicked, this, &frmHelpNew::lstZipTree_NodeClick);
    // itemActivated adds the keyboard: Enter on a node takes the same path as a click.
    connect(lstZipTree, &QTreeWidget::itemActivated, this, &frmHelpNew::lstZipTree_NodeClick);

    picScroll = new QWidget(content);
    picScroll->setObjectName(QStringLiteral("picScroll"));
    picScroll->setGeometry(HelpPage::FrameLeft, TreeTop, 521, HelpPage::ViewHeight);

    picHelp = new QWidget(picScroll);
    picHelp->setObjectName(QStringLiteral("picHelp"));
    picHelp->setGeometry(0, 0, HelpPage::PageWidth, HelpPage::ViewHeight);
    picHelp->setAutoFillBackground(true);
    picHelp->hide();

    txtTitle = new QLabel(picHelp);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    txtTitle->setGeometry(HelpPage::BoxLeft, HelpPage::TitleTop, HelpPage::BoxWidth, HelpPage::TitleHeight);
    QFont titleFont(QStringLiteral("Sans Serif"));
    titleFont.setStyleHint(QFont::SansSerif);
    titleFont.setPixelSize(18);
    titleFont.setBold(true);
    txtTitle->setFont(titleFont);
    txtTitle->setIndent(4);
    txtTitle->setAutoFillBackground(true);
    txtTitle->hide();

    txtUse = new QPlainTextEdit(picHelp);
    txtUse->setObjectName(QStringLiteral("txtUse"));
    txtUse->setToolTip(QStringLiteral("(Required)  -  [Optional]"));
    // Only a first instance: applyLayout deletes it and makes a new box for each page that has a
    // usage text.
    txtUse->hide();

    picImageExample = new QLabel(picHelp);
    picImageExample->setObjectName(QStringLiteral("picImageExample"));
    picImageExample->setAutoFillBackground(true);
    picImageExample->hide();

    lblSeeAlso = new QLabel(QStringLiteral("See Also..."), picHelp);
    lblSeeAlso->setObjectName(QStringLiteral("lblSeeAlso"));
    lblSeeAlso->hide();

    lstLinkView = new QListWidget(picHelp);
    lstLinkView->setObjectName(QStringLiteral("lstLinkView"));
    lstLinkView->setFrameShape(QFrame::NoFrame);
    // Both bars can stay off because applyLayout gives the list the height of its rows, and the
    // page scrolls as a whole.
    lstLinkView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstLinkView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstLinkView->setCursor(Qt::PointingHandCursor);
    lstLinkView->installEventFilter(this);
    connect(lstLinkView, &QListWidget::itemClicked, this, &frmHelpNew::lstLinkView_ItemClick);
    lstLinkView->hide();

    VScroll = new QScrollBar(Qt::Vertical, content);
    VScroll->setObjectName(QStringLiteral("VScroll"));
    VScroll->setGeometry(ClientWidth - 19, TreeTop, 19, HelpPage::ViewHeight);
    VScroll->setSingleStep(15);
    VScroll->setPageStep(HelpPage::ViewHeight);
    VScroll->setRange(0, 0);
    VScroll->hide();
    connect(VScroll, &QScrollBar::valueChanged, this, &frmHelpNew::VScroll_Change);
}

int frmHelpNew::SelectedIndex() const
{
    // Gives -1 when no node is current, which ClickFile, SelectIndex and openEditor each accept
    // and ignore.
    return m_items.indexOf(lstZipTree->currentItem());
}

void frmHelpNew::SelectIndex(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    // Selecting by code does not raise itemClicked, so no page opens here; callers that want the
    // page call ClickFile afterwards.
    lstZipTree->setCurrentItem(m_items.at(index));
    lstZipTree->scrollToItem(m_items.at(index));
}

bool frmHelpNew::Browsing() const
{
    return picScroll->isEnabled();
}

void frmHelpNew::SetBrowsing(bool browsing)
{
    // The enabled state of the frame is itself the browsing flag. Disabling it also blocks the
    // links on the page, while the tree, which lies outside the frame, still takes clicks.
    picScroll->setEnabled(browsing);
}

void frmHelpNew::LoadTree()
{
    QStringList listing;
    const Result listed = HelpArchive::ListEntries(m_state.HelpZipPath, listing);
    // A failed listing is reported, but the tree is still rebuilt from whatever the listing holds.
    if (!listed.ok)
        HelpMessages::Show(this, HelpMessages::Icon::Critical, HelpMessages::ArchiveErrorTitle,
                           QStringLiteral("The help pages could not be read from %1:\n%2")
                               .arg(m_state.HelpZipPath, listed.reason));
    m_tree.Build(listing);

    // Hidden while it is refilled, so that it is drawn once.
    lstZipTree->setUpdatesEnabled(false);
    // clear() deletes the items, so the pointers in m_items are dropped right after it. The
    // selection and the expanded state are lost too.
    lstZipTree->clear();
    m_items.clear();
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon pageIcon = style()->standardIcon(QStyle::SP_FileIcon);
    for (int i = 0; i < m_tree.count(); ++i) {
        const HelpNode &node = m_tree.node(i);
        // A parent needs a lower index than its children, since its item is fetched from m_items
        // while the list is still growing.
        auto *item = node.parent < 0 ? new QTreeWidgetItem(lstZipTree) : new QTreeWidgetItem(m_items.at(node.parent));
        item->setText(0, node.text);
        item->setIcon(0, m_tree.IsLeaf(i) ? pageIcon : folderIcon);
        // A page outside every folder (a control's page) is reached by context help, not browsed.
        item->setHidden(node.parent < 0 && m_tree.IsPage(i));
        m_items.append(item);
    }
    lstZipTree->setUpdatesEnabled(true);
}

void frmHelpNew::FindTopic(const QString &topic)
{
    const int found = m_tree.FindTopic(topic);
    // Callers read the outcome from the shared state. On a miss the selection stays where it was.
    m_state.TopicFound = found >= 0;
    if (found >= 0)
        SelectIndex(found);
}

void frmHelpNew::CollapseToFirstNode()
{
    // Walks from the selected node up to its root: with node 7 under 3 and 3 under 0, it collapses
    // 7, 3 and 0, then stops at parent -1.
    for (int i = SelectedIndex(); i >= 0; i = m_tree.node(i).parent)
        m_items.at(i)->setExpanded(false);
    SelectIndex(0);
}

void frmHelpNew::tmrStart_Timer()
{
    tmrStart->stop();
    if (m_startTopic.isEmpty())
        return;
    FindTopic(m_startTopic);
    if (m_state.TopicFound)
        ClickFile(SelectedIndex());
    else
        showNotFound();
}

void frmHelpNew::showNotFound()
{
    CollapseToFirstNode();
    resetPage();
    // A fresh layout drops what the last page left in m_layout, so that applyLayout shows nothing
    // but the title.
    m_layout = HelpPage::Layout{};
    m_layout.titleShown = true;
    m_layout.title = QStringLiteral("Keyword Not Found.");
    applyLayout();
    // applyLayout leaves the page hidden, as resetPage made it, so it has to be shown here.
    picHelp->show();
}

void frmHelpNew::tmrCLICK_Timer()
{
    tmrCLICK->stop();
    ClickFile(SelectedIndex());
}

void frmHelpNew::tmrCLICK2_Timer()
{
    tmrCLICK2->stop();
    // The editor names a new page by its archive entry.
    const int index = m_tree.IndexOfKey(m_state.PendingTopic);
    m_state.TopicFound = index >= 0;
    // Selects the node without opening its page. An unknown entry gives -1, and the selection then
    // stays unchanged.
    SelectIndex(index);
}

void frmHelpNew::tmrDirRefresh_Timer()
{
    LoadTree();
    tmrDirRefresh->stop();
}

void frmHelpNew::lstZipTree_NodeClick(QTreeWidgetItem *item)
{
    const int index = m_items.indexOf(item);
    if (index < 0)
        return;
    if (Browsing()) {
        ClickFile(index);
        return;
    }
    // While the frame is disabled the viewer keeps its page, and clicking a page node adds a link
    // to it in the open editor. Folders and pictures are ignored.
    if (m_editor && m_tree.IsPage(index))
        m_editor->AppendLinkToEditor(m_tree.FullPath(index));
}

void frmHelpNew::lstLinkView_ItemClick(QListWidgetItem *item)
{
    if (!item)
        return;
    // The tag is read before ClickFile, because showing a page clears the link list and deletes
    // this item.
    FindTopic(item->data(Qt::UserRole).toString());
    ClickFile(SelectedIndex());
}

void frmHelpNew::VScroll_Change(int value)
{
    // The page is a tall widget clipped by picScroll, so scrolling moves it up: value 100 puts its
    // top at -100.
    picHelp->move(0, -value);
    lstZipTree->setFocus();
}

// The window sees Space before its controls: on a page node it opens the editor.
bool frmHelpNew::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        openEditor();
        // Space is swallowed even when the selected node cannot be edited, so the tree and the
        // list never act on it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmHelpNew::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        openEditor();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Only text pages open in the editor: a picture would come back from it re-encoded as text.
void frmHelpNew::openEditor()
{
    const int index = SelectedIndex();
    if (index < 0 || !m_tree.IsLeaf(index) || !m_tree.IsPage(index))
        return;
    // One editor at a time: a second request brings the open one to the front, whichever node is
    // selected.
    if (m_editor) {
        m_editor->raise();
        m_editor->activateWindow();
        return;
    }
    // Set before the editor is constructed, because frmEdit is handed only the viewer and can
    // reach the index through its state.
    m_state.EditNodeIndex = index;
    m_editor = new frmEdit(*this);
    m_editor->show();
}

void frmHelpNew::closeEvent(QCloseEvent *event)
{
    if (m_editor)
        m_editor->close();
    QWidget::closeEvent(event);
}
