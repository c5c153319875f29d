// frmTessarine: the window's controls, its start, level loading, Next and Previous, and the pick
// mode's registry exchange.
#include "frmTessarine.h"

#include "FileIO.h"
#include "Files.h"
#include "LevelReturn.h"
#include "MessagePictures.h"
#include "MiscFunctions.h"
#include "PlainMessages.h"
#include "TessarineMessages.h"
#include "TextFunctions.h"
#include "WindowFit.h"
#include "modFSO.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The window's fixed layout, in pixels.
constexpr int WindowWidth = 1000;
constexpr int WindowHeight = 592;
constexpr int Margin = 8;

QLabel *label(QWidget *parent, const QString &objectName, const QString &text, const QRect &geometry)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(objectName);
    l->setGeometry(geometry);
    return l;
}

QLineEdit *textBox(QWidget *parent, const QString &objectName, const QRect &geometry)
{
    auto *t = new QLineEdit(parent);
    t->setObjectName(objectName);
    t->setGeometry(geometry);
    t->setReadOnly(true);
    return t;
}

}

frmTessarine::frmTessarine(TsState &state, QWidget *parent)
    : QWidget(parent), m_state(state), m_formats(state.LevelHeaderIniPath)
{
    // Builds controls only; the level is read by Form_Load, which the caller must run before
    // showing the window.
    createControls();
}

frmTessarine::~frmTessarine() = default;

// Builds the window around four empty pages and fills only the Map page. The other three get their
// controls from ensureTab, so their pointers can be null for as long as the window lives.
void frmTessarine::createControls()
{
    setObjectName(QStringLiteral("frmTessarine"));
    setWindowTitle(QStringLiteral("Tessarine"));
    setWindowIcon(ProgramIcon());
    // A smaller screen scrolls the page.
    QWidget *content = WindowFit::DesignedPage(this, QSize(WindowWidth, WindowHeight));

    sstab = new QTabWidget(content);
    sstab->setObjectName(QStringLiteral("sstab"));
    sstab->setGeometry(0, 0, WindowWidth, WindowHeight);
    const QStringList captions = {QStringLiteral("Map"), QStringLiteral("Info"), QStringLiteral("Envelopes"),
                                  QStringLiteral("Hex Dump")};
    for (const QString &caption : captions)
        sstab->addTab(new QWidget, caption);
    createMapTab(sstab->widget(MapTab));
    // Connected after the pages are added: adding the first page makes it current and emits
    // currentChanged, which would otherwise call sstab_Click on a half-built window.
    connect(sstab, &QTabWidget::currentChanged, this, [this] { sstab_Click(-1); });

    // Beside the tabs, at the right end of their row.
    const QStringList arrows = {QStringLiteral(">"), QStringLiteral("<")};
    const QStringList tips = {QStringLiteral("Next Level"), QStringLiteral("Previous Level")};
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the next level and index 1 the previous one, as cmdNextPrev_Click expects.
        // Counting from the right edge puts ">" at 1000 - 30 = 970 and "<" to its left at 942.
        // Made after sstab, the buttons lie above its tab row.
        cmdNextPrev[i] = new QPushButton(arrows[i], content);
        cmdNextPrev[i]->setObjectName(QStringLiteral("cmdNextPrev_%1").arg(i));
        cmdNextPrev[i]->setToolTip(tips[i]);
        cmdNextPrev[i]->setGeometry(WindowWidth - 30 - 28 * i, 2, 26, 22);
        connect(cmdNextPrev[i], &QPushButton::clicked, this, [this, i] { cmdNextPrev_Click(i); });
    }

    // Esc answers as Cancel does where a pick is asked for, and otherwise closes the viewer.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(QStringLiteral("escape"));
    connect(escape, &QShortcut::activated, this, [this] {
        if (m_state.ViewMode)
            cmdCancel_Click();
        else
            close();
    });

    // Created stopped; Form_Load starts it only for a pick.
    tmrFlashTitle = new QTimer(this);
    tmrFlashTitle->setObjectName(QStringLiteral("tmrFlashTitle"));
    tmrFlashTitle->setInterval(200);
    connect(tmrFlashTitle, &QTimer::timeout, this, &frmTessarine::tmrFlashTitle_Timer);
}

