// The frame picker window: its controls, their layout for each mode and their events.
#include "frmPCX.h"

#include "ConfTools.h"
#include "EditorControl.h"
#include "InjectBlock.h"
#include "MessageCatalogue.h"
#include "MiscFunctions.h"
#include "Z_freeimage.h"
#include "a__Variables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

using namespace FramePicker;

namespace {

constexpr int Margin = 8;
// The 24 pixels between the picture and the side column hold the 16-pixel vertical scroll bar and
// a gap of 8.
constexpr int SideX = Margin + ViewportWidth + 24;
constexpr int SideWidth = 200;
constexpr int WindowWidth = SideX + SideWidth + Margin;
// The 16 is the height of the horizontal scroll bar under the picture. The banner is not counted
// here; applyLayout() adds its height when it shows it.
constexpr int WindowHeight = Margin + ViewportHeight + 16 + Margin;
constexpr int BannerHeight = 26;
constexpr int PreviewBox = 48;

// Ten pictures of a marker: a dashed tile outline whose dashes walk round it, in the marker's colour.
std::array<QPixmap, MarkerImageCount> markerPictures(QColor colour)
{
    std::array<QPixmap, MarkerImageCount> pictures;
    for (int i = 0; i < MarkerImageCount; ++i) {
        QPixmap picture(Tile, Tile);
        // A new pixmap holds undefined pixels, so it has to be cleared before drawing; the
        // transparent middle lets the tile show through the marker.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        QPen light(Qt::white, 2);
        painter.setPen(light);
        // The solid white outline goes first so that the gaps between the coloured dashes show
        // white and the marker stands out on dark and light pictures. With a pen 2 wide, the inset
        // of 1 keeps the whole stroke inside the pixmap.
        painter.drawRect(1, 1, Tile - 2, Tile - 2);
        QPen dashes(colour, 2, Qt::CustomDashLine);
        dashes.setDashPattern({3, 2});
        // Dash lengths and offsets count in pen widths, here 2 pixels, so each picture moves the
        // dashes by 1 pixel. The pattern is 3 + 2 = 5 units long and ten steps of 0.5 make 5, so
        // the last picture leads back into the first without a jump. A change to the pattern or
        // the picture count must keep that match.
        dashes.setDashOffset(i * 0.5);
        painter.setPen(dashes);
        painter.drawRect(1, 1, Tile - 2, Tile - 2);
        pictures[size_t(i)] = picture;
    }
    return pictures;
}

// Makes one hidden, tile-sized marker owned by its parent; showMarkers() or showFrame() later
// decides whether and where it is seen.
QLabel *markerLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);  // a click on a marker picks its tile
    label->resize(Tile, Tile);
    label->hide();
    return label;
}

void setTextColour(QLineEdit *field, Qt::GlobalColor colour)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, colour);
    field->setPalette(palette);
}

}

