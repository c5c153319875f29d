// The recent-files list and its display names.
#include "Recent.h"

#include "FilesDocuments.h"
#include "MessageCatalogue.h"
#include "MiscFunctions.h"
#include "ToolbarArt.h"
#include "a_Settings.h"
#include "a__Variables.h"
#include "frmmain.h"
#include "modFSO.h"

#include <QTreeWidget>

namespace {

const QString RecentSection = QStringLiteral("Recent");

bool isSetFolderWord(const QString &part)
{
    const QString lower = part.toLower();
    return lower == QLatin1String("graphics") || lower == QLatin1String("music") || lower == QLatin1String("sounds");
}

void writeEntries(AppGlobals &g, const QStringList &paths, int limit)
{
    UserIniAction writing;
    for (int i = 0; i < paths.size() && i < limit; ++i)
        WriteUserIni(g, paths[i], RecentSection, QString::number(i + 1));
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

QString GetRecentDisplayName(const AppGlobals &g, const QString &path, bool shortForm)
{
    const QStringList parts = modFSO::ToInternalPath(path).split(u'/');
    const int u = int(parts.size()) - 1;
    if (u <= 3)
        return path;
    const QString fileName = parts[u];
    const QString lowerName = fileName.toLower();
    int score = lowerName.endsWith(QLatin1String(".conf")) ? 1 : 0;
    QString setName;
    bool levelFile = false;
    for (int k = LevelInfo; k <= EditorSetup; ++k)
        if (lowerName == g.ConfNames[k])
            levelFile = true;
    if (levelFile) {
        setName = parts[u - 1];
    } else {
        int offset = 0;
        if (isSetFolderWord(parts[u - 1])) {
            offset = 2;
            ++score;
        }
        if (isSetFolderWord(parts[u - 2])) {
            offset = 1;
            ++score;
        }
        if (!parts[u - offset].isEmpty()) {
            setName = parts[u - offset];
            ++score;
        }
        if (score != 3)
            return path;
    }
    const QString bracketed = u'[' + setName + u']';
    return shortForm ? bracketed : bracketed + QStringLiteral(" - ") + fileName;
}

int GetRecentIcon(const AppGlobals &g, const QString &path)
{
    const QString name = MiscFunctions::GetFileNamePart(path);
    int icon = Text + 1;
    for (int k = Graphics; k < DocumentModeCount; ++k)
        if (name == g.ConfNames[k])
            icon = k + 1;
    return icon;
}

void LoadRecentList(frmmain &window)
{
    AppGlobals &g = window.state();
    QTreeWidget *tree = window.RecentList();
    tree->clear();
    // The first key is always read, so one entry shows even with a limit of 0.
    for (int i = 1;; ++i) {
        const QString path = GetIni(g, RecentSection, QString::number(i), QStringLiteral("user"));
        if (path == QLatin1String("[NOT FOUND]"))
            break;
        auto *node = new QTreeWidgetItem(QStringList{GetRecentDisplayName(g, path, false)});
        node->setData(0, Qt::UserRole, path);
        node->setIcon(0, ModePicture(GetRecentIcon(g, path)));
        tree->addTopLevelItem(node);
        if (i + 1 > g.RecentLimit)
            break;
    }
}

void AddRecentFile(frmmain &window, const QString &path)
{
    QStringList paths{path};
    for (const QString &entry : treePaths(window.RecentList()))
        if (entry != path)
            paths.append(entry);
    writeEntries(window.state(), paths, window.state().RecentLimit);
}

void OpenRecentItem(frmmain &window)
{
    AppGlobals &g = window.state();
    QTreeWidget *tree = window.RecentList();
    QTreeWidgetItem *node = tree->currentItem();
    if (!node)
        return;
    const int index = tree->indexOfTopLevelItem(node);
    const QString path = node->data(0, Qt::UserRole).toString();
    if (!Files::AskUnsavedChanges(window))
        return;
    if (modFSO::FileExists(path)) {
        Files::LoadFile(window, path, false);
        return;
    }
    const QStringList others = treePaths(tree, index);
    UserIniAction dropping;
    WriteUserIniSection(g, RecentSection, QString());
    writeEntries(g, others, int(others.size()));
    LoadRecentList(window);
    ShowMessage(g, 6, path);
}

}