void frmTessarine::createMapTab(QWidget *tab)
{
    // The frame shows 764 × 504 pixels of the map picture, which the scroll bars move.
    picBack = new QWidget(tab);
    picBack->setObjectName(QStringLiteral("picBack"));
    picBack->setGeometry(Margin, Margin, 764, 504);
    picBack->setAutoFillBackground(true);
    QPalette black = picBack->palette();
    black.setColor(QPalette::Window, Qt::black);
    picBack->setPalette(black);
    // A child of picBack, so the frame clips whatever part of the picture lies outside its 764 ×
    // 504 pixels.
    picMap = new QLabel(picBack);
    picMap->setObjectName(QStringLiteral("picMap"));
    picMap->setGeometry(0, 0, 0, 0);
    picMap->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picMap->setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is a tile
    // Painting and mouse presses of the picture arrive in eventFilter, which replaces the label's
    // own handling of both.
    picMap->installEventFilter(this);
    // A yellow frame over the selected tiles, drawn by paintSelectionBox.
    shpBOX = new QWidget(picMap);
    shpBOX->setObjectName(QStringLiteral("shpBOX"));
    // The box lies over the picture; without this it would swallow presses on the selected tiles,
    // and picMap_MouseDown would not hear of them.
    shpBOX->setAttribute(Qt::WA_TransparentForMouseEvents);
    shpBOX->installEventFilter(this);
    placeSelectionBox();

    ScrollV = new QScrollBar(Qt::Vertical, tab);
    ScrollV->setObjectName(QStringLiteral("ScrollV"));
    ScrollV->setGeometry(Margin + 766, Margin, 17, 504);
    ScrollH = new QScrollBar(Qt::Horizontal, tab);
    ScrollH->setObjectName(QStringLiteral("ScrollH"));
    ScrollH->setGeometry(Margin, Margin + 506, 764, 17);
    for (QScrollBar *bar : {ScrollH, ScrollV}) {
        bar->setRange(0, 0);
        // One step is one tile of 16 pixels, one page 16 tiles.
        bar->setSingleStep(16);
        bar->setPageStep(256);
    }
    connect(ScrollH, &QScrollBar::valueChanged, this, &frmTessarine::ScrollH_Change);
    connect(ScrollV, &QScrollBar::valueChanged, this, &frmTessarine::ScrollV_Change);
    // Takes the focus from the scroll bars; not to be seen.
    cmdNull = new QPushButton(tab);
    cmdNull->setObjectName(QStringLiteral("cmdNull"));
    cmdNull->setGeometry(0, 0, 0, 0);
    cmdNull->setFlat(true);

    const int x = Margin + 796;
    const QStringList captions = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("X2"),
                                  QStringLiteral("Y2"), QStringLiteral("Width"), QStringLiteral("Height")};
    for (int i = 0; i < 6; ++i) {
        // Two columns and three rows: i = 3 ("Y2") goes to column 1, row 1, so left is 804 + 92 =
        // 896 and top is 8 + 30 = 38. StoreSelection fills the boxes by the same index, so the
        // captions must keep the order X, Y, X2, Y2, Width, Height.
        const int left = x + (i % 2) * 92, top = Margin + (i / 2) * 30;
        LBLcoods[i] = label(tab, QStringLiteral("LBLcoods_%1").arg(i), captions[i], QRect(left, top, 40, 22));
        TXTcoods[i] = textBox(tab, QStringLiteral("TXTcoods_%1").arg(i), QRect(left + 42, top, 46, 22));
    }
    label(tab, QStringLiteral("lblMapCode"), QStringLiteral("Map Code"), QRect(x, Margin + 96, 180, 20));
    txtMapCode = textBox(tab, QStringLiteral("txtMapCode"), QRect(x, Margin + 116, 180, 22));
    label(tab, QStringLiteral("lblEleName"), QStringLiteral("Element Name"), QRect(x, Margin + 146, 180, 20));
    txtEleName = textBox(tab, QStringLiteral("txtEleName"), QRect(x, Margin + 166, 180, 22));
    txtEleName->setCursorPosition(0);

    chkCustom = new QCheckBox(QStringLiteral("User Graphics"), tab);
    chkCustom->setObjectName(QStringLiteral("chkCustom"));
    chkCustom->setToolTip(QStringLiteral("If a custom palette (gif) exists then use it.  Make these in Quarlind\\Extra"));
    chkCustom->setGeometry(x, Margin + 200, 180, 22);
    // clicked comes from the user's action and not from setChecked, so code can set the box
    // without running the handler.
    connect(chkCustom, &QCheckBox::clicked, this, &frmTessarine::chkCustom_Click);

    lblflash = label(tab, QStringLiteral("lblflash"), QString(), QRect(x, Margin + 236, 180, 200));
    lblflash->setWordWrap(true);
    lblflash->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Hidden like OK and Cancel below; Form_Load shows the three together when a pick is asked
    // for.
    lblflash->hide();

    cmdOK = new QPushButton(QStringLiteral("OK"), tab);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(x, Margin + 470, 86, 28);
    cmdOK->hide();
    connect(cmdOK, &QPushButton::clicked, this, &frmTessarine::cmdOK_Click);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), tab);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(x + 94, Margin + 470, 86, 28);
    cmdCancel->hide();
    connect(cmdCancel, &QPushButton::clicked, this, &frmTessarine::cmdCancel_Click);
    ShowCoords(false);
}

