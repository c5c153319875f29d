// A scripted macro host for tests: messages go through the real catalogue with a recording
// presenter; answers, Esc and the test-run controls are set by the test.
#pragma once
#include "EditorBuffer.h"
#include "FakeWindowSystem.h"
#include "IMacroHost.h"
#include "Macro.h"
#include "MacroTestRows.h"
#include "MessageCatalogue.h"
#include "ScopedSeam.h"
#include "a__Variables.h"
#include "modWindows.h"

#include <QTemporaryDir>
#include <deque>
#include <vector>

struct HostMessage {
    int number;
    QString title, text;
};

class FakeMacroHost : public IMacroHost {
public:
    explicit FakeMacroHost(AppGlobals &g) : m_g(g) {}

    QString showMessage(int number, const QString &A, const QString &B) override
    {
        m_current = number;
        const QString answer = ShowMessage(m_g, number, A, B);
        m_current = -1;
        return answer;
    }
    void pumpEvents() override
    {
        ++pumps;
        if (escAfterPumps > 0 && pumps == escAfterPumps)
            m_g.MacroStopFlag = true;
    }
    void setRunEditorVisible(bool visible) override { editorVisible = visible; }
    void setRunWindowEnabled(bool enabled) override { windowEnabled = enabled; }
    void hideProgressBar() override { progressBarVisible = false; }
    EditorControl *programEditor() override { return &program; }
    bool stepMode() const override { return step; }
    void setStepMode(bool on) override { step = on; }
    void showStepLine(int line) override { stepLines.push_back(line); }
    void showErrorLine(int line) override { errorLine = line; }
    bool watchListVisible() const override { return watchVisible; }
    void setWatchList(const QStringList &lines) override { watch = lines; }
    void setMainWindowVisible(bool visible) override { mainWindowShown.push_back(visible); }

    std::vector<int> numbers() const
    {
        std::vector<int> out;
        for (const HostMessage &m : messages)
            out.push_back(m.number);
        return out;
    }

    std::deque<QString> answers;  // pressed captions in order; none left: the first button
    std::vector<HostMessage> messages;
    EditorBuffer program;
    int pumps = 0, escAfterPumps = 0;
    bool editorVisible = false, windowEnabled = false, progressBarVisible = true;
    bool step = false, watchVisible = false;
    std::vector<int> stepLines;
    int errorLine = -1;
    QStringList watch;
    std::vector<bool> mainWindowShown;  // every hide (false) and show (true) of the main window

private:
    AppGlobals &m_g;
    int m_current = -1;  // -1: shown past the host, as the zip driver does
    ScopedSeam<decltype(Seams::message)> m_seam{TheProcessState().seams.message, [this](AppGlobals &shown) {
        messages.push_back({m_current, shown.MsgTitle, shown.MsgText});
        shown.MsgResult = answers.empty() ? shown.MsgButtons.section(u'_', 0, 0) : answers.front();
        if (!answers.empty())
            answers.pop_front();
    }};
};

// One run's surroundings: globals, host, output editor, work folder and the words to run with.
struct MacroRig {
    MacroRig() : host(g) { g.NagFlags.fill(1); }
    bool run(const QString &source)
    {
        return Macro::RunMacro(session, {g, host, commands, work.path() + u'/', nullptr, &windows}, editor, source);
    }
    bool runTest(const QString &program)
    {
        host.program.SetText(program);
        return run(Macro::TestRunSource);
    }
    // A context over the rig's state for calling the language's functions directly.
    Macro::MacroContext context(const QString &source = Macro::TestRunSource)
    {
        return {session.run, session.keep, g, host, editor, source, commands, nullptr, &windows};
    }
    AppGlobals g;
    FakeMacroHost host;
    MacroSession session;
    Macro::MacroCommandTable commands = TestCommands();
    FakeWindowSystem windowSystem;
    modWindows::WindowModule windows{windowSystem};
    EditorBuffer editor;
    QTemporaryDir work;
};
