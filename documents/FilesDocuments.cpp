// Documents over the tab table: new, open, revert, activate, close and insert.
#include "FilesDocuments.h"

#include "EditorCommand.h"
#include "EditorControl.h"
#include "FileIO.h"
#include "FileReadAhead.h"
#include "GamePlaces.h"
#include "MessageCatalogue.h"
#include "MiscFunctions.h"
#include "RecentNames.h"
#include "SoftAssert.h"
#include "Z_ModCmnDlg.h"
#include "Z_Template.h"
#include "a__Variables.h"
#include "modFSO.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <array>

namespace {

// Makes two spellings of one path comparable. A relative path is completed from the process's
// working folder, then "." and ".." parts are folded away, so "/g/a/../b.conf" becomes
// "/g/b.conf". The file need not exist.
QString absolutePath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(modFSO::ToInternalPath(path)).absoluteFilePath());
}

void showCurrentPath(const DocumentTable &documents, DocumentWindow &window)
{
    window.ShowDocumentPath(documents.currentPath());
}

// The current folder and file name, and the places that follow them.
void enterDocumentFolder(DocumentTable &documents, DocumentWindow &window, const QString &folder, const QString &name)
{
    // The table must hold the new folder first: DialogStartFolder and currentPath below read it
    // from there, and would otherwise answer for the document just left.
    documents.setCurrentFile(folder, name);
    MiscFunctions::ChangeToFolder(folder);
    // An unnamed document's folder is the program's, where no user file lies: the list shows where
    // its Open would start.
    window.ShowDocumentFolder(folder == documents.parts().paths.AppFolder ? Files::DialogStartFolder(documents) : folder);
    showCurrentPath(documents, window);
}

// Splits a full path for the form above. Neither form touches the tab's row, caption or mode;
// those are left to the callers.
void enterDocumentFolder(DocumentTable &documents, DocumentWindow &window, const QString &fullPath)
{
    enterDocumentFolder(documents, window, MiscFunctions::GetFolderPart(fullPath), MiscFunctions::GetFileNamePart(fullPath, true));
}

// Replaces the editor's whole text without asking, so callers settle unsaved changes first. A mode
// without header lines leaves the text empty. The modified flag is the caller's to clear.
void insertNewFileHeader(const UserSettings &settings, EditorControl &editor, DocumentMode mode)
{
    editor.StartNewText();
    editor.SetText(QString());
    const QStringList lines = NewFileHeaderLines(mode, settings.SpacerWidth);
    if (lines.isEmpty())
        return;
    // Each line goes in at the top, so the last comes first; the editor's own empty line stays last.
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        editor.InsertLine(0, lines[i]);
    // The caret waits on the empty line below the header.
    editor.ExecuteCmd(int(EditorCommand::GoToLine), int(lines.size()));
}

// A row's path is empty once cleared and the program's folder while its document is unnamed (see
// SetUnnamedDocument), so both count as no file.
bool holdsNamedFile(const DocumentTable &documents, int tab)
{
    const QString &path = documents.row(tab).FileName;
    return documents.inUse(tab) && !path.isEmpty() && path != documents.parts().paths.AppFolder;
}

