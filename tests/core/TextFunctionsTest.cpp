// Capitalising titles.
#include "TextFunctions.h"

#include <gtest/gtest.h>

// Compares ProperCase with expected titles: a letter is raised at the start or after a blank, dot
// or hyphen, and capitals already there are kept.
TEST(TextFunctions, ProperCaseCapitalisesLettersAfterBlankDotOrHyphenOnly)
{
    using TextFunctions::ProperCase;
    EXPECT_EQ(ProperCase(QStringLiteral("the cave")), QStringLiteral("The Cave"));
    EXPECT_EQ(ProperCase(QStringLiteral("mcDONALD")), QStringLiteral("McDONALD"));
    EXPECT_EQ(ProperCase(QStringLiteral("o'neil")), QStringLiteral("O'neil"));
    EXPECT_EQ(ProperCase(QStringLiteral("3rd level")), QStringLiteral("3rd Level"));
    EXPECT_EQ(ProperCase(QStringLiteral("bd_butterfly.right-up")), QStringLiteral("Bd_butterfly.Right-Up"));
    // An accented first letter stays lower case, unlike the t of "the cave".
    EXPECT_EQ(ProperCase(QStringLiteral("\u00e9t\u00e9")), QStringLiteral("\u00e9t\u00e9"));
}
