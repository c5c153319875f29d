// Documents of the main window: the tab table, new, open, revert, activate, close and insert.
#include "FilesDocuments.h"

#include "EditorCommand.h"
#include "EditorHelpers.h"
#include "EditorModes.h"
#include "FileListBox.h"
#include "MessageCatalogue.h"
#include "MiscFunctions.h"
#include "QsciEditor.h"
#include "Recent.h"
#include "SoftAssert.h"
#include "ToolbarArt.h"
#include "Z_ModCmnDlg.h"
#include "Z_Template.h"
#include "a__Variables.h"
#include "frmmain.h"
#include "modFSO.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>

namespace {

// Moves documents in and out of the main window's tabs, which are shown and hidden rather than
// created. A document's state lies in its tab's editor, in its row of the tab table and, while it
// is current, in the global folder and file name, so opening, clearing and switching must keep
// these in step. ActivateTab rebuilds the globals from the row of the selected tab, while
// SetCurrentDocument and SetUnnamedDocument write both. The unsaved-changes questions save through
// SaveFile and then read the editor's modified flag to learn whether it worked.
QString absolutePath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(modFSO::ToInternalPath(path)).absoluteFilePath());
}

void showCurrentPath(frmmain &window)
{
    AppGlobals &g = window.state();
    window.statusPanel(3)->setText(g.CurrentFolder + g.CurrentFileName);
}

// The current folder and file name, and the places that follow them.
void enterDocumentFolder(frmmain &window, const QString &folder, const QString &name)
{
    AppGlobals &g = window.state();
    g.CurrentFolder = folder;
    g.CurrentFileName = name;
    // The working folder follows the document.
    MiscFunctions::ChangeToFolder(g.CurrentFolder);
    window.PCXBrowser()->setPath(g.CurrentFolder);
    showCurrentPath(window);
}

void enterDocumentFolder(frmmain &window, const QString &fullPath)
{
    enterDocumentFolder(window, MiscFunctions::GetFolderPart(fullPath), MiscFunctions::GetFileNamePart(fullPath, true));
}

void insertNewFileHeader(frmmain &window, DocumentMode mode)
{
    AppGlobals &g = window.state();
    EditorControl &editor = *window.currentEditor();
    editor.SetText(QString());
    // A mode without header lines leaves the document empty.
    const QStringList lines = NewFileHeaderLines(mode, g.SpacerWidth);
    if (lines.isEmpty())
        return;
    // Each line goes in at the top, so the last comes first; the editor's own empty line stays last.
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        editor.InsertLine(0, lines[i]);
    // The caret waits on the empty line below the header.
    editor.ExecuteCmd(int(EditorCommand::GoToLine), int(lines.size()));
}

}

