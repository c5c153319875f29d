// Titles, the start topic and the editor's text helpers.
#include "Module1.h"

#include <gtest/gtest.h>

namespace {

// The file name goes in as the archive lists it, with its extension or a folder's closing slash;
// the title is what the tree should show for it.
struct TitleCase {
    const char *name;
    const char *fileName;
    const char *title;
};

// Makes a failing case print as "01_intro.txt -> Intro", so input and expected title are read
// together.
void PrintTo(const TitleCase &c, std::ostream *os)
{
    *os << c.fileName << " -> " << c.title;
}

class MakeTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(MakeTitleTest, GivesTheTreeTitle)
{
    EXPECT_EQ(Module1::MakeTitle(QString::fromUtf8(GetParam().fileName)), QString::fromUtf8(GetParam().title));
}

// Up to four leading digits are cut when an underscore follows: 1234_x.txt gives X, but
// 12345_x.txt keeps its number and 07.txt has no underscore to cut at. The rest is lowered, then a
// letter is raised at the start and after a space, hyphen or dot, but not after an underscore or
// "&". Just the last extension goes, so bd_butterfly.right.txt keeps ".Right".
INSTANTIATE_TEST_SUITE_P(Module1, MakeTitleTest,
    ::testing::Values(TitleCase{"NumberPrefixCut", "01_intro.txt", "Intro"},
                      TitleCase{"FourDigitPrefixCut", "1234_x.txt", "X"},
                      TitleCase{"FiveDigitsStay", "12345_x.txt", "12345_x"},
                      TitleCase{"DigitsAloneStay", "07.txt", "07"},
                      TitleCase{"ShortNumberWithoutUnderscore", "7", "7"},
                      TitleCase{"FolderEntry", "r&d commands/", "R&d Commands"},
                      TitleCase{"HyphenStartsAWord", "my-page.txt", "My-Page"},
                      TitleCase{"UnderscoreDoesNot", "a_b.txt", "A_b"},
                      TitleCase{"DottedTokenKeepsItsInnerDot", "bd_butterfly.right.txt", "Bd_butterfly.Right"},
                      TitleCase{"UpperCaseLowered", "WELCOME.TXT", "Welcome"}),
    [](const auto &info) { return std::string(info.param.name); });

// No command line at all gives the welcome page, while a pair of quotes with nothing between them
// gives an empty topic, so the two inputs must stay apart. Quotes around a topic are dropped, even
// a lone one, and the topic is lowered.
TEST(Module1, StartTopicFromTheCommandLine)
{
    EXPECT_EQ(Module1::StartTopicFromCommandLine(QString()), QStringLiteral("intro\\welcome"));
    EXPECT_EQ(Module1::StartTopicFromCommandLine(QStringLiteral("\"Intro\\Welcome\"")), QStringLiteral("intro\\welcome"));
    EXPECT_EQ(Module1::StartTopicFromCommandLine(QStringLiteral("\"\"")), QString());
    EXPECT_EQ(Module1::StartTopicFromCommandLine(QStringLiteral("\"")), QString());
    EXPECT_EQ(Module1::StartTopicFromCommandLine(QStringLiteral("!Graphics Info\\Acid")),
              QStringLiteral("!graphics info\\acid"));
}

// Both kinds of slash separate parts, and a closing slash does not make the base name empty.
// Results are in lower case, and a name without a folder has an empty parent.
TEST(Module1, PathParts)
{
    EXPECT_EQ(Module1::GetBaseName(QStringLiteral("R&D Commands\\Acid.TXT")), QStringLiteral("acid"));
    EXPECT_EQ(Module1::GetBaseName(QStringLiteral("intro/")), QStringLiteral("intro"));
    EXPECT_EQ(Module1::GetParentFolder(QStringLiteral("R&d Commands\\Graphics Info\\Acid")),
              QStringLiteral("r&d commands\\graphics info"));
    EXPECT_EQ(Module1::GetParentFolder(QStringLiteral("acid")), QString());
}

// Holds the page text before and after the call; the link added is the same in each case, so the
// cases differ only in the shape of the text.
struct LinkCase {
    const char *name;
    const char *text;
    const char *result;
};

void PrintTo(const LinkCase &c, std::ostream *os)
{
    *os << c.name;
}

class AppendLinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(AppendLinkTest, AddsTheLinkAtTheEndOfTheLinksBlock)
{
    EXPECT_EQ(Module1::AppendLinkToText(QString::fromUtf8(GetParam().text), QStringLiteral("Intro\\Welcome")),
              QString::fromUtf8(GetParam().result));
}

// An empty line inside the block is filled rather than kept: in SectionsAfterTheBlockStay the
// blank line before {Picture} becomes the link. With no empty line the link goes in front of the
// next header or at the end of the text, and a last line without a line end first gets one so that
// the link does not run on from it.
INSTANTIATE_TEST_SUITE_P(Module1, AppendLinkTest,
    ::testing::Values(
        LinkCase{"TemplateFillsItsFirstEmptyLine", "{Links}\n\n\n\n", "{Links}\nIntro\\Welcome\n\n\n"},
        LinkCase{"BlockAtTheEnd", "{Body}\ntext\n{Links}\nA\\B\n", "{Body}\ntext\n{Links}\nA\\B\nIntro\\Welcome\n"},
        LinkCase{"BlockAtTheEndWithoutLineEnd", "{Links}\nA\\B", "{Links}\nA\\B\nIntro\\Welcome"},
        LinkCase{"SectionsAfterTheBlockStay", "{Links}\nA\\B\n\n{Picture}\nx.png\n",
                 "{Links}\nA\\B\nIntro\\Welcome\n{Picture}\nx.png\n"},
        LinkCase{"HeaderRightAfterTheBlock", "{Links}\nA\\B\n{Colour}\nred\n",
                 "{Links}\nA\\B\nIntro\\Welcome\n{Colour}\nred\n"},
        LinkCase{"NoLinksHeaderChangesNothing", "{Body}\ntext\n", "{Body}\ntext\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Module1, NewPageTemplateHasItsTwentyTwoLines)
{
    const QString text = Module1::NewPageTemplate();
    // The template uses bare newlines, so counting them counts its lines.
    EXPECT_EQ(text.count(u'\n'), 22);
    EXPECT_TRUE(text.startsWith(QStringLiteral("{Colour}\nwhite\n\n{Title}\n$Self\n\n{Useage}\n$Element\n\n{Body}\n")));
    // The empty lines after {Links} are the room that AppendLinkToText fills first.
    EXPECT_TRUE(text.endsWith(QStringLiteral("{Links}\n\n\n\n")));
}

TEST(Module1, BreakIntoLinesKeepsWordsWholeWithinTheWidth)
{
    // One character counts as one unit, so no font is needed. "aa bb" is exactly 5 wide and still
    // fits, while "aa bb cc" would be 8; "toolongword" is 11 wide and keeps a line of its own
    // instead of being cut.
    const auto width = [](const QString &s) { return int(s.size()); };
    EXPECT_EQ(Module1::BreakIntoLines(QStringLiteral("aa bb cc dd"), width, 5),
              (QStringList{QStringLiteral("aa bb"), QStringLiteral("cc dd")}));
    EXPECT_EQ(Module1::BreakIntoLines(QStringLiteral("toolongword x"), width, 5),
              (QStringList{QStringLiteral("toolongword"), QStringLiteral("x")}));
}

}
