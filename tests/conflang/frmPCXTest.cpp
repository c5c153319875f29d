// The frame picker window on a generated PCX of numbered tiles: clicks on the picture and the
// controls, writing the block back, a new element at the caret, a damaged file and the macro layout.
#include "ConfTestSupport.h"
#include "EditorBuffer.h"
#include "PcxFixture.h"
#include "ScriptedMessages.h"
#include "TempTree.h"
#include "Z_freeimage.h"
#include "AppGlobals.h"
#include "frmPCX.h"

#include <QApplication>
#include <QCursor>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString rockBlock = QStringLiteral("# rocks\n"
                                         "rock: Tiles.pcx\n"
                                         "rock.xpos: 2\n"
                                         "rock.ypos: 0\n"
                                         "rock.frames: 3\n"
                                         "rock.delay: 4\n"
                                         "rock.anim_mode: loop\n"
                                         "rock.start_frame: 0\n"
                                         "rock.name: Rock\n"
                                         "\n"
                                         "emerald: Tiles.pcx");

class FramePickerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        g.SpacerWidth = 20;
        current.Mode = Graphics;
        g.NagFlags.fill(1);
        g.AnimModes = QStringList{QString(), "none", "loop", "linear", "pingpong", "pingpong2", "random"};
        current.Folder = folder.path();
        fillGraphicsKeywords(g);
        FillGraphicPropertyKeys(g);
        // 320 by 96 pixels make ten columns and three rows of 32-pixel tiles.
        ASSERT_TRUE(WriteBytes(folder.path() + "TILES.PCX", NumberedTilesPcx(320, 96)));
        document.SetText(rockBlock);
    }
    // As the preview at the caret opens it: the block read from its picture line, the caret on line 3.
    void openOnBlock()
    {
        g.PcxSource = 1;
        g.PcxFileName = QStringLiteral("Tiles.pcx");  // found without regard to case
        g.QuickPreviewMode = false;
        g.GraphicBlockLoaded = true;
        g.ElementLineNumbers = {1, 3};
        document.SetSel({3, 0, 3, 0});
        // Runs after the line numbers and the caret are set and before the window is built, so
        // that the picker finds the block in g already filled.
        TextFunctions::ParseGraphicBlock(g, g, document);
        open();
    }
    std::unique_ptr<frmPCX> newPicker()
    {
        // One AppGlobals serves several parameters, so the picker and the test share their state:
        // a value committed in the window can be read back from g.GraphicBlock.
        FramePicker::Model model(g, g, g, g.Random, g.AnimModes, current.currentMode());
        return std::make_unique<frmPCX>(std::move(model), g, g, &document,
                                        FramePicker::ImagePath(g, g, current.currentFolder(), QString()), nullptr);
    }
    void open()
    {
        // Builds and shows in two steps. The picture is read while the picker is being built, so
        // tests of pictures that do not open call newPicker() alone and look at the messages
        // straight away.
        picker = newPicker();
        picker->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(picker.get()));
    }
    template <typename T> T *find(const char *name) const
    {
        // Looks a control up by its object name; a missing one is reported with that name.
        T *w = picker->findChild<T *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char *field) const { return find<QLineEdit>(field)->text(); }
    void clickTile(Qt::MouseButton button, int col, int row)
    {
        // A point well inside the tile: column 5, row 1 gives (180, 52).
        QTest::mouseClick(find<QLabel>("picMain"), button, {}, QPoint(col * 32 + 20, row * 32 + 20));
    }

    AppGlobals g;
    DocumentRecord current;  // a graphics document in the test's folder
    TempTree folder;
    EditorBuffer document;
    ScriptedMessages box;
    // Declared last, so it is destroyed first, while the document and the globals it was given
    // still exist.
    std::unique_ptr<frmPCX> picker;
};

