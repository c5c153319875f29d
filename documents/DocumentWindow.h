// What the document operations ask of the window they run in: each member does nothing by default, so
// a test gives only what it watches.
#pragma once
#include "DiskStamp.h"
#include "DocumentTabs.h"

#include <QString>

class EditorControl;
class QWidget;

class DocumentWindow {
public:
    virtual ~DocumentWindow() = default;

    // The owner of the file dialogs; none in a test.
    virtual QWidget *dialogParent() { return nullptr; }
    virtual void StopAllPlayback() {}
    // Draws the eye to a tab whose file was opened again.
    virtual void StartTabFlash(int tab) {}
    // The status bar's panel of the current document's path.
    virtual void ShowDocumentPath(const QString &path) {}
    // The file browser lists the current document's folder.
    virtual void ShowDocumentFolder(const QString &folder) {}
    // The "#!*" first-line marker's folder shown in the levels browser.
    virtual void ShowLevelsFolder(const QString &folder) {}
    // The window shows the mode the current tab took: menus, side-panel lists, title, the editor's
    // language; previous is the mode before (-999 while a project opens, so everything is set again).
    virtual void ApplyDocumentMode(DocumentMode mode, int previous) {}
    virtual void ShowEditorStatus(EditorControl &editor) {}
    virtual void RememberRecentFile(const QString &path) {}
    virtual void FocusEditor(int tab) {}
    // A tab's file changed on disk or vanished (None: the notice goes).
    virtual void ShowDiskChange(int tab, DiskChange change) {}
    // Why a tab's document is open read-only ("" when it is not: the notice goes); a level file is
    // offered to the level viewer.
    virtual void ShowReadOnlyFile(int tab, const QString &why, bool levelFile) {}
    // The differences between a tab's text and its file, in a window over this one.
    virtual void ShowDifferences(int tab, const QString &differences) {}
};