// Tabs whose files share a caption add the folder that tells them apart: its name, or its whole path
// where the names are alike too.
void distinguishCaptions(DocumentTable &documents)
{
    // Captions are worked out afresh from the paths, not from what the tabs show now, so an added
    // folder goes away once its twin is closed. An empty entry marks a tab without a named file,
    // whose caption stays untouched.
    std::array<QString, TabCount> plain;
    for (int i = 0; i < TabCount; ++i)
        if (holdsNamedFile(documents, i))
            plain[i] = Files::TabCaptionFor(documents.parts().languages, documents.row(i).FileName);
    // For "/a/one/x.conf" this gives "one", or "/a/one" when whole is set.
    const auto folderOf = [&](int tab, bool whole) {
        const QString folder = QFileInfo(documents.row(tab).FileName).absolutePath();
        return whole ? folder : QFileInfo(folder).fileName();
    };
    // Each tab is judged against all the others. With /a/one/x.conf, /b/one/x.conf and
    // /c/two/x.conf sharing a caption, the first two show their whole folders because "one" is not
    // enough, while the third shows just "two".
    for (int i = 0; i < TabCount; ++i) {
        if (plain[i].isEmpty())
            continue;
        bool shared = false, sameFolderName = false;
        for (int k = 0; k < TabCount; ++k) {
            if (k == i || plain[k] != plain[i])
                continue;
            shared = true;
            sameFolderName = sameFolderName || folderOf(k, false) == folderOf(i, false);
        }
        // The plain caption ends in a blank, which is trimmed before the folder is added and put
        // back after the bracket.
        const QString caption = shared ? plain[i].trimmed() + QStringLiteral(" (") + folderOf(i, sameFolderName) + QStringLiteral(") ")
                                       : plain[i];
        if (documents.caption(i) != caption)
            documents.setCaption(i, caption);
    }
}

// A tab in use whose document is the file.
int tabHolding(const DocumentTable &documents, const QString &path)
{
    // The lowest matching tab wins, and -1 means none. Rows with an empty path never match,
    // because SamePath refuses empty paths.
    for (int i = 0; i < TabCount; ++i)
        if (documents.inUse(i) && Files::SamePath(documents.row(i).FileName, path))
            return i;
    return -1;
}

}