TEST_F(FramePickerWindow, ClicksMoveTheMarkersAndFieldsAndUpdateWritesTheBlock)
{
    openOnBlock();
    EXPECT_EQ(picker->windowTitle(), "rock - Tiles.pcx");
    EXPECT_TRUE(box.shown.empty());
    auto *start = find<QLabel>("shpStart");
    auto *end = find<QLabel>("shpEnd");
    EXPECT_TRUE(start->isVisible());
    // The start marker is at column 2, x 64. The end marker is on the last frame, 2 + 3 - 1 = 4, x
    // 128.
    EXPECT_EQ(start->pos(), QPoint(64, 0));
    EXPECT_EQ(end->pos(), QPoint(128, 0));

    clickTile(Qt::LeftButton, 5, 1);  // after the last frame: one frame
    EXPECT_EQ(text("txtXpos"), "5");
    EXPECT_EQ(text("txtYpos"), "1");
    EXPECT_EQ(text("txtFrames"), "1");
    EXPECT_EQ(start->pos(), QPoint(160, 32));
    EXPECT_FALSE(end->isVisible());
    // The right button sets the last frame: columns 5 to 8 are four frames, and the end marker
    // comes back at x 256.
    clickTile(Qt::RightButton, 8, 1);
    EXPECT_EQ(text("txtFrames"), "4");
    EXPECT_TRUE(end->isVisible());
    EXPECT_EQ(end->pos(), QPoint(256, 32));
    // The middle button sets the start frame, counted from the first frame: column 7 less column 5
    // is 2.
    clickTile(Qt::MiddleButton, 7, 1);
    EXPECT_EQ(text("txtStart"), "2");
    EXPECT_TRUE(find<QLabel>("shpInStart")->isVisible());
    // A click on a marker picks the tile under it.
    QTest::mouseClick(find<QLabel>("picMain"), Qt::MiddleButton, {}, end->pos() + QPoint(3, 3));
    // The end marker lies over column 8, and 8 - 5 = 3.
    EXPECT_EQ(text("txtStart"), "3");

    // The button sets the step, 1 for left, 5 for middle and 10 for right: 4 + 10 = 14, 14 - 5 =
    // 9, 9 + 1 = 10.
    QTest::mouseClick(find<QToolButton>("cmdDelaySpin0"), Qt::RightButton);
    EXPECT_EQ(text("txtDelay"), "14");
    QTest::mouseClick(find<QToolButton>("cmdDelaySpin1"), Qt::MiddleButton);
    EXPECT_EQ(text("txtDelay"), "9");
    QTest::mouseClick(find<QToolButton>("cmdDelaySpin0"), Qt::LeftButton);
    EXPECT_EQ(text("txtDelay"), "10");

    auto *delay = find<QLineEdit>("txtDelay");
    delay->setFocus();
    delay->selectAll();
    // The number comes out as 1 both in the field and in the block, and the letter itself is not
    // kept.
    QTest::keyClicks(delay, "123456789x");  // the letter commits
    EXPECT_EQ(delay->text(), "1");
    EXPECT_EQ(g.GraphicBlock.delay, 1);
    delay->selectAll();
    QTest::keyClicks(delay, "7");
    // Return commits the field too, and the window stays open.
    QTest::keyClick(delay, Qt::Key_Return);
    EXPECT_EQ(g.GraphicBlock.delay, 7);

    // Writes the block back to the document and closes the window.
    QTest::mouseClick(find<QPushButton>("cmdQuit2"), Qt::LeftButton);
    EXPECT_FALSE(picker->isVisible());
    const QString written = document.Text();
    EXPECT_TRUE(written.contains(PaddedKeyLine("rock.xpos:", "5"))) << written.toStdString();
    EXPECT_TRUE(written.contains(PaddedKeyLine("rock.ypos:", "1")));
    EXPECT_TRUE(written.contains(PaddedKeyLine("rock.frames:", "4")));
    EXPECT_TRUE(written.contains(PaddedKeyLine("rock.delay:", "7")));
    EXPECT_TRUE(written.contains(PaddedKeyLine("rock.start_frame:", "3")));
    // The rewritten lines are one undo step, so a single Undo brings back the old text with its
    // own spacing.
    document.ExecuteCmd(EditorCommand::Undo);
    EXPECT_EQ(document.Text(), rockBlock);
}

