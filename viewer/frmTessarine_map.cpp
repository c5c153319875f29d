// frmTessarine: the Map tab: the preview sheet, the map drawn from its tiles, scrolling, the
// selection and the element under the last click.
#include "frmTessarine.h"

#include "MapEleFields.h"
#include "PlainMessages.h"
#include "PreviewSheetImage.h"
#include "TessarineMessages.h"
#include "TextFunctions.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPainter>
#include <QScrollBar>

namespace {

// Draws the level's tiles from a preview sheet and keeps the scroll position, the selection and
// the clicked element's details. LoadPalette picks the sheet, and SetupMap then counts the special
// cells, sizes the picture and asks for a repaint; the drawing itself waits for paintMap. Counting
// and drawing both go through ShownCode, so they agree on borrowed graphics, while the click
// details use the stored code. A plain click sets the anchor from which later clicks with a
// modifier key stretch the selection.
constexpr int Tile = PreviewSheet::TileSize;
// How much of the map picture the frame shows at a time.
constexpr int VisibleWidth = 764;
constexpr int VisibleHeight = 504;
// Counted cells.
constexpr int LampCode = 47;
constexpr int SokobanLampCode = 67;
constexpr int PenguinCode = 111;

}

// Leaves the check box in step with the sheet in use when user graphics are asked for: ticked if
// the sheet loads, else cleared and disabled. Asking for the default sheet does not touch the box.
void frmTessarine::LoadPalette(bool useUserGraphics)
{
    if (!useUserGraphics) {
        LoadDefaultPalette();
        return;
    }
    // A sheet named by the macro language comes first; otherwise a level in a folder "caves" looks
    // for "caves.gif".
    const QString name = !PaletteName.isEmpty()
                             ? PaletteName
                             : TessarineStartup::ParentFolderName(LevelPath) + QStringLiteral(".gif");
    const QImage sheet = PreviewSheet::LoadSheet(m_state.TsAppFolder, name);
    if (!sheet.isNull()) {
        m_palette = sheet;
        chkCustom->setEnabled(true);
        chkCustom->setChecked(true);
        return;
    }
    LoadDefaultPalette();
    chkCustom->setChecked(false);
    chkCustom->setEnabled(false);
}

void frmTessarine::LoadDefaultPalette()
{
    const QImage sheet = PreviewSheet::LoadSheet(m_state.TsAppFolder, PreviewSheet::DefaultSheetName());
    if (sheet.isNull()) {
        // Before the window is visible the message gets no parent. The sheet held so far stays in
        // m_palette.
        PlainMessages::Show(isVisible() ? this : nullptr, PlainMessages::Icon::Critical,
                            TessarineMessages::MissingGraphicsTitle, TessarineMessages::MissingGraphicsText);
        return;
    }
    m_palette = sheet;
}

void frmTessarine::chkCustom_Click()
{
    if (Loading)
        return;  // loading sets the box itself
    LoadPalette(chkCustom->isChecked());
    // Repaints with the new sheet, but also takes the view back to the top left corner.
    SetupMap();
}

// The map is painted when it comes in sight (paintMap); here it is only counted and sized.
void frmTessarine::SetupMap()
{
    PenguinCount = LampCount = SokobanLampCount = 0;
    const int w = m_level.width, h = m_level.height;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int code = ShownCode(x, y);
            if (code == LampCode)
                ++LampCount;
            else if (code == SokobanLampCode)
                ++SokobanLampCount;
            else if (code == PenguinCode)
                ++PenguinCount;
        }
    }
    MapEnd = m_level.mapEnd;
    picMap->resize(Tile * w, Tile * h);
    picMap->update();
    const auto range = [](QScrollBar *bar, int size, int visible) {
        // The range is the part that does not fit: a map 1024 pixels wide in a frame of 764
        // scrolls from 0 to 260, one of 512 not at all.
        bar->setRange(0, size < visible ? 0 : size - visible);
        bar->setValue(0);
    };
    range(ScrollH, picMap->width(), VisibleWidth);
    range(ScrollV, picMap->height(), VisibleHeight);
    // A bar already at 0 reports no change, so the picture is put back here as well.
    picMap->move(0, 0);
}

// A custom element that borrows another's graphics shows (and counts as) that element.
int frmTessarine::ShownCode(int x, int y) const
{
    const int code = m_level.Cell(x, y);
    if (code >= LevelFile::FirstCustom && code <= LevelFile::LastCustom
        && CustomGfxOf[code - LevelFile::FirstCustom + 1] != -1)
        return CustomGfxOf[code - LevelFile::FirstCustom + 1];
    return code;
}

