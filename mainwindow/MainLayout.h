// The main window's layout arithmetic, in twips (15 to the pixel).
#pragma once
#include "WindowFit.h"

#include <QMargins>
#include <QRect>
#include <QSize>

struct TwipRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipRect &) const = default;
};

struct MainLayout {
    bool arranged = false;  // false: minimised, nothing moves
    int coolBarWidth = 0;
    TwipRect tabStrip, sidePanel, splitter;
};

// Wd and Ht: the window's outer width and height; windowState 1 is minimised. sidePanelTwips: from
// the side panel's left edge to the window's right one; the designed 2500, or where the user dragged
// the splitter, kept within the drag's limits for the window's width.
constexpr int DesignedSidePanelTwips = 2500;
MainLayout ComputeMainLayout(int Wd, int Ht, int coolBarHeight, int statusBarHeight, int windowState,
                             int sidePanelTwips = DesignedSidePanelTwips);

using WindowFit::FitOnScreen;

// The editor's place inside the tab strip.
TwipRect EditorInTabStrip(int tabStripWidth, int tabStripHeight);

// Where a drag to splitterLeft + x puts the splitter: whole pixels, at most Wd - 350, at least half the
// window and never left of 4995, in this order.
int SplitterDragPosition(int splitterLeft, int x, int Wd);

// Rounds half to even, as the layout's arithmetic does.
int RoundTwips(double value);