// Makes a tab's controls the first time they are needed; later calls return at once. Code that may
// run before that has to test the pointers for null, as clearOtherTabs and eventFilter do.
void frmTessarine::ensureTab(Tab tab)
{
    // One control of each tab stands for all of them: if it exists, the whole tab is taken as
    // made.
    const bool made = tab == MapTab || (tab == InfoTab && txtInfo) || (tab == EnvelopesTab && txtEnv[0])
                      || (tab == HexTab && lstHex);
    if (made)
        return;
    // The controls go on a panel of their own, which shows them as it is shown: the page may be in
    // sight already.
    QWidget *page = sstab->widget(tab);
    auto *panel = new QWidget(page);
    // The layout makes the panel fill the page and follow its size, while the controls on the
    // panel keep their fixed places.
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    if (tab == InfoTab)
        createInfoTab(panel);
    else if (tab == EnvelopesTab)
        createEnvelopesTab(panel);
    else
        createHexTab(panel);
    panel->show();
}

void frmTessarine::createInfoTab(QWidget *tab)
{
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    txtInfo = new QPlainTextEdit(tab);
    txtInfo->setObjectName(QStringLiteral("txtInfo"));
    txtInfo->setGeometry(Margin, Margin, 700, 500);
    txtInfo->setReadOnly(true);
    txtInfo->setFont(fixed);
    txtInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtHyperLink = textBox(tab, QStringLiteral("txtHyperLink"), QRect(Margin, Margin + 508, 700, 24));
    txtHyperLink->setFont(fixed);
    txtHyperLink->setToolTip(QStringLiteral("Goto Author's Site Or Email Them"));
    txtHyperLink->setCursor(Qt::PointingHandCursor);
    // A line edit has no clicked signal, so eventFilter turns a mouse release on it into
    // txtHyperLink_Click.
    txtHyperLink->installEventFilter(this);
    txtHyperLink->hide();
}

void frmTessarine::createEnvelopesTab(QWidget *tab)
{
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int i = 0; i < LevelFile::EnvelopeCount; ++i) {
        // Two columns, filled row by row: index 1 goes to left 8 + 490 = 498, top 8, and is
        // captioned "Envelope 2", since captions count from 1.
        const int left = Margin + (i % 2) * 490, top = Margin + (i / 2) * 272;
        label(tab, QStringLiteral("lblEnv_%1").arg(i), QStringLiteral("Envelope %1").arg(i + 1), QRect(left, top, 200, 20));
        txtEnv[i] = new QPlainTextEdit(tab);
        txtEnv[i]->setObjectName(QStringLiteral("txtEnv_%1").arg(i));
        txtEnv[i]->setGeometry(left, top + 20, 480, 240);
        txtEnv[i]->setReadOnly(true);
        txtEnv[i]->setFont(fixed);
        txtEnv[i]->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
}

