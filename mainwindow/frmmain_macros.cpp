// Macro packages in the main window: the macro tree of the macro folder, the Alt-key shortcuts and
// RunMacroFile.
#include "AppPaths.h"
#include "EditorCommand.h"
#include "KeyCodes.h"
#include "Macro.h"
#include "MessageCatalogue.h"
#include "EditorHelpers.h"
#include "FileListBox.h"
#include "MiscFunctions.h"
#include "QsciEditor.h"
#include "SideTrees.h"
#include "ToolbarArt.h"
#include "WindowInputBlock.h"
#include "AppGlobals.h"
#include "frmmain.h"
#include "modFSO.h"
#include "modLev.h"
#include "modWindows.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <memory>

void frmmain::FillMacroTree()
{
    m_TreeMacro->clear();
    for (int i = 0; i < m_macroFilelist->count(); ++i) {
        const QString entry = m_macroFilelist->item(i)->text();
        const TreeNode node = MacroNodeFor(entry);
        auto *item = new QTreeWidgetItem(QStringList{node.caption});
        item->setIcon(0, GotoPicture(node.picture));
        item->setData(0, NodeTagRole, entry);
        item->setData(0, NodePictureRole, node.picture);
        // Until there is a macro language to run them, the packages show greyed.
        if (!m_macroLanguage)
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        m_TreeMacro->addTopLevelItem(item);
    }
}

void frmmain::TreeMacro_DblClick()
{
    const QTreeWidgetItem *node = m_TreeMacro->currentItem();
    if (m_TreeMacro->topLevelItemCount() == 0 || !node)
        return;
    const QString tag = node->data(0, NodeTagRole).toString();
    if (!tag.isEmpty())
        RunMacroFile(m_g.MacroFolder + tag);
}

void frmmain::TreeMacro_MouseDown(int button)
{
    const QTreeWidgetItem *node = m_TreeMacro->currentItem();
    if (button != ClassicMouse::Right || !node)
        return;
    OpenMacroEditor(m_g.MacroFolder + node->data(0, NodeTagRole).toString());
}

// The main window stays disabled until the macro editor closes.
void frmmain::OpenMacroEditor(const QString &path)
{
    if (!m_macroEditor)
        return;
    m_g.MacroEditPath = path;
    setEnabled(false);
    m_macroEditor->ShowMacroEditor();
}

QString frmmain::FindMacroForKey(int keyCode) const
{
    const QString prefix = u'$' + QChar(keyCode).toLower();
    for (int i = 0; i < m_macroFilelist->count(); ++i) {
        const QString name = m_macroFilelist->item(i)->text();
        if (name.left(2).toLower() == prefix)
            return name;
    }
    return QString();
}

// Nothing runs, and nothing is asked, until the macro language is there; one run at a time, since
// Alt keys still reach the window while a run lets events through.
void frmmain::RunMacroFile(const QString &path)
{
    // Kept for the run, so a service given meanwhile takes over only at the next one.
    const std::shared_ptr<MacroLanguage> language = m_macroLanguage;
    if (!language || !m_runningMacro.isEmpty() || !MiscFunctions::CheckRndPath(m_g, m_g))
        return;
    currentEditor()->setFocus();
    setRunWindowEnabled(false);
    if (!path.isEmpty() && modFSO::FileExists(path)) {
        m_runningMacro = path;
        // The run's editor, not whichever tab is current at its end, closes the step it opened.
        EditorControl &editor = *currentEditor();
        RunAsOneUndoStep(editor, [&] {
            SetEditorRedraw(*this, path, false);
            language->RunMacro(editor, path);
        });
        SetEditorRedraw(*this, path, true);
        m_runningMacro.clear();
    }
    MiscFunctions::ChangeToFolder(m_documents->currentFolder());
    setRunWindowEnabled(true);
    if (!m_aliasWindows || !m_aliasWindows->AnyAliasWindowAlive())
        currentEditor()->setFocus();
    UpdateStatusBar(*this, *currentEditor());
}

QString frmmain::showMessage(int number, const QString &A, const QString &B)
{
    return ShowMessage(m_g, number, A, B);
}

void frmmain::pumpEvents()
{
    QCoreApplication::processEvents();
}

void frmmain::setRunEditorVisible(bool visible)
{
    SetEditorRedraw(*this, m_runningMacro, visible);
}

// The window keeps its looks while a run has it off: nothing in it is drawn again because of that.
void frmmain::setRunWindowEnabled(bool enabled)
{
    if (enabled)
        m_runInputBlock.reset();
    else if (!m_runInputBlock)
        m_runInputBlock = std::make_unique<WindowInputBlock>(*this);
}

bool frmmain::takesInput() const
{
    return isEnabled() && !WindowInputBlock::Blocks(*this);
}

void frmmain::hideProgressBar()
{
    m_progressBar->hide();
}

// A bar that was never set reads as its minimum, as a fresh one does.
int frmmain::progressBarValue(const EditorControl &) const
{
    return qMax(m_progressBar->value(), m_progressBar->minimum());
}

QPoint frmmain::editorTextOrigin(const EditorControl &) const
{
    return currentEditor()->viewport()->mapToGlobal(QPoint(0, 0));
}

// The file selected in the shown side-panel page: its list's folder and name; the macro page shows
// its packages as a tree.
QString frmmain::selectedMediaPath() const
{
    if (m_ssML->currentIndex() == 3) {
        const QTreeWidgetItem *node = m_TreeMacro->currentItem();
        return node ? m_g.MacroFolder + node->data(0, NodeTagRole).toString() : QString();
    }
    const FileListBox *lists[3] = {m_PCXBrowser, m_extraFileList, m_rndFileList};
    const FileListBox *list = lists[qBound(0, m_ssML->currentIndex(), 2)];
    const QString name = list->selectedName();
    return name.isEmpty() ? QString() : list->path() + name;
}

namespace {

// The macro language over this window, its window aliases and the level words' level.
class WindowMacroLanguage : public MacroLanguage {
public:
    WindowMacroLanguage(frmmain &window, AppGlobals &g) : m_window(window), m_g(g) {}

    void RunMacro(EditorControl &editor, const QString &source) override
    {
        // The level lives as long as the window; made at the first run, once the data folder is known.
        if (!m_level)
            m_level = std::make_unique<modLev::LevelModule>(
                m_g.DataFolder + QStringLiteral("levelheader.ini"), PrivateTempFolder());
        Macro::RunMacro(Macro::TheMacroSession(),
                        {m_g, m_window, Macro::StandardCommands(), PrivateTempFolder(), m_level.get(),
                         m_window.WindowAliases},
                        editor, source);
    }

private:
    frmmain &m_window;
    AppGlobals &m_g;
    std::unique_ptr<modLev::LevelModule> m_level;
};

}

void InstallMacroLanguage(frmmain &window)
{
    window.setMacroLanguage(std::make_shared<WindowMacroLanguage>(window, window.m_g));
    InstallWindowAliases(window);
}
