// The main window's game entries against the stand-in game: each runs its operation, and one game
// runs at a time with the window off during a plain run.
#include "ActivatedMainWindow.h"
#include "GameCommands.h"
#include "FilesDocuments.h"
#include "GameSwap.h"
#include "ImageToolsTestSupport.h"
#include "MiscFunctions_game.h"
#include "ScopedSeam.h"
#include "StandInGame.h"

#include <QDeadlineTimer>
#include <QMenu>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

class GameCommands : public ::testing::Test, public ActivatedMainWindow {
protected:
    void SetUp() override
    {
        activate();
        g.NagFlags.fill(1);
        game.install(g);
        InstallGameCommands(*window, g)();  // the start-up offer finds nothing to restore
        window->show();
        QApplication::processEvents();
    }
    QAction *button(const char *tag) const { return window->toolbarButton(QStringLiteral("tbRnD"), QLatin1String(tag)); }
    void click(const char *tag) const
    {
        QTest::mouseClick(window->toolbar(QStringLiteral("tbRnD"))->widgetForAction(button(tag)), Qt::LeftButton);
    }

    StandInGame game;
    ScriptedMessages box{1};
};

const char *const Printed[] = {"graphicsinfo.conf", "soundsinfo.conf", "musicinfo.conf",
                               "helptext.conf", "helpanim.conf", "editorsetup.conf"};

TEST_F(GameCommands, EveryExtractEntryAndDropDownItemRunsItsDump)
{
    QMenu *drop = button("extract_rnd")->menu();
    ASSERT_NE(drop, nullptr);
    ASSERT_EQ(drop->actions().size(), 6);
    const CommandId entries[] = {Cmd::mnuRndExtract_1, Cmd::mnuRndExtract_2, Cmd::mnuRndExtract_3,
                                 Cmd::mnuRndExtract_4, Cmd::mnuRndExtract_5, Cmd::mnuRndExtract_6};
    for (int option = 1; option <= 6; ++option) {
        for (QAction *entry : {window->action(entries[option - 1]), drop->actions()[option - 1]}) {
            game.clearRecord();
            window->currentEditor()->SetModified(false);
            entry->trigger();
            EXPECT_EQ(game.record().arguments, (QStringList{"-e", QStringLiteral("print ") + Printed[option - 1]}))
                << entry->text().toStdString();
            EXPECT_EQ(window->documents().currentMode(), MiscFunctions::DumpDocumentMode(option));
        }
    }
    game.clearRecord();
    click("extract_rnd");  // the button itself runs nothing
    EXPECT_FALSE(game.record().ran);
    EXPECT_TRUE(box.shown.empty());
}

// A dump turns the game's entries off while the game runs; when it ends, the menu is whole again,
// the "Extract From RnD" submenu too, whether the dump came from the menu or the drop-down.
TEST_F(GameCommands, AfterADumpEveryGameEntryIsOnAgain)
{
    QAction *submenu = window->action(Cmd::mnuExtractFromRND);
    QMenu *drop = button("extract_rnd")->menu();
    ASSERT_NE(drop, nullptr);
    for (QAction *start : {window->action(Cmd::mnuRndExtract_2), drop->actions()[0]}) {
        bool offDuringRun = false;
        game.configure({"wait 300"});
        QTimer::singleShot(100, [&] { offDuringRun = !submenu->isEnabled(); });
        window->currentEditor()->SetModified(false);
        start->trigger();
        EXPECT_TRUE(offDuringRun) << start->text().toStdString();
        EXPECT_TRUE(submenu->isEnabled()) << start->text().toStdString();
        for (CommandId name : {Cmd::mnuRndLaunch, Cmd::mnuRNDlevMan, Cmd::mnuRndErrLog, Cmd::mnuRndExtract_1,
                               Cmd::mnuRndExtract_6})
            EXPECT_TRUE(window->action(name)->isEnabled()) << name.name().data();
        for (const char *tag : {"run_rnd", "extract_rnd", "view_error_log", "rnd_levman"})
            EXPECT_TRUE(button(tag)->isEnabled()) << tag;
    }
}

TEST_F(GameCommands, RunErrorLogAndFastTestButtonsRunTheirOperations)
{
    click("run_rnd_fast");  // no selection
    EXPECT_EQ(ShownTitles(box), QStringList{TitleOf(30)});
    EXPECT_FALSE(game.record().ran);
    game.configure({"stderr oops"});
    click("run_rnd");
    EXPECT_TRUE(game.record().ran);
    EXPECT_TRUE(game.record().arguments.isEmpty());
    window->currentEditor()->SetModified(false);
    click("view_error_log");
    EXPECT_EQ(window->currentEditor()->Text(), QStringLiteral("oops\n"));
    EXPECT_EQ(window->documents().currentMode(), Text);
}

TEST_F(GameCommands, TheLevelManagerButtonOpensTheManagerOnceTheGamePathIsChecked)
{
    QString opened;
    const auto closeIt = [&opened] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = modal->objectName();
            modal->close();
        }
    };
    StandInGame::writeFile(game.userFolder() + "levelsetup.conf", "last_level_series: x\n");
    QTimer::singleShot(200, closeIt);
    click("rnd_levman");
    EXPECT_EQ(opened, "frmLVLManager");

    g.RndExePath = game.folder() + "missing";
    opened.clear();
    QTimer::singleShot(200, closeIt);
    click("rnd_levman");
    EXPECT_EQ(opened, QString());
    EXPECT_EQ(ShownTitles(box), QStringList{TitleOf(10)});
}