namespace Files {

// Empties a tab and drops its text without asking; callers have put the question already. Tab 0
// stays in use as an empty tab, any other is taken out of use. It does not make another tab
// current: callers do that afterwards.
void ClearTab(DocumentTable &documents, int tab)
{
    QL_ASSERT(IsTab(tab), return);
    // An editor never made is empty already.
    if (documents.editorMade(tab)) {
        EditorControl &editor = documents.editor(tab);
        editor.StartNewText();
        editor.SetText(QString());
        editor.SetModified(false);
    }
    documents.clearRow(tab);
    documents.setTip(tab, QString());
    if (tab == 0) {
        documents.setCaption(0, documents.emptyCaption());
        documents.setMode(0, Graphics);
    } else {
        // Hiding the selected tab makes the table select a neighbour. Kept quiet, that runs no
        // SelectionChanged, so no tab is activated in the middle of the clearing.
        DocumentTable::QuietChanges quiet(documents);
        documents.setInUse(tab, false);
    }
    // Runs after the row is cleared, so that a tab which shared this one's caption can drop its
    // added folder.
    distinguishCaptions(documents);
}

bool AnyTabModified(const DocumentTable &documents)
{
    return !ModifiedTabs(documents).isEmpty();
}

// Tab numbers come in ascending order, which is also the order in which they are listed to the
// user and saved.
QList<int> ModifiedTabs(const DocumentTable &documents)
{
    QList<int> tabs;
    for (int i = 0; i < TabCount; ++i)
        if (documents.isModified(i))
            tabs << i;
    return tabs;
}

// A mode outside the table is named as Text, which keeps the index within ModeNames.
QString UnnamedDocumentName(const ModeLanguageTables &languages, int mode)
{
    return QStringLiteral("(new document, %1)").arg(languages.ModeNames[IsDocumentMode(mode) ? mode : Text].trimmed());
}

// One entry for each given tab, in the given order, joined by '^'. Unnamed documents are listed by
// their mode, since their path is only the program's folder.
QString DocumentListing(const DocumentTable &documents, const QList<int> &tabs)
{
    QStringList lines;
    for (int tab : tabs) {
        const DocumentTab &row = documents.row(tab);
        if (row.FileName.isEmpty() || row.FileName == documents.parts().paths.AppFolder)
            lines << UnnamedDocumentName(documents.parts().languages, row.Mode);
        else
            lines << row.FileName;
    }
    return lines.join(u'^');
}

// True when none of the given tabs has unsaved changes left. It stops at the first that still has
// some: tabs saved before it stay saved, and the failing one stays current for the user to see.
bool SaveTabs(DocumentTable &documents, DocumentWindow &window, const QList<int> &tabs)
{
    for (int tab : tabs) {
        if (!documents.isModified(tab))
            continue;
        // SaveFile works on the current document, so the tab has to be selected and activated
        // before it can be saved.
        if (tab != documents.currentTab()) {
            documents.selectTab(tab);
            ActivateTab(documents, window);
        }
        SaveFile(documents, window);
        // The modified flag tells whether the save took place: still set, it means the save failed
        // or was given up.
        if (documents.editor(tab).Modified())
            return false;
    }
    return true;
}

// True lets the window close. Only Discard, or Save All with every save done, does so when there
// are changes; any other answer keeps the window open.
bool QueryCloseWindow(DocumentTable &documents, DocumentWindow &window)
{
    const QList<int> tabs = ModifiedTabs(documents);
    if (tabs.isEmpty())
        return true;
    const QString answer = ShowMessage(documents.parts().messages, 158, DocumentListing(documents, tabs));
    if (answer == QLatin1String("Discard"))
        return true;
    if (answer == QLatin1String("Save All"))
        return SaveTabs(documents, window, tabs);
    return false;
}

// The search starts at 1 because tab 0 is always in use. -1 means every tab is taken.
int FreeTab(const DocumentTable &documents)
{
    for (int i = 1; i < TabCount; ++i)
        if (!documents.inUse(i))
            return i;
    return -1;
}

// Either sign is enough: the file name's ending in any letter case, or one of the two marks at the
// start of the first line, so a level saved under another name is still recognised.
bool IsLevelFile(const QString &path, QStringView firstLine)
{
    return path.endsWith(QLatin1String(".level"), Qt::CaseInsensitive) || firstLine.startsWith(QLatin1String("RND1"))
           || firstLine.startsWith(QLatin1String("ROCKSNDIAMONDS_LEVEL_FILE"));
}

// An empty answer means the document can be edited. editorMade is asked first, because asking for
// the editor would make one for a tab never used.
QString ReadOnlyReason(const DocumentTable &documents, int tab)
{
    if (!documents.editorMade(tab) || !documents.editor(tab).ReadOnly())
        return QString();
    const EditorControl &editor = documents.editor(tab);
    const QString name = QFileInfo(documents.row(tab).FileName).fileName();
    if (IsLevelFile(name, editor.GetLine(0)))
        return QStringLiteral("%1 is a level file, not text: it is open read-only, so that no byte of it changes.").arg(name);
    return QStringLiteral("%1 holds bytes that a text file does not (the first at byte %2), so it is open read-only: "
                          "saving it as text would change them.")
        .arg(name)
        .arg(editor.FileForm().firstNonTextByte);
}

void ShowReadOnlyState(DocumentTable &documents, DocumentWindow &window, int tab)
{
    const QString why = ReadOnlyReason(documents, tab);
    // The first line is read only when there is a reason to show, and a reason implies that the
    // editor exists; an unused tab therefore gets no editor here.
    window.ShowReadOnlyFile(tab, why, !why.isEmpty() && IsLevelFile(documents.row(tab).FileName, documents.editor(tab).GetLine(0)));
}

// Ties the current tab to a file whose text its editor already holds: the read-only notice at the
// end looks at that text. The row's path must be set before distinguishCaptions and
// ShowReadOnlyState, which both read it.
void SetCurrentDocument(DocumentTable &documents, DocumentWindow &window, const QString &fullPath)
{
    enterDocumentFolder(documents, window, fullPath);
    ModeByFileName(documents, window, documents.currentFileName());
    const int tab = documents.currentTab();
    documents.setCaption(tab, TabCaptionFor(documents.parts().languages, fullPath));
    documents.setTip(tab, fullPath);
    documents.setPath(tab, fullPath);
    distinguishCaptions(documents);
    ShowReadOnlyState(documents, window, tab);
}

// True means the caller may replace the current text. Save counts only if it really cleared the
// changes. After a discard the text and its modified flag are still there, so a caller that stops
// later has lost nothing.
bool AskUnsavedChanges(DocumentTable &documents, DocumentWindow &window)
{
    if (!documents.currentEditor().Modified())
        return true;
    const int tab = documents.currentTab();
    const QString answer = ShowMessage(documents.parts().messages, 159, DocumentListing(documents, {tab}));
    if (answer == QLatin1String("Save"))
        return SaveTabs(documents, window, {tab});
    return answer != QLatin1String("Cancel");
}

// Descriptions and patterns alternate, separated by '|'; patterns within one entry are separated
// by ';'. An added entry needs both halves.
QString GetFileFilter()
{
    return QStringLiteral("RND Config Files (*.conf)|*.conf|")
           + QStringLiteral("Text Files |*.txt;*.doc;*.me;*.now;*.1st;*.nfo;*.c;*.h|")
           + QStringLiteral("RND V1.0 Config Files (Unsupported) (*.cnf)|*.cnf");
}

namespace {

// Where a file dialog starts while the document has no folder of its own: the game's levels folder
// when the user chose so, else the game's user folder, else the home folder.
QString GameDialogFolder(const ProgramPaths &paths, const UserSettings &settings, const GameFolders &game)
{
    // The levels folder needs the user's setting, a known data folder and a directory that exists;
    // if one of them is missing, the choice falls through to the user folder.
    if (settings.OpenSaveInLevelDir == 1 && !GamePlaces::DataFolder(game).isEmpty())
        if (const QString levels = GamePlaces::LevelsFolderForNew(paths, game); QFileInfo(levels).isDir())
            return levels;
    if (const QString user = GamePlaces::UserFolder(paths); QFileInfo(user).isDir())
        return user;
    return GamePlaces::HomeFolder() + u'/';
}

}

QString DialogStartFolder(const DocumentTable &documents)
{
    // The program's own folder is never where a user's files are: a new tab starts in the game's.
    if (documents.currentFolder() != documents.parts().paths.AppFolder)
        return documents.currentFolder();
    const DocumentParts &parts = documents.parts();
    return GameDialogFolder(parts.paths, parts.settings, parts.game);
}


// A display name starting with '[' is cut to ten characters, so "[Elements] list" gives
// "[Elements] ". Others show the file name. Both end in a blank, which distinguishCaptions relies
// on trimming.
QString TabCaptionFor(const ModeLanguageTables &languages, const QString &path)
{
    const QString shortName = Recent::GetRecentDisplayName(languages, path, true);
    if (shortName.startsWith(u'['))
        return shortName.left(10) + u' ';
    return MiscFunctions::GetFileNamePart(path, true) + u' ';
}

void SetDocumentMode(DocumentTable &documents, DocumentWindow &window, DocumentMode mode)
{
    QL_ASSERT(IsDocumentMode(mode), return);
    // Read before setCurrentMode, or the window would be told that the old mode equals the new
    // one.
    const int previous = documents.parts().session.ProjectOpening ? -999 : documents.currentMode();
    // The mode is kept twice, for the current document and in its tab's row. Both are set here
    // together, so that ActivateTab can later bring it back from the row.
    documents.setCurrentMode(mode);
    documents.setMode(documents.currentTab(), mode);
    window.ApplyDocumentMode(mode, previous);
}

// The name is lowered before comparing, so only lower-case entries of ConfNames can match. The
// loop goes on after a match: were a name listed for two modes, the later one would stand. Any
// unknown name becomes Text.
void ModeByFileName(DocumentTable &documents, DocumentWindow &window, const QString &fileName)
{
    const QString name = fileName.trimmed().toLower();
    bool found = false;
    for (int k = Text; k < DocumentModeCount; ++k) {
        if (name == documents.parts().languages.ConfNames[k]) {
            SetDocumentMode(documents, window, DocumentMode(k));
            found = true;
        }
    }
    if (!found)
        SetDocumentMode(documents, window, Text);
}

// Two empty paths are not the same file; otherwise cleared rows would match each other or an empty
// request.
bool SamePath(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    return absolutePath(a) == absolutePath(b);
}

// Does nothing when no tab is free, so callers that need a new tab check FreeTab first. The row is
// finished before it is selected, because selecting may run SelectionChanged, and ActivateTab
// tells an empty tab by its caption.
void AddTab(DocumentTable &documents)
{
    const int i = FreeTab(documents);
    if (i < 0)
        return;
    documents.setInUse(i, true);
    documents.setCaption(i, documents.emptyCaption());
    documents.setMode(i, Graphics);
    documents.selectTab(i);
}

void OpenFilesInTabs(DocumentTable &documents, DocumentWindow &window, const QStringList &paths, FilesFrom from)
{
    MessageBoxFields &messages = documents.parts().messages;
    QStringList notOpened;
    for (const QString &path : paths) {
        // A dropped folder is told apart; any other path that is no file is refused by the read.
        if (from == FilesFrom::Drop && QFileInfo(path).isDir()) {
            ShowMessage(messages, 163, path);
            continue;
        }
        // Asked before looking for a free tab, so a file already open is still shown when all tabs
        // are taken. LoadFile then only selects and flashes its tab.
        if (tabHolding(documents, path) >= 0) {
            LoadFile(documents, window, path, false);
            continue;
        }
        // The loop goes on instead of stopping, since a later path may be open already. The
        // refused ones are reported together at the end.
        if (FreeTab(documents) < 0) {
            notOpened << path;
            continue;
        }
        AddTab(documents);
        // LoadFile fills the current tab, so the new one must be current before it runs.
        ActivateTab(documents, window);
        // A file that cannot be read leaves its new tab empty: it is closed again.
        if (!LoadFile(documents, window, path, false))
            CloseTab(documents, window);
    }
    if (!notOpened.isEmpty())
        ShowMessage(messages, 162, notOpened.join(u'^'),
                    from == FilesFrom::Drop ? QStringLiteral("Close a tab and drop them again.")
                                            : QStringLiteral("Close a tab and open them with File > Open Tab."));
}

void OpenCommandLineFiles(DocumentTable &documents, DocumentWindow &window, const QStringList &paths)
{
    QStringList rest = paths;
    // The first file may take tab 0 if that is current, unchanged and unnamed. Three files then
    // fill tabs 0, 1 and 2; otherwise all of them go through OpenFilesInTabs.
    const bool firstTabUntouched = documents.currentTab() == 0 && !documents.isModified(0)
                                   && documents.row(0).FileName == documents.parts().paths.AppFolder;
    if (!rest.isEmpty() && firstTabUntouched)
        LoadFile(documents, window, rest.takeFirst(), false);
    OpenFilesInTabs(documents, window, rest, FilesFrom::CommandLine);
}

void NewFile(DocumentTable &documents, DocumentWindow &window, DocumentMode mode)
{
    QL_ASSERT(IsDocumentMode(mode), return);
    if (!AskUnsavedChanges(documents, window))
        return;
    WindowSession &session = documents.parts().session;
    // The flag is up for all the edits that insert the header and for the reset of the modified
    // flag, so code reading the session meanwhile can tell them from the user's own changes.
    session.InsertingHeader = true;
    insertNewFileHeader(documents.parts().settings, documents.currentEditor(), mode);
    documents.currentEditor().SetModified(false);
    session.InsertingHeader = false;
    SetUnnamedDocument(documents, window, mode);
}

// Names the current document as new and leaves its text alone. The program's folder with no file
// name is the mark of an unnamed document; it also makes CheckDisk pass over the tab.
void SetUnnamedDocument(DocumentTable &documents, DocumentWindow &window, DocumentMode mode)
{
    documents.setCurrentFile(documents.parts().paths.AppFolder, QString());
    SetDocumentMode(documents, window, mode);
    window.ShowEditorStatus(documents.currentEditor());
    const int tab = documents.currentTab();
    documents.setCaption(tab, documents.emptyCaption());
    documents.setTip(tab, QString());
    documents.setPath(tab, documents.currentFolder());
    distinguishCaptions(documents);
    showCurrentPath(documents, window);
    ShowReadOnlyState(documents, window, tab);
}

void OpenFileDialog(DocumentTable &documents, DocumentWindow &window)
{
    // Asked before the dialog opens. The old text is replaced only in LoadFile, so cancelling the
    // dialog after a discard still keeps it.
    if (!AskUnsavedChanges(documents, window))
        return;
    const QString path = Z_ModCmnDlg::ShowFileDialog(
        window.dialogParent(), {QStringLiteral("Open a file"), GetFileFilter(), DialogStartFolder(documents), QString(), false});
    if (path.isEmpty())
        return;
    QApplication::processEvents();
    LoadFile(documents, window, path, false);
}

// True when the file is shown, be it newly read or already open. It replaces the current document
// without asking, so callers first settle unsaved changes or provide an empty tab. forceNew reads
// the file even if a tab holds it.
bool LoadFile(DocumentTable &documents, DocumentWindow &window, const QString &path, bool forceNew)
{
    window.StopAllPlayback();
    if (!forceNew) {
        const int shown = tabHolding(documents, path);
        if (shown >= 0) {
            documents.selectTab(shown);
            window.StartTabFlash(shown);
            return true;
        }
    }
    const QString fullPath = absolutePath(path);
    EditorControl &editor = documents.currentEditor();
    // The file is read before anything else changes, so a failure leaves the tab as it was. One read
    // ahead is in its document already: there is nothing to wait for.
    FileReadAhead *ahead = documents.parts().session.CommandLineReadAhead;
    std::optional<FileRead> file = ahead ? ahead->take(fullPath) : std::nullopt;
    // Remembered now, because file is filled in both cases by the end, and the wait cursor must be
    // restored exactly when it was set.
    const bool waits = !file;
    if (waits)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!file) {
        file.emplace();
        const Result opened = FileIO::ReadWholeFile(fullPath, file->bytes, LargestDocumentBytes);
        if (!opened.ok) {
            // The wait cursor goes before the message appears, so the user does not answer it
            // under an hourglass.
            QApplication::restoreOverrideCursor();
            ShowMessage(documents.parts().messages, 131, fullPath, opened.reason);
            return false;
        }
    }
    editor.OpenFileRead(*file);
    // The editor has its text by now, which the read-only check in here needs. NoteFileRead
    // follows with the very bytes that were loaded, so later disk checks compare with what the tab
    // really holds.
    SetCurrentDocument(documents, window, fullPath);
    NoteFileRead(documents, window, documents.currentTab(), fullPath, file->bytes);
    editor.SetModified(false);
    editor.ExecuteCmd(int(EditorCommand::DocumentStart));
    window.ShowEditorStatus(editor);
    window.RememberRecentFile(fullPath);
    const QString first = editor.GetLine(0);
    // The three characters of the mark are cut off, leaving the folder as InsertInjectPath wrote
    // it.
    if (first.startsWith(QLatin1String("#!*")))
        SyncFileBrowser(window, first.mid(3));
    if (waits)
        QApplication::restoreOverrideCursor();
    return true;
}

