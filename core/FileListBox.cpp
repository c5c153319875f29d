// File lists of the side panel.
#include "FileListBox.h"

#include "KeyCodes.h"

#include <QDir>
#include <QMouseEvent>

FileListBox::FileListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void FileListBox::setPattern(const QString &pattern)
{
    // An unchanged pattern does not read the folder again; setPath, by contrast, always does.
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
    // The name is copied before clear(), which deletes the items. It is selected again below if
    // the folder still lists it.
    const QString selected = currentItem() ? currentItem()->text() : QString();
    clear();
    // An empty path leaves the list empty; QDir would take it as the working directory.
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

QString FileListBox::selectedName() const
{
    const QListWidgetItem *item = currentItem();
    // The current item is not necessarily a selected one, so both are checked.
    return item && item->isSelected() ? item->text() : QString();
}

void FileListBox::mousePressEvent(QMouseEvent *event)
{
    // The base class goes first, then the selection is settled, and only then is the signal sent,
    // so a slot that calls selectedName() gets the entry just clicked. A press on empty space
    // skips the middle step.
    QListWidget::mousePressEvent(event);
    // Ctrl+click would take the selection off an entry: the entry clicked is always the selected one.
    if (QListWidgetItem *item = itemAt(event->position().toPoint()))
        setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    emit MouseDown(ClassicButton(event->button()), ShiftMask(event->modifiers()));
}

void FileListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}
