// Events of the main window: activation and the first activation, window-wide keys, the refresh after
// reactivation, the tab flash, the first-run tip and shutdown.
#include "EditorGlobals.h"
#include "FileListBox.h"
#include "FilesDocuments.h"
#include "IniFile.h"
#include "Recent.h"
#include "UserIniKeys.h"
#include "QsciEditor.h"
#include "MessageCatalogue.h"
#include "MiscFunctions.h"
#include "a_MakeLang.h"
#include "a_Settings.h"
#include "a__Variables.h"
#include "frmmain.h"
#include "frmmain_events.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <optional>

int VbKeyCode(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;  // same codes for letters and digits
    switch (qtKey) {
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Alt:
        return 18;
    default:
        break;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    return 0;
}

int ShiftMask(Qt::KeyboardModifiers modifiers)
{
    return ((modifiers & Qt::ShiftModifier) ? 1 : 0) | ((modifiers & Qt::ControlModifier) ? 2 : 0)
           | ((modifiers & Qt::AltModifier) ? 4 : 0);
}

int VbButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int SaveHistory(AppGlobals &g, const QString &history, const QString &section, int max)
{
    if (history.isEmpty())
        return 0;
    const QStringList entries = history.split(u'\n');
    int written = 0;
    for (int i = 0; i < entries.size() && i < max; ++i, ++written)
        WriteUserIni(g, entries[i], section, QString::number(i + 1));
    return written;
}

void frmmain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            Form_Activate();
        if (!m_g.StartupPending)
            tmrLostFocus_Timer();
    }
}

