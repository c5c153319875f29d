// The three built-in colour schemes as data.
#include "ColourPresets.h"

namespace {

struct Preset {
    const char *name;
    // ApplyColourPreset copies these by index, so their order must stay that of SyntaxClass. Each
    // entry is text colour, background, style: Default's Element, {0xB00000, 0xF4E8EA, 0}, has
    // blue 0xB0 with no green or red, so it shows as dark blue text in normal style.
    ClassColours classes[SyntaxClassCount];  // Element, Action, GFXCom, Special, Comment, Operators,
                                             // LineNumber, Normal, Numbers
    int listBack, listText;
    const char *listFont;
    double listFontSize;
    int highlightedLine, window;
    const char *mainFont;
    double mainFontSize;
};

// Same order as the "Styles" list.
const Preset presets[] = {
    {"Default",
     {{0xB00000, 0xF4E8EA, 0}, {0x005000, 0xF4E8EA, 0}, {0x000070, 0xF4E8EA, 0}, {0x900090, 0xF4E8EA, 0},
      {0x766516, 0xE6E4D5, 0}, {0x606000, 0xF4E8EA, 1}, {0xF4E8EA, 0xAEAEAE, 0}, {0x000000, 0xF4E8EA, 0},
      {0x757575, 0xF4E8EA, 0}},
     0xF4E8EA, 0x000000, "MS Sans Serif", 8.25, 0xD4D4D4, 0xF4E8EA, "Courier New", 9.75},
    {"Dark Teal",
     {{0x00FF00, 0x717100, 1}, {0x00FFFF, 0x717100, 0}, {0xFFFF80, 0x717100, 0}, {0x94CC66, 0x717100, 0},
      {0xF4F400, 0x555500, 2}, {0x606000, 0x717100, 1}, {0x808000, 0x424200, 0}, {0xFFFFFF, 0x717100, 0},
      {0xCFCFCF, 0x717100, 0}},
     0x717100, 0xFFFFFF, "Courier New", 9.75, 0x808000, 0x717100, "Courier New", 9.75},
    {"Princess!",
     {{0xE40BEA, 0xFFFFFF, 1}, {0x4848FF, 0xFFFFFF, 0}, {0x0000BB, 0xFFFFFF, 1}, {0xD1AB47, 0xFFFFFF, 1},
      {0x822CA3, 0xEFDEF5, 2}, {0x606000, 0xFFFFFF, 1}, {0xFFFFFF, 0xDFBCED, 0}, {0xCE0067, 0xFFFFFF, 0},
      {0xBE2E93, 0xFFFFFF, 1}},
     0xFFFFFF, 0x000000, "Lucida Console", 12, 0xF3E7F8, 0xFFFFFF, "Lucida Console", 12},
};

}

QStringList ColourPresetNames()
{
    QStringList names;
    // The names come out in table order, so a name's position in the list is the number
    // ApplyColourPreset expects.
    for (const Preset &preset : presets)
        names << QString::fromLatin1(preset.name);
    return names;
}

bool ApplyColourPreset(ColourSettings &settings, int preset)
{
    // The size is cast to int so that the comparison stays signed. With three rows, 0 to 2 pass,
    // while -1 and 3 return before any setting is touched.
    if (preset < 0 || preset >= int(std::size(presets)))
        return false;
    const Preset &p = presets[preset];
    for (int c = 0; c < SyntaxClassCount; ++c)
        settings.Classes[c] = p.classes[c];
    settings.MediaListBackColour = p.listBack;
    settings.MediaListColour = p.listText;
    settings.MediaListFontName = QString::fromLatin1(p.listFont);
    settings.MediaListFontSize = p.listFontSize;
    // The table has no bold or italic for the media list, so both are cleared here; otherwise
    // those of the previous settings would remain under the new font.
    settings.MediaListFontBold = false;
    settings.MediaListFontItalic = false;
    settings.HighlightedLineColour = p.highlightedLine;
    settings.WindowColour = p.window;
    settings.MainFont = QString::fromLatin1(p.mainFont);
    settings.MainFontSize = p.mainFontSize;
    return true;
}
