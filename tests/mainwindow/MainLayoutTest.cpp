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
