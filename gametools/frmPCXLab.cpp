// frmPCXLab: loading through the decoder helper, the two panes, colour reduction and the PCX save.
#include "frmPCXLab.h"

#include "ImageDecoder.h"
#include "ImageToolsHost.h"
#include "MessageCatalogue.h"
#include "MiscFunctions.h"
#include "PcxEncoder.h"
#include "PcxLabRules.h"
#include "Z_ModCmnDlg.h"
#include "a__Variables.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The bars count in picture pixels, because their values are used directly as the label's offset.
// One step therefore moves the picture by 100 pixels.
constexpr int ScrollStep = 100;
const QColor PaneColour(64, 64, 64);
// Fills the picture label itself, so it shows wherever the pixmap leaves the label uncovered or is
// transparent.
const QColor PictureColour(255, 0, 255);

// Builds the object names of the paired controls: "pcxPicture" and 1 give "pcxPicture_1".
QString indexed(const char *name, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

}

// The dialog takes ownership of the strip but keeps the box, the session and the host by
// reference, so those three must outlive it. The controls are made first because Form_Load may
// show the strip at once, and that needs both panes.
frmPCXLab::frmPCXLab(MessageBoxFields &box, const WindowSession &session, ImageToolsHost &host, QWidget *parent,
                     Z_freeimage::Bitmap aviStrip)
    : QDialog(parent), m_box(box), m_session(session), m_host(host), m_aviStrip(std::move(aviStrip)),
      m_decoderProgram(ImageDecoder::DecoderProgram())
{
    createControls();
    Form_Load();
}

// Builds one pane, 0 for Before and 1 for After, and stores its controls in the member arrays
// under that index. The rest of the class reaches a pane only through the index.
QWidget *frmPCXLab::createPane(int index)
{
    auto *pane = new QWidget(this);
    auto *grid = new QGridLayout(pane);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto *caption = new QLabel(index == 0 ? QStringLiteral("Before") : QStringLiteral("After"), pane);
    grid->addWidget(caption, 0, 0, 1, 2);

    // A reference to the array slot, so the assignment on the next line fills the member itself.
    QFrame *&container = m_pcxContainer[index];
    container = new QFrame(pane);
    container->setObjectName(indexed("pcxContainer", index));
    // The size is fixed because showPicture works out the scroll range from these same constants.
    // A frame that stretched with the window would no longer match its bars.
    container->setFixedSize(PcxLabRules::PaneWidth, PcxLabRules::PaneHeight);
    container->setAutoFillBackground(true);
    QPalette dark = container->palette();
    dark.setColor(QPalette::Window, PaneColour);
    container->setPalette(dark);
    grid->addWidget(container, 1, 0);

    // The label is a child of the frame and in no layout. The frame clips it, and scrolling is
    // nothing more than moving it to negative positions.
    QLabel *&picture = m_pcxPicture[index];
    picture = new QLabel(container);
    picture->setObjectName(indexed("pcxPicture", index));
    picture->setAutoFillBackground(true);
    QPalette magenta = picture->palette();
    magenta.setColor(QPalette::Window, PictureColour);
    picture->setPalette(magenta);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->hide();

    m_PCXScrollV[index] = new QScrollBar(Qt::Vertical, pane);
    m_PCXScrollV[index]->setObjectName(indexed("PCXScrollV", index));
    grid->addWidget(m_PCXScrollV[index], 1, 1);
    m_PCXScrollH[index] = new QScrollBar(Qt::Horizontal, pane);
    m_PCXScrollH[index]->setObjectName(indexed("PCXScrollH", index));
    grid->addWidget(m_PCXScrollH[index], 2, 0);
    // Fills the corner where the two bars meet, sized from their thickness. PCXScroll_Change gives
    // it the focus.
    m_Command1[index] = new QPushButton(pane);
    m_Command1[index]->setObjectName(indexed("Command1", index));
    m_Command1[index]->setFixedSize(m_PCXScrollV[index]->sizeHint().width(), m_PCXScrollH[index]->sizeHint().height());
    grid->addWidget(m_Command1[index], 2, 1);
    for (QScrollBar *bar : {m_PCXScrollH[index], m_PCXScrollV[index]}) {
        // A range of 0 to 0 keeps the bars still until showPicture knows the size of a picture.
        bar->setRange(0, 0);
        bar->setSingleStep(ScrollStep);
        bar->setPageStep(ScrollStep);
        // Both bars of a pane share one handler, which reads both values again, so it does not
        // matter which of them moved.
        connect(bar, &QScrollBar::valueChanged, this, [this, index] { PCXScroll_Change(index); });
    }
    return pane;
}

