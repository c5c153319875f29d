// The single instance of the global state and its fixed tables.
#include "a__Variables.h"

AppGlobals globals;

void ResetGlobals()
{
    globals = AppGlobals{};
}

void FillSyntaxColourArrays(AppGlobals &g)
{
    struct Row { int style, colour, back; const char *colourKey, *backKey, *styleKey; };
    // Same order as SyntaxClass and the [Syntax Colours] keys of user.ini.
    static const Row rows[SyntaxClassCount] = {
        {2, 8, 9, "ElementColour", "ElementBackColour", "ElementStyle"},
        {8, 20, 21, "ActionColour", "ActionBackColour", "ActionStyle"},
        {9, 22, 23, "GFXComColour", "GFXComBackColour", "GFXComStyle"},
        {10, 24, 25, "SpecialColour", "SpecialBackColour", "SpecialStyle"},
        {5, 14, 15, "CommentColour", "CommentBackColour", "CommentStyle"},
        {3, 10, 11, "OperatorsColour", "OperatorsBackColour", "OperatorsStyle"},
        {11, 26, 27, "LineNumberColour", "LineNumberBackColour", "LineNumberBackStyle"},
        {0, 4, 5, "NormalColour", "NormalBackColour", "NormalStyle"},
        {1, 6, 7, "NumbersColour", "NumbersBackColour", "NumbersStyle"},
    };
    for (int c = 0; c < SyntaxClassCount; ++c) {
        g.SyntaxColours.FontStyleItems[c] = rows[c].style;
        g.SyntaxColours.ColourItems[c] = rows[c].colour;
        g.SyntaxColours.BackItems[c] = rows[c].back;
        g.SyntaxColours.UserIniKeys[3 * c] = QString::fromLatin1(rows[c].colourKey);
        g.SyntaxColours.UserIniKeys[3 * c + 1] = QString::fromLatin1(rows[c].backKey);
        g.SyntaxColours.UserIniKeys[3 * c + 2] = QString::fromLatin1(rows[c].styleKey);
    }
}

void FillModeNames(AppGlobals &g)
{
    // Index is the document mode; each name ends in two blanks for the status bar.
    g.ModeNames = {QStringLiteral("Text Mode  "), QStringLiteral("Graphics Mode  "), QStringLiteral("Sound Mode  "),
                   QStringLiteral("Music Mode  "), QStringLiteral("Level Mode  "), QStringLiteral("HelpText Mode  "),
                   QStringLiteral("HelpAnim Mode  "), QStringLiteral("Editor Mode  ")};
}

void FillGraphicPropertyKeys(AppGlobals &g)
{
    g.GraphicPropertyKeys = {QStringLiteral("xpos"), QStringLiteral("ypos"), QStringLiteral("frames"),
                             QStringLiteral("delay"), QStringLiteral("anim_mode"), QStringLiteral("start_frame"),
                             QStringLiteral("name"), QStringLiteral("global_sync"), QStringLiteral("offset"),
                             QStringLiteral("EDITOR X3")};
}
