// Document modes: caption, lists, allowed commands and the editor language.
#include "EditorModes.h"
#include "FileListBox.h"
#include "TestProgramFolder.h"
#include "AppGlobals.h"
#include "frmmain.h"

#include <QAction>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Drives one main window through its document modes and checks what each switch leaves in the
// caption, the status panel, the menu, the toolbars, the file lists and the editor language. The
// base fixture builds the window on its own globals and program folder; the derived one adds the
// data folder and syntax colours that the editor tests need. The editor globals are shared by the
// whole process, outside either fixture, so a test that fills them can affect a later one. The
// order of the entries below matters, because tests address them by index.
const CommandId pairEntries[] = {Cmd::mnuSelectEleBlock, Cmd::mnuFinishEle, Cmd::mnuEditAnimation, Cmd::mnuEditEdCom,
                             Cmd::mnuEDViewElement, Cmd::mnuRndFastLoad, Cmd::mnuRNDLevPal, Cmd::mnuExtraHeadline};

class EditorModes : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillModeNames(g);
        window.documents().setCurrentFile(folder.path(), window.documents().currentFileName());
        // The handlers do nothing: the tests read the entries' enabled state and never trigger
        // them.
        for (CommandId entry : pairEntries)
            window.setCommandHandler(entry, [] {});
    }
    bool menuEnabled(CommandId entry) { return window.action(entry)->isEnabled(); }
    bool buttonEnabled(const char *toolbar, const char *tag)
    {
        return window.toolbarButton(QLatin1String(toolbar), QLatin1String(tag))->isEnabled();
    }
    TestProgramFolder folder;
    // Declared before the window, which is constructed from it, and so destroyed after it.
    AppGlobals g;
    frmmain window{g};
};

TEST_F(EditorModes, GraphicsToSoundsLeavesOnlyTheQuickPreviewMenuEntry)
{
    folder.write(QStringLiteral("a.pcx"), "x");
    folder.write(QStringLiteral("b.wav"), "x");
    SetEditorMode(window, Graphics);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quarlind - Graphics Mode  "));
    // Indices 0 to 6 are enabled in graphics mode; index 7, the headline entry, is checked on its
    // own as the one that is not.
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(menuEnabled(pairEntries[i])) << pairEntries[i].name().data();
    EXPECT_FALSE(menuEnabled(Cmd::mnuExtraHeadline));
    EXPECT_TRUE(buttonEnabled("tbRnD", "run_rnd_fast"));
    // The folder holds two files, so a count of 1 shows that the list filters by the mode's
    // pattern.
    EXPECT_EQ(window.PCXBrowser()->count(), 1);

    // The tab changes before the mode, so the switch must record itself in row 2 and set the
    // language of editor 2.
    window.documents().setCurrentTab(2);
    SetEditorMode(window, Sounds);
    EXPECT_EQ(window.statusPanel(1)->text(), QStringLiteral("Sound Mode  "));
    // Index 4 is mnuEDViewElement, the single entry of the eight that stays enabled.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(menuEnabled(pairEntries[i]), i == 4) << pairEntries[i].name().data();
    EXPECT_FALSE(buttonEnabled("tbEdit", "quick_preview"));
    EXPECT_EQ(window.PCXBrowser()->pattern(), QStringLiteral("*.wav"));
    EXPECT_EQ(window.PCXBrowser()->item(0)->text(), QStringLiteral("b.wav"));
    // This pattern matches neither of the two files written above.
    EXPECT_EQ(window.extraFileList()->pattern(), QStringLiteral("*.1xxx9"));
    EXPECT_EQ(window.documents().row(2).Mode, Sounds);
    EXPECT_EQ(window.editorLanguage(2), QStringLiteral("SFX"));
}

