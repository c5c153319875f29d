// The editor's own dialogs (find, replace, go to line) that the QScintilla adapter shows where the
// process's askLine, findDialog and replaceDialog seams do not answer.
#pragma once
#include <QDialog>
#include <optional>

class EditorControl;
class QCheckBox;
class QComboBox;
class QFont;
class QLabel;
class QPushButton;

// A line from 0; none when cancelled.
std::optional<int> AskLineNumber(EditorControl &editor);
// The width a dialog needs to show its whole title in its title bar.
int GotoLineTitleRoom(const QString &title, const QFont &font);
// The find dialog, with the replacement's fields when replace is set.
void ShowFindDialog(EditorControl &editor, bool replace);

// Find, or find and replace: the replace form adds the replacement and its buttons. Texts and
// options go to the editor's global object; the lists show its histories.
class frmFind : public QDialog {
    Q_OBJECT
public:
    frmFind(EditorControl &editor, bool replace, QWidget *parent = nullptr);

public slots:
    void cmdFindNext_Click();
    void cmdFindPrevious_Click();
    void cmdReplace_Click();
    void cmdReplaceAll_Click();

private:
    void createControls(bool replace);
    void takeTexts();
    void fillHistories();
    void report(bool found);
    void report(const QString &outcome);

    EditorControl &m_editor;
    QComboBox *cmbFind = nullptr;
    QComboBox *cmbReplace = nullptr;
    QCheckBox *chkMatchCase = nullptr;
    QCheckBox *chkWholeWord = nullptr;
    QCheckBox *chkWrapAround = nullptr;
    QCheckBox *chkRegularExpression = nullptr;
    QLabel *lblStatus = nullptr;
};
