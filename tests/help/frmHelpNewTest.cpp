// The viewer window: start topic, not-found page, pictures, links and the single instance.
#include "HelpStartup.h"
#include "HelpTestSupport.h"
#include "Module1.h"
#include "SingleInstance.h"
#include "frmHelpNew.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Encodes a solid red picture of the given size in memory, so that the archive can hold a real PNG
// whose width and height the tests know.
QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    // The buffer writes through the pointer into bytes, so bytes must be declared first and
    // outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// gtest builds a new fixture for each test, so the folder, the help state and the recorded
// messages start afresh every time.
class frmHelpNewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The slash belongs to AppFolder: file names are appended to it directly, as on the next
        // line.
        state.AppFolder = dir.path() + u'/';
        // The welcome page links to the acid page, the acid page names a picture stored beside it,
        // and broken.txt names a picture that the archive does not hold. The tests below count on
        // exactly these relations.
        MakeArchive(state.AppFolder + QStringLiteral("Help.zip"),
                    {{QStringLiteral("intro/welcome.txt"), "{Colour}\r\nblue\r\n{Title}\r\nWelcome\r\n{Body}\r\nHello.\r\n"
                                                          "{Links}\r\nr&d commands\\graphics info\\acid\r\n"},
                     {QStringLiteral("r&d commands/graphics info/acid.txt"),
                      "{Title}\r\n$Self\r\n{Picture}\r\n^acid picture.png\r\n{Body}\r\nAcid.\r\n"},
                     {QStringLiteral("r&d commands/graphics info/acid picture.png"), png(32, 32)},
                     {QStringLiteral("r&d commands/graphics info/broken.txt"), "{Title}\r\nB\r\n{Picture}\r\nnone.png\r\n"}});
    }

    void start(frmHelpNew &viewer)
    {
        // Calls the timer's handler directly, so the page is open when start returns and no test
        // has to wait for an event loop.
        viewer.tmrStart_Timer();
    }

    QTemporaryDir dir;
    HelpState state;
    // Collects the messages shown during the test with their title, text and icon, so a test can
    // check both what was reported and that nothing was.
    RecordedMessages recorded;
};

TEST_F(frmHelpNewTest, NoArgumentOpensTheWelcomePage)
{
    // The empty string stands for a start without an argument.
    frmHelpNew viewer(state, QString());
    start(viewer);
    EXPECT_TRUE(state.TopicFound);
    // SelectedIndex is an index into tree(), so the key of that node tells which archive entry was
    // opened.
    EXPECT_EQ(viewer.tree().node(viewer.SelectedIndex()).key, QStringLiteral("intro/welcome.txt"));
    EXPECT_EQ(viewer.findChild<QLabel *>(QStringLiteral("txtTitle"))->text(), QStringLiteral("Welcome"));
    // The viewer is not shown here, so isVisible would be false for every child. isVisibleTo asks
    // whether the page would appear if the viewer did.
    EXPECT_TRUE(viewer.findChild<QWidget *>(QStringLiteral("picHelp"))->isVisibleTo(&viewer));
    // The page's colour line says blue, and the page colour expected for it is this pale shade,
    // not pure blue.
    EXPECT_EQ(viewer.layout().colours.page, QColor(224, 224, 255));
    EXPECT_TRUE(recorded.messages.isEmpty());
}

TEST_F(frmHelpNewTest, KeywordTopicShowsThePageWithItsCentredPicture)
{
    // Neither the folder after the exclamation mark nor the case matches the stored entry r&d
    // commands/graphics info/acid.txt, yet the page must be found. Its $Self title must then come
    // out as Acid.
    frmHelpNew viewer(state, QStringLiteral("!Sounds Info\\ACID"));
    start(viewer);
    ASSERT_TRUE(state.TopicFound);
    EXPECT_EQ(viewer.layout().title, QStringLiteral("Acid"));
    ASSERT_TRUE(viewer.layout().pictureShown);
    // The picture is centred on x = 258: it is 32 wide, so its left edge is 258 - 16 = 242. The
    // label's geometry below must agree with this layout value.
    EXPECT_EQ(viewer.layout().pictureLeft, 258 - 16);
    const auto *picture = viewer.findChild<QLabel *>(QStringLiteral("picImageExample"));
    EXPECT_EQ(picture->geometry(), QRect(242, 41, 32, 32));
    EXPECT_TRUE(recorded.messages.isEmpty());
}