TEST_F(FramePickerWindow, NewElementMakesABlockAtTheCaretAsOneUndoStep)
{
    openOnBlock();
    // Opens the new-element panel inside the same window and disables the controls in Frame2 while
    // it is up.
    QTest::mouseClick(find<QPushButton>("cmdQuit1"), Qt::LeftButton);
    auto *panel = find<QGroupBox>("picNewElement");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(find<QGroupBox>("Frame2")->isEnabled());
    auto *elements = find<QListWidget>("lstElement");
    auto *actions = find<QListWidget>("lstAction");
    EXPECT_EQ(find<QListWidget>("lstDirection")->count(), 4);
    EXPECT_EQ(actions->count(), 3);

    // With nothing chosen in the lists the button shows a message, writes nothing and leaves the
    // window open for another try.
    QTest::mouseClick(find<QPushButton>("cmdMakeElement"), Qt::LeftButton);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "No Selection");
    EXPECT_EQ(document.Text(), rockBlock);

    clickTile(Qt::LeftButton, 0, 0);  // the picture is disabled under the panel
    EXPECT_EQ(text("txtXpos"), "2");
    // A list gets its mouse events on the viewport, and visualItemRect is in the viewport's
    // coordinates.
    const auto clickItem = [](QListWidget *list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    };
    clickItem(elements, 1);
    clickItem(actions, 1);
    QTest::mouseClick(find<QRadioButton>("UseTemplate1"), Qt::LeftButton);
    // The caret is moved after the panel was opened: the block goes where the caret is when the
    // button is clicked.
    document.SetSel({9, 0, 9, 0});  // the empty line below the block
    QTest::mouseClick(find<QPushButton>("cmdMakeElement"), Qt::LeftButton);
    EXPECT_FALSE(picker->isVisible());
    const QStringList lines = document.Text().split(u'\n');
    // The old text has eleven lines, so more than that means lines were added; it also keeps the
    // indexes below in range.
    ASSERT_GT(lines.size(), 11);
    EXPECT_EQ(lines[8], "rock.name: Rock");
    EXPECT_TRUE(lines[9].startsWith(QStringLiteral("rock.moving:"))) << document.Text().toStdString();
    EXPECT_TRUE(lines[10].startsWith(QStringLiteral("rock.moving.xpos:")));
    // Making the element empties the parsed block, so nothing of the old rock block is left in g.
    EXPECT_TRUE(g.GraphicBlock.pcx.isEmpty());
    document.ExecuteCmd(EditorCommand::Undo);
    EXPECT_EQ(document.Text(), rockBlock);
}

TEST_F(FramePickerWindow, DamagedFileShows107AndCloses)
{
    ASSERT_TRUE(WriteBytes(folder.path() + "broken.pcx", QByteArray("\x0a\x05\x01\x08 not a picture")));
    g.PcxSource = 1;
    g.PcxFileName = QStringLiteral("broken.pcx");
    picker = newPicker();
    // The message is already there although the window has not been shown.
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, "Bad Image Error");
    EXPECT_EQ(box.shown[0].text, "Not a valid picture:-^^broken.pcx") << "names the picture, whatever its kind";
    // Nobody answers this window. If it did not close by itself, exec() would wait here without
    // end.
    EXPECT_EQ(picker->exec(), int(QDialog::Rejected));  // closes by itself
    EXPECT_FALSE(picker->isVisible());
}

TEST_F(FramePickerWindow, PngArtworkIsReadByItsOwnFormat)
{
    // 96 by 64 pixels are three tiles across and two down, the counts checked below.
    QImage art(96, 64, QImage::Format_RGB32);
    art.fill(qRgb(10, 200, 30));
    ASSERT_TRUE(art.save(folder.path() + "Art.png", "PNG"));
    g.PcxSource = 1;
    // The letter case differs from the saved "Art.png", so the lookup has to ignore case for PNG
    // names too.
    g.PcxFileName = QStringLiteral("art.PNG");
    g.GraphicBlockFound.fill(1);  // as a double click in a list opens it
    open();
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(picker->model().TilesPerRow, 3);
    EXPECT_EQ(picker->model().TileRows, 2);
    EXPECT_EQ(picker->picture().pixel(50, 40), qRgb(10, 200, 30));
}

