// The image lab through its controls: loading through the decoder helper with the dialog's filter,
// the panes and their scroll bars, the palette size box, conversion, both PCX saves and damaged files.
#include "ImageDecoder.h"
#include "ImageToolsTestSupport.h"
#include "Z_freeimage.h"
#include "frmPCXLab.h"

#include <FreeImage.h>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A picture whose colours change along both sides.
QImage colourful(int width, int height)
{
    // 9 and 5 are odd, so red does not repeat within 256 columns nor green within 256 rows. Up to
    // that size each pixel has a colour of its own: 64 × 40 gives 2560 colours, far more than a
    // palette of 256 can hold.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 9) & 0xFF, (y * 5) & 0xFF, (x * y) & 0xFF));
    return image;
}

int distinctColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

class PcxLabTest : public ::testing::Test, protected ImageToolsFixture {
protected:
    // Snapshot of the program folder before any lab window exists; the closing test compares
    // against it to find leftovers.
    void SetUp() override { before = FolderContents(folder.path()); }

    // Without an argument the lab starts empty. A strip is moved in, so the window owns the bitmap
    // from then on and the caller must not use it again.
    std::unique_ptr<frmPCXLab> open(Z_freeimage::Bitmap strip = {})
    {
        auto lab = std::make_unique<frmPCXLab>(g, g, host, nullptr, std::move(strip));
        lab->show();
        return lab;
    }
    // Chooses the file in the open dialog with that filter (0: the dialog's own) and presses Load.
    void load(frmPCXLab &lab, const QString &path, int filter = 0)
    {
        // The answers must be in place before the click, because the dialog is asked for while the
        // click is handled. An empty path plays the part of a cancelled dialog.
        dialogs.fileAnswer = path;
        dialogs.fileFilterAnswer = filter;
        QTest::mouseClick(lab.cmdLoad(), Qt::LeftButton);
    }
    void save(frmPCXLab &lab, const QString &path)
    {
        dialogs.fileAnswer = path;
        // Set back to 0 so that a filter chosen for an earlier load does not carry over into the
        // save dialog.
        dialogs.fileFilterAnswer = 0;
        QTest::mouseClick(lab.cmdSave(), Qt::LeftButton);
    }
    // Replaces the palette size box's text by typing, as a person would.
    static void typePaletteSize(frmPCXLab &lab, const QString &text)
    {
        // Real key events pass through the box's own key handling, which setText() would bypass.
        // Deleting the selection first also serves the empty case: typing "" sends no keys, so the
        // box stays empty.
        lab.txtPalSize()->setFocus();
        QTest::keyClick(lab.txtPalSize(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(lab.txtPalSize(), Qt::Key_Backspace);
        QTest::keyClicks(lab.txtPalSize(), text);
    }
    static Z_freeimage::Bitmap readPcx(const QString &path)
    {
        // Reads with FreeImage directly and with the format fixed to PCX, so a saved file is
        // checked without help from the lab's own loading. The result is null when the file cannot
        // be read, and callers assert on it first.
        return Z_freeimage::Bitmap(FreeImage_Load(FIF_PCX, QFile::encodeName(path).constData(), 0));
    }

    QMap<QString, QByteArray> before;
};

TEST_F(PcxLabTest, OpensEmptyWithTheFormatsOfTheLibraryOffered)
{
    auto lab = open();
    EXPECT_EQ(lab->windowTitle(), QStringLiteral("PCX Lab"));
    EXPECT_FALSE(lab->frameConvert()->isVisible());
    EXPECT_FALSE(lab->pcxPicture(0)->isVisible());
    EXPECT_EQ(lab->txtPalSize()->text(), QStringLiteral("256"));
    EXPECT_TRUE(lab->optQuant(0)->isChecked());
    load(*lab, QString());  // cancelled
    // Asserted rather than expected, since the next line takes element 0.
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    const Z_ModCmnDlg::FileDialogRequest &request = dialogs.fileRequests[0];
    EXPECT_EQ(request.title, QStringLiteral("Open A Graphic File"));
    // Filters count from 1. The list names 27 single formats, from bmp at 1 through png at 14 to
    // hdr at 27, and the entry for all image types follows as number 28.
    EXPECT_EQ(request.filterIndex, 28);
    EXPECT_TRUE(request.filter.startsWith(QStringLiteral("Windows Bitmap (*.bmp)|*.bmp|Windows Icon (*.ico)|*.ico|")));
    EXPECT_TRUE(request.filter.endsWith(QStringLiteral("|All Image types |*.bmp;*.ico;*.jpg;*.jng;*.koala;*.iff;*.mng;*.pbm;*.pbmraw;*.pcd;*.pcx;*.pgm;*.pgmraw;*.png;*.ppm;*.ppmraw;*.ras;*.tga;*.tif;*.wbmp;*.psd;*.cut;*.xbm;*.xpm;*.dds;*.gif;*.hdr;")));
    EXPECT_FALSE(lab->frameConvert()->isVisible());
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(PcxLabTest, AChosenFilterLoadsAnyNameAsItsFormat)
{
    files.write("picture.dat", PictureFile(colourful(5, 3), Z_freeimage::FormatPng));
    auto lab = open();
    // The extension .dat is in no filter, so the picture can load only because the chosen filter
    // decides the format.
    load(*lab, files.at("picture.dat"), 14);  // Portable Network Graphics
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(lab->txtInfo()->toPlainText(),
              QStringLiteral("picture.dat\nPortable Network Graphics  (png)\nWidth: 5   Height: 3   Colours: 16 Million (24 Bit)\n"));
    EXPECT_TRUE(lab->frameConvert()->isVisible());
    EXPECT_EQ(lab->cmdSave()->text(), QStringLiteral("Save PCX (24 Bit)"));
    // Until a conversion both panes show the loaded picture. The pixmap's image is converted first
    // because == on QImage also compares formats.
    for (int pane = 0; pane < 2; ++pane)
        EXPECT_EQ(lab->pcxPicture(pane)->pixmap().toImage().convertToFormat(QImage::Format_RGB32), colourful(5, 3));
}

struct ExtensionCase {
    const char *name;
    const char *file;
    bool loads;
};
void PrintTo(const ExtensionCase &c, std::ostream *os) { *os << c.name; }

class AllImageTypes : public PcxLabTest, public ::testing::WithParamInterface<ExtensionCase> {};

TEST_P(AllImageTypes, FindTheFormatByTheFilesExtension)
{
    // The bytes are a valid JPEG in both cases, so only the file name can make the difference. The
    // format number here counts from 0, unlike the dialog's filters, where jpg is number 3.
    files.write(GetParam().file, PictureFile(colourful(8, 8), 2));  // JPEG
    auto lab = open();
    load(*lab, files.at(GetParam().file));
    if (GetParam().loads) {
        EXPECT_TRUE(box.shown.empty());
        // The info text shows the name in lower case: photo.JPG becomes photo.jpg.
        EXPECT_TRUE(lab->txtInfo()->toPlainText().startsWith(
            QString::fromUtf8(GetParam().file).toLower() + QStringLiteral("\nJoint Photographic Experts Group  (jpg)\n")));
    } else {
        // A name ending in .jpeg matches none of the listed extensions, so message 100 appears and
        // the convert frame stays hidden as before any load.
        EXPECT_EQ(ShownTitles(box), QStringList{TitleOf(100)});
        EXPECT_FALSE(lab->frameConvert()->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Names, AllImageTypes, ::testing::Values(
    ExtensionCase{"UpperCaseJpg", "photo.JPG", true},
    ExtensionCase{"JpegIsNotInTheList", "photo.jpeg", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PcxLabTest, PanesScrollOnlyPictureOverhangsAndEachOnItsOwn)
{
    auto lab = open();
    // 385 × 491 is the largest picture that fits a pane without scrolling. One more column gives a
    // range of 1, and 692 lines give 692 - 491 = 201.
    files.write("fits.png", PictureFile(colourful(385, 491), Z_freeimage::FormatPng));
    load(*lab, files.at("fits.png"));
    EXPECT_EQ(lab->PCXScrollH(0)->maximum(), 0);
    EXPECT_EQ(lab->PCXScrollV(1)->maximum(), 0);
    files.write("over.png", PictureFile(colourful(386, 692), Z_freeimage::FormatPng));
    load(*lab, files.at("over.png"));
    EXPECT_EQ(lab->PCXScrollH(0)->maximum(), 1);
    EXPECT_EQ(lab->PCXScrollV(0)->maximum(), 201);
    EXPECT_EQ(lab->PCXScrollV(0)->pageStep(), 100);

    // A click on a bar's far arrow steps by 100 pixels, or to the end.
    lab->activateWindow();
    // A widget reports focus only in an active window, so the hasFocus() checks below depend on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(lab.get()));
    const auto clickFarArrow = [](QScrollBar *bar) {
        // Aims 4 pixels inside the bar's far end, which is the bottom for a vertical bar and the
        // right for a horizontal one.
        const QPoint end = bar->orientation() == Qt::Vertical ? QPoint(bar->width() / 2, bar->height() - 4)
                                                              : QPoint(bar->width() - 4, bar->height() / 2);
        QTest::mouseClick(bar, Qt::LeftButton, {}, end);
    };
    clickFarArrow(lab->PCXScrollV(0));
    // Scrolling down moves the picture up inside its pane, hence the negative position. Pane 1
    // must not follow.
    EXPECT_EQ(lab->pcxPicture(0)->pos(), QPoint(0, -100));
    EXPECT_EQ(lab->pcxPicture(1)->pos(), QPoint(0, 0));
    // Using a bar hands the focus to the button of the same pane.
    EXPECT_TRUE(lab->Command1(0)->hasFocus());
    clickFarArrow(lab->PCXScrollH(1));
    // The horizontal range is only 1, so the 100-pixel step is cut to 1. Pane 0 keeps the -100
    // from the earlier click.
    EXPECT_EQ(lab->pcxPicture(1)->pos(), QPoint(-1, 0));
    EXPECT_EQ(lab->pcxPicture(0)->pos(), QPoint(0, -100));
    EXPECT_TRUE(lab->Command1(1)->hasFocus());
}

TEST_F(PcxLabTest, ColourTextsFollowTheLoadedDepth)
{
    // The text for two colours carries no depth in brackets, unlike the others. All four pictures
    // go through one window and one file name, so each load must replace both the picture and the
    // text of the one before.
    const std::tuple<int, const char *> depths[] = {{24, "16 Million (24 Bit)"}, {4, "16 (4 Bit)"}, {8, "256 (8 Bit)"}, {1, "2"}};
    auto lab = open();
    for (const auto &[bits, text] : depths) {
        files.write("picture.bmp", PictureFile(colourful(6, 4), Z_freeimage::FormatBmp, bits));
        load(*lab, files.at("picture.bmp"));
        EXPECT_TRUE(lab->txtInfo()->toPlainText().endsWith(QStringLiteral("Colours: ") + QLatin1String(text) + u'\n')) << bits;
    }
}

struct PaletteSizeCase {
    const char *name;
    const char *typed;
    const char *corrected;
};
void PrintTo(const PaletteSizeCase &c, std::ostream *os) { *os << c.name; }

class PaletteSizes : public PcxLabTest, public ::testing::WithParamInterface<PaletteSizeCase> {};

TEST_P(PaletteSizes, AreCorrectedBeforeConvertingAndBoundTheColours)
{
    files.write("picture.png", PictureFile(colourful(64, 40), Z_freeimage::FormatPng));
    auto lab = open();
    load(*lab, files.at("picture.png"));
    typePaletteSize(*lab, QString::fromUtf8(GetParam().typed));
    // The typed text stays untouched while typing; the correction comes only with the press on
    // Convert.
    EXPECT_EQ(lab->txtPalSize()->text(), QString::fromUtf8(GetParam().typed));
    QTest::mouseClick(lab->cmdConvert(), Qt::LeftButton);
    EXPECT_EQ(lab->txtPalSize()->text(), QString::fromUtf8(GetParam().corrected));
    EXPECT_EQ(lab->cmdSave()->text(), QStringLiteral("Save PCX (8 Bit)"));
    // An upper bound, because the conversion may use fewer colours than allowed. The source has
    // 2560 colours, so an unconverted picture could not pass.
    EXPECT_LE(distinctColours(lab->pcxPicture(1)->pixmap().toImage()), QString::fromUtf8(GetParam().corrected).toInt());
    // Pane 0 keeps the loaded picture; only pane 1 shows the conversion.
    EXPECT_EQ(lab->pcxPicture(0)->pixmap().toImage().convertToFormat(QImage::Format_RGB32), colourful(64, 40));
}

// The accepted range is 2 to 256. Larger numbers drop to 256, while 0, 1 and an empty box rise to
// 2.
INSTANTIATE_TEST_SUITE_P(Sizes, PaletteSizes, ::testing::Values(
    PaletteSizeCase{"FourCharacters", "1000", "256"}, PaletteSizeCase{"AboveTheLimit", "300", "256"},
    PaletteSizeCase{"One", "1", "2"}, PaletteSizeCase{"Zero", "0", "2"}, PaletteSizeCase{"Empty", "", "2"},
    PaletteSizeCase{"Sixteen", "16", "16"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PcxLabTest, ThePaletteSizeBoxTakesDigitsAndBackspaceOnly)
{
    auto lab = open();
    lab->txtPalSize()->setFocus();
    // Puts the cursor after the last digit without selecting anything, so the keys below act on
    // the end of "256".
    lab->txtPalSize()->end(false);
    QTest::keyClicks(lab->txtPalSize(), QStringLiteral("a-x"));
    EXPECT_EQ(lab->txtPalSize()->text(), QStringLiteral("256"));
    // Backspace turns 256 into 25, and the 4 then makes 254. The letters and the minus sign before
    // it must have left the text alone.
    QTest::keyClick(lab->txtPalSize(), Qt::Key_Backspace);
    QTest::keyClicks(lab->txtPalSize(), QStringLiteral("4"));
    EXPECT_EQ(lab->txtPalSize()->text(), QStringLiteral("254"));
}

TEST_F(PcxLabTest, BothSavesWriteWhatTheGameReadsAndWorkTwice)
{
    // A paletted picture saved before a conversion is written in 24 bits.
    files.write("picture.bmp", PictureFile(colourful(7, 5), Z_freeimage::FormatBmp, 8));
    auto lab = open();
    load(*lab, files.at("picture.bmp"));
    const QImage loaded = lab->pcxPicture(0)->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    // The same name twice on purpose: the second save has to overwrite an existing file, and the
    // first must not have used up the picture held by the lab.
    for (const char *name : {"a.pcx", "a.pcx"}) {
        save(*lab, files.at(name));
        const Z_freeimage::Bitmap a = readPcx(files.at(name));
        ASSERT_TRUE(a);
        EXPECT_EQ(FreeImage_GetBPP(a.get()), 24u);
        EXPECT_EQ(Z_freeimage::ToImage(a.get()), loaded);
    }

    typePaletteSize(*lab, QStringLiteral("16"));
    QTest::mouseClick(lab->cmdConvert(), Qt::LeftButton);
    const QImage converted = lab->pcxPicture(1)->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    save(*lab, files.at("b.pcx"));
    save(*lab, files.at("c.pcx"));
    EXPECT_TRUE(box.shown.empty());
    const Z_freeimage::Bitmap b = readPcx(files.at("b.pcx"));
    ASSERT_TRUE(b);
    // PCX is written with 8 bits per pixel even though the palette was limited to 16 colours; the
    // size bounds the colours, not the depth.
    EXPECT_EQ(FreeImage_GetBPP(b.get()), 8u);
    EXPECT_EQ(Z_freeimage::ToImage(b.get()), converted);
    // Two saves in a row without a change between them must give identical bytes.
    EXPECT_EQ(files.read("c.pcx"), files.read("b.pcx"));
    EXPECT_EQ(lab->SaveTag(), QStringLiteral("8"));
}

// Save PNG writes the game's format of today at the depths Save PCX writes: 24 bits after a load (32
// when the picture has an alpha channel), the palette of the conversion after Convert.
TEST_F(PcxLabTest, SavePngWritesTheDepthTheColourSettingsSay)
{
    QImage translucent = colourful(6, 4).convertToFormat(QImage::Format_ARGB32);
    // A single fully transparent pixel is enough to make the alpha channel matter, and its
    // position is what the check on the saved file looks up.
    translucent.setPixel(1, 1, qRgba(10, 20, 30, 0));
    files.write("opaque.bmp", PictureFile(colourful(7, 5), Z_freeimage::FormatBmp, 8));
    files.write("alpha.png", QByteArray());
    // Written through Qt from the ARGB32 image, which keeps the transparent pixel in the file.
    ASSERT_TRUE(translucent.save(files.at("alpha.png"), "PNG"));
    const struct {
        const char *source;
        unsigned loadedBits;
    } cases[] = {{"opaque.bmp", 24}, {"alpha.png", 32}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        // A new window for each source, so the conversion made for one picture cannot affect the
        // depth of the next.
        auto lab = open();
        load(*lab, files.at(c.source));
        const QImage loaded = lab->pcxPicture(0)->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        // Pass 0 saves the picture as loaded and then converts it; pass 1 saves the conversion
        // over the same file. The saved file is checked at once in each pass, before the next save
        // replaces it.
        for (int pass = 0; pass < 2; ++pass) {
            dialogs.fileAnswer = files.at("saved.png");
            QTest::mouseClick(lab->cmdSavePNG(), Qt::LeftButton);
            EXPECT_TRUE(box.shown.empty());
            const Z_freeimage::Loaded saved = Z_freeimage::Load(files.at("saved.png"), Z_freeimage::FormatUnknown);
            ASSERT_TRUE(saved.bitmap);
            // The hex escape ends at the P, which is no hex digit, so the literal is byte 0x89
            // followed by the letters PNG.
            EXPECT_TRUE(files.read("saved.png").startsWith("\x89PNG"));
            if (pass == 0) {
                EXPECT_EQ(FreeImage_GetBPP(saved.bitmap.get()), c.loadedBits);
                if (c.loadedBits == 24) {
                    EXPECT_EQ(Z_freeimage::ToImage(saved.bitmap.get()), loaded);
                } else {
                    // The pane's image was converted to RGB32, which has no alpha to compare with,
                    // so the 32-bit file is judged by its one transparent pixel.
                    EXPECT_EQ(qAlpha(QImage(files.at("saved.png")).pixel(1, 1)), 0);
                }
                typePaletteSize(*lab, QStringLiteral("16"));
                QTest::mouseClick(lab->cmdConvert(), Qt::LeftButton);
            } else {
                // After Convert the depth is 8 bits for both sources, also for the one that was
                // saved with alpha before.
                EXPECT_EQ(FreeImage_GetBPP(saved.bitmap.get()), 8u);
                EXPECT_EQ(Z_freeimage::ToImage(saved.bitmap.get()),
                          lab->pcxPicture(1)->pixmap().toImage().convertToFormat(QImage::Format_RGB32));
            }
        }
    }
}

TEST_F(PcxLabTest, AnUnwritableTargetIsReportedAndTheOldFileStays)
{
    files.write("picture.png", PictureFile(colourful(4, 4), Z_freeimage::FormatPng));
    files.write("old.pcx", "old picture");
    files.makeReadOnly("old.pcx");
    auto lab = open();
    load(*lab, files.at("picture.png"));
    save(*lab, files.at("old.pcx"));
    // Stops the test unless exactly this message was shown, as the next line reads the first
    // entry. The text has to name the full path of the target.
    ASSERT_EQ(ShownTitles(box), QStringList{TitleOf(138)});
    EXPECT_TRUE(box.shown[0].text.contains(files.at("old.pcx")));
    EXPECT_EQ(files.read("old.pcx"), QByteArray("old picture"));
}

TEST_F(PcxLabTest, TheAviStripShowsAsAviBmpWithoutADialog)
{
    // The flag is set before the window is built, together with handing over the strip itself.
    g.AviStripReady = true;
    auto lab = open(Z_freeimage::FromImage(colourful(64, 32)));
    EXPECT_EQ(lab->txtInfo()->toPlainText(),
              QStringLiteral("avi.bmp\nWindows Bitmap  (bmp)\nWidth: 64   Height: 32   Colours: 16 Million (24 Bit)\n"));
    // In this state Load takes no file from the user: no dialog request may be recorded, and the
    // strip stays ready for conversion.
    QTest::mouseClick(lab->cmdLoad(), Qt::LeftButton);
    EXPECT_TRUE(dialogs.fileRequests.empty());
    EXPECT_TRUE(lab->frameConvert()->isVisible());
}

TEST_F(PcxLabTest, ClosingRefreshesTheFileListsAndLeavesTheProgramFolderAsItWas)
{
    files.write("picture.png", PictureFile(colourful(9, 9), Z_freeimage::FormatPng));
    auto lab = open();
    load(*lab, files.at("picture.png"));
    QTest::mouseClick(lab->cmdConvert(), Qt::LeftButton);
    // The source and the saved PCX both lie in the separate files tree, so any difference in the
    // program folder would come from the lab itself, such as a temporary file left behind.
    save(*lab, files.at("out.pcx"));
    lab->close();
    EXPECT_EQ(host.refreshed, 1);
    EXPECT_EQ(FolderContents(folder.path()), before);
}

// Each folder of tests/fixtures/images/damaged holds a picture ("picture.*"), the number of the
// message it must produce and, where the decoder itself fails, a stand-in decoder.
class DamagedImages : public PcxLabTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DamagedImages, GetTheirMessageAndLeaveThePanesAsTheyWere)
{
    const QDir caseFolder(QStringLiteral(QUARLIND_FIXTURES_DIR "/images/damaged/") + QString::fromStdString(GetParam()));
    const QStringList pictures = caseFolder.entryList({QStringLiteral("picture.*")}, QDir::Files);
    // Exactly one picture is required, because the test later takes the first entry of the list.
    ASSERT_EQ(pictures.size(), 1);
    QFile message(caseFolder.filePath(QStringLiteral("message.txt")));
    ASSERT_TRUE(message.open(QIODevice::ReadOnly));
    const int expected = message.readAll().trimmed().toInt();

    // A good picture is loaded first so that the panes and the info text hold something that a
    // failed load could spoil.
    files.write("good.png", PictureFile(colourful(5, 5), Z_freeimage::FormatPng));
    auto lab = open();
    load(*lab, files.at("good.png"));
    const QString info = lab->txtInfo()->toPlainText();
    // The decoder is switched only after the good load, which needs the working one. Folders
    // without a decoder file run the damaged picture through the normal program.
    if (caseFolder.exists(QStringLiteral("decoder")))
        lab->setDecoderProgram(caseFolder.filePath(QStringLiteral("decoder")));
    load(*lab, caseFolder.filePath(pictures[0]));
    // One message and no more: a failure must not be reported a second time further along.
    EXPECT_EQ(ShownTitles(box), QStringList{TitleOf(expected)});
    EXPECT_EQ(lab->txtInfo()->toPlainText(), info);
    EXPECT_EQ(lab->pcxPicture(0)->pixmap().toImage().convertToFormat(QImage::Format_RGB32), colourful(5, 5));
}

// Called while GoogleTest registers its tests, before any fixture exists, so it may use nothing
// from PcxLabTest. A new folder under damaged becomes a new test without a change to the code.
std::vector<std::string> damagedCases()
{
    std::vector<std::string> names;
    for (const QString &name : QDir(QStringLiteral(QUARLIND_FIXTURES_DIR "/images/damaged")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        names.push_back(name.toStdString());
    return names;
}

// The folder name becomes the test name, and GoogleTest accepts only letters, digits and
// underscores there, so fixture folders must be named accordingly.
INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedImages, ::testing::ValuesIn(damagedCases()),
                         [](const ::testing::TestParamInfo<std::string> &info) { return info.param; });

}
