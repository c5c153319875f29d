// The one door from the macro language to windows: the main window and the macro editor implement it,
// tests use a scripted fake.
#pragma once
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

class EditorControl;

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
};

// A host without windows: every message answers "OK" and nothing is shown (benchmarks, fuzzing).
class QuietMacroHost : public IMacroHost {
public:
    QString showMessage(int, const QString &, const QString &) override { return QStringLiteral("OK"); }
    void pumpEvents() override {}
    void setRunEditorVisible(bool) override {}
    void setRunWindowEnabled(bool) override {}
    void hideProgressBar() override {}
};
