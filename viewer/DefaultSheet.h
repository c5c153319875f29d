// The default preview sheet that ships as previews/gfx_classic.gif: a simple tile per map element.
#pragma once
#include <QImage>
#include <QStringList>

namespace DefaultSheet {

// The sheet for the element names in code order, laid out as PreviewSheet says. Drawing letters needs
// a QGuiApplication.
QImage DrawSheet(const QStringList &names);

}
