// The Map tab: picture and scroll ranges, tiles from the preview sheet, the selection, the element
// under a click and the choice of sheet.
#include "LevelFixtures.h"
#include "LevelReturn.h"
#include "TessarineMessages.h"
#include "ViewerTestSupport.h"
#include "frmTessarine.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using namespace LevelFixtures;

// Expected for a cell whose tile the sheet in use does not hold, and for the whole map when no
// sheet was found. The alpha byte takes part in the comparison, so it is written out as FF.
constexpr QRgb Pink = 0xFFFF00FF;

QRgb tileAt(const frmTessarine &viewer, int x, int y)
{
    return PaintedCell(viewer, x, y);
}

QString text(frmTessarine &viewer, const QString &name)
{
    // The name must belong to an existing QLineEdit, because the found pointer is used directly.
    return viewer.findChild<QLineEdit *>(name)->text();
}

// isVisibleTo asks whether the widget would show if the viewer itself were shown, so the answer
// does not depend on the window being on screen.
bool shown(frmTessarine &viewer, const QString &name)
{
    return viewer.findChild<QWidget *>(name)->isVisibleTo(&viewer);
}

struct GeometryRow {
    int width, height;
    int horizontalMaximum, verticalMaximum;
};

// GoogleTest finds this function by the argument's type and uses it to print the row, so a failing
// size reads "48 x 40" instead of raw bytes.
void PrintTo(const GeometryRow &row, std::ostream *out)
{
    *out << row.width << " x " << row.height;
}

class MapGeometry : public ::testing::TestWithParam<GeometryRow> {};

TEST_P(MapGeometry, PictureIsSixteenPixelsACellAndScrollsPastTheFrame)
{
    const GeometryRow &row = GetParam();
    ViewerFixture fx;
    Plan plan;
    plan.width = row.width;
    plan.height = row.height;
    fx.writeLevel(QStringLiteral("001.level"), Rnd20(plan));
    auto viewer = fx.open(QStringLiteral("001.level"));
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->findChild<QLabel *>(QStringLiteral("picMap"))->size(), QSize(16 * row.width, 16 * row.height));
    auto *horizontal = viewer->findChild<QScrollBar *>(QStringLiteral("ScrollH"));
    auto *vertical = viewer->findChild<QScrollBar *>(QStringLiteral("ScrollV"));
    EXPECT_EQ(horizontal->maximum(), row.horizontalMaximum);
    EXPECT_EQ(vertical->maximum(), row.verticalMaximum);
    // Moving the bar has to shift the picture left by the same number of pixels, at once and
    // without an event loop turn. With both bars at their ends the last cell of the level must
    // still be painted with its own tile.
    horizontal->setValue(horizontal->maximum());
    EXPECT_EQ(viewer->findChild<QLabel *>(QStringLiteral("picMap"))->x(), -row.horizontalMaximum);
    vertical->setValue(vertical->maximum());
    EXPECT_EQ(tileAt(*viewer, row.width - 1, row.height - 1), SheetColour(plan.Cell(row.width - 1, row.height - 1)));
}

// The visible frame is 764 by 504 pixels, and a maximum is the picture size less the frame, or 0
// when the picture fits. 64 x 32 gives 1024 - 764 = 260 and 512 - 504 = 8. The pair 47 x 31 (752
// by 496) and 48 x 40 (768 by 640) stands on either side of the limit: the first needs no
// scrolling, the second 4 and 136 pixels.
INSTANTIATE_TEST_SUITE_P(Sizes, MapGeometry,
                         ::testing::Values(GeometryRow{20, 10, 0, 0}, GeometryRow{64, 32, 260, 8},
                                           GeometryRow{47, 31, 0, 0}, GeometryRow{48, 40, 4, 136},
                                           GeometryRow{255, 255, 16 * 255 - 764, 16 * 255 - 504}));

class MapView : public ::testing::Test {
protected:
    // Row 0: codes 30, 1, custom 5 (its record borrows element 1's graphics), custom 1 (none), a lamp;
    // row 1: a penguin, a sokoban lamp, then empty space.
    void SetUp() override
    {
        // Codes 364 and 360 do not fit in one byte, hence twoByteCells. The level is written here
        // but not opened, so that each test can first add sheets, set exchange values or remove
        // files.
        Plan plan;
        plan.width = 5;
        plan.height = 4;
        plan.twoByteCells = true;
        plan.cells = {30, 1, 364, 360, 47, 111, 67};
        plan.tail = Cus4(364, "blue door", true, 1) + Cus4(360, "PLAIN", false, 0);
        fx.writeLevel(QStringLiteral("001.level"), Rnd20(plan));
    }

