// Pictures of the toolbar buttons and the document modes, painted in code.
#pragma once
#include "DocumentTabs.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QString>
#include <thread>
#include <utility>

QIcon ToolbarIcon(const QString &tag);
// The side of the toolbars' pictures.
inline constexpr int ToolbarIconSide = 16;

// The toolbar pictures at one size, painted on a worker thread while a window is made: painting them
// at its first painting took a third of that painting. A picture shown before it is made waits for
// the worker; pictures of other sizes, or shown once it is gone, are painted when shown, as ever.
class ToolbarTilesAhead {
public:
    explicit ToolbarTilesAhead(int side);
    // Waits for the worker.
    ~ToolbarTilesAhead();
    // The picture of that glyph and colour at that size, once; a null image when there is none.
    QImage take(const QString &glyph, QRgb colour, int side);

    ToolbarTilesAhead(const ToolbarTilesAhead &) = delete;
    ToolbarTilesAhead &operator=(const ToolbarTilesAhead &) = delete;

private:
    const int m_side;
    QHash<std::pair<QString, QRgb>, QImage> m_tiles;
    std::thread m_worker;
};

// The button that shows the items a menu bar or toolbar has no room for: chevrons along the bar.
QIcon ExtensionIcon(Qt::Orientation orientation, const QColor &colour);

// The two picture lists of the main window, numbered from 1: imgButtonFace (the toolbar pictures,
// 1 to 59) and imgMode (one picture per document mode: mode + 1). A number outside gives no picture.
QIcon ButtonFacePicture(int index);
QIcon ModePicture(int index);
// imgGoto, the comment-separator pictures, numbered from 1: 1 a plain separator, 2 to 11 the icon
// characters "0" to "9", 12 to 37 "a" to "z", 38 to 63 "A" to "Z"; then the macro packages', 64 for
// one bound to an Alt key and 66 for any other. A number outside gives no picture.
QIcon GotoPicture(int index);

// The picture of a document mode, as tabs, the status bar and the recent list show it.
QIcon ModeIcon(DocumentMode mode);
