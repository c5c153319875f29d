// The document operations over the tab table: new, open, revert, activate, close, insert, save with
// backups, and the "#!*" first-line marker. What they show goes through the window's narrow interface
// and the message seam.
#pragma once
#include "DocumentTable.h"
#include "DocumentWindow.h"

#include <QList>
#include <QString>
#include <QStringList>

struct MessageBoxFields;
struct ModeLanguageTables;

namespace Files {

// The unsaved-changes question for the current document, with Save beside going on and Cancel;
// false when the user cancelled or the save did not happen.
bool AskUnsavedChanges(DocumentTable &documents, DocumentWindow &window);
// The tabs in use whose documents hold unsaved changes, in strip order.
QList<int> ModifiedTabs(const DocumentTable &documents);
// How messages name a document without a file: "(new document, Text Mode)".
QString UnnamedDocumentName(const ModeLanguageTables &languages, int mode);
// The documents of tabs for a message: each full path, or the mode of an unnamed one; "^" between.
QString DocumentListing(const DocumentTable &documents, const QList<int> &tabs);
// Saves each tab's document as Save would, the tab made current for it; stops at the first that
// stays unsaved (a failed write, already reported, or a cancelled Save As) and answers false.
bool SaveTabs(DocumentTable &documents, DocumentWindow &window, const QList<int> &tabs);
// Closing the main window: one question listing every unsaved document (Save All, Discard,
// Cancel). True when the window may close.
bool QueryCloseWindow(DocumentTable &documents, DocumentWindow &window);
// The first tab not in use, -1 when all eight are.
int FreeTab(const DocumentTable &documents);

QString GetFileFilter();
// The folder the file dialogs open in: the current document's, else the table's game folder.
QString DialogStartFolder(const DocumentTable &documents);
// A tab's caption for a file: the set's bracketed name for a set's configuration file, else the
// file name (the design's first characters of the path would show the same home folder on every tab).
QString TabCaptionFor(const ModeLanguageTables &languages, const QString &path);
// The current tab takes a mode, and the window shows it.
void SetDocumentMode(DocumentTable &documents, DocumentWindow &window, DocumentMode mode);
// Switches to the mode the file name selects (Text for any other name).
void ModeByFileName(DocumentTable &documents, DocumentWindow &window, const QString &fileName);
// Two paths name the same file when their absolute, cleaned forms are equal.
bool SamePath(const QString &a, const QString &b);

// Why the tab's document is open read-only, "" when it is not: a file that is no text.
QString ReadOnlyReason(const DocumentTable &documents, int tab);
// A game's level file, by its name or its first bytes.
bool IsLevelFile(const QString &path, QStringView firstLine);
// The window says whether the tab's document is read-only and why.
void ShowReadOnlyState(DocumentTable &documents, DocumentWindow &window, int tab);

// Empties a tab that no longer holds a document: tab 0 stays in use as an unnamed one, any other is
// taken out of use without the change of the selected tab running ActivateTab.
void ClearTab(DocumentTable &documents, int tab);
// True when a tab in use holds unsaved changes.
bool AnyTabModified(const DocumentTable &documents);
// Makes a file, by its absolute path, the current tab's document: the current folder and name with
// the working folder, the file browser and the status bar's path, the mode its name selects, and the
// tab's caption, tip and path.
void SetCurrentDocument(DocumentTable &documents, DocumentWindow &window, const QString &fullPath);
// Makes the current tab an unnamed document of a mode: the program folder, the default caption.
void SetUnnamedDocument(DocumentTable &documents, DocumentWindow &window, DocumentMode mode);
// Where files to open come from: what each says when it cannot open one.
enum class FilesFrom { Drop, CommandLine };
// Opens files as Open Tab would, each in a tab of its own (a file already open is shown); folders
// are refused with a message, and so are files once the eight tabs are full.
void OpenFilesInTabs(DocumentTable &documents, DocumentWindow &window, const QStringList &paths,
                     FilesFrom from = FilesFrom::Drop);
// The files a start was given, by full path: the first into tab 0 while that holds only the untouched
// new document of the start, every other (and the first otherwise) as OpenFilesInTabs opens them.
void OpenCommandLineFiles(DocumentTable &documents, DocumentWindow &window, const QStringList &paths);
// Puts the first free tab in use and selects it; nothing when all eight are in use.
void AddTab(DocumentTable &documents);
void NewFile(DocumentTable &documents, DocumentWindow &window, DocumentMode mode);
void OpenFileDialog(DocumentTable &documents, DocumentWindow &window);
// Reads the file first: a file that cannot be read leaves everything as it was, with a message.
// True when the file is open in a tab afterwards.
bool LoadFile(DocumentTable &documents, DocumentWindow &window, const QString &path, bool forceNew);
void RevertFile(DocumentTable &documents, DocumentWindow &window);
// Makes the selected tab current: its folder, mode, status and focus.
void ActivateTab(DocumentTable &documents, DocumentWindow &window);
void CloseTab(DocumentTable &documents, DocumentWindow &window);
void CloseAllTabs(DocumentTable &documents, DocumentWindow &window);
void InsertFileDialog(DocumentTable &documents, DocumentWindow &window);
void InsertInjectPath(DocumentTable &documents, const QString &path);
void SyncFileBrowser(DocumentWindow &window, const QString &text);

// Files changed on disk by other programs.
// Records what a tab's document was read from or written to, and takes down its notice.
void NoteFileRead(DocumentTable &documents, DocumentWindow &window, int tab, const QString &path, const QByteArray &bytes);
// Compares a tab's file with what was loaded: by size and time, and by the bytes only when the time
// alone changed (a large file on a worker thread). A changed or vanished file is shown on its tab; an
// unchanged document reloads instead when the user asked for that.
void CheckDisk(DocumentTable &documents, DocumentWindow &window, int tab);
void CheckAllDisks(DocumentTable &documents, DocumentWindow &window);
// Takes the file's text as one undoable change; false, with a message, when it cannot be read.
bool ReloadFromDisk(DocumentTable &documents, DocumentWindow &window, int tab);
// Keeps the tab's text over the changed file: the notice goes, and the next save asks once.
void KeepMine(DocumentTable &documents, DocumentWindow &window, int tab);
void ShowDiskDifferences(DocumentTable &documents, DocumentWindow &window, int tab);
// Before a save writes a tab's own file: true when nothing another program wrote would be lost, or
// the user chose to write over it.
bool ConfirmOverwrite(DocumentTable &documents, DocumentWindow &window, int tab);

// Saving.
QString BackupName(const QString &documentPath, int number);
void SaveFile(DocumentTable &documents, DocumentWindow &window);
void SaveFileAs(DocumentTable &documents, DocumentWindow &window);
// True when the document was written; a failure keeps the text, the modified flag and the tab.
bool WriteFile(DocumentTable &documents, DocumentWindow &window, const QString &path);
// A numbered copy of the document beside it; false when none could be made and the user did not
// choose to save anyway.
bool MakeBackup(MessageBoxFields &messages, const QString &document);

}
