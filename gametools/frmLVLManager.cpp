// The level manager window: the tree of series, its buttons, and the game's current series.
#include "frmLVLManager.h"

#include "CommonDialogs.h"
#include "FileIO.h"
#include "GamePlaces.h"
#include "GameSwap.h"
#include "LevelSetup.h"
#include "MessageCatalogue.h"
#include "MiscFunctions_game.h"
#include "a__Variables.h"
#include "modZip.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Each tree item carries its own state in two data slots of column 0: the key, which is the path
// of the series folder or archive, and the number of the picture it shows. keyOf, imageOf, setKey
// and setImage are the way to them, so the visible text is never parsed to find a series.
constexpr int KeyRole = Qt::UserRole;
constexpr int ImageRole = Qt::UserRole + 1;

// Same order as the cmdFolder and cmdZip indexes.
const char *const FolderCaptions[] = {"Set", "Set - Play", "Zip", "Install Tapes", "View Contents"};
const char *const ZipCaptions[] = {"Unzip", "Unzip - Set", "Unzip - Set - Play", "Unzip -  Play - Delete", "View Contents"};

// lstDir: folder, archive, current series.
QIcon nodeIcon(int image)
{
    QStyle *style = QApplication::style();
    switch (image) {
    case LevelManager::ZipImage: return style->standardIcon(QStyle::SP_DriveFDIcon);
    case LevelManager::CurrentImage: return style->standardIcon(QStyle::SP_DialogApplyButton);
    default: return style->standardIcon(QStyle::SP_DirIcon);
    }
}

// The name a series is known by in the setup file.
QString seriesName(const QString &key)
{
    // An archive goes by its base name, while a folder is asked for its series identifier, so one
    // series can give two different names before and after zipping. Code that changes a node's key
    // has to take the name at the right moment.
    return LevelManager::IsZipKey(key) ? LevelManager::BaseName(key) : LevelSetup::SeriesIdentifier(key);
}

}

// The open file list and the paths are copied in, so they stay as they were when the window
// opened. The controls have to exist before Form_Load, which fills the tree and starts the timers.
frmLVLManager::frmLVLManager(const LevelManager::GamePaths &paths, MessageBoxFields &box, MacroSharedState &macro,
                             MiscFunctions::GameLauncher &game, const QStringList &openFiles, QWidget *parent)
    : QDialog(parent), m_box(box), m_macro(macro), m_game(game), m_openFiles(openFiles), m_paths(paths)
{
    createControls();
    Form_Load();
}

frmLVLManager::~frmLVLManager() = default;

