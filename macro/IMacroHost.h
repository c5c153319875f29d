// The one door from the macro language to windows: the main window and the macro editor implement it,
// tests use a scripted fake.
#pragma once
#include "DocumentTabs.h"
#include "Result.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>

#include "Z_ModCmnDlg.h"

class EditorControl;
namespace modLev {
class LevelGrid;
}

// The five fields of the program's own message box as a macro fills them: text ("^" a line break),
// title, button captions joined by "_", icon number and colour code.
struct MacroMessageFields {
    QString text, title, buttons;
    qint32 icon = 1;
    QString colour;
};

// The keys KeyGet reads, in the order it tests them.
constexpr int MacroKeyCount = 12;
inline const char *const MacroKeyNames[MacroKeyCount] = {"up",    "down", "left", "right", "control", "shift",
                                                         "return", "space", "tab", "lmouse", "rmouse", "mlmouse"};
// What every window, key and mouse word says where no X display opened.
inline const QString NoWindowSystemText = QStringLiteral("Window, key and mouse commands need the X11 window system.");

// Which of them are held; without a key-state service, `unavailable` says why.
struct MacroKeyState {
    std::array<bool, MacroKeyCount> down{};
    QString unavailable;
};

// What the choice dialog is asked: mode 0 a list (a popup menu when the title is "popup" in any case),
// 1 element, action and direction, 3 element only, 4 action and direction, 5 the entries of an archive
// ("/" between names, a folder ending in "/"), read in memory.
struct MacroChoiceRequest {
    int mode = 0;
    QString title;
    QStringList items;       // mode 0, at most 1000
    QStringList zipListing;  // mode 5
};
inline bool IsPopupRequest(const MacroChoiceRequest &request)
{
    return request.mode == 0 && request.title.toLower() == QLatin1String("popup");
}

// What it answers: messageResult "ok" or "cancel" ("" when a popup menu closed, which changes nothing);
// the other fields as the mode fills them.
struct MacroChoiceResult {
    QString messageResult;
    QString choice;      // mode 0: blanks made "|" for the list, as it stands for the popup
    qint32 number = 0;   // mode 0: from 1
    QString pick;        // modes 1, 3, 4: element.action.direction, blanks made "|"
    QString zipChoice;   // mode 5: the path as the path box shows it
};

class IMacroHost {
public:
    virtual ~IMacroHost() = default;

    // Shows catalogue message `number` and answers the pressed caption; a silenced message answers
    // its first button.
    virtual QString showMessage(int number, const QString &A = QString(), const QString &B = QString()) = 0;
    // Lets pending window events run, so Esc can set the stop flag.
    virtual void pumpEvents() = 0;
    // Shows (true) or hides and freezes (false) the run's output editor.
    virtual void setRunEditorVisible(bool visible) = 0;
    // The run's window (the main window, or the macro editor in a test run), which commands may disable.
    virtual void setRunWindowEnabled(bool enabled) = 0;
    virtual void hideProgressBar() = 0;
    // The current document, whose folder and file name the open-file words read and change.
    virtual CurrentDocument &currentDocument() = 0;

    // Test runs: the macro editor's program editor, its step box and its watch list. A host without a
    // macro editor answers nullptr and false.
    virtual EditorControl *programEditor() { return nullptr; }
    virtual bool stepMode() const { return false; }
    virtual void setStepMode(bool on) {}
    // Before a step: the program editor shows the line (program page) or the output editor is shown.
    virtual void showStepLine(int line) {}
    // After an error of a test run: the program page, the failing line marked.
    virtual void showErrorLine(int line) {}
    virtual bool watchListVisible() const { return false; }

    // What the system values read of the windows: the progress bar of the window that shows `editor`,
    // the screen position of its text area, the file selected in the side panel, the screen and mouse.
    virtual int progressBarValue(const EditorControl &editor) const { return 0; }
    virtual QPoint editorTextOrigin(const EditorControl &editor) const { return {}; }
    virtual QString selectedMediaPath() const { return {}; }
    virtual QSize screenSize() const { return {}; }
    virtual QPoint mousePosition() const { return {}; }
    virtual void setWatchList(const QStringList &lines) {}

    // The choice dialog (list or popup menu, element picker, zip tree) and the pause window, shown
    // modally around the run's editor. A host without windows answers "cancel".
    virtual MacroChoiceResult showChoiceDialog(const MacroChoiceRequest &request)
    {
        MacroChoiceResult cancelled;
        cancelled.messageResult = QStringLiteral("cancel");
        return cancelled;
    }
    virtual void showPauseWindow(const QString &message, int intervalMs) {}

