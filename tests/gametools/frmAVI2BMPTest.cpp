// The AVI tool through its controls, on videos written here with libavformat: the strip's layout,
// Ignore Dups, the tiles box, videos it refuses, and the two ways out.
#include "AviFixtures.h"
#include "ImageToolsTestSupport.h"
#include "Z_freeimage.h"
#include "frmAVI2BMP.h"
#include "frmPCXLab.h"

#include <FreeImage.h>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using AviFixtures::Codec;

// 20 frames with runs of repeats and returns to earlier pictures.
const QList<int> twentyFrames = {0, 0, 0, 1, 2, 2, 3, 4, 0, 5, 6, 6, 6, 7, 8, 9, 9, 10, 0, 0};
// The same with each run of equal frames once.
const QList<int> withoutRepeats = {0, 1, 2, 3, 4, 0, 5, 6, 7, 8, 9, 10, 0};

// The fixture's temp folder holds clip.avi, its dialogs supply the file name the tool asks for,
// and its box records the messages. A test writes a video, drives the window with real mouse and
// key events, then reads back the strip, the text boxes and what was recorded.
class Avi2BmpTest : public ::testing::Test, protected ImageToolsFixture {
protected:
    void SetUp() override
    {
        avi = std::make_unique<frmAVI2BMP>(g, g, host);
        avi->show();
    }

    void writeVideo(const QList<int> &frames, Codec codec = Codec::RawBgr, int width = 32, int height = 32)
    {
        // A failed ASSERT leaves only this helper, so the calling test goes on to its own checks.
        ASSERT_TRUE(AviFixtures::WriteAvi(files.at("clip.avi"), {width, height, codec, frames}));
    }
    void choose(const QString &path)
    {
        // The answer has to be set before the click, because the dialog is asked for while the
        // click is handled. An empty path acts as a cancelled dialog.
        dialogs.fileAnswer = path;
        QTest::mouseClick(avi->cmdLoad(), Qt::LeftButton);
    }
    void typeTiles(const QString &text)
    {
        // Selecting the old text first makes the keys replace it instead of adding to it; Return
        // is what applies the number.
        avi->txtTiles()->setFocus();
        avi->txtTiles()->selectAll();
        QTest::keyClicks(avi->txtTiles(), text);
        QTest::keyClick(avi->txtTiles(), Qt::Key_Return);
    }
    // Whether tile i of the strip shows picture `number` (raw video: exactly).
    bool tileShows(int i, int number) const
    {
        // The row length comes from the strip itself, which must be at least 32 pixels wide. In a
        // 512 wide strip perRow is 16, so tile 17 is in column 1 of row 1 and is cut out at (32,
        // 32).
        const int perRow = avi->strip().width() / 32;
        return avi->strip().copy(i % perRow * 32, i / perRow * 32, 32, 32) == AviFixtures::PictureFor(number);
    }
    QColor tilesColour() const { return avi->txtTiles()->palette().color(QPalette::Text); }

    std::unique_ptr<frmAVI2BMP> avi;
};

TEST_F(Avi2BmpTest, TwentyFramesSixteenToARowMakeTwoRows)
{
    EXPECT_EQ(avi->windowTitle(), QStringLiteral("AVI To BMP"));
    // There is nothing to save until a video has been converted.
    EXPECT_FALSE(avi->cmdSave(0)->isEnabled());
    writeVideo(twentyFrames);
    choose(files.at("clip.avi"));
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, QStringLiteral("Open an AVI file"));
    EXPECT_EQ(dialogs.fileRequests[0].filter, QStringLiteral("AVI Files (*.AVI)|*.AVI|"));
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(avi->txtFile()->text(), files.at("clip.avi"));
    // With the tiles box untouched a row holds 16 tiles: 16 x 32 = 512 wide, and 20 frames need
    // two rows, 2 x 32 = 64 high.
    EXPECT_EQ(avi->strip().size(), QSize(512, 64));
    for (int i = 0; i < twentyFrames.size(); ++i)
        EXPECT_TRUE(tileShows(i, twentyFrames[i])) << i;
    EXPECT_EQ(avi->picBMP()->pixmap().size(), QSize(512, 64));
    EXPECT_TRUE(avi->cmdSave(0)->isEnabled());
    EXPECT_TRUE(avi->cmdSave(1)->isEnabled());
}

