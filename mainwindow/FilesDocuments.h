// The document operations of the main window: new, open, revert, activate, close, insert, save with
// backups, and the "#!*" first-line marker.
#pragma once
#include "DocumentTabs.h"

#include <QList>
#include <QString>
#include <QStringList>

struct AppGlobals;
class frmmain;

namespace Files {

// The unsaved-changes question for the current document, with Save beside going on and Cancel;
// false when the user cancelled or the save did not happen.
bool AskUnsavedChanges(frmmain &window);
// The tabs in use whose documents hold unsaved changes, in strip order.
QList<int> ModifiedTabs(frmmain &window);
// How messages name a document without a file: "(new document, Text Mode)".
QString UnnamedDocumentName(const AppGlobals &g, int mode);
// The documents of tabs for a message: each full path, or the mode of an unnamed one; "^" between.
QString DocumentListing(frmmain &window, const QList<int> &tabs);
// Saves each tab's document as Save would, the tab made current for it; stops at the first that
// stays unsaved (a failed write, already reported, or a cancelled Save As) and answers false.
bool SaveTabs(frmmain &window, const QList<int> &tabs);
// Closing the main window: one question listing every unsaved document (Save All, Discard,
// Cancel). True when the window may close.
bool QueryCloseWindow(frmmain &window);
// The first tab not in use, -1 when all eight are.
int FreeTab(frmmain &window);

QString GetFileFilter();
// The folder the file dialogs open in.
QString DialogStartFolder(const AppGlobals &g);
// A tab's caption for a file: the set's bracketed name for a set's configuration file, else the
// file name (the design's first characters of the path would show the same home folder on every tab).
QString TabCaptionFor(const AppGlobals &g, const QString &path);
// Switches the window to the mode the file name selects (Text for any other name).
void ModeByFileName(frmmain &window, const QString &fileName);
// Two paths name the same file when their absolute, cleaned forms are equal.
bool SamePath(const QString &a, const QString &b);

// Empties a tab that no longer holds a document: tab 0 stays in use as an unnamed one, any other is
// hidden without the strip's choice of a new selected tab running ActivateTab.
void ClearTab(frmmain &window, int tab);
// True when a tab in use holds unsaved changes.
bool AnyTabModified(frmmain &window);
// Makes a file, by its absolute path, the current tab's document: the current folder and name with
// the working folder, the Base list and the status bar's path, the mode its name selects, and the
// tab's caption, tip and path.
void SetCurrentDocument(frmmain &window, const QString &fullPath);
// Makes the current tab an unnamed document of a mode: the program folder, the default caption.
void SetUnnamedDocument(frmmain &window, DocumentMode mode);
// Opens files as Open Tab would, each in a tab of its own (a file already open is shown); folders
// are refused with a message, and so are files once the eight tabs are full.
void OpenFilesInTabs(frmmain &window, const QStringList &paths);
void AddTab(frmmain &window);
void NewFile(frmmain &window, DocumentMode mode);
void OpenFileDialog(frmmain &window);
// Reads the file first: a file that cannot be read leaves everything as it was, with a message.
// True when the file is open in a tab afterwards.
bool LoadFile(frmmain &window, const QString &path, bool forceNew);
void RevertFile(frmmain &window);
void ActivateTab(frmmain &window);
void CloseTab(frmmain &window);
void CloseAllTabs(frmmain &window);
void InsertFileDialog(frmmain &window);
void InsertInjectPath(frmmain &window, const QString &path);
void SyncFileBrowser(frmmain &window, const QString &text);

// Saving.
QString BackupName(const QString &documentPath, int number);
void SaveFile(frmmain &window);
void SaveFileAs(frmmain &window);
// True when the document was written; a failure keeps the text, the modified flag and the tab.
bool WriteFile(frmmain &window, const QString &path);
// False when no copy could be made.
bool MakeBackup(frmmain &window);

}
