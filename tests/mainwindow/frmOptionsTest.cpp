// The Options window: loading, the limit boxes, the comment characters, the colour pickers, presets,
// both Apply buttons with the exact user.ini they leave, file associations and the game check.
#include "ClassicSheetHook.h"
#include "ColourReference.h"
#include "EditorModes.h"
#include "CommonDialogs.h"
#include "EditorGlobals.h"
#include "FileListBox.h"
#include "QsciEditor.h"
#include "ScriptedDialogs.h"
#include "ScriptedMessages.h"
#include "StandInGame.h"
#include "TestProgramFolder.h"
#include "a_Settings.h"
#include "AppGlobals.h"
#include "frmOptions.h"
#include "frmmain.h"
#include "UserSettingsState.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Reads one file from the options fixtures folder. A file that can't be opened gives an empty
// array instead of an error, so a wrong name shows up later as a failed comparison.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(QUARLIND_FIXTURES_DIR "/options/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text with each piece replaced; a piece that is not there exactly once fails the test.
QByteArray replaced(QByteArray text, std::initializer_list<std::pair<const char *, const char *>> edits)
{
    // The edits run in order over text that earlier edits have already changed, so the count for a
    // piece sees their results. A wrong count is recorded but does not stop the loop, and the
    // comparison that follows then shows the whole difference.
    for (const auto &[from, to] : edits) {
        EXPECT_EQ(text.count(from), 1) << from;
        text.replace(from, to);
    }
    return text;
}

// Scripted open and colour dialogs: each records what it was asked and gives a set answer.
class ScriptedCommonDialogs {
public:
    // The answers stay set until a test changes them, so several dialogs in a row can receive the
    // same one. The counters let a test tell a dialog that was cancelled from one that was not
    // opened.
    QString openAnswer;    // empty: cancelled
    // Zero is a real colour (black), so cancelling needs a value outside the colour range.
    int colorAnswer = -1;  // negative: cancelled
    int openShown = 0, colorShown = 0, colorSeed = -1;
    CommonDialogs::OpenRequest openRequest;

private:
    // Both handlers capture this, so the object has to stay where it was built. They are declared
    // after the answers and records they use, which are therefore built before them and destroyed
    // after them.
    ScopedSeam<decltype(Seams::openDialog)> m_open{
        TheProcessState().seams.openDialog, [this](QWidget *, const CommonDialogs::OpenRequest &request) {
            ++openShown;
            openRequest = request;
            return openAnswer;
        }};
    // The colour travels both ways through the reference: on entry it is the colour the dialog
    // would start from, on return the chosen one. A cancelled dialog returns false and leaves it
    // untouched.
    ScopedSeam<decltype(Seams::colorDialog)> m_color{TheProcessState().seams.colorDialog, [this](QWidget *, int &colour) {
        ++colorShown;
        colorSeed = colour;
        if (colorAnswer < 0)
            return false;
        colour = colorAnswer;
        return true;
    }};
};

// The main window loaded from the fixture's user.ini, as at its first activation, and the Options
// window opened over it.
class Options : public ::testing::Test {
protected:
    // The members are already built when this body runs, so main was constructed on a g without
    // the user's settings. The file has to be in the data folder before LoadUserSettings reads it,
    // and that call gets main as well as g.
    Options()
    {
        g.AppFolder = folder.path();
        g.DataFolder = folder.dataPath();
        FillSyntaxColourArrays(g);
        folder.write(QStringLiteral("data/user.ini"), original);
        EditorGlobals editorGlobals;
        LoadUserSettings(g, g, g, g, g, editorGlobals, main);
    }
    // Builds a new window from the present state of g and main, so a second call shows what an
    // Apply left behind. The old window is destroyed after the new one is built, and pointers
    // taken from it by child() are then no longer valid.
    void open() { dialog = std::make_unique<frmOptions>(g, g, g, main); }
    template <class T>
    T *child(const QString &name) const
    {
        // Controls are found by object name and type together. A miss is recorded with the name
        // and null is returned, so the name given must match one the dialog really sets.
        T *found = dialog->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Members of a control group are named with their index after an underscore, for example
    // "chkOther_3".
    QCheckBox *box(const char *name, int index) const { return child<QCheckBox>(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index)); }
    QLineEdit *edit(const char *name) const { return child<QLineEdit>(QLatin1String(name)); }
    ColourSwatch *swatch(const char *name, int index) const
    {
        return child<ColourSwatch>(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index));
    }
    QsciEditor *example() const { return child<QsciEditor>(QStringLiteral("txtExample")); }
    QByteArray userIni() const { return folder.read(QStringLiteral("data/user.ini")); }
    // Leaves a box as the focus moving away would.
    static void leave(QLineEdit *box)
    {
        // The event is sent straight to the box and handled before sendEvent returns, so the
        // corrected text can be read at once and the window need not be shown or active.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box, &out);
    }

    // The order of these members matters. The folder comes first because the settings file lives
    // in it, g comes before main because main is built on it, and destruction runs the other way
    // round.
    TestProgramFolder folder;
    // The exact bytes of the starting file. The tests compare the file after Apply with this,
    // either unchanged or with named edits.
    const QByteArray original = fixture("user.ini");
    AppGlobals g;
    frmmain main{g};
    ScriptedMessages messages;
    ScriptedCommonDialogs dialogs;
    // Declared last so that it is destroyed first, while the g and main it was given still exist.
    std::unique_ptr<frmOptions> dialog;
};