namespace Files {

void ClearTab(frmmain &window, int tab)
{
    QL_ASSERT(IsTab(tab), return);
    AppGlobals &g = window.state();
    QsciEditor *editor = window.txt(tab);
    editor->SetText(QString());
    editor->SetModified(false);
    // The empty path matters: SamePath matches nothing with it, so a cleared tab is not taken for
    // one that holds a file.
    g.Tabs[tab] = DocumentTab{Graphics, QString()};
    window.ssTxtWindows()->setTabToolTip(tab, QString());
    // Tab 0 is never hidden, so the window keeps at least one document; FreeTab therefore starts
    // its search at 1.
    if (tab == 0) {
        window.ssTxtWindows()->setTabText(0, g.DefaultTabCaption);
        window.ssTxtWindows()->setTabIcon(0, ModeIcon(Graphics));
    } else {
        frmmain::QuietTabChanges quiet(window);
        window.ssTxtWindows()->setTabVisible(tab, false);
    }
}

bool AnyTabModified(frmmain &window)
{
    return !ModifiedTabs(window).isEmpty();
}

QList<int> ModifiedTabs(frmmain &window)
{
    QList<int> tabs;
    // Hidden tabs are passed over, as they hold no document.
    for (int i = 0; i < TabCount; ++i)
        if (window.ssTxtWindows()->isTabVisible(i) && window.txt(i)->Modified())
            tabs << i;
    return tabs;
}

QString UnnamedDocumentName(const AppGlobals &g, int mode)
{
    // A number that is no document mode is named as Text rather than used as an index.
    return QStringLiteral("(new document, %1)").arg(g.ModeNames[IsDocumentMode(mode) ? mode : Text].trimmed());
}

QString DocumentListing(frmmain &window, const QList<int> &tabs)
{
    const AppGlobals &g = window.state();
    QStringList lines;
    for (int tab : tabs) {
        const DocumentTab &row = g.Tabs[CheckedTab(tab)];
        // An unnamed document has either an empty path, from ClearTab, or the program folder, from
        // SetUnnamedDocument.
        if (row.FileName.isEmpty() || row.FileName == g.AppFolder)
            lines << UnnamedDocumentName(g, row.Mode);
        else
            lines << row.FileName;
    }
    return lines.join(u'^');
}

bool SaveTabs(frmmain &window, const QList<int> &tabs)
{
    for (int tab : tabs) {
        // Checked again here because the list can be out of date: a Save As for an earlier tab may
        // have cleared a later one through WriteFile.
        if (!window.ssTxtWindows()->isTabVisible(tab) || !window.txt(tab)->Modified())
            continue;
        // SaveFile works on the current document only, so the tab is selected and its folder, name
        // and mode are loaded first.
        if (tab != window.currentTab()) {
            window.ssTxtWindows()->setCurrentIndex(tab);
            ActivateTab(window);
        }
        SaveFile(window);
        // SaveFile returns nothing, so a flag that is still set is the sign of a failed or
        // cancelled save.
        if (window.txt(tab)->Modified())
            return false;
    }
    return true;
}

bool QueryCloseWindow(frmmain &window)
{
    const QList<int> tabs = ModifiedTabs(window);
    if (tabs.isEmpty())
        return true;
    const QString answer = ShowMessage(window.state(), 158, DocumentListing(window, tabs));
    if (answer == QLatin1String("Discard"))
        return true;
    if (answer == QLatin1String("Save All"))
        return SaveTabs(window, tabs);
    // Any other answer keeps the window open.
    return false;
}

int FreeTab(frmmain &window)
{
    for (int i = 1; i < TabCount; ++i)
        if (!window.ssTxtWindows()->isTabVisible(i))
            return i;
    return -1;
}

void SetCurrentDocument(frmmain &window, const QString &fullPath)
{
    AppGlobals &g = window.state();
    enterDocumentFolder(window, fullPath);
    // The mode comes from the name alone, so saving under another name can change the mode too.
    ModeByFileName(window, g.CurrentFileName);
    const int tab = window.currentTab();
    window.ssTxtWindows()->setTabText(tab, TabCaptionFor(g, fullPath));
    window.ssTxtWindows()->setTabToolTip(tab, fullPath);
    g.Tabs[tab].FileName = fullPath;
}

bool AskUnsavedChanges(frmmain &window)
{
    if (!window.currentEditor()->Modified())
        return true;
    const QString answer = ShowMessage(window.state(), 159, DocumentListing(window, {window.currentTab()}));
    if (answer == QLatin1String("Save"))
        return SaveTabs(window, {window.currentTab()});
    // Any answer but Save and Cancel lets the caller go on, and the changes are lost if it
    // replaces the text.
    return answer != QLatin1String("Cancel");
}

QString GetFileFilter()
{
    // Descriptions and patterns alternate, separated by "|"; within one entry the patterns are
    // separated by ";".
    return QStringLiteral("RND Config Files (*.conf)|*.conf|")
           + QStringLiteral("Text Files |*.txt;*.doc;*.me;*.now;*.1st;*.nfo;*.c;*.h|")
           + QStringLiteral("RND V1.0 Config Files (Unsupported) (*.cnf)|*.cnf");
}

QString DialogStartFolder(const AppGlobals &g)
{
    // The levels folder is offered only while the current folder is still the program folder, as
    // for an unnamed document, and only if it is set and the option is on. Otherwise the dialog
    // opens beside the current document.
    if (g.CurrentFolder == g.AppFolder && !g.RndLevelsFolder.isEmpty() && g.OpenSaveInLevelDir == 1)
        return g.RndLevelsFolder;
    return g.CurrentFolder;
}

QString TabCaptionFor(const AppGlobals &g, const QString &path)
{
    const QString shortName = Recent::GetRecentDisplayName(g, path, true);
    // A bracketed name is cut to its first 10 characters, so one of 14 loses its last 4; a space
    // follows in both forms.
    if (shortName.startsWith(u'['))
        return shortName.left(10) + u' ';
    return MiscFunctions::GetFileNamePart(path, true) + u' ';
}

void ModeByFileName(frmmain &window, const QString &fileName)
{
    AppGlobals &g = window.state();
    const QString name = fileName.trimmed().toLower();
    bool found = false;
    for (int k = Text; k < DocumentModeCount; ++k) {
        // The file name was lowered and trimmed, so an entry of ConfNames matches only if it is in
        // lower case itself.
        if (name == g.ConfNames[k]) {
            SetEditorMode(window, g, DocumentMode(k));
            found = true;
        }
    }
    if (!found)
        SetEditorMode(window, g, Text);
}

bool SamePath(const QString &a, const QString &b)
{
    // Empty paths never match, not even each other; otherwise two tabs without a file would count
    // as holding the same one.
    if (a.isEmpty() || b.isEmpty())
        return false;
    // Cleaning resolves "." and "..", so /a/b/../c.conf equals /a/c.conf. Symbolic links are not
    // followed: a link and its target count as two files.
    return absolutePath(a) == absolutePath(b);
}

void AddTab(frmmain &window)
{
    AppGlobals &g = window.state();
    const int i = FreeTab(window);
    // With all tabs in use nothing happens; OpenFilesInTabs asks FreeTab beforehand so that it can
    // report this.
    if (i < 0)
        return;
    window.ssTxtWindows()->setTabVisible(i, true);
    // Caption and mode are set before the tab is selected, because ActivateTab reads both: the
    // default caption tells it that there is no file.
    window.ssTxtWindows()->setTabText(i, g.DefaultTabCaption);
    g.Tabs[i].Mode = Graphics;
    window.ssTxtWindows()->setCurrentIndex(i);
}

void OpenFilesInTabs(frmmain &window, const QStringList &paths)
{
    AppGlobals &g = window.state();
    QStringList notOpened;
    for (const QString &path : paths) {
        if (QFileInfo(path).isDir()) {
            ShowMessage(g, 163, path);
            continue;
        }
        bool shown = false;
        for (int i = 0; i < TabCount && !shown; ++i)
            shown = window.ssTxtWindows()->isTabVisible(i) && SamePath(g.Tabs[i].FileName, path);
        if (shown) {
            // For a file that is already open, LoadFile only selects its tab and flashes it.
            LoadFile(window, path, false);
            continue;
        }
        // The loop goes on when the tabs are full, since a later path may already be open and can
        // still be shown.
        if (FreeTab(window) < 0) {
            notOpened << path;
            continue;
        }
        AddTab(window);
        // Makes the new tab current before LoadFile, which reads into the current editor.
        ActivateTab(window);
        // A file that cannot be read leaves its new tab empty: it is closed again.
        if (!LoadFile(window, path, false))
            CloseTab(window);
    }
    if (!notOpened.isEmpty())
        ShowMessage(g, 162, notOpened.join(u'^'), QStringLiteral("Close a tab and drop them again."));
}

void NewFile(frmmain &window, DocumentMode mode)
{
    QL_ASSERT(IsDocumentMode(mode), return);
    AppGlobals &g = window.state();
    if (!AskUnsavedChanges(window))
        return;
    // The flag is up only while the header goes in.
    g.InsertingHeader = true;
    insertNewFileHeader(window, mode);
    // The header itself must not count as an unsaved change, or closing an untouched new document
    // would raise the question.
    window.currentEditor()->SetModified(false);
    g.InsertingHeader = false;
    SetUnnamedDocument(window, mode);
}

void SetUnnamedDocument(frmmain &window, DocumentMode mode)
{
    AppGlobals &g = window.state();
    g.CurrentFolder = g.AppFolder;
    // The empty name is what sends SaveFile to Save As.
    g.CurrentFileName.clear();
    SetEditorMode(window, g, mode);
    UpdateStatusBar(window, *window.currentEditor());
    const int tab = window.currentTab();
    window.ssTxtWindows()->setTabText(tab, g.DefaultTabCaption);
    window.ssTxtWindows()->setTabToolTip(tab, QString());
    // The program folder stands in for a path here; DocumentListing and ActivateTab recognise it
    // as an unnamed document.
    g.Tabs[tab].FileName = g.CurrentFolder;
    showCurrentPath(window);
}

void OpenFileDialog(frmmain &window)
{
    AppGlobals &g = window.state();
    // Asked before the dialog, because the chosen file replaces the current tab's text.
    if (!AskUnsavedChanges(window))
        return;
    const QString path = Z_ModCmnDlg::ShowFileDialog(
        &window, {QStringLiteral("Open a file"), GetFileFilter(), DialogStartFolder(g), QString(), false});
    if (path.isEmpty())
        return;
    QApplication::processEvents();
    LoadFile(window, path, false);
}

bool LoadFile(frmmain &window, const QString &path, bool forceNew)
{
    AppGlobals &g = window.state();
    window.StopAllPlayback();
    // A file that is open in a visible tab is shown there and not read again, so edits in that tab
    // survive. With forceNew the search is skipped and the file is read into the current tab.
    if (!forceNew) {
        for (int i = 0; i < TabCount; ++i) {
            if (window.ssTxtWindows()->isTabVisible(i) && SamePath(g.Tabs[i].FileName, path)) {
                window.ssTxtWindows()->setCurrentIndex(i);
                window.StartTabFlash(i);
                return true;
            }
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The absolute form is stored, so the tab's path stays valid when the working folder changes.
    const QString fullPath = absolutePath(path);
    QsciEditor *editor = window.currentEditor();
    // The file is read before anything else changes, so a failure leaves the tab as it was.
    const Result opened = editor->OpenFile(fullPath);
    if (!opened.ok) {
        // The wait cursor is taken off before the message; each setOverrideCursor needs its own
        // restore on both ways out.
        QApplication::restoreOverrideCursor();
        ShowMessage(g, 131, fullPath, opened.reason);
        return false;
    }
    SetCurrentDocument(window, fullPath);
    // The loaded text equals the file, so it starts out unmodified.
    editor->SetModified(false);
    editor->ExecuteCmd(int(EditorCommand::DocumentStart));
    UpdateStatusBar(window, *editor);
    Recent::AddRecentFile(window, fullPath);
    const QString first = editor->GetLine(0);
    // The rest of a first line starting with "#!*" names a folder, with "*" in place of "/";
    // mid(3) drops the marker.
    if (first.startsWith(QLatin1String("#!*")))
        SyncFileBrowser(window, first.mid(3));
    QApplication::restoreOverrideCursor();
    return true;
}

void RevertFile(frmmain &window)
{
    AppGlobals &g = window.state();
    if (!AskUnsavedChanges(window))
        return;
    const QString path = g.CurrentFolder + g.CurrentFileName;
    // Must pass true: otherwise LoadFile would find the file open in this very tab and only flash
    // it. An unnamed document or a file that is gone is left alone.
    if (!g.CurrentFileName.isEmpty() && modFSO::FileExists(path))
        LoadFile(window, path, true);
}

void ActivateTab(frmmain &window)
{
    AppGlobals &g = window.state();
    window.StopAllPlayback();
    // During startup only the playback stops; the current tab and folder stay as they are.
    if (g.StartupPending)
        return;
    // Set first, as the lines below look up the row of the tab by it.
    g.CurrentTab = window.selectedTab();
    const DocumentTab &tab = g.Tabs[g.CurrentTab];
    // A file counts only if the caption is not the default one and the path has a file name. A
    // path ending in "/" has none, so the program folder stored for an unnamed document takes the
    // other branch.
    if (window.ssTxtWindows()->tabText(g.CurrentTab) != g.DefaultTabCaption && !tab.FileName.isEmpty()
        && QFileInfo(tab.FileName).fileName() != QString())
        enterDocumentFolder(window, tab.FileName);
    else
        enterDocumentFolder(window, g.AppFolder, QString());
    QsciEditor *editor = window.currentEditor();
    UpdateStatusBar(window, *editor);
    // Restores the mode kept in the tab's row rather than deriving it from the file name again.
    SetEditorMode(window, g, tab.Mode);
    editor->setFocus();
    const QString first = editor->GetLine(0);
    if (first.startsWith(QLatin1String("#!*")))
        SyncFileBrowser(window, first.mid(3));
}

void CloseTab(frmmain &window)
{
    AppGlobals &g = window.state();
    const int tab = window.currentTab();
    // Tab 0 is not closed but given a new document in the same mode; NewFile asks about unsaved
    // changes itself, so no question is needed in that branch.
    if (tab != 0) {
        if (!AskUnsavedChanges(window))
            return;
        ClearTab(window, tab);
    } else {
        NewFile(window, g.EditorMode);
    }
    window.txt(0)->setFocus();
    // ClearTab hides the tab without ActivateTab running, so the newly selected tab is made
    // current here.
    ActivateTab(window);
}

void CloseAllTabs(frmmain &window)
{
    AppGlobals &g = window.state();
    const QList<int> modified = ModifiedTabs(window);
    if (!modified.isEmpty()) {
        const QString answer = ShowMessage(g, 160, DocumentListing(window, modified));
        // Cancel, or a save that did not go through, stops before any tab is cleared.
        if (answer == QLatin1String("Cancel") || (answer == QLatin1String("Save All") && !SaveTabs(window, modified)))
            return;
    }
    for (int i = 1; i < TabCount; ++i)
        ClearTab(window, i);
    window.ssTxtWindows()->setCurrentIndex(0);
    // Set directly, as ActivateTab is not called here.
    g.CurrentTab = 0;
    // The user has already answered for tab 0, so the flag is dropped to keep NewFile from asking
    // again.
    window.txt(0)->SetModified(false);
    NewFile(window, g.EditorMode);
}

void InsertFileDialog(frmmain &window)
{
    AppGlobals &g = window.state();
    const QString path = Z_ModCmnDlg::ShowFileDialog(
        &window, {QStringLiteral("Insert a file"), GetFileFilter(), DialogStartFolder(g), QString(), false});
    if (path.isEmpty())
        return;
    QApplication::processEvents();
    EditorControl &editor = *window.currentEditor();
    const EditorRange selection = editor.GetSel(true);
    // The text goes in where the selection starts.
    const Result inserted = editor.InsertFile(path, selection.startLine, selection.startColumn);
    if (!inserted.ok)
        ShowMessage(g, 131, path, inserted.reason);
    UpdateStatusBar(window, editor);
    // Puts the working folder back to the document's, whatever the dialog left.
    MiscFunctions::ChangeToFolder(g.CurrentFolder);
}

void InsertInjectPath(frmmain &window, const QString &path)
{
    QString marked = modFSO::ToInternalPath(path);
    // The path /home/me turns into *home*me, giving the line "#!**home*me", which SyncFileBrowser
    // turns back into /home/me.
    marked.replace(u'/', u'*');
    window.currentEditor()->InsertLine(0, QStringLiteral("#!*") + marked);
}

void SyncFileBrowser(frmmain &window, const QString &text)
{
    QString folder = text;
    folder.replace(u'*', u'/');
    // A marker naming a folder that does not exist is ignored without a message.
    if (modFSO::FolderExists(folder))
        window.ShowLevelsFolder(folder);
}

}