// The same edit on the same tiles, once as the game's PNG and once as PCX, writes the same lines.
TEST_F(FramePickerWindow, APngBlockIsWrittenBackAsThePcxBlockIs)
{
    // The PNG is made from the picture as the program itself reads it, so both files hold the same
    // pixels and a difference in the written lines can only come from the format.
    const QImage tiles = Z_freeimage::ReadPicture(folder.path() + "TILES.PCX");
    ASSERT_FALSE(tiles.isNull());
    ASSERT_TRUE(tiles.save(folder.path() + "Tiles.png", "PNG"));
    QMap<QString, QString> written;
    for (const QString &picture : {QStringLiteral("Tiles.pcx"), QStringLiteral("Tiles.png")}) {
        SCOPED_TRACE(picture.toStdString());
        // Both rounds start from the same block and differ only in the picture's name.
        document.SetText(QString(rockBlock).replace(QStringLiteral("Tiles.pcx"), picture));
        g.PcxSource = 1;
        g.PcxFileName = picture;
        g.QuickPreviewMode = false;
        g.GraphicBlockLoaded = true;
        g.ElementLineNumbers = {1, 3};
        TextFunctions::ParseGraphicBlock(g, g, document);
        open();
        EXPECT_TRUE(box.shown.empty());
        EXPECT_EQ(picker->picture(), tiles);
        clickTile(Qt::LeftButton, 5, 1);
        clickTile(Qt::RightButton, 8, 1);
        clickTile(Qt::MiddleButton, 7, 1);
        QTest::mouseClick(find<QPushButton>("cmdQuit2"), Qt::LeftButton);
        EXPECT_FALSE(picker->isVisible());
        // The name is masked, since it is the one part of the two results that has to differ.
        written[picture] = document.Text().replace(picture, QStringLiteral("<picture>"));
        picker.reset();
    }
    // Without this check the test would also pass if neither round had written anything.
    EXPECT_NE(written["Tiles.pcx"], QString(rockBlock).replace(QStringLiteral("Tiles.pcx"), QStringLiteral("<picture>")));
    EXPECT_EQ(written["Tiles.png"], written["Tiles.pcx"]);
}

