// The configuration tools through the real main window: its menu entries, toolbar buttons, picture
// lists, progress bar and the modal comment-separator window.
#include "ActivatedMainWindow.h"
#include "ConfTestSupport.h"
#include "FileListBox.h"
#include "QsciEditor.h"
#include "ScriptedDialogs.h"
#include "ScriptedMessages.h"
#include "TestProgramFolder.h"
#include "a_Settings.h"
#include "a__Variables.h"
#include "frmComment.h"
#include "frmmain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const char *const toolEntries[][3] = {
    {"mnuRNDErrorCheck", "tbRnD", "check_for_errors"},
    {"mnuComment", "tbEdit", "insert_comment_separator"},
    {"mnuCommentSel", "tbEdit", "comment_selected"},
    {"mnuUnCommentSel", "tbEdit", "uncomment_selected"},
    {"mnuTidyup", "tbEdit", "tidy_up"},
    {"mnuSelectEleBlock", "tbEdit", "select_element_block"},
    {"mnuSelectBetween", "tbEdit", "select_between_comments"},
    {"mnuFinishEle", "tbEdit", "quick_element"},
    {"mnuExtraHeadline", "tbExtra", "make_headline"},
};

class ToolCommands : public ::testing::Test, protected ActivatedMainWindow {
protected:
    void SetUp() override
    {
        activate();
        FillGraphicPropertyKeys(g);
        g.SpacerWidth = 20;
        g.SuperTab = 0;
        g.NagFlags.fill(1);
    }
    QsciEditor *editor() { return window->currentEditor(); }

    ScriptedMessages box{1};
};

TEST_F(ToolCommands, InstallingEnablesTheEntriesAndTheirButtons)
{
    for (const auto &[entry, toolbar, tag] : toolEntries) {
        ASSERT_FALSE(window->action(QLatin1String(entry))->isEnabled()) << entry;
        ASSERT_FALSE(window->toolbarButton(QLatin1String(toolbar), QLatin1String(tag))->isEnabled()) << tag;
    }
    InstallConfToolsCommands(*window);
    for (const auto &[entry, toolbar, tag] : toolEntries) {
        EXPECT_TRUE(window->action(QLatin1String(entry))->isEnabled()) << entry;
        EXPECT_TRUE(window->toolbarButton(QLatin1String(toolbar), QLatin1String(tag))->isEnabled()) << tag;
    }
}

TEST_F(ToolCommands, CheckForErrorsLooksUpPicturesInTheSidePanelLists)
{
    InstallConfToolsCommands(*window);
    g.EditorMode = Graphics;
    editor()->SetText(QStringLiteral("name: Mine\nsp_buggy: RocksSP.pcx\n"));
    window->rndFileList()->addItem(QStringLiteral("rockssp.PCX"));
    window->toolbarButton(QStringLiteral("tbRnD"), QStringLiteral("check_for_errors"))->trigger();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].buttons, QStringLiteral("Yippie!"));
    EXPECT_FALSE(window->progressBar()->isVisible());
    EXPECT_EQ(window->progressBar()->maximum(), 4);
    EXPECT_EQ(window->progressBar()->value(), 3);

    editor()->SetText(QStringLiteral("name: Mine\n\nrock: Rocks.pcx\n"));
    window->runCommand(QStringLiteral("mnuRNDErrorCheck"));
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[1].title, QStringLiteral("Found An Error(s)"));
    EXPECT_EQ(editor()->GetSel().startLine, 2);
}

TEST_F(ToolCommands, TheCommentSeparatorWindowOpensModallyOnTheCurrentTab)
{
    InstallConfToolsCommands(*window);
    g.SpacerWidth = 25;
    g.LineCommentSearchChar = QStringLiteral("=");
    g.LineCommentLineChar = QStringLiteral("-");
    editor()->SetText(QStringLiteral("one\ntwo"));
    editor()->SetSel({1, 0, 1, 0});
    bool modal = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<frmComment *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        modal = true;
        dialog->txtComment()->setText(QStringLiteral("Abc"));
        dialog->picGoto_MouseUp(1, 0, 12 * 18, 18);  // cell 37
        dialog->cmdInOut(0)->click();
    });
    window->runCommand(QStringLiteral("mnuComment"));
    ASSERT_TRUE(modal);
    EXPECT_EQ(editor()->GetLine(1), QStringLiteral("#=") + QString(17, u'-') + QStringLiteral(" Abc ") + QString(17, u'-') + u'A');
    EXPECT_EQ(editor()->GetLine(2), QStringLiteral("two"));
}

TEST_F(ToolCommands, EditAndExtraEntriesActOnTheCurrentEditor)
{
    InstallConfToolsCommands(*window);
    editor()->SetText(QStringLiteral("a.xpos:3\nb:4"));
    editor()->SetSel({0, 0, 1, 0});
    window->runCommand(QStringLiteral("mnuTidyup"));
    EXPECT_EQ(editor()->Text(), QStringLiteral("a.xpos:            3\nb:                 4"));
    window->runCommand(QStringLiteral("mnuUndo"));
    EXPECT_EQ(editor()->Text(), QStringLiteral("a.xpos:3\nb:4"));

    editor()->SelectLine(0);
    window->runCommand(QStringLiteral("mnuCommentSel"));
    EXPECT_EQ(editor()->Text(), QStringLiteral("#a.xpos:3\nb:4"));
    window->runCommand(QStringLiteral("mnuUnCommentSel"));
    EXPECT_EQ(editor()->Text(), QStringLiteral("a.xpos:3\nb:4"));

    ScriptedDialogs dialogs;
    dialogs.inputAnswer = QStringLiteral("Go");
    editor()->SetSel({0, 0, 0, 0});
    window->runCommand(QStringLiteral("mnuExtraHeadline"));
    EXPECT_EQ(editor()->Text(), QStringLiteral("a.xpos:3\nchar_g\nchar_o\nb:4"));

    g.QuickElementTemplate = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    editor()->SetText(QStringLiteral("rock"));
    editor()->SelectLine(0);
    window->runCommand(QStringLiteral("mnuFinishEle"));
    EXPECT_EQ(editor()->Text(), QStringLiteral("rock:              Your.PCX\nrock.xpos:         0"));
}

}
