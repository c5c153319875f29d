// Qt's file and colour dialogs behind the common dialog seams.
#include "CommonDialogs.h"

#include "ColourReference.h"
#include "ProcessState.h"
#include "Z_ModCmnDlg.h"
#include "modFSO.h"

#include <QColorDialog>

namespace CommonDialogs {

namespace {

QString qtOpenDialog(QWidget *owner, const OpenRequest &request)
{
    return Z_ModCmnDlg::RunQtFileDialog(owner, request.title, request.initialFolder, request.filter, false);
}

bool qtColorDialog(QWidget *owner, int &colour)
{
    // Cancelling gives an invalid QColor, and colour is then left alone.
    const QColor chosen = QColorDialog::getColor(ColourFromReference(colour), owner);
    if (!chosen.isValid())
        return false;
    colour = ReferenceFromColour(chosen);
    return true;
}

}

QString ShowOpen(QWidget *owner, const OpenRequest &request)
{
    const auto &seam = TheProcessState().seams.openDialog;
    const QString chosen = seam ? seam(owner, request) : qtOpenDialog(owner, request);
    return modFSO::ToInternalPath(chosen);
}

bool ShowColor(QWidget *owner, int &colour)
{
    // The dialog works on a copy, so a seam that changes its argument and then reports a cancel
    // cannot alter the caller's colour.
    int chosen = colour;
    const auto &seam = TheProcessState().seams.colorDialog;
    const bool confirmed = seam ? seam(owner, chosen) : qtColorDialog(owner, chosen);
    // Only the three colour bytes are kept: 0xFF112233 becomes 0x112233.
    if (confirmed)
        colour = chosen & 0xFFFFFF;
    return confirmed;
}

}
