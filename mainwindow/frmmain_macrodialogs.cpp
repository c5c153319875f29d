// The windows that macro words show over the main window: the choice dialog and pause strip, the ask
// dialogs, the frame picker, the zip wait window, and the save of the current document.
#include "FilesDocuments.h"
#include "MiscFunctions.h"
#include "Z_ModCmnDlg.h"
#include "Z_freeimage.h"
#include "AppGlobals.h"
#include "frmMacroMulti.h"
#include "frmMacroPause.h"
#include "frmZip.h"
#include "frmmain.h"
#include "modFSO.h"

MacroChoiceResult frmmain::showChoiceDialog(const MacroChoiceRequest &request)
{
    return frmMacroMulti::Choose(request, this, m_g.KeywordArrays[Graphics]);
}

void frmmain::showPauseWindow(const QString &message, int intervalMs)
{
    std::function<void()> bringUp;
    if (const std::shared_ptr<AliasWindows> aliases = m_aliasWindows)
        bringUp = [aliases] { aliases->MakeCurrentWindowTopmost(); };
    frmMacroPause::Pause(message, intervalMs, this, bringUp);
}

QString frmmain::inputBox(const QString &prompt, const QString &title, const QString &text)
{
    return Z_ModCmnDlg::InputBox(this, title, prompt, text);
}

QString frmmain::fileDialog(const Z_ModCmnDlg::FileDialogRequest &request)
{
    return Z_ModCmnDlg::ShowFileDialog(this, request);
}

QString frmmain::browseForFolder(const QString &title)
{
    return Z_ModCmnDlg::BrowseForFolder(this, title);
}

void frmmain::showFramePicker()
{
    if (m_framePicker)
        m_framePicker->ShowFramePicker();
}

bool frmmain::pictureReadable(const QString &path)
{
    return !Z_freeimage::ReadPicture(path).isNull();
}

Result frmmain::runZipWindow(int zmode, const QString &file, const QString &archive, const QString &folder)
{
    frmZip window(m_g, this);
    window.setZmode(zmode);
    window.setZfile(file);
    window.setZZip(archive);
    window.setZDest(folder);
    window.setZKeepCase(true);
    window.exec();
    return window.outcome();
}

// The backup copies the file about to be replaced; the document's folder and name change only with
// a written file.
bool frmmain::saveDocument(const QString &path)
{
    if (m_g.BackupOnSave == 1 && modFSO::FileExists(path)) {
        const QString document = MiscFunctions::GetFolderPart(path) + MiscFunctions::GetFileNamePart(path, true);
        if (!Files::MakeBackup(m_g, document))
            return false;
    }
    return Files::WriteFile(*m_documents, *this, path);
}
