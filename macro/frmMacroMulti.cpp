// The choice dialog: its three pages, the popup menu, the element preview and the zip tree.
#include "frmMacroMulti.h"

#include "MiscFunctions.h"

#include <QCursor>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Longer captions are cut in the popup menu only; the answer carries the whole text.
constexpr int MenuCaptionLength = 30;
constexpr int DirectionCount = 4;  // the first actions of the Graphics table are the directions
enum ZipPicture { FolderPicture = 1, FilePicture = 2 };

// The list is created without a parent. The layout or the stack it is added to takes ownership, so
// each caller has to add it to one.
QListWidget *listOf(const QStringList &texts, const QString &name)
{
    auto *list = new QListWidget;
    list->setObjectName(name);
    list->addItems(texts);
    return list;
}

// Entries first to last of a keyword list whose entry 0 stays empty.
QStringList keywordRange(const QStringList &list, int first, int last)
{
    // The range includes last but stops at the end of the list: first 1 and last 4 on a list of
    // three entries give entries 1 and 2.
    QStringList out;
    for (int i = first; i <= last && i < list.size(); ++i)
        out.append(list[i]);
    return out;
}

}

MacroChoiceResult frmMacroMulti::Choose(const MacroChoiceRequest &request, QWidget *parent,
                                        const ModeKeywords &graphics)
{
    frmMacroMulti dialog(request, graphics, parent);
    // The popup must be tested before m_pageReady: its constructor returns before any page is set
    // up, so the test below would answer "cancel" for it.
    if (dialog.isPopup())
        return dialog.runPopup();
    if (!dialog.m_pageReady)
        return dialog.answer();
    dialog.exec();
    return dialog.answer();
}

frmMacroMulti::frmMacroMulti(const MacroChoiceRequest &request, const ModeKeywords &graphics, QWidget *parent)
    : QDialog(parent), m_request(request)
{
    setObjectName(QStringLiteral("frmMacroMulti"));
    setWindowTitle(request.title);
    // Closing the window any other way than by OK is a Cancel.
    m_answer.messageResult = QStringLiteral("cancel");
    createControls();
    // A popup request needs none of the pages filled, since runPopup shows a menu of its own. For
    // the rest the mode picks the page, and an unknown mode leaves m_pageReady false, which Choose
    // takes as a reason not to show the dialog.
    if (isPopup())
        return;
    switch (request.mode) {
    case 0:
        setUpList();
        break;
    case 1:
    case 3:
    case 4:
        setUpPicker(graphics);
        break;
    case 5:
        setUpZipTree();
        break;
    default:
        break;
    }
}

void frmMacroMulti::createControls()
{
    m_SSMultiPage = new QStackedWidget;
    m_SSMultiPage->setObjectName(QStringLiteral("SSMultiPage"));

    m_lstAsk = listOf({}, QStringLiteral("lstAsk"));
    // The pages must be added in the order of the Page enum, list, picker, zip tree. Its values
    // are used as stack indexes here and in CmdOKCancel_Click.
    m_SSMultiPage->addWidget(m_lstAsk);

    auto *picker = new QWidget;
    auto *pickerLayout = new QVBoxLayout(picker);
    pickerLayout->setContentsMargins(0, 0, 0, 0);
    // The lists alone in their grid, so that a hidden column leaves no gap.
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    pickerLayout->addLayout(grid);
    static const char *const captions[] = {"Element", "Action", "Direction"};
    for (int i = 0; i < 3; ++i) {
        m_lblElements[size_t(i)] = new QLabel(QLatin1String(captions[i]));
        m_lblElements[size_t(i)]->setObjectName(QStringLiteral("lblElements%1").arg(i));
        m_lstElements[size_t(i)] = listOf({}, QStringLiteral("lstElements%1").arg(i));
        // Mouse events of an item view arrive at its viewport, so the filter that handles the
        // right button sits there and not on the list itself.
        m_lstElements[size_t(i)]->viewport()->installEventFilter(this);
        connect(m_lstElements[size_t(i)], &QListWidget::itemSelectionChanged, this,
                &frmMacroMulti::UpdateElementPreview);
    }
    // The element list fills the first column; action above direction in the second.
    grid->addWidget(m_lblElements[0], 0, 0);
    // The element list spans rows 1 to 3, beside the action list, the direction label and the
    // direction list.
    grid->addWidget(m_lstElements[0], 1, 0, 3, 1);
    grid->addWidget(m_lblElements[1], 0, 1);
    grid->addWidget(m_lstElements[1], 1, 1);
    grid->addWidget(m_lblElements[2], 2, 1);
    grid->addWidget(m_lstElements[2], 3, 1);
    grid->setRowStretch(1, 3);
    grid->setRowStretch(3, 1);
    m_txtPreview = new QLineEdit;
    m_txtPreview->setObjectName(QStringLiteral("txtPreview"));
    m_txtPreview->setReadOnly(true);
    m_txtPreview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    pickerLayout->addWidget(m_txtPreview);
    m_SSMultiPage->addWidget(picker);

    auto *zipPage = new QWidget;
    auto *zipLayout = new QVBoxLayout(zipPage);
    zipLayout->setContentsMargins(0, 0, 0, 0);
    m_lstZipTree = new QTreeWidget;
    m_lstZipTree->setObjectName(QStringLiteral("lstZipTree"));
    m_lstZipTree->setHeaderHidden(true);
    connect(m_lstZipTree, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem *> selected = m_lstZipTree->selectedItems();
        // A selection that has become empty leaves the path field and the OK button as they were.
        if (!selected.isEmpty())
            lstZipTree_NodeClick(selected.first());
    });
    m_txtZipFile = new QLineEdit;
    m_txtZipFile->setObjectName(QStringLiteral("txtZipFile"));
    m_txtZipFile->setReadOnly(true);
    zipLayout->addWidget(m_lstZipTree);
    zipLayout->addWidget(m_txtZipFile);
    m_SSMultiPage->addWidget(zipPage);

    auto *buttons = new QDialogButtonBox;
    // The position in the array is the index passed to CmdOKCancel_Click, 0 for Cancel and 1 for
    // OK, while the buttons are added in the opposite order.
    m_CmdOKCancel[1] = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_CmdOKCancel[0] = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    for (int index = 0; index < 2; ++index) {
        m_CmdOKCancel[size_t(index)]->setObjectName(QStringLiteral("CmdOKCancel%1").arg(index));
        connect(m_CmdOKCancel[size_t(index)], &QPushButton::clicked, this, [this, index] { CmdOKCancel_Click(index); });
    }
    // OK stays off until there is a choice. Each page turns it on in its own way: the list by its
    // selection, the picker by its preview text, the zip tree by a selected node.
    m_CmdOKCancel[1]->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_SSMultiPage);
    layout->addWidget(buttons);
    resize(460, 380);
}