// The settings, tables and document are kept by reference or pointer, so they must outlive the
// window. The marker pictures and the controls have to exist before Form_Load(), which ends by
// drawing markers and filling fields.
frmPCX::frmPCX(FramePicker::Model model, const UserSettings &settings, const ModeLanguageTables &tables,
               EditorControl *document, const QString &picturePath, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_tables(tables), m_document(document), m_model(std::move(model))
{
    // The order start, end, start frame is the index showMarkers() uses for its own list of
    // markers, so the two must change together.
    m_markerPictures = {markerPictures(QColor(0, 200, 0)), markerPictures(QColor(230, 0, 0)),
                        markerPictures(QColor(40, 90, 255))};
    createControls();
    Form_Load(picturePath);
}

frmPCX::~frmPCX() = default;

// Builds the controls once, placed for the editing layout; applyLayout() later hides or moves them
// for the other modes. The widgets get a parent within the window, so Qt deletes them with it.
void frmPCX::createControls()
{
    setObjectName(QStringLiteral("frmPCX"));
    setWindowTitle(QStringLiteral("PCX Helper"));
    setFixedSize(WindowWidth, WindowHeight);

    // This widget is the viewport: the picture label inside it is as large as the whole picture
    // and gets clipped here, and scrolling moves the label to negative positions.
    m_picScroll = new QWidget(this);
    m_picScroll->setObjectName(QStringLiteral("picScroll"));
    m_picScroll->setGeometry(Margin, Margin, ViewportWidth, ViewportHeight);
    m_picScroll->setAutoFillBackground(true);
    QPalette dark = m_picScroll->palette();
    dark.setColor(QPalette::Window, QColor(64, 64, 64));
    m_picScroll->setPalette(dark);
    m_picScroll->installEventFilter(this);
    m_picMain = new QLabel(m_picScroll);
    m_picMain->setObjectName(QStringLiteral("picMain"));
    m_picMain->installEventFilter(this);
    // The markers are children of the picture label, so they scroll with it and their positions
    // are plain picture pixels, with no scroll offset to add.
    m_shpStart = markerLabel(m_picMain, "shpStart");
    m_shpEnd = markerLabel(m_picMain, "shpEnd");
    m_shpInStart = markerLabel(m_picMain, "shpInStart");
    m_shpCurentFrame = markerLabel(m_picMain, "shpCurentFrame");
    m_shpCurentFrame->resize(Tile - 18, Tile - 18);
    m_shpCurentFrame->setStyleSheet(QStringLiteral("border: 2px solid yellow;"));

    m_HScroll = new QScrollBar(Qt::Horizontal, this);
    m_HScroll->setObjectName(QStringLiteral("HScroll"));
    m_HScroll->setGeometry(Margin, Margin + ViewportHeight, ViewportWidth, 16);
    m_VScroll = new QScrollBar(Qt::Vertical, this);
    m_VScroll->setObjectName(QStringLiteral("VScroll"));
    m_VScroll->setGeometry(Margin + ViewportWidth, Margin, 16, ViewportHeight);
    for (QScrollBar *bar : {m_HScroll, m_VScroll}) {
        bar->setSingleStep(Tile);
        bar->setPageStep(Tile * 8);
        // scrolled() uses m_cmdNScroll, which is created further down. That works because nothing
        // moves a bar before createControls() has finished.
        connect(bar, &QScrollBar::valueChanged, this, [this] { scrolled(); });
    }

    m_Frame1 = new QGroupBox(QStringLiteral("Preview"), this);
    m_Frame1->setObjectName(QStringLiteral("Frame1"));
    m_Frame1->setGeometry(SideX, Margin, SideWidth, 80);
    m_Picture1 = new QLabel(m_Frame1);
    m_Picture1->setObjectName(QStringLiteral("Picture1"));
    m_Picture1->setGeometry(12, 22, PreviewBox, PreviewBox);
    m_Picture1->setStyleSheet(QStringLiteral("background: black;"));
    // Both the black box and the small preview inside it are watched, so a click on the border
    // counts the same as one on the tile.
    m_Picture1->installEventFilter(this);
    m_picPreview = new QLabel(m_Picture1);
    m_picPreview->setObjectName(QStringLiteral("picPreview"));
    // Centres the tile in the box: (48 - 32) / 2 leaves 8 pixels on each side.
    m_picPreview->setGeometry((PreviewBox - Tile) / 2, (PreviewBox - Tile) / 2, Tile, Tile);
    m_picPreview->installEventFilter(this);
    auto *current = new QLabel(QStringLiteral("Current"), m_Frame1);
    current->setGeometry(76, 26, 60, 18);
    m_txtCurrent = new QLineEdit(m_Frame1);
    m_txtCurrent->setObjectName(QStringLiteral("txtCurrent"));
    m_txtCurrent->setReadOnly(true);
    // It holds the focus when the window opens; a read-only line edit still takes Ctrl+D.
    m_txtCurrent->installEventFilter(this);
    m_txtCurrent->setGeometry(76, 46, 70, 22);

    m_Frame2 = new QGroupBox(QStringLiteral("Element"), this);
    m_Frame2->setObjectName(QStringLiteral("Frame2"));
    m_Frame2->setGeometry(SideX, Margin + 86, SideWidth, 318);
    createFields(m_Frame2);

    m_Frame3 = new QGroupBox(this);
    m_Frame3->setObjectName(QStringLiteral("Frame3"));
    m_Frame3->setGeometry(SideX, Margin + 410, SideWidth, 110);
    const char *captions[3] = {"Exit", "New Element", "Update Element"};
    for (int i = 0; i < 3; ++i) {
        m_cmdQuit[size_t(i)] = new QPushButton(QLatin1String(captions[i]), m_Frame3);
        m_cmdQuit[size_t(i)]->setObjectName(QStringLiteral("cmdQuit%1").arg(i));
        m_cmdQuit[size_t(i)]->setGeometry(12, 10 + i * 32, SideWidth - 24, 28);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a value
        // field would then press one of them.
        m_cmdQuit[size_t(i)]->setAutoDefault(false);
        connect(m_cmdQuit[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdQuit_Click(i); });
    }
    // A one-pixel button that exists to hold the keyboard focus: scrolled() sends the focus here,
    // away from the value fields.
    m_cmdNScroll = new QPushButton(this);
    m_cmdNScroll->setObjectName(QStringLiteral("cmdNScroll"));
    m_cmdNScroll->setGeometry(0, 0, 1, 1);
    m_cmdNScroll->setFlat(true);
    m_cmdNScroll->setAutoDefault(false);

    m_picFlash = new QWidget(this);
    m_picFlash->setObjectName(QStringLiteral("picFlash"));
    // The banner lies just below the window's normal bottom edge. It comes into view in the
    // MacroPick layout, which makes the window taller.
    m_picFlash->setGeometry(Margin, WindowHeight, ViewportWidth, BannerHeight);
    m_picFlash->hide();
    m_lblflash = new QLabel(QStringLiteral("Pick the tiles, then press Exit"), m_picFlash);
    m_lblflash->setObjectName(QStringLiteral("lblflash"));
    m_lblflash->setGeometry(0, 0, ViewportWidth, BannerHeight);
    m_lblflash->setAlignment(Qt::AlignCenter);
    QFont bold = m_lblflash->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    m_lblflash->setFont(bold);

    createNewElementPanel();

    const auto timer = [this](const char *name, int interval, bool running) {
        auto *t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(interval);
        if (running)
            t->start();
        return t;
    };
    m_tmrAnimation = timer("tmrAnimation", 100, true);
    m_tmrFlash = timer("tmrFlash", 100, true);
    m_tmrFlashTitle = timer("tmrFlashTitle", 200, false);
    // Form_Load() starts this one when there is no picture to show. It closes the window from the
    // event loop instead of from the constructor.
    m_tmrQuit = timer("tmrQuit", 1, false);
    m_tmrMouseLeave = timer("tmrMouseLeave", 10, false);
    connect(m_tmrAnimation, &QTimer::timeout, this, [this] { tmrAnimation_Timer(); });
    connect(m_tmrFlash, &QTimer::timeout, this, [this] { tmrFlash_Timer(); });
    connect(m_tmrFlashTitle, &QTimer::timeout, this, [this] { tmrFlashTitle_Timer(); });
    connect(m_tmrQuit, &QTimer::timeout, this, [this] { done(QDialog::Rejected); });
    connect(m_tmrMouseLeave, &QTimer::timeout, this, [this] { tmrMouseLeave_Timer(); });
}

// Lays the fields out from top to bottom. row() puts a field at the current y and then moves y
// down by 26, so the order of the calls is the order on screen.
void frmPCX::createFields(QWidget *frame)
{
    int y = 22;
    const auto row = [&](const char *caption, QWidget *field, int width = 90) {
        // Without a caption the field starts at the left edge; the check boxes use this because
        // they carry their own text.
        if (caption) {
            auto *label = new QLabel(QLatin1String(caption), frame);
            label->setGeometry(12, y + 2, 70, 20);
        }
        field->setParent(frame);
        field->setGeometry(caption ? 86 : 12, y, width, 22);
        y += 26;
    };
    const auto field = [this](const char *name, bool readOnly) {
        auto *edit = new QLineEdit;
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(readOnly);
        // The filter gives these fields Ctrl+D and F1, and for Delay, Offset and Name also the
        // handling that commits their text to the model.
        edit->installEventFilter(this);
        return edit;
    };
    m_txtXpos = field("txtXpos", true);
    row("Xpos", m_txtXpos);
    m_txtYpos = field("txtYpos", true);
    row("Ypos", m_txtYpos);
    m_txtFrames = field("txtFrames", true);
    row("Frames", m_txtFrames);
    m_txtStart = field("txtStart", true);
    row("Start", m_txtStart);
    m_txtDelay = field("txtDelay", false);
    row("Delay", m_txtDelay, 70);
    for (int i = 0; i < 2; ++i) {
        m_cmdDelaySpin[size_t(i)] = new QToolButton(frame);
        m_cmdDelaySpin[size_t(i)]->setObjectName(QStringLiteral("cmdDelaySpin%1").arg(i));
        m_cmdDelaySpin[size_t(i)]->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
        // row() has already moved y on, so y - 26 goes back to the Delay row: y is 152 here and
        // the arrows stand at 126 and 137, each 11 high, together as tall as the field. Index 0 is
        // the upper arrow, and SpinDelay() gets that index.
        m_cmdDelaySpin[size_t(i)]->setGeometry(158, y - 26 + i * 11, 18, 11);
        m_cmdDelaySpin[size_t(i)]->installEventFilter(this);
    }
    m_cmbAnimMode = new QComboBox;
    m_cmbAnimMode->setObjectName(QStringLiteral("cmbAnimMode"));
    row("Anim Mode", m_cmbAnimMode);
    // activated comes from the user's choice and not from setCurrentText(), so showValues() can
    // fill the box without calling back into the model. The check boxes below use clicked for the
    // same reason.
    connect(m_cmbAnimMode, &QComboBox::activated, this, [this](int index) {
        m_model.SetAnimMode(m_cmbAnimMode->itemText(index));
        showFrame();
    });
    m_chkReverse = new QCheckBox(QStringLiteral("Reverse"));
    m_chkReverse->setObjectName(QStringLiteral("chkReverse"));
    row(nullptr, m_chkReverse, 160);
    connect(m_chkReverse, &QCheckBox::clicked, this, [this](bool on) {
        m_model.SetReverse(on);
        showFrame();
    });
    m_chkGlobalsync = new QCheckBox(QStringLiteral("Global Sync"));
    m_chkGlobalsync->setObjectName(QStringLiteral("chkGlobalsync"));
    row(nullptr, m_chkGlobalsync, 160);
    connect(m_chkGlobalsync, &QCheckBox::clicked, this, [this](bool on) { m_model.SetGlobalSync(on); });
    m_txtOffset = field("txtOffset", false);
    row("Offset", m_txtOffset);
    m_txtName = field("txtName", false);
    row("Name", m_txtName);
}

// Builds the New Element panel hidden on top of the other controls. Its lists stay empty here;
// cmdQuit_Click(1) fills them each time the panel opens.
void frmPCX::createNewElementPanel()
{
    m_picNewElement = new QGroupBox(QStringLiteral("Make A New Element  (With the above info)"), this);
    m_picNewElement->setObjectName(QStringLiteral("picNewElement"));
    m_picNewElement->setGeometry(60, 54, 560, 330);
    m_picNewElement->setAutoFillBackground(true);
    m_picNewElement->hide();
    const char *captions[3] = {"Element", "Action", "Direction"};
    // Pointers to the members let one loop create the three lists and store each in its own
    // member; the order must match captions and names.
    QListWidget **lists[3] = {&m_lstElement, &m_lstAction, &m_lstDirection};
    const char *names[3] = {"lstElement", "lstAction", "lstDirection"};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(QLatin1String(captions[i]), m_picNewElement);
        label->setGeometry(12 + i * 180, 24, 170, 18);
        *lists[i] = new QListWidget(m_picNewElement);
        (*lists[i])->setObjectName(QLatin1String(names[i]));
        (*lists[i])->setGeometry(12 + i * 180, 44, 170, 200);
    }
    // The two buttons share a parent, so Qt lets just one be checked. cmdMakeElement_Click() reads
    // the first and passes 0 when it is checked, 1 otherwise.
    m_UseTemplate[0] = new QRadioButton(QStringLiteral("Use Quick Element Template"), m_picNewElement);
    m_UseTemplate[1] = new QRadioButton(QStringLiteral("Make A Full Element"), m_picNewElement);
    for (int i = 0; i < 2; ++i) {
        m_UseTemplate[size_t(i)]->setObjectName(QStringLiteral("UseTemplate%1").arg(i));
        m_UseTemplate[size_t(i)]->setGeometry(12, 252 + i * 24, 260, 22);
    }
    m_UseTemplate[0]->setChecked(true);
    m_cmdMakeElement = new QPushButton(QStringLiteral("Make"), m_picNewElement);
    m_cmdMakeElement->setObjectName(QStringLiteral("cmdMakeElement"));
    m_cmdMakeElement->setGeometry(352, 286, 90, 30);
    m_cmdMakeElement->setAutoDefault(false);
    connect(m_cmdMakeElement, &QPushButton::clicked, this, [this] { cmdMakeElement_Click(); });
    m_cmdCancel = new QPushButton(QStringLiteral("Cancel"), m_picNewElement);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setGeometry(452, 286, 90, 30);
    m_cmdCancel->setAutoDefault(false);
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// Reads the picture, lets the model judge its size and then sets up the window. The layout has to
// be applied before the values are shown, and the picture takes clicks only at the end, since the
// event filter drops clicks on a disabled control.
void frmPCX::Form_Load(const QString &picturePath)
{
    m_picMain->setEnabled(false);
    m_cmbAnimMode->clear();
    // Entry 0 of the mode list is not offered; the choices start at entry 1.
    m_cmbAnimMode->addItems(m_settings.AnimModes.mid(1));
    m_picture = Z_freeimage::ReadPicture(picturePath);
    // An unreadable picture reaches the model as an empty size, so the model is told of the
    // failure as well and its answer alone decides how to go on.
    const bool loaded = m_model.Load(m_picture.isNull() ? std::nullopt : std::optional<QSize>(m_picture.size()));
    if (!loaded) {
        m_tmrAnimation->stop();
        m_tmrFlash->stop();
        // A done() called here would come before the dialog runs and would not keep it from
        // opening, so the close waits for the first timer tick. The running timers stop first,
        // because there is nothing to animate.
        m_tmrQuit->start();
        m_picture = QImage();
        return;
    }
    m_picMain->setPixmap(QPixmap::fromImage(m_picture));
    m_picMain->resize(m_picture.size());
    // The bars count in picture pixels, which lets scrolled() use their values directly as the
    // picture's offset.
    m_HScroll->setMaximum(m_model.HScrollMax);
    m_VScroll->setMaximum(m_model.VScrollMax);
    applyLayout();
    showValues();
    m_picMain->setEnabled(true);
}

// Turns the editing layout made by createControls() into the one the model asks for. It only
// hides, moves and disables and never restores, so it is meant to run once per window.
void frmPCX::applyLayout()
{
    const Model &m = m_model;
    for (QWidget *w : {static_cast<QWidget *>(m_Frame2), m_picScroll, static_cast<QWidget *>(m_HScroll),
                       static_cast<QWidget *>(m_VScroll)})
        w->setEnabled(m.ImageUsable);
    setWindowTitle(m.Caption);
    if (!m.FlashRunning)
        m_tmrFlash->stop();
    switch (m.WindowLayout) {
    case Layout::Editing:
        break;
    case Layout::QuickPreview:
        // Only the preview pictures remain, in a window of their size. The preview takes no input,
        // but is not greyed as a disabled picture would be.
        m_Frame1->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_Frame1->setFocusPolicy(Qt::NoFocus);
        m_txtCurrent->setFocusPolicy(Qt::NoFocus);
        m_Frame2->setEnabled(false);
        m_Frame3->setEnabled(false);
        for (QWidget *w : {m_picScroll, static_cast<QWidget *>(m_HScroll), static_cast<QWidget *>(m_VScroll),
                           static_cast<QWidget *>(m_Frame2), static_cast<QWidget *>(m_Frame3)})
            w->hide();
        m_Frame1->move(0, 0);
        setFixedSize(m_Frame1->size());
        // This timer runs in the quick preview alone, so the other layouts do not close when the
        // pointer leaves them.
        m_tmrMouseLeave->start();
        break;
    case Layout::MacroPreview:
        m_Picture1->hide();
        for (QWidget *w : {static_cast<QWidget *>(m_Frame1), static_cast<QWidget *>(m_Frame2),
                           static_cast<QWidget *>(m_Frame3)})
            w->hide();
        // With the side column gone, the picture and its bars move to the window's corner, and the
        // window shrinks to the viewport plus 16 pixels for each bar.
        m_picScroll->move(0, 0);
        m_HScroll->move(0, ViewportHeight);
        m_VScroll->move(ViewportWidth, 0);
        setFixedSize(ViewportWidth + 16, ViewportHeight + 16);
        break;
    case Layout::MacroPick:
        m_picFlash->show();
        setFixedSize(WindowWidth, WindowHeight + BannerHeight + Margin);
        m_tmrFlashTitle->start();
        break;
    }
    m_cmdQuit[1]->setEnabled(m.NewEnabled);
    // Updating also needs a document to write to, whatever the model allows.
    m_cmdQuit[2]->setEnabled(m.UpdateEnabled && m_document);
}

// Copies the model's record into the controls and then redraws markers, frame and timer. Handlers
// change the model first and call this after, so the model stays the one source of the values.
void frmPCX::showValues()
{
    const GraphicBlockValues &v = m_model.record().GraphicBlock;
    m_txtXpos->setText(QString::number(v.xpos));
    m_txtYpos->setText(QString::number(v.ypos));
    m_txtFrames->setText(QString::number(v.frames));
    // A start frame of -1 means that none is set. Frame 0 is a real value and is shown as a
    // number.
    m_txtStart->setText(v.start_frame == -1 ? QStringLiteral("None") : QString::number(v.start_frame));
    m_cmbAnimMode->setCurrentText(v.anim_mode);
    m_txtDelay->setText(QString::number(v.delay));
    m_txtOffset->setText(QString::number(v.offset));
    m_chkGlobalsync->setChecked(v.global_sync == 1);
    m_txtName->setText(v.name);
    // The two flags are stored differently: reverse is on at -1, while global sync is on at 1.
    m_chkReverse->setChecked(v.reverse == -1);
    // The rows stand in the order of the model's FieldEnabled indexes, so a new field needs its
    // row at the same index. A row can hold several controls that are switched together, such as
    // Delay and its two arrows.
    const std::array<std::initializer_list<QWidget *>, FieldCount> fields{{
        {m_txtDelay, m_cmdDelaySpin[0], m_cmdDelaySpin[1]},
        {m_cmbAnimMode, m_chkReverse},
        {m_txtStart},
        {m_chkGlobalsync},
        {m_txtOffset},
        {m_txtName},
    }};
    for (int f = 0; f < FieldCount; ++f)
        for (QWidget *w : fields[size_t(f)])
            w->setEnabled(m_model.FieldEnabled[size_t(f)]);
    showMarkers();
    showFrame();
    // An interval of 0 means no animation: the timer is set to 1 and then stopped, since a running
    // timer at 0 would fire on every pass of the event loop. start() on a running timer begins its
    // wait again, so each call here delays the next frame by a full interval.
    m_tmrAnimation->setInterval(std::max(1, m_model.AnimationInterval));
    if (m_model.AnimationInterval > 0)
        m_tmrAnimation->start();
    else
        m_tmrAnimation->stop();
}

// Places the three pick markers. Each is raised in turn, so on a shared tile the later one covers
// the earlier; showFrame() has to follow, as it raises the current-frame marker above them.
void frmPCX::showMarkers()
{
    const std::pair<QLabel *, const std::optional<QPoint> *> markers[3] = {
        {m_shpStart, &m_model.StartMarker}, {m_shpEnd, &m_model.EndMarker}, {m_shpInStart, &m_model.InStartMarker}};
    for (size_t i = 0; i < 3; ++i) {
        QLabel *label = markers[i].first;
        const std::optional<QPoint> &at = *markers[i].second;
        label->setVisible(at.has_value());
        if (!at)
            continue;
        label->move(*at);
        // MarkerImage counts from 1 and the array from 0, so image 1 is at index 0 and image 10 at
        // index 9.
        label->setPixmap(m_markerPictures[i][size_t(m_model.MarkerImage - 1)]);
        label->raise();
    }
}

// One 32 x 32 copy from the picture drawn at load; the file is not read again.
void frmPCX::showFrame()
{
    // When the model names no tile, the preview keeps the last one it showed.
    if (m_model.ShownTile && !m_picture.isNull())
        m_picPreview->setPixmap(QPixmap::fromImage(m_picture.copy(QRect(*m_model.ShownTile, QSize(Tile, Tile)))));
    m_shpCurentFrame->setVisible(m_model.CurrentMarker.has_value());
    if (m_model.CurrentMarker) {
        m_shpCurentFrame->move(*m_model.CurrentMarker);
        m_shpCurentFrame->raise();
    }
    m_txtCurrent->setText(QString::number(m_model.CurrentFrame));
}

void frmPCX::restartAnimation()
{
    m_model.restartAnimation();
}

void frmPCX::showEvent(QShowEvent *event)
{
    // The base class goes first because it may place the dialog itself, which would undo the move
    // below. m_placed limits the placing to the first showing, so a window the user has moved
    // stays put.
    QDialog::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    if (m_model.WindowLayout == Layout::QuickPreview) {
        // Centred on the pointer, 30 pixels higher.
        const QPoint pointer = QCursor::pos();
        // A frame of 200 x 110 with the pointer at (500, 400) goes to (400, 315). The preview is
        // 80 high, so the pointer, 30 below the centre, is still inside; outside it,
        // tmrMouseLeave_Timer() could close the window at once.
        move(pointer - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2 + 30));
        return;
    }
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
}

