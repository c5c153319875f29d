// Pictures of the toolbar buttons and the document modes, painted in code.
#pragma once
#include <QIcon>
#include <QString>

QIcon ToolbarIcon(const QString &tag);

// The two picture lists of the main window, numbered from 1: imgButtonFace (the toolbar pictures,
// 1 to 59) and imgMode (one picture per document mode: mode + 1). A number outside gives no picture.
QIcon ButtonFacePicture(int index);
QIcon ModePicture(int index);