void RevertFile(DocumentTable &documents, DocumentWindow &window)
{
    if (!AskUnsavedChanges(documents, window))
        return;
    const QString path = documents.currentPath();
    // forceNew is needed: this tab already holds the path, so LoadFile would otherwise just flash
    // it. An unnamed document or a file that is gone is left as it is.
    if (!documents.currentFileName().isEmpty() && modFSO::FileExists(path))
        LoadFile(documents, window, path, true);
}

void ActivateTab(DocumentTable &documents, DocumentWindow &window)
{
    window.StopAllPlayback();
    // During startup the current tab stays as it was, even if the selection has moved.
    if (documents.parts().session.StartupPending)
        return;
    documents.setCurrentTab(documents.selectedTab());
    const int current = documents.currentTab();
    const DocumentTab &tab = documents.row(current);
    // A tab counts as a file's only with a caption of its own and a path that ends in a name;
    // "/g/" has none. Everything else enters the program's folder as unnamed.
    if (documents.caption(current) != documents.emptyCaption() && !tab.FileName.isEmpty()
        && QFileInfo(tab.FileName).fileName() != QString())
        enterDocumentFolder(documents, window, tab.FileName);
    else
        enterDocumentFolder(documents, window, documents.parts().paths.AppFolder, QString());
    EditorControl &editor = documents.currentEditor();
    window.ShowEditorStatus(editor);
    // The mode comes from the row, not from the file name, so a mode set for this tab survives
    // switching away and back.
    SetDocumentMode(documents, window, tab.Mode);
    window.FocusEditor(current);
    ShowReadOnlyState(documents, window, current);
    // This may reload an unchanged document from disk, so the first line is read only afterwards.
    CheckDisk(documents, window, current);
    const QString first = editor.GetLine(0);
    if (first.startsWith(QLatin1String("#!*")))
        SyncFileBrowser(window, first.mid(3));
}