void frmLVLManager::createControls()
{
    setObjectName(QStringLiteral("frmLVLManager"));
    setWindowTitle(QStringLiteral("Level Manager"));
    auto *layout = new QGridLayout(this);

    m_treeLVL = new QTreeWidget(this);
    m_treeLVL->setObjectName(QStringLiteral("treeLVL"));
    m_treeLVL->setHeaderHidden(true);
    m_treeLVL->setRootIsDecorated(false);
    m_treeLVL->setMinimumSize(280, 320);
    connect(m_treeLVL, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { ShowSelection(item); });
    layout->addWidget(m_treeLVL, 0, 0, 4, 1);

    m_Frame1 = new QGroupBox(this);
    m_Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *info = new QGridLayout(m_Frame1);
    m_txtCurSetGame = new QLineEdit(m_Frame1);
    m_txtCurSetGame->setObjectName(QStringLiteral("txtCurSetGame"));
    m_txtCurSetGame->setReadOnly(true);
    m_txtSelected = new QLineEdit(m_Frame1);
    m_txtSelected->setObjectName(QStringLiteral("txtSelected"));
    m_txtSelected->setReadOnly(true);
    m_txtSel2 = new QLineEdit(m_Frame1);
    m_txtSel2->setObjectName(QStringLiteral("txtSel2"));
    m_txtSel2->setReadOnly(true);
    m_txtSelected->setMinimumWidth(300);
    info->addWidget(new QLabel(QStringLiteral("Current Set Game"), m_Frame1), 0, 0);
    info->addWidget(m_txtCurSetGame, 0, 1);
    info->addWidget(new QLabel(QStringLiteral("Selected Path"), m_Frame1), 1, 0);
    info->addWidget(m_txtSelected, 1, 1);
    info->addWidget(m_txtSel2, 2, 1);
    layout->addWidget(m_Frame1, 0, 1);

    // Builds one group of five buttons and passes the button's index on to the given handler. The
    // connection copies click and i, since clicks arrive long after this lambda has returned.
    const auto buttonFrame = [this](QGroupBox *&frame, const char *name, const char *title, const char *const *captions,
                                    std::array<QPushButton *, 5> &buttons, const char *buttonName, auto click) {
        frame = new QGroupBox(QLatin1String(title), this);
        frame->setObjectName(QLatin1String(name));
        auto *column = new QVBoxLayout(frame);
        // The count of five is shared by both caption arrays, both button arrays, the loop in
        // UpdateButtons and the cases of the two click handlers; a sixth button needs a change in
        // each.
        for (int i = 0; i < 5; ++i) {
            buttons[size_t(i)] = new QPushButton(QLatin1String(captions[i]), frame);
            buttons[size_t(i)]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(buttonName)).arg(i));
            connect(buttons[size_t(i)], &QPushButton::clicked, this, [click, i] { click(i); });
            column->addWidget(buttons[size_t(i)]);
        }
    };
    m_Frame2 = new QGroupBox(this);
    m_Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *actions = new QHBoxLayout(m_Frame2);
    buttonFrame(m_frmDir, "frmDir", "Normal Game", FolderCaptions, m_cmdFolder, "cmdFolder",
                [this](int i) { cmdFolder_Click(i); });
    buttonFrame(m_frmZip, "frmZip", "Zipped Game", ZipCaptions, m_cmdZip, "cmdZip", [this](int i) { cmdZip_Click(i); });
    // Adding the two groups to this layout makes them children of Frame2, so disabling Frame2
    // blocks all ten buttons at once and enabling it again brings back the state UpdateButtons
    // gave them.
    actions->addWidget(m_frmDir);
    actions->addWidget(m_frmZip);
    layout->addWidget(m_Frame2, 1, 1);

    m_Frame3 = new QGroupBox(this);
    m_Frame3->setObjectName(QStringLiteral("Frame3"));
    auto *notice = new QVBoxLayout(m_Frame3);
    m_cmdZipmess = new QPushButton(m_Frame3);
    m_cmdZipmess->setObjectName(QStringLiteral("cmdZipmess"));
    m_cmdZipmess->hide();
    notice->addWidget(m_cmdZipmess);
    layout->addWidget(m_Frame3, 2, 1);
    // Both frames stay hidden until there is a list to act on, either from the cache in Form_Load
    // or from a scan.
    m_Frame2->hide();
    m_Frame3->hide();

    m_cmdScan = new QPushButton(QStringLiteral("Scan Levels Folder"), this);
    m_cmdScan->setObjectName(QStringLiteral("cmdScan"));
    connect(m_cmdScan, &QPushButton::clicked, this, &frmLVLManager::cmdScan_Click);
    layout->addWidget(m_cmdScan, 3, 1);

    // Single shots of one millisecond: they put work off until the event loop runs, so that
    // messages and the first selection don't happen inside the constructor.
    for (QTimer **timer : {&m_tmrLoad, &m_tmrError}) {
        *timer = new QTimer(this);
        (*timer)->setSingleShot(true);
        (*timer)->setInterval(1);
    }
    m_tmrLoad->setObjectName(QStringLiteral("tmrLoad"));
    m_tmrError->setObjectName(QStringLiteral("tmrError"));
    connect(m_tmrLoad, &QTimer::timeout, this, &frmLVLManager::tmrLoad_Timer);
    connect(m_tmrError, &QTimer::timeout, this, &frmLVLManager::tmrError_Timer);
}

