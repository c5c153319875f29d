// A program folder for the viewer: its data files, a preview sheet of known colours and the level
// files of a test; recorded message boxes; the registry exchange.
#pragma once
#include "SheetFixture.h"
#include "TestProgramFolder.h"
#include "TessarineStartup.h"

#include <QString>
#include <memory>

class frmTessarine;

// The registry exchange's value, "" when missing.
QString Exchange(const QString &name);
void SetExchange(const QString &name, const QString &value);
// The centre of map cell (x, y) as the Map tab paints it.
QRgb PaintedCell(const frmTessarine &viewer, int x, int y);

class ViewerFixture {
public:
    ViewerFixture();  // data files and previews/gfx_classic.gif in place
    QString levelPath(const QString &name) const;  // below the folder "levels/my set/"
    void writeLevel(const QString &name, const QByteArray &bytes) const;
    // The viewer on a level, after Form_Load; null when Form_Load refused it.
    std::unique_ptr<frmTessarine> open(const QString &levelName);

    TestProgramFolder folder;
    TsState state;
    RecordedBoxes recorded;
};
