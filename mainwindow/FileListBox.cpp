// File lists of the side panel.
#include "FileListBox.h"

#include <QDir>

// Shows the names of one folder's files that match the pattern. A changed pattern and any path
// given lead to Refresh, which reads the folder anew and selects the same name again if it is
// still there.
FileListBox::FileListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void FileListBox::setPattern(const QString &pattern)
{
    if (pattern == m_pattern)
        return;
    m_pattern = pattern;
    Refresh();
}

void FileListBox::setPath(const QString &folder)
{
    QString path = folder;
    path.replace(u'\\', u'/');
    if (!path.isEmpty() && !path.endsWith(u'/'))
        path += u'/';
    m_path = path;
    Refresh();
}

void FileListBox::Refresh()
{
    // The name is copied before clear(), which deletes the items.
    const QString selected = currentItem() ? currentItem()->text() : QString();
    clear();
    // Without a folder the list stays empty; QDir would take an empty path as the working folder.
    if (m_path.isEmpty())
        return;
    QDir dir(m_path);
    dir.setNameFilters(m_pattern.split(u';', Qt::SkipEmptyParts));
    dir.setFilter(QDir::Files | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    addItems(dir.entryList());
    if (!selected.isEmpty()) {
        const QList<QListWidgetItem *> found = findItems(selected, Qt::MatchExactly);
        if (!found.isEmpty())
            setCurrentItem(found.first());
    }
}
