// Pictures of the toolbar buttons, painted in code.
#pragma once
#include <QIcon>
#include <QString>

QIcon ToolbarIcon(const QString &tag);

// The picture of a document mode (0 text .. 7 editor setup), as tabs, the status bar and the recent
// list show it.
QIcon ModeIcon(int mode);
