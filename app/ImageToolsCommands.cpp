// The image tools reach the main window through one small host, and open as its modal windows.
#include "ImageToolsCommands.h"

#include "ClassicSheetHook.h"
#include "EditorControl.h"
#include "FileListBox.h"
#include "GameDumps.h"
#include "GameSheet.h"
#include "ImageToolsHost.h"
#include "QsciEditor.h"
#include "AppGlobals.h"
#include "frmAVI2BMP.h"
#include "frmMakePreview.h"
#include "frmPCXLab.h"
#include "frmmain.h"

#include <QTabWidget>
#include <memory>

namespace {

class MainWindowHost : public ImageToolsHost {
public:
    explicit MainWindowHost(frmmain &window) : m_window(window) {}

    // Copies the lines of the tab that is current at the call; later edits or a change of tab
    // don't alter a list already handed out.
    QStringList EditorLines() const override
    {
        const EditorControl &editor = *m_window.currentEditor();
        QStringList lines;
        const int count = editor.LineCount();
        lines.reserve(count);
        for (int line = 0; line < count; ++line)
            lines.append(editor.GetLine(line));
        return lines;
    }
    const CurrentDocument &Document() const override { return m_window.documents(); }
    QString CurrentTabCaption() const override
    {
        return m_window.documents().caption(m_window.documents().currentTab());
    }
    QString ExtraFolder() const override { return m_window.extraFileList()->path(); }
    void RefreshFileLists() override
    {
        // The same three lists feed the underlining set up in InstallConfToolsCommands, so a
        // refresh that changes their models also sets off its rechecks.
        for (FileListBox *list : {m_window.PCXBrowser(), m_window.extraFileList(), m_window.rndFileList()})
            list->Refresh();
    }
    QWidget *OwnerWindow() const override { return &m_window; }

private:
    frmmain &m_window;
};

}

void InstallImageToolsCommands(frmmain &window, AppGlobals &g)
{
    // Each handler holds a share of the host, which therefore lives as long as the last of them.
    // The host itself only refers to the window and must not be used after it.
    const auto host = std::make_shared<MainWindowHost>(window);
    window.setCommandHandler(Cmd::mnuRNDLevPal, [&g, host] {
        // The dialog lives on the stack: exec returns once it is closed, and the host captured by
        // the handler outlasts it.
        frmMakePreview maker(g, g, g, *host, host->OwnerWindow());
        maker.exec();
    });
    window.setCommandHandler(Cmd::mnuExtraPCXLab, [&g, host] {
        frmPCXLab lab(g, g, *host, host->OwnerWindow());
        lab.exec();
    });
    window.setCommandHandler(Cmd::mnuExtraAVI, [&g, host] {
        frmAVI2BMP avi(g, g, *host, host->OwnerWindow());
        avi.exec();
    });
    new ClassicSheetHook(&window, [&g, host](bool onRequest) {
        // The flag only selects the kind of request, true for OnRequest and false for Automatic; a
        // new GameDumpRunner is made for each drawing.
        GameSheet::DrawWithProgress(g, g, g, host->OwnerWindow(),
                                    onRequest ? GameSheet::Request::OnRequest : GameSheet::Request::Automatic,
                                    GameDumpRunner(g, g, g));
    });
}
