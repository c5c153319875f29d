// Previews from the side panel's file lists by the document's mode: pictures, sounds, tunes and levels.
#include "FileListBox.h"
#include "MessageCatalogue.h"
#include "MiscFunctions.h"
#include "PicturePreview.h"
#include "QsciEditor.h"
#include "SoundPlayer.h"
#include "WindowInputBlock.h"
#include "AppGlobals.h"
#include "frmmain.h"
#include "modFSO.h"

void frmmain::StopAllPlayback()
{
    if (m_players)
        m_players->StopAllPlayback();
}

// A double click sets the frame picker's inputs for full editing of the picture from that list.
void frmmain::FileList_DblClick(int source)
{
    m_g.GraphicBlockLoaded = false;
    if (source != 1)
        m_g.GraphicBlock.pcx.clear();
    m_g.GraphicBlockFound.fill(1);
    m_g.QuickPreviewMode = false;
    m_g.PcxSource = source;
    PreviewMediaFile();
}

// Sounds, tunes and levels always come from the Base list, the only one that lists them.
void frmmain::PreviewMediaFile()
{
    FileListBox *const lists[3] = {m_PCXBrowser, m_extraFileList, m_rndFileList};
    if (m_g.PcxSource >= 1 && m_g.PcxSource <= 3) {
        const FileListBox *list = lists[m_g.PcxSource - 1];
        m_g.PcxFileName = list->selectedName();
        m_g.SavedListIndexes[size_t(m_g.PcxSource - 1)] = list->ListIndex();
    }
    const QString baseName = m_PCXBrowser->selectedName();
    const QString baseFile = baseName.isEmpty() ? QString() : m_documents->currentFolder() + baseName;
    switch (m_documents->currentMode()) {
    case Graphics:
    case HelpText:
    case HelpAnim:
    case EditorSetup:
        if (m_g.PcxFileName.isEmpty())
            return;
        showPicture();
        break;
    case Sounds:
        if (!baseFile.isEmpty())
            PlayMediaPlayer(baseFile);
        break;
    case Music:
        if (baseFile.isEmpty() || !m_players)
            break;
        if (MusicPlayerFor(baseName) == PlayerKind::Media) {
            m_players->ModPlugin1().stop();
            PlayMediaPlayer(baseFile);
        } else {
            m_players->MediaPlayer1().stop();
            playOn(m_players->ModPlugin1(), baseFile);
        }
        break;
    case LevelInfo:
        if (!baseFile.isEmpty() && !showLevel(baseFile))
            return;
        break;
    case Text:
        break;
    }
    currentEditor()->setFocus();
}

void frmmain::PlayMediaPlayer(const QString &file)
{
    if (m_players)
        playOn(m_players->MediaPlayer1(), file);
}

// The sound plays on by itself; one that cannot be played says so.
void frmmain::playOn(SoundPlayer &player, const QString &file)
{
    if (!player.open(file).ok || !player.play().ok)
        ShowMessage(m_g, 112);
}

void frmmain::showPicture()
{
    if (m_framePicker) {
        m_framePicker->ShowFramePicker();
        return;
    }
    // The lists' folders, as the frame picker reads PcxSource; another source names its own.
    const QString folders[3] = {m_documents->currentFolder(), m_extraFileList->path(), m_rndFileList->path()};
    const int source = m_g.PcxSource;
    const QString folder = source >= 1 && source <= 3 ? folders[source - 1] : QString();
    PicturePreview preview(folder + m_g.PcxFileName, this);
    if (!preview.loaded()) {
        ShowMessage(m_g, 100);
        return;
    }
    preview.exec();
}

// The viewer gets the level's path as its one argument; the window waits for it taking no input, and
// takes it again however the viewer ends or fails to start.
bool frmmain::showLevel(const QString &levelPath)
{
    const QString viewer = m_g.AppFolder + QStringLiteral("tessarine");
    if (!modFSO::FileExists(viewer)) {
        ShowMessage(m_g, 35);
        return false;
    }
    const MiscFunctions::ProcessResult result = [&] {
        const WindowInputBlock waiting(*this);
        return MiscFunctions::ShellAndWait(viewer, QStringList{levelPath}, MiscFunctions::WindowNormal);
    }();
    if (!result.started)
        ShowMessage(m_g, 151, viewer, result.error);
    return true;
}
