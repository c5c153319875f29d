// The macro editor: writes, tests and stores macro packages, while the main window is hidden.
#pragma once
#include "MacroStateParts.h"
#include "TextFile.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class MacroEditorHost;
class QsciEditor;
namespace Macro {
class MacroCommandTable;
}

class frmMacroEdit : public QMainWindow {
    Q_OBJECT
public:
    // Hides the main window; closing shows it again with its document folder and name as they were.
    explicit frmMacroEdit(MacroEditorHost &main);
    ~frmMacroEdit() override;

    // 0 the program, 1 the output editor that test runs write into.
    QsciEditor *txtEdit(int index) const { return m_txtEdit[index]; }
    QListWidget *lstCom() const { return m_lstCom; }
    QListWidget *lstWatch() const { return m_lstWatch; }
    QTabWidget *SSmacro() const { return m_SSmacro; }
    QLabel *lblFile() const { return m_lblFile; }
    QMenu *mnuRes() const { return m_mnuRes; }
    // The resource entries after the design-time item, in the package's order.
    QList<QAction *> resourceItems() const { return m_resourceItems; }
    bool running() const { return m_running; }

    // The open package; "" while the program has not been saved into one.
    QString CurrentMacroPackage;
    // The words a test run knows.
    const Macro::MacroCommandTable *Commands;

    void mnuNew_Click();
    void mnuOpen_Click();
    void mnusave_Click();
    void mnusaveas_Click();
    bool LoadMacroArchive(const QString &path);
    bool SaveMacroArchive();
    void RefreshResourceMenu();
    void ClearResourceMenu();
    void mnuRESMENU_Click(int index);
    void mnuResAdd_Click();
    void cmdTest_Click();
    void cmdClear_Click();
    void lstCom_DblClick();
    void chkWatch_Click();
    void chkTerminal9_Click();
    void chkSpace_Click();
    // F1: Help on the macro page of the word at the program editor's caret.
    void OpenContextHelp();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class TestRunHost;

    void createControls();
    void createMenus();
    void Form_Load();
    void setupEditors();
    void fillCommandList();
    void showPackageName();
    // Package work waits for a running test: the stop flag is set and the work runs when it has ended.
    void whenIdle(std::function<void()> work);
    void txtEdit0_SelChange();
    void markProgramLine(int line, int colour);
    QsciEditor &focusedEditor() const;

    MacroEditorHost &m_main;
    MacroStateParts m_g;
    QString m_savedFolder, m_savedFileName;
    TextFileForm m_form;  // how the open package stores its program
    bool m_running = false;
    std::function<void()> m_afterRun;
    std::unique_ptr<TestRunHost> m_host;

    QsciEditor *m_txtEdit[2] = {};
    QTabWidget *m_SSmacro = nullptr;
    QListWidget *m_lstCom = nullptr, *m_lstWatch = nullptr;
    QLabel *m_labcom = nullptr, *m_lblFile = nullptr;
    QPushButton *m_cmdTest[2] = {}, *m_cmdClear = nullptr;
    QCheckBox *m_chkClear = nullptr, *m_chkStep = nullptr, *m_chkWatch = nullptr, *m_chkTerminal9 = nullptr,
              *m_chkSpace = nullptr;
    QProgressBar *m_ProgressBar = nullptr;
    QMenu *m_mnuRes = nullptr;
    QAction *m_mnusave = nullptr, *m_mnuRESMENU0 = nullptr;
    QList<QAction *> m_resourceItems;
};