bool frmMacroMulti::isPopup() const
{
    return IsPopupRequest(m_request);
}

// The menu stands for the whole window, which is never seen.
MacroChoiceResult frmMacroMulti::runPopup()
{
    MacroChoiceResult result;
    QMenu mnuPop(parentWidget());
    mnuPop.setObjectName(QStringLiteral("mnuPop"));
    for (int i = 0; i < m_request.items.size(); ++i) {
        QAction *item = mnuPop.addAction(m_request.items[i].left(MenuCaptionLength));
        // Numbers start at 1, so that 0 can mean that nothing was chosen. They also tell apart two
        // items whose captions are equal once cut.
        item->setData(i + 1);
    }
    if (const QAction *chosen = mnuPop.exec(QCursor::pos())) {
        result.number = chosen->data().toInt();
        // The text comes from the request and not from the action, whose caption may have been
        // cut.
        result.choice = m_request.items[result.number - 1];
    }
    return result;
}

void frmMacroMulti::setUpList()
{
    m_pageReady = true;
    m_SSMultiPage->setCurrentIndex(ListPage);
    m_lstAsk->addItems(m_request.items);
    connect(m_lstAsk, &QListWidget::itemSelectionChanged, this,
            [this] { m_CmdOKCancel[1]->setEnabled(!m_lstAsk->selectedItems().isEmpty()); });
    // A double click on an entry selects it and then counts as OK.
    connect(m_lstAsk, &QListWidget::itemDoubleClicked, this, [this] { CmdOKCancel_Click(1); });
}

void frmMacroMulti::setUpPicker(const ModeKeywords &graphics)
{
    m_pageReady = true;
    m_SSMultiPage->setCurrentIndex(PickerPage);
    const QStringList &elements = graphics.Lists[ElementList];
    const QStringList &actions = graphics.Lists[ActionList];
    m_lstElements[0]->addItems(keywordRange(elements, 1, graphics.count(ElementList)));
    // One keyword list feeds two lists on the page. With seven actions, entries 1 to 4 go to the
    // direction list and 5 to 7 to the action list. Entry 0 is skipped in both tables.
    m_lstElements[2]->addItems(keywordRange(actions, 1, DirectionCount));
    m_lstElements[1]->addItems(keywordRange(actions, DirectionCount + 1, graphics.count(ActionList)));
    // The grid gives the lists that stay the width of the hidden ones.
    if (m_request.mode == 4) {
        m_lstElements[0]->hide();
        m_lblElements[0]->hide();
    } else if (m_request.mode == 3) {
        for (int i : {1, 2}) {
            m_lstElements[size_t(i)]->hide();
            m_lblElements[size_t(i)]->hide();
        }
    }
}

