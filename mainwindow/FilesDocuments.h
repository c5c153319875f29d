// The document operations of the main window: new, open, revert, activate, close, insert, save with
// backups, and the "#!*" first-line marker.
#pragma once
#include "DocumentTabs.h"

#include <QString>

struct AppGlobals;
class frmmain;

namespace Files {

// The unsaved-changes question for the current document; false when the user cancelled.
bool AskUnsavedChanges(frmmain &window);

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