void frmPCXLab::createControls()
{
    setObjectName(QStringLiteral("frmPCXLab"));
    setWindowTitle(QStringLiteral("PCX Lab"));
    setModal(true);

    m_cmdLoad = new QPushButton(QStringLiteral("Load Any Image"), this);
    m_cmdLoad->setObjectName(QStringLiteral("cmdLoad"));
    connect(m_cmdLoad, &QPushButton::clicked, this, &frmPCXLab::cmdLoad_Click);
    m_txtInfo = new QPlainTextEdit(this);
    m_txtInfo->setObjectName(QStringLiteral("txtInfo"));
    m_txtInfo->setReadOnly(true);
    m_txtInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for three lines of text. The vertical bar is off, so a smaller height would cut lines
    // away.
    m_txtInfo->setFixedHeight(m_txtInfo->fontMetrics().lineSpacing() * 3 + 2 * m_txtInfo->frameWidth() + 12);

    m_frameConvert = new QGroupBox(QStringLiteral("Convert to 256 Colours (8 Bit)"), this);
    m_frameConvert->setObjectName(QStringLiteral("frameConvert"));
    auto *sizeLabel = new QLabel(QStringLiteral("Palette Size"), m_frameConvert);
    m_txtPalSize = new QLineEdit(QStringLiteral("256"), m_frameConvert);
    m_txtPalSize->setObjectName(QStringLiteral("txtPalSize"));
    // Lets through digits only, and also an empty field. The number itself is put right in
    // cmdConvert_Click, not while typing.
    m_txtPalSize->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_txtPalSize));
    auto *algorithm = new QGroupBox(QStringLiteral("Colour Reduction Algorithm"), m_frameConvert);
    // The two buttons exclude each other because they have the same parent. Their order matters:
    // cmdConvert_Click takes index 0 as Wu and anything else as NeuQuant.
    m_optQuant[0] = new QRadioButton(QStringLiteral("Xiaolin Wu"), algorithm);
    m_optQuant[1] = new QRadioButton(QStringLiteral("NeuQuant neural-net"), algorithm);
    m_optQuant[0]->setChecked(true);
    auto *algorithms = new QVBoxLayout(algorithm);
    for (int i = 0; i < 2; ++i) {
        m_optQuant[i]->setObjectName(indexed("optQuant", i));
        algorithms->addWidget(m_optQuant[i]);
    }
    m_cmdConvert = new QPushButton(QStringLiteral("Convert"), m_frameConvert);
    m_cmdConvert->setObjectName(QStringLiteral("cmdConvert"));
    connect(m_cmdConvert, &QPushButton::clicked, this, &frmPCXLab::cmdConvert_Click);
    // Made without a caption. showPicture sets one before the frame around it is first shown, and
    // it changes with the depth to be saved.
    m_cmdSave = new QPushButton(m_frameConvert);
    m_cmdSave->setObjectName(QStringLiteral("cmdSave"));
    connect(m_cmdSave, &QPushButton::clicked, this, &frmPCXLab::cmdSave_Click);
    // The game's own pictures are PNG today; the same depths as the PCX save.
    m_cmdSavePNG = new QPushButton(QStringLiteral("Save PNG"), m_frameConvert);
    m_cmdSavePNG->setObjectName(QStringLiteral("cmdSavePNG"));
    connect(m_cmdSavePNG, &QPushButton::clicked, this, &frmPCXLab::cmdSavePNG_Click);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(m_txtPalSize);
    auto *convert = new QVBoxLayout(m_frameConvert);
    convert->addLayout(sizeRow);
    convert->addWidget(algorithm);
    convert->addWidget(m_cmdConvert);
    auto *saves = new QHBoxLayout;
    saves->addWidget(m_cmdSave);
    saves->addWidget(m_cmdSavePNG);
    convert->addLayout(saves);
    // Hidden until the first picture is loaded, so Convert and the two saves cannot be clicked
    // with nothing to work on.
    m_frameConvert->hide();

    auto *side = new QVBoxLayout;
    side->addWidget(m_cmdLoad);
    side->addWidget(m_txtInfo);
    side->addWidget(m_frameConvert);
    side->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(side);
    layout->addWidget(createPane(0));
    layout->addWidget(createPane(1));
    // The width is measured from a long sample line and then fixed, so the window does not change
    // its layout with each picture's text.
    m_txtInfo->setFixedWidth(m_txtInfo->fontMetrics().horizontalAdvance(
                                 QStringLiteral("Width: 32768   Height: 32768   Colours: 16 Million (24 Bit)"))
                             + 2 * m_txtInfo->frameWidth() + 12);
}