// Without a window manager a window may never become active; the first showing finishes the start
// all the same.
void frmmain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_g.StartupPending)
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frmmain::Form_Activate()
{
    // Read at every activation: switched on in Options, the pictures come at the next one. A missing
    // or non-numeric value reads as the shipped 1.
    m_g.MenuIconsSetting = ReadUserInt(m_g, UserIni::MenuIcons);
    if (m_g.MenuIconsSetting == 1)
        MakeMenuIcons();
    m_g.MainWindowHandle = winId();
    if (!m_g.StartupPending)
        return;

    m_g.DefaultTabCaption = QStringLiteral("  Empty ");
    m_g.InsertingHeader = false;
    for (int i = 1; i < 8; ++i) {
        m_ssTxtWindows->setTabVisible(i, false);
        m_ssTxtWindows->setTabText(i, QString());
    }
    m_ssTxtWindows->setTabText(0, m_g.DefaultTabCaption);
    m_ssTxtWindows->setCurrentIndex(0);
    m_flashCounter = -1;
    m_g.EditorMode = 1;
    m_g.GraphicBlock = GraphicBlockValues{};
    EditorGlobals &editorGlobals = TheEditorGlobals();
    // Until the document loads, each data file is read once and each editor restyled once.
    std::optional<IniFile::ReadBatch> settingsReads(std::in_place);
    std::optional<EditorControl::AppearanceBatch> editorLooks(std::in_place,
                                                              std::vector<EditorControl *>(m_txt.begin(), m_txt.end()));
    editorGlobals.UnregisterAll();
    BuildKeywordTables(m_g);
    for (const char *name : LanguageRegistrationOrder) {
        const QString language = QLatin1String(name);
        for (int mode = 0; mode < 8; ++mode)
            if (LanguageNameForMode(mode) == language)
                editorGlobals.RegisterLanguage(language, m_g.ModeLanguages[mode]);
    }
    for (int i = 0; i < 8; ++i) {
        m_txt[i]->SetLanguage(QStringLiteral("GFX"));
        m_g.TabModes[i] = 1;
    }
    LoadUserSettings(m_g, editorGlobals, *this);
    Recent::LoadRecentList(*this);
    editorLooks.reset();
    settingsReads.reset();
    if (m_g.CommandLine.isEmpty() || !Files::LoadFile(*this, m_g.CommandLine, false))
        Files::NewFile(*this, m_g.EditorMode);

    statusPanel(3)->setText(m_g.CurrentFolder + m_g.CurrentFileName);
    m_PCXBrowser->setPath(m_g.CurrentFolder);
    LoadWindowPosition(m_g, *this);
    ArrangeControls();
    m_g.StartupPending = false;
    m_txt[0]->setFocus();
    const qint64 elapsed = QDateTime::currentMSecsSinceEpoch() - m_g.StartTick;
    setWindowTitle(windowTitle() + QStringLiteral("  (Startup Time MS = ") + QString::number(elapsed) + u')');
    m_timers.value(QStringLiteral("tmrLostFocus"))->start();
    // The layouts that the start changed settle now rather than after the first painting, which would
    // then paint the window a second time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

bool frmmain::Form_KeyDown(int keyCode, int shift)
{
    if (keyCode == 65 && shift == 2) {
        runCommand(QStringLiteral("mnuSelectAll"));
        return true;
    }
    if (keyCode == 82 && shift == 2) {
        runCommand(QStringLiteral("mnuFindReplace"));
        return true;
    }
    // Esc stops a running macro and still reaches the editor, whose completion list closes on it.
    if (keyCode == 27) {
        m_g.MacroStopFlag = true;
        return false;
    }
    // Alt with a letter or digit runs the "$" macro bound to it; the key goes on to the menus.
    const bool letterOrDigit = (keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9');
    if (shift == 4 && letterOrDigit) {
        const QString macro = FindMacroForKey(keyCode);
        if (!macro.isEmpty())
            RunMacroFile(m_g.MacroFolder + macro);
    }
    if (keyCode == 112)
        runCommand(QStringLiteral("contexthelp"));
    return false;
}

void frmmain::tmrLostFocus_Timer()
{
    if (m_g.FirstRunPending == 1)
        ShowFirstTimeTip();
    if (!isActiveWindow()) {
        m_listsRefreshed = false;
        m_g.SavedListIndexes[0] = m_PCXBrowser->ListIndex();
        m_g.SavedListIndexes[1] = m_extraFileList->ListIndex();
        m_g.SavedListIndexes[2] = m_rndFileList->ListIndex();
        if (QTreeWidgetItem *node = m_TreeMacro->currentItem())
            m_g.SavedListIndexes[3] = m_TreeMacro->indexOfTopLevelItem(node);
        return;
    }
    if (m_listsRefreshed)
        return;
    MiscFunctions::ChangeToFolder(m_g.CurrentFolder);
    m_PCXBrowser->Refresh();
    m_extraDir->Refresh();
    for (FileListBox *list : {m_extraFileList, m_rndFileList, m_macroFilelist})
        list->Refresh();
    FillMacroTree();
    m_listsRefreshed = true;
    const FileListBox *lists[3] = {m_PCXBrowser, m_extraFileList, m_rndFileList};
    for (int i = 0; i < 3; ++i)
        if (lists[i]->count() > 0 && m_g.SavedListIndexes[i] > 0)
            const_cast<FileListBox *>(lists[i])->setListIndex(m_g.SavedListIndexes[i]);
    if (m_TreeMacro->topLevelItemCount() > 0 && m_g.SavedListIndexes[3] > 0)
        m_TreeMacro->setCurrentItem(m_TreeMacro->topLevelItem(qMin(m_g.SavedListIndexes[3],
                                                                   m_TreeMacro->topLevelItemCount() - 1)));
}

void frmmain::StartTabFlash(int tab)
{
    m_g.FlashTabIndex = tab;
    m_timers.value(QStringLiteral("tmrFlashTab"))->start();
}

void frmmain::tmrFlashTab_Timer()
{
    const int tab = qBound(0, m_g.FlashTabIndex, 7);
    m_ssTxtWindows->tabBar()->setTabEnabled(tab, m_flashCounter % 2 != 0);
    ++m_flashCounter;
    if (m_flashCounter == 8) {
        m_flashCounter = -1;
        m_ssTxtWindows->tabBar()->setTabEnabled(tab, true);
        m_timers.value(QStringLiteral("tmrFlashTab"))->stop();
    }
}

void frmmain::ShowFirstTimeTip()
{
    m_g.FirstRunPending = 0;
    const QString answer = ShowMessage(m_g, 999);
    if (answer == QLatin1String("OK"))
        m_txt[qBound(0, m_g.CurrentTab, 7)]->setFocus();
    else if (answer == QLatin1String("Read Help"))
        runCommand(QStringLiteral("mnuHelpView"));
    else if (answer == QLatin1String("Options"))
        runCommand(QStringLiteral("mnuOptions"));
    else if (answer == QLatin1String("Don't Show This Again"))
        WriteUserIni(m_g, QStringLiteral("0"), QStringLiteral("Misc"), QStringLiteral("1stTime"));
}

void frmmain::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    StopAllPlayback();
    // Windows given aliases by macros are closed here once the macro language is in place.
    const EditorGlobals &editorGlobals = TheEditorGlobals();
    SaveHistory(m_g, editorGlobals.FindHistory(), QStringLiteral("Find History"), m_g.FindHistoryMax);
    SaveHistory(m_g, editorGlobals.ReplaceHistory(), QStringLiteral("Replace History"), m_g.ReplaceHistoryMax);
}

void frmmain::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QMainWindow::closeEvent(event);
}

bool frmmain::eventFilter(QObject *watched, QEvent *event)
{
    helpKeyEvent(watched, event);
    if (watched == m_cmbFind && event->type() == QEvent::FocusIn)
        FillFindCombo();
    // The tab strip: the right button opens a tab, the middle one closes the current tab.
    if (watched == m_ssTxtWindows->tabBar()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton) {
                Files::AddTab(*this);
                Files::ActivateTab(*this);
            } else if (mouse->button() == Qt::MiddleButton) {
                Files::CloseTab(*this);
            }
        } else if (event->type() == QEvent::MouseMove) {
            m_g.HelpTopicKey = QStringLiteral("H_main_tabs");
        }
    }
    if (watched == m_ssTxtWindows && event->type() == QEvent::MouseMove) {
        m_g.HelpTopicKey = static_cast<QMouseEvent *>(event)->position().y() < 24 ? QStringLiteral("H_main_tabs")
                                                                                   : QString();
    }
    // The window sees keys before the focused control, as the design's key preview does.
    if (event->type() == QEvent::KeyPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (!key->isAutoRepeat() || key->key() != Qt::Key_Escape) {
                const int code = VbKeyCode(key->key());
                if (code != 0 && Form_KeyDown(code, ShiftMask(key->modifiers())))
                    return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