TEST_F(Avi2BmpTest, IgnoreDupsDropsRepeatsAndKeepsReturnsOnEveryRun)
{
    writeVideo(twentyFrames, Codec::Mjpeg);
    choose(files.at("clip.avi"));
    QTest::mouseClick(avi->chkDups(), Qt::LeftButton);
    // The 20 frames form 13 runs, which fit in one row of 16. The size cannot show which frames
    // were kept; the raw video test checks that picture by picture.
    EXPECT_EQ(avi->strip().size(), QSize(512, 32));
    const QImage first = avi->strip();
    // A second conversion compares afresh: the first frame equals the last one kept before.
    typeTiles(QStringLiteral("16"));
    // If the last kept picture were remembered between conversions, the opening picture 0 would be
    // dropped and the later tiles would move one place left.
    EXPECT_EQ(avi->strip(), first);
    QTest::mouseClick(avi->chkDups(), Qt::LeftButton);
    EXPECT_EQ(avi->strip().size(), QSize(512, 64));
    EXPECT_TRUE(box.shown.empty());
}

// The box is ticked before the video is chosen, so this also shows that loading obeys a tick made
// earlier. Picture 0 must appear three times, because a frame is compared with the one before it
// and not with all earlier ones.
TEST_F(Avi2BmpTest, RawFramesWithoutRepeatsAreTheRunsInOrder)
{
    writeVideo(twentyFrames);
    QTest::mouseClick(avi->chkDups(), Qt::LeftButton);  // no video yet: nothing happens
    EXPECT_TRUE(box.shown.empty());
    choose(files.at("clip.avi"));
    for (int i = 0; i < withoutRepeats.size(); ++i)
        EXPECT_TRUE(tileShows(i, withoutRepeats[i])) << i;
}

TEST_F(Avi2BmpTest, OneTileARowStacksTwentyFiveFramesInto800Pixels)
{
    // Each frame gets its own picture, so the check of tile 24 proves that the last frame landed
    // at the bottom: 25 x 32 = 800.
    QList<int> frames;
    for (int i = 0; i < 25; ++i)
        frames.append(i);
    writeVideo(frames);
    choose(files.at("clip.avi"));
    typeTiles(QStringLiteral("1"));
    EXPECT_EQ(avi->txtWidth()->text(), QStringLiteral("32"));
    EXPECT_EQ(avi->strip().size(), QSize(32, 800));
    EXPECT_TRUE(tileShows(24, 24));
}

// The typed keys, then the text expected in the tiles and width boxes after Enter. The width is
// the tile count times 32, as in 25 x 32 = 800.
struct TilesCase {
    const char *name;
    const char *typed;
    const char *tiles, *width;
};
// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const TilesCase &c, std::ostream *os) { *os << c.name; }

class TilesBox : public Avi2BmpTest, public ::testing::WithParamInterface<TilesCase> {};

TEST_P(TilesBox, TakesDigitsTurnsRedAndIsBoundedOnEnter)
{
    writeVideo({1, 2, 3});
    choose(files.at("clip.avi"));
    // Taken after loading, when the number in the box is in use, so the last check can tell that
    // the colour came back.
    const QColor applied = tilesColour();
    avi->txtTiles()->setFocus();
    avi->txtTiles()->selectAll();
    QTest::keyClicks(avi->txtTiles(), QString::fromUtf8(GetParam().typed));
    // Red marks a typed number that is not applied yet; Return applies it, even if it has to be
    // bounded first.
    EXPECT_EQ(tilesColour(), QColor(255, 0, 0));
    QTest::keyClick(avi->txtTiles(), Qt::Key_Return);
    EXPECT_EQ(avi->txtTiles()->text(), QString::fromUtf8(GetParam().tiles));
    EXPECT_EQ(avi->txtWidth()->text(), QString::fromUtf8(GetParam().width));
    // A row keeps its full width when the frames do not fill it: 4 tiles a row with 3 frames still
    // give 128 pixels.
    EXPECT_EQ(avi->strip().width(), QString::fromUtf8(GetParam().width).toInt());
    EXPECT_EQ(tilesColour(), applied);
}

