// The colour settings onto an editor: the nine syntax classes, the window, the font and the caret line.
#include "SyntaxColours.h"

#include "ColourPresets.h"
#include "EditorControl.h"
#include "OptionSettings.h"
#include "a__Variables.h"

// Puts colour settings on an editor. The first overload reads them through the paths and hands
// them to the second, which runs ApplyColourSettings and then KeepDesktopSelection inside one
// AppearanceBatch.
void ApplySyntaxColours(const ProgramPaths &paths, const ModeLanguageTables &tables, EditorControl &editor)
{
    ApplySyntaxColours(tables, LoadColourSettings(paths), editor);
}

void ApplySyntaxColours(const ModeLanguageTables &tables, const ColourSettings &colours, EditorControl &editor)
{
    const EditorControl::AppearanceBatch batch({&editor});
    ApplyColourSettings(tables, colours, editor);
    editor.KeepDesktopSelection();
}

void ApplyColourSettings(const ModeLanguageTables &tables, const ColourSettings &colours, EditorControl &editor)
{
    // This function can also be called on its own, so it opens its own batch; under the overload
    // above the two nest.
    const EditorControl::AppearanceBatch batch({&editor});
    const SyntaxColourArrays &classes = tables.SyntaxColours;
    // One index pairs the item numbers in the tables with a settings class, so both must keep the
    // same class order.
    for (int c = 0; c < SyntaxClassCount; ++c) {
        editor.SetColor(classes.ColourItems[c], colours.Classes[c].Colour);
        editor.SetColor(classes.BackItems[c], colours.Classes[c].BackColour);
        editor.SetFontStyle(classes.FontStyleItems[c], colours.Classes[c].Style);
    }
    editor.SetColor(0, colours.WindowColour);
    editor.SetFontName(colours.MainFont);
    editor.SetFontSize(colours.MainFontSize);
    editor.SetColor(30, colours.HighlightedLineColour);
}