    ViewerFixture fx;
};

TEST_F(MapView, CellsAreDrawnFromTheirTilesAndCounted)
{
    auto viewer = fx.open(QStringLiteral("001.level"));
    ASSERT_TRUE(viewer);
    EXPECT_EQ(tileAt(*viewer, 0, 0), SheetColour(30));
    EXPECT_EQ(tileAt(*viewer, 1, 0), SheetColour(1));
    EXPECT_EQ(tileAt(*viewer, 2, 0), SheetColour(1));  // borrowed graphics
    EXPECT_EQ(tileAt(*viewer, 3, 0), Pink);              // column 10, row 14: not on the small sheet
    EXPECT_EQ(tileAt(*viewer, 4, 0), SheetColour(47));
    // The sokoban lamp, code 67, has its own counter and must not raise LampCount, which covers
    // only the 47 in row 0.
    EXPECT_EQ(viewer->LampCount, 1);
    EXPECT_EQ(viewer->PenguinCount, 1);
    EXPECT_EQ(viewer->SokobanLampCount, 1);
    EXPECT_EQ(viewer->MapEnd, viewer->level().mapEnd);
}

TEST_F(MapView, ClickShowsTheStoredCodeItsNameAndPosition)
{
    auto viewer = fx.open(QStringLiteral("001.level"));
    ASSERT_TRUE(viewer);
    // Before any click the boxes already describe the top left cell.
    EXPECT_EQ(text(*viewer, QStringLiteral("txtMapCode")), QStringLiteral("30"));
    EXPECT_EQ(text(*viewer, QStringLiteral("txtEleName")), QStringLiteral("robot_wheel"));
    // Pixel 47 is the last one of column 2, since 47 / 16 = 2, so the click must still find code
    // 364 and not its right neighbour.
    viewer->picMap_MouseDown(Qt::LeftButton, Qt::NoModifier, 2 * 16 + 15, 0);
    EXPECT_EQ(text(*viewer, QStringLiteral("txtMapCode")), QStringLiteral("364"));
    EXPECT_EQ(text(*viewer, QStringLiteral("txtEleName")), QStringLiteral("Blue Door  (Custom 5)   (Uses GFX Of..)"));
    viewer->picMap_MouseDown(Qt::LeftButton, Qt::NoModifier, 3 * 16, 0);
    EXPECT_EQ(text(*viewer, QStringLiteral("txtEleName")), QStringLiteral("PLAIN  (Custom 1)"));
    // Column 2, row 3 is shown as 3 and 4: the boxes count from 1.
    viewer->picMap_MouseDown(Qt::LeftButton, Qt::NoModifier, 2 * 16, 3 * 16);
    EXPECT_EQ(text(*viewer, QStringLiteral("TXTcoods_0")), QStringLiteral("3"));
    EXPECT_EQ(text(*viewer, QStringLiteral("TXTcoods_1")), QStringLiteral("4"));
    EXPECT_EQ(text(*viewer, QStringLiteral("txtEleName")), QStringLiteral("empty_space"));
    // The right button does nothing.
    viewer->picMap_MouseDown(Qt::RightButton, Qt::NoModifier, 0, 0);
    EXPECT_EQ(text(*viewer, QStringLiteral("TXTcoods_0")), QStringLiteral("3"));

    // Without mapele.ini the element boxes keep what they show.
    fx.folder.remove(QStringLiteral("data/mapele.ini"));
    viewer->picMap_MouseDown(Qt::LeftButton, Qt::NoModifier, 0, 0);
    // A click that took effect would show 1 and 30 here. The 3 and the 0 are left from the empty
    // cell clicked before, so the file is needed at each click and not just on opening.
    EXPECT_EQ(text(*viewer, QStringLiteral("TXTcoods_0")), QStringLiteral("3"));
    EXPECT_EQ(text(*viewer, QStringLiteral("txtMapCode")), QStringLiteral("0"));
}

