// The colour settings onto an editor: the nine syntax classes, the window, the font and the caret line.
#pragma once

class EditorControl;
struct ProgramPaths;
struct ModeLanguageTables;
struct ColourSettings;

// [Syntax Colours] onto one editor: the nine classes, window and highlighted-line colours, the font,
// and the two fixed items 16 and 17.
void ApplySyntaxColours(const ProgramPaths &paths, const ModeLanguageTables &tables, EditorControl &editor);
// The same with the settings read already: one reading serves every editor.
void ApplySyntaxColours(const ModeLanguageTables &tables, const ColourSettings &colours, EditorControl &editor);
// The editor's part of the colour settings: the nine classes, window colour, font and highlighted line.
void ApplyColourSettings(const ModeLanguageTables &tables, const ColourSettings &colours, EditorControl &editor);
