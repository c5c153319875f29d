// The image lab's rules that need no window: the 27 formats and the open dialog's filter, the palette
// size box, the colour and information texts, and the panes' scroll ranges.
#pragma once
#include <QString>

namespace PcxLabRules {

constexpr int FormatCount = 27;
// The open dialog's entry after the 27 formats.
constexpr int AllImageTypesFilter = FormatCount + 1;

// Label and extension of FreeImage's format number 0 to 26.
QString ImageFormatName(int format);
QString ImageFormatExtension(int format);

// Each format as "Label (*.ext)|*.ext|", then "All Image types |" and "*.ext;" for each.
QString OpenFilter();
// The format to load a chosen file as: the filter's own (filter index minus 1), or for "All Image types"
// the first format whose extension is the file's (lower-cased); -1 when none is.
int FormatForChoice(int filterIndex, const QString &path);

// The palette size box corrected before a conversion: longer than 3 characters or above 256 gives
// "256", below 2 (an empty box too) gives "2".
QString CorrectedPaletteSize(const QString &text);

// 0 colours "16 Million (24 Bit)", 16 "16 (4 Bit)", 256 "256 (8 Bit)", any other count itself.
QString ColourText(int coloursUsed);
// The information box: file name, format label and extension, size and colours, each line ended by
// CR LF.
QString InfoText(const QString &fileName, int format, int width, int height, int coloursUsed);

// What a pane shows of its picture.
constexpr int PaneWidth = 385;
constexpr int PaneHeight = 491;
// A scroll bar's maximum for a picture side: 0 while the side is below the pane's, else the overhang.
int ScrollMaximum(int side, int paneSide);

}