// Handles mouse and keys for the watched controls before they see them. Returning true ends the
// event here; what falls through goes on to the control as usual.
bool frmPCX::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // The filter sees the clicks of disabled controls too.
        if (auto *target = qobject_cast<QWidget *>(watched); target && !target->isEnabled())
            return true;
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == m_picMain) {
            // The position is relative to the picture label, so scrolling is already in it: with
            // the label at x = -320, a click 10 pixels into the viewport arrives as 330.
            picMain_MouseDown(mouse->button(), mouse->position().toPoint());
            return true;
        }
        if (watched == m_picScroll) {
            // Outside the picture: closes, unless the picture stands at the top.
            if (m_picMain->y() != 0)
                done(QDialog::Rejected);
            return true;
        }
        for (int i = 0; i < 2; ++i)
            if (watched == m_cmdDelaySpin[size_t(i)]) {
                cmdDelaySpin_MouseDown(i, mouse->button());
                return true;
            }
        if (watched == m_picPreview || watched == m_Picture1) {
            m_model.SetAnimationTimer();
            // The model has changed the animation interval, and showValues() is what passes it to
            // the timer.
            showValues();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A focused field would take the key for itself, so it is caught here; keyPressEvent()
        // does the same for keys that reach the dialog.
        if (key->key() == Qt::Key_D && key->modifiers() == Qt::ControlModifier) {
            done(QDialog::Rejected);
            return true;
        }
        if (key->key() == Qt::Key_F1)
            return true;
        if (watched == m_txtDelay || watched == m_txtOffset)
            return numberFieldKey(static_cast<QLineEdit *>(watched), key);
        // Enter stores the name and turns it black. Any other key turns it red, meaning not stored
        // yet, and then goes on to edit the text.
        if (watched == m_txtName) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                m_model.CommitName(m_txtName->text());
                setTextColour(m_txtName, Qt::black);
                return true;
            }
            setTextColour(m_txtName, Qt::red);
        }
    }
    // Qt sends this event before it looks for a matching shortcut. Accepting it makes the key
    // arrive as an ordinary key press, so a shortcut elsewhere in the program does not take it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_D && key->modifiers() == Qt::ControlModifier) || key->key() == Qt::Key_F1) {
            event->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Digits and backspace edit the number; any other key commits it.
