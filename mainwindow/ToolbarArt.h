// Pictures of the toolbar buttons and the document modes, painted in code.
#pragma once
#include "DocumentTabs.h"

#include <QIcon>
#include <QString>

QIcon ToolbarIcon(const QString &tag);
// The side of the toolbars' pictures.
inline constexpr int ToolbarIconSide = 16;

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
