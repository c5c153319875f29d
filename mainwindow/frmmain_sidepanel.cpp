// The side panel's pages: the file lists and their mouse, the Extra page's drive and folder, the
// inject-path button, and the lookups other parts make in the lists.
#include "EditorControl.h"
#include "KeyCodes.h"
#include "FileListBox.h"
#include "FilesDocuments.h"
#include "FolderTree.h"
#include "QsciEditor.h"
#include "AppGlobals.h"
#include "frmmain.h"
#include "modFSO.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>

void frmmain::connectSidePanel()
{
    for (FileListBox *list : {m_PCXBrowser, m_extraFileList, m_rndFileList})
        connect(list, &FileListBox::MouseDown, this,
                [this, list](int button, int shift) { FileList_MouseDown(list, button, shift); });
    connect(m_PCXBrowser, &FileListBox::DblClick, this, [this] { FileList_DblClick(1); });
    connect(m_extraFileList, &FileListBox::DblClick, this, [this] { FileList_DblClick(2); });
    connect(m_rndFileList, &FileListBox::DblClick, this, [this] { FileList_DblClick(3); });
    // Only the user's choice moves the folder; choosing the drive of a shown folder does not.
    connect(m_extraDrive, &QComboBox::activated, this, [this] { extraDrive_Change(); });
    connect(m_extraDir, &FolderTree::Change, this, [this] { extraDir_Change(); });
    connect(m_cmdInjectPath, &QPushButton::clicked, this, [this] { cmdInjectPath_Click(); });
    connect(m_ssML, &QTabWidget::currentChanged, this, [this] { ssML_Click(); });
    connect(m_TreeMacro, &QTreeWidget::itemDoubleClicked, this, [this] { TreeMacro_DblClick(); });
    // The context-menu request comes after the press has selected the node under the mouse.
    m_TreeMacro->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_TreeMacro, &QWidget::customContextMenuRequested, this, [this] { TreeMacro_MouseDown(ClassicMouse::Right); });

    // The folder lists start where the program does.
    m_sideListsStart = !m_documents->currentFolder().isEmpty() ? m_documents->currentFolder()
                       : !m_g.AppFolder.isEmpty()                ? m_g.AppFolder
                                                                 : QDir::homePath();
    if (!m_g.StartupPending)
        FillSideLists();
}

void frmmain::FillSideLists()
{
    noteRecentAfterStart();
    if (m_sideListsFilled)
        return;
    m_sideListsFilled = true;
    m_macroFilelist->setPath(m_g.MacroFolder);
    ShowExtraFolder(m_sideListsStart);
    FillMacroTree();
}

void frmmain::FileList_MouseDown(FileListBox *list, int button, int shift)
{
    if (button == ClassicMouse::Left && shift == ClassicShift::Ctrl)
        InsertListFileName(list->selectedName());
    StopAllPlayback();
    currentEditor()->setFocus();
}

// The name replaces the selection or goes in at the caret, and the caret ends right after it with
// nothing selected, without scrolling.
void frmmain::InsertListFileName(const QString &name)
{
    // With no entry selected there is nothing to insert, and a selection must not be wiped out.
    if (name.isEmpty())
        return;
    EditorControl &editor = *currentEditor();
    const EditorRange range = editor.GetSel(true);
    editor.SetSelText(name);
    // After a selection over several lines the caret stays on the line of the name, where the later
    // lines now join.
    const int column = range.startColumn + int(name.size());
    editor.SetSel(EditorRange{range.startLine, column, range.startLine, column}, false);
}

void frmmain::ShowExtraFolder(const QString &folder)
{
    // The drives are read when the Extra page first shows a folder, not while the window is made.
    if (m_extraDrive->count() == 0)
        m_extraDrive->addItems(DriveRoots());
    QStringList drives;
    for (int i = 0; i < m_extraDrive->count(); ++i)
        drives << m_extraDrive->itemText(i);
    m_extraDir->setPath(folder, DriveFor(folder, drives));
}

// A drive that cannot be read leaves the folder where it was, and the drive list with it.
void frmmain::extraDrive_Change()
{
    const QString drive = m_extraDrive->currentText();
    if (!m_extraDir->setPath(drive, drive))
        showExtraDrive();
    currentEditor()->setFocus();
}

void frmmain::extraDir_Change()
{
    m_extraFileList->setPath(m_extraDir->path());
    showExtraDrive();
}

// The drive list names the drive the folder tree starts from.
void frmmain::showExtraDrive()
{
    const QSignalBlocker quiet(m_extraDrive);
    m_extraDrive->setCurrentIndex(m_extraDrive->findText(m_extraDir->root()));
}

void frmmain::cmdInjectPath_Click()
{
    if (!m_extraDir->path().isEmpty())
        Files::InsertInjectPath(*m_documents, m_extraDir->path());
    currentEditor()->setFocus();
}

void frmmain::ssML_Click()
{
    ResizeFileBrowser();
    StopAllPlayback();
    currentEditor()->setFocus();
}

int frmmain::FileListContains(const QString &name) const
{
    for (const FileListBox *list : {m_PCXBrowser, m_extraFileList, m_rndFileList})
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().compare(name, Qt::CaseInsensitive) == 0)
                return 999;
    return 0;
}

QString frmmain::GetSelectedMediaPath() const
{
    switch (m_ssML->currentIndex()) {
    case 0:
    case 3: {
        const QString name = m_PCXBrowser->selectedName();
        return name.isEmpty() ? QString() : m_documents->currentFolder() + name;
    }
    case 1:
    case 2: {
        const FileListBox *list = m_ssML->currentIndex() == 1 ? m_extraFileList : m_rndFileList;
        const QString name = list->selectedName();
        if (name.isEmpty())
            return QString();
        QString folder = list->path();
        modFSO::AddBackslash(folder);
        return folder + name;
    }
    default:
        return QString();
    }
}
