// frmComment: the "Insert Comment Separator" window: a title, an icon picked from the icon sheet, and
// OK, which writes the separator into the current document.
#pragma once
#include <QDialog>
#include <QIcon>
#include <QList>

struct UserSettings;
class EditorControl;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class frmComment : public QDialog {
    Q_OBJECT
public:
    // The icon sheet's cells, 18 pixels square, 25 to a row.
    static constexpr int CellSize = 18;
    static constexpr int CellsPerRow = 25;

    // pictures: the comment-separator pictures of the main window, picture i + 1 for cell i.
    frmComment(const UserSettings &settings, EditorControl &editor, const QList<QIcon> &pictures,
               QWidget *parent = nullptr);

    QLineEdit *txtComment() const { return m_txtComment; }
    QLabel *picGoto() const { return m_picGoto; }
    QFrame *Shape1() const { return m_Shape1; }
    QPushButton *cmdInOut(int index) const { return m_cmdInOut[index]; }
    QString IconText() const { return m_iconText; }

    // x and y in pixels of the sheet; any button picks.
    void picGoto_MouseUp(int button, int shift, int x, int y);
    // 0 OK, 1 Cancel.
    void cmdInOut_Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void Form_Load(const QList<QIcon> &pictures);

    const UserSettings &m_settings;
    EditorControl &m_editor;
    QLineEdit *m_txtComment = nullptr;
    QLabel *m_picGoto = nullptr;
    QFrame *m_Shape1 = nullptr;
    QPushButton *m_cmdInOut[2] = {};
    QString m_iconText;
};
