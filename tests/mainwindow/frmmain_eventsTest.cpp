// Keys typed into the shown main window: the menus' shortcuts from the focused editor, the Alt macro
// keys, and the status panels of the Insert and lock keys.
#include "ActivatedMainWindow.h"
#include "EditorGlobals.h"
#include "FakeDesktop.h"
#include "QsciEditor.h"
#include "StatusPanel.h"
#include "frmmain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

class WindowKeys : public ::testing::Test, protected ActivatedMainWindow {
protected:
    void SetUp() override
    {
        activate();
        ASSERT_TRUE(showActive());
        editor()->SetText(QStringLiteral("first line\nsecond line\nthird line"));
        editor()->SetSel(EditorRange{1, 3, 1, 3});
        editor()->SetModified(false);
        ASSERT_EQ(QApplication::focusWidget(), editor());
    }
    void TearDown() override { ResetEditorGlobals(); }
    QsciEditor *editor() { return window->currentEditor(); }
};

struct ShortcutCase {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    CommandId entry;
};
void PrintTo(const ShortcutCase &c, std::ostream *os) { *os << c.name; }

// Every menu entry with a shortcut.
const ShortcutCase shortcutCases[] = {
    {"CtrlO_Open", Qt::Key_O, Qt::ControlModifier, Cmd::mnuOpen},
    {"CtrlS_Save", Qt::Key_S, Qt::ControlModifier, Cmd::mnusave},
    {"CtrlZ_Undo", Qt::Key_Z, Qt::ControlModifier, Cmd::mnuUndo},
    {"CtrlX_Cut", Qt::Key_X, Qt::ControlModifier, Cmd::mnuCut},
    {"CtrlC_Copy", Qt::Key_C, Qt::ControlModifier, Cmd::mnuCopy},
    {"CtrlV_Paste", Qt::Key_V, Qt::ControlModifier, Cmd::mnuPaste},
    {"CtrlL_SelectLine", Qt::Key_L, Qt::ControlModifier, Cmd::mnuSelectLine},
    {"CtrlB_SelectElementBlock", Qt::Key_B, Qt::ControlModifier, Cmd::mnuSelectEleBlock},
    {"CtrlA_SelectAll", Qt::Key_A, Qt::ControlModifier, Cmd::mnuSelectAll},
    {"CtrlQ_QuickElement", Qt::Key_Q, Qt::ControlModifier, Cmd::mnuFinishEle},
    {"CtrlD_EditElement", Qt::Key_D, Qt::ControlModifier, Cmd::mnuEditEdCom},
    {"CtrlW_QuickPreview", Qt::Key_W, Qt::ControlModifier, Cmd::mnuEDViewElement},
    {"CtrlE_EditAnimation", Qt::Key_E, Qt::ControlModifier, Cmd::mnuEditAnimation},
    {"CtrlT_TidyUp", Qt::Key_T, Qt::ControlModifier, Cmd::mnuTidyup},
    {"CtrlF_Find", Qt::Key_F, Qt::ControlModifier, Cmd::mnuFindFor},
    {"F3_FindNext", Qt::Key_F3, Qt::NoModifier, Cmd::mnuFindNext},
    {"ShiftF3_FindPrevious", Qt::Key_F3, Qt::ShiftModifier, Cmd::mnuFindPrevious},
    {"CtrlR_Replace", Qt::Key_R, Qt::ControlModifier, Cmd::mnuFindReplace},
    {"CtrlG_GotoLineNumber", Qt::Key_G, Qt::ControlModifier, Cmd::mnuFindGoto},
};

class MenuShortcuts : public WindowKeys, public ::testing::WithParamInterface<ShortcutCase> {};

// Every entry with a shortcut records its runs; the key must run its own entry once and leave the
// text alone, so the editor's binding of the same key did not run either.
TEST_P(MenuShortcuts, RunTheirEntryFromTheFocusedEditor)
{
    const ShortcutCase &c = GetParam();
    QStringList ran;
    for (const ShortcutCase &row : shortcutCases) {
        const QString entry = row.entry.name();
        window->setCommandHandler(row.entry, [&ran, entry] { ran << entry; });
    }
    QTest::keyClick(editor(), c.key, c.modifiers);
    EXPECT_EQ(ran, QStringList{c.entry.name()});
    EXPECT_EQ(editor()->Text(), QStringLiteral("first line\nsecond line\nthird line"));
    EXPECT_FALSE(editor()->Modified());
}