bool frmPCX::numberFieldKey(QLineEdit *field, QKeyEvent *key)
{
    // Backspace becomes character code 8, and a key without text, such as an arrow, becomes 0. A
    // non-zero answer from the filter means the key may edit the field.
    const int code = key->key() == Qt::Key_Backspace ? 8 : key->text().isEmpty() ? 0 : key->text().at(0).unicode();
    if (MiscFunctions::FilterKeyRange(code, 0, true) != 0) {
        setTextColour(field, Qt::red);
        return false;
    }
    QString text = field->text();
    if (field == m_txtDelay)
        m_model.CommitDelay(text);
    else
        m_model.CommitOffset(text);
    field->setText(text);
    setTextColour(field, Qt::black);
    // A new delay can change the animation interval, so the whole window is refreshed. The key
    // itself is used up: a letter or Tab commits the number and does nothing more.
    showValues();
    return true;
}

void frmPCX::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_D && event->modifiers() == Qt::ControlModifier) {
        done(QDialog::Rejected);
        return;
    }
    if (event->key() == Qt::Key_F1)
        return;
    // The other keys keep their dialog meaning; Escape, for one, rejects the dialog and so ends in
    // done().
    QDialog::keyPressEvent(event);
}

// Each button is a different kind of pick, and the model decides whether the spot counts. A
// refused pick leaves the window as it is and does not restart the animation timer.
void frmPCX::picMain_MouseDown(Qt::MouseButton button, QPoint at)
{
    bool accepted = false;
    if (button == Qt::LeftButton)
        accepted = m_model.LeftPick(at.x(), at.y());
    else if (button == Qt::RightButton)
        accepted = m_model.RightPick(at.x(), at.y());
    else if (button == Qt::MiddleButton)
        accepted = m_model.MiddlePick(at.x(), at.y());
    if (accepted)
        showValues();
}

