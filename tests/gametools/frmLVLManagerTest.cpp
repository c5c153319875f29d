// The level manager window driven by clicks, on a test-built game folder with the stand-in game.
#include "GameSwap.h"
#include "GameTestSupport.h"
#include "LevelSetup.h"
#include "MiscFunctions_game.h"
#include "ProcessState.h"
#include "ScopedSeam.h"
#include "frmLVLManager.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

namespace {

class LevelManagerWindow : public ::testing::Test, public GameFixture {
protected:
    LevelManagerWindow()
    {
        WriteTestLevels(levels());
        // Classic is the current series at the start. The comment and the history line are there
        // to show that a change of series leaves them as they were.
        writeSetup("# setup\r\nlast_level_series:   Classic\r\nlast_level_series.history.01: other\r\n");
    }
    QString levels() const { return g.RndLevelsFolder; }
    QString setupPath() const { return game.userFolder() + "levelsetup.conf"; }
    void writeSetup(const QByteArray &bytes) const { StandInGame::writeFile(setupPath(), bytes); }
    // The complete setup file expected after the window has written a series. The key has 18
    // characters and 22 spaces follow, so the value starts after 40 columns, although the file
    // written at the start has only 3 spaces there. Tests compare all bytes, so a lost line or a
    // changed line end would show.
    QByteArray setupWith(const QByteArray &series) const
    {
        return "# setup\r\nlast_level_series:" + QByteArray(22, ' ') + series + "\r\nlast_level_series.history.01: other\r\n";
    }

