// Document modes: caption, lists, allowed commands and the editor language.
#include "EditorModes.h"
#include "FileListBox.h"
#include "TestProgramFolder.h"
#include "a__Variables.h"
#include "frmmain.h"

#include <QAction>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

const char *pairEntries[] = {"mnuSelectEleBlock", "mnuFinishEle", "mnuEditAnimation", "mnuEditEdCom",
                             "mnuEDViewElement", "mnuRndFastLoad", "mnuRNDLevPal", "mnuExtraHeadline"};

class EditorModes : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillModeNames(g);
        g.CurrentFolder = folder.path();
        for (const char *entry : pairEntries)
            window.setCommandHandler(QLatin1String(entry), [] {});
    }
    bool menuEnabled(const char *entry) { return window.action(QLatin1String(entry))->isEnabled(); }
    bool buttonEnabled(const char *toolbar, const char *tag)
    {
        return window.toolbarButton(QLatin1String(toolbar), QLatin1String(tag))->isEnabled();
    }
    TestProgramFolder folder;
    AppGlobals g;
    frmmain window{g};
};

TEST_F(EditorModes, GraphicsToSoundsLeavesOnlyTheQuickPreviewMenuEntry)
{
    folder.write(QStringLiteral("a.pcx"), "x");
    folder.write(QStringLiteral("b.wav"), "x");
    SetEditorMode(window, g, 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quarlind - Graphics Mode  "));
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(menuEnabled(pairEntries[i])) << pairEntries[i];
    EXPECT_FALSE(menuEnabled("mnuExtraHeadline"));
    EXPECT_TRUE(buttonEnabled("tbRnD", "run_rnd_fast"));
    EXPECT_EQ(window.PCXBrowser()->count(), 1);

    g.CurrentTab = 2;
    SetEditorMode(window, g, 2);
    EXPECT_EQ(window.statusPanel(1)->text(), QStringLiteral("Sound Mode  "));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(menuEnabled(pairEntries[i]), i == 4) << pairEntries[i];
    EXPECT_FALSE(buttonEnabled("tbEdit", "quick_preview"));
    EXPECT_EQ(window.PCXBrowser()->pattern(), QStringLiteral("*.wav"));
    EXPECT_EQ(window.PCXBrowser()->item(0)->text(), QStringLiteral("b.wav"));
    EXPECT_EQ(window.extraFileList()->pattern(), QStringLiteral("*.1xxx9"));
    EXPECT_EQ(g.TabModes[2], 2);
    EXPECT_EQ(window.editorLanguage(2), QStringLiteral("SFX"));
}

TEST_F(EditorModes, SameModeKeepsTheLanguageUnlessAProjectIsOpening)
{
    SetEditorMode(window, g, 4);
    EXPECT_EQ(window.editorLanguage(0), QStringLiteral("LVL"));
    window.setEditorLanguage(0, QStringLiteral("changed"));
    SetEditorMode(window, g, 4);
    EXPECT_EQ(window.editorLanguage(0), QStringLiteral("changed"));
    g.ProjectOpening = true;
    SetEditorMode(window, g, 4);
    EXPECT_EQ(window.editorLanguage(0), QStringLiteral("LVL"));
    SetEditorMode(window, g, 0);
    EXPECT_EQ(window.rndFileList()->pattern(), QStringLiteral("*.1xxx9"));
    SetEditorMode(window, g, 7);
    EXPECT_TRUE(menuEnabled("mnuExtraHeadline"));
    EXPECT_FALSE(menuEnabled("mnuFinishEle"));
}

TEST_F(EditorModes, SmallSwitches)
{
    EXPECT_TRUE(IntToBool(1));
    EXPECT_FALSE(IntToBool(-1));
    EXPECT_FALSE(IntToBool(2));
    ShowMenuStrips(window, false);
    EXPECT_FALSE(window.action(QStringLiteral("mnuFileStrip"))->isVisible());
    EXPECT_TRUE(window.action(QStringLiteral("mnuExtractStrip"))->isVisible());
    EnableToolbarButton(window, QStringLiteral("tbEdit"), QStringLiteral("no_such_tag"), true);
}

}
