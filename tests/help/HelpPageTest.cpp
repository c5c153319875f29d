// The page format and its layout in pixels.
#include "HelpPage.h"

#include <gtest/gtest.h>

using namespace HelpPage;

namespace {

// The default entry makes the templates work with the word "acid". The default loader is empty, so
// pages with a picture section pass one of their own.
Layout layout(const QString &text, const QString &entry = QStringLiteral("r&d commands/graphics info/acid.txt"),
              const PictureLoader &loader = {})
{
    return LayoutPage(text, entry, loader);
}

// Builds a page from its lines, with CR LF after each one, the last included. Layouts therefore
// must not count an empty line at the end.
QString lines(std::initializer_list<const char *> parts)
{
    QString text;
    for (const char *part : parts)
        text += QLatin1String(part) + QStringLiteral("\r\n");
    return text;
}

TEST(HelpPage, SelfTitleIsTheFileNameWithoutCuttingItsNumber)
{
    // The folder and ".txt" are dropped but "01_" stays, unlike in the titles of links, which lose
    // their number. A name that starts with a letter gets a capital, and $Self is known in any
    // case.
    EXPECT_EQ(layout(lines({"{Title}", "$Self"}), QStringLiteral("a/01_acid.txt")).title, QStringLiteral("01_acid"));
    EXPECT_EQ(layout(lines({"{Title}", "$SELF"}), QStringLiteral("a/acid.txt")).title, QStringLiteral("Acid"));
    const Layout page = layout(lines({"{Title}", "First", "Second"}));
    EXPECT_TRUE(page.titleShown);
    // A later title line replaces the earlier one; they are not joined.
    EXPECT_EQ(page.title, QStringLiteral("Second"));
}

TEST(HelpPage, UsageLinesExpandTemplatesAndGrowSixteenPixelsEach)
{
    const Layout page = layout(lines({"{Title}", "x", "{Useage}", "$element", "second", "{Body}", "text"}));
    ASSERT_TRUE(page.usageShown);
    EXPECT_EQ(page.usage.top, 41);  // below the title: 26 + 15
    // At sixteen pixels a line, the second line accounts for 16 of the 29 and the box with one
    // line for the other 13.
    EXPECT_EQ(page.usage.height, 29);
    EXPECT_EQ(page.usage.text, QStringLiteral("acid.[Action].(Command):  (Value)\nsecond"));
    ASSERT_EQ(page.bodies.size(), 1);
    // The body starts 30 pixels below the usage box, at 100. Both boxes move down if the title
    // takes more room.
    EXPECT_EQ(page.bodies.at(0).top, 41 + 29 + 30);
}

TEST(HelpPage, UsageTemplates)
{
    // The capital in the file name matters: it must come out as "frames". $element, $Action and
    // $command put the name in the first, second and third place of the line, in any case of
    // letters; an unknown template stays as it is.
    const QString entry = QStringLiteral("x/Frames.txt");
    EXPECT_EQ(ExpandUsageLine(QStringLiteral("$Action"), entry), QStringLiteral("(Element).frames.(Command):  (Value)"));
    EXPECT_EQ(ExpandUsageLine(QStringLiteral("$command"), entry), QStringLiteral("(Element).[Action].frames:  (Value)"));
    EXPECT_EQ(ExpandUsageLine(QStringLiteral("$special"), entry), QStringLiteral("$special"));
}

TEST(HelpPage, BodyKeepsBlankLinesAndEachBodySectionIsABoxOfItsOwn)
{
    const Layout page = layout(lines({"{Body}", "one", "", "three", "{Body}", "again"}));
    ASSERT_EQ(page.bodies.size(), 2);
    EXPECT_EQ(page.bodies.at(0).top, 0);
    // 16 pixels for the first line and 13 for each further one, the blank one counted too: three
    // lines make 42.
    EXPECT_EQ(page.bodies.at(0).height, 16 + 2 * 13);
    EXPECT_EQ(page.bodies.at(0).text, QStringLiteral("one\n\nthree"));
    // The next box starts 5 pixels below the end of the first, at 47.
    EXPECT_EQ(page.bodies.at(1).top, 42 + 5);
}

TEST(HelpPage, ExampleAlignsAtColumnFiftyTwo)
{
    // -1 means no highlight. FormatExample() changes start and length only for a highlight line,
    // so plain example lines leave them alone.
    int start = -1, length = 0;
    // Two characters and 49 spaces put "cd" at column 52, counted from 1. A text of 60 characters
    // is past that column already, so the "@" just disappears and nothing is filled in.
    EXPECT_EQ(FormatExample(QStringLiteral("ab@cd"), start, length), QStringLiteral("ab") + QString(49, u' ') + QStringLiteral("cd"));
    const QString longLine = QString(60, u'x') + QStringLiteral("@y");
    EXPECT_EQ(FormatExample(longLine, start, length), QString(60, u'x') + QStringLiteral("y"));
    EXPECT_EQ(start, -1);
    EXPECT_EQ(MakeTab(QStringLiteral("abc")).size(), 49);
}

TEST(HelpPage, HighlightLineMarksTheExampleBox)
{
    // A line of the form $start$length gives no text, only the mark. There are two here and the
    // later one wins: $1$1 becomes start 0 and length 1, as the page counts from 1 and the box
    // from 0.
    const Layout page = layout(lines({"{Example}", "$2$3", "first", "second", "$1$1"}));
    ASSERT_EQ(page.examples.size(), 1);
    const TextBox &box = page.examples.at(0);
    EXPECT_EQ(box.text, QStringLiteral("first\nsecond"));
    // Only the two text lines count for the height; the highlight lines take no room.
    EXPECT_EQ(box.height, 21 + 15);
    EXPECT_EQ(box.highlightStart, 0);
    EXPECT_EQ(box.highlightLength, 1);

    int start = -1, length = 0;
    EXPECT_TRUE(FormatExample(QStringLiteral("$3$10"), start, length).isEmpty());
    EXPECT_EQ(start, 2);
    EXPECT_EQ(length, 10);
    // Set back to -1 so that the check below shows that a malformed highlight line gives no text
    // and leaves the start untouched.
    start = -1;
    EXPECT_TRUE(FormatExample(QStringLiteral("$x"), start, length).isEmpty());
    EXPECT_EQ(start, -1);
}

TEST(HelpPage, LinksOfAShortPageSitAtTheirDesignPlace)
{
    const Layout page = layout(lines({"{Title}", "x", "{Links}", "intro\\01_welcome", "r&d commands\\graphics info\\acid"}));
    ASSERT_TRUE(page.linksShown);
    // On a short page the links keep their fixed place, however little stands above them; the list
    // follows 15 pixels below its heading.
    EXPECT_EQ(page.seeAlsoTop, 530);
    EXPECT_EQ(page.linkListTop, 545);
    ASSERT_EQ(page.links.size(), 2);
    // The title is the last part of the path without its number and with a capital, while the tag
    // stays exactly as written, since it is what the topic search gets.
    EXPECT_EQ(page.links.at(0).title, QStringLiteral("Welcome"));
    EXPECT_EQ(page.links.at(1).tag, QStringLiteral("r&d commands\\graphics info\\acid"));
    EXPECT_FALSE(page.scrollShown);
    EXPECT_EQ(page.frameLeft, 275);
}

TEST(HelpPage, LongPageScrollsAndLinksFollowItsContent)
{
    QString text = QStringLiteral("{Body}\r\n");
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("line\r\n");
    text += QStringLiteral("{Links}\r\nintro\\welcome\r\n");
    const Layout page = layout(text);
    // Sixty lines: 16 + 767 + 5 = 788. That is below the fixed place at 530, so the links move
    // down to the end of the content.
    const int bodyEnd = 16 + 59 * 13 + 5;
    EXPECT_EQ(page.seeAlsoTop, bodyEnd);
    EXPECT_EQ(page.linkListTop, bodyEnd + 15);
    const int height = bodyEnd + 15 + page.linkListHeight() + 4;
    EXPECT_EQ(page.pageHeight, height);
    EXPECT_TRUE(page.scrollShown);
    // 591 is the height that can be seen at once, so the bar covers just the part that doesn't
    // fit.
    EXPECT_EQ(page.scrollMaximum, height - 591);
    // 15 pixels further left than the 275 of a page without a scroll bar.
    EXPECT_EQ(page.frameLeft, 260);
    EXPECT_EQ(page.treeWidth, 256);
}

TEST(HelpPage, PageOfEightHundredPixelsScrollsTwoHundredAndNine)
{
    // 16 + 13 * (n - 1) + 5 = 800 has no whole n; a picture makes the page exactly 800 high.
    const PictureLoader loader = [](const QString &) { return PictureFetch{true, true, QImage(10, 795, QImage::Format_RGB32)}; };
    // The picture starts at the top as there is no title, and 795 pixels plus the gap of 5 make
    // 800. Less the visible 591, that leaves 209 to scroll.
    const Layout page = layout(lines({"{Picture}", "tall.png"}), QStringLiteral("a/page.txt"), loader);
    EXPECT_EQ(page.pageHeight, 800);
    EXPECT_EQ(page.scrollMaximum, 209);  // 3135 twips
}

// One colour scheme with the colours expected of it. The name serves both as the line written on
// the page and as the name of the test.
struct SchemeCase {
    const char *name;
    QColor page, titleBack, exampleText, linkText;
};

// Lets GoogleTest print a failing case by its name instead of as raw bytes. It is found through
// the type's own namespace, so it has to stay beside the struct.
void PrintTo(const SchemeCase &c, std::ostream *os)
{
    *os << c.name;
}

class ColourSchemeTest : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(ColourSchemeTest, ColoursThePageAndTheBoxesAfterIt)
{
    const SchemeCase &c = GetParam();
    const QString name = QString::fromLatin1(c.name);
    // Written in capitals: the name is lower-cased.
    const Layout page = layout(QStringLiteral("{Colour}\r\n") + name.toUpper() + QStringLiteral("\r\n{Example}\r\nx\r\n"));
    EXPECT_EQ(page.colours.page, c.page);
    EXPECT_EQ(page.colours.titleBack, c.titleBack);
    EXPECT_EQ(page.colours.linkText, c.linkText);
    ASSERT_EQ(page.examples.size(), 1);
    // Read from the box and not from the page's colours, because each box carries the colours that
    // held when it was laid out.
    EXPECT_EQ(page.examples.at(0).textColour, c.exampleText);
    // The same black in all five schemes, hence no field for it in the case.
    EXPECT_EQ(page.colours.bodyText, QColor(0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(HelpPage, ColourSchemeTest,
    ::testing::Values(SchemeCase{"white", QColor(220, 220, 220), QColor(190, 190, 190), QColor(50, 50, 50), QColor(90, 90, 90)},
                      SchemeCase{"blue", QColor(224, 224, 255), QColor(190, 190, 255), QColor(0, 0, 90), QColor(50, 50, 255)},
                      SchemeCase{"green", QColor(210, 255, 210), QColor(150, 255, 150), QColor(0, 90, 0), QColor(0, 100, 0)},
                      SchemeCase{"red", QColor(255, 230, 230), QColor(255, 208, 208), QColor(90, 0, 0), QColor(180, 0, 0)},
                      SchemeCase{"purple", QColor(255, 224, 255), QColor(255, 192, 255), QColor(90, 0, 0), QColor(110, 0, 110)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(HelpPage, ColourReachesOnlyTheBoxesAfterItAndUnknownNamesChangeNothing)
{
    const Layout page = layout(lines({"{Body}", "before", "{Colour}", "blue", "extra", "{Body}", "after"}));
    ASSERT_EQ(page.bodies.size(), 2);
    // The box laid out before the colour section keeps the design colours, although the page as a
    // whole turns blue.
    EXPECT_EQ(page.bodies.at(0).backColour, DesignColours().page);
    EXPECT_EQ(page.bodies.at(1).backColour, QColor(224, 224, 255));
    EXPECT_EQ(layout(lines({"{Colour}", "grey"})).colours.page, DesignColours().page);
}

// Colour lines after the first are See-also links: shown when the colour section follows the links,
// held in the hidden list without links, and emptied by a links section that starts later.
struct ColourLinkCase {
    // The page as its lines, whether the See-also list must be visible, and the titles it must
    // hold in order, visible or not.
    const char *name;
    QStringList page;
    bool shown;
    QStringList titles;
};

void PrintTo(const ColourLinkCase &c, std::ostream *os)
{
    *os << c.name;
}

class ColourLinkTest : public ::testing::TestWithParam<ColourLinkCase> {};

TEST_P(ColourLinkTest, FurtherColourLinesJoinTheSeeAlsoList)
{
    const ColourLinkCase &c = GetParam();
    const Layout page = layout(c.page.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    EXPECT_EQ(page.colours.page, QColor(224, 224, 255));  // the first line still names the scheme
    EXPECT_EQ(page.linksShown, c.shown);
    QStringList titles;
    for (const SeeAlsoLink &link : page.links)
        titles << link.title;
    // The whole list is compared, so a missing, extra or misplaced link fails as well.
    EXPECT_EQ(titles, c.titles);
}

// In the first case "blue" picks the scheme, the blank line is passed over and "red" becomes a
// link, not a second scheme. In the second, "Other" is collected first and then lost when the
// links section starts.
INSTANTIATE_TEST_SUITE_P(HelpPage, ColourLinkTest, ::testing::Values(
    ColourLinkCase{"AfterTheLinks", {"{Links}", "intro\\welcome", "{Colour}", "blue", "", "intro\\01_other", "red"},
                   true, {QStringLiteral("Welcome"), QStringLiteral("Other"), QStringLiteral("Red")}},
    ColourLinkCase{"BeforeTheLinks", {"{Colour}", "blue", "intro\\other", "{Links}", "intro\\welcome"},
                   true, {QStringLiteral("Welcome")}},
    ColourLinkCase{"WithoutLinks", {"{Colour}", "blue", "intro\\other"}, false, {QStringLiteral("Other")}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(HelpPage, DamagedPagesLayOutWhatTheyCan)
{
    // Text before any header, a "{" line that opens nothing, an example of only a highlight line.
    const Layout page = layout(lines({"stray", "{Nonsense}", "{Example}", "$1$1", "{Body", "text", "{Links"}));
    EXPECT_FALSE(page.titleShown);
    // The example holds nothing but a highlight line, so no empty box is made for it.
    EXPECT_TRUE(page.examples.isEmpty());
    // "{Body" opens its section even without the closing brace. "{Links" does too, but has no
    // lines, so no list is shown.
    ASSERT_EQ(page.bodies.size(), 1);
    EXPECT_EQ(page.bodies.at(0).text, QStringLiteral("text"));
    EXPECT_FALSE(page.linksShown);
    EXPECT_TRUE(page.errorText.isEmpty());
    // Lone CR and LF line ends read alike.
    EXPECT_EQ(layout(QStringLiteral("{Title}\rA\n{Body}\r\nb")).title, QStringLiteral("A"));
}

TEST(HelpPage, PicturesAreFoundBesideThePageAndCentredWithACaret)
{
    QStringList asked;
    const PictureLoader loader = [&asked](const QString &entry) {
        asked << entry;
        return PictureFetch{true, true, QImage(100, 40, QImage::Format_RGB32)};
    };
    const Layout page = layout(lines({"{Title}", "x", "{Picture}", "^Acid.png", "{Body}", "b"}),
                               QStringLiteral("r&d commands/graphics info/acid.txt"), loader);
    // The caret is cut off, the page's own folder is put in front, and the case of the name stays
    // as written.
    EXPECT_EQ(asked, QStringList{QStringLiteral("r&d commands/graphics info/Acid.png")});
    ASSERT_TRUE(page.pictureShown);
    EXPECT_EQ(page.pictureTop, 41);
    // 258 is the centre line for a caret picture, so one 100 wide starts at 208.
    EXPECT_EQ(page.pictureLeft, 258 - 50);
    EXPECT_EQ(page.bodies.at(0).top, 41 + 40 + 5);

    asked.clear();
    // Here the caret stands after a folder and must still be found and removed, and the backslash
    // becomes a slash. The width of 11 is odd on purpose, to give a half pixel to round.
    const Layout other = layout(lines({"{Picture}", "images\\^odd.png"}), QStringLiteral("a.txt"), [&](const QString &e) {
        asked << e;
        return PictureFetch{true, true, QImage(11, 5, QImage::Format_RGB32)};
    });
    EXPECT_EQ(asked, QStringList{QStringLiteral("images/odd.png")});
    EXPECT_EQ(other.pictureLeft, 252);  // 258 - 5.5 rounds to the even 252
}

TEST(HelpPage, MissingPicturesGiveTheirErrorTexts)
{
    // The archive opens but lacks the entry. The message names the picture without its caret and
    // in lower case.
    const PictureLoader missingEntry = [](const QString &) { return PictureFetch{true, false, {}}; };
    EXPECT_EQ(layout(lines({"{Picture}", "^Gone.PNG"}), QStringLiteral("a/p.txt"), missingEntry).errorText,
              QStringLiteral("Couldn't unpack the image: gone.png"));
    const PictureLoader noArchive = [](const QString &) { return PictureFetch{}; };
    const Layout page = layout(lines({"{Picture}", "gone.png", "second.png"}), QStringLiteral("a/p.txt"), noArchive);
    // Of two picture lines the last one counts, so only second.png is named. Without the archive
    // the wording differs, which tells the two failures apart.
    EXPECT_EQ(page.errorText, QStringLiteral("Can't find the image: \nsecond.png"));
    EXPECT_FALSE(page.pictureShown);
}

}
