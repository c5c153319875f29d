// Layout of the main window: relayout on resizing, the editor in its tab, the side panel's pages, the
// splitter drag and the progress bar over the status bar.
#include "CoolBar.h"
#include "FileListBox.h"
#include "KeyCodes.h"
#include "MainLayout.h"
#include "DiskChangeBar.h"
#include "ReadOnlyBar.h"
#include "AppGlobals.h"
#include "frmmain.h"
#include "QsciEditor.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>

// Rounds to the nearest whole number; under the default rounding mode a tie goes to the even
// neighbour, so 5000.5 gives 5000 and 5001.5 gives 5002.
int RoundTwips(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// Works in twips throughout, 15 to the pixel, and touches no widget. State 1, minimised, returns
// before arranged is set; every other state is laid out alike.
MainLayout ComputeMainLayout(int Wd, int Ht, int coolBarHeight, int statusBarHeight, int windowState,
                             int sidePanelTwips)
{
    MainLayout layout;
    if (windowState == 1)
        return layout;
    layout.arranged = true;
    // At Wd 15000 and a panel of 3900 the drag limits get 11000 and snap it to 10995, so L is
    // 11095 and W 10945. The designed width skips both snapping and limits.
    const int T = coolBarHeight + 40;
    // The splitter lies 100 twips left of the side panel.
    const int L = sidePanelTwips == DesignedSidePanelTwips
                      ? Wd - DesignedSidePanelTwips
                      : SplitterDragPosition(0, Wd - sidePanelTwips - 100, Wd) + 100;
    const int W = L - 150;
    // The status bar's height, added by outerHeightTwips, cancels out here, so the strip ends 75
    // twips above the client's bottom whatever the bar's height.
    const int H = Ht - T - statusBarHeight - 750;
    layout.coolBarWidth = Wd - 150;
    layout.tabStrip = {75, T, W, H};
    layout.sidePanel = {L, T, Wd - L - 140, H};
    layout.splitter = {L - 100, 0, 200, Ht};
    return layout;
}

// Leaves 75 twips at the left, right and bottom and 375 above: a strip of 6000 by 4500 gives an
// editor of 5850 by 4050. Small strips can give negative sizes, which placeInPage cuts to zero.
TwipRect EditorInTabStrip(int tabStripWidth, int tabStripHeight)
{
    return {75, 375, tabStripWidth - 150, tabStripHeight - 450};
}

// x counts from the splitter's left edge. The sum is cut down to a whole pixel first, as 7500 +
// 130 = 7630 becomes 7620; the limits applied afterwards need not be multiples of 15.
int SplitterDragPosition(int splitterLeft, int x, int Wd)
{
    int position = (splitterLeft + x) / 15 * 15;
    if (position > Wd - 350)
        position = Wd - 350;
    if (position < Wd / 2)
        position = RoundTwips(Wd / 2.0);
    // This limit comes last and so overrides the others: at Wd 9000 the middle is 4500, yet the
    // result is 4995.
    if (position < 4995)
        position = 4995;
    return position;
}

namespace {

QRect pixels(const TwipRect &r)
{
    return QRect(r.left / 15, r.top / 15, r.width / 15, r.height / 15);
}

// Places a child of a tab widget's page from coordinates given in the tab widget's own twips.
void placeInPage(QWidget *child, QTabWidget *tabs, const TwipRect &r)
{
    // setGeometry counts from the page, not from the tab widget, hence the mapping; tabs has to be
    // an ancestor of the page for it to work.
    QWidget *page = child->parentWidget();
    const QPoint topLeft = page->mapFrom(tabs, QPoint(r.left / 15, r.top / 15));
    child->setGeometry(QRect(topLeft, QSize(qMax(0, r.width / 15), qMax(0, r.height / 15))));
}

// The reverse of placeInPage: a rectangle read here can have one field changed and be put back
// with the others intact.
TwipRect twipsOf(QWidget *child, QTabWidget *tabs)
{
    const QPoint p = child->parentWidget()->mapTo(tabs, child->pos());
    return {p.x() * 15, p.y() * 15, child->width() * 15, child->height() * 15};
}

}

// The menu bar and the status bar lie outside the client area here, so the outer size is the
// client's plus the allowances the arithmetic leaves for frame, caption and menu bar.
int frmmain::outerWidthTwips() const
{
    return m_client->width() * 15 + 65;
}

int frmmain::outerHeightTwips() const
{
    return m_client->height() * 15 + statusBar()->height() * 15 + 675;
}

// WasMaximised makes the first resize after leaving the maximised state wait for the timer too.
// Ordinary resizes are laid out at once, but not while startup is pending.
void frmmain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Entering and leaving the maximised state are laid out one tick later, at the final size.
    if (isMaximized()) {
        timer(QStringLiteral("tmrResize"))->start();
        WasMaximised = true;
    } else if (WasMaximised) {
        timer(QStringLiteral("tmrResize"))->start();
        WasMaximised = false;
    } else if (!m_g.StartupPending) {
        ArrangeControls();
    }
}