QStringList frmLVLManager::levelsFolders() const { return {m_paths.gameLevels, m_paths.userLevels}; }

void frmLVLManager::Form_Load()
{
    // Before the game ever ran as this user it has no setup: the user is asked once the window shows.
    if (!QFileInfo(m_paths.setupFile).isFile())
        m_tmrError->start();
    // The last saved list is shown without scanning the disk. With no cache file the tree stays
    // empty and the action frames hidden until the user scans.
    if (QFileInfo(m_paths.cacheFile).isFile()) {
        fillTree(LevelManager::LoadLevelList(m_paths.cacheFile, levelsFolders()));
        m_cmdScan->setText(QStringLiteral("Re-scan Levels Folder"));
        m_Frame2->show();
        m_Frame3->show();
    }
    // The empty key turns both button groups off; they come on when MarkCurrentSeries, run by the
    // load timer, selects a node.
    UpdateButtons(QString());
    m_tmrLoad->start();
}

void frmLVLManager::tmrError_Timer()
{
    // The answer comes back as text in m_box.MsgResult and is matched exactly, here and in the
    // other questions of this window. Any answer but the two named below closes the window.
    ShowMessage(m_box, 173, m_paths.setupFile);
    if (m_box.MsgResult == QLatin1String("Start The Game")) {
        runGame();
        // The setup file is read again, since it may exist now that the game has run.
        MarkCurrentSeries();
    } else if (m_box.MsgResult != QLatin1String("Go On")) {
        reject();
    }
}

void frmLVLManager::tmrLoad_Timer() { MarkCurrentSeries(); }

// Saves the tree as the cache for the next opening, then closes. An empty tree is not saved, so an
// earlier cache file is left as it is. A failed save is reported but does not keep the window
// open.
void frmLVLManager::done(int result)
{
    if (m_treeLVL->topLevelItemCount() > 0) {
        std::vector<LevelManager::Node> nodes;
        for (int i = 0; i < m_treeLVL->topLevelItemCount(); ++i)
            nodes.push_back({keyOf(m_treeLVL->topLevelItem(i)), m_treeLVL->topLevelItem(i)->text(0)});
        const Result saved = LevelManager::SaveLevelList(m_paths.cacheFile, nodes);
        if (!saved.ok)
            ShowMessage(m_box, 148, m_paths.cacheFile, saved.reason);
    }
    QDialog::done(result);
}

QString frmLVLManager::keyOf(const QTreeWidgetItem *item) { return item ? item->data(0, KeyRole).toString() : QString(); }
int frmLVLManager::imageOf(const QTreeWidgetItem *item) { return item ? item->data(0, ImageRole).toInt() : 0; }

// Number and icon are set together, so imageOf agrees with what the user sees.
void frmLVLManager::setImage(QTreeWidgetItem *item, int image)
{
    item->setData(0, ImageRole, image);
    item->setIcon(0, nodeIcon(image));
}

void frmLVLManager::setKey(QTreeWidgetItem *item, const QString &key) { item->setData(0, KeyRole, key); }

void frmLVLManager::fillTree(const std::vector<LevelManager::Node> &nodes)
{
    m_treeLVL->clear();
    // clear() deletes the items, so the pointer to the current series' node would dangle if it
    // were kept. MarkCurrentSeries finds the node again.
    m_currentNode = nullptr;
    for (const LevelManager::Node &node : nodes) {
        auto *item = new QTreeWidgetItem(m_treeLVL, {node.text});
        setKey(item, node.key);
        setImage(item, LevelManager::IsZipKey(node.key) ? LevelManager::ZipImage : LevelManager::FolderImage);
    }
    m_treeLVL->sortItems(0, Qt::AscendingOrder);
}

QTreeWidgetItem *frmLVLManager::selectedNode() const { return m_treeLVL->currentItem(); }

