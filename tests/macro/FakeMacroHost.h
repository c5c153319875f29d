// A scripted macro host for tests: messages go through the real catalogue with a recording
// presenter; answers, Esc and the test-run controls are set by the test.
#pragma once
#include "EditorBuffer.h"
#include "IMacroHost.h"
#include "Macro.h"
#include "MacroTestRows.h"
#include "MessageCatalogue.h"
#include "ScopedSeam.h"
#include "a__Variables.h"

#include <QFileInfo>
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
    void setRunWindowEnabled(bool enabled) override
    {
        windowEnabled = enabled;
        log << (enabled ? QStringLiteral("window enabled") : QStringLiteral("window disabled"));
    }
    void hideProgressBar() override
    {
        progressBarVisible = false;
        log << QStringLiteral("progress hidden");
    }
    EditorControl *programEditor() override { return &program; }
    bool stepMode() const override { return step; }
    void setStepMode(bool on) override
    {
        step = on;
        log << (on ? QStringLiteral("step on") : QStringLiteral("step off"));
    }
    void showStepLine(int line) override { stepLines.push_back(line); }
    void showErrorLine(int line) override { errorLine = line; }
    bool watchListVisible() const override { return watchVisible; }
    void setWatchList(const QStringList &lines) override { watch = lines; }

    // The macro's own message box, the progress bar, sounds and keys: scripted, and logged in order.
    QString PresentMessage(const MacroMessageFields &f) override
    {
        log << QStringLiteral("message %1|%2|%3|%4|%5").arg(f.text, f.title, f.buttons, QString::number(f.icon), f.colour);
        presented.push_back(f);
        if (captions.empty())
            return f.buttons.section(u'_', 0, 0);
        const QString caption = captions.front();
        captions.pop_front();
        return caption;
    }
    void showProgressBar(int maximum) override
    {
        progressBarVisible = true;
        progressMaximum = maximum;
        log << QStringLiteral("progress shown %1").arg(maximum);
    }
    int progressBarMaximum() const override { return progressMaximum; }
    void setProgressBarValue(int value) override
    {
        progressValue = value;
        log << QStringLiteral("progress value %1").arg(value);
    }
    int progressBarValue(const EditorControl &) const override { return progressValue; }
    bool playSound(const QString &path) override
    {
        log << QStringLiteral("sound ") + QFileInfo(path).fileName();
        return soundPlays;
    }
    // Each poll takes the next scripted state; with none left no key is held.
    MacroKeyState keysDown() override
    {
        ++keyPolls;
        if (keysUnavailable)
            return IMacroHost::keysDown();
        if (keyStates.empty())
            return {};
        const MacroKeyState state = keyStates.front();
        keyStates.pop_front();
        return state;
    }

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

    std::deque<QString> captions;  // the macro message box's pressed captions in order
    std::vector<MacroMessageFields> presented;
    std::deque<MacroKeyState> keyStates;
    bool keysUnavailable = false, soundPlays = true;
    int keyPolls = 0, progressMaximum = 100, progressValue = 0;
    std::optional<int> linePrompt;  // the answer of the editor's line prompt; none: cancelled
    QStringList log;

private:
    AppGlobals &m_g;
    int m_current = -1;  // -1: shown past the host, as the zip driver does
    ScopedSeam<decltype(Seams::message)> m_seam{TheProcessState().seams.message, [this](AppGlobals &shown) {
        messages.push_back({m_current, shown.MsgTitle, shown.MsgText});
        shown.MsgResult = answers.empty() ? shown.MsgButtons.section(u'_', 0, 0) : answers.front();
        if (!answers.empty())
            answers.pop_front();
    }};
    ScopedSeam<decltype(Seams::askLine)> m_lineSeam{TheProcessState().seams.askLine,
                                                    [this](EditorControl &) { return linePrompt; }};
};

// One run's surroundings: globals, host, output editor, work folder and the words to run with.
struct MacroRig {
    MacroRig() : host(g) { g.NagFlags.fill(1); }
    bool run(const QString &source)
    {
        return Macro::RunMacro(session, {g, host, commands, work.path() + u'/'}, editor, source);
    }
    bool runTest(const QString &program)
    {
        host.program.SetText(program);
        return run(Macro::TestRunSource);
    }
    // A context over the rig's state for calling the language's functions directly.
    Macro::MacroContext context(const QString &source = Macro::TestRunSource)
    {
        return {session.run, session.keep, g, host, editor, source, commands};
    }
    AppGlobals g;
    FakeMacroHost host;
    MacroSession session;
    Macro::MacroCommandTable commands = TestCommands();
    EditorBuffer editor;
    QTemporaryDir work;
};