void frmPCX::cmdDelaySpin_MouseDown(int index, Qt::MouseButton button)
{
    // The left button steps by 1, the middle by 5 and the right by 10, so a right click on the
    // upper arrow passes index 0 and step 10.
    const int step = button == Qt::RightButton ? 10 : button == Qt::MiddleButton ? 5 : 1;
    m_model.SpinDelay(index, step);
    showValues();
    m_txtDelay->setFocus();
}

void frmPCX::scrolled()
{
    // At a horizontal value of 64 the label stands at x = -64, and the third column of tiles is at
    // the viewport's left edge.
    m_picMain->move(-m_HScroll->value(), -m_VScroll->value());
    m_cmdNScroll->setFocus();
}

void frmPCX::cmdQuit_Click(int index)
{
    switch (index) {
    case 0:
        done(QDialog::Rejected);
        break;
    case 1:
        m_picNewElement->show();
        m_picNewElement->raise();
        // The controls behind the panel are switched off while it is open, so the values it will
        // use cannot change; cmdCancel_Click() switches them on again.
        m_Frame2->setEnabled(false);
        m_Frame3->setEnabled(false);
        m_picScroll->setEnabled(false);
        // The panel can be opened again after Cancel, and without clearing the lists would hold
        // each entry twice.
        m_lstElement->clear();
        m_lstAction->clear();
        m_lstDirection->clear();
        {
            const ModeKeywords &gfx = m_tables.KeywordArrays[Graphics];
            m_lstElement->addItems(gfx.Lists[ElementList].mid(1));
            // One keyword list serves two boxes: entries 1 to 4 are the directions and those from
            // 5 on are the actions. Entry 0 is left out.
            m_lstDirection->addItems(gfx.Lists[ActionList].mid(1, 4));
            m_lstAction->addItems(gfx.Lists[ActionList].mid(5));
        }
        break;
    case 2:
        // The block is written before done(), which ends the model's session.
        if (m_document)
            TextFunctions::WriteGraphicBlock(m_settings, m_model.record(), *m_document);
        done(QDialog::Accepted);
        break;
    default:
        break;
    }
}