// The global mode can stay while the current editor still has another mode's language (a tab emptied
// back to graphics, a new document in the closed tab's mode): the editor gets its mode's language.
TEST_F(EditorModes, TheCurrentEditorEndsInItsModesLanguageEvenWhenTheModeStays)
{
    SetEditorMode(window, LevelInfo);
    EXPECT_EQ(window.editorLanguage(0), QStringLiteral("LVL"));
    // Puts a wrong language in the editor while the mode stays LevelInfo. The next call asks for
    // the mode already set, so a shortcut that returned early on an unchanged mode would leave GFX
    // here.
    window.setEditorLanguage(0, QStringLiteral("GFX"));
    SetEditorMode(window, LevelInfo);
    EXPECT_EQ(window.editorLanguage(0), QStringLiteral("LVL"));
    SetEditorMode(window, Text);
    EXPECT_EQ(window.rndFileList()->pattern(), QStringLiteral("*.1xxx9"));
    SetEditorMode(window, EditorSetup);
    EXPECT_TRUE(menuEnabled(Cmd::mnuExtraHeadline));
    EXPECT_FALSE(menuEnabled(Cmd::mnuFinishEle));
}

TEST_F(EditorModes, SmallSwitches)
{
    EXPECT_TRUE(IntToBool(1));
    // Unlike the C++ conversion, nonzero values such as -1 and 2 give false.
    EXPECT_FALSE(IntToBool(-1));
    EXPECT_FALSE(IntToBool(2));
    ShowMenuStrips(window, false);
    EXPECT_FALSE(window.action(Cmd::mnuFileStrip)->isVisible());
    EXPECT_TRUE(window.action(Cmd::mnuExtractStrip)->isVisible());
    // No expectation follows: the call with an unknown tag only has to return without failing.
    EnableToolbarButton(window, QStringLiteral("tbEdit"), QStringLiteral("no_such_tag"), true);
}

}

// Colours, switches and the cursor panel on the real editors.
#include "EditorBuffer.h"
#include "EditorGlobals.h"
#include "EditorHelpers.h"
#include "QsciEditor.h"
#include "a_Settings.h"

namespace {

class EditorLook : public EditorModes {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the mode names and handlers are in place here as well.
        EditorModes::SetUp();
        g.DataFolder = folder.dataPath();
        FillSyntaxColourArrays(g);
    }
};

TEST_F(EditorLook, SyntaxColoursReachEveryDocumentEditorWithTheFixedItems)
{
    // Written before the colours are applied, so the 255 found in the editors must come from the
    // user's setting.
    WriteUserIni(g, g, QStringLiteral("255"), QStringLiteral("Syntax Colours"), QStringLiteral("ElementColour"));
    window.ApplySyntaxColours();
    for (int i = 0; i < TabCount; ++i) {
        EXPECT_EQ(window.txt(i)->GetColor(8), 255) << i;
        EXPECT_EQ(window.txt(i)->GetColor(16), 255) << i;
        EXPECT_EQ(window.txt(i)->GetColor(17), 0) << i;
        EXPECT_EQ(window.txt(i)->GetFontStyle(5), 2) << i;  // comments italic in the shipped file
        EXPECT_EQ(window.txt(i)->FontName(), QStringLiteral("DejaVu Sans Mono")) << i;
    }
}

TEST_F(EditorLook, TabWidthFollowsSuperTabAndSpacerWidth)
{
    g.SpacerWidth = 40;
    g.SuperTab = 1;
    // With SuperTab at 1 the tab is one less than the spacer width, 40 - 1 = 39; with SuperTab at
    // 0 the width of 40 plays no part and the tab is 4.
    ApplyOptionChecks(window, g, 5, 0);
    for (int i = 0; i < TabCount; ++i)
        EXPECT_EQ(window.txt(i)->TabSize(), 39) << i;
    g.SuperTab = 0;
    ApplyOptionChecks(window, g, 5, 0);
    EXPECT_EQ(window.txt(TabCount - 1)->TabSize(), 4);
    // With 1 as the third argument, the last one decides the line numbers: -1 leaves them off and
    // 1 turns them on.
    ApplyOptionChecks(window, g, 1, -1);
    EXPECT_FALSE(window.txt(3)->LineNumbering());
    ApplyOptionChecks(window, g, 1, 1);
    EXPECT_TRUE(window.txt(3)->LineNumbering());
}