// Pictures open by what they hold, not by their name: a PNG named ".pcx" opens as the PNG it is;
// bytes that are no picture give 107 whatever the name says.
TEST_F(FramePickerWindow, PicturesOpenByTheirContent)
{
    const QImage tiles = Z_freeimage::ReadPicture(folder.path() + "TILES.PCX");
    ASSERT_TRUE(tiles.save(folder.path() + "Renamed.pcx", "PNG"));
    QByteArray noise(4096, 0);
    // A fixed formula gives the same bytes on each run: 13 for i = 0, 151 for i = 1.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    ASSERT_TRUE(WriteBytes(folder.path() + "noise.png", noise));
    ASSERT_TRUE(WriteBytes(folder.path() + "noise.pcx", noise));
    const struct {
        const char *file;
        bool opens;
    } cases[] = {{"Renamed.pcx", true}, {"noise.png", false}, {"noise.pcx", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        // The messages add up over the cases, so the count of one needs an empty list to start
        // from.
        box.shown.clear();
        g.PcxSource = 1;
        g.PcxFileName = QLatin1String(c.file);
        g.GraphicBlockFound.fill(1);
        // Built but not shown, since the message of a picture that fails comes while the picker is
        // built.
        picker = newPicker();
        if (c.opens) {
            EXPECT_TRUE(box.shown.empty());
            EXPECT_EQ(picker->picture(), tiles);
        } else {
            ASSERT_EQ(box.shown.size(), 1u);
            EXPECT_EQ(box.shown[0].title, "Bad Image Error");
        }
        picker.reset();
    }
}

// Transparent pixels of a 32-bit PNG and of a palette PNG show black, as the game's opaque artwork
// has behind its elements; a half-transparent pixel is blended with it.
TEST_F(FramePickerWindow, TransparentPngPixelsShowOverBlack)
{
    QImage alpha(64, 32, QImage::Format_ARGB32);
    // White under zero alpha: if the alpha were just dropped, these pixels would show white and
    // not black.
    alpha.fill(qRgba(255, 255, 255, 0));
    alpha.setPixel(40, 10, qRgba(200, 100, 50, 255));
    // Alpha 128 over black leaves about half: 200 * 128 / 255 is 100 and 100 * 128 / 255 is 50.
    // The checks below allow 2 either way for rounding.
    alpha.setPixel(41, 10, qRgba(200, 100, 50, 128));
    ASSERT_TRUE(alpha.save(folder.path() + "alpha.png", "PNG"));
    QImage palette(64, 32, QImage::Format_Indexed8);
    // Entry 0 is transparent white and fills the image; entry 1 is opaque blue, for the single
    // pixel at (40, 10).
    palette.setColorTable({qRgba(255, 255, 255, 0), qRgb(0, 0, 255)});
    palette.fill(0);
    palette.setPixel(40, 10, 1);
    ASSERT_TRUE(palette.save(folder.path() + "palette.png", "PNG"));
    for (const char *file : {"alpha.png", "palette.png"}) {
        SCOPED_TRACE(file);
        g.PcxSource = 1;
        g.PcxFileName = QLatin1String(file);
        g.GraphicBlockFound.fill(1);
        open();
        EXPECT_TRUE(box.shown.empty());
        EXPECT_EQ(picker->picture().pixel(5, 5), qRgb(0, 0, 0));
        EXPECT_EQ(picker->picture().pixel(40, 10), file[0] == 'a' ? qRgb(200, 100, 50) : qRgb(0, 0, 255));
        picker.reset();
    }
    // Reads the file without the picker, so the blending is seen to happen in the reading itself.
    const QRgb half = Z_freeimage::ReadPicture(folder.path() + "alpha.png").pixel(41, 10);
    EXPECT_NEAR(qRed(half), 100, 2);
    EXPECT_NEAR(qGreen(half), 50, 2);
}

TEST_F(FramePickerWindow, MacroPreviewShowsThePictureAloneWithoutMarkers)
{
    g.PcxSource = 4;
    g.PcxFileName = folder.path() + "TILES.PCX";
    g.PcxCaller = QStringLiteral("PREVIEW");
    // No text is parsed for this source; the block's fields are filled in by hand before the
    // window opens.
    g.GraphicBlock.pcx = g.PcxFileName;
    g.GraphicBlock.frames = 2;
    g.GraphicBlock.delay = 4;
    g.GraphicBlock.anim_mode = QStringLiteral("loop");
    open();
    EXPECT_EQ(picker->windowTitle(), "Quarlind BASIC - Preview");
    EXPECT_EQ(find<QWidget>("picScroll")->pos(), QPoint(0, 0));
    EXPECT_FALSE(find<QLabel>("Picture1")->isVisible());
    EXPECT_FALSE(find<QLabel>("shpStart")->isVisible());
    EXPECT_FALSE(find<QLabel>("shpEnd")->isVisible());
    clickTile(Qt::LeftButton, 3, 1);
    // The click on column 3 changed nothing: the picture is only shown here, not picked from.
    EXPECT_EQ(g.GraphicBlock.xpos, 0);
    // Opening the window uses up the caller's name, so it is empty for the next one.
    EXPECT_TRUE(g.PcxCaller.isEmpty());
}

TEST_F(FramePickerWindow, QuickPreviewOpensAtThePointerAndClosesWhenItLeavesWithQuickCloseOn)
{
    for (int quickClose : {0, 1}) {
        g.QuickClose = quickClose;
        const QPoint pointer(400, 300);
        QCursor::setPos(pointer);
        g.PcxSource = 1;
        g.PcxFileName = QStringLiteral("Tiles.pcx");
        g.QuickPreviewMode = true;
        g.GraphicBlockLoaded = true;
        g.ElementLineNumbers = {1, 3};
        TextFunctions::ParseGraphicBlock(g, g, document);
        open();
        // The title is the block's name line here, not "rock - Tiles.pcx" as in the full window.
        EXPECT_EQ(picker->windowTitle(), "Rock");
        EXPECT_FALSE(find<QWidget>("picScroll")->isVisible());
        EXPECT_TRUE(find<QLabel>("picPreview")->isVisible());
        const QRect frame = picker->frameGeometry();
        // The frame is centred on a point 30 pixels above the pointer, here (400, 270). Halving an
        // odd width or height can put it off by one.
        EXPECT_LE(std::abs(frame.center().x() - pointer.x()), 1);
        EXPECT_LE(std::abs(frame.center().y() - (pointer.y() - 30)), 1);
        QTest::qWait(40);
        EXPECT_TRUE(picker->isVisible());
        // right() is the last column inside the frame, x + width - 1, so this is one pixel beyond
        // x + width.
        QCursor::setPos(frame.right() + 2, frame.center().y());
        QTest::qWait(60);
        EXPECT_EQ(picker->isVisible(), quickClose == 0) << quickClose;
        picker.reset();
    }
}

TEST_F(FramePickerWindow, ScrollBarsMoveThePictureAndGiveTheFocusAway)
{
    ASSERT_TRUE(WriteBytes(folder.path() + "wide.pcx", NumberedTilesPcx(800, 600)));
    g.PcxSource = 1;
    g.PcxFileName = QStringLiteral("wide.pcx");
    open();
    auto *across = find<QScrollBar>("HScroll");
    auto *down = find<QScrollBar>("VScroll");
    EXPECT_EQ(across->maximum(), 30);
    EXPECT_EQ(down->maximum(), 79);
    picker->activateWindow();
    // Four pixels from the end of a bar lies its arrow button; a click in the middle could land on
    // the slider.
    QTest::mouseClick(down, Qt::LeftButton, {}, QPoint(down->width() / 2, down->height() - 4));  // its down arrow
    QTest::mouseClick(across, Qt::LeftButton, {}, QPoint(across->width() - 4, across->height() / 2));
    EXPECT_GT(down->value(), 0);
    EXPECT_GT(across->value(), 0);
    // The values are pixels: the picture moves left and up by as much as the bars read.
    EXPECT_EQ(find<QLabel>("picMain")->pos(), QPoint(-across->value(), -down->value()));
    // The clicks have passed the focus on to cmdNScroll, so it does not stay on a bar.
    EXPECT_EQ(picker->focusWidget(), find<QPushButton>("cmdNScroll"));
}

TEST_F(FramePickerWindow, CtrlDClosesAndF1IsSwallowed)
{
    openOnBlock();
    auto *name = find<QLineEdit>("txtName");
    picker->activateWindow();
    name->setFocus();
    QTest::keyClick(name, Qt::Key_F1);
    // F1 must leave the window open, as the rest of the test types into it.
    EXPECT_TRUE(picker->isVisible());
    name->selectAll();
    QTest::keyClicks(name, "Boulder");
    // Return commits the name to the block before Ctrl+D closes the window.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(g.GraphicBlock.name, "Boulder");
    QTest::keyClick(name, Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(picker->isVisible());
}

// Right after the picker opens its read-only "Current" field holds the focus; Ctrl+D closes from
// there as it does from the other fields.
TEST_F(FramePickerWindow, CtrlDClosesFromTheFocusedCurrentField)
{
    openOnBlock();
    picker->activateWindow();
    // This local hides the fixture's document record of the same name.
    auto *current = find<QLineEdit>("txtCurrent");
    current->setFocus();
    // The key is sent straight to the field, so this makes sure that it really holds the focus,
    // which is the case to be tested.
    ASSERT_EQ(QApplication::focusWidget(), current);
    QTest::keyClick(current, Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(picker->isVisible());
}

TEST_F(FramePickerWindow, PreviewPlaysTilesOfThePictureDrawnAtLoad)
{
    openOnBlock();
    auto *preview = find<QLabel>("picPreview");
    // Frames 0 and 1 of the block are the columns 2 and 3 of row 0, so the tiles start at x 64 and
    // 96.
    const QImage tile2 = picker->picture().copy(64, 0, 32, 32);
    const QImage tile3 = picker->picture().copy(96, 0, 32, 32);
    QTest::qWait(200);  // a tick every 88 ms
    bool sawTwo = false, sawThree = false;
    // Looks about every 25 ms for up to a second, and stops early once both tiles have been seen.
    for (int i = 0; i < 40 && !(sawTwo && sawThree); ++i) {
        // Images in different formats do not compare equal, so the shown one is first brought to
        // the tile's format.
        const QImage shown = preview->pixmap().toImage().convertToFormat(tile2.format());
        sawTwo = sawTwo || shown == tile2;
        sawThree = sawThree || shown == tile3;
        QTest::qWait(25);
    }
    EXPECT_TRUE(sawTwo);
    EXPECT_TRUE(sawThree);
}

}
