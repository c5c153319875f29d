// frmAVI2BMP: choosing the video, the conversion into tiles and the two ways out.
#include "frmAVI2BMP.h"

#include "AviFrames.h"
#include "MessageCatalogue.h"
#include "Z_ModCmnDlg.h"
#include "Z_freeimage.h"
#include "a__Variables.h"
#include "cAVI.h"
#include "frmPCXLab.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Turns a video's frames into one picture of tiles and saves it or hands it on. Choosing a file,
// pressing Enter in the tiles box and clicking the duplicates box all lead to ConvertAviToTiles,
// which reads the whole video again and takes its settings from the controls. It leaves its result
// in m_strip, and showStrip displays that and switches the save buttons. The strip stays null
// unless a read succeeds with at least one frame, and cmdSave_Click relies on that.
const QColor PendingColour(255, 0, 0);  // a tiles value typed but not yet applied

// Works on a copy of the box's own palette, so its other colours stay as they are.
void setTextColour(QLineEdit *box, const QColor &colour)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, colour);
    box->setPalette(palette);
}

}

frmAVI2BMP::frmAVI2BMP(MessageBoxFields &box, WindowSession &session, ImageToolsHost &host, QWidget *parent)
    : QDialog(parent), m_box(box), m_session(session), m_host(host)
{
    createControls();
}

