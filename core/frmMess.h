// frmMess: the program's own message box, built from the five message fields of the global state.
#pragma once
#include <QDialog>
#include <QList>
#include <QPoint>
#include <QStringList>

struct MessageBoxFields;
class QLabel;
class QPainter;
class QPushButton;

// Captions up to (not including) the first empty one of a "_"-joined list.
QStringList MessButtonCaptions(const QString &buttons);

// Where everything goes, in pixels of the window, for a text of the given size and the given
// measured caption widths.
struct MessBoxLayout {
    int windowWidth = 0, windowHeight = 0, titleWidth = 0, buttonTop = 0;
    QList<int> buttonLefts, buttonWidths;
};
MessBoxLayout LayoutMessBox(int textWidth, int textHeight, const QList<int> &captionWidths);

struct MessColourScheme {
    int titleRed = 255, titleGreen = 255, titleBlue = 255;
    int direction = 1, red = 45, green = 45, blue = 45, stepRed = 2, stepGreen = 2, stepBlue = 2;
};
MessColourScheme ColourSchemeFor(const QString &code);

// A stepped gradient of at most 100 bands: direction 1 paints vertical strips of the title band,
// 0 horizontal bands across the window; any other direction paints nothing.
void PaintForm(QPainter &painter, int innerWidth, int innerHeight, int direction, int red, int green, int blue,
               int stepRed, int stepGreen, int stepBlue);

class frmMess : public QDialog {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 451;
    static constexpr int DesignHeight = 118;

    explicit frmMess(MessageBoxFields &g, QWidget *parent = nullptr);

    QList<QPushButton *> buttons() const { return m_buttons; }

public slots:
    void cmdButton_Click(int index);
    void reject() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    // The position of the button captioned "Cancel"; -1 when there is none.
    int cancelButton() const;

    MessageBoxFields &m_g;
    MessColourScheme m_scheme;
    QLabel *m_title = nullptr;
    QLabel *m_text = nullptr;
    QList<QPushButton *> m_buttons;
    QString m_copyText;  // what Ctrl+C puts on the clipboard
    bool m_dragging = false;
    QPoint m_pressOffset;
};

// Makes ShowMessage use frmMess.
void InstallMessageBox();
