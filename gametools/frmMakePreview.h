// frmMakePreview: "Make Preview Palette", the preview sheet of the graphics set whose configuration
// is the current document, painted over a copy of the default sheet and saved under the set's name.
#pragma once
#include <QDialog>
#include <QImage>
#include <QStringList>

struct GameFolders;
struct MessageBoxFields;
struct ProgramPaths;
class ImageToolsHost;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;

class frmMakePreview : public QDialog {
    Q_OBJECT
public:
    // Runs the opening checks (messages 36, 37 and 39, the first failing one only); after a failed
    // check the window still opens, with only Cancel working.
    frmMakePreview(const ProgramPaths &paths, MessageBoxFields &box, const GameFolders &game, ImageToolsHost &host,
                   QWidget *parent = nullptr);

    QScrollArea *Picture1() const { return m_Picture1; }
    QLabel *picMake() const { return m_picMake; }
    QCheckBox *chkEditor() const { return m_chkEditor; }
    QPushButton *cmdGO() const { return m_cmdGO; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }
    QProgressBar *ProgRock() const { return m_ProgRock; }
    // The working sheet: the default sheet with every tile painted so far.
    const QImage &sheet() const { return m_sheet; }

    QStringList MapElementNames;  // element name per element code
    int MapElementCount = -1;     // the highest element code

    // Make: scans the current document, paints its elements' tiles and saves the sheet.
    void cmdGO_Click();
    void cmdCancel_Click();

private:
    void createControls();
    void Form_Load();
    void showSheet();
    void saveSheet(const QString &setName);

    const ProgramPaths &m_paths;
    MessageBoxFields &m_box;
    const GameFolders &m_game;
    ImageToolsHost &m_host;
    QImage m_sheet;
    QScrollArea *m_Picture1 = nullptr;
    QLabel *m_picMake = nullptr;
    QCheckBox *m_chkEditor = nullptr;
    QPushButton *m_cmdGO = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QProgressBar *m_ProgRock = nullptr;
};