TEST_F(Options, LoadsEverySettingAndLeavesTheActionBoxesClear)
{
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Quarlind - Options"));
    // The expected ticks follow the fixture, apart from boxes such as 1 and 3, which show the file
    // associations registered on the desktop, and 0, which asks for the window position to be
    // saved. With nothing registered, 1 and 3 start clear.
    const bool others[11] = {false, false, true, false, false, true, true, true, false, false, false};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(box("chkOther", i)->isChecked(), others[i]) << i;
    EXPECT_TRUE(child<QCheckBox>(QStringLiteral("chkSortComList"))->isChecked());
    const std::pair<const char *, const char *> texts[] = {
        {"txtMarginSize", "37"}, {"txtUndoLimit", "250"}, {"txtFindMax", "20"}, {"txtReplaceMax", "9"},
        {"txtProjectMax", "7"}, {"txtRecentMax", "12"}, {"txtline", "~"}, {"txtSearch", "@"},
        {"txtRndPath", "/games/rnd/rocksndiamonds"}};
    for (const auto &[name, text] : texts)
        EXPECT_EQ(edit(name)->text(), QLatin1String(text)) << name;
    const int quick[10] = {1, 0, 1, 0, 1, 0, 1, 0, 1, 1}, autoComp[4] = {0, 1, 0, 1}, nags[5] = {1, 0, 1, 0, 0};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(box("chkQuickEle", i)->isChecked(), quick[i] == 1) << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(box("chkAutoComp", i)->isChecked(), autoComp[i] == 1) << i;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(box("chkNag", i)->isChecked(), nags[i] == 1) << i;

    // Colours: swatches, style boxes and the example editor's items.
    const int fore[9] = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009};
    // Classes 0, 1, 3, 5 and 7 have the same background as the window colour checked below, and
    // the other four have their own. The test that changes the window colour depends on this mix.
    const int back[9] = {15790320, 15790320, 2003, 15790320, 2005, 15790320, 2007, 15790320, 2009};
    // A style is a set of bits: Check1 shows bit 1 and Check2 shows bit 2. Style 3 ticks both
    // boxes, style 2 ticks Check2 alone, and 0 ticks neither.
    const int styles[9] = {1, 2, 3, 0, 2, 0, 0, 0, 1};
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(swatch("picFontColour", c)->colour(), fore[c]) << c;
        EXPECT_EQ(swatch("picBackColour", c)->colour(), back[c]) << c;
        EXPECT_EQ(box("Check1", c)->isChecked(), (styles[c] & 1) != 0) << c;
        EXPECT_EQ(box("Check2", c)->isChecked(), (styles[c] & 2) != 0) << c;
        EXPECT_EQ(example()->GetColor(g.SyntaxColours.ColourItems[c]), fore[c]) << c;
        EXPECT_EQ(example()->GetColor(g.SyntaxColours.BackItems[c]), back[c]) << c;
        EXPECT_EQ(example()->GetFontStyle(g.SyntaxColours.FontStyleItems[c]), styles[c]) << c;
    }
    // Swatch 9 is the window colour and goes with editor item 0. Swatch 11 is the highlighted line
    // and goes with item 30.
    EXPECT_EQ(swatch("picFontColour", 9)->colour(), 15790320);
    EXPECT_EQ(example()->GetColor(0), 15790320);
    EXPECT_EQ(swatch("picFontColour", 11)->colour(), 12345678);
    EXPECT_EQ(example()->GetColor(30), 12345678);
    // Swatches 9 and 11 stand for a single colour, so their background partners are hidden, while
    // 10 is the media list and has both. The test asks isHidden because the window has not been
    // shown, and isVisible would be false for every control in it.
    EXPECT_TRUE(swatch("picBackColour", 9)->isHidden());
    EXPECT_TRUE(swatch("picBackColour", 11)->isHidden());
    EXPECT_FALSE(swatch("picBackColour", 10)->isHidden());
    EXPECT_EQ(example()->FontName(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_DOUBLE_EQ(example()->FontSize(), 11.5);
    const QFont button = child<QPushButton>(QStringLiteral("cmdFont"))->font();
    EXPECT_EQ(button.family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_DOUBLE_EQ(button.pointSizeF(), 11.5);

    EXPECT_EQ(swatch("picFontColour", 10)->colour(), 4210752);
    EXPECT_EQ(swatch("picBackColour", 10)->colour(), 14544639);
    const auto *sample = child<QPlainTextEdit>(QStringLiteral("txtExample2"));
    EXPECT_EQ(sample->toPlainText(), QStringLiteral("RocksDoor.pcx\nRocksElements.pcx"));
    EXPECT_EQ(sample->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_DOUBLE_EQ(sample->font().pointSizeF(), 8.25);
    EXPECT_TRUE(sample->font().bold());
    EXPECT_FALSE(sample->font().italic());
    // The settings keep red in the lowest byte. 14544639 is 0xDDEEFF, so the palette has to show
    // red 255, green 238 and blue 221, which is why the number is converted before it is compared
    // with a QColor.
    EXPECT_EQ(sample->palette().color(QPalette::Base), ColourFromReference(14544639));

    EXPECT_EQ(example()->Language(), QStringLiteral("GFX"));
    EXPECT_EQ(example()->GetLine(0), QStringLiteral("#----- Commented Text --------"));
    // The key is padded to 40 characters: "yamyam.moving.left:" has 19, so 21 blanks follow and
    // the file name starts right after them.
    EXPECT_EQ(example()->GetLine(2), QStringLiteral("yamyam.moving.left:").leftJustified(40) + QStringLiteral("NewYamyam.pcx"));
    EXPECT_EQ(example()->GetLine(9), QStringLiteral("toon_1:").leftJustified(40) + QStringLiteral("Toon1.pcx"));
    EXPECT_EQ(example()->HighlightedLine(), 2);
    auto *style = child<QComboBox>(QStringLiteral("cmbStyle"));
    // A scheme loaded from the user's settings is not one of the entries, so nothing is selected
    // and the placeholder "User" shows in its place.
    EXPECT_EQ(style->currentText(), QString());
    EXPECT_EQ(style->placeholderText(), QStringLiteral("User"));
    EXPECT_EQ(style->count(), 3);
    EXPECT_TRUE(child<QPlainTextEdit>(QStringLiteral("Text3"))->isHidden());
}

// One limit box, the text typed into it and the text that must be left there once the focus has
// gone. The name becomes the name of the test.
struct ClampCase {
    const char *name;
    const char *box;
    const char *typed, *left;
};
// GoogleTest finds this by argument lookup, so it has to be in the same namespace as the type.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ClampCase &c, std::ostream *os) { *os << c.name; }

// Each case gets the whole Options fixture, with its own folder, main window and settings.
class LimitBox : public Options, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(LimitBox, IsCorrectedWhenItLosesTheFocus)
{
    const ClampCase &c = GetParam();
    open();
    QLineEdit *target = edit(c.box);
    target->setText(QLatin1String(c.typed));
    // setText alone corrects nothing; the correction is tied to the focus-out event that leave()
    // sends.
    leave(target);
    EXPECT_EQ(target->text(), QLatin1String(c.left));
}

// Text that is too long goes to the maximum whatever number it holds: "-1000" in the undo box
// gives 9999, though "-5" gives -1. Otherwise the leading number counts, so "40x" is 40, and text
// without one counts as 0. That is why "abc" becomes 10 in the recent box, which starts at 10, and
// stays in the undo box, whose range from -1 to 9999 holds 0. A value on a bound is written back
// as a plain number ("010" to "10"), and one inside the range keeps its text.
INSTANTIATE_TEST_SUITE_P(Bounds, LimitBox, ::testing::Values(
    ClampCase{"RecentBelowMinimum", "txtRecentMax", "5", "10"},
    ClampCase{"RecentAboveMaximum", "txtRecentMax", "250", "200"},
    ClampCase{"RecentTooLong", "txtRecentMax", "1234", "200"},
    ClampCase{"RecentNoNumber", "txtRecentMax", "abc", "10"},
    ClampCase{"RecentInRangeStays", "txtRecentMax", "150", "150"},
    ClampCase{"UndoNoNumberLiesInRange", "txtUndoLimit", "abc", "abc"},
    ClampCase{"UndoBelowMinusOne", "txtUndoLimit", "-5", "-1"},
    ClampCase{"UndoAtItsMaximum", "txtUndoLimit", "9999", "9999"},
    ClampCase{"UndoTooLongNegative", "txtUndoLimit", "-1000", "9999"},
    ClampCase{"MarginBoundIsRewrittenTrimmed", "txtMarginSize", "010", "10"},
    ClampCase{"MarginLeadingNumber", "txtMarginSize", "40x", "40x"},
    ClampCase{"FindAtMinimumWithBlank", "txtFindMax", "3 ", "3"},
    ClampCase{"FindAboveMaximum", "txtFindMax", "51", "50"},
    ClampCase{"ReplaceTooLong", "txtReplaceMax", "100", "50"},
    ClampCase{"ProjectInRange", "txtProjectMax", "7", "7"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Options, CommentCharactersAreOneVisibleCharacterAndDiffer)
{
    open();
    QLineEdit *line = edit("txtline"), *search = edit("txtSearch");
    // The search box holds "@" meanwhile, so none of these cases is decided by the two being
    // equal. "#" is refused although it is one visible character; "*" shows that an acceptable one
    // stays.
    const std::pair<const char *, const char *> lineCases[] = {{"##", "-"}, {"", "-"}, {" ", "-"}, {"#", "-"}, {"*", "*"}};
    for (const auto &[typed, left] : lineCases) {
        line->setText(QLatin1String(typed));
        leave(line);
        EXPECT_EQ(line->text(), QLatin1String(left)) << '"' << typed << '"';
    }
    // The search box falls back to "=", not to the "-" of the line box, so the two fallbacks can't
    // collide.
    search->setText(QStringLiteral("ab"));
    leave(search);
    EXPECT_EQ(search->text(), QStringLiteral("="));
    // Equal characters: the line box keeps "-", the search box then gives way.
    line->setText(QStringLiteral("-"));
    search->setText(QStringLiteral("-"));
    // Leaving the line box corrects that box and not the other, so the search box still holds "-"
    // until it is left in its turn.
    leave(line);
    EXPECT_EQ(line->text(), QStringLiteral("-"));
    leave(search);
    EXPECT_EQ(search->text(), QStringLiteral("="));
}

TEST_F(Options, F1OpensNoHelpHere)
{
    int help = 0;
    // A counting handler stands in for the help command, so the test can prove that F1 did not
    // reach it.
    main.setCommandHandler(Cmd::contexthelp, [&help] { ++help; });
    open();
    dialog->show();
    // Key events go to the application's focus widget, which is null until the window is active.
    // ASSERT ends the test here, because the lines below would otherwise send keys to nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QLineEdit *path = edit("txtRndPath");
    path->setFocus();
    // The box is emptied so that the "a" typed later is its whole text, which also shows that F1
    // left no character behind.
    path->clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    // Other keys still reach the focused control.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    EXPECT_EQ(path->text(), QStringLiteral("a"));
    // keyClick tries the shortcuts before it delivers a key, while sendEvent hands the press
    // straight to the control. F1 must stay without effect by both routes.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(edit("txtRndPath"), &f1);
    EXPECT_EQ(help, 0);
}

TEST_F(Options, SwatchesAndStyleBoxesEditTheExampleAndWindowColourCarriesFollowers)
{
    open();
    // A cancelled colour dialog changes nothing.
    swatch("picFontColour", 3)->MouseUp();
    // The dialog was opened on the swatch's own colour, 1004 from the fixture. It was cancelled
    // because colorAnswer still has its negative starting value.
    EXPECT_EQ(dialogs.colorSeed, 1004);
    EXPECT_EQ(example()->GetColor(g.SyntaxColours.ColourItems[3]), 1004);

    // From here the dialogs are accepted, and the answer holds until it is set again.
    dialogs.colorAnswer = 0x00AA11;
    swatch("picFontColour", 3)->MouseUp();
    EXPECT_EQ(swatch("picFontColour", 3)->colour(), 0x00AA11);
    EXPECT_EQ(example()->GetColor(g.SyntaxColours.ColourItems[3]), 0x00AA11);
    dialogs.colorAnswer = 0x2233;
    swatch("picBackColour", 2)->MouseUp();
    EXPECT_EQ(example()->GetColor(g.SyntaxColours.BackItems[2]), 0x2233);
    // The answer is still 0x2233 from the swatch before, so the highlighted line takes that same
    // colour.
    swatch("picFontColour", 11)->MouseUp();
    EXPECT_EQ(example()->GetColor(30), 0x2233);

    // Each click flips one bit and leaves the other alone. Class 3 starts at style 0 and goes to
    // 2, then 3; class 2 starts at 3 and drops to 1 when Check2 is unticked.
    box("Check2", 3)->click();
    EXPECT_EQ(example()->GetFontStyle(g.SyntaxColours.FontStyleItems[3]), 2);
    box("Check1", 3)->click();
    EXPECT_EQ(example()->GetFontStyle(g.SyntaxColours.FontStyleItems[3]), 3);
    box("Check2", 2)->click();
    EXPECT_EQ(example()->GetFontStyle(g.SyntaxColours.FontStyleItems[2]), 1);

    // Backgrounds that showed the old window colour follow the new one; the others stay.
    dialogs.colorAnswer = 0x123456;
    // The old window colour is 15790320. Followers are picked by comparing their background with
    // that value, so it has to be known until they have been changed.
    swatch("picFontColour", 9)->MouseUp();
    EXPECT_EQ(example()->GetColor(0), 0x123456);
    // Classes 0, 1, 3, 5 and 7 showed the old window colour and take 0x123456. Class 2 keeps the
    // 0x2233 chosen above, and 4, 6 and 8 keep their fixture colours.
    const int back[9] = {0x123456, 0x123456, 0x2233, 0x123456, 2005, 0x123456, 2007, 0x123456, 2009};
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(swatch("picBackColour", c)->colour(), back[c]) << c;
        EXPECT_EQ(example()->GetColor(g.SyntaxColours.BackItems[c]), back[c]) << c;
    }
    EXPECT_EQ(swatch("picFontColour", 9)->colour(), 0x123456);

    // With red in the lowest byte, 0x0000FF is pure red. Reading the bytes the other way round
    // would show blue and fail the last check.
    dialogs.colorAnswer = 0x0000FF;
    swatch("picFontColour", 10)->MouseUp();
    swatch("picBackColour", 10)->MouseUp();
    EXPECT_EQ(dialog->colours().MediaListColour, 0x0000FF);
    EXPECT_EQ(child<QPlainTextEdit>(QStringLiteral("txtExample2"))->palette().color(QPalette::Base), QColor(Qt::red));
}

// The font dialog over the options window: the window takes no input meanwhile, and is not greyed.
TEST_F(Options, WhileTheFontDialogIsUpTheOptionsWindowTakesNoInputAndStaysUngreyed)
{
    open();
    QLineEdit *field = edit("txtRndPath");
    const QString before = field->text();
    // Starts as true so that the test fails if the font dialog is not opened at all, since the
    // handler is the one place that can make it false.
    bool greyed = true;
    ScopedSeam<decltype(Seams::fontDialog)> fonts{TheProcessState().seams.fontDialog, [&](QFont &, bool) {
        greyed = !dialog->isEnabled();
        // Typed while the dialog counts as open. The window has to swallow the key although it is
        // still enabled.
        QTest::keyClicks(field, QStringLiteral("x"));
        // False means cancelled, so the font itself stays as it was and what is tested is the
        // blocking of input.
        return false;
    }};
    QTest::mouseClick(child<QPushButton>(QStringLiteral("cmdFont")), Qt::LeftButton);
    EXPECT_FALSE(greyed);
    EXPECT_EQ(field->text(), before);
    // The same key sent again after the dialog has closed proves that the block was lifted, and
    // that the earlier key was held back by the block and not by the field.
    QTest::keyClicks(field, QStringLiteral("x"));
    EXPECT_EQ(field->text(), before + u'x') << "the window takes input again";
}

TEST_F(Options, CopyMainStyleTakesTheFontAsTheButtonShowsIt)
{
    // Takes over the font dialog for this test. With no fontAnswer set it behaves as cancelled.
    ScriptedDialogs fonts;
    open();
    child<QPushButton>(QStringLiteral("cmdFont"))->click();  // cancelled
    EXPECT_EQ(fonts.fontShown, 1);
    EXPECT_TRUE(fonts.fixedPitchOnly);
    EXPECT_EQ(fonts.seededFont.family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_DOUBLE_EQ(fonts.seededFont.pointSizeF(), 11.5);
    EXPECT_DOUBLE_EQ(example()->FontSize(), 11.5);
    EXPECT_TRUE(dialog->isEnabled());

    // A 24-point font is too big for the button: it takes the face only.
    QFont big(QStringLiteral("Liberation Mono"));
    // The example takes all 24 points, while the button keeps its previous 11.5 and changes its
    // family alone.
    big.setPointSizeF(24);
    big.setBold(true);
    fonts.fontAnswer = big;
    // Calls the handler directly, where the cancelled round above went through the button.
    dialog->cmdFont_Click();
    EXPECT_EQ(example()->FontName(), QStringLiteral("Liberation Mono"));
    EXPECT_DOUBLE_EQ(example()->FontSize(), 24);
    const QFont button = child<QPushButton>(QStringLiteral("cmdFont"))->font();
    EXPECT_EQ(button.family(), QStringLiteral("Liberation Mono"));
    EXPECT_DOUBLE_EQ(button.pointSizeF(), 11.5);
    const int styles[9] = {1, 2, 3, 0, 2, 0, 0, 0, 1};
    for (int c = 0; c < 9; ++c)  // bold belongs to each class, not to the font
        EXPECT_EQ(dialog->colours().Classes[c].Style, styles[c]) << c;

    // Copies the main style to the media list. The size comes from the button, so the list gets
    // 11.5 and not the 24 points the example now has.
    child<QPushButton>(QStringLiteral("Command2"))->click();
    const ColourSettings &c = dialog->colours();
    EXPECT_EQ(c.MediaListFontName, QStringLiteral("Liberation Mono"));
    EXPECT_DOUBLE_EQ(c.MediaListFontSize, 11.5);
    EXPECT_EQ(c.MediaListBackColour, 15790320);
    // 1008 is the text colour of class 7 in the fixture, the normal text of the scheme.
    EXPECT_EQ(c.MediaListColour, 1008);
    EXPECT_TRUE(c.MediaListFontBold);  // kept
    EXPECT_EQ(swatch("picFontColour", 10)->colour(), 1008);
    EXPECT_EQ(swatch("picBackColour", 10)->colour(), 15790320);
    EXPECT_EQ(child<QPlainTextEdit>(QStringLiteral("txtExample2"))->font().family(), QStringLiteral("Liberation Mono"));

    // The list font takes bold and italic from its dialog, which offers every font.
    QFont list(QStringLiteral("DejaVu Sans"));
    list.setPointSizeF(10);
    list.setItalic(true);
    fonts.fontAnswer = list;
    dialog->Command1_Click();
    EXPECT_FALSE(fonts.fixedPitchOnly);
    // The dialog starts from the list font as it is now, still bold from the fixture. The chosen
    // font is not bold, so the flag has to go.
    EXPECT_TRUE(fonts.seededFont.bold());
    EXPECT_EQ(dialog->colours().MediaListFontName, QStringLiteral("DejaVu Sans"));
    EXPECT_FALSE(dialog->colours().MediaListFontBold);
    EXPECT_TRUE(dialog->colours().MediaListFontItalic);
}

TEST_F(Options, PresetShowsItsSchemeAndCancelWritesNothing)
{
    open();
    // The colours of an editor in the main window before any preset is chosen. Presets may change
    // the Options window and its example, and nothing outside it until Apply.
    int before[32];
    for (int item = 0; item < 32; ++item)
        before[item] = main.txt(3)->GetColor(item);

    // Preset 1 gives style 1 to classes 0 and 5, style 2 to class 4 and none to the others. Ticks
    // left from the fixture, such as class 2 with both, have to be cleared.
    dialog->cmbStyle_Click(1);
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(box("Check1", c)->isChecked(), c == 0 || c == 5) << c;
        EXPECT_EQ(box("Check2", c)->isChecked(), c == 4) << c;
    }
    EXPECT_EQ(example()->GetColor(0), 7434496);
    EXPECT_EQ(swatch("picBackColour", 4)->colour(), 5592320);

    // A preset replaces the main font and the list font as well as the colours, so the example,
    // the font button and the list sample must follow it.
    dialog->cmbStyle_Click(2);
    const auto *sample = child<QPlainTextEdit>(QStringLiteral("txtExample2"));
    EXPECT_EQ(sample->font().family(), QStringLiteral("Lucida Console"));
    EXPECT_DOUBLE_EQ(sample->font().pointSizeF(), 12);
    EXPECT_EQ(example()->FontName(), QStringLiteral("Lucida Console"));
    EXPECT_EQ(child<QPushButton>(QStringLiteral("cmdFont"))->font().family(), QStringLiteral("Lucida Console"));
    EXPECT_EQ(swatch("picFontColour", 11)->colour(), 15984632);

    // A copy, not a reference: colours() shows the window's live scheme, and comparing that with
    // itself would prove nothing.
    const ColourSettings shown = dialog->colours();
    dialog->cmbStyle_Click(7);  // no such preset
    EXPECT_EQ(dialog->colours(), shown);

    // Cancel has to close the window as rejected, leave the settings file byte for byte as it was,
    // and leave the main editor with the colours it had before.
    child<QPushButton>(QStringLiteral("cmdCancel_1"))->click();
    EXPECT_EQ(dialog->result(), int(QDialog::Rejected));
    EXPECT_EQ(userIni(), original);
    for (int item = 0; item < 32; ++item)
        EXPECT_EQ(main.txt(3)->GetColor(item), before[item]) << item;
}

TEST_F(Options, ColoursApplyWritesTheSchemeAndGivesItToEveryEditorAndList)
{
    open();
    // Applying without a change must reproduce the file exactly, so each colour, font size and
    // True or False has to be written in the form in which it was read.
    child<QPushButton>(QStringLiteral("cmblApply_1"))->click();
    EXPECT_EQ(userIni(), original) << "an unchanged scheme is written back in the same forms";

    dialog->cmbStyle_Click(2);
    // The editors of tabs never used yet take the scheme when they are made.
    ASSERT_FALSE(main.editorMade(5));
    child<QPushButton>(QStringLiteral("cmblApply_1"))->click();
    // The expected file is spliced together: everything before the colour section, the new
    // section, then everything from the next heading on. The blank line that ends the raw text
    // belongs to the section and separates it from that heading.
    const qsizetype start = original.indexOf("[Syntax Colours]"), end = original.indexOf("[QuickElementTemplate]");
    const QByteArray expected = original.left(start) + R"([Syntax Colours]
ElementColour=14945258
ElementBackColour=16777215
ElementStyle=1
ActionColour=4737279
ActionBackColour=16777215
ActionStyle=0
GFXComColour=187
GFXComBackColour=16777215
GFXComStyle=1
SpecialColour=13740871
SpecialBackColour=16777215
SpecialStyle=1
CommentColour=8531107
CommentBackColour=15720181
CommentStyle=2
OperatorsColour=6316032
OperatorsBackColour=16777215
OperatorsStyle=1
LineNumberColour=16777215
LineNumberBackColour=14662893
LineNumberBackStyle=0
NormalColour=13500519
NormalBackColour=16777215
NormalStyle=0
NumbersColour=12463763
NumbersBackColour=16777215
NumbersStyle=1
WindowColour=16777215
HighlightedLineColour=15984632
MainFont=Lucida Console
MainFontSize=12
MediaListBackColour=16777215
MediaListColour=0
MediaListFontName=Lucida Console
MediaListFontSize=12
MediaListFontBold=False
MediaListFontItalic=False

)" + original.mid(end);
    EXPECT_EQ(userIni(), expected);

    // The loop also covers tab 5, whose editor did not exist just before Apply, so it checks both
    // the editors that were updated and those made afterwards with the new scheme.
    for (int t = 0; t < TabCount; ++t) {
        EXPECT_EQ(main.txt(t)->GetColor(g.SyntaxColours.ColourItems[Element]), 14945258) << t;
        EXPECT_EQ(main.txt(t)->GetColor(g.SyntaxColours.BackItems[Comment]), 15720181) << t;
        EXPECT_EQ(main.txt(t)->GetFontStyle(g.SyntaxColours.FontStyleItems[GFXCom]), 1) << t;
        EXPECT_EQ(main.txt(t)->GetColor(30), 15984632) << t;
        EXPECT_EQ(main.txt(t)->FontName(), QStringLiteral("Lucida Console")) << t;
        EXPECT_DOUBLE_EQ(main.txt(t)->FontSize(), 12) << t;
    }
    // The casts give the three lists one common type, which the braced list needs.
    for (QWidget *list : {static_cast<QWidget *>(main.PCXBrowser()), static_cast<QWidget *>(main.rndFileList()),
                          static_cast<QWidget *>(main.extraDir())}) {
        EXPECT_EQ(list->font().family(), QStringLiteral("Lucida Console")) << list->objectName().toStdString();
        // The preset's list background, 16777215, is 0xFFFFFF, which is white in any byte order.
        EXPECT_EQ(list->palette().color(QPalette::Base), QColor(Qt::white)) << list->objectName().toStdString();
    }
}

TEST_F(Options, GeneralApplyWritesItsKeysTheGlobalsAndTheEditorsAtOnce)
{
    open();
    // The same check as for the colours: an untouched page must leave the file byte for byte as it
    // was.
    child<QPushButton>(QStringLiteral("cmblApply_0"))->click();
    EXPECT_EQ(userIni(), original) << "unchanged settings are written back in the same forms";

    box("chkOther", 2)->setChecked(false);
    box("chkOther", 7)->setChecked(false);
    box("chkOther", 8)->setChecked(true);
    box("chkOther", 10)->setChecked(true);
    box("chkOther", 11)->setChecked(true);
    child<QCheckBox>(QStringLiteral("chkSortComList"))->setChecked(false);
    // Clearing the box from code moves no focus, so the correction to "-" that leaving it would
    // bring does not run and Apply meets an empty box.
    edit("txtline")->clear();  // an empty box keeps the stored character
    edit("txtSearch")->setText(QStringLiteral("%"));
    edit("txtMarginSize")->setText(QStringLiteral("50"));
    // The lowest value the box accepts, which must reach the file, g and the editors as it is and
    // not be raised to 0.
    edit("txtUndoLimit")->setText(QStringLiteral("-1"));
    edit("txtRecentMax")->setText(QStringLiteral("1234"));  // never left: Apply corrects it all the same
    edit("txtFindMax")->setText(QStringLiteral("12"));
    edit("txtRndPath")->setText(QStringLiteral("/games/new/rocksndiamonds"));
    box("chkQuickEle", 1)->setChecked(true);
    box("chkAutoComp", 0)->setChecked(true);
    box("chkNag", 4)->setChecked(true);
    child<QPushButton>(QStringLiteral("cmblApply_0"))->click();

    // The pieces are long because numbered keys repeat between sections. Quick elements and nag
    // flags both begin 1, 0, 1, 0 and first differ at key 4, so the quick piece runs past it. The
    // last piece is tied to the heading that follows it for the same reason.
    EXPECT_EQ(userIni(), replaced(original, {{"SpacerWidth=37\n", "SpacerWidth=50\n"},
                                             {"LineCommentSearchChar=@\n", "LineCommentSearchChar=%\n"},
                                             {"SortGotoList=1\n", "SortGotoList=0\n"},
                                             {"UndoLimit=250\n", "UndoLimit=-1\n"},
                                             {"OpenSaveInLevelDir=1\n", "OpenSaveInLevelDir=0\n"},
                                             {"MenuIcons=1\n", "MenuIcons=0\n"},
                                             {"Gradients=0\n", "Gradients=1\n"},
                                             {"UnderlineFaults=0\n", "UnderlineFaults=1\n"},
                                             {"ReloadUnchangedFiles=0\n", "ReloadUnchangedFiles=1\n"},
                                             {"RecentLimit=12\n", "RecentLimit=200\n"},
                                             {"FindHistoryLimit=20\n", "FindHistoryLimit=12\n"},
                                             {"RNDPath=/games/rnd/rocksndiamonds\n", "RNDPath=/games/new/rocksndiamonds\n"},
                                             {"0=1\n1=0\n2=1\n3=0\n4=1\n5=0", "0=1\n1=1\n2=1\n3=0\n4=1\n5=0"},
                                             {"[AutoCompleteTemplate]\n0=0\n", "[AutoCompleteTemplate]\n0=1\n"},
                                             {"3=0\n4=0\n\n[Window", "3=0\n4=1\n\n[Window"}}));

    EXPECT_EQ(g.SpacerWidth, 50);
    EXPECT_EQ(g.LineCommentSearchChar, QStringLiteral("%"));
    // The character loaded from the file is still there, because the empty box was passed over.
    EXPECT_EQ(g.LineCommentLineChar, QStringLiteral("~"));
    EXPECT_EQ(g.UndoLimit, -1);
    EXPECT_EQ(g.RecentLimit, 200);
    EXPECT_EQ(g.FindHistoryMax, 12);
    EXPECT_EQ(g.OpenSaveInLevelDir, 0);
    EXPECT_EQ(g.Gradients, 1);
    EXPECT_EQ(g.UnderlineFaults, 1);
    EXPECT_EQ(g.ReloadUnchangedFiles, 1);
    EXPECT_EQ(g.MenuIconsSetting, 1) << "the pictures stay until the next start";
    EXPECT_EQ(g.RndExePath, QStringLiteral("/games/new/rocksndiamonds"));
    // The levels folder is derived from the folder of the chosen program:
    // "/games/new/rocksndiamonds" gives "/games/new/" and then "levels/".
    EXPECT_EQ(g.RndLevelsFolder, QStringLiteral("/games/new/levels/"));
    EXPECT_EQ(g.QuickElementTemplate[1], 1);
    EXPECT_EQ(g.AutoCompleteTemplate[0], 1);
    EXPECT_EQ(g.NagFlags[4], 1);
    for (int t = 0; t < TabCount; ++t) {
        EXPECT_EQ(main.txt(t)->UndoLimit(), -1) << t;
        // With SuperTab on, the tab is one column less than the spacer width, so 50 gives 49.
        EXPECT_EQ(main.txt(t)->TabSize(), 49) << t;  // SuperTab is on
    }
    EXPECT_TRUE(main.action(Cmd::mnuFileStrip)->isVisible());
    EXPECT_TRUE(main.action(Cmd::mnuHelpStrip)->isVisible());
    // The new game path names a program this test did not create, and Apply still takes it without
    // a message.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Options, WindowPositionAndCoolbarAreSavedOnlyWhileTheirBoxIsTicked)
{
    // The main window is moved and one band resized before the window opens, so there is something
    // to save. The first Apply, with box 0 clear, must leave the old values in the file.
    main.setGeometry(30, 40, 800, 500);
    main.SetBandWidth(2, 333);
    open();
    child<QPushButton>(QStringLiteral("cmblApply_0"))->click();
    EXPECT_EQ(userIni(), original);

    box("chkOther", 0)->setChecked(true);
    child<QPushButton>(QStringLiteral("cmblApply_0"))->click();
    // setGeometry takes left, top, width and height, and the file lists width and height first.
    // Nothing else differs, so the tick itself is not stored in the file.
    EXPECT_EQ(userIni(), replaced(original, {{"Width=900\nHeight=600\nLeft=10\nTop=20\n",
                                              "Width=800\nHeight=500\nLeft=30\nTop=40\n"},
                                             {"W2=220\n", "W2=333\n"}}));
}

TEST_F(Options, TickedAssociationsRegisterBothFileTypesAndUntickingRemovesThem)
{
    open();
    // The window is shown because this test works with real mouse clicks, not by calling the
    // controls.
    dialog->show();
    EXPECT_FALSE(box("chkOther", 1)->isChecked());
    // Box 1 stands for the game's ".conf" files and box 3 for ".level" files. Ticking changes
    // nothing on the desktop until Apply is pressed.
    QTest::mouseClick(box("chkOther", 1), Qt::LeftButton);
    QTest::mouseClick(box("chkOther", 3), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(QStringLiteral("cmblApply_0")), Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty());
    const QByteArray conf = folder.read(QStringLiteral("xdg/data/applications/quarlind-startupfile.desktop"));
    const QByteArray level = folder.read(QStringLiteral("xdg/data/applications/quarlindts-startupfile.desktop"));
    // The folder path ends with a slash, so the program name follows directly. The quotes keep a
    // path with blanks together, and "%f" is the desktop entry's place for the one file to open.
    EXPECT_TRUE(conf.contains(("Exec=\"" + folder.path() + "quarlind\" %f").toUtf8())) << conf.constData();
    EXPECT_TRUE(conf.contains("MimeType=application/x-quarlind-startupfile;")) << conf.constData();
    // Level files are opened by a different program than the configuration files, so the two
    // entries must not be mixed up.
    EXPECT_TRUE(level.contains(("Exec=\"" + folder.path() + "tessarine\" %f").toUtf8())) << level.constData();
    EXPECT_TRUE(folder.read(QStringLiteral("xdg/data/mime/packages/quarlindts-startupfile.xml")).contains("\"*.level\""));
    // The game's files by their own names: every other ".conf" on the desktop stays what it was.
    const QByteArray confXml = folder.read(QStringLiteral("xdg/data/mime/packages/quarlind-startupfile.xml"));
    for (const char *name : {"graphicsinfo.conf", "soundsinfo.conf", "musicinfo.conf", "levelinfo.conf",
                             "helptext.conf", "helpanim.conf", "editorsetup.conf"})
        EXPECT_TRUE(confXml.contains(QByteArray("<glob pattern=\"") + name + "\"/>")) << name << confXml.constData();
    // Without a wildcard the type matches the listed file names and nothing else.
    EXPECT_FALSE(confXml.contains("*")) << confXml.constData();

    // The boxes show what is registered; unticking one removes its files and keeps the other's.
    open();
    dialog->show();
    // This window was built after Apply, so the ticks come from what is registered and not from
    // the earlier clicks.
    EXPECT_TRUE(box("chkOther", 1)->isChecked());
    EXPECT_TRUE(box("chkOther", 3)->isChecked());
    // Box 3 stays ticked, so the same Apply has to remove one registration and leave the other in
    // place.
    QTest::mouseClick(box("chkOther", 1), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(QStringLiteral("cmblApply_0")), Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("xdg/data/mime/packages/quarlind-startupfile.xml")));
    EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("xdg/data/applications/quarlind-startupfile.desktop")));
    EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("xdg/data/mime/packages/quarlindts-startupfile.xml")));
    open();
    dialog->show();
    EXPECT_FALSE(box("chkOther", 1)->isChecked());
    EXPECT_TRUE(box("chkOther", 3)->isChecked());
}

