// A program folder for the viewer: its data files, a preview sheet of known colours and the level
// files of a test; recorded message boxes; the registry exchange.
#pragma once
#include "PlainMessages.h"
#include "ScopedSeam.h"
#include "TestProgramFolder.h"
#include "TessarineStartup.h"

#include <QList>
#include <QRgb>
#include <QString>
#include <memory>

class frmTessarine;

// Records the plain message boxes while alive.
class RecordedBoxes {
public:
    RecordedBoxes();
    struct Box {
        PlainMessages::Icon icon;
        QString title, text;
    };
    QList<Box> boxes;

private:
    ScopedSeam<decltype(Seams::plainMessage)> m_seam;
};

// The colour of element code c's tile on the test sheet (codes 0 to 199; the sheet has 8 rows).
QRgb SheetColour(int code);
constexpr int SheetCodes = 200;
// Writes that sheet as a GIF; reversed, code c gets the colour of code 199 - c.
void WriteTestSheet(const QString &path, bool reversed = false);

// The registry exchange's value, "" when missing.
QString Exchange(const QString &name);
void SetExchange(const QString &name, const QString &value);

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