void frmLVLManager::cmdScan_Click()
{
    // The tree is hidden while it is rebuilt and shown again before a node is selected.
    m_treeLVL->hide();
    fillTree(LevelManager::ScanBoth(m_paths.gameLevels, m_paths.userLevels));
    m_treeLVL->show();
    if (m_treeLVL->topLevelItemCount() > 0)
        ShowSelection(m_treeLVL->topLevelItem(0));
    MarkCurrentSeries();
    m_Frame2->show();
    m_Frame3->show();
}

// The one place that selects a node: it keeps the tree, the buttons and the two path boxes in
// step. setCurrentItem does not emit itemClicked, so this does not call itself again. A null item
// changes nothing.
void frmLVLManager::ShowSelection(QTreeWidgetItem *item)
{
    if (!item)
        return;
    m_treeLVL->scrollToItem(item);
    m_treeLVL->setCurrentItem(item);
    UpdateButtons(keyOf(item));
    QString levels = LevelManager::LevelsFolderOf(keyOf(item), levelsFolders());
    // A key that belongs to neither levels folder is shown against the random levels folder
    // instead.
    if (levels.isEmpty())
        levels = m_paths.rndLevelsFolder;
    m_txtSelected->setText(levels);
    // Shows the key without its levels folder, both in lower case so that a difference in case
    // doesn't stop the match: "/G/Levels/Alpha/" under "/G/Levels/" becomes "alpha/". cmdZip_Click
    // also uses this text as the title of a listing.
    m_txtSel2->setText(keyOf(item).toLower().remove(levels.toLower()));
}

// At most one of the two groups is on: the folder buttons for a folder key, the zip buttons for an
// archive key, neither for an empty key.
void frmLVLManager::UpdateButtons(const QString &key)
{
    const bool zipped = LevelManager::IsZipKey(key);
    const bool any = !key.isEmpty();
    m_frmDir->setEnabled(any && !zipped);
    m_frmZip->setEnabled(any && zipped);
    for (int i = 0; i < 5; ++i) {
        m_cmdFolder[size_t(i)]->setEnabled(any && !zipped);
        m_cmdZip[size_t(i)]->setEnabled(any && zipped);
    }
}

// Keeps the letter case of the file, unlike m_currentSeries, because cmdZip_PlayDelete writes this
// value back.
QString frmLVLManager::readSetupSeries() const
{
    QByteArray setup;
    FileIO::ReadWholeFile(m_paths.setupFile, setup);
    return LevelSetup::ReadCurrentSeries(setup);
}

// Takes the setup file as the truth: reads the series from it, moves the tick to the matching node
// and selects that node. When the file names no series, or no node matches, the first node is
// selected instead. It also refills m_currentSeries, which SetCurrentSeries leaves empty.
void frmLVLManager::MarkCurrentSeries()
{
    m_currentSeries.clear();
    if (m_treeLVL->topLevelItemCount() == 0)
        return;
    QByteArray setup;
    FileIO::ReadWholeFile(m_paths.setupFile, setup);
    bool found = false;
    m_currentSeries = LevelSetup::ReadCurrentSeries(setup, &found).toLower();
    if (!found) {
        ShowSelection(m_treeLVL->topLevelItem(0));
        return;
    }
    m_txtCurSetGame->setText(m_currentSeries);
    // The game knows folders only: a folder of the name is the series before an archive of it.
    for (int i = 0; i < 2 * m_treeLVL->topLevelItemCount(); ++i) {
        // The loop goes over the tree twice, folders in the first round and archives in the
        // second. With three nodes, i from 0 to 2 accepts only folders and i from 3 to 5 only
        // archives, so i = 4 looks at node 1 again, this time as an archive.
        QTreeWidgetItem *item = m_treeLVL->topLevelItem(i % m_treeLVL->topLevelItemCount());
        if (LevelManager::IsZipKey(keyOf(item)) != (i >= m_treeLVL->topLevelItemCount()))
            continue;
        if (seriesName(keyOf(item)).compare(m_currentSeries, Qt::CaseInsensitive) == 0) {
            // The node that had the tick gets its plain picture back first, so that no two nodes
            // show it.
            if (m_currentNode && m_currentNode != item)
                setImage(m_currentNode, LevelManager::IsZipKey(keyOf(m_currentNode)) ? LevelManager::ZipImage
                                                                                     : LevelManager::FolderImage);
            setImage(item, LevelManager::CurrentImage);
            m_currentNode = item;
            ShowSelection(item);
            return;
        }
    }
    ShowSelection(m_treeLVL->topLevelItem(0));
}

