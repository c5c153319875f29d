// Doubles of the services the main window is given, each doing the work a test hands it.
#pragma once
#include "ElementPicker.h"
#include "GameTools.h"
#include "MacroLanguage.h"

#include <functional>
#include <memory>
#include <utility>

// Lets a test stand in for window services by handing over functions. Most doubles keep a function
// taken by the constructor and call it from the service method they override; the helpers beside
// them wrap such a double in a shared_ptr to the service's base type. The alias windows differ:
// their work sits in public fields that may be set after construction. Where no check guards the
// call, the function must not be empty, since calling an empty std::function throws.
class FakeElementPicker : public ElementPicker {
public:
    FakeElementPicker(std::function<int(int tab)> preview, std::function<void()> edit)
        : m_preview(std::move(preview)), m_edit(std::move(edit))
    {
    }
    // Work not handed over does nothing: a preview then reports a picture shown.
    int PreviewElementAtCaret(int tab) override { return m_preview ? m_preview(tab) : 1; }
    void EditElementAtCaret() override
    {
        // The helper's default for this work is an empty function, so a test that only previews
        // gets here with nothing to call.
        if (m_edit)
            m_edit();
    }

private:
    std::function<int(int tab)> m_preview;
    std::function<void()> m_edit;
};
inline std::shared_ptr<ElementPicker> ElementPickerDoing(std::function<int(int tab)> preview,
                                                         std::function<void()> edit = {})
{
    return std::make_shared<FakeElementPicker>(std::move(preview), std::move(edit));
}

class FakeFramePicker : public FramePickerService {
public:
    explicit FakeFramePicker(std::function<void()> show) : m_show(std::move(show)) {}
    void ShowFramePicker() override { m_show(); }

private:
    std::function<void()> m_show;
};
// The default is a lambda that does nothing, not an empty function: ShowFramePicker calls its work
// without checking it.
inline std::shared_ptr<FramePickerService> FramePickerDoing(std::function<void()> show = [] {})
{
    return std::make_shared<FakeFramePicker>(std::move(show));
}

class FakeGameTools : public GameTools {
public:
    explicit FakeGameTools(std::function<void(int index)> extract) : m_extract(std::move(extract)) {}
    void RunRndWithLog(int index) override { m_extract(index); }

private:
    std::function<void(int index)> m_extract;
};
inline std::shared_ptr<GameTools> GameToolsDoing(std::function<void(int index)> extract)
{
    return std::make_shared<FakeGameTools>(std::move(extract));
}

using MacroRunWork = std::function<void(EditorControl &editor, const QString &source)>;
class FakeMacroLanguage : public MacroLanguage {
public:
    explicit FakeMacroLanguage(MacroRunWork run) : m_run(std::move(run)) {}
    // The editor is passed on by reference, so the work can change the same editor that the caller
    // holds.
    void RunMacro(EditorControl &editor, const QString &source) override { m_run(editor, source); }

private:
    MacroRunWork m_run;
};
inline std::shared_ptr<MacroLanguage> MacroLanguageDoing(MacroRunWork run)
{
    return std::make_shared<FakeMacroLanguage>(std::move(run));
}

class FakeMacroEditor : public MacroEditorLauncher {
public:
    explicit FakeMacroEditor(std::function<void()> show) : m_show(std::move(show)) {}
    void ShowMacroEditor() override { m_show(); }

private:
    std::function<void()> m_show;
};
inline std::shared_ptr<MacroEditorLauncher> MacroEditorDoing(std::function<void()> show)
{
    return std::make_shared<FakeMacroEditor>(std::move(show));
}

// Alias windows of no window system: the calls a test cares about run its work; the keys stay
// unavailable.
class FakeAliasWindows : public AliasWindows {
public:
    void AllAliasWindows(int mode) override
    {
        // Both fields start empty, so a call that the test gave no work for is ignored.
        if (allAliasWindows)
            allAliasWindows(mode);
    }
    // Stays false even after the work for AllAliasWindows has run; the double keeps no state of
    // windows.
    bool AnyAliasWindowAlive() override { return false; }
    void MakeCurrentWindowTopmost() override
    {
        if (makeCurrentWindowTopmost)
            makeCurrentWindowTopmost();
    }
    MacroKeyState ReadMacroKeys() override { return {{}, NoWindowSystemText}; }

    std::function<void(int mode)> allAliasWindows;
    std::function<void()> makeCurrentWindowTopmost;
};
