// frmPCXLab: "PCX Lab", which loads a picture of any format the image library reads, reduces it to a
// palette of 2 to 256 colours and saves it as a PCX or PNG file for the game.
#pragma once
#include "Z_freeimage.h"

#include <QDialog>
#include <functional>

class ImageToolsHost;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
struct MessageBoxFields;
struct WindowSession;

class frmPCXLab : public QDialog {
    Q_OBJECT
public:
    // With AviStripReady set, the AVI tool's strip is loaded at once and by every Load Any Image.
    frmPCXLab(MessageBoxFields &box, const WindowSession &session, ImageToolsHost &host, QWidget *parent = nullptr,
              Z_freeimage::Bitmap aviStrip = {});

    QPushButton *cmdLoad() const { return m_cmdLoad; }
    QPlainTextEdit *txtInfo() const { return m_txtInfo; }
    QFrame *pcxContainer(int index) const { return m_pcxContainer[index]; }
    QLabel *pcxPicture(int index) const { return m_pcxPicture[index]; }
    QScrollBar *PCXScrollH(int index) const { return m_PCXScrollH[index]; }
    QScrollBar *PCXScrollV(int index) const { return m_PCXScrollV[index]; }
    QPushButton *Command1(int index) const { return m_Command1[index]; }
    QGroupBox *frameConvert() const { return m_frameConvert; }
    QLineEdit *txtPalSize() const { return m_txtPalSize; }
    QRadioButton *optQuant(int index) const { return m_optQuant[index]; }
    QPushButton *cmdConvert() const { return m_cmdConvert; }
    QPushButton *cmdSave() const { return m_cmdSave; }
    QPushButton *cmdSavePNG() const { return m_cmdSavePNG; }
    // What a save writes: "24" after a load, "8" after a conversion.
    QString SaveTag() const { return m_saveTag; }

    int ImageWidth = 0, ImageHeight = 0;

    // The helper program that decodes chosen files; tests give others.
    void setDecoderProgram(const QString &program) { m_decoderProgram = program; }

    void cmdLoad_Click();
    void LoadAnyImage();
    void cmdConvert_Click();
    void cmdSave_Click();
    void cmdSavePNG_Click();

    void done(int result) override;

private:
    void createControls();
    QWidget *createPane(int index);
    void Form_Load();
    void Form_Unload();
    void showPicture(Z_freeimage::Bitmap picture, const QString &fileName, int format);
    void showInPane(int index, FIBITMAP *bitmap);
    void PCXScroll_Change(int index);
    void saveAs(const QString &title, const QString &filter,
                const std::function<Result(FIBITMAP *source, bool paletted, QByteArray &bytes)> &encode);

    MessageBoxFields &m_box;
    const WindowSession &m_session;
    ImageToolsHost &m_host;
    Z_freeimage::Bitmap m_aviStrip;
    Z_freeimage::Bitmap m_before;  // as loaded
    Z_freeimage::Bitmap m_after;   // the last conversion, until the next load
    QString m_saveTag;
    QString m_decoderProgram;
    QPushButton *m_cmdLoad = nullptr;
    QPlainTextEdit *m_txtInfo = nullptr;
    QFrame *m_pcxContainer[2] = {};
    QLabel *m_pcxPicture[2] = {};
    QScrollBar *m_PCXScrollH[2] = {};
    QScrollBar *m_PCXScrollV[2] = {};
    QPushButton *m_Command1[2] = {};
    QGroupBox *m_frameConvert = nullptr;
    QLineEdit *m_txtPalSize = nullptr;
    QRadioButton *m_optQuant[2] = {};
    QPushButton *m_cmdConvert = nullptr;
    QPushButton *m_cmdSave = nullptr;
    QPushButton *m_cmdSavePNG = nullptr;
};
