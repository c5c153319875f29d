// frmTessarine: the level viewer's one window. Its tabs show the map (with the selection that pick
// mode answers through the registry), the header information, the envelopes and a hex dump.
#pragma once
#include "LevelFile.h"
#include "TessarineStartup.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRegion;
class QScrollBar;
class QTabWidget;
class QTimer;

class frmTessarine : public QWidget {
    Q_OBJECT
public:
    explicit frmTessarine(TsState &state, QWidget *parent = nullptr);
    ~frmTessarine() override;

    // Window start: the registry exchange, then the command line's level. False (after its message)
    // when that level cannot be shown; in pick mode the macro language then finds a cancelled pick.
    bool Form_Load();
    // The level of a later start, handed over: shown once this answer is given, the window raised.
    // False (refused) in pick mode, whose macro waits for this window's answer.
    bool TakeHandedLevel(const QStringList &paths);
    // Shows another level as the next and previous buttons do; false (after its message) when it
    // can't be read, the level shown then stays.
    bool ShowLevel(const QString &path);

    // The level now shown.
    QString LevelPath;
    QString LevelNumberText;  // the first three characters of its file name
    QString Cookie;           // the text its file starts with
    QString CaveName;         // as shown
    QString PromptText;       // pick mode's prompt (registry value "message")
    QString PaletteName;      // preview sheet named by the macro language (registry value "memview")
    bool Loading = false;     // a level is being loaded
    const LevelFile::Level &level() const { return m_level; }

    // Per custom element number 1 to 256: where its record was listed, its name, and the element whose
    // graphics it uses or -1.
    std::array<qint64, LevelFile::CustomCount + 1> CustomRecordPos{};
    std::array<QString, LevelFile::CustomCount + 1> CustomName;
    std::array<int, LevelFile::CustomCount + 1> CustomGfxOf{};

    // The map view.
    int AnchorX = 0, AnchorY = 0;  // column and row of the last plain click; the selection starts there
    int PenguinCount = 0, LampCount = 0, SokobanLampCount = 0;
    qint64 MapEnd = 0;
    int FlashPhase = 0;
    QRect SelectionBox() const { return m_box; }  // pixels of the map picture, on the 16-pixel grid
    const QImage &Palette() const { return m_palette; }

    // The Info tab.
    QString AuthorName, CrcText;
    // The Hex Dump tab's quick jump: the header, the map and the level's custom elements.
    QStringList QuickJumpItems;

    // Level loading.
    void ParseHeader();
    void StoreSelection(bool quiet);

    // The map view.
    void LoadPalette(bool useUserGraphics);
    void LoadDefaultPalette();
    void SetupMap();
    void ShowElementAt(int x, int y);
    void ShowCoords(bool show);

    // The other tabs.
    void ShowInfo();
    void AddInfoLine(const QString &label, const QString &value);
    void DumpHex(const QByteArray &byteArray);
    void ShowEnvelopes();
    void ListCustomElements();

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdNextPrev_Click(int index);  // 0 ">" next, 1 "<" previous
    void ScrollH_Change(int value);
    void ScrollV_Change(int value);
    void chkCustom_Click();
    // x and y in pixels of the map picture.
    void picMap_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void tmrFlashTitle_Timer();
    void sstab_Click(int previousTab);
    void txtHyperLink_Click();
    // x and y in pixels of the list's viewport.
    void lstHex_MouseUp(int x, int y);
    void cmbCustom_Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum Tab { MapTab, InfoTab, EnvelopesTab, HexTab };
    void createControls();
    void createMapTab(QWidget *tab);
    // The other tabs' controls are made when the tab is first shown: a level's first picture needs
    // none of them.
    void ensureTab(Tab tab);
    void createInfoTab(QWidget *tab);
    void createEnvelopesTab(QWidget *tab);
    void createHexTab(QWidget *tab);
    void showQuickJump();
    void paintSelectionBox();
    // Reads and checks the level file; shows why when it cannot be shown and leaves the level as it was.
    bool ReadLevelFile(const QString &path);
    int ShownCode(int x, int y) const;
    void paintMap(const QRegion &exposed);
    void placeSelectionBox();
    void clearOtherTabs();
    QString readExchange(const QString &name);
    // Values of the exchange by name, in one change of it.
    void writeExchange(const QList<std::pair<QString, QString>> &values);
    void showLevelError(const QString &text);

    TsState &m_state;
    LevelFile::Formats m_formats;
    LevelFile::Level m_level;
    QImage m_palette;   // the preview sheet (picPal)
    QRect m_box{0, 0, 16, 16};
    bool m_registryFailureShown = false;

    QTabWidget *sstab = nullptr;
    std::array<QPushButton *, 2> cmdNextPrev{};
    QWidget *picBack = nullptr;
    QLabel *picMap = nullptr;
    QWidget *shpBOX = nullptr;
    QScrollBar *ScrollH = nullptr;
    QScrollBar *ScrollV = nullptr;
    QPushButton *cmdNull = nullptr;
    std::array<QLabel *, 6> LBLcoods{};
    std::array<QLineEdit *, 6> TXTcoods{};
    QLineEdit *txtMapCode = nullptr;
    QLineEdit *txtEleName = nullptr;
    QCheckBox *chkCustom = nullptr;
    QLabel *lblflash = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QTimer *tmrFlashTitle = nullptr;
    QPlainTextEdit *txtInfo = nullptr;
    QLineEdit *txtHyperLink = nullptr;
    std::array<QPlainTextEdit *, LevelFile::EnvelopeCount> txtEnv{};
    QListWidget *lstHex = nullptr;
    QComboBox *cmbCustom = nullptr;
    QLineEdit *txtValHex = nullptr, *txtValDec = nullptr, *txtValChr = nullptr;
    QLineEdit *txtAddHex = nullptr, *txtAddDec = nullptr;
};
