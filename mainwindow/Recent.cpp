// The recent-files list: [Recent] of user.ini in the main window's popup tree.
#include "Recent.h"

#include "FilesDocuments.h"
#include "MessageCatalogue.h"
#include "MiscFunctions.h"
#include "ToolbarArt.h"
#include "a_Settings.h"
#include "frmmain.h"
#include "modFSO.h"

#include <QTreeWidget>

namespace {

const QString RecentSection = QStringLiteral("Recent");

void writeEntries(frmmain &window, const QStringList &paths, int limit)
{
    UserIniAction writing;
    for (int i = 0; i < paths.size() && i < limit; ++i)
        WriteUserIni(window.paths(), window.messageBox(), paths[i], RecentSection, QString::number(i + 1));
}

QStringList treePaths(const QTreeWidget *tree, int skipIndex = -1)
{
    QStringList paths;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (i != skipIndex)
            paths.append(tree->topLevelItem(i)->data(0, Qt::UserRole).toString());
    return paths;
}

}

namespace Recent {

void LoadRecentList(frmmain &window)
{
    const ModeLanguageTables &languages = window.languages();
    QTreeWidget *tree = window.RecentList();
    tree->clear();
    // The first key is always read, so one entry shows even with a limit of 0.
    for (int i = 1;; ++i) {
        const QString path = GetIni(window.paths(), RecentSection, QString::number(i), QStringLiteral("user"));
        if (path == QLatin1String("[NOT FOUND]"))
            break;
        auto *node = new QTreeWidgetItem(QStringList{GetRecentDisplayName(languages, path, false)});
        node->setData(0, Qt::UserRole, path);
        node->setToolTip(0, path);
        node->setIcon(0, ModePicture(GetRecentIcon(languages, path)));
        tree->addTopLevelItem(node);
        if (i + 1 > window.settings().RecentLimit)
            break;
    }
}

void AddRecentFile(frmmain &window, const QString &path)
{
    QStringList paths{path};
    for (const QString &entry : treePaths(window.RecentList()))
        if (entry != path)
            paths.append(entry);
    writeEntries(window, paths, window.settings().RecentLimit);
}

void OpenRecentItem(frmmain &window)
{
    QTreeWidget *tree = window.RecentList();
    QTreeWidgetItem *node = tree->currentItem();
    if (!node)
        return;
    const int index = tree->indexOfTopLevelItem(node);
    const QString path = node->data(0, Qt::UserRole).toString();
    if (!Files::AskUnsavedChanges(window.documents(), window))
        return;
    if (modFSO::FileExists(path)) {
        Files::LoadFile(window.documents(), window, path, false);
        return;
    }
    const QStringList others = treePaths(tree, index);
    UserIniAction dropping;
    WriteUserIniSection(window.paths(), window.messageBox(), RecentSection, QString());
    writeEntries(window, others, int(others.size()));
    LoadRecentList(window);
    ShowMessage(window.messageBox(), 6, path);
}

}
