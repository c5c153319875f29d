// The main window's commands that act on documents: the File menu and its toolbar buttons.
#include "EditorCommand.h"
#include "EditorGlobals.h"
#include "EditorHelpers.h"
#include "EditorModes.h"
#include "FilesDocuments.h"
#include "MessageCatalogue.h"
#include "MiscFunctions.h"
#include "a_Settings.h"
#include "QsciEditor.h"
#include "Recent.h"
#include "frmProject.h"
#include "AppGlobals.h"
#include "frmmain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The recent-files popup, at the current editor's top left: as large as its entries, within the left
// half of the editor. The rows are measured once the list is laid out, in the largest frame. A path
// too long for that width is shortened in its middle (its tip holds it whole): a horizontal scroll
// bar would cover the last row.
void ShowRecentList(frmmain &window)
{
    Recent::LoadRecentList(window);
    QWidget *editor = window.currentEditor();
    QTreeWidget *list = window.RecentList();
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideMiddle);
    const QPoint topLeft = editor->mapTo(window.centralWidget(), QPoint(0, 0));
    const QRect largest(10, topLeft.y(), editor->width() / 2, editor->height());
    window.ShowPopupList(window.RecentBack(), list, largest);
    const int count = list->topLevelItemCount();
    if (count == 0)
        return;
    // The frame around the list, as ShowPopupList lays it, and the list's own border.
    const int border = 2 * (7 + list->frameWidth());
    const int rows = list->visualItemRect(list->topLevelItem(count - 1)).bottom() + 1;
    const bool scrolls = rows + border > largest.height();
    const int scrollBar = scrolls ? list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) : 0;
    list->resizeColumnToContents(0);
    const int width = qMin(largest.width(), list->columnWidth(0) + scrollBar + border);
    window.ShowPopupList(window.RecentBack(), list, QRect(largest.topLeft(), QSize(width, qMin(largest.height(), rows + border))));
    // The entries take the list's width: a longer one is shortened to it.
    list->setColumnWidth(0, list->viewport()->width());
}

// A command that the current editor runs, optionally followed by a second and by taking the focus.
struct EditorCommandRow {
    CommandId menuEntry;
    EditorCommand first;
    EditorCommand second;  // None: only the first
    bool focusAfter;
};

constexpr EditorCommand None = EditorCommand(0);

const EditorCommandRow editorCommands[] = {
    {Cmd::mnuUndo, EditorCommand::Undo, None, false},
    {Cmd::mnuRedo, EditorCommand::Redo, None, false},
    {Cmd::mnuCut, EditorCommand::Cut, None, false},
    {Cmd::mnuCutAppend, EditorCommand::CutAppend, EditorCommand::Cut, false},
    {Cmd::mnuCopy, EditorCommand::Copy, None, false},
    {Cmd::mnuPaste, EditorCommand::Paste, None, false},
    {Cmd::mnuSelectLine, EditorCommand::LineSelect, None, true},
    {Cmd::mnuSelectAll, EditorCommand::SelectAll, None, true},
    {Cmd::mnuFindFor, EditorCommand::FindDialog, None, false},
    // The editor keeps drawing while the Replace window is open: each Replace All shows at once.
    {Cmd::mnuFindReplace, EditorCommand::ReplaceDialog, None, false},
    {Cmd::mnuFindNext, EditorCommand::FindNext, None, false},
    {Cmd::mnuFindPrevious, EditorCommand::FindPrevious, None, false},
    {Cmd::mnuFindGotoTop, EditorCommand::DocumentStart, None, false},
    {Cmd::mnuFindGotoBotton, EditorCommand::DocumentEnd, None, false},
};

// The view switches: menu entry, tbView button (from 1), the global it toggles and the editor setting.
struct ViewSwitchRow {
    CommandId menuEntry;
    const char *key;
    int button;
    int AppGlobals::*value;
    int setting;
};