TEST_F(Options, ARefusedAssociationIsReportedAndApplyGoesOn)
{
    // A file where the desktop entries' folder should be: no one, root included, can write into it.
    folder.write(QStringLiteral("xdg/data/applications"), "not a folder");
    open();
    box("chkOther", 1)->setChecked(true);
    box("chkOther", 3)->setChecked(true);
    // A change unrelated to the associations. Finding it in the file and in g at the end proves
    // that the refusals did not cut Apply short.
    edit("txtUndoLimit")->setText(QStringLiteral("77"));
    child<QPushButton>(QStringLiteral("cmblApply_0"))->click();
    // ASSERT, because the lines below index into the list. Each file type is tried and reported on
    // its own, so one refusal does not hide the other.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Association Error"));
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Couldn't register .CONF files"))) << messages.shown[0].text.toStdString();
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("applications"))) << messages.shown[0].text.toStdString();
    EXPECT_TRUE(messages.shown[1].text.startsWith(QStringLiteral("Couldn't register .LEVEL files")));
    EXPECT_EQ(userIni(), replaced(original, {{"UndoLimit=250\n", "UndoLimit=77\n"}}));
    EXPECT_EQ(g.UndoLimit, 77);
}

// The button writes the scheme as assignments to s(). Class c takes three places from 3*c: text
// colour, background and style, so class 2 fills s(6)=1003, s(7)=2003 and s(8)=3. The list's
// settings and the highlighted line follow from s(50), the window colour and main font from s(98).
TEST_F(Options, MakeTmpShowsTheColoursAsPresetText)
{
    open();
    child<QPushButton>(QStringLiteral("Command3"))->click();
    const auto *text = child<QPlainTextEdit>(QStringLiteral("Text3"));
    EXPECT_FALSE(text->isHidden());
    const QString expected = QStringLiteral(
        "\tcase X\n"
        "\t\ts(0)=1001:s(1)=15790320:s(2)=1\n"
        "\t\ts(3)=1002:s(4)=15790320:s(5)=2\n"
        "\t\ts(6)=1003:s(7)=2003:s(8)=3\n"
        "\t\ts(9)=1004:s(10)=15790320:s(11)=0\n"
        "\t\ts(12)=1005:s(13)=2005:s(14)=2\n"
        "\t\ts(15)=1006:s(16)=15790320:s(17)=0\n"
        "\t\ts(18)=1007:s(19)=2007:s(20)=0\n"
        "\t\ts(21)=1008:s(22)=15790320:s(23)=0\n"
        "\t\ts(24)=1009:s(25)=2009:s(26)=1\n"
        "\t\ts(50)=14544639:s(51)=4210752:s(52)=\"DejaVu Serif\"\n"
        "\t\ts(53)=8.25:s(54)=True:s(55)=False:s(56)=12345678\n"
        "\t\ts(98)=15790320:s(99)=\"DejaVu Sans Mono\":s(100)=11.5");
    EXPECT_EQ(text->toPlainText(), expected);
    // The selection leaves out the leading tab, so copying starts at "case X". Qt's selectedText
    // gives line breaks as paragraph separators, which is why the expected text is converted.
    EXPECT_EQ(text->textCursor().selectedText(), expected.mid(1).replace(u'\n', QChar::ParagraphSeparator));
    EXPECT_EQ(userIni(), original);
}

