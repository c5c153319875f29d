// The frame picker window: an element's picture as a grid of tiles, its markers, value fields,
// animation preview and the New Element panel, over FramePicker::Model.
#pragma once
#include "FramePickerModel.h"

#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <array>

class EditorControl;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;
class QToolButton;
struct ModeLanguageTables;
struct UserSettings;

class frmPCX : public QDialog {
    Q_OBJECT
public:
    // document: where Update Element and Make write (none: neither can be used); picturePath: the
    // picture the session asks for (FramePicker::ImagePath). The window loads at once; when the picture
    // cannot be read it shows message 107 and closes on its first timer tick.
    frmPCX(FramePicker::Model model, const UserSettings &settings, const ModeLanguageTables &tables,
           EditorControl *document, const QString &picturePath, QWidget *parent = nullptr);
    ~frmPCX() override;

    const FramePicker::Model &model() const { return m_model; }
    const QImage &picture() const { return m_picture; }

    void restartAnimation();
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void createFields(QWidget *frame);
    void createNewElementPanel();
    void Form_Load(const QString &picturePath);
    void applyLayout();
    // Brings the controls in line with the model after a change.
    void showValues();
    void showMarkers();
    void showFrame();
    void picMain_MouseDown(Qt::MouseButton button, QPoint at);
    bool numberFieldKey(QLineEdit *field, QKeyEvent *key);
    void cmdDelaySpin_MouseDown(int index, Qt::MouseButton button);
    void scrolled();
    void cmdQuit_Click(int index);
    void cmdMakeElement_Click();
    void cmdCancel_Click();
    void tmrAnimation_Timer();
    void tmrFlash_Timer();
    void tmrFlashTitle_Timer();
    void tmrMouseLeave_Timer();

    const UserSettings &m_settings;
    const ModeLanguageTables &m_tables;
    EditorControl *m_document;
    FramePicker::Model m_model;
    QImage m_picture;
    // Image MarkerImage of each marker's list: start, end, start frame.
    std::array<std::array<QPixmap, FramePicker::MarkerImageCount>, 3> m_markerPictures;
    bool m_placed = false;
    bool m_flashGreen = false;

    QWidget *m_picScroll = nullptr;
    QLabel *m_picMain = nullptr;
    QScrollBar *m_HScroll = nullptr, *m_VScroll = nullptr;
    QLabel *m_shpStart = nullptr, *m_shpEnd = nullptr, *m_shpInStart = nullptr;
    QLabel *m_shpCurentFrame = nullptr;
    QGroupBox *m_Frame1 = nullptr, *m_Frame2 = nullptr, *m_Frame3 = nullptr;
    QLabel *m_Picture1 = nullptr, *m_picPreview = nullptr;
    QLineEdit *m_txtXpos = nullptr, *m_txtYpos = nullptr, *m_txtFrames = nullptr, *m_txtStart = nullptr,
              *m_txtCurrent = nullptr, *m_txtDelay = nullptr, *m_txtOffset = nullptr, *m_txtName = nullptr;
    std::array<QToolButton *, 2> m_cmdDelaySpin{};
    QComboBox *m_cmbAnimMode = nullptr;
    QCheckBox *m_chkReverse = nullptr, *m_chkGlobalsync = nullptr;
    std::array<QPushButton *, 3> m_cmdQuit{};
    QPushButton *m_cmdNScroll = nullptr;
    QGroupBox *m_picNewElement = nullptr;
    QListWidget *m_lstElement = nullptr, *m_lstAction = nullptr, *m_lstDirection = nullptr;
    std::array<QRadioButton *, 2> m_UseTemplate{};
    QPushButton *m_cmdMakeElement = nullptr, *m_cmdCancel = nullptr;
    QWidget *m_picFlash = nullptr;
    QLabel *m_lblflash = nullptr;
    QTimer *m_tmrAnimation = nullptr, *m_tmrFlash = nullptr, *m_tmrFlashTitle = nullptr, *m_tmrQuit = nullptr,
           *m_tmrMouseLeave = nullptr;
};