void frmPCX::cmdCancel_Click()
{
    m_picNewElement->hide();
    m_Frame2->setEnabled(true);
    m_Frame3->setEnabled(true);
    m_picScroll->setEnabled(true);
    m_txtXpos->setFocus();
}

// The element's line goes in at the caret and QuickElement turns it into a block, all one undo step.
void frmPCX::cmdMakeElement_Click()
{
    // A list can have a current item that is not selected, so both are checked; with no choice the
    // text is empty.
    const auto chosen = [](const QListWidget *list) {
        const QListWidgetItem *item = list->currentItem();
        return item && item->isSelected() ? item->text() : QString();
    };
    const QString text = NewElementText(chosen(m_lstElement), chosen(m_lstAction), chosen(m_lstDirection));
    // An empty text means the choices do not make an element. The message is shown and the panel
    // stays open for another try.
    if (text.isEmpty()) {
        ShowMessage(m_model.messages(), 19);
        return;
    }
    if (!m_document)
        return;
    EditorControl &editor = *m_document;
    // From here on nothing may return before EndEditSeries, or the undo step would stay open.
    editor.ExecuteCmd(EditorCommand::BeginEditSeries);
    const int line = editor.GetSel(false).endLine;
    editor.InsertLine(line, text);
    editor.SelectLine(line);
    GraphicBlockValues &v = m_model.record().GraphicBlock;
    // The record stores reverse apart from the mode, but the new block takes both as one text, so
    // they are joined before QuickElement() reads the record: loop becomes reverse, and a mode X
    // becomes X,reverse.
    if (v.reverse == -1)
        v.anim_mode = v.anim_mode == QLatin1String("loop") ? QStringLiteral("reverse") : v.anim_mode + QStringLiteral(",reverse");
    TextFunctions::QuickElement(m_model.messages(), m_settings, m_tables, m_model.record(), editor, m_UseTemplate[0]->isChecked() ? 0 : 1,
                                TextFunctions::FramePickerCaller);
    editor.ExecuteCmd(EditorCommand::EndEditSeries);
    // The picture name is cleared only after QuickElement() has had the record.
    v.pcx.clear();
    done(QDialog::Accepted);
}