// Takes the pick request from the registry, then loads and shows the first level. False means the
// start failed and the user has already been told; Main then ends with exit code 1 without showing
// the window.
bool frmTessarine::Form_Load()
{
    sstab->setCurrentIndex(0);
    // The three requests must be read before the write below resets them. The reset keeps the next
    // start from taking the same request for a new one.
    m_state.ViewMode = TessarineStartup::PickModeAsked();
    PromptText = readExchange(LevelReturn::Message);
    PaletteName = readExchange(LevelReturn::MemView);
    // The requests taken, and no area picked yet.
    writeExchange({{LevelReturn::TessarineMode, QStringLiteral("false")},
                   {LevelReturn::Message, QString()},
                   {LevelReturn::MemView, QString()},
                   {LevelReturn::Cancel, QStringLiteral("0")},
                   {LevelReturn::Bx1, QStringLiteral("-1")}});
    if (m_state.ViewMode) {
        for (QPushButton *button : cmdNextPrev)
            button->hide();
        tmrFlashTitle->start();
        QFont bold = lblflash->font();
        bold.setBold(true);
        bold.setPointSize(bold.pointSize() + 2);
        lblflash->setFont(bold);
        lblflash->setText(PromptText);
        lblflash->show();
        cmdOK->show();
        cmdCancel->show();
    }

    // Loading stays true from before the read until the map is set up, and each way out has to
    // reset it.
    Loading = true;
    if (!ReadLevelFile(m_state.TsCommandLine)) {
        // Nothing to pick from: the macro language finds a cancelled pick without an area.
        Loading = false;
        writeExchange({{LevelReturn::Cancel, QStringLiteral("1")}});
        return false;
    }
    LevelPath = m_state.TsCommandLine;
    // "012.level" gives "012". The title shows this text and cmdNextPrev_Click counts from it, so
    // it has to be set before ParseHeader runs.
    LevelNumberText = MiscFunctions::GetFileNamePart(LevelPath, true).left(3);
    LoadPalette(true);
    ParseHeader();
    SetupMap();
    Loading = false;
    ShowElementAt(0, 0);
    StoreSelection(true);
    return true;
}

// Reads and decodes a level, and shows the message itself when that fails, so callers only need to
// stop. The steps after it, such as ParseHeader, work on the m_level it fills.
bool frmTessarine::ReadLevelFile(const QString &path)
{
    QByteArray bytes;
    const Result read = FileIO::ReadWholeFile(path, bytes);
    if (!read.ok) {
        // Path and reason go into one arg call, so a "%2" inside the path is not mistaken for the
        // place of the reason.
        showLevelError(TessarineMessages::UnreadableText.arg(path, read.reason));
        return false;
    }
    // Decoded into a local and moved to m_level only on success; a failed read leaves the level on
    // display untouched, which ShowLevel relies on.
    LevelFile::Level level;
    const LevelFile::Result decoded = LevelFile::Decode(bytes, m_formats, level);
    switch (decoded.outcome) {
    case LevelFile::Result::Ok:
        m_level = std::move(level);
        return true;
    case LevelFile::Result::Empty:
        showLevelError(TessarineMessages::EmptyText.arg(path));
        break;
    case LevelFile::Result::Unknown:
        showLevelError(TessarineMessages::UnknownText.arg(path));
        break;
    case LevelFile::Result::Damaged: {
        QString reason = decoded.reason;
        // The reason stands as a sentence of its own in DamagedText, which adds the full stop. An
        // empty one has no first character to change.
        if (!reason.isEmpty())
            reason[0] = reason[0].toUpper();
        showLevelError(TessarineMessages::DamagedText.arg(path, reason));
        break;
    }
    }
    return false;
}

void frmTessarine::showLevelError(const QString &text)
{
    // While Form_Load runs the window is not visible yet, so the box then gets no parent; later it
    // belongs to the window.
    PlainMessages::Show(isVisible() ? this : nullptr, PlainMessages::Icon::Critical,
                        TessarineMessages::LevelErrorTitle, text);
}