TEST_F(MapView, SelectionGrowsFromTheAnchorRightAndDownOnly)
{
    auto viewer = fx.open(QStringLiteral("001.level"));
    ASSERT_TRUE(viewer);
    viewer->picMap_MouseDown(Qt::LeftButton, Qt::NoModifier, 1 * 16, 1 * 16);
    viewer->picMap_MouseDown(Qt::LeftButton, Qt::ControlModifier, 0, 3 * 16);  // left of the anchor, below it
    // The anchor is cell (1, 1). The click in column 0 cannot widen the box to the left, so it
    // stays one tile wide, while rows 1 to 3 make it 3 * 16 = 48 pixels high. The exchange values
    // count from 1, so the last row is 4.
    EXPECT_EQ(viewer->SelectionBox(), QRect(16, 16, 16, 48));
    EXPECT_EQ(Exchange(LevelReturn::Bx1), QStringLiteral("2"));
    EXPECT_EQ(Exchange(LevelReturn::Bx2), QStringLiteral("2"));
    EXPECT_EQ(Exchange(LevelReturn::By2), QStringLiteral("4"));
    EXPECT_EQ(Exchange(LevelReturn::BHeight), QStringLiteral("3"));
    EXPECT_TRUE(shown(*viewer, QStringLiteral("LBLcoods_4")));
    // The element boxes keep showing the anchor's element.
    EXPECT_EQ(text(*viewer, QStringLiteral("txtMapCode")), QStringLiteral("67"));

    // On the anchor itself: one tile, the second set hidden, nothing written.
    SetExchange(LevelReturn::Bx1, QStringLiteral("kept"));
    // The marker "kept" would become "2" if this click wrote the selection. Shift extends from the
    // anchor just as Control does.
    viewer->picMap_MouseDown(Qt::LeftButton, Qt::ShiftModifier, 1 * 16 + 4, 1 * 16 + 4);
    EXPECT_EQ(viewer->SelectionBox(), QRect(16, 16, 16, 16));
    EXPECT_FALSE(shown(*viewer, QStringLiteral("LBLcoods_4")));
    EXPECT_FALSE(shown(*viewer, QStringLiteral("TXTcoods_2")));
    EXPECT_EQ(Exchange(LevelReturn::Bx1), QStringLiteral("kept"));
}

TEST_F(MapView, UserGraphicsSheetOfTheLevelsFolderAndTheDefaultOne)
{
    WriteTestSheet(fx.folder.path() + QStringLiteral("previews/My Set.gif"), true);
    auto viewer = fx.open(QStringLiteral("001.level"));
    ASSERT_TRUE(viewer);
    auto *box = viewer->findChild<QCheckBox *>(QStringLiteral("chkCustom"));
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(box->isEnabled());
    // The sheet written with true holds its colours in reverse order, so code 30 gets the colour
    // of SheetCodes - 31. That difference tells which of the two sheets was drawn.
    EXPECT_EQ(tileAt(*viewer, 0, 0), SheetColour(SheetCodes - 1 - 30));
    box->click();
    EXPECT_EQ(tileAt(*viewer, 0, 0), SheetColour(30));
    box->click();
    EXPECT_EQ(tileAt(*viewer, 0, 0), SheetColour(SheetCodes - 1 - 30));
    EXPECT_TRUE(fx.recorded.boxes.isEmpty());
}

TEST_F(MapView, SheetNamedByTheMacroLanguage)
{
    WriteTestSheet(fx.folder.path() + QStringLiteral("previews/picked.gif"), true);
    // The name has to be in the exchange before the level is opened, as the sheet is chosen while
    // opening.
    SetExchange(LevelReturn::MemView, QStringLiteral("picked.gif"));
    auto viewer = fx.open(QStringLiteral("001.level"));
    ASSERT_TRUE(viewer);
    EXPECT_EQ(tileAt(*viewer, 0, 0), SheetColour(SheetCodes - 1 - 30));
}

TEST_F(MapView, WithoutASheetForTheSetTheDefaultIsUsedAndUserGraphicsIsOff)
{
    auto viewer = fx.open(QStringLiteral("001.level"));
    ASSERT_TRUE(viewer);
    auto *box = viewer->findChild<QCheckBox *>(QStringLiteral("chkCustom"));
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(tileAt(*viewer, 0, 0), SheetColour(30));
}

TEST_F(MapView, WithoutTheDefaultSheetTheMapIsPink)
{
    fx.folder.remove(QStringLiteral("previews/gfx_classic.gif"));
    auto viewer = fx.open(QStringLiteral("001.level"));
    ASSERT_TRUE(viewer);
    // This is an ASSERT because the next lines index the first box. The level still opens after
    // the message.
    ASSERT_EQ(fx.recorded.boxes.size(), 1);
    EXPECT_EQ(fx.recorded.boxes[0].title, QStringLiteral("Missing Graphics Error"));
    EXPECT_EQ(fx.recorded.boxes[0].text, TessarineMessages::MissingGraphicsText);
    EXPECT_EQ(tileAt(*viewer, 0, 0), Pink);
}

}
