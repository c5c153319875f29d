// The preview sheet maker's scan of a graphics configuration: which element tiles to paint, from
// which picture file and at which 32-pixel position. A pure function of the lines and the element list.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace PreviewScan {

// Marks an element's editor graphics in a graphics configuration.
inline QString EditorSuffix()
{
    return QStringLiteral(".EDITOR");
}

struct TileDraw {
    int code = 0;     // the element's position in the map element list
    QString pcxFile;  // as the configuration names it
    int xpos = 0, ypos = 0;  // in 32-pixel units of the PCX file
    int line = 0;     // where the element got its second position
};

// The direction aliases: "bug.left" names the element "bug_left", and so on; a bd_butterfly or
// bd_firefly name followed by the editor suffix names the plain element too. Other names stay.
QString ElementNameFor(const QString &name);

// An element line ends in a picture file name (PictureFiles, any case), holds ":" and no "#"; its name, the text before the first
// ":" taken as it stands, picks the first element of that name (or, with useEditorInfo, whose name with
// the editor suffix is it) and starts it waiting, replacing one that waits. Then on every line, the
// element line included, the first ".xpos" and ".ypos" lines set the waiting element's positions (the
// number after the first ":", rounded half to even); once both are 0 or more the element is drawn.
// Line breaks left at a line's end are ignored.
QList<TileDraw> ScanElementLines(const QStringList &lines, const QStringList &mapElementNames, bool useEditorInfo);

}