const ViewSwitchRow viewSwitches[] = {
    {Cmd::mnuViewLineNums, "ShowLineNumbers", 1, &AppGlobals::ShowLineNumbers, 1},
    {Cmd::mnuViewSpaces, "ShowSpaces", 2, &AppGlobals::ShowSpaces, 2},
    {Cmd::mnuViewColours, "UseColour", 3, &AppGlobals::UseColour, 3},
    {Cmd::mnuSuperTab, "SuperTab", 4, &AppGlobals::SuperTab, 5},
};

}

void frmmain::ToggleViewSwitch(CommandId menuEntry)
{
    for (const ViewSwitchRow &row : viewSwitches) {
        if (menuEntry != row.menuEntry)
            continue;
        // The global decides, so menu check, button and setting cannot drift apart.
        const int value = m_g.*row.value == 1 ? 0 : 1;
        m_g.*row.value = value;
        SetViewSwitch(row.button, value);
        WriteUserIni(m_g, m_g, QString::number(value), QStringLiteral("Misc"), QLatin1String(row.key));
        ::ApplyOptionChecks(*this, m_g, row.setting, value);
        return;
    }
}

void frmmain::FillFindCombo()
{
    m_cmbFind->clear();
    const QString history = TheEditorGlobals().FindHistory();
    if (history.isEmpty())
        return;
    const QStringList entries = history.split(u'\n');
    for (int i = 0; i < entries.size() && i < m_g.FindHistoryMax; ++i)
        m_cmbFind->addItem(entries[i]);
}

// A find text that is no valid pattern, or one that stopped at the engine's limits, is said to be
// so, never passed over as "not found".
void frmmain::reportFindFault(const EditorControl &editor)
{
    if (editor.FindStoppedAtLine() > 0)
        ShowMessage(m_g, 185, editor.Globals().FindText, QString::number(editor.FindStoppedAtLine()));
    else if (!editor.FindError().isEmpty())
        ShowMessage(m_g, 183, editor.Globals().FindText, editor.FindError());
}

void frmmain::findFromCombo()
{
    EditorControl &editor = *currentEditor();
    editor.ExecuteCmd(int(EditorCommand::SetFindText), m_cmbFind->currentText());
    editor.ExecuteCmd(int(EditorCommand::FindNext));
    reportFindFault(editor);
    currentEditor()->setFocus();
}

void frmmain::StartHelp(const QStringList &arguments)
{
    m_desktop->StartDetached(m_g.HelpExePath, arguments);
}

void frmmain::connectEditorCommands()
{
    for (const EditorCommandRow &row : editorCommands) {
        setCommandHandler(row.menuEntry, [this, row] {
            EditorControl &editor = *currentEditor();
            editor.ExecuteCmd(int(row.first));
            if (row.second != None)
                editor.ExecuteCmd(int(row.second));
            if (row.first == EditorCommand::FindNext || row.first == EditorCommand::FindPrevious)
                reportFindFault(editor);
            if (row.focusAfter)
                currentEditor()->setFocus();
        });
    }
    setCommandHandler(Cmd::mnuFindGoto,
                      [this] { currentEditor()->ExecuteCmd(int(EditorCommand::GoToLine), -1); });
    for (const ViewSwitchRow &row : viewSwitches) {
        const CommandId entry = row.menuEntry;
        setCommandHandler(entry, [this, entry] { ToggleViewSwitch(entry); });
    }
    setCommandHandler(Cmd::mnuHelpView, [this] { StartHelp({}); });
    setCommandHandler(Cmd::contexthelp, [this] { OpenContextHelp(); });
    // An entry chosen from the list. Enter is taken before the box sees it (eventFilter); the box also
    // reports an activation when the focus leaves it on a text of its list, which is no choice.
    connect(m_cmbFind, &QComboBox::activated, this, [this] {
        if (focusInFindBox())
            findFromCombo();
    });
}