TEST_F(Options, TheMainWindowsOptionsEntryOpensTheWindowModally)
{
    QString caption;
    bool modal = false;
    // runCommand does not return while the window is open, so the check is queued beforehand and
    // runs inside the modal event loop. The locals it captures by reference are still alive then.
    QTimer::singleShot(0, [&] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("frmOptions") && window->isVisible()) {
                caption = window->windowTitle();
                modal = window == QApplication::activeModalWidget();
                // Closing the window ends the modal loop, and only then does runCommand return to
                // the test.
                window->close();
            }
    });
    // Connects the menu entry to the window; it has to come before the command is run.
    InstallOptionsCommand(main);
    main.runCommand(Cmd::mnuOptions);
    EXPECT_EQ(caption, QStringLiteral("Quarlind - Options"));
    EXPECT_TRUE(modal);
    EXPECT_TRUE(main.action(Cmd::mnuOptions)->isEnabled());
}

// A stand-in for the game in a folder whose name holds blanks and shell characters: with the probe
// option, run in its own folder, it prints a configuration dump.
struct GameCase {
    const char *name;
    const char *script;  // after "#!/bin/sh"
    bool executable, graphics, levels;
    // The numbers of the messages expected, in the order in which they appear.
    std::vector<int> messages;
    // Whether the chosen path ends up in the box.
    bool taken;
};
void PrintTo(const GameCase &c, std::ostream *os) { *os << c.name; }

