// Events of the main window: activation and the first activation, window-wide keys, the refresh after
// reactivation, the tab flash, the first-run tip and shutdown.
#include "EditorGlobals.h"
#include "EditorHelpers.h"
#include "FileListBox.h"
#include "FilesDocuments.h"
#include "IniFile.h"
#include "KeyCodes.h"
#include "Recent.h"
#include "UserIniKeys.h"
#include "QsciEditor.h"
#include "MessageCatalogue.h"
#include "MiscFunctions.h"
#include "a_MakeLang.h"
#include "a_Settings.h"
#include "AppGlobals.h"
#include "frmmain.h"
#include "frmmain_events.h"
#include "UserSettingsState.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWindowStateChangeEvent>
#include <QDateTime>
#include <QFocusEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <optional>
#include <utility>

int SaveHistory(const ProgramPaths &paths, MessageBoxFields &box, const QString &history, const QString &section, int max)
{
    if (history.isEmpty())
        return 0;
    const QStringList entries = history.split(u'\n');
    int written = 0;
    for (int i = 0; i < entries.size() && i < max; ++i, ++written)
        WriteUserIni(paths, box, entries[i], section, QString::number(i + 1));
    return written;
}

void frmmain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Nothing is laid out while minimised, and coming back keeps the size, so no resizing lays it out:
    // a window that started minimised would come back empty.
    if (event->type() == QEvent::WindowStateChange && !isMinimized()
        && (static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMinimized))
        ArrangeControls();
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            Form_Activate();
            UpdateKeyPanels(*this);  // the lock keys may have changed in another window
            // Another program may have changed an open file while the user was there.
            if (!m_g.StartupPending)
                Files::CheckAllDisks(*m_documents, *this);
        }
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

void frmmain::PlaceWindow()
{
    LoadWindowPosition(m_g, *this);
    m_placed = true;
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

    m_documents->setEmptyCaption(QStringLiteral("  Empty "));
    m_g.InsertingHeader = false;
    {
        DocumentTable::QuietChanges quiet(*m_documents);
        for (int i = 0; i < TabCount; ++i)
            Files::ClearTab(*m_documents, i);
        m_documents->selectTab(0);
        m_documents->setCurrentTab(0);
    }
    m_flashCounter = -1;
    m_documents->setCurrentMode(Graphics);
    m_g.GraphicBlock = StartingGraphicBlock();
    EditorGlobals &editorGlobals = TheEditorGlobals();
    // Until the document loads, each data file is read once and each editor restyled once.
    std::optional<IniFile::ReadBatch> settingsReads(std::in_place);
    const std::vector<QsciEditor *> made = madeEditors();
    std::optional<EditorControl::AppearanceBatch> editorLooks(std::in_place, std::vector<EditorControl *>(made.begin(), made.end()));
    editorGlobals.UnregisterAll();
    BuildKeywordTables(m_g, m_g);
    for (const char *name : LanguageRegistrationOrder) {
        const QString language = QLatin1String(name);
        for (int mode = Text; mode < DocumentModeCount; ++mode)
            if (LanguageNameForMode(DocumentMode(mode)) == language)
                editorGlobals.RegisterLanguage(language, m_g.ModeLanguages[mode]);
    }
    forEveryEditor([](int, QsciEditor &editor) { editor.SetLanguage(QStringLiteral("GFX")); }, QStringLiteral("language"));
    LoadUserSettings(m_g, m_g, m_g, m_g, m_g, editorGlobals, *this);
    Recent::LoadRecentList(*this);
    editorLooks.reset();
    settingsReads.reset();
    if (m_g.CommandLine.isEmpty() || !Files::LoadFile(*m_documents, *this, m_g.CommandLine, false))
        Files::NewFile(*m_documents, *this, m_documents->currentMode());

    statusPanel(3)->setText(m_documents->currentPath());
    m_PCXBrowser->setPath(m_documents->currentFolder());
    m_sidePanelWidth = qMax(0, ReadUserInt(m_g, UserIni::SidePanelWidth));
    if (!m_placed)
        PlaceWindow();
    ArrangeControls();
    m_g.StartupPending = false;
    txt(0)->setFocus();
    UpdateKeyPanels(*this);
    const qint64 elapsed = QDateTime::currentMSecsSinceEpoch() - m_g.StartTick;
    setWindowTitle(windowTitle() + QStringLiteral("  (Startup Time MS = ") + QString::number(elapsed) + u')');
    // The lists are as fresh as the start made them: the refresh is for a return to the window.
    m_listsRefreshed = true;
    m_recoveryOfferPending = m_recovery != nullptr;
    if (!m_recoveryOfferPending)
        timer(QStringLiteral("tmrLostFocus"))->start();
    // The layouts that the start changed settle now rather than after the first painting, which would
    // then paint the window a second time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

bool frmmain::Form_KeyDown(int keyCode, int shift)
{
    if (keyCode == 'A' && shift == ClassicShift::Ctrl) {
        runCommand(Cmd::mnuSelectAll);
        return true;
    }
    if (keyCode == 'R' && shift == ClassicShift::Ctrl) {
        runCommand(Cmd::mnuFindReplace);
        return true;
    }
    // Esc stops a running macro and still reaches the editor, whose completion list closes on it.
    if (keyCode == ClassicKey::Escape) {
        m_g.MacroStopFlag = true;
        return false;
    }
    // Alt with a letter or digit runs the "$" macro bound to it; the key goes on to the menus.
    const bool letterOrDigit = (keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9');
    if (shift == ClassicShift::Alt && letterOrDigit) {
        const QString macro = FindMacroForKey(keyCode);
        if (!macro.isEmpty())
            RunMacroFile(m_g.MacroFolder + macro);
    }
    if (keyCode == ClassicKey::F1)
        runCommand(Cmd::contexthelp);
    return false;
}

void frmmain::tmrLostFocus_Timer()
{
    // Never on top of another question (the offer of unsaved work at start): the tip waits for the
    // window's next activation, which comes when that question closes.
    if (m_g.FirstRunPending == 1 && !QApplication::activeModalWidget() && !m_recoveryOfferPending)
        ShowFirstTimeTip();
    if (!isActiveWindow()) {
        m_listsRefreshed = false;
        m_g.SavedListIndexes[0] = m_PCXBrowser->ListIndex();
        m_g.SavedListIndexes[1] = m_extraFileList->ListIndex();
        m_g.SavedListIndexes[2] = m_rndFileList->ListIndex();
        // Nodes count from 1, so 0 stays free for "none selected".
        if (QTreeWidgetItem *node = m_TreeMacro->currentItem())
            m_g.SavedListIndexes[3] = m_TreeMacro->indexOfTopLevelItem(node) + 1;
        return;
    }
    if (m_listsRefreshed)
        return;
    FillSideLists();
    MiscFunctions::ChangeToFolder(m_documents->currentFolder());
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
                                                                   m_TreeMacro->topLevelItemCount())
                                                              - 1));
}

