// The main window's commands that act on documents: the File menu and its toolbar buttons.
#include "FilesDocuments.h"
#include "QsciEditor.h"
#include "Recent.h"
#include "frmProject.h"
#include "a__Variables.h"
#include "frmmain.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The recent-files popup, laid over the left half of the current editor.
void ShowRecentList(frmmain &window)
{
    Recent::LoadRecentList(window);
    QWidget *editor = window.currentEditor();
    const QPoint topLeft = editor->mapTo(window.centralWidget(), QPoint(0, 0));
    window.ShowPopupList(window.RecentBack(), window.RecentList(),
                         QRect(10, topLeft.y(), editor->width() / 2, editor->height()));
}

}

void frmmain::connectDocumentCommands()
{
    // Same order as the document modes.
    static const char *const newEntries[8] = {"mnuNewText", "mnuNewGraphics", "mnuNewSound", "mnuNewMusic",
                                              "mnuNewLevelinfo", "mnuNewHelptext", "mnuNewhelpanim",
                                              "mnuNewEditorSet"};
    for (int mode = 0; mode < 8; ++mode)
        setCommandHandler(QLatin1String(newEntries[mode]), [this, mode] { Files::NewFile(*this, mode); });
    setCommandHandler(QStringLiteral("new"), [this] { Files::NewFile(*this, m_g.EditorMode); });
    setCommandHandler(QStringLiteral("mnuOpen"), [this] { Files::OpenFileDialog(*this); });
    setCommandHandler(QStringLiteral("mnuOpenRecent"), [this] { ShowRecentList(*this); });
    setCommandHandler(QStringLiteral("mnuFileRevert"), [this] { Files::RevertFile(*this); });
    setCommandHandler(QStringLiteral("mnuInsertFile"), [this] { Files::InsertFileDialog(*this); });
    setCommandHandler(QStringLiteral("mnuProject"), [this] {
        frmProject projects(*this);
        projects.exec();
        Files::ActivateTab(*this);
    });
    setCommandHandler(QStringLiteral("mnusave"), [this] { Files::SaveFile(*this); });
    setCommandHandler(QStringLiteral("mnusaveas"), [this] { Files::SaveFileAs(*this); });
    setCommandHandler(QStringLiteral("mnuAddTab"), [this] {
        Files::AddTab(*this);
        Files::ActivateTab(*this);
    });
    setCommandHandler(QStringLiteral("mnuDelTab"), [this] { Files::CloseTab(*this); });
    setCommandHandler(QStringLiteral("MnuDelAllTabs"), [this] {
        Files::CloseAllTabs(*this);
        currentEditor()->setFocus();
    });
    connect(m_RecentList, &QTreeWidget::itemClicked, this, [this] {
        if (m_RecentList->topLevelItemCount() == 0)
            return;
        m_RecentBack->hide();
        m_RecentList->hide();
        Recent::OpenRecentItem(*this);
        currentEditor()->setFocus();
    });
    connect(m_ssTxtWindows, &QTabWidget::currentChanged, this, [this] { Files::ActivateTab(*this); });
}