void frmMacroMulti::setUpZipTree()
{
    m_pageReady = true;
    m_SSMultiPage->setCurrentIndex(ZipPage);
    for (const QString &line : m_request.zipListing)
        AddZipPathToTree(line);
    // The pictures wait until all lines are in, because a later line can turn a node into a
    // folder: "a" followed by "a/b" makes "a" a folder after it was added.
    for (QTreeWidgetItem *node : std::as_const(m_zipNodes)) {
        const bool folder = m_zipFolders.contains(node);
        node->setData(0, ZipPictureRole, folder ? FolderPicture : FilePicture);
        node->setIcon(0, style()->standardIcon(folder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
    }
}

void frmMacroMulti::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The position is worked out each time the dialog is shown, when its size is known.
    CenterDialog();
}

void frmMacroMulti::CenterDialog()
{
    const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = shown->geometry();
    // Half of the space left over goes on each side: on a screen 1920 wide, a frame of 460 starts
    // 730 from the left edge. Adding the edge of the area keeps the dialog on its own screen when
    // that screen does not start at 0.
    move(area.left() + (area.width() - frameGeometry().width()) / 2,
         area.top() + (area.height() - frameGeometry().height()) / 2);
}

// element.action.direction, leaving out each list without a selection.
void frmMacroMulti::UpdateElementPreview()
{
    QStringList parts;
    // The array order gives the order of the parts. With "A" selected in the first list, nothing
    // in the second and "C" in the third, the preview is "A.C". With no selection at all it is
    // empty and OK is turned off again.
    for (const QListWidget *list : m_lstElements) {
        const QList<QListWidgetItem *> selected = list->selectedItems();
        if (!selected.isEmpty())
            parts.append(selected.first()->text());
    }
    m_txtPreview->setText(parts.join(u'.'));
    m_CmdOKCancel[1]->setEnabled(!m_txtPreview->text().isEmpty());
}

// A right button pressed on a picker list clears that list instead of selecting.
bool frmMacroMulti::eventFilter(QObject *watched, QEvent *event)
{
    // The second of two quick presses arrives as a double click, so both types are tested.
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (press && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        for (QListWidget *list : m_lstElements) {
            if (watched == list->viewport()) {
                // Clearing a selection makes the list report the change, which updates the preview
                // and the OK button. Returning true then keeps the press from reaching the list,
                // where it would select an item.
                list->clearSelection();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A line of the listing: "/" between names, a folder ending in "/". The tree's keys are lower case; a
// folder that the listing skipped is added, and a repeated path is added once.
void frmMacroMulti::AddZipPathToTree(const QString &line)
{
    // Empty parts are dropped, so "A//B/" gives the key "a/b", and a line that is empty or only
    // "/" adds nothing.
    const QStringList parts = line.toLower().split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return;
    QTreeWidgetItem *node = zipNode(parts.join(u'/'));
    // The line itself is tested, since the split has already removed the trailing "/".
    if (line.endsWith(u'/'))
        m_zipFolders.insert(node);
}

// Finds the node of a key or creates it, calling itself for the folder above until a key has no
// "/". For "a/b/c" it takes "c" as the name and asks for "a/b", which in turn asks for "a". Each
// node is stored under its key, so later lines find it.
QTreeWidgetItem *frmMacroMulti::zipNode(const QString &key)
{
    if (QTreeWidgetItem *known = m_zipNodes.value(key))
        return known;
    const qsizetype cut = key.lastIndexOf(u'/');
    auto *node = new QTreeWidgetItem(QStringList{key.mid(cut + 1)});
    // Without a "/" the cut is -1: the whole key is then the name, and the node goes to the top
    // level.
    if (cut < 0) {
        m_lstZipTree->addTopLevelItem(node);
    } else {
        QTreeWidgetItem *folder = zipNode(key.left(cut));
        // Holding an entry is enough to make this node a folder, even if the listing never named
        // it with a trailing "/".
        m_zipFolders.insert(folder);
        folder->addChild(node);
    }
    m_zipNodes.insert(key, node);
    return node;
}

// The path from the top node down, "\" between names and after a folder.
void frmMacroMulti::lstZipTree_NodeClick(QTreeWidgetItem *node)
{
    QStringList names;
    // The node texts come from the lower case keys, so the listing line "Data/Maps/" shows as
    // "data\maps\".
    for (const QTreeWidgetItem *at = node; at; at = at->parent())
        names.prepend(at->text(0));
    QString path = names.join(u'\\');
    if (m_zipFolders.contains(node))
        path += u'\\';
    m_txtZipFile->setText(path);
    m_CmdOKCancel[1]->setEnabled(true);
}

void frmMacroMulti::CmdOKCancel_Click(int index)
{
    if (index == 0) {
        // The answer still says "cancel" from the constructor, so nothing has to be set here.
        reject();
        return;
    }
    switch (m_SSMultiPage->currentIndex()) {
    case ListPage: {
        const QList<QListWidgetItem *> chosen = m_lstAsk->selectedItems();
        // With nothing selected the dialog stays open and the answer is unchanged.
        if (chosen.isEmpty())
            return;
        // Rows count from 0 and the answer from 1, as in the popup menu.
        m_answer.number = m_lstAsk->row(chosen.first()) + 1;
        m_answer.choice = MiscFunctions::SpacesToBars(chosen.first()->text());
        break;
    }
    case PickerPage:
        m_answer.pick = MiscFunctions::SpacesToBars(m_txtPreview->text());
        break;
    case ZipPage:
        m_answer.zipChoice = m_txtZipFile->text();
        break;
    default:
        return;
    }
    // This is reached only after a page has filled in its part of the answer, so "ok" is never
    // reported without one.
    m_answer.messageResult = QStringLiteral("ok");
    accept();
}
