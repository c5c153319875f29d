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
#include "Z_freeimage.h"
#include "AppGlobals.h"
#include "MacroStateParts.h"
#include "modZip.h"
#include "modLev.h"
#include "modWindows.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <vector>

struct HostMessage {
    int number;
    QString title, text;
};

class FakeMacroHost : public IMacroHost {
public:
    explicit FakeMacroHost(MacroStateParts state) : m_state(state) {}

    QString showMessage(int number, const QString &A, const QString &B) override
    {
        m_current = number;
        const QString answer = ShowMessage(m_state.messages, number, A, B);
        m_current = -1;
        return answer;
    }
    void pumpEvents() override
    {
        ++pumps;
        if (escAfterPumps > 0 && pumps == escAfterPumps)
            m_state.shared.MacroStopFlag = true;
    }
    void setRunEditorVisible(bool visible) override { editorVisible = visible; }
    CurrentDocument &currentDocument() override { return current; }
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
    // The windows of the file, list and dialog words. The ask dialogs go through the common dialogs'
    // seams, as the main window's do; the others answer from the fields below. Each records whether
    // the run's editor was shown around it.
    QString inputBox(const QString &prompt, const QString &title, const QString &text) override
    {
        windowShown();
        return Z_ModCmnDlg::InputBox(nullptr, title, prompt, text);
    }
    QString fileDialog(const Z_ModCmnDlg::FileDialogRequest &request) override
    {
        windowShown();
        return Z_ModCmnDlg::ShowFileDialog(nullptr, request);
    }
    QString browseForFolder(const QString &title) override
    {
        windowShown();
        return Z_ModCmnDlg::BrowseForFolder(nullptr, title);
    }
    void showFramePicker() override
    {
        windowShown();
        if (framePicker)
            framePicker(m_state.block);
    }
    bool pictureReadable(const QString &path) override { return !Z_freeimage::ReadPicture(path).isNull(); }
    Result runZipWindow(int zmode, const QString &file, const QString &archive, const QString &folder) override
    {
        windowShown();
        zipModes.push_back(zmode);
        if (zmode == 0)
            return {modZip::ZipPath(file, archive, true), QString()};
        return modZip::UnzipArchive(file, archive, folder);
    }
    bool saveDocument(const QString &path) override
    {
        windowShown();
        savedPaths.push_back(path);
        return saveWrites && document.SaveFile(path).ok;
    }
    MacroChoiceResult showChoiceDialog(const MacroChoiceRequest &request) override
    {
        windowShown();
        choiceRequests.push_back(request);
        if (choiceAnswers.empty())
            return IMacroHost::showChoiceDialog(request);
        const MacroChoiceResult answer = choiceAnswers.front();
        choiceAnswers.pop_front();
        return answer;
    }
    void showPauseWindow(const QString &message, int intervalMs) override
    {
        windowShown();
        pauses.push_back({message, intervalMs});
    }

    std::function<void(GraphicBlockRecord &block)> framePicker;  // what the picker leaves; none: it is closed
    std::vector<int> zipModes;
    EditorBuffer document;  // the current document of saveDocument
    bool saveWrites = true;  // false: the user declines the overwrite question
    std::vector<QString> savedPaths;
    std::deque<MacroChoiceResult> choiceAnswers;  // none left: "cancel"
    std::vector<MacroChoiceRequest> choiceRequests;
    std::vector<std::pair<QString, int>> pauses;
    int windows = 0, windowsWithoutEditor = 0;
    void showQuickMapView(const QString &caption, const modLev::LevelGrid &map, QString &previewName) override
    {
        quickViews.push_back({caption, map.width(), map.height(), previewName});
    }
    void setMainWindowVisible(bool visible) override { mainWindowShown.push_back(visible); }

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
    DocumentRecord current;  // the document the open-file words read and change
    bool editorVisible = false, windowEnabled = false, progressBarVisible = true;
    bool step = false, watchVisible = false;
    std::vector<int> stepLines;
    int errorLine = -1;
    QStringList watch;
    struct QuickView {
        QString caption;
        int width, height;
        QString previewName;
    };
    std::vector<QuickView> quickViews;
    std::vector<bool> mainWindowShown;  // every hide (false) and show (true) of the main window

    std::deque<QString> captions;  // the macro message box's pressed captions in order
    std::vector<MacroMessageFields> presented;
    std::deque<MacroKeyState> keyStates;
    bool keysUnavailable = false, soundPlays = true;
    int keyPolls = 0, progressMaximum = 100, progressValue = 0;
    std::optional<int> linePrompt;  // the answer of the editor's line prompt; none: cancelled
    QStringList log;

private:
    void windowShown()
    {
        ++windows;
        if (!editorVisible)
            ++windowsWithoutEditor;
    }
    MacroStateParts m_state;
    int m_current = -1;  // -1: shown past the host, as the zip driver does
    ScopedSeam<decltype(Seams::message)> m_seam{TheProcessState().seams.message, [this](MessageBoxFields &shown) {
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
        return Macro::RunMacro(session, {g, host, commands, work.path() + u'/', &level, &windows, clockNs}, editor, source);
    }
    bool runTest(const QString &program)
    {
        host.program.SetText(program);
        return run(Macro::TestRunSource);
    }
    // A context over the rig's state for calling the language's functions directly.
    Macro::MacroContext context(const QString &source = Macro::TestRunSource)
    {
        return {session.run, session.keep, g, host, editor, source, commands, &level, &windows};
    }
    AppGlobals g;
    FakeMacroHost host;
    // Each read 10 ms after the last: every line is slow enough for events before it, so the tests
    // see one pass per line. The event rule's own tests set a clock of their own.
    std::function<qint64()> clockNs = [t = qint64(0)]() mutable { return t += Macro::EventIntervalNs; };
    MacroSession session;
    Macro::MacroCommandTable commands = TestCommands();
    FakeWindowSystem windowSystem;
    modWindows::WindowModule windows{windowSystem};
    EditorBuffer editor;
    QTemporaryDir work;
    // The level words' level, its work files in `work`.
    modLev::LevelModule level{QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/levelheader.ini"), work.path() + u'/'};
};
