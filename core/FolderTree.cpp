// The drive list's roots and the folder tree of the side panel's Extra page.
#include "FolderTree.h"

#include "modFSO.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QIconEngine>
#include <QStorageInfo>
#include <QStyle>
#include <algorithm>

namespace {

constexpr int PathRole = Qt::UserRole;
constexpr int FilledRole = Qt::UserRole + 1;
constexpr int PlaceRole = Qt::UserRole + 2;  // an entry above the root that goes to a folder

// An absolute, cleaned folder path ending in "/".
QString folderPath(const QString &folder)
{
    QString path = QDir::cleanPath(QFileInfo(modFSO::ToInternalPath(folder)).absoluteFilePath());
    modFSO::AddBackslash(path);
    return path;
}

bool isReadableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

QString parentOf(const QString &folder)
{
    QString parent = modFSO::GetParentFolder(folder, true);
    modFSO::AddBackslash(parent);
    return parent;
}

// Mounts that hold a user's files: removable and extra disks, not the system's own file systems.
bool isUserMount(const QStorageInfo &volume)
{
    const QString root = volume.rootPath();
    if (!volume.isValid() || !volume.isReady() || root == QLatin1String("/") || !QFileInfo(root).isDir())
        return false;
    for (const char *place : {"/media/", "/mnt/", "/run/media/"})
        if (root.startsWith(QLatin1String(place)))
            return true;
    for (const char *system : {"/boot", "/proc", "/sys", "/dev", "/run", "/snap", "/var", "/usr", "/etc", "/tmp"})
        if (root == QLatin1String(system) || root.startsWith(QLatin1String(system) + u'/'))
            return false;
    return volume.device().startsWith("/dev/");
}

// The style's folder picture, looked up when it is first drawn: the style searches the icon theme for
// it, which a hidden tree measuring its items at the program's start can do without. Items are
// measured at the size they ask for, as the picture comes in every size.
class FolderIconEngine : public QIconEngine {
public:
    QIconEngine *clone() const override { return new FolderIconEngine(*this); }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return styleIcon().pixmap(size, 1.0, mode, state);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        styleIcon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    const QIcon &styleIcon()
    {
        if (m_icon.isNull())
            m_icon = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
        return m_icon;
    }

    QIcon m_icon;
};

QTreeWidgetItem *newFolderItem(const QString &text, const QString &path, const QIcon &icon)
{
    auto *item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, PathRole, path);
    item->setData(0, FilledRole, false);
    item->setIcon(0, icon);
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

QString pathOf(const QTreeWidgetItem *item)
{
    return item->data(0, PathRole).toString();
}

}

QStringList DriveRoots()
{
    QStringList roots{QStringLiteral("/")};
    QString home = folderPath(QDir::homePath());
    if (!roots.contains(home))
        roots << home;
    QStringList mounts;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (isUserMount(volume))
            mounts << folderPath(volume.rootPath());
    mounts.sort(Qt::CaseInsensitive);
    for (const QString &mount : std::as_const(mounts))
        if (!roots.contains(mount))
            roots << mount;
    return roots;
}

QString DriveFor(const QString &folder, const QStringList &roots)
{
    const QString path = folderPath(folder);
    QString best = QStringLiteral("/");
    for (const QString &root : roots)
        if (path.startsWith(root) && root.size() > best.size())
            best = root;
    return best;
}

FolderTree::FolderTree(QWidget *parent) : QTreeWidget(parent), m_folderIcon(new FolderIconEngine)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A deep folder in a narrow panel: small steps, and names scroll sideways rather than being cut.
    setIndentation(10);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        if (!item->data(0, FilledRole).toBool())
            fillChildren(item);
    });
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { makeCurrent(item); });
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { makeCurrent(item); });
}

bool FolderTree::setPath(const QString &folder, const QString &root)
{
    const QString path = folderPath(folder);
    if (!isReadableFolder(path))
        return false;
    const bool changed = path != m_path;
    build(path, root.isEmpty() ? QStringLiteral("/") : folderPath(root));
    if (changed)
        emit Change();
    return true;
}