// A flash that is still running on another tab ends there first, so no tab is left greyed.
void frmmain::StartTabFlash(int tab)
{
    m_ssTxtWindows->setTabGreyed(CheckedTab(m_g.FlashTabIndex), false);
    m_flashCounter = -1;
    m_g.FlashTabIndex = tab;
    timer(QStringLiteral("tmrFlashTab"))->start();
}

void frmmain::tmrFlashTab_Timer()
{
    const int tab = CheckedTab(m_g.FlashTabIndex);
    m_ssTxtWindows->setTabGreyed(tab, m_flashCounter % 2 == 0);
    ++m_flashCounter;
    if (m_flashCounter == 8) {
        m_flashCounter = -1;
        m_ssTxtWindows->setTabGreyed(tab, false);
        timer(QStringLiteral("tmrFlashTab"))->stop();
    }
}

void frmmain::ShowFirstTimeTip()
{
    m_g.FirstRunPending = 0;
    const QString answer = ShowMessage(m_g, 999);
    if (answer == QLatin1String("OK"))
        currentEditor()->setFocus();
    else if (answer == QLatin1String("Read Help"))
        runCommand(Cmd::mnuHelpView);
    else if (answer == QLatin1String("Options"))
        runCommand(Cmd::mnuOptions);
    else if (answer == QLatin1String("Don't Show This Again"))
        WriteUserIni(m_g, m_g, QStringLiteral("0"), QStringLiteral("Misc"), QStringLiteral("1stTime"));
}

void frmmain::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    StopAllPlayback();
    if (m_aliasWindows)
        m_aliasWindows->AllAliasWindows(0);
    const EditorGlobals &editorGlobals = TheEditorGlobals();
    UserIniAction saving;
    noteRecentAfterStart();
    SaveHistory(m_g, m_g, editorGlobals.FindHistory(), QStringLiteral("Find History"), m_g.FindHistoryMax);
    SaveHistory(m_g, m_g, editorGlobals.ReplaceHistory(), QStringLiteral("Replace History"), m_g.ReplaceHistoryMax);
    SaveFindOptions(m_g, m_g, editorGlobals);
    saveWindowPlacement();
    if (m_recovery)
        m_recovery->Finish();
}

// However the window is closed (its button, the window manager's keys, the session ending), unsaved
// documents are asked about first; a Cancel or a save that did not happen keeps the program running.
void frmmain::closeEvent(QCloseEvent *event)
{
    if (!m_unloaded && !Files::QueryCloseWindow(*m_documents, *this)) {
        event->ignore();
        return;
    }
    Form_Unload();
    QMainWindow::closeEvent(event);
}