void frmmain::ArrangeControls()
{
    const int state = isMinimized() ? 1 : (isMaximized() ? 2 : 0);
    // m_sidePanelWidth is in pixels; zero or less stands for the designed width.
    const MainLayout layout = ComputeMainLayout(outerWidthTwips(), outerHeightTwips(), m_coolBar->height() * 15,
                                                statusBar()->height() * 15, state,
                                                m_sidePanelWidth > 0 ? m_sidePanelWidth * 15 : DesignedSidePanelTwips);
    if (!layout.arranged)
        return;
    m_coolBar->setGeometry(5, 0, layout.coolBarWidth / 15, m_coolBar->height());
    m_ssTxtWindows->setGeometry(pixels(layout.tabStrip));
    // Reads the tab strip's new size, so it must follow the strip's setGeometry; ResizeFileBrowser
    // depends on the side panel's in the same way.
    FitCurrentEditor();
    m_ssML->setGeometry(pixels(layout.sidePanel));
    ResizeFileBrowser();
    m_picSplit->setGeometry(pixels(layout.splitter));
    // The splitter's 200 twips reach under the edges of both neighbours, so it goes to the back to
    // keep from covering them.
    m_picSplit->lower();
    if (!m_g.StartupPending)
        HidePopupLists();
}

// The read-only and changed-on-disk bars take the top of the editor's place, in that order.
void frmmain::FitCurrentEditor()
{
    const int tab = selectedTab();
    TwipRect place = EditorInTabStrip(m_ssTxtWindows->width() * 15, m_ssTxtWindows->height() * 15);
    const auto placeBar = [&](QWidget *bar) {
        // heightForWidth is negative for a widget whose height does not depend on its width; the
        // size hint serves then. A bar of 24 pixels takes 360 twips, moving the editor's top from
        // 375 to 735.
        const int barTwips = bar->heightForWidth(place.width / 15) > 0 ? bar->heightForWidth(place.width / 15) * 15
                                                                      : bar->sizeHint().height() * 15;
        placeInPage(bar, m_ssTxtWindows, {place.left, place.top, place.width, barTwips});
        place.top += barTwips;
        place.height -= barTwips;
    };
    if (ReadOnlyBar *readOnly = readOnlyBar(tab); readOnly->shown())
        placeBar(readOnly);
    if (DiskChangeBar *disk = diskChangeBar(tab); disk->change() != DiskChange::None)
        placeBar(disk);
    placeInPage(txt(tab), m_ssTxtWindows, place);
}

// Lays out just the page that is showing; the others keep their old sizes until this runs with
// them current.
void frmmain::ResizeFileBrowser()
{
    const int Pw = m_ssML->width() * 15, Ph = m_ssML->height() * 15;
    auto keepPlace = [this, Pw](QWidget *list, int widthLess, int height) {
        TwipRect r = twipsOf(list, m_ssML);
        r.width = Pw - widthLess;
        r.height = height;
        placeInPage(list, m_ssML, r);
    };
    switch (m_ssML->currentIndex()) {
    case 0:
        keepPlace(m_PCXBrowser, 150, Ph - 400);
        break;
    case 1: {
        TwipRect drive = twipsOf(m_extraDrive, m_ssML);
        drive.width = Pw - 150;
        placeInPage(m_extraDrive, m_ssML, drive);
        TwipRect dir = twipsOf(m_extraDir, m_ssML);
        dir.left = drive.left;
        dir.top = drive.top + drive.height + 45;
        dir.width = Pw - 150;
        dir.height = RoundTwips(Ph / 4.0);
        placeInPage(m_extraDir, m_ssML, dir);
        // The directory list's height cancels out of the bottom edge, which stays at Ph - 390:
        // with Ph 6000 the directory list gets 1500 and the file list runs from 2310 to 5610.
        placeInPage(m_extraFileList, m_ssML, {drive.left, dir.height + 810, Pw - 150, Ph - dir.height - 1200});
        TwipRect inject = twipsOf(m_cmdInjectPath, m_ssML);
        placeInPage(m_cmdInjectPath, m_ssML, {drive.left, Ph - 400, Pw - 150, qMax(inject.height, 330)});
        break;
    }
    case 2:
        keepPlace(m_rndFileList, 150, Ph - 400);
        break;
    case 3:
        keepPlace(m_TreeMacro, 180, Ph - 450);
        break;
    default:
        break;
    }
}

void frmmain::picSplit_MouseMove(int button, int xTwips)
{
    if (button != ClassicMouse::Left)
        return;
    const int Wd = outerWidthTwips(), Ht = outerHeightTwips();
    const int x = SplitterDragPosition(m_picSplit->x() * 15, xTwips, Wd);
    m_picSplit->setGeometry(x / 15, 0, 100 / 15, Ht / 15);
    m_ssTxtWindows->resize((x - 60) / 15, m_ssTxtWindows->height());
    m_ssML->setGeometry((x + 100) / 15, m_ssML->y(), (Wd - (x + 240)) / 15, m_ssML->height());
    // Stored so that ArrangeControls finds the same splitter place: with Wd 12065 and x 9000 this
    // keeps 197 pixels, or 2955 twips, from which the layout gets 9010 and snaps back to 9000.
    m_sidePanelWidth = (Wd - (x + 100)) / 15;
    // Both calls measure the widgets just resized, so they come after the geometry changes.
    ResizeFileBrowser();
    FitCurrentEditor();
    txt(selectedTab())->setFocus();
    update();
}

void frmmain::ShowProgressBar(int max, int value)
{
    // The maximum goes first because QProgressBar ignores a value outside its current range.
    m_progressBar->setMaximum(max);
    m_progressBar->setValue(value);
    const QRect bar = statusBar()->rect();
    m_progressBar->setGeometry(bar.left(), bar.top() + 2, bar.width(), bar.height() - 2);
    m_progressBar->raise();
    m_progressBar->show();
}
