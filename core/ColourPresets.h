// The built-in colour schemes of the Options dialog's "Styles" list, and the colour settings they fill.
#pragma once
#include "a__Variables.h"

#include <QString>
#include <QStringList>
#include <array>

// Colours are colour references 0xBBGGRR, as user.ini stores them; styles 0 normal, 1 bold, 2 italic,
// 3 bold italic.
struct ClassColours {
    int Colour = 0, BackColour = 0, Style = 0;
    bool operator==(const ClassColours &) const = default;
};

// The colours and fonts of user.ini [Syntax Colours]: what the Options dialog's colour page edits on
// a copy before Apply stores it.
struct ColourSettings {
    std::array<ClassColours, SyntaxClassCount> Classes{};  // in the order of SyntaxClass
    int MediaListBackColour = 0, MediaListColour = 0;
    QString MediaListFontName;
    double MediaListFontSize = 0;
    bool MediaListFontBold = false, MediaListFontItalic = false;
    int HighlightedLineColour = 0;
    int WindowColour = 0;
    QString MainFont;
    double MainFontSize = 0;
    bool operator==(const ColourSettings &) const = default;
};

// The entries of the "Styles" list; the index is the preset's number.
QStringList ColourPresetNames();

// Puts scheme 0, 1 or 2 into the settings. Any other number leaves them as they are and gives false.
// The Options dialog applies the chosen entry to its working copy and shows the copy on its colour
// page; only its Apply stores the copy in user.ini.
bool ApplyColourPreset(ColourSettings &settings, int preset);