void CloseTab(DocumentTable &documents, DocumentWindow &window)
{
    const int tab = documents.currentTab();
    // Tab 0 cannot be taken out of use, so closing it starts a new document of the same mode;
    // NewFile asks about unsaved changes itself.
    if (tab != 0) {
        if (!AskUnsavedChanges(documents, window))
            return;
        ClearTab(documents, tab);
    } else {
        NewFile(documents, window, documents.currentMode());
    }
    // The focus leaves the cleared tab for tab 0, and ActivateTab then moves it to the tab the
    // table has selected.
    window.FocusEditor(0);
    ActivateTab(documents, window);
}

void CloseAllTabs(DocumentTable &documents, DocumentWindow &window)
{
    const QList<int> modified = ModifiedTabs(documents);
    if (!modified.isEmpty()) {
        const QString answer = ShowMessage(documents.parts().messages, 160, DocumentListing(documents, modified));
        // One question covers all tabs. A save that fails or is given up stops the closing before
        // any tab is cleared.
        if (answer == QLatin1String("Cancel")
            || (answer == QLatin1String("Save All") && !SaveTabs(documents, window, modified)))
            return;
    }
    for (int i = 1; i < TabCount; ++i)
        ClearTab(documents, i);
    documents.selectTab(0);
    documents.setCurrentTab(0);
    // After a discard tab 0 may still be marked as modified, and NewFile would ask about it a
    // second time.
    documents.editor(0).SetModified(false);
    NewFile(documents, window, documents.currentMode());
}