bool frmmain::focusInFindBox() const
{
    // Through window borders too: the open list is a window of its own.
    for (const QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == m_cmbFind)
            return true;
    return false;
}

// Entries whose work a service given later does: each is disabled while its service is not given.
void frmmain::connectServiceCommands()
{
    const auto given = [](const auto &service) { return [&service] { return bool(service); }; };
    setCommandHandler(Cmd::mnuEditEdCom, [this] {
        if (m_elementPicker)
            m_elementPicker->EditElementAtCaret();
    }, given(m_elementPicker));
    // The two previews open the frame picker.
    const auto previewGiven = [this] { return m_elementPicker && m_framePicker; };
    setCommandHandler(Cmd::mnuEDViewElement, [this] { PreviewElement(currentTab(), true); },
                      previewGiven);
    setCommandHandler(Cmd::mnuEditAnimation, [this] { PreviewElement(currentTab(), false); },
                      previewGiven);
    setCommandHandler(Cmd::mnubasic, [this] {
        if (MiscFunctions::CheckRndPath(m_g, m_g))
            OpenMacroEditor(QString());
    }, given(m_macroEditor));
    const CommandId extractEntries[] = {Cmd::mnuRndExtract_1, Cmd::mnuRndExtract_2, Cmd::mnuRndExtract_3,
                                        Cmd::mnuRndExtract_4, Cmd::mnuRndExtract_5, Cmd::mnuRndExtract_6};
    for (int index = 1; index <= 6; ++index) {
        const auto extract = [this, index] {
            if (m_gameTools)
                m_gameTools->RunRndWithLog(index);
        };
        setCommandHandler(extractEntries[index - 1], extract, given(m_gameTools));
    }
    // Clicking the button itself does nothing; it is there for its drop-down of the six entries.
    setCommandHandler(Cmd::extractRndButton, [] {}, given(m_gameTools));
}

void frmmain::connectDocumentCommands()
{
    // Same order as DocumentMode.
    const CommandId newEntries[DocumentModeCount] = {Cmd::mnuNewText, Cmd::mnuNewGraphics, Cmd::mnuNewSound,
                                                     Cmd::mnuNewMusic, Cmd::mnuNewLevelinfo, Cmd::mnuNewHelptext,
                                                     Cmd::mnuNewhelpanim, Cmd::mnuNewEditorSet};
    for (int mode = Text; mode < DocumentModeCount; ++mode)
        setCommandHandler(newEntries[mode],
                          [this, mode] { Files::NewFile(*m_documents, *this, DocumentMode(mode)); });
    setCommandHandler(Cmd::newButton, [this] { Files::NewFile(*m_documents, *this, m_documents->currentMode()); });
    setCommandHandler(Cmd::mnuOpen, [this] { Files::OpenFileDialog(*m_documents, *this); });
    setCommandHandler(Cmd::mnuOpenRecent, [this] { ShowRecentList(*this); });
    setCommandHandler(Cmd::mnuFileRevert, [this] { Files::RevertFile(*m_documents, *this); });
    setCommandHandler(Cmd::mnuInsertFile, [this] { Files::InsertFileDialog(*m_documents, *this); });
    setCommandHandler(Cmd::mnuProject, [this] {
        frmProject projects(*this);
        projects.exec();
        Files::ActivateTab(*m_documents, *this);
    });
    setCommandHandler(Cmd::mnusave, [this] { Files::SaveFile(*m_documents, *this); });
    setCommandHandler(Cmd::mnusaveas, [this] { Files::SaveFileAs(*m_documents, *this); });
    setCommandHandler(Cmd::mnuAddTab, [this] {
        Files::AddTab(*m_documents);
        Files::ActivateTab(*m_documents, *this);
    });
    setCommandHandler(Cmd::mnuDelTab, [this] { Files::CloseTab(*m_documents, *this); });
    setCommandHandler(Cmd::MnuDelAllTabs, [this] {
        Files::CloseAllTabs(*m_documents, *this);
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
}
