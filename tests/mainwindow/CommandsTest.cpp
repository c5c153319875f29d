// Commands of the main window: view switches, the find box, editor commands, completion, mouse
// shortcuts and context help.
#include "ActivatedMainWindow.h"
#include "FakeDesktop.h"
#include "FakeWindowServices.h"
#include "CodeList.h"
#include "ContextHelp.h"
#include "EditorBuffer.h"
#include "EditorEvents.h"
#include "EditorGlobals.h"
#include "EditorHelpers.h"
#include "EditorModes.h"
#include "FilesDocuments.h"
#include "QsciEditor.h"
#include "ScriptedMessages.h"
#include "TestProgramFolder.h"
#include "a_Settings.h"
#include "AppGlobals.h"
#include "frmmain.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Fixture for the tests that need a whole main window. Each test gets a freshly activated window
// from the base class and works on it through actions, commands or simulated input. The find
// history, find text and find options live in the editor globals, which outlast the window, so
// TearDown resets them; otherwise a pattern or a ticked option would carry over into the next
// test.
class Commands : public ::testing::Test, protected ActivatedMainWindow {
protected:
    void SetUp() override { activate(); }
    void TearDown() override { ResetEditorGlobals(); }
    // Asked anew on each call, because new documents change the current editor and one test
    // replaces the whole window. A pointer kept across such a step could point to the wrong
    // editor.
    QsciEditor *editor() { return window->currentEditor(); }

    // Records the message boxes raised during a test in the order they came; the tests read title
    // and text from box.shown.
    ScriptedMessages box{1};
};

TEST_F(Commands, AViewSwitchToggledTwiceRestoresMenuButtonGlobalAndSetting)
{
    QAction *entry = window->action(Cmd::mnuViewSpaces);
    QAction *button = window->toolbarButtons(QStringLiteral("tbView"))[1];
    // Reads the setting anew on each call, so every check sees what the last toggle stored and not
    // an earlier value.
    const auto misc = [this] { return GetIni(g, QStringLiteral("Misc"), QStringLiteral("ShowSpaces"), QStringLiteral("user")); };
    // The test counts on starting from off: the first trigger must turn the switch on and the
    // second turn it off again.
    ASSERT_EQ(g.ShowSpaces, 0);
    entry->trigger();
    EXPECT_EQ(g.ShowSpaces, 1);
    EXPECT_TRUE(entry->isChecked());
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(misc(), QStringLiteral("1"));
    EXPECT_TRUE(window->txt(5)->DisplayWhitespace());
    button->trigger();  // the toolbar runs the same toggle
    EXPECT_EQ(g.ShowSpaces, 0);
    EXPECT_FALSE(entry->isChecked());
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(misc(), QStringLiteral("0"));
    EXPECT_FALSE(window->txt(5)->DisplayWhitespace());
}

// An empty history must give an empty list, not one blank entry. The history is one string with a
// line per entry; of its three entries a limit of 2 keeps the first two, rock and sand, and wall
// is left out.
TEST_F(Commands, TheFindBoxListsAtMostTheHistoryLimit)
{
    g.FindHistoryMax = 2;
    window->FillFindCombo();
    EXPECT_EQ(window->cmbFind()->count(), 0);
    TheEditorGlobals().SetFindHistory(QStringLiteral("rock\nsand\nwall"));
    window->FillFindCombo();
    ASSERT_EQ(window->cmbFind()->count(), 2);
    EXPECT_EQ(window->cmbFind()->itemText(1), QStringLiteral("sand"));
}

// The ways to settle on a text in the find box. Each of them has to start the search by itself, so
// the test adds no further key after it.
enum class FindBoxFinish { Enter, KeypadEnter, DownArrow, ClickInList };

// The history fills the list before the test types, one entry per line. With "rock\nsand" the box
// starts on rock, so the keypad case erases 4 characters before it types sand, while the arrow and
// click cases type nothing and take the second entry.
struct FindBoxCase {
    const char *name, *history;
    int erased;  // Backspaces before typing
    const char *typed;
    FindBoxFinish finish;
};
// GoogleTest finds this overload by the argument type and uses it to print a failing parameter;
// without it the struct would be shown as raw bytes.
void PrintTo(const FindBoxCase &c, std::ostream *os) { *os << c.name; }

// Takes the parameter through WithParamInterface because Commands already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class FindBox : public Commands, public ::testing::WithParamInterface<FindBoxCase> {
protected:
    // Opens the list and clicks its entry through the list's own window, as the mouse does.
    static void clickListEntry(QComboBox *box, int row)
    {
        box->showPopup();
        QTest::qWait(QApplication::doubleClickInterval() + 50);  // the list ignores a click at once
        QAbstractItemView *view = box->view();
        // The rectangle is in the coordinates of the view's viewport, which is why the move goes
        // to the viewport with this point unchanged, while the click needs it mapped.
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        QTest::mouseMove(view->viewport(), at);
        QWidget *list = view->window();
        // The open list is a window of its own, and the click is sent to its window handle. Its
        // position therefore has to be mapped from the viewport to that window, or it would miss
        // the row by the width of the frame and margins.
        QTest::mouseClick(list->windowHandle(), Qt::LeftButton, {}, view->viewport()->mapTo(list, at));
    }
};

