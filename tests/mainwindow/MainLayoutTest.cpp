// The main window's layout arithmetic and the splitter's limits.
#include "MainLayout.h"

#include <gtest/gtest.h>

TEST(MainLayout, PlacesTabStripSidePanelAndSplitterFromTheOuterSize)
{
    const MainLayout layout = ComputeMainLayout(15000, 10500, 900, 300, 0);
    ASSERT_TRUE(layout.arranged);
    EXPECT_EQ(layout.coolBarWidth, 14850);
    EXPECT_EQ(layout.tabStrip, (TwipRect{75, 940, 12350, 8510}));
    EXPECT_EQ(layout.sidePanel, (TwipRect{12500, 940, 2360, 8510}));
    EXPECT_EQ(layout.splitter, (TwipRect{12400, 0, 200, 10500}));
    EXPECT_EQ(EditorInTabStrip(12350, 8510), (TwipRect{75, 375, 12200, 8060}));
}

TEST(MainLayout, MinimisedWindowMovesNothing)
{
    EXPECT_FALSE(ComputeMainLayout(15000, 10500, 900, 300, 1).arranged);
    EXPECT_TRUE(ComputeMainLayout(15000, 10500, 900, 300, 2).arranged);
}

struct DragCase {
    const char *name;
    int splitterLeft, x, Wd, expected;
};
void PrintTo(const DragCase &c, std::ostream *os) { *os << c.name; }

class SplitterDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(SplitterDrag, StopsAtItsLimitsInWholePixels)
{
    const DragCase &c = GetParam();
    EXPECT_EQ(SplitterDragPosition(c.splitterLeft, c.x, c.Wd), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitterDrag, ::testing::Values(
    DragCase{"FewTwipsStepIn15", 12000, 29, 18000, 12015},
    DragCase{"FarRightStopsBeforeTheEdge", 12000, 9000, 18000, 17650},
    DragCase{"FarLeftStopsAtHalf", 12000, -9000, 18000, 9000},
    DragCase{"NarrowWindowNeverLeftOf4995", 6000, -3000, 9000, 4995}),
    [](const auto &info) { return std::string(info.param.name); });

// A dragged side panel keeps its width when the window is laid out again, within the drag's limits
// for the window's width.
TEST(MainLayout, ADraggedSidePanelKeepsItsWidthWithinTheDragLimits)
{
    const MainLayout wide = ComputeMainLayout(15000, 10500, 900, 300, 0, 4000);
    EXPECT_EQ(wide.splitter.left, 10890);  // whole pixels, as the drag leaves it
    EXPECT_EQ(wide.sidePanel.left, 10990);
    EXPECT_EQ(wide.tabStrip.width, 10840);
    // Wider than half the window: the splitter stops at half.
    EXPECT_EQ(ComputeMainLayout(15000, 10500, 900, 300, 0, 12000).splitter.left, 7500);
    EXPECT_EQ(ComputeMainLayout(15000, 10500, 900, 300, 0, DesignedSidePanelTwips).sidePanel.left, 12500);
}

struct ScreenCase {
    const char *name;
    QRect wanted, available;
    QRect expected;
};
void PrintTo(const ScreenCase &c, std::ostream *os) { *os << c.name; }

class FitsOnScreen : public ::testing::TestWithParam<ScreenCase> {};

// Frame: 4 pixels of border and a 30-pixel caption; the minimum size is the window's 500 x 400.
TEST_P(FitsOnScreen, TheWholeWindowWithItsFrameLiesInTheAvailableArea)
{
    const ScreenCase &c = GetParam();
    EXPECT_EQ(FitOnScreen(c.wanted, c.available, QMargins(4, 30, 4, 4), QSize(500, 400)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FitsOnScreen, ::testing::Values(
    ScreenCase{"FitsAsItIs", QRect(80, 60, 1000, 700), QRect(0, 0, 1920, 1040), QRect(80, 60, 1000, 700)},
    // 1920 x 1000 pixels at scale 1.5, a 40-pixel panel below: 1280 x 640 of the window's pixels.
    ScreenCase{"ScaledScreenShrinksTheFirstStart", QRect(80, 60, 1000, 700), QRect(0, 0, 1280, 640),
               QRect(80, 30, 1000, 606)},
    ScreenCase{"OffTheRightEdgeMovesIn", QRect(1500, 100, 1000, 700), QRect(0, 0, 1920, 1040),
               QRect(916, 100, 1000, 700)},
    ScreenCase{"AboveTheTopMovesDown", QRect(100, -200, 800, 600), QRect(0, 0, 1920, 1040), QRect(100, 30, 800, 600)},
    ScreenCase{"SecondScreenKeepsItsOrigin", QRect(2000, 50, 900, 600), QRect(1920, 0, 1280, 1024),
               QRect(2000, 50, 900, 600)},
    ScreenCase{"TinyScreenKeepsTheMinimum", QRect(0, 0, 1000, 700), QRect(0, 0, 480, 360), QRect(4, 30, 500, 400)}),
    [](const auto &info) { return std::string(info.param.name); });
