// Windows that fit the screen they open on, at any scale: no larger than its free area and inside it.
#pragma once
#include <QMargins>
#include <QRect>
#include <QScrollArea>
#include <QSize>

namespace WindowFit {

// The content in a frameless scroll area that grows it with the window and gives way, with scroll
// bars, when the window is smaller than the content needs.
QScrollArea *Scrolling(QWidget *content);

// A window whose controls keep their places on a page of the designed size: the page, in a scroll
// area that fills the window, which opens at that size and grows no larger. Controls go on the page.
QWidget *DesignedPage(QWidget *window, QSize designed);

// A window's place inside a screen's available area, its frame (caption and borders) included: as
// large as wanted but no larger than the area, moved in where it sticks out; never below minimum.
// Rects are the client area's.
QRect FitOnScreen(const QRect &wanted, const QRect &available, const QMargins &frame, const QSize &minimum);

// Sizes and places a top-level window before it is shown: the size it has (or its size hint when it
// has none yet) made to fit the free area of its screen, centred over `over` or on the screen. Once
// the window manager has framed it, it is moved inside again by its real frame.
void FitToScreen(QWidget *window, const QWidget *over = nullptr);

}
