// Keys typed into the shown main window: the menus' shortcuts from the focused editor, the Alt macro
// keys, and the status panels of the Insert and lock keys.
#include "ActivatedMainWindow.h"
#include "EditorGlobals.h"
#include "FakeDesktop.h"
#include "QsciEditor.h"
#include "frmmain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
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