INSTANTIATE_TEST_SUITE_P(Values, TilesBox, ::testing::Values(
    TilesCase{"ZeroBecomesOne", "0", "1", "32"}, TilesCase{"TwentySixBecomesTwentyFive", "26", "25", "800"},
    TilesCase{"LettersDoNotType", "a4b", "4", "128"}),
    [](const auto &info) { return std::string(info.param.name); });

// The make function puts clip.avi into the folder in a state the tool must refuse, or writes
// nothing at all; message is the number of the expected message.
struct RefusedCase {
    const char *name;
    int message;
    std::function<void(const TempTree &tree)> make;
};
void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.name; }

class RefusedVideos : public Avi2BmpTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedVideos, ShowTheirMessageAndLeaveNoStrip)
{
    GetParam().make(files);
    choose(files.at("clip.avi"));
    ASSERT_EQ(ShownTitles(box), QStringList{TitleOf(GetParam().message)});
    // Only this message's text is checked, since it has to name the file.
    if (GetParam().message == 103) {
        EXPECT_EQ(box.shown[0].text, QStringLiteral("There was an error working with the file:^^") + files.at("clip.avi"));
    }
    EXPECT_TRUE(avi->strip().isNull());
    EXPECT_FALSE(avi->cmdSave(0)->isEnabled());
}

// A free function, because the case table below is built outside any fixture and its lambdas
// receive just the folder.
void video(const TempTree &t, int width, int height, Codec codec = Codec::RawBgr)
{
    ASSERT_TRUE(AviFixtures::WriteAvi(t.at("clip.avi"), {width, height, codec, {1, 2}}));
}