// A keyword page's usage lines show every character: "tile_size:" does not read as "tile size:", on
// the first line or a later one.
TEST_F(frmHelpNewTest, UsageLinesShowTheirUnderscores)
{
    // Opens a page with the given usage text and returns the usage box as drawn. Comparing
    // pictures catches an underscore that is in the text but is not painted, which comparing
    // strings would miss.
    const auto usageImage = [this](const QByteArray &usage) {
        MakeArchive(state.AppFolder + QStringLiteral("Help.zip"),
                    {{QStringLiteral("r&d commands/graphics info/tile.txt"), "{Title}\r\n$Self\r\n{Usage}\r\n" + usage + "\r\n{Body}\r\nB.\r\n"}});
        frmHelpNew viewer(state, QStringLiteral("!Graphics Info\\tile"));
        viewer.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        start(viewer);
        auto *box = viewer.findChild<QPlainTextEdit *>(QStringLiteral("txtUse"));
        // The ASSERT macros return without a value and so can't be used in a lambda that returns
        // an image. The run goes on after a failure here, hence the null check at the return.
        EXPECT_NE(box, nullptr);
        EXPECT_TRUE(state.TopicFound);
        return box ? box->grab().toImage() : QImage();
    };
    // The two texts differ in the underscore alone, so equal pictures mean that it was not drawn.
    // Two null images would also be equal and fail the check.
    EXPECT_NE(usageImage("tile_size:"), usageImage("tile size:"));
    EXPECT_NE(usageImage("first\r\ntile_size:"), usageImage("first\r\ntile size:"));
}

// An unknown topic still gives a page, with its own title, and the selection rests on index 0.
TEST_F(frmHelpNewTest, UnknownTopicShowsKeywordNotFound)
{
    frmHelpNew viewer(state, QStringLiteral("!graphics info\\nothing"));
    start(viewer);
    EXPECT_FALSE(state.TopicFound);
    EXPECT_EQ(viewer.findChild<QLabel *>(QStringLiteral("txtTitle"))->text(), QStringLiteral("Keyword Not Found."));
    EXPECT_EQ(viewer.SelectedIndex(), 0);
}

// The pages of the main window's controls lie outside every folder: F1 over a control finds its page,
// and the tree, which a person browses, shows only the folders at its top.
TEST_F(frmHelpNewTest, PagesOutsideTheFoldersAreFoundByTheirKeyButNotListed)
{
    MakeArchive(state.AppFolder + QStringLiteral("Help.zip"),
                {{QStringLiteral("intro/welcome.txt"), "{Title}\r\nWelcome\r\n{Body}\r\nHello.\r\n"},
                 {QStringLiteral("h_main_copy.txt"), "{Title}\r\nCopy\r\n{Body}\r\nCopies the selection.\r\n"},
                 {QStringLiteral("h_main_.txt"), "{Title}\r\nToolbars\r\n{Body}\r\nThe toolbars.\r\n"}});
    // The key has no folder and no exclamation mark, and its capital H differs from the stored
    // h_main_copy.txt.
    frmHelpNew viewer(state, QStringLiteral("H_main_copy"));
    start(viewer);
    EXPECT_TRUE(state.TopicFound);
    EXPECT_EQ(viewer.findChild<QLabel *>(QStringLiteral("txtTitle"))->text(), QStringLiteral("Copy"));
    const QTreeWidget *tree = viewer.findChild<QTreeWidget *>(QStringLiteral("lstZipTree"));
    QStringList listed, pages;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tree->topLevelItem(i);
        // Hidden top-level items are passed over. Of the visible ones, those with children count
        // as folders and the others as pages, so a listed h_main_ page would end up in pages.
        if (!item->isHidden())
            (item->childCount() > 0 ? listed : pages) << item->text(0);
    }
    EXPECT_TRUE(listed.contains(QStringLiteral("Intro"))) << listed.join(u',').toStdString();
    EXPECT_EQ(pages, QStringList()) << "no page outside a folder is listed";
}

// An argument of two quote characters is not the same as no argument: the empty string opens the
// welcome page, while this leaves the page area hidden.
TEST_F(frmHelpNewTest, TwoQuotesGiveNoPageAtAll)
{
    frmHelpNew viewer(state, QStringLiteral("\"\""));
    start(viewer);
    EXPECT_FALSE(viewer.findChild<QWidget *>(QStringLiteral("picHelp"))->isVisibleTo(&viewer));
}

// The page itself exists, but its missing picture is enough to keep the whole page hidden. Exactly
// one message is expected, naming the picture as the page spells it.
TEST_F(frmHelpNewTest, MissingPictureShowsItsErrorAndNoPage)
{
    frmHelpNew viewer(state, QStringLiteral("r&d commands\\graphics info\\broken"));
    start(viewer);
    ASSERT_EQ(recorded.messages.size(), 1);
    EXPECT_EQ(recorded.messages.at(0).title, QStringLiteral("Error!"));
    EXPECT_EQ(recorded.messages.at(0).text, QStringLiteral("Couldn't unpack the image: none.png"));
    EXPECT_FALSE(viewer.findChild<QWidget *>(QStringLiteral("picHelp"))->isVisibleTo(&viewer));
}