void frmAVI2BMP::createControls()
{
    setObjectName(QStringLiteral("frmAVI2BMP"));
    setWindowTitle(QStringLiteral("AVI To BMP"));
    setModal(true);

    m_cmdLoad = new QPushButton(QStringLiteral("..."), this);
    m_cmdLoad->setObjectName(QStringLiteral("cmdLoad"));
    connect(m_cmdLoad, &QPushButton::clicked, this, &frmAVI2BMP::cmdLoad_Click);
    m_txtFile = new QLineEdit(this);
    m_txtFile->setObjectName(QStringLiteral("txtFile"));
    m_txtFile->setReadOnly(true);
    m_txtTiles = new QLineEdit(QStringLiteral("16"), this);
    m_txtTiles->setObjectName(QStringLiteral("txtTiles"));
    // The validator also lets through an empty box and numbers out of range; txtTiles_Enter brings
    // those into range.
    m_txtTiles->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_txtTiles));
    m_txtTiles->installEventFilter(this);
    // Follows the tiles per row.
    m_txtWidth = new QLineEdit(QStringLiteral("512"), this);
    m_txtWidth->setObjectName(QStringLiteral("txtWidth"));
    m_txtWidth->setReadOnly(true);
    m_chkDups = new QCheckBox(QStringLiteral("Ignore Dups"), this);
    m_chkDups->setObjectName(QStringLiteral("chkDups"));
    connect(m_chkDups, &QCheckBox::clicked, this, &frmAVI2BMP::chkDups_Click);

    m_stripArea = new QScrollArea(this);
    m_stripArea->setObjectName(QStringLiteral("picBMPFrame"));
    m_stripArea->setBackgroundRole(QPalette::Dark);
    m_stripArea->setMinimumSize(MaxTilesPerRow * TileSide + 24, 260);
    // Made without a parent because setWidget hands it to the scroll area. The area does not
    // resize its widget by default, so showStrip sets the size.
    m_picBMP = new QLabel;
    m_picBMP->setObjectName(QStringLiteral("picBMP"));
    m_picBMP->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_stripArea->setWidget(m_picBMP);

    const char *captions[2] = {"Quick Save BMP", "Send To PCX Lab"};
    for (int i = 0; i < 2; ++i) {
        m_cmdSave[i] = new QPushButton(QLatin1String(captions[i]), this);
        m_cmdSave[i]->setObjectName(QStringLiteral("cmdSave_%1").arg(i));
        m_cmdSave[i]->setEnabled(false);
        // The index is captured by value, as the loop variable is gone by the time a button is
        // clicked.
        connect(m_cmdSave[i], &QPushButton::clicked, this, [this, i] { cmdSave_Click(i); });
    }

    const int numberWidth = m_txtTiles->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12;
    m_txtTiles->setFixedWidth(numberWidth);
    m_txtWidth->setFixedWidth(numberWidth);
    m_cmdLoad->setFixedWidth(m_cmdLoad->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 24);
    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Current AVI"), this), 0, 0);
    fields->addWidget(m_txtFile, 0, 1, 1, 4);
    fields->addWidget(m_cmdLoad, 0, 5);
    fields->addWidget(new QLabel(QStringLiteral("Horizontal Tiles"), this), 1, 0);
    fields->addWidget(m_txtTiles, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Image Width"), this), 1, 2);
    fields->addWidget(m_txtWidth, 1, 3);
    fields->addWidget(m_chkDups, 1, 4, Qt::AlignLeft);
    fields->setColumnStretch(4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdSave[0]);
    buttons->addWidget(m_cmdSave[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_stripArea, 1);
    layout->addLayout(buttons);
}

void frmAVI2BMP::cmdLoad_Click()
{
    Z_ModCmnDlg::FileDialogRequest request;
    request.title = QStringLiteral("Open an AVI file");
    request.filter = QStringLiteral("AVI Files (*.AVI)|*.AVI|");
    // An empty path means no file was chosen; the earlier file and its strip then stay.
    const QString path = Z_ModCmnDlg::ShowFileDialog(this, request);
    if (path.isEmpty())
        return;
    m_txtFile->setText(path);
    ConvertAviToTiles();
}

// Enter applies the tiles per row (1 to 25) to the width and converts again.
void frmAVI2BMP::txtTiles_Enter()
{
    // Without a file nothing is applied, so the typed value keeps its pending colour.
    if (m_txtFile->text().isEmpty())
        return;
    // toInt gives 0 for an empty box or a number too large for an int, and clamp makes that 1; 40
    // becomes 25.
    const int tiles = std::clamp(m_txtTiles->text().toInt(), 1, MaxTilesPerRow);
    m_txtTiles->setText(QString::number(tiles));
    m_txtWidth->setText(QString::number(tiles * TileSide));
    setTextColour(m_txtTiles, palette().color(QPalette::Text));
    ConvertAviToTiles();
}

void frmAVI2BMP::chkDups_Click()
{
    ConvertAviToTiles();
}

// Every frame that is taken (and, with Ignore Dups, differs from the last one kept) becomes the next
// tile. The strip is as high as its rows; a strip that would pass the game's limit is refused.
void frmAVI2BMP::ConvertAviToTiles()
{
    // The duplicates box can be clicked before a file is chosen.
    const QString path = m_txtFile->text();
    if (path.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The old strip goes first, so a read that fails leaves no picture of another video to be
    // saved.
    m_strip = QImage();
    // The lower bound keeps tilesPerRow at 1 or more, which the divisions below need.
    const int width = std::max(m_txtWidth->text().toInt(), TileSide);
    const int tilesPerRow = width / TileSide;
    const bool ignoreDups = m_chkDups->isChecked();
    // A fresh object for each conversion has no kept frame, so the first frame is not compared
    // with one from an earlier run.
    cAVI avi;
    QList<QByteArray> tiles;
    bool tooHigh = false;
    // Returning true asks for the next frame, even when this one was skipped; false ends the
    // reading.
    const AviFrames::Result read = AviFrames::ReadFrames(path, TileSide, TileSide, [&](const AviFrames::Frame &frame) {
        if (!avi.CreateFromFrame(frame.bgr, frame.width, frame.height) || !avi.KeepIfNew(ignoreDups))
            return true;
        tiles.append(avi.Bits());
        // Adding tilesPerRow - 1 rounds the row count up: at 16 per row, 16 tiles give 31 / 16 = 1
        // row and 17 give 32 / 16 = 2.
        tooHigh = (tiles.size() + tilesPerRow - 1) / tilesPerRow * TileSide > Z_freeimage::MaxPictureSide;
        return !tooHigh;
    });
    const int rows = int((tiles.size() + tilesPerRow - 1) / tilesPerRow);
    if (read.outcome == AviFrames::Outcome::Read && rows > 0) {
        m_strip = QImage(width, rows * TileSide, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, and the last row may not be full; its unused places
        // stay black.
        m_strip.fill(Qt::black);
        // The painter ends with this block, before showStrip reads the image it paints on.
        QPainter painter(&m_strip);
        for (int i = 0; i < tiles.size(); ++i) {
            // This QImage does not copy the pixels but points into tiles, which must stay
            // unchanged until the tile is drawn.
            const QImage tile(reinterpret_cast<const uchar *>(tiles[i].constData()), TileSide, TileSide, TileSide * 3,
                              QImage::Format_BGR888);
            // At 16 per row, tile 17 lands in column 1 of row 1, both counted from 0.
            painter.drawImage(QPoint(i % tilesPerRow * TileSide, i / tilesPerRow * TileSide), tile);
        }
    }
    showStrip();
    // Restored before any message opens, or the box would appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    switch (read.outcome) {
    case AviFrames::Outcome::NoVideo: ShowMessage(m_box, 103, path); break;
    case AviFrames::Outcome::WrongSize: ShowMessage(m_box, 101); break;
    case AviFrames::Outcome::NoDecoder: ShowMessage(m_box, 102); break;
    case AviFrames::Outcome::Stopped:
        // The tile that passed the limit is already in the list, so the height reported is the one
        // that was refused.
        if (tooHigh)
            ShowMessage(m_box, 142, path, QString::number(rows * TileSide));
        break;
    case AviFrames::Outcome::Read: break;
    }
}

// The save buttons work while there is a strip.
void frmAVI2BMP::showStrip()
{
    m_picBMP->setPixmap(m_strip.isNull() ? QPixmap() : QPixmap::fromImage(m_strip));
    m_picBMP->resize(m_strip.isNull() ? QSize(0, 0) : m_strip.size());
    for (QPushButton *button : m_cmdSave)
        button->setEnabled(!m_strip.isNull());
}

void frmAVI2BMP::cmdSave_Click(int index)
{
    if (m_strip.isNull())
        return;
    if (index == 0) {
        Z_ModCmnDlg::FileDialogRequest request;
        request.title = QStringLiteral("Save to BMP");
        request.filter = QStringLiteral("Windows Bitmap (*.bmp)|*.bmp");
        request.save = true;
        const QString path = Z_ModCmnDlg::ShowFileDialog(this, request);
        if (path.isEmpty())
            return;
        // The temporary bitmap lives until the end of this statement, long enough for its pointer
        // to be used. Empty bytes count as a failure and no file is written.
        const QByteArray bytes = Z_freeimage::SaveToMemory(Z_freeimage::FromImage(m_strip).get(), Z_freeimage::FormatBmp);
        const Result saved = bytes.isEmpty() ? Result{false, QStringLiteral("The strip could not be made into a bitmap.")}
                                                     : FileIO::WriteFileAtomically(path, bytes);
        if (!saved.ok)
            ShowMessage(m_box, 138, path, saved.reason);
        return;
    }
    // The AVI window goes first; the lab shows the strip while the flag is set.
    QWidget *owner = parentWidget();
    // The strip is converted before the window closes, and the lab then takes ownership of it
    // through the move.
    Z_freeimage::Bitmap strip = Z_freeimage::FromImage(m_strip);
    done(QDialog::Accepted);
    // Set before the lab is constructed and cleared only when exec returns, so the flag holds for
    // the lab's whole life on screen.
    m_session.AviStripReady = true;
    frmPCXLab lab(m_box, m_session, m_host, owner, std::move(strip));
    lab.exec();
    m_session.AviStripReady = false;
}

// Every typed key marks the tiles value as not yet applied (the box takes digits only); Enter
// applies it.
bool frmAVI2BMP::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_txtTiles || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // The cast is valid because only key presses get past the test above.
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (key->text().isEmpty() && !enter)
        return false;  // keys that type nothing (arrows, shift) move the caret as usual
    // Enter sets the colour too; txtTiles_Enter takes it back only if a file is there to convert.
    setTextColour(m_txtTiles, PendingColour);
    if (!enter)
        return false;
    txtTiles_Enter();
    // Enter is swallowed here; passed on, it would reach the dialog, which answers it by pressing
    // its default button.
    return true;
}