void FolderTree::Refresh()
{
    if (m_path.isEmpty())
        return;
    QStringList opened;
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if ((*it)->isExpanded())
            opened << pathOf(*it);
    QString folder = m_path;
    while (!isReadableFolder(folder) && folder != QLatin1String("/"))
        folder = parentOf(folder);
    const bool changed = folder != m_path;
    build(folder, m_root);
    // Parents come before their subfolders, so each branch is there when it is opened again.
    std::sort(opened.begin(), opened.end(), [](const QString &a, const QString &b) { return a.size() < b.size(); });
    for (const QString &path : std::as_const(opened))
        if (QTreeWidgetItem *item = itemFor(path))
            item->setExpanded(true);
    if (changed)
        emit Change();
}

void FolderTree::setPlaces(const QList<QPair<QString, QString>> &places)
{
    m_places = places;
    if (!m_path.isEmpty())
        build(m_path, m_root);
}

void FolderTree::setShownHidden(const QStringList &names)
{
    m_shownHidden = names;
    if (!m_path.isEmpty())
        build(m_path, m_root);
}

QTreeWidgetItem *FolderTree::rootItem() const
{
    const int index = int(m_places.size());
    return index < topLevelItemCount() ? topLevelItem(index) : nullptr;
}

void FolderTree::build(const QString &path, const QString &root)
{
    m_path = path;
    m_root = path.startsWith(root) ? root : QStringLiteral("/");
    clear();
    for (const auto &[caption, folder] : std::as_const(m_places)) {
        QTreeWidgetItem *place = newFolderItem(caption, folderPath(folder), m_folderIcon);
        place->setData(0, FilledRole, true);
        place->setData(0, PlaceRole, true);
        place->setToolTip(0, folderPath(folder));
        place->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        addTopLevelItem(place);
    }
    QString shown = m_root;
    modFSO::StripBackslash(shown);
    QTreeWidgetItem *item = newFolderItem(shown, m_root, m_folderIcon);
    addTopLevelItem(item);
    // Down the chain: each folder lists its subfolders, and the next one of the chain is among them
    // even when it is hidden.
    const QStringList parts = path.mid(m_root.size()).split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        fillChildren(item, part);
        item->setExpanded(true);
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; i < item->childCount() && !next; ++i)
            if (item->child(i)->text(0) == part)
                next = item->child(i);
        item = next;
    }
    fillChildren(item);
    item->setExpanded(true);
    setCurrentItem(item);
    scrollToItem(item);
}

QTreeWidgetItem *FolderTree::itemFor(const QString &folder) const
{
    QTreeWidgetItem *item = rootItem();
    if (!item)
        return nullptr;
    if (!folder.startsWith(pathOf(item)))
        return nullptr;
    const QStringList parts = folder.mid(pathOf(item).size()).split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; i < item->childCount() && !next; ++i)
            if (item->child(i)->text(0) == part)
                next = item->child(i);
        if (!next)
            return nullptr;
        item = next;
    }
    return item;
}

// Hidden folders are left out, except those shown on purpose and `keep`, the next folder of the
// current chain.
void FolderTree::fillChildren(QTreeWidgetItem *item, const QString &keep)
{
    qDeleteAll(item->takeChildren());
    const QString path = pathOf(item);
    QStringList names = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &hidden : std::as_const(m_shownHidden))
        if (!names.contains(hidden) && QFileInfo(path + hidden).isDir())
            names << hidden;
    if (!keep.isEmpty() && !names.contains(keep))
        names << keep;
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString &name : std::as_const(names))
        item->addChild(newFolderItem(name, path + name + u'/', m_folderIcon));
    item->setData(0, FilledRole, true);
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void FolderTree::makeCurrent(QTreeWidgetItem *item)
{
    const QString path = pathOf(item);
    if (item->data(0, PlaceRole).toBool()) {
        // A place goes to its folder down the root's own tree, where its branches can be opened.
        setPath(path, path.startsWith(m_root) ? m_root : QStringLiteral("/"));
        return;
    }
    if (path == m_path || !isReadableFolder(path))
        return;
    m_path = path;
    if (!item->data(0, FilledRole).toBool())
        fillChildren(item);
    item->setExpanded(true);
    setCurrentItem(item);
    emit Change();
}