// One find from the caret at the start selects the first "sand"; a second would select the next.
TEST_P(FindBox, FindsOnceAndGivesTheEditorTheFocus)
{
    const FindBoxCase &c = GetParam();
    ASSERT_TRUE(showActive());
    TheEditorGlobals().SetFindHistory(QString::fromLatin1(c.history));
    editor()->SetText(QStringLiteral("rock sand rock sand rock sand"));
    // EditorRange is given as line, column, line, column. The search runs on from the selection,
    // so the caret must be at the start for the first sand to be the right result.
    editor()->SetSel(EditorRange{0, 0, 0, 0});
    QComboBox *box = window->cmbFind();
    box->setFocus();
    QApplication::processEvents();
    for (int i = 0; i < c.erased; ++i)
        QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QString::fromLatin1(c.typed));
    switch (c.finish) {
    case FindBoxFinish::Enter:
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case FindBoxFinish::KeypadEnter:
        // Qt reports the Enter of the keypad as Key_Enter and that of the main block as
        // Key_Return, so a handler for one does not cover the other.
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case FindBoxFinish::DownArrow:
        // On the closed box the arrow steps from rock to the next entry, sand, and this choice
        // alone must start the search.
        QTest::keyClick(box, Qt::Key_Down);
        break;
    case FindBoxFinish::ClickInList:
        // Rows count from 0, so row 1 is sand in the history "rock\nsand".
        clickListEntry(box, 1);
        break;
    }
    // Lets work that was queued by the key or click finish before the selection and the focus are
    // read.
    QApplication::processEvents();
    EXPECT_EQ(editor()->GetSel(), (EditorRange{0, 5, 0, 9}));
    EXPECT_EQ(QApplication::focusWidget(), editor());
    EXPECT_EQ(TheEditorGlobals().FindText, QStringLiteral("sand"));
}

INSTANTIATE_TEST_SUITE_P(Cases, FindBox, ::testing::Values(
    FindBoxCase{"EnterOnATypedText", "", 0, "sand", FindBoxFinish::Enter},
    FindBoxCase{"KeypadEnterOnAnEntryOfTheHistory", "rock\nsand", 4, "sand", FindBoxFinish::KeypadEnter},
    FindBoxCase{"AnEntryTakenWithTheArrowKey", "rock\nsand", 0, "", FindBoxFinish::DownArrow},
    FindBoxCase{"AnEntryClickedInTheOpenList", "rock\nsand", 0, "", FindBoxFinish::ClickInList}),
    [](const auto &info) { return std::string(info.param.name); });

// The first new document sets the mode to Text, so the New command that follows can show that it
// keeps the current mode. Cut Append is checked on "first second": columns 6 to 12 hold "second",
// which goes behind the "kept " already on the clipboard and leaves "first " in the document.
TEST_F(Commands, NewTakesTheCurrentModeAndCutAppendAddsToTheClipboard)
{
    Files::NewFile(window->documents(), *window, Text);
    window->runCommand(Cmd::newButton);
    EXPECT_EQ(window->documents().currentMode(), Text);
    EXPECT_EQ(editor()->Text(), QString());

    editor()->SetText(QStringLiteral("first second"));
    QApplication::clipboard()->setText(QStringLiteral("kept "));
    ASSERT_TRUE(editor()->SetSel(EditorRange{0, 6, 0, 12}));
    window->runCommand(Cmd::mnuCutAppend);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept second"));
    EXPECT_EQ(editor()->Text(), QStringLiteral("first "));
}

// The sound set's element words carry their brackets: typed in a sounds document they are coloured as
// elements, and "[pl" completes to "[player]", not to a graphics word after the bracket.
TEST_F(Commands, BracketedSoundWordsAreColouredAndCompletedWhole)
{
    ASSERT_TRUE(showActive());
    Files::NewFile(window->documents(), *window, Sounds);
    QsciEditor *sounds = editor();
    sounds->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), sounds);
    // The caret goes to the end first, so the typed lines are the last ones whatever text the new
    // document starts with. The line numbers below are counted from the end for the same reason.
    QTest::keyClick(sounds, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(sounds, QStringLiteral("[sokoban].pushing: push.wav"));
    QTest::keyClick(sounds, Qt::Key_Return);
    QTest::keyClicks(sounds, QStringLiteral("[pl"));
    QTest::keyClick(sounds, Qt::Key_Space, Qt::ControlModifier);
    // This has to be an ASSERT: with no list open, the Return that follows would break the line
    // instead of taking the offered word.
    ASSERT_EQ(sounds->SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE), 1);
    QTest::keyClick(sounds, Qt::Key_Return);
    const int last = sounds->LineCount() - 1;
    // Comparing the whole line shows that the choice replaced all of "[pl"; a bracket left
    // standing would give "[[player]".
    EXPECT_EQ(sounds->GetLine(last), QStringLiteral("[player]"));

    QTest::keyClicks(sounds, QStringLiteral(".moving: x.wav"));
    // Scintilla styles text when it needs it for display. Colouring from 0 to -1, the end of the
    // document, makes sure the style bytes are up to date before they are read.
    sounds->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
    const auto styleAt = [sounds](int line, int column) {
        // Scintilla positions are byte offsets. The typed lines are plain ASCII, so a column can
        // be added to the start of the line as it is.
        const long at = sounds->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, long(line)) + column;
        return int(sounds->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, at));
    };
    // The first and last byte of each element word, brackets included: "[sokoban]" covers columns
    // 0 to 8 and "[player]" 0 to 7. The dot after it, column 8 of the last line, must already have
    // the operator style.
    const std::pair<int, int> elementBytes[] = {{last - 1, 0}, {last - 1, 8}, {last, 0}, {last, 7}};
    for (const auto &[line, column] : elementBytes)
        EXPECT_EQ(styleAt(line, column), int(SyntaxStyle::Element)) << line << ":" << column;
    EXPECT_EQ(styleAt(last, 8), int(SyntaxStyle::Operator));
}

