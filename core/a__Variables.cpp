// The state's fixed tables.
#include "a__Variables.h"

#include "UserIniKeys.h"

// Fields not set here keep the defaults of the struct: the position and start frame are 0, the
// element is empty and the block is not reversed.
GraphicBlockValues StartingGraphicBlock()
{
    GraphicBlockValues block;
    block.pcx = QStringLiteral("Your.PCX");
    block.name = QStringLiteral("Element's Full Name");
    block.frames = 1;
    block.delay = 1;
    block.anim_mode = QStringLiteral("loop");
    return block;
}

void FillSyntaxColourArrays(ModeLanguageTables &g)
{
    // The rows are found by position alone, so a reordered SyntaxClass needs the same move here.
    // Comment, class 4, takes the fifth row: style 5, colour 14, background 15.
    struct Row { int style, colour, back; };
    // Same order as SyntaxClass; the key names come from the user.ini declarations.
    static const Row rows[SyntaxClassCount] = {
        {2, 8, 9}, {8, 20, 21}, {9, 22, 23}, {10, 24, 25}, {5, 14, 15}, {3, 10, 11}, {11, 26, 27}, {0, 4, 5}, {1, 6, 7},
    };
    for (int c = 0; c < SyntaxClassCount; ++c) {
        g.SyntaxColours.FontStyleItems[c] = rows[c].style;
        g.SyntaxColours.ColourItems[c] = rows[c].colour;
        g.SyntaxColours.BackItems[c] = rows[c].back;
    }
    // Three keys belong to a class, one after the other: class 4 owns entries 12 (colour), 13
    // (background) and 14 (style).
    for (int i = 0; i < SyntaxClassCount * 3; ++i)
        g.SyntaxColours.UserIniKeys[size_t(i)] = QString::fromLatin1(UserIni::SyntaxClassKeys[i].key);
}

void FillModeNames(ModeLanguageTables &g)
{
    // Same order as DocumentMode; each name ends in two blanks for the status bar.
    g.ModeNames = {QStringLiteral("Text Mode  "), QStringLiteral("Graphics Mode  "), QStringLiteral("Sound Mode  "),
                   QStringLiteral("Music Mode  "), QStringLiteral("Level Mode  "), QStringLiteral("HelpText Mode  "),
                   QStringLiteral("HelpAnim Mode  "), QStringLiteral("Editor Mode  ")};
}

void FillGraphicPropertyKeys(ModeLanguageTables &g)
{
    // Ten names fill the array exactly; their position is the only link to a property.
    g.GraphicPropertyKeys = {QStringLiteral("xpos"), QStringLiteral("ypos"), QStringLiteral("frames"),
                             QStringLiteral("delay"), QStringLiteral("anim_mode"), QStringLiteral("start_frame"),
                             QStringLiteral("name"), QStringLiteral("global_sync"), QStringLiteral("offset"),
                             QStringLiteral("EDITOR X3")};
}