// Clears what the former level left behind, then derives the name, title and custom elements from
// m_level. Needs m_level and LevelNumberText to be those of the new level already.
void frmTessarine::ParseHeader()
{
    CaveName.clear();
    CustomRecordPos.fill(0);
    for (QString &name : CustomName)
        name.clear();
    // -1 marks an element without an entry; element 0 alone starts out mapped, to itself.
    CustomGfxOf.fill(-1);
    CustomGfxOf[0] = 0;
    QuickJumpItems = {QStringLiteral("Header"), QStringLiteral("Map")};

    Cookie = m_level.cookie;
    CaveName = LevelFile::TextUpToControl(m_level.caveNameField);
    // Names that begin with exactly "quelmor" keep their letters as stored; the test heeds case,
    // so "Quelmor" still goes through ProperCase.
    if (!CaveName.startsWith(QStringLiteral("quelmor")))
        CaveName = TextFunctions::ProperCase(CaveName);
    setWindowTitle(QStringLiteral(" Level ") + LevelNumberText + QStringLiteral(" - ") + CaveName.trimmed());
    // A format without a map size has no custom elements listed, and the quick jump list then
    // keeps just its two fixed entries.
    if (m_level.mapSize != int(LevelFile::NotAvailable))
        ListCustomElements();
    showQuickJump();
}

// Turns the selection box from pixels into tiles counted from 1, with both corners inside the
// area. A box at (32, 16) of 48 × 32 pixels gives width 3 and height 2, from tile (3, 2) to tile
// (5, 3). With quiet set, the text boxes are filled but ShowCoords is not called.
void frmTessarine::StoreSelection(bool quiet)
{
    const int left = m_box.left() / 16, top = m_box.top() / 16;
    const int width = m_box.width() / 16, height = m_box.height() / 16;
    const int bx1 = left + 1, by1 = top + 1;
    const int bx2 = bx1 + width - 1, by2 = by1 + height - 1;
    // Returning before the write leaves Bx1 at the -1 from Form_Load until a larger area is first
    // selected.
    if (width == 1 && height == 1)
        return;  // a single tile is not an area
    // Values, names and the boxes in TXTcoods share one index; a change of order has to be made in
    // all three places.
    const int values[6] = {bx1, by1, bx2, by2, width, height};
    const QString names[6] = {LevelReturn::Bx1, LevelReturn::By1, LevelReturn::Bx2,
                              LevelReturn::By2, LevelReturn::BWidth, LevelReturn::BHeight};
    QList<std::pair<QString, QString>> area;
    for (int i = 0; i < 6; ++i)
        area.append({names[i], QString::number(values[i])});
    writeExchange(area);
    for (int i = 0; i < 6; ++i)
        TXTcoods[i]->setText(QString::number(values[i]));
    if (!quiet)
        ShowCoords(true);
}

void frmTessarine::cmdOK_Click()
{
    // Nothing to write here: StoreSelection has already stored the area, and Cancel still holds
    // the "0" from Form_Load.
    close();
}

void frmTessarine::cmdCancel_Click()
{
    // Written before closing, since closing can end the program. Area values stored earlier are
    // not cleared; only Cancel changes.
    writeExchange({{LevelReturn::Cancel, QStringLiteral("1")}});
    close();
}

void frmTessarine::cmdNextPrev_Click(int index)
{
    // From "012", index 0 gives 13 and so "013.level", index 1 gives 11 and so "011.level".
    const int n = int(MiscFunctions::LeadingNumber(LevelNumberText)) + (index == 0 ? 1 : -1);
    const QString number = Files::PadThreeDigits(n);
    // 999 + 1 gives "1000", four characters, and the button does nothing.
    if (number.size() > 3)
        return;  // beyond 999: no numbered level
    // The folder always comes from the command line, not from the level now shown.
    const QString candidate = MiscFunctions::GetFolderPart(m_state.TsCommandLine) + number + QStringLiteral(".level");
    // Only the direct neighbour is tried: at a gap in the numbering the button does nothing, even
    // if later levels exist.
    if (!QFileInfo(candidate).isFile())
        return;
    ShowLevel(candidate);
}

// Called when a second start hands its level to this viewer. True only says that the request is
// taken, not that the level could be read; an empty list just brings the window to the front.
bool frmTessarine::TakeHandedLevel(const QStringList &paths)
{
    // A pick belongs to the macro that waits for it.
    if (m_state.ViewMode)
        return false;
    // After the answer: a level that can't be read says so in a box.
    QTimer::singleShot(0, this, [this, paths] {
        // Raising alone would not bring a minimized window back.
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
        // Of several paths the last one counts. The command line changes only after a successful
        // load, so a failed one leaves Next and Previous in the old folder.
        if (!paths.isEmpty() && ShowLevel(paths.last()))
            m_state.TsCommandLine = paths.last();  // the next and previous levels are of its folder now
    });
    return true;
}

