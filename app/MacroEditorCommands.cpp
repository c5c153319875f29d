// The macro editor reaches the main window through its narrow host; the window opens it on request.
#include "MacroEditorCommands.h"

#include "AppGlobals.h"
#include "MacroEditorHost.h"
#include "QsciEditor.h"
#include "frmMacroEdit.h"
#include "frmmain.h"

#include <memory>

namespace {

class MainWindowMacroEditorHost : public MacroEditorHost {
public:
    MainWindowMacroEditorHost(frmmain &window, AppGlobals &g) : m_window(window), m_g(g) {}

    MacroStateParts state() override { return m_g; }
    IMacroHost &macroHost() override { return m_window; }
    void hideMainWindow() override { m_window.hide(); }
    void showMainWindow() override
    {
        // Enabling and showing come before the focus, since a disabled widget can't take it.
        m_window.setEnabled(true);
        m_window.show();
        m_window.currentEditor()->setFocus();
    }
    modWindows::WindowModule *windowAliases() override { return m_window.WindowAliases; }
    bool anyAliasWindowAlive() override
    {
        const std::shared_ptr<AliasWindows> &aliases = m_window.aliasWindows();
        // The pointer may be null, which counts as no alias window being alive.
        return aliases && aliases->AnyAliasWindowAlive();
    }
    void startHelp(const QStringList &arguments) override { m_window.StartHelp(arguments); }

private:
    frmmain &m_window;
    AppGlobals &m_g;
};

class MacroEditorWindow : public MacroEditorLauncher {
public:
    MacroEditorWindow(frmmain &window, AppGlobals &g) : m_host(std::make_shared<MainWindowMacroEditorHost>(window, g)) {}

    // show returns at once, so the editor stays open after this call. It is given a reference to
    // the host and no share of it; the launcher, and with it m_host, has to outlive each editor it
    // opens.
    void ShowMacroEditor() override { (new frmMacroEdit(*m_host))->show(); }

private:
    std::shared_ptr<MainWindowMacroEditorHost> m_host;
};

}

void InstallMacroEditor(frmmain &window, AppGlobals &g)
{
    // The window holds the launcher from here on, which keeps the host alive between openings.
    window.setMacroEditor(std::make_shared<MacroEditorWindow>(window, g));
}