// Fails with 2 unless it gets exactly two arguments, "-e" and the whole print command as one, and
// with 3 unless it is run in its own folder. A caller that splits the command at its blank or
// starts the program from elsewhere gets no dump.
const char *const genuineGame =
    "[ \"$#\" = 2 ] && [ \"$1\" = -e ] && [ \"$2\" = 'print graphicsinfo.conf' ] || exit 2\n"
    "[ -f ./rocksndiamonds ] || exit 3\n"
    "echo 'name: Classic Graphics'\necho 'sort_priority: 100'\necho '# player_1.xpos: 0'\n";

class GameCheck : public Options, public ::testing::WithParamInterface<GameCase> {
protected:
    // The blank, "&" and "$x" would be broken up or replaced if the path went through a shell
    // unquoted. The initialisers use folder, which the base class has already built.
    const QString gameFolder = folder.path() + QStringLiteral("my games/R&D $x/");
    const QString game = gameFolder + QStringLiteral("rocksndiamonds");
};

TEST_P(GameCheck, RunsTheChosenProgramAndReports)
{
    const GameCase &c = GetParam();
    g.RavGfxFolder = QStringLiteral("graphics/");
    QDir().mkpath(gameFolder);
    folder.write(QStringLiteral("my games/R&D $x/rocksndiamonds"), QByteArray("#!/bin/sh\n") + c.script);
    // Without the owner's execute right the file can't be started, which is what the "NotAProgram"
    // case relies on.
    if (c.executable)
        QFile::setPermissions(game, QFile::permissions(game) | QFileDevice::ExeOwner);
    // A probe left from an earlier run proves nothing.
    folder.write(QStringLiteral("my games/R&D $x/stdout.txt"), "stale");
    if (c.graphics)
        QDir().mkpath(gameFolder + QStringLiteral("graphics"));
    if (c.levels)
        QDir().mkpath(gameFolder + QStringLiteral("levels"));
    // Set to the opposite of what is expected at the end, so the later check passes only if
    // choosing the game really changed it.
    main.rndFileList()->setEnabled(!c.graphics);
    open();
    dialogs.openAnswer = game;
    child<QPushButton>(QStringLiteral("cmdGetRnDPath"))->click();

    EXPECT_EQ(dialogs.openRequest.title, QStringLiteral("Locate Rocks'n'Diamonds Executable"));
    // The file dialog starts in the folder of the program currently set, not in the one about to
    // be chosen.
    EXPECT_EQ(dialogs.openRequest.initialFolder, QStringLiteral("/games/rnd/"));
    std::vector<int> shown;
    const std::pair<const char *, int> titles[] = {{"Not RND!", 21}, {"Missing Levels Folder", 23},
                                                    {"Missing RND Folders", 28}};
    for (const ShownMessage &m : messages.shown)
        for (const auto &[title, number] : titles)
            if (m.title == QLatin1String(title))
                shown.push_back(number);
    // Compared as a sequence: with both folders absent, the graphics message must come before the
    // one about levels.
    EXPECT_EQ(shown, c.messages);
    // A missing folder brings a warning but the game is still taken. A program that fails the
    // probe leaves the old path in the box.
    EXPECT_EQ(edit("txtRndPath")->text(), c.taken ? game : QStringLiteral("/games/rnd/rocksndiamonds"));
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_EQ(g.RndExePath, QStringLiteral("/games/rnd/rocksndiamonds")) << "the setting waits for Apply";
    if (c.taken) {
        // The output replaced the "stale" text instead of being added after it.
        EXPECT_TRUE(folder.read(QStringLiteral("my games/R&D $x/stdout.txt")).startsWith("name: Classic Graphics\n"));
        EXPECT_EQ(main.rndFileList()->isEnabled(), c.graphics);
        if (c.graphics) {
            EXPECT_EQ(main.rndFileList()->path(), gameFolder + QStringLiteral("graphics/"));
        } else {
            // The graphics message comes first when there are two, so index 0 is the right one in
            // both cases that lack the folder.
            EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("graphics/")));
        }
    }
}