    // Opens the window as the main window does, lets its timers run and shows it.
    frmLVLManager &open(QStringList openFiles = {})
    {
        // The paths in openFiles stand for the documents open in the editor. On a second call the
        // new window is built before the old one is destroyed, so a test that depends on what
        // closing writes has to close the old one first.
        window = std::make_unique<frmLVLManager>(LevelManager::PathsOf(g, g), g, g, launcher, openFiles);
        window->show();
        QApplication::processEvents();
        QTest::qWait(5);
        return *window;
    }
    void click(QAbstractButton *button) const { QTest::mouseClick(button, Qt::LeftButton); }
    // Matching is exact in case because two nodes can differ in case alone, such as "both - Inner"
    // and "Both - inner". It gives null when there is no such top-level node.
    QTreeWidgetItem *node(const QString &text) const
    {
        const auto found = window->treeLVL()->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        return found.isEmpty() ? nullptr : found.first();
    }
    void clickNode(const QString &text) const
    {
        QTreeWidgetItem *item = node(text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        QTreeWidget *tree = window->treeLVL();
        // The item has to be scrolled into view first, or its rectangle could lie outside the
        // viewport and the click would miss it. The viewport, not the tree, is the widget that
        // receives mouse events in an item view.
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }
    QStringList texts() const
    {
        QStringList result;
        for (int i = 0; i < window->treeLVL()->topLevelItemCount(); ++i)
            result << window->treeLVL()->topLevelItem(i)->text(0);
        return result;
    }
    void scan()
    {
        click(window->cmdScan());
    }

    // Declared before the window and therefore destroyed after it, so the launcher outlives the
    // window it is given to.
    MiscFunctions::GameLauncher launcher{g, g, g, host};
    std::unique_ptr<frmLVLManager> window;
};

// Before the game ever ran as this user there is no setup: the window says where the game keeps it and
// offers to start the game once or to go on without one.
struct FirstVisitCase {
    // One button of the first message and what must follow: whether the game was started, and
    // whether the window is still there afterwards.
    const char *name;
    int press;          // 1 Start The Game, 2 Go On, 3 Cancel
    bool gameRan, stillOpen;
};
void PrintTo(const FirstVisitCase &c, std::ostream *os) { *os << c.name; }

class FirstVisit : public LevelManagerWindow, public ::testing::WithParamInterface<FirstVisitCase> {};

TEST_P(FirstVisit, NamesTheUserFolderAndOffersTheGameOrAnEmptySetup)
{
    const FirstVisitCase &c = GetParam();
    // The constructor has already written a setup file, so the whole user folder is removed to get
    // back to a first visit.
    QDir(game.userFolder()).removeRecursively();
    // It must be in place before the window opens, because the question comes up during opening.
    ScriptedMessages answer(c.press);
    open();
    ASSERT_EQ(ShownTitles(answer), QStringList{TitleOf(173)});
    EXPECT_TRUE(answer.shown[0].text.contains(game.userFolder() + "levelsetup.conf")) << answer.shown[0].text.toStdString();
    EXPECT_FALSE(answer.shown[0].text.contains("Your Documents"));
    EXPECT_EQ(game.record().ran, c.gameRan);
    EXPECT_EQ(window->isVisible(), c.stillOpen);
}

INSTANTIATE_TEST_SUITE_P(Table, FirstVisit, ::testing::Values(
    FirstVisitCase{"StartTheGame", 1, true, true},
    FirstVisitCase{"GoOn", 2, false, true},
    FirstVisitCase{"Cancel", 3, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Going on without a setup, Set makes the setup file the game reads, in the user folder.
TEST_F(LevelManagerWindow, SetAfterGoingOnMakesTheUsersSetupFile)
{
    QDir(game.userFolder()).removeRecursively();
    ScriptedMessages goOn(2);
    open();
    scan();
    clickNode("Classic");
    // Of the folder buttons, 0 sets the series, 1 sets and plays it, 2 zips it and 3 copies its
    // tapes.
    click(window->cmdFolder(0));
    EXPECT_EQ(LevelSetup::ReadCurrentSeries(StandInGame::readFile(setupPath())), QStringLiteral("Classic"));
    EXPECT_EQ(frmLVLManager::imageOf(node("Classic")), LevelManager::CurrentImage);
    // The question from opening is still the only one: Set creates the missing file without asking
    // again.
    EXPECT_EQ(ShownTitles(goOn), QStringList{TitleOf(173)});
}

TEST_F(LevelManagerWindow, ScanMarksTheCurrentSeriesAndTheCacheBringsItBack)
{
    open();
    // Nothing is listed without a cache from an earlier visit; the levels folder is read only when
    // Scan is clicked.
    EXPECT_EQ(window->treeLVL()->topLevelItemCount(), 0);
    EXPECT_FALSE(window->cmdFolder(0)->isEnabled());
    scan();
    // After a scan the case of the letters tells folders from archives. The last part is
    // capitalised for a folder, so Pack/Series/ is "pack - Series", and in lower case for an
    // archive, so Both/Other.levzip is "Both - other".
    EXPECT_EQ(texts(), (QStringList{"Both", "Both - other", "Classic", "Extra - classic", "old", "pack - Series", "sub - Deep"}));
    EXPECT_EQ(frmLVLManager::imageOf(node("Classic")), LevelManager::CurrentImage);
    EXPECT_EQ(window->treeLVL()->currentItem(), node("Classic"));
    EXPECT_EQ(window->txtCurSetGame()->text(), "classic");
    EXPECT_EQ(window->txtSel2()->text(), "classic/");
    // The folder buttons work on a folder node and the zip buttons on an archive node, so the two
    // groups are never enabled together here.
    EXPECT_TRUE(window->cmdFolder(0)->isEnabled());
    EXPECT_FALSE(window->cmdZip(0)->isEnabled());

    clickNode("old");
    EXPECT_FALSE(window->cmdFolder(0)->isEnabled());
    EXPECT_TRUE(window->cmdZip(0)->isEnabled());
    window->close();
    // The list is written out by the time the window has closed, and the next window shows it
    // without a scan.
    EXPECT_TRUE(StandInGame::readFile(g.AppFolder + "rndlevels.lst").contains("Both - other\r\n"));

    open();
    EXPECT_EQ(window->cmdScan()->text(), "Re-scan Levels Folder");
    EXPECT_EQ(texts().size(), 7);
    EXPECT_EQ(frmLVLManager::imageOf(node("Classic")), LevelManager::CurrentImage);
}

TEST_F(LevelManagerWindow, SetAndPlayWriteOnlyTheSeriesLineAndTheGameStartsIt)
{
    // A series with an identifier in its levelinfo.conf is known to the game by that name, so Set
    // has to write series_id and not the folder's name, Series.
    StandInGame::writeFile(levels() + "Pack/Series/levelinfo.conf", "identifier: series_id\n");
    open();
    scan();
    clickNode("pack - Series");
    click(window->cmdFolder(0));
    EXPECT_EQ(StandInGame::readFile(setupPath()), setupWith("series_id"));
    EXPECT_EQ(frmLVLManager::imageOf(node("pack - Series")), LevelManager::CurrentImage);
    // The mark has to leave the old series when the new one gets it; only one series can be
    // current.
    EXPECT_EQ(frmLVLManager::imageOf(node("Classic")), LevelManager::FolderImage);

    clickNode("Both");
    click(window->cmdFolder(1));
    EXPECT_EQ(game.record().series, "Both");
    EXPECT_EQ(window->txtCurSetGame()->text(), "both");
    // The buttons must be usable again once the game has ended.
    EXPECT_TRUE(window->cmdFolder(1)->isEnabled());
}

// The game installed for every user: its levels folder read-only (the access rule answers so, as it
// does for a user where root ignores modes), the user's own series in the game's user folder.
class InstalledGame : public LevelManagerWindow {
protected:
    // The member initialisers run before this body, so the read-only rule already holds when the
    // window opens and scans. The snapshot is taken last and shows later whether anything in the
    // game's levels folder was touched.
    InstalledGame()
    {
        StandInGame::writeFile(userLevels() + "Mine/000.level", "my level");
        WriteLevelArchive(userLevels() + "Shared.levzip", "Shared");
        open();
        scan();
        before = TreeOf(levels());
    }
    QString userLevels() const { return game.userFolder() + "levels/"; }
    // Any path under the game's folder counts as not writable and any other as writable, whatever
    // the real file modes are.
    ScopedSeam<std::function<bool(const QString &)>> readOnlyGame{
        TheProcessState().seams.folderWritable, [this](const QString &folder) { return !folder.startsWith(game.folder()); }};
    QMap<QString, QByteArray> before;
};

TEST_F(InstalledGame, ListsTheSeriesOfBothFoldersAndSetWritesTheUsersSetup)
{
    // Series from the user folder carry a suffix, and the letter case still tells the kind: Mine
    // is a folder, Shared.levzip an archive.
    EXPECT_EQ(texts(), (QStringList{"Both", "Both - other", "Classic", "Extra - classic", "Mine  (your folder)", "old",
                                    "pack - Series", "shared  (your folder)", "sub - Deep"}));
    clickNode("Mine  (your folder)");
    EXPECT_EQ(window->txtSelected()->text(), userLevels());
    EXPECT_EQ(window->txtSel2()->text(), "mine/");
    click(window->cmdFolder(0));
    EXPECT_EQ(StandInGame::readFile(setupPath()), setupWith("Mine"));
    click(window->cmdFolder(1));
    EXPECT_EQ(game.record().series, "Mine");
    EXPECT_EQ(frmLVLManager::imageOf(node("Mine  (your folder)")), LevelManager::CurrentImage);
    window->close();
    // The cache keeps the user's series too.
    open();
    // Seven series from the game's folder and two from the user's.
    EXPECT_EQ(texts().size(), 9);
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(InstalledGame, ZipInTheGamesFolderIsRefusedWithTheFolderAndWhy)
{
    clickNode("Classic");
    ScriptedMessages ok(1);
    click(window->cmdFolder(2));
    ASSERT_EQ(ShownTitles(ok), QStringList{TitleOf(174)});
    EXPECT_TRUE(ok.shown[0].text.contains(levels() + "Classic/")) << ok.shown[0].text.toStdString();
    EXPECT_TRUE(ok.shown[0].text.contains("read-only"));
    // The refusal has to come before any work: no half-written archive and no removed folder.
    EXPECT_EQ(Differences(TreeOf(levels()), before), QStringList());

    // The user's own series zip and unzip in the user folder.
    clickNode("Mine  (your folder)");
    click(window->cmdFolder(2));
    EXPECT_TRUE(QFileInfo::exists(userLevels() + "Mine.levzip"));
    // No new click on the tree is needed, because the node stays selected and now stands for the
    // archive, which enables the zip buttons.
    click(window->cmdZip(0));
    EXPECT_EQ(StandInGame::readFile(userLevels() + "Mine/000.level"), QByteArray("my level"));
    // Where the folder can be written, unzipping removes the archive; the next test shows the
    // read-only case, where it stays.
    EXPECT_FALSE(QFileInfo::exists(userLevels() + "Mine.levzip"));
}

// An archive of the game's read-only folder installs into the user folder, where the game lists it too;
// the archive stays.
TEST_F(InstalledGame, UnzipOfTheGamesArchiveInstallsIntoTheUserFolder)
{
    clickNode("old");
    // Of the zip buttons, 0 unzips, 1 also sets the series, 2 also plays it, 3 plays the archive
    // for one run only and 4 shows its contents.
    click(window->cmdZip(1));
    EXPECT_TRUE(box.shown.empty()) << ShownTitles(box).join(", ").toStdString();
    EXPECT_EQ(StandInGame::readFile(userLevels() + "Old/000.level"), QByteArray("zipped level"));
    EXPECT_EQ(Differences(TreeOf(levels()), before), QStringList());
    // The installed copy gets a node of its own, while "old" goes on standing for the archive and
    // can be clicked again below.
    ASSERT_NE(node("Old  (your folder)"), nullptr);
    EXPECT_EQ(frmLVLManager::keyOf(node("Old  (your folder)")), userLevels() + "Old/");
    EXPECT_EQ(LevelSetup::ReadCurrentSeries(StandInGame::readFile(setupPath())), QStringLiteral("Old"));

    // Played once from its archive: the copy goes to the user folder and is gone after the run.
    QDir(userLevels() + "Old").removeRecursively();
    game.configure({QStringLiteral("read ") + userLevels() + "Old/000.level"});
    clickNode("old");
    click(window->cmdZip(3));
    EXPECT_EQ(game.record().fileText, "zipped level");
    EXPECT_FALSE(QFileInfo::exists(userLevels() + "Old"));
    EXPECT_EQ(Differences(TreeOf(levels()), before), QStringList());
    EXPECT_FALSE(QFileInfo::exists(GameSwap::RecordPath(g)));
}

TEST_F(LevelManagerWindow, ZippingTheCurrentSeriesSetsNone)
{
    // The path begins with the same letters as the Classic folder, so a plain prefix test without
    // the closing slash would wrongly refuse the zip.
    open({levels() + "Classic2/x.conf"});  // a sibling's open file is no obstacle
    scan();
    clickNode("Classic");
    click(window->cmdFolder(2));
    EXPECT_TRUE(box.shown.empty());
    EXPECT_FALSE(QFileInfo::exists(levels() + "Classic"));
    // The node stays and changes from folder to archive, so its text keeps the capital letter that
    // a new scan would not give it.
    EXPECT_EQ(frmLVLManager::keyOf(node("Classic")), levels() + "Classic.levzip");
    EXPECT_EQ(frmLVLManager::imageOf(node("Classic")), LevelManager::ZipImage);
    // The folder the setup named no longer exists, so the setup must stop naming it.
    EXPECT_EQ(StandInGame::readFile(setupPath()), setupWith("*NONE*"));
    EXPECT_EQ(window->txtCurSetGame()->text(), "*NONE*");
}

TEST_F(LevelManagerWindow, ZippingASeriesWithAnOpenDocumentIsRefused)
{
    // The path is in lower case while the folder is Classic, so the check for open documents has
    // to ignore case.
    open({levels() + "classic/001.level"});
    scan();
    clickNode("Classic");
    click(window->cmdFolder(2));
    EXPECT_EQ(ShownTitles(box), QStringList{TitleOf(122)});
    EXPECT_TRUE(QFileInfo::exists(levels() + "Classic/001.level"));
}

TEST_F(LevelManagerWindow, ZippingBesideTheArchivesOwnNodeLeavesOneNode)
{
    // The same series twice, once as a folder and once as an archive beside it, which gives two
    // nodes that differ only in case.
    StandInGame::writeFile(levels() + "Both/Inner/000.level", "level");
    WriteLevelArchive(levels() + "Both/Inner.levzip", "Inner");
    open();
    scan();
    ASSERT_NE(node("both - Inner"), nullptr);
    ASSERT_NE(node("Both - inner"), nullptr);
    clickNode("both - Inner");
    ScriptedMessages overwrite(1);
    click(window->cmdFolder(2));
    EXPECT_EQ(ShownTitles(overwrite), QStringList{TitleOf(62)});
    // The folder's node now stands for the new archive, so the archive's earlier node would be a
    // second entry for the same file and has to go.
    EXPECT_EQ(node("Both - inner"), nullptr);
    EXPECT_EQ(frmLVLManager::keyOf(node("both - Inner")), levels() + "Both/Inner.levzip");
}

TEST_F(LevelManagerWindow, UnzipSetPlayInstallsAndStartsTheSeries)
{
    open();
    scan();
    clickNode("old");
    click(window->cmdZip(2));
    EXPECT_TRUE(box.shown.empty());
    EXPECT_FALSE(QFileInfo::exists(levels() + "Old.levzip"));
    EXPECT_EQ(frmLVLManager::keyOf(node("old")), levels() + "Old/");
    EXPECT_EQ(game.record().series, "Old");
    EXPECT_EQ(frmLVLManager::imageOf(node("old")), LevelManager::CurrentImage);
}

// The archive Old.levzip installs as Old, but a folder "old" with the user's own notes is already
// in its place. These tests play the archive and check that the folder, the archive and the setup
// come back however the run ends.
class PlayDelete : public LevelManagerWindow {
protected:
    PlayDelete()
    {
        StandInGame::writeFile(levels() + "old/notes.txt", "my own notes");
        open();
        scan();
        clickNode("old");
        // Taken after the scan and the extra notes, so that it is the state each run must return
        // to.
        before = TreeOf(levels());
    }
    // The levels folder and the setup file as they were, the archive still there.
    void expectAllAsItWas() const
    {
        EXPECT_EQ(Differences(TreeOf(levels()), before), QStringList());
        // The game rewrites its setup file after a run; the series line must hold the old series again.
        EXPECT_EQ(currentSeries(), "Classic");
        EXPECT_FALSE(QFileInfo::exists(GameSwap::RecordPath(g)));
    }
    QString currentSeries() const
    {
        const QByteArray setup = StandInGame::readFile(setupPath());
        // The colon in the search text keeps the history line from matching, since that key goes
        // on with ".history". The value runs from the end of the 18-character key to the line end.
        // With the setup from the constructor, at is 9 and the line end is at 38, so 11 characters
        // are cut out and trimming the spaces and the carriage return leaves Classic.
        const qsizetype at = setup.indexOf("last_level_series:");
        return QString::fromUtf8(setup.mid(at + 18, setup.indexOf('\n', at) - at - 18)).trimmed();
    }
    QMap<QString, QByteArray> before;
};

TEST_F(PlayDelete, CancelPlaysTheInstalledFolderAndDeletesNothing)
{
    // Button 2 declines to overwrite, so the folder already there is played instead; the series
    // recorded is "old" and not the archive's "Old".
    ScriptedMessages cancel(2);
    click(window->cmdZip(3));
    EXPECT_EQ(ShownTitles(cancel), QStringList{TitleOf(63)});
    EXPECT_EQ(game.record().series, "old");
    expectAllAsItWas();
}

TEST_F(PlayDelete, OverwritePlaysTheArchiveAndPutsTheOldFolderBack)
{
    ScriptedMessages overwrite(1);
    // Only the archive holds this level file, so reading its text shows that the archive's copy,
    // not the user's folder, was in place during the run.
    game.configure({QStringLiteral("read ") + levels() + "Old/000.level"});
    click(window->cmdZip(3));
    EXPECT_EQ(game.record().series, "Old");
    EXPECT_EQ(game.record().fileText, "zipped level");
    expectAllAsItWas();
    EXPECT_EQ(frmLVLManager::keyOf(node("old")), levels() + "Old.levzip");
}

TEST_F(PlayDelete, AKilledGameStillPutsEverythingBack)
{
    ScriptedMessages overwrite(1);
    game.configure({"wait 10000"});
    const auto running = game.whenRunning([this] { EXPECT_TRUE(game.killRunning()); });
    click(window->cmdZip(3));
    EXPECT_EQ(game.record().series, "Old");
    expectAllAsItWas();
}

// Quarlind killed while the game runs: the start-up offer keeps the played folder under a new name
// and brings the user's folder back.
TEST_F(PlayDelete, QuarlindKilledMidRunGetsTheOldFolderBackAtTheNextStart)
{
    ScriptedMessages overwrite(1);
    QByteArray record;
    game.configure({"wait 10000"});
    const auto running = game.whenRunning([this, &record] {
        // The record has to be read during the run, because a finished run deletes it.
        record = StandInGame::readFile(GameSwap::RecordPath(g));
        EXPECT_TRUE(game.killRunning());
    });
    click(window->cmdZip(3));
    EXPECT_TRUE(record.contains("run\t" + (levels() + "Old\t" + levels() + "Old.levzip\n").toUtf8()));
    // What a killed Quarlind would have left: the record, the played folder, the old one set aside.
    const QString aside = QString::fromUtf8(record.split('\t').value(2).split('\n').value(0));
    // The third tab-separated field of the record, cut at its line end, is the path the old folder
    // was moved to. A record of another shape gives an empty string, which stops the test before
    // it renames anything.
    ASSERT_FALSE(aside.isEmpty());
    // The click above has already put everything back, so the state in the middle of the run is
    // rebuilt by hand: the old folder moved aside, the archive installed in its place, and the
    // saved record written again.
    QDir().rename(levels() + "old", aside);
    ASSERT_TRUE(LevelManager::InstallArchive(levels() + "Old.levzip").ok);
    StandInGame::writeFile(GameSwap::RecordPath(g), record);

    ScriptedMessages restore(1);
    EXPECT_TRUE(MiscFunctions::OfferFastLaunchRestore(g, g));
    EXPECT_EQ(ShownTitles(restore), QStringList{TitleOf(147)}) << "a restore that put everything back reports no failure";
    EXPECT_EQ(StandInGame::readFile(levels() + "old/notes.txt"), QByteArray("my own notes"));
    // The played copy is unchanged from its archive, so nothing of it needs to be kept.
    EXPECT_FALSE(QFileInfo::exists(levels() + "Old.played")) << "the copy of the archive goes";
    EXPECT_FALSE(QFileInfo::exists(aside));
}

// Quarlind killed while a series that had no folder yet is played from its archive: the record names
// the series installed for the run and the game's current series, and the next start offers both back.
// The copy goes while it is still the archive's; one changed during the run is kept and said so.
class KilledWhileANewSeriesPlays : public LevelManagerWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(KilledWhileANewSeriesPlays, IsOfferedItsRestoreAtTheNextStart)
{
    const bool changedDuringRun = GetParam();
    open();
    scan();
    clickNode("Both - other");
    const QString record = GameSwap::RecordPath(g);
    QByteArray recorded, setupDuringRun;
    bool installedDuringRun = false;
    game.configure({"wait 10000"});
    // The callback only collects what the disk holds during the run and ends the game; the checks
    // follow after the click, when the window has cleaned up.
    const auto duringRun = game.whenRunning([&] {
        recorded = StandInGame::readFile(record);
        setupDuringRun = StandInGame::readFile(setupPath());
        installedDuringRun = QFileInfo::exists(levels() + "Both/Other/000.level");
        EXPECT_TRUE(game.killRunning());
    });
    click(window->cmdZip(3));
    EXPECT_TRUE(installedDuringRun);
    EXPECT_TRUE(recorded.contains("run\t" + (levels() + "Both/Other\t" + levels() + "Both/Other.levzip\n").toUtf8()))
        << recorded.toStdString();
    // This entry holds the setup file's path and the series to go back to, which the restore needs
    // because the setup itself names Other during the run.
    EXPECT_TRUE(recorded.contains("series\t" + setupPath().toUtf8() + "\tClassic\n")) << recorded.toStdString();
    EXPECT_EQ(LevelSetup::ReadCurrentSeries(setupDuringRun), QStringLiteral("Other"));
    EXPECT_FALSE(QFileInfo::exists(record)) << "a finished run leaves no record";
    // The window goes before the next start is played through, so that the restore works from the
    // files alone.
    window.reset();

    // What a killed Quarlind would have left: the record, the series installed, the setup naming it.
    ASSERT_TRUE(LevelManager::InstallArchive(levels() + "Both/Other.levzip").ok);
    // One extra level makes the installed folder differ from its archive, which is what decides
    // whether the copy is kept.
    if (changedDuringRun)
        StandInGame::writeFile(levels() + "Both/Other/001.level", "made in the game's editor");
    writeSetup(setupDuringRun);
    StandInGame::writeFile(record, recorded);
    ScriptedMessages restore(1);
    EXPECT_TRUE(MiscFunctions::OfferFastLaunchRestore(g, g));
    // The second message appears only when a changed copy was kept, to tell the user about it.
    EXPECT_EQ(ShownTitles(restore), changedDuringRun ? (QStringList{TitleOf(147), TitleOf(175)}) : QStringList{TitleOf(147)});
    EXPECT_TRUE(restore.shown[0].text.contains(levels() + "Both/Other (installed for one run)"));
    EXPECT_TRUE(restore.shown[0].text.contains(setupPath() + " (current series Other, was Classic)"));
    EXPECT_EQ(LevelSetup::ReadCurrentSeries(StandInGame::readFile(setupPath())), QStringLiteral("Classic"));
    EXPECT_FALSE(QFileInfo::exists(levels() + "Both/Other"));
    // A changed copy moves to Other.played with the new level in it; an unchanged one leaves no
    // such folder. Both/Other itself is gone in either case.
    EXPECT_EQ(QFileInfo::exists(levels() + "Both/Other.played/001.level"), changedDuringRun);
    EXPECT_FALSE(QFileInfo::exists(record));
}

INSTANTIATE_TEST_SUITE_P(Copy, KilledWhileANewSeriesPlays, ::testing::Values(false, true),
                         [](const auto &info) { return std::string(info.param ? "ChangedDuringTheRun" : "AsItsArchive"); });

TEST_F(PlayDelete, AFailedInstallRunsNothing)
{
    // The archive is damaged after the scan, so its node is still listed and selected and the
    // fault first shows during the install.
    StandInGame::writeFile(levels() + "Old.levzip", "damaged");
    // The snapshot has to be taken again, because it must contain the damaged archive.
    before = TreeOf(levels());
    ScriptedMessages overwrite(1);
    click(window->cmdZip(3));
    // The user agrees to overwrite and is then told that the install failed. By that time the old
    // folder has to be back, which the last check confirms.
    EXPECT_EQ(ShownTitles(overwrite), (QStringList{TitleOf(63), TitleOf(64)}));
    EXPECT_FALSE(game.record().ran);
    expectAllAsItWas();
}

// The press answers every question in the case with the same button, and titles lists the messages
// in the order they must appear.
struct TapeCase {
    const char *name;
    const char *series;
    bool tapesFolder;
    int press;
    QStringList titles;
    QStringList copied;  // files in tapes/<series>/ afterwards
};
void PrintTo(const TapeCase &c, std::ostream *os) { *os << c.name; }

class Tapes : public LevelManagerWindow, public ::testing::WithParamInterface<TapeCase> {};

TEST_P(Tapes, AreCopiedOnlyWhenFoundAndAgreed)
{
    const TapeCase &c = GetParam();
    if (c.tapesFolder)
        QDir().mkpath(game.userFolder() + "tapes/Deep");
    StandInGame::writeFile(game.userFolder() + "tapes/Deep/000.tape", "mine");
    // The line before has created the folder in any case, so a case without one removes it again,
    // together with the player's own tape.
    if (!c.tapesFolder)
        QDir(game.userFolder() + "tapes").removeRecursively();
    StandInGame::writeFile(levels() + "Pack/Sub/Deep/tapes/001.tape", "new");
    open();
    scan();
    clickNode(QLatin1String(c.series));
    ScriptedMessages answer(c.press);
    click(window->cmdFolder(3));
    EXPECT_EQ(ShownTitles(answer), c.titles);
    // The folder under tapes has the series' own name, Deep for the node "sub - Deep". A folder
    // that does not exist gives an empty list, which is what the refused case expects.
    QStringList files = QDir(game.userFolder() + "tapes/" + LevelManager::BaseName(frmLVLManager::keyOf(node(c.series))))
                            .entryList(QDir::Files);
    EXPECT_EQ(files, c.copied);
    if (c.tapesFolder) {
        // A tape the player already has is never replaced by the series' tape of the same name.
        EXPECT_EQ(StandInGame::readFile(game.userFolder() + "tapes/Deep/000.tape"), QByteArray("mine"));
    }
}

// Message 67 offers to make the tapes folder, 66 asks whether to copy and 65 says there are no
// tapes. In TapesFolderMade the player's tape was removed, so 000.tape can come only from the
// series; in Installed that same name meets the player's file, which stays.
INSTANTIATE_TEST_SUITE_P(Table, Tapes, ::testing::Values(
    TapeCase{"Installed", "sub - Deep", true, 1, {TitleOf(66)}, {"000.tape", "001.tape"}},
    TapeCase{"Cancelled", "sub - Deep", true, 2, {TitleOf(66)}, {"000.tape"}},
    TapeCase{"NoTapes", "Both", true, 1, {TitleOf(65)}, {}},
    TapeCase{"TapesFolderMade", "sub - Deep", false, 1, {TitleOf(67), TitleOf(66)}, {"000.tape", "001.tape"}},
    TapeCase{"TapesFolderRefused", "sub - Deep", false, 2, {TitleOf(67)}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LevelManagerWindow, ViewContentsOfAnArchiveHandsItsListingOn)
{
    open();
    scan();
    clickNode("Extra - classic");
    QString title;
    // The window reports the archive's title through this hook, and the listing itself is left in
    // g.ZipListFile. The hook has to be set before the click.
    window->ShowArchiveContents = [&title](const QString &t) { title = t; };
    click(window->cmdZip(4));
    // The title is the archive's path below the levels folder, not the text of its node.
    EXPECT_EQ(title, "extra/classic.levzip");
    EXPECT_TRUE(g.ZipListFile.join(u'\n').contains("Classic/000.level"));
}

}