void frmmain::EnableRecovery(const QString &folder, RecoveryTiming timing)
{
    // Only a tab with unsaved changes is looked into, so no tab's editor is made for this.
    auto observe = [this](int tab) {
        const bool unsaved = m_documents->isModified(tab);
        return RecoveryTab{unsaved, unsaved ? m_documents->editor(tab).TextVersion() : 0};
    };
    auto snapshot = [this](int tab, bool whole) {
        EditorControl &editor = m_documents->editor(tab);
        const DocumentTab &row = m_documents->row(tab);
        const bool named = !row.FileName.isEmpty() && row.FileName != m_g.AppFolder;
        RecoverySnapshot taken{{named ? row.FileName : QString(), int(row.Mode)}, {}, editor.FileForm(), std::nullopt};
        if (!whole)
            taken.edits = editor.TakeTextEdits();
        if (!taken.edits) {
            taken.utf8 = editor.TextUtf8();
            editor.FollowTextEditsFromHere();
        }
        return taken;
    };
    m_recovery = std::make_unique<DocumentRecovery>(folder, timing, observe, snapshot);
}

void frmmain::OfferRecoveryOnce()
{
    if (!std::exchange(m_recoveryOfferPending, false))
        return;
    OfferRecovery(*m_documents, *this, *m_recovery);
    // The first-run tip's turn.
    timer(QStringLiteral("tmrLostFocus"))->start();
}

void frmmain::CycleTabs(int step)
{
    const int from = selectedTab();
    const int next = m_documents->nextInUse(from, step);
    if (next == from)
        return;
    m_documents->selectTab(next);
    Files::ActivateTab(*m_documents, *this);
}

bool frmmain::fileDropEvent(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto *drop = static_cast<QDropEvent *>(event);
    QStringList paths;
    for (const QUrl &url : drop->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    if (paths.isEmpty())
        return false;
    drop->acceptProposedAction();
    if (type == QEvent::Drop)
        // After the drop returns: the drag's source waits for it, and opening may ask questions.
        QTimer::singleShot(0, this, [this, paths] { Files::OpenFilesInTabs(*m_documents, *this, paths); });
    return true;
}

bool frmmain::eventFilter(QObject *watched, QEvent *event)
{
    helpKeyEvent(watched, event);
    if (watched->isWidgetType() && (watched == this || isAncestorOf(static_cast<QWidget *>(watched)))
        && fileDropEvent(event))
        return true;
    // Not when the focus comes back from the box's own list: refilling it then would lose the entry
    // being chosen.
    if (watched == m_cmbFind && event->type() == QEvent::FocusIn
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        FillFindCombo();
    // The tab strip: the right button opens a tab, the middle one closes the current tab.
    if (watched == m_ssTxtWindows->tabBar()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton) {
                Files::AddTab(*m_documents);
                Files::ActivateTab(*m_documents, *this);
            } else if (mouse->button() == Qt::MiddleButton) {
                Files::CloseTab(*m_documents, *this);
            }
        } else if (event->type() == QEvent::MouseMove) {
            m_g.HelpTopicKey = QStringLiteral("H_main_tabs");
        }
    }
    if (watched == m_ssTxtWindows && event->type() == QEvent::MouseMove) {
        m_g.HelpTopicKey = static_cast<QMouseEvent *>(event)->position().y() < 24 ? QStringLiteral("H_main_tabs")
                                                                                   : QString();
    }
    // One Enter in the find box is one find: neither the box's own Enter handling nor its item
    // activation sees the key.
    if (event->type() == QEvent::KeyPress && (watched == m_cmbFind || watched == m_cmbFind->lineEdit())) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            findFromCombo();
            return true;
        }
    }
    // A key goes to the focused control and, while ignored, on to each parent up to the window; the
    // window takes it once, at the first of them (F1 would start Help once per parent).
    const QWidget *focused = focusWidget();
    const bool firstKeyReceiver = (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
                                  && watched == (focused ? focused : this);
    // A macro bound to Alt and a letter or digit wins over the menu of that Alt letter: the key then
    // comes as a key press, which runs the macro.
    if (event->type() == QEvent::ShortcutOverride && watched == (focused ? focused : this)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int code = ClassicKeyCode(key->key());
        const bool letterOrDigit = (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9');
        if (key->modifiers() == Qt::AltModifier && letterOrDigit && !FindMacroForKey(code).isEmpty()) {
            event->accept();
            return true;
        }
    }
    // The panels follow the Insert and lock keys once the key has done its work.
    if (firstKeyReceiver && event->type() == QEvent::KeyRelease)
        UpdateKeyPanels(*this);
    // The window sees keys before the focused control, as the design's key preview does.
    if (firstKeyReceiver && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl+Tab and Ctrl+Shift+Tab walk the tabs in use, and so do Ctrl+PgDn and Ctrl+PgUp (no menu
        // key uses them); the strip's own walk would enter hidden ones.
        const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && mods == Qt::ControlModifier) {
            CycleTabs(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier) ? -1 : 1);
            return true;
        }
        if ((key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) && key->modifiers() == Qt::ControlModifier) {
            CycleTabs(key->key() == Qt::Key_PageUp ? -1 : 1);
            return true;
        }
        if (!key->isAutoRepeat() || key->key() != Qt::Key_Escape) {
            const int code = ClassicKeyCode(key->key());
            if (code != 0 && Form_KeyDown(code, ShiftMask(key->modifiers())))
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
