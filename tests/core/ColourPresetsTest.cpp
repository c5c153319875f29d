// The built-in colour schemes: which classes each makes bold or italic, its key colours and fonts,
// and numbers that are no scheme.
#include "ColourPresets.h"

#include <gtest/gtest.h>

namespace {

// The rows below fill these members by position, so a new member has to be added at the same place
// in every row. The bold and italic lists name only the classes that stand out; a class in neither
// is expected to be plain.
struct PresetRow {
    const char *name;
    int preset;
    std::vector<int> bold, italic;  // syntax classes
    int elementColour, elementBack, commentBack, lineNumberColour, lineNumberBack;
    const char *listFont;
    double listFontSize;
    int listBack, listText, highlightedLine, window;
    const char *mainFont;
    double mainFontSize;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of PresetRow.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const PresetRow &row, std::ostream *os)
{
    *os << row.name;
}

class ColourPreset : public ::testing::TestWithParam<PresetRow> {};

TEST_P(ColourPreset, FillsEveryValueOfItsScheme)
{
    const PresetRow &row = GetParam();
    ColourSettings settings;
    // Both flags start as true so that the two EXPECT_FALSE checks pass only if the preset itself
    // clears them.
    settings.MediaListFontBold = settings.MediaListFontItalic = true;
    ASSERT_TRUE(ApplyColourPreset(settings, row.preset));
    for (int c = 0; c < SyntaxClassCount; ++c) {
        const bool bold = std::find(row.bold.begin(), row.bold.end(), c) != row.bold.end();
        const bool italic = std::find(row.italic.begin(), row.italic.end(), c) != row.italic.end();
        // Style is a bit mask: 1 for bold, 2 for italic. In Dark Teal, Element gives 1, Comment
        // gives 2 and a class in neither list must give 0, so a stray style on any class fails
        // too.
        EXPECT_EQ(settings.Classes[c].Style, (bold ? 1 : 0) | (italic ? 2 : 0)) << "class " << c;
    }
    EXPECT_EQ(settings.Classes[Element].Colour, row.elementColour);
    EXPECT_EQ(settings.Classes[Element].BackColour, row.elementBack);
    EXPECT_EQ(settings.Classes[Comment].BackColour, row.commentBack);
    EXPECT_EQ(settings.Classes[LineNumber].Colour, row.lineNumberColour);
    EXPECT_EQ(settings.Classes[LineNumber].BackColour, row.lineNumberBack);
    EXPECT_EQ(settings.MediaListFontName, QString::fromLatin1(row.listFont));
    // Exact comparison of doubles works here because 8.25, 9.75 and 12 all have exact binary
    // forms.
    EXPECT_EQ(settings.MediaListFontSize, row.listFontSize);
    EXPECT_FALSE(settings.MediaListFontBold);
    EXPECT_FALSE(settings.MediaListFontItalic);
    EXPECT_EQ(settings.MediaListBackColour, row.listBack);
    EXPECT_EQ(settings.MediaListColour, row.listText);
    EXPECT_EQ(settings.HighlightedLineColour, row.highlightedLine);
    EXPECT_EQ(settings.WindowColour, row.window);
    EXPECT_EQ(settings.MainFont, QString::fromLatin1(row.mainFont));
    EXPECT_EQ(settings.MainFontSize, row.mainFontSize);
    // The preset number doubles as the index into the name list. value() gives an empty string
    // past the end, so a list that is too short fails here instead of stopping the run.
    EXPECT_EQ(ColourPresetNames().value(row.preset), QString::fromLatin1(row.name));
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, ColourPreset,
    ::testing::Values(PresetRow{"Default", 0, {Operators}, {}, 0xB00000, 0xF4E8EA, 0xE6E4D5, 0xF4E8EA, 0xAEAEAE,
                                "MS Sans Serif", 8.25, 0xF4E8EA, 0x000000, 0xD4D4D4, 0xF4E8EA, "Courier New", 9.75},
                      PresetRow{"Dark Teal", 1, {Element, Operators}, {Comment}, 0x00FF00, 0x717100, 0x555500,
                                0x808000, 0x424200, "Courier New", 9.75, 0x717100, 0xFFFFFF, 0x808000, 0x717100,
                                "Courier New", 9.75},
                      PresetRow{"Princess!", 2, {Element, GFXCom, Special, Operators, Numbers}, {Comment}, 0xE40BEA,
                                0xFFFFFF, 0xEFDEF5, 0xFFFFFF, 0xDFBCED, "Lucida Console", 12, 0xFFFFFF, 0x000000,
                                0xF3E7F8, 0xFFFFFF, "Lucida Console", 12}),
    [](const auto &info) {
        std::string name = info.param.name;
        // Test names may hold only letters, digits and underscores, so "Dark Teal" becomes
        // DarkTeal. The cast is needed because isalnum is undefined for negative char values.
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

TEST(ColourPresets, ANumberThatIsNoSchemeLeavesTheSettingsAlone)
{
    ColourSettings settings;
    // Starting from scheme 2 means that a refused number which fell back to scheme 0 would show up
    // in the comparison below.
    ASSERT_TRUE(ApplyColourPreset(settings, 2));
    const ColourSettings before = settings;
    // The valid numbers are 0 to 2, so -1 and 3 are the nearest ones outside on either side.
    for (int preset : {-1, 3, 100})
        EXPECT_FALSE(ApplyColourPreset(settings, preset)) << preset;
    EXPECT_EQ(settings, before);
    EXPECT_EQ(ColourPresetNames(), (QStringList{"Default", "Dark Teal", "Princess!"}));
}

}