TEST_F(GameCommands, AtStartALeftoverSwapIsOfferedForRestoring)
{
    QDir().rename(game.folder() + "sounds", game.folder() + "_qld_sounds");
    GameSwap::WriteRecord(GameSwap::RecordPath(g), {{GameSwap::Step::Rename, game.folder() + "sounds", game.folder() + "_qld_sounds"}});
    const std::function<void()> offer = InstallGameCommands(*window, g);
    QApplication::processEvents();
    EXPECT_TRUE(box.shown.empty());  // the start runs the offer as one of its steps
    offer();
    EXPECT_EQ(ShownTitles(box), QStringList{TitleOf(147)});
    EXPECT_TRUE(QFileInfo(game.folder() + "sounds").isDir());
    EXPECT_FALSE(QFileInfo::exists(GameSwap::RecordPath(g)));
}

struct PutBackCase {
    const char *name;
    const char *answer;    // to the question about the changed document
    const char *changed;  // what that document's tab holds afterwards
};
void PrintTo(const PutBackCase &c, std::ostream *os) { *os << c.name; }

class FilesPutBack : public GameCommands, public ::testing::WithParamInterface<PutBackCase> {
protected:
    // A document set aside by a fast launch that never finished, its test file in its place.
    QString leftover(const QString &relative, std::vector<GameSwap::Step> &steps)
    {
        const QByteArray test = "name: test\nsort_priority: 1\nrock.xpos: 0\n";
        folder.write(relative, test);
        folder.write(relative + QStringLiteral("KQDAT"), "the real file\n");
        const QString path = folder.path() + relative;
        steps.push_back({GameSwap::Step::Rename, path, path + QStringLiteral("KQDAT")});
        steps.push_back({GameSwap::Step::TestFile, path, {}, test.size(), GameSwap::Crc(test)});
        return path;
    }
};

// The test file's text never stays in a tab once the real file is back: saving it would destroy the
// file. A tab the user changed meanwhile is asked about.
TEST_P(FilesPutBack, OpenDocumentsShowTheirFileAgainAndAChangedOneIsAskedAbout)
{
    std::vector<GameSwap::Step> steps;
    const QString untouched = leftover(QStringLiteral("a/graphicsinfo.conf"), steps);
    const QString changed = leftover(QStringLiteral("b/graphicsinfo.conf"), steps);
    ASSERT_TRUE(GameSwap::WriteRecord(GameSwap::RecordPath(g), steps).ok);
    ASSERT_TRUE(Files::LoadFile(window->documents(), *window, untouched, false));
    window->runCommand(Cmd::mnuAddTab);
    ASSERT_TRUE(Files::LoadFile(window->documents(), *window, changed, false));
    ASSERT_TRUE(showActive());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("mine"));

    QStringList asked;
    ScopedSeam<decltype(Seams::message)> answers(TheProcessState().seams.message, [&](MessageBoxFields &state) {
        asked << state.MsgTitle;
        state.MsgResult = state.MsgButtons.startsWith(QLatin1String("Restore")) ? QStringLiteral("Restore")
                                                                                 : QString::fromLatin1(GetParam().answer);
    });
    InstallGameCommands(*window, g)();
    EXPECT_EQ(asked, (QStringList{TitleOf(147), TitleOf(165)}));
    EXPECT_EQ(window->txt(0)->Text(), QStringLiteral("the real file\n"));
    EXPECT_FALSE(window->txt(0)->Modified());
    EXPECT_EQ(window->txt(1)->Text(), QString::fromUtf8(GetParam().changed));
    EXPECT_EQ(window->txt(1)->Modified(), QString::fromUtf8(GetParam().answer) == QLatin1String("Keep"));
    EXPECT_EQ(StandInGame::readFile(untouched), QByteArray("the real file\n"));

    // Tab and disk hold the same text: no other program changed it, and Ctrl+S asks nothing.
    asked.clear();
    window->documents().selectTab(0);
    window->txt(0)->setFocus();
    QApplication::processEvents();
    Files::CheckAllDisks(window->documents(), *window);
    EXPECT_EQ(window->documents().disk(0).shown, DiskChange::None);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("more"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(asked, QStringList());
    EXPECT_EQ(StandInGame::readFile(untouched), QByteArray("the real file\nmore\n"));
}

INSTANTIATE_TEST_SUITE_P(Answers, FilesPutBack, ::testing::Values(
    PutBackCase{"Reload", "Reload", "the real file\n"},
    PutBackCase{"Keep", "Keep", "name: test\nsort_priority: 1\nrock.xpos: 0\nmine"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(GameCommands, APlainRunTurnsTheWindowOffAndRefusesASecondStart)
{
    game.configure({"wait 400"});
    bool timerFired = false, windowOn = true, buttonOn = true, extractOn = true;
    QTimer::singleShot(100, [&] {
        timerFired = true;
        windowOn = window->isEnabled();
        buttonOn = button("run_rnd")->isEnabled();
        extractOn = window->action(Cmd::mnuRndExtract_1)->isEnabled()
                    || button("rnd_levman")->isEnabled();
        // On a loaded machine the game may record its start only now; clearing before that would
        // take its own record for a second start.
        for (QDeadlineTimer started(10000); !game.record().ran && !started.hasExpired();)
            QThread::msleep(10);
        game.clearRecord();
        window->runCommand(Cmd::mnuRndLaunch);
        window->gameTools()->RunRndWithLog(1);
    });
    click("run_rnd");
    EXPECT_TRUE(timerFired);
    EXPECT_FALSE(windowOn);
    EXPECT_FALSE(buttonOn);
    EXPECT_FALSE(extractOn);
    EXPECT_FALSE(game.record().ran);  // nothing started meanwhile
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(button("run_rnd")->isEnabled());
    EXPECT_TRUE(window->action(Cmd::mnuRndExtract_1)->isEnabled());
}

}