// Opens with the strip only if the session flag is set and a strip was handed over. Otherwise the
// window starts empty, without a file dialog.
void frmPCXLab::Form_Load()
{
    if (m_session.AviStripReady && m_aviStrip)
        cmdLoad_Click();
}

void frmPCXLab::cmdLoad_Click()
{
    LoadAnyImage();
}

// Takes the picture from the strip or from a chosen file. Every early return comes before
// showPicture, so a cancelled or failed load leaves the earlier picture, its conversion and the
// save captions as they were.
void frmPCXLab::LoadAnyImage()
{
    if (m_session.AviStripReady && m_aviStrip) {
        // showPicture takes ownership of what it gets. A clone keeps the strip here for the next
        // load.
        showPicture(Z_freeimage::Clone(m_aviStrip.get()), QStringLiteral("avi.bmp"), Z_freeimage::FormatBmp);
        return;
    }
    Z_ModCmnDlg::FileDialogRequest request;
    request.title = QStringLiteral("Open A Graphic File");
    request.filter = PcxLabRules::OpenFilter();
    request.filterIndex = PcxLabRules::AllImageTypesFilter;
    const Z_ModCmnDlg::FileDialogAnswer answer = Z_ModCmnDlg::ShowFileDialogWithFilter(this, request);
    // An empty path means that no file was chosen, which is not an error and shows no message.
    if (answer.path.isEmpty())
        return;
    const int format = PcxLabRules::FormatForChoice(answer.filterIndex, answer.path);
    if (format < 0) {
        ShowMessage(m_box, 100);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Z_freeimage::Loaded loaded = ImageDecoder::Decode(m_decoderProgram, answer.path, format, 1);
    // Restored before the results are looked at, so none of the messages below appears under the
    // wait cursor.
    QApplication::restoreOverrideCursor();
    // Tested before the missing bitmap, so that an oversized picture gets its own message. This
    // names the longer side: 40000 by 300 reports 40000.
    if (loaded.failure == Z_freeimage::LoadFailure::TooLarge) {
        ShowMessage(m_box, 142, answer.path, QString::number(std::max(loaded.width, loaded.height)));
        return;
    }
    if (!loaded.bitmap) {
        ShowMessage(m_box, 100);
        return;
    }
    showPicture(std::move(loaded.bitmap), MiscFunctions::GetFileNamePart(answer.path), format);
}

// Makes the given picture the current one and takes ownership of it. The size fields are set
// before the panes are filled, because showInPane sizes the labels from them. Both panes show the
// loaded picture until a conversion replaces the second.
void frmPCXLab::showPicture(Z_freeimage::Bitmap picture, const QString &fileName, int format)
{
    m_before = std::move(picture);
    // Goes together with the tag being set back to "24" below. With the tag left at "8", saveAs
    // would find no picture and do nothing.
    m_after.reset();
    const Z_freeimage::Info info = Z_freeimage::InfoOf(m_before.get());
    ImageWidth = info.width;
    ImageHeight = info.height;
    for (int index = 0; index < 2; ++index)
        showInPane(index, m_before.get());
    m_saveTag = QStringLiteral("24");
    m_cmdSave->setText(QStringLiteral("Save PCX (24 Bit)"));
    m_frameConvert->show();
    m_txtInfo->setPlainText(PcxLabRules::InfoText(fileName, format, ImageWidth, ImageHeight, info.coloursUsed));
    for (int index = 0; index < 2; ++index) {
        const std::pair<QScrollBar *, int> bars[2] = {
            {m_PCXScrollH[index], PcxLabRules::ScrollMaximum(ImageWidth, PcxLabRules::PaneWidth)},
            {m_PCXScrollV[index], PcxLabRules::ScrollMaximum(ImageHeight, PcxLabRules::PaneHeight)}};
        for (const auto &[bar, maximum] : bars) {
            // The value goes to 0 before the range changes. showInPane has just placed the new
            // picture at the old scroll offset, and a bar that stood at, say, 300 now signals its
            // change and so moves the picture back to the edge.
            bar->setValue(0);
            bar->setRange(0, maximum);
        }
    }
}

// Takes the size from ImageWidth and ImageHeight, not from the bitmap, which is right for a
// conversion because reducing colours keeps the dimensions.
void frmPCXLab::showInPane(int index, FIBITMAP *bitmap)
{
    QLabel *picture = m_pcxPicture[index];
    picture->setPixmap(QPixmap::fromImage(Z_freeimage::ToImage(bitmap)));
    picture->resize(ImageWidth, ImageHeight);
    // The pane keeps its scroll position, so a conversion appears at the spot being looked at.
    // Bars at 100 and 200 put the label at -100, -200, and pixel 100, 200 then lies in the frame's
    // corner.
    picture->move(-m_PCXScrollH[index]->value(), -m_PCXScrollV[index]->value());
    picture->show();
}

// Moves one pane only; the other keeps its own position. The focus then goes to the corner button
// and so leaves the scroll bar.
void frmPCXLab::PCXScroll_Change(int index)
{
    m_pcxPicture[index]->move(-m_PCXScrollH[index]->value(), -m_PCXScrollV[index]->value());
    m_Command1[index]->setFocus();
}

// Always reduces the loaded picture, never the last result, so trying several sizes or both
// algorithms does not add up losses.
void frmPCXLab::cmdConvert_Click()
{
    if (!m_before)
        return;
    const int algorithm = m_optQuant[0]->isChecked() ? Z_freeimage::QuantizeWu : Z_freeimage::QuantizeNeuQuant;
    // The corrected size is written back first and then read from the field, so the user sees the
    // number that is really used.
    m_txtPalSize->setText(PcxLabRules::CorrectedPaletteSize(m_txtPalSize->text()));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Z_freeimage::Bitmap reduced = Z_freeimage::Quantize(m_before.get(), algorithm, m_txtPalSize->text().toInt());
    QApplication::restoreOverrideCursor();
    // On failure the last good conversion, its pane and the save tag all stay as they were.
    if (!reduced) {
        ShowMessage(m_box, 100);
        return;
    }
    // Frees the conversion before it. The tag changes only after this, so "8" stands for a picture
    // that exists.
    m_after = std::move(reduced);
    showInPane(1, m_after.get());
    m_saveTag = QStringLiteral("8");
    m_cmdSave->setText(QStringLiteral("Save PCX (8 Bit)"));
}

// "24" writes the loaded picture in 24 bits whatever its depth (PNG keeps 32 where it has an alpha
// channel); "8" the last conversion, which stays until the next load, so it can be saved again.
void frmPCXLab::saveAs(const QString &title, const QString &filter,
                       const std::function<Result(FIBITMAP *source, bool paletted, QByteArray &bytes)> &encode)
{
    // The tag alone decides which picture is saved and whether the encoder gets it as paletted.
    FIBITMAP *source = m_saveTag == QLatin1String("8") ? m_after.get() : m_before.get();
    if (!source)
        return;
    Z_ModCmnDlg::FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.save = true;
    const QString path = Z_ModCmnDlg::ShowFileDialog(this, request);
    if (path.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QByteArray bytes;
    // The file is encoded in memory and written only if that worked, so a failed encoding does not
    // touch a file already at the path. Either failure ends in the same message with its own
    // reason.
    Result saved = encode(source, m_saveTag == QLatin1String("8"), bytes);
    if (saved.ok)
        saved = FileIO::WriteFileAtomically(path, bytes);
    QApplication::restoreOverrideCursor();
    if (!saved.ok)
        ShowMessage(m_box, 138, path, saved.reason);
}

void frmPCXLab::cmdSave_Click()
{
    saveAs(QStringLiteral("Save to PCX"), QStringLiteral("ZSoft Paintbrush (*.pcx)|*.pcx"),
           [](FIBITMAP *source, bool paletted, QByteArray &bytes) {
               // The second argument is the flag turned round: an "8" save passes false, a "24"
               // save passes true.
               return PcxEncoder::Encode(Z_freeimage::PcxPicture(source, !paletted), bytes);
           });
}

// The game's own pictures are PNG today.
void frmPCXLab::cmdSavePNG_Click()
{
    saveAs(QStringLiteral("Save to PNG"), QStringLiteral("Portable Network Graphics (*.png)|*.png"),
           [](FIBITMAP *source, bool paletted, QByteArray &bytes) {
               bytes = Z_freeimage::PngBytes(source, paletted);
               // PngBytes reports failure only through an empty result, so the reason for the
               // message is supplied here.
               return bytes.isEmpty() ? Result{false, QStringLiteral("The picture could not be written as PNG.")}
                                      : Result{true, QString()};
           });
}

// A save may have added a file to a folder the host lists, so the lists are read again, whether or
// not anything was saved.
void frmPCXLab::Form_Unload()
{
    m_host.RefreshFileLists();
}

// Accepting, rejecting and closing a visible dialog all end in done, which makes this the one
// place for the closing work.
void frmPCXLab::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}