// Rewrites the setup file and, unless quiet, moves the tick to the selected node, which must
// therefore be the series being set. m_currentSeries is emptied even on success, so callers follow
// with MarkCurrentSeries or set it themselves.
bool frmLVLManager::SetCurrentSeries(const QString &name, bool quiet)
{
    m_currentSeries.clear();
    QByteArray setup;
    bool found = false;
    QByteArray changed;
    if (!QFileInfo::exists(m_paths.setupFile)) {
        // A user whose game never ran gets the setup file the game would make.
        changed = LevelSetup::NewSetup(name);
        // Here found carries whether the user folder exists or could be made, as the file cannot
        // be written without it. In the other branch it tells whether the file has a series line;
        // without one nothing is written.
        found = QDir().mkpath(m_paths.userFolder);
    } else {
        FileIO::ReadWholeFile(m_paths.setupFile, setup);
        changed = LevelSetup::WithCurrentSeries(setup, name, &found);
    }
    if (!found)
        return false;
    const Result written = FileIO::WriteFileAtomically(m_paths.setupFile, changed);
    if (!written.ok) {
        ShowMessage(m_box, 148, m_paths.setupFile, written.reason);
        return false;
    }
    if (!quiet && selectedNode()) {
        if (m_currentNode && m_currentNode != selectedNode())
            setImage(m_currentNode, LevelManager::IsZipKey(keyOf(m_currentNode)) ? LevelManager::ZipImage
                                                                                 : LevelManager::FolderImage);
        setImage(selectedNode(), LevelManager::CurrentImage);
        m_currentNode = selectedNode();
    }
    return true;
}

QString frmLVLManager::installParent(const QString &archive) const
{
    return GamePlaces::CanWrite(LevelManager::ParentFolder(archive)) ? QString() : m_paths.userLevels;
}

void frmLVLManager::runGame()
{
    // Frame2 holds the folder and zip buttons, while the scan button sits outside it and is
    // switched separately.
    m_Frame2->setEnabled(false);
    m_cmdScan->setEnabled(false);
    m_game.Run(0, true);
    m_Frame2->setEnabled(true);
    m_cmdScan->setEnabled(true);
}

// Call it in pairs around a long job, on and then off. The caption button sits in Frame3, so it
// shows only once that frame does.
void frmLVLManager::showWait(const QString &caption, bool on)
{
    m_cmdZipmess->setText(caption);
    m_cmdZipmess->setVisible(on);
    m_Frame2->setEnabled(!on);
    m_cmdScan->setEnabled(!on);
    m_treeLVL->setEnabled(!on);
    // The job that follows blocks the event loop, so the notice has to be painted now. The
    // controls are disabled before this, so that clicks already waiting reach disabled widgets and
    // start nothing.
    QApplication::processEvents();
}

void frmLVLManager::cmdFolder_Click(int index)
{
    // The buttons are off for archives already; the check also covers direct calls and an empty
    // selection.
    QTreeWidgetItem *node = selectedNode();
    if (!node || LevelManager::IsZipKey(keyOf(node)))
        return;
    const QString key = keyOf(node);
    switch (index) {
    case 0:
        SetCurrentSeries(seriesName(key), false);
        // Reading the file again shows what it really holds, even when the write failed.
        MarkCurrentSeries();
        break;
    case 1:
        SetCurrentSeries(seriesName(key), false);
        runGame();
        MarkCurrentSeries();
        break;
    case 2: cmdFolder_Zip(node); break;
    case 3: cmdFolder_Tapes(node); break;
    case 4: {
        // The open dialog serves purely as a viewer here; what the user picks in it is ignored.
        CommonDialogs::OpenRequest request;
        request.title = QStringLiteral("Viewing contents of level");
        request.filter = QStringLiteral("All files (*)");
        request.initialFolder = key;
        CommonDialogs::ShowOpen(this, request);
        break;
    }
    default: break;
    }
}

