// frmMakePreview: the opening checks, Make and the saved sheet.
#include "frmMakePreview.h"

#include "AppPaths.h"
#include "FileIO.h"
#include "ImageToolsHost.h"
#include "MakePreview.h"
#include "MessageCatalogue.h"
#include "MiscFunctions_conf.h"
#include "PreviewScan.h"
#include "PreviewSheet.h"
#include "Z_freeimage.h"
#include "a__Variables.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// How often the sheet is shown again while tiles are painted.
constexpr int RefreshMs = 50;

}

// Everything but the parent is kept by reference, so the paths, the message box, the game folders
// and the host must outlive the dialog. createControls has to come before Form_Load, which enables
// the controls it makes.
frmMakePreview::frmMakePreview(const ProgramPaths &paths, MessageBoxFields &box, const GameFolders &game, ImageToolsHost &host,
                               QWidget *parent)
    : QDialog(parent), m_paths(paths), m_box(box), m_game(game), m_host(host)
{
    createControls();
    Form_Load();
}

void frmMakePreview::createControls()
{
    setObjectName(QStringLiteral("frmMakePreview"));
    setWindowTitle(QStringLiteral("Make Preview Palette"));
    setModal(true);

    m_Picture1 = new QScrollArea(this);
    m_Picture1->setObjectName(QStringLiteral("Picture1"));
    m_Picture1->setBackgroundRole(QPalette::Dark);
    // The width comes from the sheet's own grid, so it follows any change to the tiles per row or
    // the tile size.
    m_Picture1->setMinimumSize(PreviewSheet::TilesPerRow * PreviewSheet::TileSize + 24, 360);
    // Made without a parent: setWidget below hands the label to the scroll area, which then owns
    // and deletes it.
    m_picMake = new QLabel;
    m_picMake->setObjectName(QStringLiteral("picMake"));
    m_Picture1->setWidget(m_picMake);
    m_picMake->hide();  // the scroll area shows what it is given

    m_chkEditor = new QCheckBox(QStringLiteral("Use EDITOR info if available"), this);
    m_chkEditor->setObjectName(QStringLiteral("chkEditor"));
    m_chkEditor->setEnabled(false);
    m_ProgRock = new QProgressBar(this);
    m_ProgRock->setObjectName(QStringLiteral("ProgRock"));
    m_ProgRock->setTextVisible(false);
    m_ProgRock->setValue(0);
    m_cmdGO = new QPushButton(QStringLiteral("Make"), this);
    m_cmdGO->setObjectName(QStringLiteral("cmdGO"));
    // Make and the check box stay disabled until Form_Load has passed its last check.
    m_cmdGO->setEnabled(false);
    m_cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(m_cmdGO, &QPushButton::clicked, this, &frmMakePreview::cmdGO_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmMakePreview::cmdCancel_Click);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_chkEditor);
    buttons->addStretch();
    buttons->addWidget(m_cmdGO);
    buttons->addWidget(m_cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_Picture1, 1);
    layout->addWidget(m_ProgRock);
    layout->addLayout(buttons);
}

// The checks run in order and the first failure returns early, which leaves the sheet hidden and
// Make disabled.
void frmMakePreview::Form_Load()
{
    const QString defaultSheet = PreviewSheet::FindSheet(m_paths.AppFolder, PreviewSheet::DefaultSheetName());
    if (!defaultSheet.isEmpty())
        m_sheet = Z_freeimage::ReadPicture(defaultSheet);
    // One test covers two cases: no default sheet was found, or the file was found but could not
    // be read.
    if (m_sheet.isNull()) {
        ShowMessage(m_box, 36);
        return;
    }
    if (!QFileInfo(m_paths.DataFolder + QStringLiteral("mapele.ini")).isFile()) {
        ShowMessage(m_box, 37);
        return;
    }
    if (m_host.CurrentTabCaption() == m_host.Document().emptyCaption()) {
        ShowMessage(m_box, 39);
        return;
    }
    MapElementNames = MakePreview::ReadMapElementNames(m_paths);
    // Codes count from 0, so three names give 2 and an empty list gives -1, the value the field
    // starts with.
    MapElementCount = int(MapElementNames.size()) - 1;
    showSheet();
    m_picMake->show();
    m_cmdGO->setEnabled(true);
    m_chkEditor->setEnabled(true);
}

// The label holds a pixmap made from the sheet at this moment, so later painting shows only after
// another call. The label is resized by hand because the scroll area keeps its widget's own size
// and takes its scroll range from it.
void frmMakePreview::showSheet()
{
    m_picMake->setPixmap(QPixmap::fromImage(m_sheet));
    m_picMake->resize(m_sheet.size());
}

void frmMakePreview::cmdGO_Click()
{
    // The button is disabled without a sheet, but this method is public and can be called
    // directly.
    if (m_sheet.isNull())
        return;
    const QString folder = m_host.Document().currentFolder();
    // The name becomes the file name in saveSheet, so it is settled before any scanning or
    // painting.
    const QString setName = MiscFunctions::GetGraphicsSetName(folder);
    if (setName.isEmpty()) {
        ShowMessage(m_box, 143, folder);
        return;
    }
    const QStringList lines = m_host.EditorLines();
    // An empty document still gets a maximum of 1, since a progress bar whose range is 0 to 0
    // turns into a busy indicator.
    m_ProgRock->setMaximum(std::max<int>(int(lines.size()), 1));
    m_ProgRock->setValue(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<PreviewScan::TileDraw> draws = PreviewScan::ScanElementLines(lines, MapElementNames, m_chkEditor->isChecked());
    QElapsedTimer shown;
    shown.start();
    MakePreview::PaintTiles(m_sheet, draws, QStringList{folder, m_host.ExtraFolder()} + MakePreview::GamePictureFolders(m_paths, m_game),
                            [this, &shown](const PreviewScan::TileDraw &draw) {
                                m_ProgRock->setValue(draw.line);
                                // The bar moves with each call, the sheet only once 50 ms have
                                // passed since it was last shown. With calls at 20, 40 and 60 ms
                                // only the third one redraws it.
                                if (shown.elapsed() < RefreshMs)
                                    return;
                                showSheet();
                                // Lets the window repaint during the loop while clicks and keys
                                // wait, so a second Make cannot start inside this one.
                                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                shown.restart();
                            });
    // Tiles painted less than 50 ms after the last redraw are not on screen yet.
    showSheet();
    QApplication::restoreOverrideCursor();
    m_ProgRock->setValue(0);
    // Saved after the wait cursor is gone, so a failure message appears with the normal cursor.
    saveSheet(setName);
}

// Sheets go where PreviewsFolderFor says; a failed write leaves any old sheet whole and is reported.
void frmMakePreview::saveSheet(const QString &setName)
{
    const QString folder = PreviewsFolderFor(m_paths.AppFolder);
    const QString path = folder + setName + QStringLiteral(".gif");
    // The picture is encoded in memory before the folder is made, so a failed reduction leaves
    // nothing behind on disk. The three steps share one result, and only the first that fails is
    // reported.
    const QByteArray gif = Z_freeimage::QuantizedGif(m_sheet);
    Result saved;
    if (gif.isEmpty())
        saved = {false, QStringLiteral("The palette could not be reduced to 256 colours.")};
    else if (!QDir().mkpath(folder))
        saved = {false, QStringLiteral("The folder cannot be made.")};
    else
        saved = FileIO::WriteFileAtomically(path, gif);
    if (!saved.ok)
        ShowMessage(m_box, 137, path, saved.reason);
}

void frmMakePreview::cmdCancel_Click()
{
    close();
}