// Counts the paint events of a widget while alive.
class PaintCounter : public QObject {
public:
    // The filter belongs on the widget that is really painted; for the editor that is its
    // viewport, since a scroll area draws its content there.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so the widget still paints itself while it is being counted.
        return false;
    }
};

// Replace All from the Replace window, which stays open: the editor shows the new text and the
// status bar the new caret, while the window is still up.
TEST_F(Commands, ReplaceAllShowsItsResultWhileTheReplaceWindowStaysOpen)
{
    ASSERT_TRUE(showActive());
    editor()->SetText(QStringLiteral("rock sand\nrock\nsand rock rock"));
    editor()->SetSel(EditorRange{0, 0, 0, 0});
    QApplication::processEvents();
    PaintCounter painted(editor()->viewport());
    QString status, expected, text;
    // The values start so that the checks fail if the window never opens: -1 is not greater than
    // 0, and open stays false.
    int paintsAfter = -1;
    bool open = false;
    // The Replace window is modal, so the Ctrl+R further down returns only after it has closed.
    // The work inside it must therefore be scheduled beforehand; the timer fires in the event loop
    // of the window. The locals captured by reference are still alive then, because the test is
    // waiting in that key press.
    QTimer::singleShot(200, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        for (const auto &[name, typed] : {std::pair{"cmbFind", "rock"}, std::pair{"cmbReplace", "stone"}}) {
            auto *box = dialog->findChild<QComboBox *>(QLatin1String(name));
            box->setFocus();
            box->lineEdit()->selectAll();
            QTest::keyClicks(box->lineEdit(), QLatin1String(typed));
        }
        QApplication::processEvents();
        // Typing into the window may cause paints of its own. Pending events are handled first and
        // the count starts again at 0, so only paints after the click on Replace All are counted.
        painted.paints = 0;
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdReplaceAll")), Qt::LeftButton);
        // Paint events are delivered by the event loop, so the test gives it 50 ms before it reads
        // the count and the status bar.
        QTest::qWait(50);
        paintsAfter = painted.paints;
        status = window->statusPanel(2)->text();
        // Worked out while the window is open, at the same moment as the status text. Asking only
        // after closing could hide a status bar that catches up late.
        expected = StatusCursorText(*editor());
        text = editor()->Text();
        open = dialog->isVisible();
        // Ends the modal loop, which lets the Ctrl+R below return and the checks run.
        dialog->reject();
    });
    QTest::keyClick(editor(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(open);
    EXPECT_EQ(text, QStringLiteral("stone sand\nstone\nsand stone stone"));
    EXPECT_GT(paintsAfter, 0) << "the editor was drawn again";
    EXPECT_EQ(status, expected);
    // Compared once more after closing: the caret must still be where the status bar said it was.
    EXPECT_EQ(status, StatusCursorText(*editor()));
}

// The Replace window as a person works it: Ctrl+R, then the keyboard and mouse on its controls. `work`
// runs while it is open; Esc closes it.
void workReplaceWindow(QWidget *editor, const std::function<void(QDialog &)> &work)
{
    // Scheduled before the key press, because Ctrl+R does not return until the window is closed.
    // If no window appears, work is not run and the caller's variables keep their starting values,
    // so callers choose values that make their checks fail.
    QTimer::singleShot(200, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        work(*dialog);
        // Goes to the control that work left focused, as a real key press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    QTest::keyClick(editor, Qt::Key_R, Qt::ControlModifier);
}

// Ctrl+A selects the text the box already holds, so the first typed character replaces it. Without
// that the new pattern would be mixed into the one from the last search.
void typeInto(QDialog &dialog, const char *combo, const QString &typed)
{
    auto *box = dialog.findChild<QComboBox *>(QLatin1String(combo));
    box->setFocus();
    QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box->lineEdit(), typed);
}

void press(QDialog &dialog, const char *button)
{
    QTest::mouseClick(dialog.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    // Handles what the click has queued, so callers can read the status label and the editor text
    // directly afterwards.
    QApplication::processEvents();
}

// Regular expressions from the Replace window: groups put back, an invalid pattern named as such in
// the window and by Find Next (F3) afterwards, never a "not found".
TEST_F(Commands, RegexReplaceAllWithGroupsAndAnInvalidPatternThroughTheReplaceWindow)
{
    ASSERT_TRUE(showActive());
    const QString text = QStringLiteral("rock.x:\t12\nrock.xpos:\t3\nsand.y:\t4\n");
    editor()->SetText(text);
    editor()->SetSel(EditorRange{0, 0, 0, 0});
    QStringList statuses;
    QString afterReplace, afterInvalid;
    bool ticked = false;
    workReplaceWindow(editor(), [&](QDialog &dialog) {
        typeInto(dialog, "cmbFind", QStringLiteral(R"(\.([xy]):)"));
        typeInto(dialog, "cmbReplace", QStringLiteral(R"(.\1pos:)"));
        auto *regex = dialog.findChild<QCheckBox *>(QStringLiteral("chkRegularExpression"));
        regex->setFocus();
        // The space bar toggles the box, so ticked also depends on the option being off at the
        // start, which the reset after each test provides.
        QTest::keyClick(regex, Qt::Key_Space);
        ticked = regex->isChecked();
        press(dialog, "cmdReplaceAll");
        afterReplace = editor()->Text();
        statuses << dialog.findChild<QLabel *>(QStringLiteral("lblStatus"))->text();
        // The same pattern without its closing bracket, so the group stays open and the expression
        // cannot be compiled.
        typeInto(dialog, "cmbFind", QStringLiteral(R"(\.([xy]:)"));
        press(dialog, "cmdReplaceAll");
        statuses << dialog.findChild<QLabel *>(QStringLiteral("lblStatus"))->text();
        press(dialog, "cmdFindNext");
        statuses << dialog.findChild<QLabel *>(QStringLiteral("lblStatus"))->text();
        afterInvalid = editor()->Text();
    });
    EXPECT_TRUE(ticked);
    EXPECT_EQ(afterReplace, QStringLiteral("rock.xpos:\t12\nrock.xpos:\t3\nsand.ypos:\t4\n"));
    // Must hold before the entries are indexed. It also shows that the work in the window ran to
    // its end.
    ASSERT_EQ(statuses.size(), 3);
    EXPECT_EQ(statuses[0], QStringLiteral("2 replaced."));
    for (int i : {1, 2}) {
        EXPECT_TRUE(statuses[i].startsWith(QStringLiteral("Not a valid regular expression: "))) << statuses[i].toStdString();
        EXPECT_TRUE(statuses[i].contains(QStringLiteral("\"(\""))) << statuses[i].toStdString();
    }
    EXPECT_EQ(afterInvalid, afterReplace) << "nothing replaced";
    EXPECT_TRUE(TheEditorGlobals().Options.regularExpression);

    // The main window has to be active again after the Replace window closed, or F3 would not
    // reach its shortcut. The faulty pattern and the regular expression option are still set from
    // that window.
    ASSERT_TRUE(showActive());
    QTest::keyClick(editor(), Qt::Key_F3);
    EXPECT_EQ(editor()->FindError(), QStringLiteral("a \"(\" has no \")\""));
    // Exactly one box, although the pattern failed three times: the two failures inside the
    // Replace window were told in its status label, and only F3 raises a box.
    ASSERT_EQ(box.shown.size(), 1u) << "Find Next with the pattern kept";
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Not A Regular Expression"));
    EXPECT_TRUE(box.shown[0].text.contains(QStringLiteral(R"(\.([xy]:)"))) << box.shown[0].text.toStdString();
}

// A pattern that needs more than the engine allows on a long line stops with a message that names the
// line, never a crash or a "not found"; the selection stays.
TEST_F(Commands, ARegexThatStopsOnALongLineSaysWhere)
{
    ASSERT_TRUE(showActive());
    editor()->SetText(QStringLiteral("short\n") + QString(100000, u'a'));
    editor()->SetSel(EditorRange{0, 1, 0, 1});
    TheEditorGlobals().FindText = QStringLiteral("^(a|b)*$");
    TheEditorGlobals().Options.regularExpression = true;
    QTest::keyClick(editor(), Qt::Key_F3);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Search Stopped"));
    EXPECT_TRUE(box.shown[0].text.contains(QStringLiteral("line 2:"))) << box.shown[0].text.toStdString();
    EXPECT_TRUE(box.shown[0].text.contains(QStringLiteral("^(a|b)*$"))) << box.shown[0].text.toStdString();
    EXPECT_EQ(editor()->GetSel(), (EditorRange{0, 1, 0, 1}));
}

// The Regular Expression choice, like the other find options, is kept in user.ini for the next start.
TEST_F(Commands, FindOptionsOutliveTheProgram)
{
    ASSERT_TRUE(showActive());
    workReplaceWindow(editor(), [&](QDialog &dialog) {
        for (const char *name : {"chkRegularExpression", "chkMatchCase"}) {
            auto *check = dialog.findChild<QCheckBox *>(QLatin1String(name));
            check->setFocus();
            QTest::keyClick(check, Qt::Key_Space);
        }
        typeInto(dialog, "cmbFind", QStringLiteral("r[aeiou]ck"));
        press(dialog, "cmdFindNext");
    });
    window->close();
    const auto stored = [this](const char *key) {
        return GetIni(g, QStringLiteral("Find Options"), QLatin1String(key), QStringLiteral("user"));
    };
    EXPECT_EQ(stored("RegularExpression"), QStringLiteral("1"));
    EXPECT_EQ(stored("MatchCase"), QStringLiteral("1"));
    // An option that was not touched is stored as well, as 0.
    EXPECT_EQ(stored("WholeWord"), QStringLiteral("0"));

    // Clears the options in memory before the second window is made. Otherwise the ticks could
    // come from the globals of the first run and the test would pass without anything being read
    // from user.ini.
    ResetEditorGlobals();
    window.reset();
    activate();
    ASSERT_TRUE(showActive());
    // Each flag starts with the opposite of what is expected, so all three checks fail if the
    // window does not open.
    bool regexTicked = false, caseTicked = false, wordTicked = true;
    workReplaceWindow(editor(), [&](QDialog &dialog) {
        regexTicked = dialog.findChild<QCheckBox *>(QStringLiteral("chkRegularExpression"))->isChecked();
        caseTicked = dialog.findChild<QCheckBox *>(QStringLiteral("chkMatchCase"))->isChecked();
        wordTicked = dialog.findChild<QCheckBox *>(QStringLiteral("chkWholeWord"))->isChecked();
    });
    EXPECT_TRUE(regexTicked);
    EXPECT_TRUE(caseTicked);
    EXPECT_FALSE(wordTicked);
}

// Each list begins with an empty entry that must not be offered, and neither must the "*:none:*"
// entry. The four flags of AutoCompleteTemplate switch the four lists in order, so {0, 0, 1, 0}
// leaves only the third list with xpos.
TEST(Completion, OffersTheEnabledListsOfTheModeAndSelectsByPrefix)
{
    AppGlobals g;
    DocumentMode mode = Graphics;
    g.KeywordArrays[Graphics].Lists = {QStringList{QString(), QStringLiteral("Rock"), QStringLiteral("sand")},
                                QStringList{QString(), QStringLiteral("moving")},
                                QStringList{QString(), QStringLiteral("xpos"), QStringLiteral("*:none:*")},
                                QStringList{QString()}};
    EditorBuffer editor(TheEditorGlobals());
    editor.SetText(QStringLiteral("ro"));
    editor.SetSel(EditorRange{0, 2, 0, 2});

    g.AutoCompleteTemplate = {1, 1, 1, 1};
    CodeList all;
    EXPECT_TRUE(FillCodeList(g, g, mode, editor, all));
    EXPECT_EQ(all.Items(), (QStringList{QStringLiteral("Rock"), QStringLiteral("sand"), QStringLiteral("moving"),
                                        QStringLiteral("xpos")}));
    // The selected item counts from 1. The typed "ro" finds Rock without regard to case; when no
    // entry begins with it, as with xpos below, the result is 0 for none selected.
    EXPECT_EQ(all.SelectedItem(), 1);

    g.AutoCompleteTemplate = {0, 0, 1, 0};
    CodeList commands;
    FillCodeList(g, g, mode, editor, commands);
    EXPECT_EQ(commands.Items(), QStringList{QStringLiteral("xpos")});
    EXPECT_EQ(commands.SelectedItem(), 0);

    mode = Text;
    CodeList text;
    // Text mode still returns true but offers nothing, so an empty list is not a failure.
    EXPECT_TRUE(FillCodeList(g, g, mode, editor, text));
    EXPECT_EQ(text.ItemCount(), 0);
}

struct ChoiceCase {
    const char *name, *text;
    int caretColumn;
    const char *item, *expected;
};
void PrintTo(const ChoiceCase &c, std::ostream *os) { *os << c.name; }

class CompletionChoice : public ::testing::TestWithParam<ChoiceCase> {};

// Whether the typed part is replaced depends on the chosen word beginning with it. "yam" is the
// start of yamyam, so the result is yamyam and not yamyamyam; "xy" is not the start of rock, so it
// stays and gives xyrock.
TEST_P(CompletionChoice, ReplacesTheTypedPartOrInsertsOneWordOn)
{
    const ChoiceCase &c = GetParam();
    EditorBuffer editor(TheEditorGlobals());
    editor.SetText(QString::fromUtf8(c.text));
    editor.SetSel(EditorRange{0, c.caretColumn, 0, c.caretColumn});
    CodeList list;
    list.AddItem(QString::fromUtf8(c.item));
    // Items count from 1, so this picks the only entry.
    list.SetSelectedItem(1);
    InsertCodeListChoice(editor, list);
    EXPECT_EQ(editor.Text(), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, CompletionChoice, ::testing::Values(
    ChoiceCase{"TypedPrefixIsReplaced", "yam", 3, "yamyam", "yamyam"},
    ChoiceCase{"OtherWordGoesAfterTheTypedPart", "xy", 2, "rock", "xyrock"}),
    [](const auto &info) { return std::string(info.param.name); });

// The buttons are 1 for left, 2 for right and 4 for middle. The shift value is a sum of 1 for
// Shift, 2 for Ctrl and 4 for Alt, so 6 is Ctrl+Alt and 5 is Shift+Alt.
struct GestureCase {
    const char *name;
    DocumentMode mode;
    int button, shift;
    const char *expected;  // "menu", "edit", "animation", "preview" or "nothing"
};
void PrintTo(const GestureCase &c, std::ostream *os) { *os << c.name; }

class Gestures : public Commands, public ::testing::WithParamInterface<GestureCase> {};

// Preview and edit are seen through the callbacks of the element picker. The menu and the
// animation are only started through timers, so the test looks at which timer is running. If
// nothing reacts, the word stays "nothing".
TEST_P(Gestures, MouseShortcutsOfTheEditor)
{
    const GestureCase &c = GetParam();
    window->documents().setCurrentMode(c.mode);
    QString happened = QStringLiteral("nothing");
    window->setElementPicker(ElementPickerDoing(
        [&happened](int) {
            happened = QStringLiteral("preview");
            return 1;
        },
        [&happened] { happened = QStringLiteral("edit"); }));
    txt_MouseUp(*window, 0, c.button, c.shift);
    if (window->timer(QStringLiteral("trmPopTimer"))->isActive())
        happened = QStringLiteral("menu");
    if (window->timer(QStringLiteral("popup2"))->isActive())
        happened = QStringLiteral("animation");
    // Both timers are stopped before they can fire, so no menu opens while the test is finishing.
    window->timer(QStringLiteral("trmPopTimer"))->stop();
    window->timer(QStringLiteral("popup2"))->stop();
    EXPECT_EQ(happened, QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Table, Gestures, ::testing::Values(
    GestureCase{"RightOpensTheEditMenu", Graphics, 2, 0, "menu"},
    GestureCase{"AltRightEditsTheAnimation", Text, 2, 4, "animation"},
    GestureCase{"AltMiddleInGraphicsEditsTheElement", Graphics, 4, 4, "edit"},
    GestureCase{"AltMiddleInSoundsDoesNothing", Sounds, 4, 4, "nothing"},
    GestureCase{"CtrlAltLeftInMusicPreviews", Music, 1, 6, "preview"},
    GestureCase{"AltLeftInTextDoesNothing", Text, 1, 4, "nothing"},
    GestureCase{"ShiftAltRightDoesNothing", Graphics, 2, 5, "nothing"},
    GestureCase{"PlainLeftDoesNothing", Graphics, 1, 0, "nothing"}),
    [](const auto &info) { return std::string(info.param.name); });

// Alt and a left click in Graphics mode run the preview, and the picker answers with -1, -2 and -3
// in turn. Each negative result must raise one box of its own, in the same order.
TEST_F(Commands, PreviewResultsShowTheirMessages)
{
    window->documents().setCurrentMode(Graphics);
    for (int result : {-1, -2, -3}) {
        // The result is captured by value, because the picker stays installed after this pass of
        // the loop has ended.
        window->setElementPicker(ElementPickerDoing([result](int) { return result; }));
        txt_MouseUp(*window, 0, 1, 4);
    }
    ASSERT_EQ(box.shown.size(), 3u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Couldn't Locate Reference to A PCX"));
    EXPECT_EQ(box.shown[1].title, QStringLiteral("Missing Colon"));
    EXPECT_EQ(box.shown[2].title, QStringLiteral("PCX Filename Error"));
}

// The key "TEXT" asks for a topic made from mode and word; other keys are given back as they are,
// even the empty one, whatever the word.
struct TopicCase {
    const char *name, *key;
    DocumentMode mode;
    const char *word, *topic;
};
void PrintTo(const TopicCase &c, std::ostream *os) { *os << c.name; }

class HelpTopics : public ::testing::TestWithParam<TopicCase> {};

// For "TEXT" the mode chooses the section and the word the page. What follows the underscore is
// dropped and capitals are lowered: custom_17 becomes "!graphics info\custom" in Graphics but
// "!other infos\custom" in Text, and Char_A becomes char. An empty word leaves the section alone
// with its trailing backslash.
TEST_P(HelpTopics, FollowTheKeyOrTheWordAtTheCaret)
{
    const TopicCase &c = GetParam();
    EXPECT_EQ(ContextHelpTopic(QString::fromUtf8(c.key), c.mode, QString::fromUtf8(c.word)), QString::fromUtf8(c.topic));
}

INSTANTIATE_TEST_SUITE_P(Cases, HelpTopics, ::testing::Values(
    TopicCase{"CustomInGraphics", "TEXT", Graphics, "custom_17", "!graphics info\\custom"},
    TopicCase{"CustomInText", "TEXT", Text, "custom_17", "!other infos\\custom"},
    TopicCase{"CharAnyCase", "TEXT", HelpText, "Char_A", "!other infos\\char"},
    TopicCase{"Group", "TEXT", Sounds, "group_3", "!sounds info\\group"},
    TopicCase{"EmptyWordInSounds", "TEXT", Sounds, "", "!sounds info\\"},
    TopicCase{"Music", "TEXT", Music, "background", "!music info\\background"},
    TopicCase{"LevelInfo", "TEXT", LevelInfo, "author", "!level info\\author"},
    TopicCase{"ToolbarKeyUnchanged", "H_main_save", Graphics, "rock", "H_main_save"},
    TopicCase{"GapBetweenButtons", "H_main_", Graphics, "rock", "H_main_"},
    TopicCase{"BeforeAnyMouseMove", "", Graphics, "rock", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Commands, HelpStartsWithTheTopicAsOneArgumentAndNoneForTheStartPage)
{
    const auto desktop = std::make_shared<FakeDesktop>();
    // The fake desktop records program and arguments of each start, so no help program is
    // launched.
    window->setDesktop(desktop);
    const auto &started = desktop->started;
    g.HelpExePath = folder.path() + QStringLiteral("quarlind-help");
    editor()->SetText(QStringLiteral("custom_5.xpos: 1"));
    // Column 3 is inside custom_5, so the word at the caret gives the topic custom.
    editor()->SetSel(EditorRange{0, 3, 0, 3});
    // The pointer rests on the text, not on a control where an earlier test left it.
    QTest::mouseMove(editor()->viewport(), editor()->viewport()->rect().center());
    // Set only after the mouse move above, since moving over the window can change the key.
    g.HelpTopicKey = QStringLiteral("TEXT");
    ASSERT_TRUE(pressKey(Qt::Key_F1));
    window->runCommand(Cmd::mnuHelpView);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].first, g.HelpExePath);
    // The topic contains a space and must still be a single argument, so the list is compared and
    // not a joined command line. The menu entry, by contrast, starts help without arguments.
    EXPECT_EQ(started[0].second, QStringList{QStringLiteral("!graphics info\\custom")});
    EXPECT_TRUE(started[1].second.isEmpty());
}

// Hovering a button sets the key to "H_main_" and the tag of the button, for example
// "H_main_save". Where no button is hit, the prefix remains without a tag; it does not fall back
// to the last button or to the text.
TEST_F(Commands, HoveringToolbarButtonsAndTheGapsBetweenThemSetsTheHelpKey)
{
    ASSERT_TRUE(showActive());
    const std::pair<const char *, const char *> buttons[] = {
        {"tbFile", "new"}, {"tbFile", "save"}, {"tbEdit", "undo"}, {"tbEdit", "tidy_up"}, {"tbFind", "goto_bottom"},
        {"tbView", "super_tab"}, {"tbRnD", "run_rnd"}};
    for (const auto &[toolbar, tag] : buttons) {
        QWidget *button = window->toolbar(QLatin1String(toolbar))->widgetForAction(
            window->toolbarButton(QLatin1String(toolbar), QLatin1String(tag)));
        // A mouse move can only be tried on a button that is really shown, so a button that is
        // missing or hidden ends the test here, with its tag in the message.
        ASSERT_TRUE(button && button->isVisible()) << tag;
        QTest::mouseMove(button, button->rect().center());
        EXPECT_EQ(g.HelpTopicKey, QStringLiteral("H_main_") + QLatin1String(tag));
    }

    // The point where "redo" begins is strictly inside neither button; nor is the bar's far end.
    QToolBar *bar = window->toolbar(QStringLiteral("tbEdit"));
    QWidget *redo = bar->widgetForAction(window->toolbarButton(QStringLiteral("tbEdit"), QStringLiteral("redo")));
    // Column 0 is the left edge of redo. Edges do not count as inside, so this point belongs to no
    // button.
    QTest::mouseMove(redo, QPoint(0, redo->height() / 2));
    EXPECT_EQ(g.HelpTopicKey, QStringLiteral("H_main_"));
    // The key already holds "H_main_" from the check before. A different value is set so that the
    // next check proves the move has written it again.
    g.HelpTopicKey = QStringLiteral("TEXT");
    QTest::mouseMove(bar, QPoint(bar->width() - 2, bar->height() / 2));
    EXPECT_EQ(g.HelpTopicKey, QStringLiteral("H_main_"));
}

TEST_F(Commands, ToolbarTagUnderThePointIsFoundStrictlyInside)
{
    QToolBar *bar = window->toolbar(QStringLiteral("tbFile"));
    bar->resize(bar->sizeHint());
    bar->show();
    // The buttons get their places when the layout runs, so events are handled before the geometry
    // is read.
    QApplication::processEvents();
    QWidget *open = bar->widgetForAction(window->toolbarButton(QStringLiteral("tbFile"), QStringLiteral("open")));
    ASSERT_NE(open, nullptr);
    // The geometry is relative to the toolbar, the same coordinates GetToolbarButtonTagAt takes.
    // The centre gives the tag, while the left edge and a point outside the bar give an empty
    // string.
    const QRect r = open->geometry();
    EXPECT_EQ(GetToolbarButtonTagAt(bar, r.center().x(), r.center().y()), QStringLiteral("open"));
    EXPECT_EQ(GetToolbarButtonTagAt(bar, r.left(), r.center().y()), QString());
    EXPECT_EQ(GetToolbarButtonTagAt(bar, -5, -5), QString());
}

// Entries whose work comes from a later part: each runs its service, and the entry and its button are
// enabled exactly while the service is given.
struct HookCase {
    const char *name;
    CommandId entry;
    const char *toolbar, *tag;
    bool buttonRuns;  // the extract_rnd button itself runs nothing
    // Installs a fake service that writes into happened when it runs. It keeps a reference to that
    // string, so the service must be removed before the string goes away.
    void (*give)(frmmain &window, QString &happened);
    const char *expected;
};
void PrintTo(const HookCase &c, std::ostream *os) { *os << c.name; }

void giveEditElement(frmmain &window, QString &happened)
{
    window.setElementPicker(ElementPickerDoing({}, [&happened] { happened = QStringLiteral("edit"); }));
}
// The previews open the frame picker, so they need it too.
void givePreview(frmmain &window, QString &happened)
{
    // Two entries lead to this one callback. The session's QuickPreviewMode is read at the moment
    // of the call and tells them apart: "quick" for the preview, "animation" for editing.
    window.setElementPicker(ElementPickerDoing([&window, &happened](int tab) {
        happened = QStringLiteral("preview %1 %2").arg(tab).arg(window.session().QuickPreviewMode ? "quick" : "animation");
        return 1;
    }));
    window.setFramePicker(FramePickerDoing());
}
void giveMacroEditor(frmmain &window, QString &happened)
{
    // Notes whether the main window is enabled when the macro editor opens. The table expects
    // plain "editor", so the entry must have disabled the window before this call.
    window.setMacroEditor(MacroEditorDoing([&window, &happened] {
        happened = window.isEnabled() ? QStringLiteral("editor, window enabled") : QStringLiteral("editor");
    }));
}
void giveExtract(frmmain &window, QString &happened)
{
    // The index passed on must match the menu entry: mnuRndExtract_1 gives 1 and mnuRndExtract_6
    // gives 6.
    window.setGameTools(GameToolsDoing([&happened](int index) { happened = QStringLiteral("extract %1").arg(index); }));
}

// Adds a shown window and a game program file in the test folder to the setup of Commands. The
// base setup runs first, because the steps after it use the window it makes.
class Hooks : public Commands, public ::testing::WithParamInterface<HookCase> {
protected:
    void SetUp() override
    {
        Commands::SetUp();
        folder.write(QStringLiteral("rnd/rocksndiamonds"), "#!/bin/sh\n");
        g.RndExePath = folder.path() + QStringLiteral("rnd/rocksndiamonds");
        window->show();
        QApplication::processEvents();
        // Stopped so that it cannot fire and run its own work in the middle of a test.
        window->timer(QStringLiteral("tmrLostFocus"))->stop();
    }
    QAction *entry() const { return window->action(GetParam().entry); }
    QAction *button() const
    {
        return window->toolbarButton(QLatin1String(GetParam().toolbar), QLatin1String(GetParam().tag));
    }
};

TEST_P(Hooks, AnEntryRunsItsHookAndIsEnabledWhileTheHookIsGiven)
{
    const HookCase &c = GetParam();
    ASSERT_EQ(window->documents().currentMode(), Graphics);  // graphics allows every element entry
    // Before the service is given, both must be disabled; without this check an entry that is
    // simply enabled all the time would pass the next two.
    EXPECT_FALSE(entry()->isEnabled());
    EXPECT_FALSE(button()->isEnabled());
    QString happened;
    c.give(*window, happened);
    EXPECT_TRUE(entry()->isEnabled());
    EXPECT_TRUE(button()->isEnabled());

    // A real click on the button's widget, so a button that is disabled or not shown would run
    // nothing.
    QTest::mouseClick(window->toolbar(QLatin1String(c.toolbar))->widgetForAction(button()), Qt::LeftButton);
    EXPECT_EQ(happened, c.buttonRuns ? QString::fromUtf8(c.expected) : QString());
    // The fake macro editor does not enable the window again after the entry has disabled it, so
    // the test does this itself before the next step.
    window->setEnabled(true);
    // Cleared so that the check after trigger cannot pass on what the button left behind.
    happened.clear();
    entry()->trigger();
    EXPECT_EQ(happened, QString::fromUtf8(c.expected));
    window->setEnabled(true);

    // All four services are taken away, whichever the case gave. This shows that the entry is
    // disabled again, and it also drops the callbacks that refer to happened before that string
    // ends.
    window->setElementPicker(nullptr);
    window->setMacroEditor(nullptr);
    window->setGameTools(nullptr);
    window->setFramePicker(nullptr);
    EXPECT_FALSE(entry()->isEnabled());
    EXPECT_FALSE(button()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Table, Hooks, ::testing::Values(
    HookCase{"EditElement", Cmd::mnuEditEdCom, "tbEdit", "edit_element", true, giveEditElement, "edit"},
    HookCase{"QuickPreview", Cmd::mnuEDViewElement, "tbEdit", "quick_preview", true, givePreview, "preview 0 quick"},
    HookCase{"EditAnimation", Cmd::mnuEditAnimation, "tbEdit", "edit_animation", true, givePreview, "preview 0 animation"},
    HookCase{"QuarlindBasic", Cmd::mnubasic, "tbExtra", "basic", true, giveMacroEditor, "editor"},
    HookCase{"ExtractGraphics", Cmd::mnuRndExtract_1, "tbRnD", "extract_rnd", false, giveExtract, "extract 1"},
    HookCase{"ExtractEditorSetup", Cmd::mnuRndExtract_6, "tbRnD", "extract_rnd", false, giveExtract, "extract 6"}),
    [](const auto &info) { return std::string(info.param.name); });

// The element picker alone is enough for editing an element, but both preview entries stay
// disabled until the frame picker is there too.
TEST_F(Commands, QuickPreviewAndEditAnimationWaitForTheFramePicker)
{
    window->setElementPicker(ElementPickerDoing([](int) { return 1; }, [] {}));
    EXPECT_TRUE(window->action(Cmd::mnuEditEdCom)->isEnabled());
    for (CommandId entry : {Cmd::mnuEDViewElement, Cmd::mnuEditAnimation})
        EXPECT_FALSE(window->action(entry)->isEnabled()) << entry.name().data();
    window->setFramePicker(FramePickerDoing());
    for (CommandId entry : {Cmd::mnuEDViewElement, Cmd::mnuEditAnimation})
        EXPECT_TRUE(window->action(entry)->isEnabled()) << entry.name().data();
}

// A mode that does not allow an element entry keeps it disabled when its hook comes.
TEST_F(Commands, AHookGivenInSoundsModeEnablesOnlyWhatTheModeAllows)
{
    // The mode is set before the services come, so enabling them has to respect a mode that is
    // already in force.
    SetEditorMode(*window, Sounds);
    window->setElementPicker(ElementPickerDoing([](int) { return 1; }, [] {}));
    window->setFramePicker(FramePickerDoing());
    // The menu entry and its toolbar button follow different rules here: in Sounds mode the quick
    // preview is enabled in the menu while its button stays disabled. Editing the animation and
    // the element is disabled although both pickers are given.
    EXPECT_TRUE(window->action(Cmd::mnuEDViewElement)->isEnabled());
    EXPECT_FALSE(window->toolbarButton(QStringLiteral("tbEdit"), QStringLiteral("quick_preview"))->isEnabled());
    EXPECT_FALSE(window->action(Cmd::mnuEditAnimation)->isEnabled());
    EXPECT_FALSE(window->action(Cmd::mnuEditEdCom)->isEnabled());
}

}