TEST_F(frmHelpNewTest, SeeAlsoClickOpensTheLinkedPage)
{
    frmHelpNew viewer(state, QString());
    start(viewer);
    auto *links = viewer.findChild<QListWidget *>(QStringLiteral("lstLinkView"));
    ASSERT_EQ(links->count(), 1);
    // The viewer is not shown, so the click handler is called with the item itself. The count
    // checked above makes sure that item 0 exists.
    viewer.lstLinkView_ItemClick(links->item(0));
    EXPECT_EQ(viewer.layout().title, QStringLiteral("Acid"));
}

// A colour line after the first, in a colour section that follows the links, is one more See-also
// link, and a click on it opens its page.
TEST_F(frmHelpNewTest, FurtherColourLinesAreSeeAlsoLinksThatOpenTheirPage)
{
    // Red is the section's first line and sets the colour, and the acid path after it becomes a
    // link. With the one line under Links this makes two, the colour section's link being item 1.
    MakeArchive(state.AppFolder + QStringLiteral("Help.zip"),
                {{QStringLiteral("intro/colours.txt"), "{Title}\r\nColours\r\n{Links}\r\nintro\\welcome\r\n"
                                                       "{Colour}\r\nred\r\nr&d commands\\graphics info\\acid\r\n"}});
    frmHelpNew viewer(state, QStringLiteral("intro\\colours"));
    // This test sends a real mouse click, so the window has to be on screen and laid out before
    // the item's rectangle is used.
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    start(viewer);
    auto *links = viewer.findChild<QListWidget *>(QStringLiteral("lstLinkView"));
    ASSERT_TRUE(links->isVisible());
    ASSERT_EQ(links->count(), 2);
    EXPECT_EQ(links->item(1)->text(), QStringLiteral("Acid"));
    // A list widget takes its mouse events on the viewport, and visualItemRect gives viewport
    // coordinates, so the two fit together.
    QTest::mouseClick(links->viewport(), Qt::LeftButton, {}, links->visualItemRect(links->item(1)).center());
    EXPECT_EQ(viewer.layout().title, QStringLiteral("Acid"));
}

TEST_F(frmHelpNewTest, DamagedArchiveIsReportedAndGivesAnEmptyTree)
{
    QFile zip(state.AppFolder + QStringLiteral("Help.zip"));
    ASSERT_TRUE(zip.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The bytes begin with the signature of a zip entry but go on as plain text, so a look at the
    // first four bytes alone would take the file for an archive.
    zip.write("PK\x03\x04 this is not a zip archive");
    // Closing flushes the bytes to disk before the viewer opens the file.
    zip.close();
    frmHelpNew viewer(state, QString());
    start(viewer);
    ASSERT_FALSE(recorded.messages.isEmpty());
    EXPECT_EQ(recorded.messages.at(0).title, HelpMessages::ArchiveErrorTitle);
    EXPECT_EQ(viewer.tree().count(), 0);
    EXPECT_EQ(viewer.findChild<QLabel *>(QStringLiteral("txtTitle"))->text(), QStringLiteral("Keyword Not Found."));
}

TEST_F(frmHelpNewTest, SecondInstanceShowsItsErrorAndEnds)
{
    // This instance must stay in scope while Main runs. It has the same program name and folder,
    // so Main meets an instance that is already open.
    SingleInstance first(HelpStartup::ProgramName, state.AppFolder);
    ASSERT_TRUE(first.tryAcquire());
    // Main returns 0 even though it gave up, so the message is what shows the refusal.
    EXPECT_EQ(HelpStartup::Main(state.AppFolder, {}), 0);
    ASSERT_EQ(recorded.messages.size(), 1);
    EXPECT_EQ(recorded.messages.at(0).icon, HelpMessages::Icon::Exclamation);
    EXPECT_EQ(recorded.messages.at(0).title, QStringLiteral("Too Many Cooks Error"));
    EXPECT_EQ(recorded.messages.at(0).text, QStringLiteral("Another instance of Quarlind's Help is already open.... Aborting!"));
}

// The parts are joined with one space, which puts a topic with a space in it together again:
// "!graphics" and "info\acid" give "!graphics info\acid". A single empty argument counts as no
// text.
TEST(HelpStartup, CommandLineIsTheArgumentsJoined)
{
    EXPECT_EQ(HelpStartup::CommandLine({QStringLiteral("!graphics"), QStringLiteral("info\\acid")}),
              QStringLiteral("!graphics info\\acid"));
    EXPECT_EQ(HelpStartup::CommandLine({QString()}), QString());
}

}