// Replaces the level in a window that is already set up: the loading steps of Form_Load, plus
// resetting the selection and refreshing the tab in view. It leaves TsCommandLine alone; a caller
// that moves to another folder must set it.
bool frmTessarine::ShowLevel(const QString &path)
{
    Loading = true;
    if (!ReadLevelFile(path)) {
        Loading = false;
        return false;  // the level shown stays
    }
    LevelPath = path;
    LevelNumberText = MiscFunctions::GetFileNamePart(LevelPath, true).left(3);
    LoadPalette(true);
    ParseHeader();
    // Without this, tabs out of view would keep the text of the former level.
    clearOtherTabs();
    SetupMap();
    // Back to the top left tile, in pixels of the map picture. Being a single tile it is no area,
    // so the coordinates are hidden.
    m_box = QRect(0, 0, 16, 16);
    AnchorX = AnchorY = 0;
    placeSelectionBox();
    ShowCoords(false);
    ShowElementAt(0, 0);
    // Compared by caption, so these texts must match the ones in createControls; a tab renamed
    // only there would no longer be refreshed here.
    const QString shown = sstab->tabText(sstab->currentIndex());
    if (shown == QStringLiteral("Info"))
        ShowInfo();
    else if (shown == QStringLiteral("Envelopes"))
        ShowEnvelopes();
    else if (shown == QStringLiteral("Hex Dump"))
        DumpHex(m_level.bytes);
    Loading = false;
    picMap->setFocus();
    return true;
}

void frmTessarine::clearOtherTabs()
{
    // ensureTab may not have made these tabs yet, hence the null tests. The five value boxes are
    // taken to exist whenever lstHex does.
    if (lstHex) {
        lstHex->clear();
        for (QLineEdit *box : {txtValHex, txtValDec, txtValChr, txtAddHex, txtAddDec})
            box->clear();
    }
    if (txtInfo)
        txtInfo->clear();
    for (QPlainTextEdit *box : txtEnv)
        if (box)
            box->clear();
}

QString frmTessarine::readExchange(const QString &name)
{
    return LevelReturn::GetLevelReturn(name);
}

void frmTessarine::writeExchange(const QList<std::pair<QString, QString>> &values)
{
    const Result written = LevelReturn::SetLevelReturns(values);
    // The flag is never reset here, so after the first message later failures pass silently.
    if (written.ok || m_registryFailureShown)
        return;
    // The macro language would read a stale answer: say so, once.
    m_registryFailureShown = true;
    // The flag is already set at this point, so a write that fails while the box is open does not
    // bring up a second one.
    PlainMessages::Show(isVisible() ? this : nullptr, PlainMessages::Icon::Critical, TessarineMessages::ErrorTitle,
                        TessarineMessages::RegistryText.arg(written.reason));
}

// Handles events of the child controls in place of subclasses. True ends an event here; false lets
// the control handle it as well.
bool frmTessarine::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == picMap && event->type() == QEvent::Paint) {
        // Passes on just the region that needs redrawing, not the whole picture. Returning true
        // keeps the label from painting over it.
        paintMap(static_cast<QPaintEvent *>(event)->region());
        return true;
    }
    if (watched == shpBOX && event->type() == QEvent::Paint) {
        paintSelectionBox();
        return true;
    }
    if (watched == picMap && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Relative to the picture, not to the frame around it, so scrolling needs no correction.
        const QPoint at = mouse->position().toPoint();
        picMap_MouseDown(mouse->button(), mouse->modifiers(), at.x(), at.y());
        return true;
    }
    // The list's mouse events go to its viewport, not to the list itself. The null test comes
    // first because events arrive before the Hex Dump tab is made.
    if (lstHex && watched == lstHex->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        lstHex_MouseUp(at.x(), at.y());
        // Not consumed, so the list still finishes its own handling of the click.
        return false;
    }
    if (txtHyperLink && watched == txtHyperLink && event->type() == QEvent::MouseButtonRelease) {
        txtHyperLink_Click();
        return false;
    }
    return QWidget::eventFilter(watched, event);
}
