// Qt's file and colour dialogs behind the common dialog seam.
#include "CommonDialogs.h"

#include "ColourReference.h"
#include "modFSO.h"

#include <QColorDialog>
#include <QFileDialog>

namespace CommonDialogs {

namespace {

OpenPresenter &openPresenter()
{
    static OpenPresenter p;
    return p;
}

ColorPresenter &colorPresenter()
{
    static ColorPresenter p;
    return p;
}

QString qtOpenDialog(QWidget *owner, const OpenRequest &request)
{
    return QFileDialog::getOpenFileName(owner, request.title, request.initialFolder, request.filter);
}

bool qtColorDialog(QWidget *owner, int &colour)
{
    const QColor chosen = QColorDialog::getColor(ColourFromReference(colour), owner);
    if (!chosen.isValid())
        return false;
    colour = ReferenceFromColour(chosen);
    return true;
}

}

QString ShowOpen(QWidget *owner, const OpenRequest &request)
{
    const QString chosen = openPresenter() ? openPresenter()(owner, request) : qtOpenDialog(owner, request);
    return modFSO::ToInternalPath(chosen);
}

bool ShowColor(QWidget *owner, int &colour)
{
    int chosen = colour;
    const bool confirmed = colorPresenter() ? colorPresenter()(owner, chosen) : qtColorDialog(owner, chosen);
    if (confirmed)
        colour = chosen & 0xFFFFFF;
    return confirmed;
}

void SetOpenPresenter(OpenPresenter presenter)
{
    openPresenter() = std::move(presenter);
}

void SetColorPresenter(ColorPresenter presenter)
{
    colorPresenter() = std::move(presenter);
}

}
