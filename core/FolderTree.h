// The Extra page's drives and folder tree: the places a user browses for pictures outside the document's
// own folder.
#pragma once
#include <QIcon>
#include <QStringList>
#include <QTreeWidget>

// The drive list: "/", the user's home and the roots of mounted disks, each ending in "/".
QStringList DriveRoots();
// The drive of a folder: the longest of the roots that holds it; "/" when none does.
QString DriveFor(const QString &folder, const QStringList &roots);

// A tree of folders from a drive's root down to the current folder, with the subfolders of each shown
// folder; branches fill in as they are opened. A click or Enter on a folder makes it current.
class FolderTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit FolderTree(QWidget *parent = nullptr);

    // The current folder, ending in "/"; "" before one is set.
    QString path() const { return m_path; }
    QString root() const { return m_root; }
    // Shows the folder below the root (a folder outside the root is shown below "/"); "\" separates
    // too. False, with nothing changed, when the folder cannot be read.
    bool setPath(const QString &folder, const QString &root);
    // Lists every shown folder again, keeping the opened branches; a current folder that has gone
    // gives way to its nearest existing parent.
    void Refresh();
    // Entries above the root that go straight to a folder (caption, folder), such as the game's user
    // folder; a click on one makes its folder current.
    void setPlaces(const QList<QPair<QString, QString>> &places);
    // Hidden folders that are listed all the same (names such as ".rocksndiamonds").
    void setShownHidden(const QStringList &names);

signals:
    // The current folder changed.
    void Change();

private:
    void build(const QString &path, const QString &root);
    QTreeWidgetItem *itemFor(const QString &folder) const;
    void fillChildren(QTreeWidgetItem *item, const QString &keep = QString());
    void makeCurrent(QTreeWidgetItem *item);

    QTreeWidgetItem *rootItem() const;

    QString m_path, m_root;
    QList<QPair<QString, QString>> m_places;
    QStringList m_shownHidden;
    QIcon m_folderIcon;  // one for every item
};
