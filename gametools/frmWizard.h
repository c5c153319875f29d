// frmWizard: "Game Structure Wizard", seven pages that gather a new game's names, folder and files,
// then make its folder tree. WizardModel holds the rules; the window shows it.
#pragma once
#include "MakeGameStructure.h"
#include "WizardModel.h"

#include <QDialog>

struct GameFolders;
struct MessageBoxFields;
struct ProgramPaths;
class FolderTree;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class frmWizard : public QDialog {
    Q_OBJECT
public:
    // runDump runs the game for its default data (GameDumpRunner in the program, a script in tests).
    frmWizard(const ProgramPaths &paths, MessageBoxFields &box, const GameFolders &game, DumpRunner runDump,
              QWidget *parent = nullptr);

    const WizardModel &model() const { return m_model; }
    bool WizardReady = false;

    void cmdNext_Click();
    void cmdBack_Click();
    void cmdCancel_Click();
    // Finish: checks the names and the folder, makes the game and reports.
    void cmdDone_Click();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void createControls();
    QWidget *createNamesPage();
    QWidget *createFolderPage();
    QWidget *createTextPage(const QString &title, const QString &explanation, QPlainTextEdit *&box, const char *boxName,
                            QCheckBox *&dump, const char *dumpName, const QString &dumpCaption,
                            QCheckBox *&example, const char *exampleName, const QString &exampleCaption);
    QWidget *createExtrasPage();
    void SetPageTips();
    void AddTip(QWidget *control, const QString &title, const QString &text);
    void Form_Load();

    void Drive1_Change();
    void Dir1_Change();
    void page_Click(int shown);
    // The boxes, the previews and the buttons from the model.
    void showModel();
    void showMessage(const WizardMessage &message);
    void setRunning(bool running);

    const ProgramPaths &m_paths;
    MessageBoxFields &m_box;
    DumpRunner m_runDump;
    WizardModel m_model;
    bool m_showing = false;         // the window is setting its boxes: their changes are not the user's
    bool m_running = false;         // Finish is under way
    bool m_closeRequested = false;  // a close that waited for Finish

    QTabWidget *m_page = nullptr;
    QLineEdit *m_txtGameName = nullptr, *m_txtGameShortName = nullptr, *m_txtAuthor = nullptr;
    QComboBox *m_Drive1 = nullptr;
    FolderTree *m_Dir1 = nullptr;
    QLabel *m_lblWhere = nullptr;  // why the proposed folder, when it isn't the game's own
    QLineEdit *m_txtPath = nullptr;
    QPlainTextEdit *m_txtLevelinfoPrev = nullptr, *m_txtExampleGFX = nullptr, *m_txtexampleSFX = nullptr,
                   *m_txtExampleMus = nullptr;
    QCheckBox *m_chkGFXADDDUMP = nullptr, *m_chkADDPCXEXAMPLE = nullptr, *m_chkdumpSFX = nullptr,
              *m_chkSfXExample = nullptr, *m_chkMusDump = nullptr, *m_chkMusExample = nullptr;
    QCheckBox *m_chk1exam = nullptr, *m_chk1helptxt = nullptr, *m_chk1helpanim = nullptr,
              *m_chk1editorsetup = nullptr, *m_chk1readme = nullptr;
    QPushButton *m_cmdDone = nullptr, *m_cmdBack = nullptr, *m_cmdNext = nullptr, *m_cmdCancel = nullptr;
};