// Turns the selected folder into an archive beside it and its node into that archive's node. The
// checks run before anything on disk changes: open documents, write access to both places, then an
// archive that already exists.
void frmLVLManager::cmdFolder_Zip(QTreeWidgetItem *node)
{
    const QString key = keyOf(node);
    if (LevelManager::SeriesHoldsOpenFile(key, m_openFiles)) {
        ShowMessage(m_box, 122);
        return;
    }
    const QString archive = LevelManager::ParentFolder(key) + LevelManager::BaseName(key) + QStringLiteral(".levzip");
    // Taken while the key is still the folder, because the archive's name may differ from the
    // identifier the setup file uses.
    const QString series = seriesName(key);
    // Zipping writes the archive beside the folder and deletes the folder.
    for (const QString &place : {LevelManager::ParentFolder(key), key})
        if (!GamePlaces::CanWrite(place)) {
            ShowMessage(m_box, 174, key, GamePlaces::WhyNotWritable(place));
            return;
        }
    if (QFileInfo::exists(archive)) {
        ShowMessage(m_box, 62);
        if (m_box.MsgResult == QLatin1String("Cancel"))
            return;
    }
    showWait(QStringLiteral("Zipping game, please wait........."), true);
    QString why;
    const LevelManager::ZipOutcome outcome = LevelManager::ZipSeries(key, archive, &why);
    showWait(QString(), false);
    if (outcome == LevelManager::ZipOutcome::NotZipped) {
        ShowMessage(m_box, 60);
        return;
    }
    if (outcome == LevelManager::ZipOutcome::FolderKept)
        ShowMessage(m_box, 61);
    // The archive's own node, when the tree lists it too, gives way: keys stay unique.
    for (int i = m_treeLVL->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *other = m_treeLVL->topLevelItem(i);
        if (other != node && keyOf(other).compare(archive, Qt::CaseInsensitive) == 0) {
            // The tick's pointer is dropped before the item it points to is deleted.
            if (m_currentNode == other)
                m_currentNode = nullptr;
            delete other;
        }
    }
    setKey(node, archive);
    setImage(node, LevelManager::ZipImage);
    ShowSelection(node);
    // The game cannot play an archive, so zipping the current series leaves none set.
    if (m_currentSeries.compare(series, Qt::CaseInsensitive) == 0) {
        SetCurrentSeries(QStringLiteral("*NONE*"), false);
        m_txtCurSetGame->setText(QStringLiteral("*NONE*"));
        // SetCurrentSeries has just put the tick on the selected node, which is this archive; the
        // zip picture goes back and no node counts as current.
        setImage(node, LevelManager::ZipImage);
        m_currentNode = nullptr;
    }
}

// Copies the tapes found with a series into the game's tapes folder. That folder is made first if
// the user agrees, and it stays even when the series turns out to have no tapes.
void frmLVLManager::cmdFolder_Tapes(QTreeWidgetItem *node)
{
    const QString key = keyOf(node);
    if (!QFileInfo(m_paths.tapesFolder).isDir()) {
        ShowMessage(m_box, 67);
        if (m_box.MsgResult == QLatin1String("Cancel"))
            return;
        if (!QDir().mkpath(m_paths.tapesFolder)) {
            ShowMessage(m_box, 148, m_paths.tapesFolder, QStringLiteral("The folder could not be made."));
            return;
        }
    }
    const QString found = LevelManager::FindTapeFolder(key);
    if (found.isEmpty()) {
        ShowMessage(m_box, 65);
        return;
    }
    ShowMessage(m_box, 66);
    if (m_box.MsgResult == QLatin1String("Cancel"))
        return;
    // The game looks for a series' tapes under its identifier.
    const QString destination = m_paths.tapesFolder + seriesName(key) + u'/';
    const Result copied = LevelManager::InstallTapes(found, destination);
    if (!copied.ok)
        ShowMessage(m_box, 148, destination, copied.reason);
}