// The two refused scripts separate the conditions: one exits with 0 but prints nothing, the other
// prints a name but exits with 1. A game needs both the output and a successful exit.
INSTANTIATE_TEST_SUITE_P(Programs, GameCheck, ::testing::Values(
    GameCase{"GameWithItsFolders", genuineGame, true, true, true, {}, true},
    GameCase{"GameWithoutGraphics", genuineGame, true, false, true, {28}, true},
    GameCase{"GameWithoutLevels", genuineGame, true, true, false, {23}, true},
    GameCase{"GameWithoutEither", genuineGame, true, false, false, {28, 23}, true},
    GameCase{"SilentProgram", "exit 0\n", true, true, true, {21}, false},
    GameCase{"FailingProgram", "echo 'name: x'\nexit 1\n", true, true, true, {21}, false},
    GameCase{"NotAProgram", genuineGame, false, true, true, {21}, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Today's game keeps its pictures as PNG in graphics/gfx_classic/: choosing it fills the R+D list with
// them, and the Extra list pointed there shows them too, PNG and PCX alike.
TEST_F(Options, TodaysGameFillsTheRndAndExtraListsWithItsPngArtwork)
{
    StandInGame game;
    g.RavGfxFolder = QStringLiteral("graphics/");
    const QString classic = game.folder() + QStringLiteral("graphics/gfx_classic/");
    QDir().mkpath(classic);
    QDir().mkpath(game.folder() + QStringLiteral("levels"));
    // The names mix upper and lower case endings, and two of the files are not pictures and must
    // be left out of the lists.
    for (const char *name : {"RocksElements.png", "RocksDC.PNG", "Old.pcx", "graphicsinfo.conf", "notes.txt"})
        StandInGame::writeFile(classic + QLatin1String(name), "x");
    SetEditorMode(main, Graphics);
    open();
    dialogs.openAnswer = game.executable();
    child<QPushButton>(QStringLiteral("cmdGetRnDPath"))->click();
    EXPECT_TRUE(messages.shown.empty());
    const auto entries = [](const FileListBox *list) {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names.append(list->item(i)->text());
        return names;
    };
    const QStringList pictures{"Old.pcx", "RocksDC.PNG", "RocksElements.png"};
    // The list goes to the gfx_classic folder inside graphics/. Where that folder is absent, as in
    // the game check above, it stays at graphics/ itself.
    EXPECT_EQ(main.rndFileList()->path(), classic);
    EXPECT_EQ(entries(main.rndFileList()), pictures);
    main.extraFileList()->setPath(classic);
    EXPECT_EQ(entries(main.extraFileList()), pictures);
}

// The button draws the level previews from the game on request; choosing another game and applying
// does it as at start, where only the shipped sheet is replaced.
TEST_F(Options, GamePreviewsAreDrawnOnRequestAndWhenTheGameChanges)
{
    open();
    // Without a hook on the main window there is nothing that could draw the previews, so the
    // button is disabled.
    EXPECT_FALSE(child<QPushButton>(QStringLiteral("cmdGameSheet"))->isEnabled());
    QList<bool> asked;
    // The main window is the hook's parent and deletes it. The window is opened again afterwards
    // so that it is built with the hook in place.
    new ClassicSheetHook(&main, [&asked](bool onRequest) { asked.append(onRequest); });
    open();
    auto *draw = child<QPushButton>(QStringLiteral("cmdGameSheet"));
    ASSERT_TRUE(draw->isEnabled());
    QTest::mouseClick(draw, Qt::LeftButton);
    EXPECT_EQ(asked, QList<bool>{true});
    QTest::mouseClick(child<QPushButton>(QStringLiteral("cmblApply_0")), Qt::LeftButton);
    // Apply with an unchanged path must not draw again, so the list still has the one entry from
    // the button.
    EXPECT_EQ(asked, QList<bool>{true}) << "the same game";
    edit("txtRndPath")->setText(QStringLiteral("/games/other/rocksndiamonds"));
    QTest::mouseClick(child<QPushButton>(QStringLiteral("cmblApply_0")), Qt::LeftButton);
    // The second entry is false, meaning not on request, because it came from the changed path.
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(asked, (QList<bool>{true, false}));
}

TEST_F(Options, ACancelledGameSearchChangesNothing)
{
    open();
    // openAnswer is still empty, so the file dialog counts as cancelled. No game may be probed
    // then, which is why no message appears and the path stays.
    child<QPushButton>(QStringLiteral("cmdGetRnDPath"))->click();
    EXPECT_EQ(dialogs.openShown, 1);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(edit("txtRndPath")->text(), QStringLiteral("/games/rnd/rocksndiamonds"));
}

}