// Must run within picMap's paint event, as Qt requires for painting on a widget. It reads the
// sheet and the level at that moment, so after a change of either an update() is enough.
void frmTessarine::paintMap(const QRegion &exposed)
{
    QPainter painter(picMap);
    PreviewSheet::PaintCells(painter, m_palette, exposed, QSize(m_level.width, m_level.height),
                             [this](int x, int y) { return ShownCode(x, y); });
}

// The picture moves against the bar: value 100 puts its left edge at -100. Its vertical place is
// kept, and the focus is taken off the bar.
void frmTessarine::ScrollH_Change(int value)
{
    picMap->move(-value, picMap->y());
    cmdNull->setFocus();
}

void frmTessarine::ScrollV_Change(int value)
{
    picMap->move(picMap->x(), -value);
    cmdNull->setFocus();
}

void frmTessarine::picMap_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (button != Qt::LeftButton)
        return;
    // Whole-number division gives the cell: with 16-pixel tiles, x = 37 is column 2.
    const int tx = x / Tile, ty = y / Tile;
    if (shift.testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        // The selection grows from the anchor to the right and downwards only.
        bool extended = false;
        // Each direction starts at one tile and grows by itself. From anchor (2, 3) a click on (5,
        // 1) gives a box 4 tiles wide and 1 high. The anchor stays, so the next such click
        // measures from it again.
        int width = Tile, height = Tile;
        if (tx > AnchorX) {
            width = (tx - AnchorX + 1) * Tile;
            extended = true;
        }
        if (ty > AnchorY) {
            height = (ty - AnchorY + 1) * Tile;
            extended = true;
        }
        m_box = QRect(AnchorX * Tile, AnchorY * Tile, width, height);
        placeSelectionBox();
        StoreSelection(false);
        // Comes after StoreSelection, so that a single tile ends with the extra coordinates
        // hidden.
        if (!extended)
            ShowCoords(false);
        return;
    }
    m_box = QRect(Tile * tx, Tile * ty, Tile, Tile);
    AnchorX = tx;
    AnchorY = ty;
    placeSelectionBox();
    ShowElementAt(tx, ty);
    ShowCoords(false);
    StoreSelection(true);
}

void frmTessarine::placeSelectionBox()
{
    shpBOX->setGeometry(m_box);
    shpBOX->raise();
}

void frmTessarine::paintSelectionBox()
{
    constexpr int Border = 2;
    const QColor yellow(255, 255, 0);
    const int w = shpBOX->width(), h = shpBOX->height();
    QPainter painter(shpBOX);
    painter.fillRect(0, 0, w, Border, yellow);
    painter.fillRect(0, h - Border, w, Border, yellow);
    // The side strips leave out the corners already drawn: a box of 16 by 16 gets sides 12 high.
    // The middle is not painted.
    painter.fillRect(0, Border, Border, h - 2 * Border, yellow);
    painter.fillRect(w - Border, Border, Border, h - 2 * Border, yellow);
}

// Takes a column and row counted from 0 and shows them counted from 1. When no field is found for
// the code, the boxes keep the previous element.
void frmTessarine::ShowElementAt(int x, int y)
{
    const int code = m_level.Cell(x, y);  // as stored, without the borrowed graphics
    const std::optional<QString> field = MapEleFields::FieldOf(m_state.MapEleIniPath, code);
    if (!field)
        return;
    TXTcoods[0]->setText(QString::number(x + 1));
    TXTcoods[1]->setText(QString::number(y + 1));
    if (code < LevelFile::FirstCustom || code > LevelFile::LastCustom) {
        txtEleName->setText(MapEleFields::NameIn(*field));
    } else {
        const int n = code - LevelFile::FirstCustom + 1;
        // The name is the level's own, so ListCustomElements must have filled CustomName for this
        // level.
        QString name = TextFunctions::ProperCase(CustomName[n]) + QStringLiteral("  (Custom %1)").arg(n);
        if (CustomGfxOf[n] != -1)
            name += QStringLiteral("   (Uses GFX Of..)");
        txtEleName->setText(name);
    }
    // Shows a long name from its beginning instead of its end.
    txtEleName->setCursorPosition(0);
    txtMapCode->setText(QString::number(code));
}

// Boxes 0 and 1, the clicked column and row, are left alone; only 2 to 5 are switched.
void frmTessarine::ShowCoords(bool show)
{
    for (int i = 2; i < 6; ++i) {
        LBLcoods[i]->setVisible(show);
        TXTcoods[i]->setVisible(show);
    }
}

void frmTessarine::tmrFlashTitle_Timer()
{
    // Alternates between 1 (green) and 0 (red); starting from 0, the first tick gives green.
    FlashPhase = (FlashPhase + 1) % 2;
    QPalette colours = lblflash->palette();
    colours.setColor(QPalette::WindowText, FlashPhase == 1 ? QColor(0, 255, 0) : QColor(255, 0, 0));
    lblflash->setPalette(colours);
}