// Cancelled means the user kept an install that was already there, so callers may go on with that
// one; Failed means there is nothing to go on with. On Installed, m_tempInstall holds the new
// folder in both modes. *setAside is written only then.
frmLVLManager::UnzipResult frmLVLManager::UnzipSeries(bool temporary, QString *setAside)
{
    QTreeWidgetItem *node = selectedNode();
    const QString key = keyOf(node);
    const QString record = m_paths.swapRecord;
    const QString into = installParent(key);
    // An empty into means installParent has just found the archive's own folder writable, so a
    // refusal here concerns the user's levels folder and the message can name into.
    if (!GamePlaces::CanWrite(into.isEmpty() ? LevelManager::ParentFolder(key) : into)) {
        ShowMessage(m_box, 174, into, GamePlaces::WhyNotWritable(into));
        return UnzipResult::Failed;
    }
    // A leftover of an earlier run is put back first: this run's record takes its place.
    if (temporary && !m_game.OfferRestore())
        return UnzipResult::Failed;
    const QString existing = LevelManager::ExistingInstall(key, into);
    QString aside;
    if (!existing.isEmpty()) {
        ShowMessage(m_box, 63);
        if (m_box.MsgResult == QLatin1String("Cancel"))
            return UnzipResult::Cancelled;
        // chopped(1) takes the last character off the folder path, so that the new name is built
        // from the folder's name and not from a path ending in a separator. Without temporary,
        // aside stays empty.
        if (temporary)
            aside = GameSwap::FreeSetAsideName(existing.chopped(1), m_macro.Random);
    }
    if (temporary) {
        // The series installed for the run goes and an overwritten folder comes back after it, whatever
        // happens to Quarlind meanwhile.
        std::vector<GameSwap::Step> steps;
        if (!aside.isEmpty())
            steps.push_back({GameSwap::Step::Rename, existing.chopped(1), aside});
        if (const QString target = LevelManager::InstallFolder(key, nullptr, into); !target.isEmpty())
            steps.push_back({GameSwap::Step::RunFolder, target.chopped(1), key});
        // The record is written before the disk is touched, so an interruption at any later point
        // leaves a way back. If it can't be written, nothing has been changed and the install is
        // given up.
        const Result recorded = GameSwap::WriteRecord(record, steps);
        if (!recorded.ok) {
            ShowMessage(m_box, 148, record, recorded.reason);
            return UnzipResult::Failed;
        }
    }
    showWait(QStringLiteral("Unzipping game, please wait........."), true);
    const LevelManager::Install installed = LevelManager::InstallArchive(key, aside, into);
    showWait(QString(), false);
    if (!installed.ok) {
        // A failed install changed nothing; a restore would take the user's own folder for the run's.
        if (temporary)
            QFile::remove(record);
        ShowMessage(m_box, 64);
        return UnzipResult::Failed;
    }
    m_tempInstall = installed.folder;
    if (setAside)
        *setAside = aside;
    if (!temporary && into.isEmpty()) {
        // The archive gives way to its folder: the node is kept and gets the folder's key, and it
        // keeps the tick if it had it.
        QFile::remove(key);
        setKey(node, installed.folder);
        setImage(node, m_currentNode == node ? LevelManager::CurrentImage : LevelManager::FolderImage);
        ShowSelection(node);
    } else if (!temporary) {
        // The archive stays in the game's read-only folder; the series is the user's now.
        QTreeWidgetItem *installedNode = nullptr;
        // Unzipping over an earlier install must not list the same folder twice, so a node with
        // this key is used again if there is one.
        for (int i = 0; i < m_treeLVL->topLevelItemCount() && !installedNode; ++i)
            if (keyOf(m_treeLVL->topLevelItem(i)) == installed.folder)
                installedNode = m_treeLVL->topLevelItem(i);
        if (!installedNode) {
            installedNode = new QTreeWidgetItem(m_treeLVL, {LevelManager::NodeText(installed.folder) + LevelManager::UserMark});
            setKey(installedNode, installed.folder);
            setImage(installedNode, LevelManager::FolderImage);
            m_treeLVL->sortItems(0, Qt::AscendingOrder);
        }
        // The selection moves from the archive to the installed folder, so a SetCurrentSeries that
        // follows puts the tick on the folder.
        ShowSelection(installedNode);
    }
    return UnzipResult::Installed;
}

