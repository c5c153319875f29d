// Saving the current document, with numbered backups beside it.
#include "EditorHelpers.h"
#include "Files.h"
#include "FilesDocuments.h"
#include "MessageCatalogue.h"
#include "QsciEditor.h"
#include "Recent.h"
#include "Z_ModCmnDlg.h"
#include "a__Variables.h"
#include "frmmain.h"
#include "modFSO.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTabWidget>

namespace Files {

// Writes the current document to its file, first copying the old file to a numbered backup if that
// option is on. SaveFile takes the known name or falls back to SaveFileAs, and both end in
// WriteFile. WriteFile also settles what happens to other tabs that hold the target file. SaveFile
// and SaveFileAs return nothing, so a caller sees the outcome only in the editor's modified flag.
QString BackupName(const QString &documentPath, int number)
{
    return documentPath + u'_' + PadThreeDigits(number) + QStringLiteral(".QuarlindBackup");
}

bool MakeBackup(frmmain &window)
{
    AppGlobals &g = window.state();
    const QString document = g.CurrentFolder + g.CurrentFileName;
    int number = 0;
    // Takes the first free number from 0, so no backup is overwritten: with 0 and 1 present the
    // copy gets 2, and a gap is filled first.
    while (QFileInfo::exists(BackupName(document, number)))
        ++number;
    const Result copied = FileIO::CopyFileAtomically(document, BackupName(document, number));
    if (!copied.ok)
        return ShowMessage(g, 133, document, copied.reason) == QLatin1String("Save Anyway");
    return true;
}

void SaveFile(frmmain &window)
{
    AppGlobals &g = window.state();
    if (g.CurrentFileName.isEmpty()) {
        SaveFileAs(window);
        return;
    }
    if (g.BackupOnSave == 1 && !MakeBackup(window))
        return;
    WriteFile(window, g.CurrentFolder + g.CurrentFileName);
}

void SaveFileAs(frmmain &window)
{
    AppGlobals &g = window.state();
    const QString path = Z_ModCmnDlg::ShowFileDialog(
        &window, {QStringLiteral("Save file as"), GetFileFilter(), DialogStartFolder(g),
                  g.ConfNames[g.EditorMode], true});
    if (path.isEmpty())
        return;
    QApplication::processEvents();
    WriteFile(window, path);
}

bool WriteFile(frmmain &window, const QString &path)
{
    AppGlobals &g = window.state();
    const int current = window.currentTab();
    const QString fullPath = QDir::cleanPath(QFileInfo(modFSO::ToInternalPath(path)).absoluteFilePath());
    // Saving to the tab's own file skips the overwrite question and the search of other tabs.
    const bool ownFile = SamePath(fullPath, g.Tabs[current].FileName);
    QList<int> others;
    if (!ownFile) {
        if (modFSO::FileExists(fullPath) && ShowMessage(g, 9) == QLatin1String("Cancel"))
            return false;
        // Another tab holding this file is closed; its unsaved changes are not thrown away unasked.
        for (int i = 0; i < TabCount; ++i) {
            if (i == current || !SamePath(g.Tabs[i].FileName, fullPath))
                continue;
            if (window.txt(i)->Modified() && ShowMessage(g, 8) == QLatin1String("Cancel"))
                return false;
            // Only noted for now: the tabs are cleared after the write has succeeded, so a cancel
            // or a failed write leaves them untouched.
            others.append(i);
        }
    }
    QsciEditor *editor = window.currentEditor();
    const Result saved = editor->SaveFile(fullPath);
    if (!saved.ok) {
        ShowMessage(g, 132, fullPath, saved.reason);
        return false;
    }
    if (!ownFile) {
        // Keeps ActivateTab from running while tabs are hidden and the saved one is selected
        // again; it would reload the folder and name from a row that still has the old path.
        frmmain::QuietTabChanges quiet(window);
        for (int i : others)
            ClearTab(window, i);
        window.ssTxtWindows()->setCurrentIndex(current);
        g.CurrentTab = current;
        SetCurrentDocument(window, fullPath);
    }
    Recent::AddRecentFile(window, fullPath);
    return true;
}

}