INSTANTIATE_TEST_SUITE_P(MenuList, MenuShortcuts, ::testing::ValuesIn(shortcutCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WindowKeys, CtrlLSelectsTheLineAndCtrlZUndoesThroughTheEditMenu)
{
    QTest::keyClick(editor(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(editor()->SelText(), QStringLiteral("second line"));
    QTest::keyClicks(editor(), QStringLiteral("x"));
    ASSERT_EQ(editor()->GetLine(1), QStringLiteral("x"));
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor()->GetLine(1), QStringLiteral("second line"));
}

TEST_F(WindowKeys, AltWithALetterOrDigitAndNoMacroTypesNothing)
{
    for (Qt::Key key : {Qt::Key_A, Qt::Key_1, Qt::Key_Z, Qt::Key_0})
        QTest::keyClick(editor(), key, Qt::AltModifier);
    EXPECT_EQ(editor()->Text(), QStringLiteral("first line\nsecond line\nthird line"));
    EXPECT_FALSE(editor()->Modified());
}

// Keys with Ctrl and Shift are commands or nothing: the character the keyboard gives for them never
// reaches the text (Ctrl+Shift+= gives "+").
struct CommandKeyCase {
    const char *name;
    char character;
};
void PrintTo(const CommandKeyCase &c, std::ostream *os) { *os << c.name; }

class CtrlShiftKeys : public WindowKeys, public ::testing::WithParamInterface<CommandKeyCase> {};

TEST_P(CtrlShiftKeys, TypeNothingIntoTheDocument)
{
    QTest::keyClick(QApplication::focusWidget(), GetParam().character, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor()->Text(), QStringLiteral("first line\nsecond line\nthird line"));
    EXPECT_FALSE(editor()->Modified());
}

INSTANTIATE_TEST_SUITE_P(Keys, CtrlShiftKeys, ::testing::Values(
    CommandKeyCase{"Plus", '+'}, CommandKeyCase{"Equals", '='}, CommandKeyCase{"LetterG", 'G'},
    CommandKeyCase{"LetterK", 'K'}, CommandKeyCase{"Digit5", '5'}, CommandKeyCase{"Percent", '%'}),
    [](const auto &info) { return std::string(info.param.name); });

// A key moves the highlight with the caret, the line moved from losing it; once the typing stops
// the window runs no timer of its own.
TEST_F(WindowKeys, TheHighlightFollowsTheCaretAndAnIdleWindowRunsNoTimer)
{
    const auto highlighted = [this] {
        std::vector<int> lines;
        for (long line = editor()->SendScintilla(QsciScintillaBase::SCI_MARKERNEXT, 0L, 1L); line >= 0;
             line = editor()->SendScintilla(QsciScintillaBase::SCI_MARKERNEXT, line + 1, 1L))
            lines.push_back(int(line));
        return lines;
    };
    QTest::keyClick(editor(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(highlighted(), std::vector<int>{2});
    QTest::keyClick(editor(), Qt::Key_Home);
    QTest::keyClick(editor(), Qt::Key_Return);
    QTest::keyClicks(editor(), QStringLiteral("new"));
    QApplication::processEvents();
    EXPECT_EQ(editor()->GetSel().startLine, 3);
    EXPECT_EQ(highlighted(), std::vector<int>{3});
    EXPECT_TRUE(window->statusPanel(2)->text().startsWith(QStringLiteral("X:3    Y:3    Lines:4")))
        << window->statusPanel(2)->text().toStdString();

    QTest::qWait(50);
    QStringList running;
    for (const QTimer *timer : window->findChildren<QTimer *>())
        if (timer->isActive())
            running << timer->objectName();
    EXPECT_TRUE(running.isEmpty()) << running.join(u' ').toStdString();
}

TEST_F(WindowKeys, CtrlWithAltStillTypesWhatTheKeyboardGives)
{
    // AltGr arrives as Ctrl+Alt on some keyboards: its characters are text.
    QTest::keyClick(QApplication::focusWidget(), '@', Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(editor()->GetLine(1), QStringLiteral("sec@ond line"));
}

TEST_F(WindowKeys, F1StartsHelpOnce)
{
    const auto desktop = std::make_shared<FakeDesktop>();
    window->setDesktop(desktop);
    QTest::keyClick(editor(), Qt::Key_F1);
    EXPECT_EQ(desktop->started.size(), 1u);
}

// What a status bar was asked to do: layouts, and paints of each of its panels by name.
class StatusBarWatch : public QObject {
public:
    explicit StatusBarWatch(QStatusBar *bar) : m_bar(bar)
    {
        bar->installEventFilter(this);
        for (QLabel *panel : bar->findChildren<QLabel *>())
            panel->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_bar && event->type() == QEvent::LayoutRequest)
            ++layouts;
        else if (watched != m_bar && event->type() == QEvent::Paint)
            ++paints[watched->objectName().toStdString()];
        return false;
    }
    int layouts = 0;
    std::map<std::string, int> paints;

private:
    QStatusBar *m_bar;
};

// Page Down shows the caret's new place at once; a line number of as many digits as before leaves
// the rest of the status bar alone: no new layout, no other panel painted.
TEST_F(WindowKeys, PageDownShowsTheCaretsPlaceAndLeavesTheRestOfTheStatusBarAlone)
{
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    editor()->SetText(text);
    editor()->SetSel(EditorRange{100, 0, 100, 0});
    QTest::qWait(20);
    StatusPanel *cursor = window->statusPanel(2);
    const int width = cursor->width();
    StatusBarWatch watch(window->statusBar());

    QTest::keyClick(editor(), Qt::Key_PageDown);
    QTest::qWait(20);
    const int line = editor()->GetSel().startLine;
    ASSERT_GT(line, 100);
    ASSERT_LT(line, 1000) << "a line number of three digits, as before";
    EXPECT_TRUE(cursor->text().startsWith(QStringLiteral("X:0    Y:%1    Lines:2000    Sel X:0").arg(line)))
        << cursor->text().toStdString();
    EXPECT_EQ(watch.layouts, 0);
    EXPECT_EQ(watch.paints, (std::map<std::string, int>{{"st_cursor", 1}}));
    EXPECT_EQ(cursor->width(), width);
}

// The caret's panel is as wide as its text with every digit at its widest: numbers of as many digits
// keep its width, more digits widen it and fewer narrow it again, and a new font fits it anew; its
// text always fits.
TEST(StatusPanelNumbers, TheWidthFollowsTheDigitsAndTheFont)
{
    QStatusBar bar;
    auto *panel = new StatusPanel(QStringLiteral("X:0"), &bar);
    panel->setFrameShape(QFrame::StyledPanel);
    auto *rest = new QLabel(QStringLiteral("rest"), &bar);
    bar.addWidget(panel);
    bar.addWidget(rest, 1);
    bar.resize(600, bar.sizeHint().height());
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    const auto show = [&](const char *text) {
        panel->setNumbersText(QString::fromLatin1(text));
        QTest::qWait(10);
        // A panel of no fixed size, as large as the text asks.
        StatusPanel free(QString::fromLatin1(text));
        free.setFrameShape(panel->frameShape());
        free.setFont(panel->font());
        EXPECT_GE(panel->width(), free.sizeHint().width()) << text;
        return panel->width();
    };
    const int one = show("X:1    Y:1");
    const int restAt = rest->x();
    StatusBarWatch watch(&bar);
    EXPECT_EQ(show("X:7    Y:4"), one);
    EXPECT_EQ(show("X:8    Y:1"), one);
    EXPECT_EQ(watch.layouts, 0) << "the bar is not laid out again";
    EXPECT_EQ(rest->x(), restAt) << "the panels after it stay where they are";
    const int two = show("X:10    Y:1");
    EXPECT_GT(two, one);
    EXPECT_EQ(show("X:99    Y:7"), two);
    EXPECT_EQ(show("X:5    Y:7"), one);

    QFont larger = panel->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    panel->setFont(larger);
    QTest::qWait(10);
    EXPECT_GT(show("X:1    Y:1"), one);
    StatusPanel free(QStringLiteral("X:1    Y:1"));
    free.setFrameShape(panel->frameShape());
    free.setFont(larger);
    EXPECT_GE(panel->height(), free.sizeHint().height()) << "the bar gave the larger font its height";
}

// "INS" lit while the editor inserts, greyed while it overwrites; "" where a state cannot be read.
QString PanelState(const QLabel *panel)
{
    return panel->isEnabled() ? panel->text() : QStringLiteral("(%1)").arg(panel->text());
}

TEST_F(WindowKeys, KeyPanelsShowTheInsertStateAndTheKeyboardsLocks)
{
    const auto desktop = std::make_shared<FakeDesktop>();
    KeyboardLocks &fed = desktop->locks;
    fed = KeyboardLocks{true, false};
    window->setDesktop(desktop);
    const auto panels = [this] {
        return QStringList{PanelState(window->statusPanel(4)), PanelState(window->statusPanel(5)),
                           PanelState(window->statusPanel(6))};
    };
    QTest::keyClick(editor(), Qt::Key_Insert);
    EXPECT_EQ(panels(), (QStringList{QStringLiteral("(INS)"), QStringLiteral("CAPS"), QStringLiteral("(NUM)")}));
    QTest::keyClicks(editor(), QStringLiteral("x"));
    EXPECT_EQ(editor()->GetLine(1), QStringLiteral("secxnd line")) << "overwriting";
    QTest::mouseMove(window->statusPanel(6), window->statusPanel(6)->rect().center());
    EXPECT_EQ(g.HelpTopicKey, QStringLiteral("H_main_st_num")) << "a greyed panel still has its help";

    fed = KeyboardLocks{false, true};
    QTest::keyClick(editor(), Qt::Key_Insert);
    EXPECT_EQ(panels(), (QStringList{QStringLiteral("INS"), QStringLiteral("(CAPS)"), QStringLiteral("NUM")}));

    fed = KeyboardLocks{};
    QTest::keyClick(editor(), Qt::Key_CapsLock);
    EXPECT_EQ(panels(), (QStringList{QStringLiteral("INS"), QString(), QString()}));
}

TEST_F(WindowKeys, LockPanelsAreEmptyWhereTheKeyboardCannotBeRead)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "an X server tells the locks";
    QTest::keyClick(editor(), Qt::Key_NumLock);
    EXPECT_EQ(window->statusPanel(5)->text(), QString());
    EXPECT_EQ(window->statusPanel(6)->text(), QString());
    EXPECT_EQ(window->statusPanel(4)->text(), QStringLiteral("INS"));
}

}
