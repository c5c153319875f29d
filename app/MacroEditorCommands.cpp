// The macro editor reaches the main window through its narrow host; the window opens it on request.
#include "MacroEditorCommands.h"

#include "MacroEditorHost.h"
#include "QsciEditor.h"
#include "frmMacroEdit.h"
#include "frmmain.h"

#include <memory>

namespace {

class MainWindowMacroEditorHost : public MacroEditorHost {
public:
    explicit MainWindowMacroEditorHost(frmmain &window) : m_window(window) {}

    AppGlobals &state() override { return m_window.state(); }
    IMacroHost &macroHost() override { return m_window; }
    void hideMainWindow() override { m_window.hide(); }
    void showMainWindow() override
    {
        m_window.setEnabled(true);
        m_window.show();
        m_window.currentEditor()->setFocus();
    }
    modWindows::WindowModule *windowAliases() override { return m_window.WindowAliases; }
    bool anyAliasWindowAlive() override
    {
        const std::shared_ptr<AliasWindows> &aliases = m_window.aliasWindows();
        return aliases && aliases->AnyAliasWindowAlive();
    }
    void startHelp(const QStringList &arguments) override { m_window.StartHelp(arguments); }

private:
    frmmain &m_window;
};

class MacroEditorWindow : public MacroEditorLauncher {
public:
    explicit MacroEditorWindow(frmmain &window) : m_host(std::make_shared<MainWindowMacroEditorHost>(window)) {}

    void ShowMacroEditor() override { (new frmMacroEdit(*m_host))->show(); }

private:
    std::shared_ptr<MainWindowMacroEditorHost> m_host;
};

}

void InstallMacroEditor(frmmain &window)
{
    window.setMacroEditor(std::make_shared<MacroEditorWindow>(window));
}