    // The ask words' input box, file dialogs and folder browser: the answer, "" when cancelled.
    virtual QString inputBox(const QString &prompt, const QString &title, const QString &text) { return {}; }
    virtual QString fileDialog(const Z_ModCmnDlg::FileDialogRequest &request) { return {}; }
    virtual QString browseForFolder(const QString &title) { return {}; }
    // The frame picker on WindowSession::PcxFileName for a macro; what it picks is left in GraphicBlock.
    virtual void showFramePicker() {}
    // Whether the file reads as a picture by its content, as the frame picker reads it.
    virtual bool pictureReadable(const QString &path) { return true; }
    // The zip wait window running one ZipPath (zmode 0) or UnzipArchive (zmode 1): whether it worked,
    // and why not.
    virtual Result runZipWindow(int zmode, const QString &file, const QString &archive, const QString &folder)
    {
        return {false, QString()};
    }
    // Writes the current document to the path (backup, overwrite question, tabs): whether it was written.
    virtual bool saveDocument(const QString &path) { return false; }
    // The quick map view of the loaded level's grid, shown modally with the caption; previewName is
    // the sheet to draw with, made the default sheet's path when the view falls back to it.
    virtual void showQuickMapView(const QString &caption, const modLev::LevelGrid &map, QString &previewName) {}
    // The window MainWindowHandle names (the main window, or the macro editor in a test run), hidden
    // by mehide and shown again by meshow and at the end of every run.
    virtual void setMainWindowVisible(bool visible) {}
    // The message box with a macro's own fields, shown modally; the pressed caption. A host without
    // windows answers the first button.
    virtual QString PresentMessage(const MacroMessageFields &fields) { return fields.buttons.section(u'_', 0, 0); }
    // The run's progress bar: shown with a maximum, its maximum read, its value set.
    virtual void showProgressBar(int maximum) {}
    virtual int progressBarMaximum() const { return 1; }
    virtual void setProgressBarValue(int value) {}
    // Plays a wav file on the sound player; false when the player refuses it.
    virtual bool playSound(const QString &path) { return false; }
    // The twelve keys of KeyGet, read once.
    virtual MacroKeyState keysDown()
    {
        MacroKeyState state;
        state.unavailable = NoWindowSystemText;
        return state;
    }
};

// Passes every call to another host; the macro editor's test runs override what they show themselves.
// A method added to IMacroHost is passed on here too.
class ForwardingMacroHost : public IMacroHost {
public:
    explicit ForwardingMacroHost(IMacroHost &inner) : m_inner(inner) {}

    QString showMessage(int number, const QString &A, const QString &B) override
    {
        return m_inner.showMessage(number, A, B);
    }
    void pumpEvents() override { m_inner.pumpEvents(); }
    void setRunEditorVisible(bool visible) override { m_inner.setRunEditorVisible(visible); }
    void setRunWindowEnabled(bool enabled) override { m_inner.setRunWindowEnabled(enabled); }
    void hideProgressBar() override { m_inner.hideProgressBar(); }
    CurrentDocument &currentDocument() override { return m_inner.currentDocument(); }
    EditorControl *programEditor() override { return m_inner.programEditor(); }
    bool stepMode() const override { return m_inner.stepMode(); }
    void setStepMode(bool on) override { m_inner.setStepMode(on); }
    void showStepLine(int line) override { m_inner.showStepLine(line); }
    void showErrorLine(int line) override { m_inner.showErrorLine(line); }
    bool watchListVisible() const override { return m_inner.watchListVisible(); }
    int progressBarValue(const EditorControl &editor) const override { return m_inner.progressBarValue(editor); }
    QPoint editorTextOrigin(const EditorControl &editor) const override { return m_inner.editorTextOrigin(editor); }
    QString selectedMediaPath() const override { return m_inner.selectedMediaPath(); }
    QSize screenSize() const override { return m_inner.screenSize(); }
    QPoint mousePosition() const override { return m_inner.mousePosition(); }
    void setWatchList(const QStringList &lines) override { m_inner.setWatchList(lines); }
    MacroChoiceResult showChoiceDialog(const MacroChoiceRequest &request) override
    {
        return m_inner.showChoiceDialog(request);
    }
    void showPauseWindow(const QString &message, int intervalMs) override
    {
        m_inner.showPauseWindow(message, intervalMs);
    }
    QString inputBox(const QString &prompt, const QString &title, const QString &text) override
    {
        return m_inner.inputBox(prompt, title, text);
    }
    QString fileDialog(const Z_ModCmnDlg::FileDialogRequest &request) override { return m_inner.fileDialog(request); }
    QString browseForFolder(const QString &title) override { return m_inner.browseForFolder(title); }
    void showFramePicker() override { m_inner.showFramePicker(); }
    bool pictureReadable(const QString &path) override { return m_inner.pictureReadable(path); }
    Result runZipWindow(int zmode, const QString &file, const QString &archive, const QString &folder) override
    {
        return m_inner.runZipWindow(zmode, file, archive, folder);
    }
    bool saveDocument(const QString &path) override { return m_inner.saveDocument(path); }
    void showQuickMapView(const QString &caption, const modLev::LevelGrid &map, QString &previewName) override
    {
        m_inner.showQuickMapView(caption, map, previewName);
    }
    void setMainWindowVisible(bool visible) override { m_inner.setMainWindowVisible(visible); }
    QString PresentMessage(const MacroMessageFields &fields) override { return m_inner.PresentMessage(fields); }
    void showProgressBar(int maximum) override { m_inner.showProgressBar(maximum); }
    int progressBarMaximum() const override { return m_inner.progressBarMaximum(); }
    void setProgressBarValue(int value) override { m_inner.setProgressBarValue(value); }
    bool playSound(const QString &path) override { return m_inner.playSound(path); }
    MacroKeyState keysDown() override { return m_inner.keysDown(); }

protected:
    IMacroHost &m_inner;
};

// A host without windows: every message answers "OK" and nothing is shown (benchmarks, fuzzing).
class QuietMacroHost : public IMacroHost {
public:
    QString showMessage(int, const QString &, const QString &) override { return QStringLiteral("OK"); }
    void pumpEvents() override {}
    void setRunEditorVisible(bool) override {}
    void setRunWindowEnabled(bool) override {}
    void hideProgressBar() override {}
    CurrentDocument &currentDocument() override { return m_document; }

private:
    DocumentRecord m_document;
};
