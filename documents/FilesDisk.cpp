// Files changed on disk by other programs: noticing, reloading, keeping one's own text, and asking
// once before a save writes over such a change.
#include "EditorControl.h"
#include "FileIO.h"
#include "FilesDocuments.h"
#include "MessageCatalogue.h"
#include "TextFile.h"
#include "AppGlobals.h"

#include <QObject>
#include <QWidget>

namespace {

bool holdsFile(const DocumentTable &documents, int tab)
{
    const DocumentTab &row = documents.row(tab);
    return documents.inUse(tab) && documents.disk(tab).loaded.known && !row.FileName.isEmpty()
           && row.FileName != documents.parts().paths.AppFolder;
}

void showChange(DocumentTable &documents, DocumentWindow &window, int tab, DiskChange change)
{
    documents.disk(tab).shown = change;
    window.ShowDiskChange(tab, change);
}

// The file holds other bytes than were loaded: an unchanged document takes them when the user asked
// for that, any other says so.
void fileChanged(DocumentTable &documents, DocumentWindow &window, int tab)
{
    if (documents.parts().settings.ReloadUnchangedFiles == 1 && !documents.editor(tab).Modified()
        && Files::ReloadFromDisk(documents, window, tab))
        return;
    showChange(documents, window, tab, DiskChange::Changed);
}

// The bytes of a file whose time alone changed were read and hashed.
void settleByHash(DocumentTable &documents, DocumentWindow &window, int tab, const DiskStamp &read)
{
    DocumentTable::DiskRecord &disk = documents.disk(tab);
    const DiskChange change = CompareByHash(disk.loaded, read);
    if (change == DiskChange::None) {
        // Touched, not changed: later checks compare with the new time and need no read.
        disk.loaded.modifiedMs = read.modifiedMs;
        if (disk.shown != DiskChange::None)
            showChange(documents, window, tab, DiskChange::None);
    } else if (change == DiskChange::Vanished) {
        showChange(documents, window, tab, DiskChange::Vanished);
    } else {
        fileChanged(documents, window, tab);
    }
}

}

namespace Files {

void NoteFileRead(DocumentTable &documents, DocumentWindow &window, int tab, const QString &path, const QByteArray &bytes)
{
    DocumentTable::DiskRecord &disk = documents.disk(tab);
    disk.loaded = StampOfBytes(path, bytes);
    disk.keepMine = false;
    if (disk.shown != DiskChange::None)
        showChange(documents, window, tab, DiskChange::None);
}

void CheckDisk(DocumentTable &documents, DocumentWindow &window, int tab)
{
    QObject *context = window.dialogParent();
    if (!holdsFile(documents, tab))
        return;
    const QString path = documents.row(tab).FileName;
    const DocumentTable::DiskRecord &disk = documents.disk(tab);
    const DiskChange change = CompareByStat(disk.loaded, StampOfFile(path));
    if (change == DiskChange::None) {
        if (disk.shown != DiskChange::None)
            showChange(documents, window, tab, DiskChange::None);
        return;
    }
    if (change == DiskChange::Vanished) {
        if (disk.shown != DiskChange::Vanished)
            showChange(documents, window, tab, DiskChange::Vanished);
        return;
    }
    const bool reloads = documents.parts().settings.ReloadUnchangedFiles == 1 && !documents.editor(tab).Modified();
    if (disk.shown == DiskChange::Changed && !reloads)
        return;
    if (change == DiskChange::Changed) {
        fileChanged(documents, window, tab);
        return;
    }
    // Same size, another time: the bytes tell, read here when small and on a worker when large, so
    // the window never waits for a long file.
    if (disk.loaded.size <= HashInPlaceLimit || !context) {
        settleByHash(documents, window, tab, StampFileNow(path));
        return;
    }
    if (disk.reading)
        return;
    documents.disk(tab).reading = true;
    const DiskStamp asked = disk.loaded;
    StampFileInBackground(path, context, [&documents, &window, tab, path, asked](const DiskStamp &read) {
        DocumentTable::DiskRecord &now = documents.disk(tab);
        now.reading = false;
        // The tab may hold another file or another load by now.
        if (documents.row(tab).FileName != path || now.loaded.hash != asked.hash || now.loaded.modifiedMs != asked.modifiedMs)
            return;
        settleByHash(documents, window, tab, read);
    });
}

void CheckAllDisks(DocumentTable &documents, DocumentWindow &window)
{
    for (int tab = 0; tab < TabCount; ++tab)
        CheckDisk(documents, window, tab);
}

bool ReloadFromDisk(DocumentTable &documents, DocumentWindow &window, int tab)
{
    if (!holdsFile(documents, tab))
        return false;
    const QString path = documents.row(tab).FileName;
    QByteArray bytes;
    const Result read = FileIO::ReadWholeFile(path, bytes, LargestDocumentBytes);
    if (!read.ok) {
        ShowMessage(documents.parts().messages, 131, path, read.reason);
        return false;
    }
    EditorControl &editor = documents.editor(tab);
    editor.ReloadFileBytes(bytes);
    NoteFileRead(documents, window, tab, path, bytes);
    Files::ShowReadOnlyState(documents, window, tab);
    if (tab == documents.currentTab())
        window.ShowEditorStatus(editor);
    return true;
}

void KeepMine(DocumentTable &documents, DocumentWindow &window, int tab)
{
    if (!holdsFile(documents, tab))
        return;
    DocumentTable::DiskRecord &disk = documents.disk(tab);
    // Later checks compare with the file as it is now; the text is no longer what any file holds.
    const DiskStamp now = StampOfFile(documents.row(tab).FileName);
    if (now.known)
        disk.loaded = now;
    disk.keepMine = true;
    showChange(documents, window, tab, DiskChange::None);
    documents.editor(tab).SetModified(true);
}

void ShowDiskDifferences(DocumentTable &documents, DocumentWindow &window, int tab)
{
    if (!holdsFile(documents, tab))
        return;
    const QString path = documents.row(tab).FileName;
    QByteArray bytes;
    const Result read = FileIO::ReadWholeFile(path, bytes);
    if (!read.ok) {
        ShowMessage(documents.parts().messages, 131, path, read.reason);
        return;
    }
    window.ShowDifferences(tab, LineDifferences(documents.editor(tab).Text(), DecodeTextFile(bytes),
                                                QStringLiteral("Quarlind: ") + path, QStringLiteral("On disk: ") + path));
}

bool ConfirmOverwrite(DocumentTable &documents, DocumentWindow &window, int tab)
{
    if (!holdsFile(documents, tab))
        return true;
    DocumentTable::DiskRecord &disk = documents.disk(tab);
    const QString path = documents.row(tab).FileName;
    DiskChange change = CompareByStat(disk.loaded, StampOfFile(path));
    // A save reads the file anyway when it makes its backup; a hash now costs no more.
    if (change == DiskChange::TimeOnly)
        change = CompareByHash(disk.loaded, StampFileNow(path));
    if (change == DiskChange::Vanished || (change == DiskChange::None && !disk.keepMine))
        return true;
    if (change == DiskChange::Changed)
        showChange(documents, window, tab, DiskChange::Changed);
    return ShowMessage(documents.parts().messages, 178, path) == QLatin1String("Save Anyway");
}

}
