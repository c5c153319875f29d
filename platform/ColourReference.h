// Colour references (0x00BBGGRR, as user.ini and the editor's colour items hold them) and Qt colours.
#pragma once
#include <QColor>

inline QColor ColourFromReference(int reference)
{
    return QColor(reference & 0xFF, (reference >> 8) & 0xFF, (reference >> 16) & 0xFF);
}

inline int ReferenceFromColour(const QColor &colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}
