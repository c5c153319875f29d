// Pictures of the toolbar buttons, painted in code.
#pragma once
#include <QIcon>
#include <QString>

QIcon ToolbarIcon(const QString &tag);
