// The message box: geometry from the text and buttons, colour bands, results and keys.
#include "MessageCatalogue.h"
#include "ProcessState.h"
#include "AppGlobals.h"
#include "frmMess.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Checks the message box from its plain helper functions up to the real window. Layout, captions
// and colours are tested by comparing returned numbers and painted pixels. The window tests fill
// the Msg fields of an AppGlobals first, build a frmMess on it, send a click, a key or a close
// request, and read the answer back from MsgResult and MsgResultIndex. The last test goes through
// ShowMessage instead, which blocks while the box is open, so a timer callback does the looking
// and the clicking from inside.
struct LayoutCase {
    const char *name;
    int textWidth, textHeight;
    // Pixel widths of the caption texts, one per button; the button widths are derived from these.
    QList<int> captions;
    // One top serves the whole row; the lefts and widths below run parallel to the captions.
    int width, height, titleWidth, top;
    QList<int> lefts, widths;
};
// GoogleTest finds this overload through the namespace of the type and prints the case name
// instead of raw bytes when a case fails.
void PrintTo(const LayoutCase &c, std::ostream *os) { *os << c.name; }


class MessLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MessLayout, SizesTheWindowAndCentresTheRow)
{
    const LayoutCase &c = GetParam();
    const MessBoxLayout layout = LayoutMessBox(c.textWidth, c.textHeight, c.captions);
    EXPECT_EQ(layout.windowWidth, c.width);
    EXPECT_EQ(layout.windowHeight, c.height);
    EXPECT_EQ(layout.titleWidth, c.titleWidth);
    EXPECT_EQ(layout.buttonTop, c.top);
    EXPECT_EQ(layout.buttonLefts, c.lefts);
    EXPECT_EQ(layout.buttonWidths, c.widths);
}

