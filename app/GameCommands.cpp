// The game operations reach the main window through one host; one game runs at a time.
#include "GameCommands.h"

#include "EditorModes.h"
#include "FileIO.h"
#include "FilesDocuments.h"
#include "MessageCatalogue.h"
#include "MacroChoice.h"
#include "MiscFunctions_game.h"
#include "QsciEditor.h"
#include "frmLVLManager.h"
#include "frmMacroMulti.h"
#include "AppGlobals.h"
#include "frmmain.h"

#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Entries and toolbar buttons that start the game, off while it runs.
const CommandId GameEntries[] = {Cmd::mnuRndLaunch, Cmd::mnuRndFastLoad, Cmd::mnuRndErrLog, Cmd::mnuRNDlevMan,
                                 Cmd::mnuExtractFromRND, Cmd::mnuRndExtract_1, Cmd::mnuRndExtract_2,
                                 Cmd::mnuRndExtract_3, Cmd::mnuRndExtract_4, Cmd::mnuRndExtract_5,
                                 Cmd::mnuRndExtract_6};
const char *const GameButtons[] = {"run_rnd", "run_rnd_fast", "view_error_log", "extract_rnd", "rnd_levman"};

class MainWindowGameHost : public GameHost {
public:
    MainWindowGameHost(frmmain &window, AppGlobals &g, std::function<void()> entriesBack)
        : m_window(window), m_g(g), m_entriesBack(std::move(entriesBack))
    {
    }

    void StopAllPlayback() override { m_window.StopAllPlayback(); }
    void SetMainEnabled(bool on) override { m_window.setEnabled(on); }
    void SetGameEntriesEnabled(bool on) override
    {
        if (on) {
            m_entriesBack();
            // The submenu has no command of its own that the window would turn back on.
            if (QAction *submenu = m_window.action(Cmd::mnuExtractFromRND))
                submenu->setEnabled(true);
            return;
        }
        for (CommandId name : GameEntries)
            if (QAction *entry = m_window.action(name))
                entry->setEnabled(false);
        for (const char *tag : GameButtons)
            if (QAction *button = m_window.toolbarButton(QStringLiteral("tbRnD"), QLatin1String(tag)))
                button->setEnabled(false);
    }
    EditorControl *CurrentEditor() override { return m_window.currentEditor(); }
    EditorControl *ScratchEditor() override { return &m_window.txtBuffer(); }
    QString CurrentTabCaption() const override
    {
        return m_window.documents().caption(m_window.documents().currentTab());
    }
    const CurrentDocument &Document() const override { return m_window.documents(); }
    void SetEditorMode(int mode) override { ::SetEditorMode(m_window, DocumentMode(mode)); }
    void FocusCurrentEditor() override
    {
        if (QWidget *editor = m_window.currentEditor()->Widget())
            editor->setFocus();
    }
    // A document of a file put back shows the file again; one holding the user's changes is asked
    // about and, when kept, stays marked as changed.
    void FilesPutBack(const QStringList &paths) override
    {
        DocumentTable &documents = m_window.documents();
        AppGlobals &g = m_g;
        for (int tab = 0; tab < TabCount; ++tab) {
            const QString file = documents.row(tab).FileName;
            if (!documents.inUse(tab) || std::none_of(paths.begin(), paths.end(), [&file](const QString &path) {
                    return Files::SamePath(file, path);
                }))
                continue;
            EditorControl &editor = documents.editor(tab);
            if (documents.isModified(tab) && ShowMessage(g, 165, file) != QLatin1String("Reload")) {
                editor.SetModified(true);
                continue;
            }
            QByteArray bytes;
            if (const Result read = FileIO::ReadWholeFile(file, bytes); !read.ok) {
                ShowMessage(g, 131, file, read.reason);
                editor.SetModified(true);
                continue;
            }
            editor.OpenFileBytes(bytes);
            editor.SetModified(false);
            // What the tab holds is what the file holds again: no change by another program to show.
            Files::NoteFileRead(documents, m_window, tab, file, bytes);
        }
    }

private:
    frmmain &m_window;
    AppGlobals &m_g;
    std::function<void()> m_entriesBack;
};

// Extracting runs on the window's game host; the host, which gives these tools back after a run, is
// only looked at, so the two do not keep each other.
class WindowGameTools : public GameTools {
public:
    explicit WindowGameTools(AppGlobals &g) : m_g(g) {}
    void setHost(const std::shared_ptr<MainWindowGameHost> &host) { m_host = host; }

    void RunRndWithLog(int index) override
    {
        if (const auto host = m_host.lock(); host && !m_g.RndRunning)
            MiscFunctions::RunRndWithLog(m_g, m_g, m_g, *host, index);
    }

private:
    AppGlobals &m_g;
    std::weak_ptr<MainWindowGameHost> m_host;
};

}

std::function<void()> InstallGameCommands(frmmain &window, AppGlobals &g)
{
    // Giving the game tools again makes the window apply every entry's availability afresh, which
    // turns the game entries back on after a run (within what the document's mode allows).
    const auto tools = std::make_shared<WindowGameTools>(g);
    const auto host = std::make_shared<MainWindowGameHost>(window, g, [&window, tools] { window.setGameTools(tools); });
    tools->setHost(host);
    window.setGameTools(tools);
    const auto idle = [&g] { return !g.RndRunning; };
    window.setCommandHandler(Cmd::mnuRndLaunch, [&g, host] { MiscFunctions::RunRnd(g, g, g, *host, 0, false); },
                             idle);
    window.setCommandHandler(
        Cmd::mnuRndFastLoad, [&g, host] { MiscFunctions::FastLaunch(g, g, g, *host, g.DisableSoundLaunch == 1, g.Random); },
        idle);
    window.setCommandHandler(Cmd::mnuRndErrLog, [&g, host] { MiscFunctions::ShowRndErrorLog(g, g, g, *host); },
                             idle);
    window.setCommandHandler(Cmd::mnuRNDlevMan, [&window, &g, host] {
        if (!MiscFunctions::CheckRndPath(g, g))
            return;
        QStringList openFiles;
        for (int tab = 0; tab < TabCount; ++tab)
            if (const QString &file = window.documents().row(tab).FileName; !file.isEmpty())
                openFiles << file;
        MiscFunctions::GameLauncher launcher(g, g, g, *host);
        frmLVLManager manager(LevelManager::PathsOf(g, g), g, g, launcher, openFiles, &window);
        manager.ShowArchiveContents = [&g, &manager](const QString &title) {
            frmMacroMulti::Choose(Macro::ZipTreeRequest(std::exchange(g.ZipListFile, {}), title), &manager);
        };
        manager.exec();
    }, idle);
    // A fast launch that Quarlind did not live to finish is offered for restoring once the window is up.
    return [&g, host] { MiscFunctions::OfferFastLaunchRestore(g, g, *host); };
}
