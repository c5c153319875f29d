// The recent-files list: [Recent] of user.ini in the main window's popup tree.
#include "Recent.h"

#include "Cp1252.h"
#include "FilesDocuments.h"
#include "MessageCatalogue.h"
#include "MiscFunctions.h"
#include "ToolbarArt.h"
#include "a__Variables.h"
#include "a_Settings.h"
#include "frmmain.h"
#include "modFSO.h"

#include <QTreeWidget>
#include <algorithm>
#include <utility>

namespace {

const QString RecentSection = QStringLiteral("Recent");

// The [Recent] keys as user.ini holds them, in their order.
using RecentKeys = QList<std::pair<QString, QString>>;

RecentKeys recentKeys(const frmmain &window)
{
    RecentKeys keys;
    for (const QString &entry : ReadUserIniSection(window.paths(), RecentSection).split(QChar(0), Qt::SkipEmptyParts)) {
        const qsizetype equals = entry.indexOf(u'=');
        if (equals > 0)
            keys.append({entry.left(equals), entry.mid(equals + 1)});
    }
    return keys;
}

// The entries as the list shows them: keys 1, 2, ... up to the first missing one or the limit (the
// first is always read, so one entry shows even with a limit of 0).
QStringList recentPaths(const frmmain &window, const RecentKeys &keys)
{
    QStringList paths;
    for (int i = 1;; ++i) {
        const auto found = std::find_if(keys.begin(), keys.end(), [i](const auto &key) {
            return key.first.compare(QString::number(i), Qt::CaseInsensitive) == 0;
        });
        if (found == keys.end())
            break;
        paths.append(found->second);
        if (i + 1 > window.settings().RecentLimit)
            break;
    }
    return paths;
}

// Keys 1 to the limit take the paths; of the keys the file held, the others stay. One rewrite of
// user.ini, which waits for the disk, rather than one per entry.
void writeEntries(frmmain &window, const QStringList &paths, int limit, const RecentKeys &held)
{
    const int written = int(qMin<qsizetype>(paths.size(), limit));
    QString entries;
    for (int i = 0; i < written; ++i)
        entries += QString::number(i + 1) + u'=' + paths[i] + QChar(0);
    for (const auto &[key, value] : held) {
        bool number = false;
        const int index = key.toInt(&number);
        if (!number || index < 1 || index > written)
            entries += key + u'=' + value + QChar(0);
    }
    UserIniAction writing;
    WriteUserIniSection(window.paths(), window.messageBox(), RecentSection, entries);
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
    for (const QString &path : recentPaths(window, recentKeys(window))) {
        auto *node = new QTreeWidgetItem(QStringList{GetRecentDisplayName(languages, path, false)});
        node->setData(0, Qt::UserRole, path);
        node->setToolTip(0, path);
        node->setIcon(0, ModePicture(GetRecentIcon(languages, path)));
        tree->addTopLevelItem(node);
    }
}

void AddRecentFile(frmmain &window, const QString &path)
{
    // The settings file holds Windows-1252 text: a name it cannot spell (another script, bytes that
    // are no UTF-8) stays out of the list rather than failing the open with a settings error.
    bool storable = true;
    Cp1252::encode(path, &storable);
    if (!storable)
        return;
    // From the file, not the popup: the popup is filled when shown, and files opened since would be lost.
    const RecentKeys held = recentKeys(window);
    QStringList paths{path};
    for (const QString &entry : recentPaths(window, held))
        if (entry != path)
            paths.append(entry);
    writeEntries(window, paths, window.settings().RecentLimit, held);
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
    // The list is written whole: what the file held past it goes.
    writeEntries(window, others, int(others.size()), {});
    LoadRecentList(window);
    ShowMessage(window.messageBox(), 6, path);
}

}
