// frmOptions: the Options window, where the user edits the general settings, the nag groups, the
// templates, the game's path and the colours and fonts of the editors and the side panel's lists.
#pragma once
#include "OptionSettings.h"

#include <QDialog>
#include <QFrame>
#include <array>
#include <functional>

struct GameFolders;
struct MessageBoxFields;
struct ProgramPaths;
class frmmain;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QsciEditor;

// A small box whose background is the colour it stands for; releasing a mouse button on it reports.
class ColourSwatch : public QFrame {
public:
    explicit ColourSwatch(QWidget *parent = nullptr);
    int colour() const { return m_colour; }  // a colour reference, 0x00BBGGRR
    void setColour(int reference);
    std::function<void()> MouseUp;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_colour = 0;
};

class frmOptions : public QDialog {
    Q_OBJECT
public:
    // Filled from the global state and user.ini at once (Form_Load). The general options are the
    // window's to read and apply; the game's folders are read for the game's path.
    frmOptions(const ProgramPaths &paths, MessageBoxFields &box, const GameFolders &game, frmmain &main,
               QWidget *parent = nullptr);
    ~frmOptions() override;

    // The colours as the Colours tab shows them: what its Apply stores.
    const ColourSettings &colours() const { return m_colours; }

    // Events, under their given names; control arrays take the index.
    void Form_Load();
    // Answers true when the key is swallowed (F1: this window has no help).
    bool Form_KeyDown(int keyCode, int shift);
    void cmbStyle_Click(int listIndex);
    void cmdFont_Click();
    void Command1_Click();
    void Command2_Click();
    void Check1_Click(int index);
    void Check2_Click(int index);
    void picFontColour_MouseUp(int index);
    void picBackColour_MouseUp(int index);
    void cmdGetRnDPath_Click();
    void txtline_LostFocus();
    void txtSearch_LostFocus();
    void cmblApply_Click(int index);
    void Command3_Click();
    void cmdCancel_Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A limit box with the rule ClampNumberBox applies to it.
    struct NumberBox {
        QLineEdit *box = nullptr;
        int maxLength = 0, minimum = 0, maximum = 0;
    };

    void createControls();
    QWidget *createGeneralPage();
    QWidget *createColoursPage();
    QWidget *createButtonRow(int index);
    QWidget *scrollingPage(QWidget *controls, int index);
    void createSwatches(int index, QWidget *frame);
    void showGeneralOptions(const GeneralOptions &options);
    GeneralOptions generalOptions() const;
    // The colour settings onto the example, the swatches, the style boxes, the sample list and the
    // font button.
    void showColours();
    void showMainFontOnButton();
    void styleBoxClicked(int index);
    static void ClampNumberBox(const NumberBox &number);
    bool chooseFont(QString &name, double &size, bool *bold, bool *italic, int flags);

    const ProgramPaths &m_paths;
    MessageBoxFields &m_box;
    const GameFolders &m_game;
    frmmain &m_main;
    ColourSettings m_colours;

    QTabWidget *m_SSTab = nullptr;
    std::array<QPushButton *, 2> m_cmblApply{}, m_cmdCancel{};
    std::array<QCheckBox *, 12> m_chkOther{};
    QLineEdit *m_txtMarginSize = nullptr, *m_txtUndoLimit = nullptr, *m_txtFindMax = nullptr,
              *m_txtReplaceMax = nullptr, *m_txtProjectMax = nullptr, *m_txtRecentMax = nullptr;
    std::array<NumberBox, 6> m_numberBoxes{};
    QLineEdit *m_txtRndPath = nullptr;
    QPushButton *m_cmdGetRnDPath = nullptr;
    QPushButton *m_cmdGameSheet = nullptr;
    QLineEdit *m_txtline = nullptr, *m_txtSearch = nullptr;
    QCheckBox *m_chkSortComList = nullptr;
    std::array<QCheckBox *, 4> m_chkAutoComp{};
    std::array<QCheckBox *, 5> m_chkNag{};
    std::array<QCheckBox *, 10> m_chkQuickEle{};

    QsciEditor *m_txtExample = nullptr;
    std::array<ColourSwatch *, 12> m_picFontColour{}, m_picBackColour{};
    std::array<QCheckBox *, SyntaxClassCount> m_Check1{}, m_Check2{};
    QPushButton *m_cmdFont = nullptr, *m_Command1 = nullptr, *m_Command2 = nullptr, *m_Command3 = nullptr;
    QPlainTextEdit *m_txtExample2 = nullptr, *m_Text3 = nullptr;
    QComboBox *m_cmbStyle = nullptr;
};

// Gives the main window's "Options" entry its handler: the Options window, shown modally.
void InstallOptionsCommand(frmmain &window);
