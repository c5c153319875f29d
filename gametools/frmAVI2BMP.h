// frmAVI2BMP: "AVI To BMP", which lays the 32 × 32 frames of an AVI video out as a strip of tiles, a
// chosen number to a row, optionally without frames that repeat the one before, and saves the strip
// as a bitmap or hands it to the image lab.
#pragma once
#include <QDialog>
#include <QImage>

class ImageToolsHost;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
struct MessageBoxFields;
struct WindowSession;

class frmAVI2BMP : public QDialog {
    Q_OBJECT
public:
    // The frames this tool takes.
    static constexpr int TileSide = 32;
    static constexpr int MaxTilesPerRow = 25;

    frmAVI2BMP(MessageBoxFields &box, WindowSession &session, ImageToolsHost &host, QWidget *parent = nullptr);

    QPushButton *cmdLoad() const { return m_cmdLoad; }
    QLineEdit *txtFile() const { return m_txtFile; }
    QLineEdit *txtTiles() const { return m_txtTiles; }
    QLineEdit *txtWidth() const { return m_txtWidth; }
    QCheckBox *chkDups() const { return m_chkDups; }
    QLabel *picBMP() const { return m_picBMP; }
    QPushButton *cmdSave(int index) const { return m_cmdSave[index]; }
    // The strip of the last conversion; null when it made none.
    const QImage &strip() const { return m_strip; }

    void cmdLoad_Click();
    void chkDups_Click();
    // 0 "Quick Save BMP", 1 "Send To PCX Lab".
    void cmdSave_Click(int index);
    void ConvertAviToTiles();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void txtTiles_Enter();
    void showStrip();

    MessageBoxFields &m_box;
    WindowSession &m_session;  // its AviStripReady while the lab shows the strip
    ImageToolsHost &m_host;
    QImage m_strip;
    QPushButton *m_cmdLoad = nullptr;
    QLineEdit *m_txtFile = nullptr;
    QLineEdit *m_txtTiles = nullptr;
    QLineEdit *m_txtWidth = nullptr;
    QCheckBox *m_chkDups = nullptr;
    QScrollArea *m_stripArea = nullptr;
    QLabel *m_picBMP = nullptr;
    QPushButton *m_cmdSave[2] = {};
};