void InsertFileDialog(DocumentTable &documents, DocumentWindow &window)
{
    const QString path = Z_ModCmnDlg::ShowFileDialog(
        window.dialogParent(), {QStringLiteral("Insert a file"), GetFileFilter(), DialogStartFolder(documents), QString(), false});
    if (path.isEmpty())
        return;
    QApplication::processEvents();
    EditorControl &editor = documents.currentEditor();
    const EditorRange selection = editor.GetSel(true);
    // The text goes in at the selection's start line and column. The document keeps its own name
    // and path, and a failure is only reported.
    const Result inserted = editor.InsertFile(path, selection.startLine, selection.startColumn);
    if (!inserted.ok)
        ShowMessage(documents.parts().messages, 131, path, inserted.reason);
    window.ShowEditorStatus(editor);
    // The inserted file may come from elsewhere; the program's working place returns to the
    // document's folder, as enterDocumentFolder set it.
    MiscFunctions::ChangeToFolder(documents.currentFolder());
}

// Puts a folder mark in as the first line, with '*' for each '/': "levels/mine" becomes
// "#!*levels*mine". LoadFile and ActivateTab look for it there.
void InsertInjectPath(DocumentTable &documents, const QString &path)
{
    QString marked = modFSO::ToInternalPath(path);
    marked.replace(u'/', u'*');
    documents.currentEditor().InsertLine(0, QStringLiteral("#!*") + marked);
}

// Turns the mark's text back into a path, "levels*mine" into "levels/mine". A folder that does not
// exist leaves the levels browser where it is.
void SyncFileBrowser(DocumentWindow &window, const QString &text)
{
    QString folder = text;
    folder.replace(u'*', u'/');
    if (modFSO::FolderExists(folder))
        window.ShowLevelsFolder(folder);
}

}