void frmLVLManager::cmdZip_Click(int index)
{
    QTreeWidgetItem *node = selectedNode();
    if (!node || !LevelManager::IsZipKey(keyOf(node)))
        return;
    switch (index) {
    case 0: UnzipSeries(false); break;
    case 1:
    case 2: {
        const UnzipResult result = UnzipSeries(false);
        if (result == UnzipResult::Failed)
            break;  // nothing to set or play
        // Read after the unzip, because the node may have changed from archive to folder. If the
        // install went to the user's folder, the key is still the archive's and its base name is
        // used. After Cancelled, the name comes from the install the user kept.
        const QString key = keyOf(node);
        SetCurrentSeries(result == UnzipResult::Installed ? seriesName(key)
                                                          : seriesName(LevelManager::ExistingInstall(key, installParent(key))),
                         false);
        if (index == 2)
            runGame();
        // Folders come before archives in this search, so the tick ends on the installed folder
        // when the tree lists it.
        MarkCurrentSeries();
        break;
    }
    case 3: cmdZip_PlayDelete(node); break;
    case 4: {
        const QString title = m_txtSel2->text();
        if (modZip::ZipListToFile(m_macro, keyOf(node)) && ShowArchiveContents)
            ShowArchiveContents(title);
        break;
    }
    default: break;
    }
}

// Plays an archive without leaving it installed: unzip, set the series, run the game, then undo it
// all. Each change is in the swap record before it is made, and the tree is left alone, since the
// archive and its node stay.
void frmLVLManager::cmdZip_PlayDelete(QTreeWidgetItem *node)
{
    const QString key = keyOf(node);
    m_tempInstall = QStringLiteral("##");
    QString aside;
    const UnzipResult result = UnzipSeries(true, &aside);
    if (result == UnzipResult::Failed)
        return;
    const QString folder = result == UnzipResult::Installed ? m_tempInstall : LevelManager::ExistingInstall(key, installParent(key));
    // The value exactly as the file holds it, so that writing it back changes nothing.
    const QString saved = readSetupSeries();
    const QString record = m_paths.swapRecord;
    // The steps UnzipSeries recorded are read back and the series line is added to them; writing a
    // fresh list would lose the folder moves.
    std::vector<GameSwap::Step> steps = GameSwap::ReadRecord(record);
    steps.push_back({GameSwap::Step::CurrentSeries, m_paths.setupFile, saved});
    if (const Result recorded = GameSwap::WriteRecord(record, steps); !recorded.ok) {
        ShowMessage(m_box, 148, record, recorded.reason);
        // The game has not run yet, so the install is taken away and the steps already on record
        // are undone. After Cancelled the folder is the user's own and is not removed.
        if (result == UnzipResult::Installed)
            QDir(m_tempInstall).removeRecursively();
        GameSwap::Restore(record);
        return;
    }
    // Quiet, both here and after the run, so the tick stays on the series that was current before.
    SetCurrentSeries(seriesName(folder), true);
    runGame();
    SetCurrentSeries(saved, true);
    // The played folder has to go before the restore, because a folder set aside needs its old
    // name free to come back.
    if (result == UnzipResult::Installed)
        QDir(m_tempInstall).removeRecursively();
    const GameSwap::RestoreReport report = GameSwap::Restore(record);
    if (!report.ok())
        ShowMessage(m_box, 146, QStringLiteral("put the level folder back."), report.describe());
    // SetCurrentSeries emptied this field. It is filled again in lower case, so that cmdFolder_Zip
    // can still tell whether it is zipping the current series.
    m_currentSeries = saved.toLower();
}