// Message 101 answers a frame size other than 32 x 32, 102 a codec that is not known, and 103 a
// file from which no video can be read, including one that does not exist.
INSTANTIATE_TEST_SUITE_P(Videos, RefusedVideos, ::testing::Values(
    RefusedCase{"SixtyFourSquare", 101, [](const TempTree &t) { video(t, 64, 64); }},
    RefusedCase{"ThirtyTwoBySixteen", 101, [](const TempTree &t) { video(t, 32, 16); }},
    RefusedCase{"UnknownFourcc", 102, [](const TempTree &t) {
        video(t, 32, 32, Codec::Mjpeg);
        // Four bytes replace four bytes, so the sizes and offsets stored in the file still hold
        // and only the codec's name is wrong.
        t.write("clip.avi", t.read("clip.avi").replace("MJPG", "QRLD"));
    }},
    RefusedCase{"SoundOnly", 103, [](const TempTree &t) { ASSERT_TRUE(AviFixtures::WriteSoundOnlyAvi(t.at("clip.avi"))); }},
    RefusedCase{"Garbage", 103, [](const TempTree &t) { t.write("clip.avi", QByteArray(500, '\x33')); }},
    RefusedCase{"Cut", 103, [](const TempTree &t) {
        video(t, 32, 32);
        t.write("clip.avi", t.read("clip.avi").left(300));
    }},
    RefusedCase{"Missing", 103, [](const TempTree &) {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Avi2BmpTest, CancellingTheDialogChangesNothing)
{
    writeVideo({1, 2});
    choose(files.at("clip.avi"));
    const QImage strip = avi->strip();
    choose(QString());
    EXPECT_EQ(avi->txtFile()->text(), files.at("clip.avi"));
    EXPECT_EQ(avi->strip(), strip);
}

TEST_F(Avi2BmpTest, AStripOverTheGamesLimitIsRefused)
{
    // At 16 a row the 1026 frames take 65 rows, 2080 pixels, and load without a message. One to a
    // row they would need 1026 x 32 = 32832 pixels of height.
    writeVideo(QList<int>(1025, 0) + QList<int>{1});
    choose(files.at("clip.avi"));
    typeTiles(QStringLiteral("1"));
    ASSERT_EQ(ShownTitles(box), QStringList{TitleOf(142)});
    EXPECT_TRUE(box.shown[0].text.contains(QStringLiteral("32800")));
    // The strip from the first conversion must go too, not stay behind as if it matched the new
    // number.
    EXPECT_TRUE(avi->strip().isNull());
}

TEST_F(Avi2BmpTest, QuickSaveWritesA24BitBitmapAndReportsAnUnwritableOne)
{
    writeVideo({1, 2, 3});
    choose(files.at("clip.avi"));
    dialogs.fileAnswer = files.at("strip.bmp");
    QTest::mouseClick(avi->cmdSave(0), Qt::LeftButton);
    EXPECT_EQ(dialogs.fileRequests.back().title, QStringLiteral("Save to BMP"));
    EXPECT_EQ(dialogs.fileRequests.back().filter, QStringLiteral("Windows Bitmap (*.bmp)|*.bmp"));
    const Z_freeimage::Loaded saved = Z_freeimage::Load(files.at("strip.bmp"), Z_freeimage::FormatBmp);
    ASSERT_TRUE(saved.bitmap);
    EXPECT_EQ(Z_freeimage::InfoOf(saved.bitmap.get()).bitsPerPixel, 24);
    EXPECT_EQ(Z_freeimage::ToImage(saved.bitmap.get()), avi->strip());

    files.makeReadOnly("strip.bmp");
    const QByteArray old = files.read("strip.bmp");
    // The dialog answer is still strip.bmp, so this second save aims at the file that has just
    // been made read-only.
    QTest::mouseClick(avi->cmdSave(0), Qt::LeftButton);
    ASSERT_EQ(ShownTitles(box), QStringList{TitleOf(138)});
    EXPECT_EQ(files.read("strip.bmp"), old);
}

TEST_F(Avi2BmpTest, SendToPcxLabHandsTheStripOverWhileTheLabIsShown)
{
    writeVideo({1, 2, 3});
    choose(files.at("clip.avi"));
    // Compared again at the end: the strip is handed over in memory, and the name avi.bmp shown by
    // the lab must not appear as a file in this folder.
    const QMap<QString, QByteArray> before = FolderContents(folder.path());
    QString shownInfo;
    bool readyWhileShown = false, aviHidden = false;
    // The lab is modal, so the click below does not return until it closes. The timer is set first
    // and fires inside the lab's own event loop; it copies what holds only while the lab is shown
    // and then closes it. If no lab is active the copies keep their starting values and the checks
    // fail.
    QTimer::singleShot(0, [&] {
        auto *lab = qobject_cast<frmPCXLab *>(QApplication::activeModalWidget());
        if (!lab)
            return;
        shownInfo = lab->txtInfo()->toPlainText();
        readyWhileShown = g.AviStripReady;
        aviHidden = !avi->isVisible();
        lab->close();
    });
    QTest::mouseClick(avi->cmdSave(1), Qt::LeftButton);
    EXPECT_TRUE(shownInfo.startsWith(QStringLiteral("avi.bmp\nWindows Bitmap  (bmp)\nWidth: 512   Height: 32")));
    EXPECT_TRUE(readyWhileShown);
    EXPECT_TRUE(aviHidden);
    // The flag is up only for the time the lab is shown.
    EXPECT_FALSE(g.AviStripReady);
    EXPECT_EQ(host.refreshed, 1);
    EXPECT_EQ(FolderContents(folder.path()), before);
}

}
