// The main window's side of the level words: the quick map view.
#include "frmQuickMapView.h"
#include "AppGlobals.h"
#include "frmmain.h"

void frmmain::showQuickMapView(const QString &caption, const modLev::LevelGrid &map, QString &previewName)
{
    frmQuickMapView view(m_g.AppFolder, map, previewName, this);
    view.setWindowTitle(caption);
    view.exec();
}