void frmPCX::tmrAnimation_Timer()
{
    m_model.AnimationTick();
    showFrame();
}

// Steps the marker pictures. The frame is redrawn after the markers so that its own marker ends up
// on top again.
void frmPCX::tmrFlash_Timer()
{
    m_model.FlashTick();
    showMarkers();
    showFrame();
}

void frmPCX::tmrFlashTitle_Timer()
{
    // The flag starts false, so the first tick turns the banner text green and the next one red.
    m_flashGreen = !m_flashGreen;
    m_lblflash->setStyleSheet(m_flashGreen ? QStringLiteral("color: #00ff00;") : QStringLiteral("color: #ff0000;"));
}

void frmPCX::tmrMouseLeave_Timer()
{
    // The frame geometry includes the title bar, so moving the pointer onto it does not close the
    // window. A QuickClose of 0 keeps the window open.
    if (m_settings.QuickClose != 0 && PointerLeftWindow(frameGeometry(), QCursor::pos()))
        done(QDialog::Rejected);
}

// The window's ways of closing meet here. The timers stop before the model's session ends, so no
// later tick changes the model, and the session ends before the base class reports the result to
// the caller.
void frmPCX::done(int result)
{
    for (QTimer *t : {m_tmrAnimation, m_tmrFlash, m_tmrFlashTitle, m_tmrQuit, m_tmrMouseLeave})
        t->stop();
    m_model.EndCall();
    QDialog::done(result);
}