// The rows agree with these sums. A button is its caption plus 20, at least 76 wide, with 5
// between buttons: captions 300 and 200 give 320 and 220, at 5 and 5 + 320 + 5 = 330. The window
// is the text plus 90 (500 gives 590) or the row plus 10 (550 gives 560), at least 451. The height
// is the text plus 92 (40 gives 132), at least 118, and the buttons sit 33 above the bottom. The
// title is at least 555 wide.
INSTANTIATE_TEST_SUITE_P(EdgeCases, MessLayout, ::testing::Values(
    // 225.5 - 81 = 144.5 rounds half to even.
    LayoutCase{"OkCancelShortText", 200, 13, {20, 40}, 451, 118, 555, 85, {144, 225}, {76, 76}},
    LayoutCase{"WideCaptionGetsTwentyMore", 200, 13, {90}, 451, 118, 555, 85, {168}, {110}},
    LayoutCase{"WideTextWidensWindowAndTitle", 500, 13, {20}, 590, 118, 590, 85, {254}, {76}},
    LayoutCase{"TallTextLowersButtons", 100, 40, {20}, 451, 132, 555, 99, {185}, {76}},
    LayoutCase{"RowWiderThanWindow", 100, 13, {300, 200}, 560, 118, 555, 85, {5, 330}, {320, 220}},
    LayoutCase{"NoButtons", 100, 13, {}, 451, 118, 555, 85, {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MessButtons, CaptionsStopAtTheFirstEmptyOne)
{
    // The two underscores enclose an empty caption, which ends the list, so Cancel is dropped.
    EXPECT_EQ(MessButtonCaptions(QStringLiteral("OK__Cancel")), QStringList{QStringLiteral("OK")});
    // Underscores split the captions and spaces do not, so "Next Step" stays one button.
    EXPECT_EQ(MessButtonCaptions(QStringLiteral("Next Step_Continue_Break")).size(), 3);
    EXPECT_TRUE(MessButtonCaptions(QString()).isEmpty());
}

TEST(MessColours, SevenNumbersPaintLikeBlueWithAWhiteTitle)
{
    const MessColourScheme blue = ColourSchemeFor(QStringLiteral("blu"));
    const MessColourScheme custom = ColourSchemeFor(QStringLiteral("1_0_0_255_3_3_3"));
    // The tuples compare the seven painting values in one go; the title colour is left out because
    // it is where the two schemes differ.
    EXPECT_EQ(std::tie(custom.direction, custom.red, custom.green, custom.blue, custom.stepRed, custom.stepGreen,
                       custom.stepBlue),
              std::tie(blue.direction, blue.red, blue.green, blue.blue, blue.stepRed, blue.stepGreen, blue.stepBlue));
    EXPECT_EQ(std::tie(custom.titleRed, custom.titleGreen, custom.titleBlue), std::make_tuple(255, 255, 255));
    EXPECT_EQ(blue.titleRed, 200);
    // Too few numbers, an unknown word and an empty string end in the same grey scheme rather than
    // in an error.
    for (const char *grey : {"1_2_3", "nope", ""}) {
        const MessColourScheme s = ColourSchemeFor(QString::fromLatin1(grey));
        EXPECT_EQ(std::make_tuple(s.direction, s.red, s.stepRed), std::make_tuple(1, 45, 2)) << grey;
    }
}

TEST(MessColours, BandsAreStepPlusOneWideFromPixelOneAndClamp)
{
    QImage image(451, 40, QImage::Format_RGB32);
    // White marks the pixels that the painting leaves alone.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read back.
        QPainter painter(&image);
        PaintForm(painter, 451, 40, 1, 0, 0, 254, 3, 3, 3);
    }
    EXPECT_EQ(image.pixelColor(0, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(1, 5), QColor(0, 0, 254));
    EXPECT_EQ(image.pixelColor(5, 18), QColor(0, 0, 254));  // step 4: the first band is pixels 1..5
    // One step further, red and green go from 0 to 3, while blue would reach 254 + 3 = 257 and
    // stops at 255.
    EXPECT_EQ(image.pixelColor(6, 5), QColor(3, 3, 255));   // clamped
    EXPECT_EQ(image.pixelColor(6, 19), QColor(Qt::white));  // the title band is 19 rows
}

class MessBoxWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        g.MsgTitle = QStringLiteral("Unsaved Changes");
        // Each ^ becomes a line break in the label, so two in a row leave an empty line.
        g.MsgText = QStringLiteral("First^^Third");
        g.MsgButtons = QStringLiteral("OK_Cancel");
        g.MsgColour = QStringLiteral("whi");
        // Starts at 0 so that the 1 found after building the box is known to come from the box.
        g.MsgIcon = 0;
    }
    AppGlobals g;
};

TEST_F(MessBoxWindow, BuildsFromTheFieldsAndAnswersThePressedButton)
{
    // A leftover answer from an earlier box; building the new one has to clear it, or a caller
    // could take it for the reply.
    g.MsgResult = QStringLiteral("old");
    frmMess box(g);
    EXPECT_EQ(g.MsgIcon, 1);
    EXPECT_TRUE(g.MsgResult.isEmpty());
    EXPECT_EQ(box.findChild<QLabel *>(QStringLiteral("lblTitle"))->text(), QStringLiteral("      Unsaved Changes"));
    EXPECT_EQ(box.findChild<QLabel *>(QStringLiteral("lblTEXT"))->text(), QStringLiteral("First\n\nThird"));
    ASSERT_EQ(box.buttons().size(), 2);
    // The object name runs ahead of the answer: the second button is cmdButton_3 but reports index
    // 2.
    EXPECT_EQ(box.buttons()[1]->objectName(), QStringLiteral("cmdButton_3"));
    box.buttons()[1]->click();
    EXPECT_EQ(g.MsgResult, QStringLiteral("Cancel"));
    EXPECT_EQ(g.MsgResultIndex, 2);
    // Even Cancel ends the dialog as Accepted, so callers must tell the buttons apart by
    // MsgResult, not by the dialog code.
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

// Esc answers with the button that stops the question ("File Already Exists", the SystemSafe and
// step questions of the macro words, the unsaved-changes question), else OK, or the only one; where
// none stops, it is ignored.
TEST_F(MessBoxWindow, EscAnswersWithTheButtonThatStops)
{
    // The index counts from 1; 0 with an empty answer means that the box must stay open.
    const struct {
        const char *buttons, *answer;
        int index;
    } cases[] = {
        {"Overwrite_Cancel", "Cancel", 2}, {"Continue_Break", "Break", 2}, {"Next Step_Continue_Break", "Break", 3},
        {"OK_Cancel", "Cancel", 2},        {"Yes_No", "No", 2},           {"Yes_No_Cancel", "Cancel", 3},
        {"OK", "OK", 1},
        {"Save_Discard", "", 0},
        // The welcome box: OK dismisses it, the others lead elsewhere.
        {"OK_Read Help_Options_Don't Show This Again", "OK", 1},
        {"Read Help_OK_Options", "OK", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.buttons);
        g.MsgButtons = QString::fromLatin1(c.buttons);
        // The cases share one AppGlobals, so the answer of the previous case is wiped before the
        // next box.
        g.MsgResult.clear();
        g.MsgResultIndex = 0;
        frmMess box(g);
        box.show();
        box.activateWindow();
        // Lets the show and the activation take effect, so that a button can have the focus before
        // the key is sent.
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box, Qt::Key_Escape);
        EXPECT_EQ(g.MsgResult, QString::fromLatin1(c.answer));
        EXPECT_EQ(g.MsgResultIndex, c.index);
        EXPECT_EQ(box.isVisible(), c.index == 0);
    }
}

// Keys on the focused control and the window's close request, as a person gives them: Return presses
// the default button, Esc and the close answer the button that stops and nothing elsewhere.
struct MessKeyCase {
    const char *name;
    // The default button is named by its caption; an empty string leaves the first button as the
    // default.
    const char *buttons, *defaultButton;
    Qt::Key key;  // Qt::Key_unknown: the window's close request
    const char *answer;  // "" when the box stays open
};
void PrintTo(const MessKeyCase &c, std::ostream *os) { *os << c.name; }

// Takes the parameter through WithParamInterface because MessBoxWindow already derives from
// ::testing::Test, which TestWithParam would bring in a second time.
class MessBoxKeys : public MessBoxWindow, public ::testing::WithParamInterface<MessKeyCase> {};

TEST_P(MessBoxKeys, AnswerAsAPersonExpects)
{
    const MessKeyCase &c = GetParam();
    g.MsgButtons = QString::fromLatin1(c.buttons);
    g.MsgDefault = QString::fromLatin1(c.defaultButton);
    frmMess box(g);
    box.show();
    box.activateWindow();
    QApplication::processEvents();
    if (c.key == Qt::Key_unknown)
        box.close();
    else
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, c.key);
    const QString answer = QString::fromLatin1(c.answer);
    EXPECT_EQ(g.MsgResult, answer);
    EXPECT_EQ(box.isVisible(), answer.isEmpty());
    if (!answer.isEmpty()) {
        // indexOf counts from 0 and the result from 1: in "OK_Save_Cancel", Cancel is found at 2
        // and must answer 3.
        EXPECT_EQ(g.MsgResultIndex, MessButtonCaptions(g.MsgButtons).indexOf(answer) + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, MessBoxKeys, ::testing::Values(
    MessKeyCase{"ReturnPressesTheFirstButtonByDefault", "OK_Cancel", "", Qt::Key_Return, "OK"},
    MessKeyCase{"ReturnPressesTheButtonThatKeepsTheEdits", "OK_Save_Cancel", "Save", Qt::Key_Return, "Save"},
    MessKeyCase{"ReturnPressesCancelWhereItIsTheDefault", "OK_Cancel", "Cancel", Qt::Key_Return, "Cancel"},
    MessKeyCase{"EscAnswersCancel", "OK_Save_Cancel", "Save", Qt::Key_Escape, "Cancel"},
    MessKeyCase{"EscAnswersCancelAfterOtherButtons", "Save All_Discard_Cancel", "", Qt::Key_Escape, "Cancel"},
    MessKeyCase{"EscAnswersBreakWithoutCancel", "Next Step_Continue_Break", "", Qt::Key_Escape, "Break"},
    MessKeyCase{"EscIsIgnoredWhereNoButtonStops", "Restore_Discard_Later", "", Qt::Key_Escape, ""},
    MessKeyCase{"CloseAnswersCancel", "Close All_Save All_Cancel", "Save All", Qt::Key_unknown, "Cancel"},
    MessKeyCase{"CloseIsIgnoredWithoutCancel", "Restore_Discard_Later", "", Qt::Key_unknown, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// Unlike a box whose buttons offer no way to stop, a box with no buttons must give in to Esc, as
// nothing in it could be pressed.
TEST_F(MessBoxWindow, BoxWithoutButtonsClosesOnEscWithAnEmptyResult)
{
    g.MsgButtons.clear();
    frmMess box(g);
    box.show();
    QApplication::processEvents();
    EXPECT_TRUE(box.buttons().isEmpty());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Delivered straight to the box, as there is no button to take the focus; sendEvent returns
    // after handling, so the event can live on the stack.
    QApplication::sendEvent(&box, &esc);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(g.MsgResult, QString());
    EXPECT_EQ(g.MsgResultIndex, 0);
}

// The real box, shown modally by ShowMessage: the window system and screen readers see the
// message's title, and Ctrl+C copies the title and the text with its line breaks.
TEST(MessBoxShown, TitlesTheWindowAndCopiesTitleAndTextOnCtrlC)
{
    InstallMessageBox();
    // Known contents, so that the copied text can't be a leftover on the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QString windowTitle, copied, titleName, textName, iconName;
    // Queued before ShowMessage blocks; it runs once the event loop of the modal box turns.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<frmMess *>(QApplication::activeModalWidget());
        if (!box)
            return;
        windowTitle = box->windowTitle();
        titleName = box->findChild<QLabel *>(QStringLiteral("lblTitle"))->accessibleName();
        textName = box->findChild<QLabel *>(QStringLiteral("lblTEXT"))->accessibleName();
        iconName = box->findChild<QLabel *>(QStringLiteral("imgIcon"))->accessibleName();
        QWidget *focused = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier);
        copied = QApplication::clipboard()->text();
        // Comes last because the click ends the modal loop and lets ShowMessage return.
        QTest::mouseClick(box->buttons().at(0), Qt::LeftButton);
    });
    AppGlobals g;
    const QString answer = ShowMessage(g, 130, QStringLiteral("/home/me/user.ini"), QStringLiteral("Disk full"));
    ResetProcessState();  // the real box goes with the rest of the process state

    EXPECT_EQ(answer, QStringLiteral("OK"));
    EXPECT_EQ(windowTitle, QStringLiteral("Settings Error"));
    EXPECT_EQ(copied, QStringLiteral("Settings Error\nCouldn't save the settings to:\n\n/home/me/user.ini\n\nDisk full"));
    EXPECT_EQ(titleName, QStringLiteral("Settings Error"));
    EXPECT_EQ(textName, QStringLiteral("Couldn't save the settings to:\n\n/home/me/user.ini\n\nDisk full"));
    EXPECT_EQ(iconName, QStringLiteral("Error"));
}

}
