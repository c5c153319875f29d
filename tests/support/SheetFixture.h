// A preview sheet of known colours for the windows that draw maps from one, and a recorder of the
// plain message boxes they show.
#pragma once
#include "PlainMessages.h"
#include "ScopedSeam.h"

#include <QList>
#include <QRgb>
#include <QString>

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
