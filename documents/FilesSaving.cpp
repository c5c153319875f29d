// Saving the current document, with numbered backups beside it.
#include "EditorControl.h"
#include "FileIO.h"
#include "Files.h"
#include "FilesDocuments.h"
#include "MessageCatalogue.h"
#include "Z_ModCmnDlg.h"
#include "AppGlobals.h"
#include "modFSO.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace Files {

// The suffix goes after the whole path, extension included, so a backup lands in the document's
// own folder and documents that differ only in extension keep separate backups.
QString BackupName(const QString &documentPath, int number)
{
    return documentPath + u'_' + PadThreeDigits(number) + QStringLiteral(".QuarlindBackup");
}

// Copies the file as it stands on disk, not the editor's text, so it has to run before the save
// overwrites it.
bool MakeBackup(MessageBoxFields &messages, const QString &document)
{
    int number = 0;
    // Takes the lowest free number, so no existing backup is overwritten; a gap is filled first:
    // with 0 and 2 present, the copy becomes 1.
    while (FileIO::StatPath(BackupName(document, number)).exists)
        ++number;
    const Result copied = FileIO::CopyFileAtomically(document, BackupName(document, number));
    // Any answer other than "Save Anyway" counts as a refusal, and SaveFile then stops before
    // writing.
    if (!copied.ok)
        return ShowMessage(messages, 133, document, copied.reason) == QLatin1String("Save Anyway");
    return true;
}

void SaveFile(DocumentTable &documents, DocumentWindow &window)
{
    if (documents.currentFileName().isEmpty()) {
        SaveFileAs(documents, window);
        return;
    }
    if (documents.parts().settings.BackupOnSave == 1 && !MakeBackup(documents.parts().messages, documents.currentPath()))
        return;
    WriteFile(documents, window, documents.currentPath());
}

void SaveFileAs(DocumentTable &documents, DocumentWindow &window)
{
    const QString path = Z_ModCmnDlg::ShowFileDialog(
        window.dialogParent(), {QStringLiteral("Save file as"), GetFileFilter(), DialogStartFolder(documents),
                                documents.parts().languages.ConfNames[documents.currentMode()], true});
    if (path.isEmpty())
        return;
    QApplication::processEvents();
    WriteFile(documents, window, path);
}

// Every question comes before the write, and tabs change only after it succeeds, so a cancel or a
// failed write leaves all tabs as they were.
bool WriteFile(DocumentTable &documents, DocumentWindow &window, const QString &path)
{
    MessageBoxFields &messages = documents.parts().messages;
    const int current = documents.currentTab();
    const QString fullPath = QDir::cleanPath(QFileInfo(modFSO::ToInternalPath(path)).absoluteFilePath());
    const bool ownFile = SamePath(fullPath, documents.row(current).FileName);
    QList<int> others;
    if (ownFile && !ConfirmOverwrite(documents, window, current))
        return false;
    if (!ownFile) {
        if (modFSO::FileExists(fullPath) && ShowMessage(messages, 9) == QLatin1String("Cancel"))
            return false;
        // Another tab holding this file is closed; its unsaved changes are not thrown away unasked.
        for (int i = 0; i < TabCount; ++i) {
            if (i == current || !SamePath(documents.row(i).FileName, fullPath))
                continue;
            if (documents.editor(i).Modified() && ShowMessage(messages, 8) == QLatin1String("Cancel"))
                return false;
            // Only noted here: clearing the tab now would lose its text if a later question is
            // cancelled or the write fails.
            others.append(i);
        }
    }
    EditorControl &editor = documents.currentEditor();
    QByteArray written;
    const Result saved = editor.SaveFile(fullPath, &written);
    if (!saved.ok) {
        ShowMessage(messages, 132, fullPath, saved.reason);
        return false;
    }
    if (!ownFile) {
        // Lives to the end of this block, covering both the clearing of the other tabs and the
        // reselection below.
        DocumentTable::QuietChanges quiet(documents);
        for (int i : others)
            ClearTab(documents, i);
        // Clearing tabs can move the selection, and SetCurrentDocument works on the current tab,
        // so the saved one is made current again first.
        documents.selectTab(current);
        documents.setCurrentTab(current);
        SetCurrentDocument(documents, window, fullPath);
    }
    // Hands over the bytes just written, so later disk checks compare against this save and not
    // the earlier load.
    NoteFileRead(documents, window, current, fullPath, written);
    window.RememberRecentFile(fullPath);
    return true;
}

}