// Lines counts the lines that hold text or end in a line break, as the gutter numbers them.
TEST(StatusCursor, ShowsCaretLineCountAndSelectionExtent)
{
    EditorBuffer editor(TheEditorGlobals());
    EXPECT_EQ(StatusCursorText(editor), QStringLiteral("X:0    Y:0    Lines:0    Sel X:0    Sel Y:0    Sel:0     "));
    editor.SetText(QStringLiteral("rock: a.pcx\nsand: b.pcx\nwall"));
    ASSERT_TRUE(editor.SetSel(EditorRange{0, 2, 0, 6}));
    // X is the start of the selection, column 2, and the extent is 6 - 2 = 4. The last line,
    // "wall", has no line break but still counts, which makes three lines.
    EXPECT_EQ(StatusCursorText(editor), QStringLiteral("X:2    Y:0    Lines:3    Sel X:4    Sel Y:0    Sel:4     "));
    ASSERT_TRUE(editor.SetSel(EditorRange{0, 8, 1, 2}));
    // The selection ends at column 2 but starts at column 8; the negative difference is shown as
    // 0, while Y counts one line down.
    EXPECT_TRUE(StatusCursorText(editor).contains(QStringLiteral("Sel X:0    Sel Y:1")));
    EXPECT_TRUE(SetEditorSelection(editor, 1, 2));
    EXPECT_FALSE(SetEditorSelection(editor, 0, 9));
    EXPECT_EQ(editor.GetSel().startLine, 2);
}

TEST_F(EditorLook, FirstActivationRegistersTheLanguagesAndLoadsTheSettings)
{
    // Marks the one-off work of the start as still to be done, so that this activation does it.
    g.StartupPending = true;
    g.AppFolder = folder.path();
    window.Form_Activate();
    EXPECT_TRUE(TheEditorGlobals().Language(QStringLiteral("GFX")));
    EXPECT_TRUE(TheEditorGlobals().Language(QStringLiteral("TXT")));
    EXPECT_EQ(window.txt(5)->Language(), QStringLiteral("GFX"));
    EXPECT_EQ(g.SpacerWidth, 40);
    EXPECT_EQ(g.FirstRunPending, 1);
    EXPECT_TRUE(window.txt(0)->LineNumbering());
    EXPECT_TRUE(window.action(Cmd::mnuViewLineNums)->isChecked());
}

TEST_F(EditorLook, ShutdownSavesTheFindHistoryUpToItsLimit)
{
    g.FindHistoryMax = 2;
    g.ReplaceHistoryMax = 5;
    TheEditorGlobals().SetFindHistory(QStringLiteral("one\ntwo\nthree"));
    // An empty history must write no entry at all, not an empty first one.
    TheEditorGlobals().SetReplaceHistory(QString());
    window.Form_Unload();
    EXPECT_EQ(GetIni(g, QStringLiteral("Find History"), QStringLiteral("2"), QStringLiteral("user")), QStringLiteral("two"));
    // With a limit of 2, "one" and "two" are saved and "three" is dropped.
    EXPECT_EQ(GetIni(g, QStringLiteral("Find History"), QStringLiteral("3"), QStringLiteral("user")),
              QStringLiteral("[NOT FOUND]"));
    EXPECT_EQ(GetIni(g, QStringLiteral("Replace History"), QStringLiteral("1"), QStringLiteral("user")),
              QStringLiteral("[NOT FOUND]"));
    // The histories live in the process-wide globals and would otherwise still be there for later
    // tests.
    ResetEditorGlobals();
}

}
