// The fast launch: what the game sees of the test file and the sound folders, and that every way out
// leaves the game folder byte for byte as it was.
#include "GameSwap.h"
#include "GameTestSupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace {

QString numberedLines(int from, int to)
{
    QStringList lines;
    for (int i = from; i <= to; ++i)
        lines << QStringLiteral("elem_%1.xpos: %1").arg(i);
    // No line break after the last line, so callers add one before appending more.
    return lines.join(u'\n');
}

class FastLaunchTest : public ::testing::Test, public GameFixture {
protected:
    // A document in the game's graphics/myset/ folder, saved, with the given text and selection.
    void open(const QString &text, EditorRange selection = {10, 0, 14, 3},
              const QString &folderRelative = QStringLiteral("graphics/myset/"))
    {
        // Folder and name come first, since document() is built from them.
        host.current.Folder = game.folder() + folderRelative;
        host.current.FileName = QStringLiteral("graphicsinfo.conf");
        StandInGame::writeFile(document(), text.toUtf8());
        host.document.SetText(text);
        // The text equals the file just written, so the document counts as saved.
        host.document.SetModified(false);
        host.document.SetSel(selection);
        game.configure({QStringLiteral("read ") + document()});
    }
    QString document() const { return host.current.Folder + host.current.FileName; }
    // The game folder without the output files that every run writes and the stand-in's directives.
    QMap<QString, QByteArray> gameTree() const
    {
        // Removes what a run writes anyway, so a difference that remains comes from the launch.
        QMap<QString, QByteArray> tree = TreeOf(game.folder());
        tree.remove(QStringLiteral("stdout.txt"));
        tree.remove(QStringLiteral("stderr.txt"));
        tree.remove(QStringLiteral("standin.txt"));
        return tree;
    }
    // Runs a fast launch and checks that it left the game folder and the user folder as they were.
    void launchLeavesEverythingAsItWas()
    {
        // Taken after open has written the document, so the set-up itself doesn't count as a
        // change.
        const auto before = gameTree();
        MiscFunctions::FastLaunch(g, g, g, host, g.DisableSoundLaunch == 1, g.Random);
        EXPECT_EQ(Differences(gameTree(), before), QStringList());
        // A record left behind would make the next launch offer a restore.
        EXPECT_FALSE(QFileInfo::exists(GameSwap::RecordPath(g)));
    }
};

const QString Header = QStringLiteral("name: Set\nsort_priority: 5\n");

struct EdgeCase {
    const char *name;
    QString text;
    EditorRange selection;
    QString seen;  // the test file as the game read it; empty: message 31
};
void PrintTo(const EdgeCase &c, std::ostream *os) { *os << c.name; }

class EdgeCases : public FastLaunchTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeCases, GiveTheGameTheHeaderAndTheWidenedBlock)
{
    const EdgeCase &c = GetParam();
    // The selection is given as start line, start column, end line, end column.
    open(c.text, c.selection);
    launchLeavesEverythingAsItWas();
    if (c.seen.isEmpty()) {
        EXPECT_EQ(ShownTitles(box), QStringList{TitleOf(31)});
        EXPECT_FALSE(game.record().ran);
    } else {
        EXPECT_TRUE(box.shown.empty());
        EXPECT_EQ(game.record().fileText, c.seen);
        EXPECT_EQ(host.document.Text(), c.text);  // the document itself never changes
        // The launch widens the selection in the editor itself, so {10, 2, 14, 3} starts at column
        // 0 afterwards.
        EXPECT_EQ(host.document.GetSel().startColumn, 0);
    }
}

// 11 characters before 300 z make 311, well past the 255 that the last case expects to be kept.
const QString LongLine = QStringLiteral("long.xpos: ") + QString(300, u'z');

INSTANTIATE_TEST_SUITE_P(Table, EdgeCases, ::testing::Values(
    EdgeCase{"SortPriorityComesFirst", Header + numberedLines(2, 25), {10, 2, 14, 3},
             "sort_priority: 5\nname: Set\n" + numberedLines(10, 14)},
    EdgeCase{"TwoNameLinesAreEnough", "name: A\nname: B\n" + numberedLines(2, 25), {10, 0, 10, 1},
             "name: B\nname: A\n" + numberedLines(10, 10)},
    EdgeCase{"HeaderOnLine21IsNotFound", "name: A\n" + numberedLines(1, 20) + "\nsort_priority: 1\n" + numberedLines(22, 30),
             {25, 0, 25, 1}, ""},
    EdgeCase{"OtherCaseOrLeadingBlanksAreNotFound", "Name: A\n sort_priority: 1\n" + numberedLines(2, 25), {10, 0, 10, 1}, ""},
    EdgeCase{"HeaderInsideTheBlockAppearsTwice", Header + numberedLines(2, 25), {0, 3, 2, 1},
             "sort_priority: 5\nname: Set\nname: Set\nsort_priority: 5\n" + numberedLines(2, 2)},
    EdgeCase{"EndAtColumnZeroTakesThatLine", Header + numberedLines(2, 25), {10, 0, 12, 0},
             "sort_priority: 5\nname: Set\n" + numberedLines(10, 12)},
    EdgeCase{"LastLineEndsAtColumn255", Header + numberedLines(2, 9) + u'\n' + LongLine + u'\n' + numberedLines(11, 12),
             {9, 0, 10, 4}, "sort_priority: 5\nname: Set\n" + numberedLines(9, 9) + u'\n' + LongLine.left(255)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FastLaunchTest, RefusalsTouchNothing)
{
    // 30 without a selection, 38 for a document without a file, 31 without a header.
    open(Header + numberedLines(2, 25), {3, 0, 3, 0});
    launchLeavesEverythingAsItWas();
    open(Header + numberedLines(2, 25));
    // The name is still set here, so the caption alone makes this a document without a file.
    host.caption = host.current.EmptyCaption;
    launchLeavesEverythingAsItWas();
    // Put back so that the next launch gets as far as looking for the header.
    host.caption = QStringLiteral("graphicsinfo.conf");
    open(numberedLines(0, 25));
    launchLeavesEverythingAsItWas();
    EXPECT_EQ(ShownTitles(box), (QStringList{TitleOf(30), TitleOf(38), TitleOf(31)}));
    EXPECT_FALSE(game.record().ran);
}

struct SoundCase {
    const char *name;
    QString folder;  // of the document, in the game folder
    int setting;
    bool music;      // the game folder has music/
    bool soundsSeen, musicSeen;
};
void PrintTo(const SoundCase &c, std::ostream *os) { *os << c.name; }

class SoundFolders : public FastLaunchTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundFolders, AreSetAsideForTheRunAndComeBack)
{
    const SoundCase &c = GetParam();
    // Removed before the snapshot is taken, so a missing folder must stay missing after the
    // restore.
    if (!c.music)
        QDir(game.folder() + "music").removeRecursively();
    g.DisableSoundLaunch = c.setting;
    QDir().mkpath(game.folder() + c.folder);
    QDir().mkpath(game.folder() + "graphics/sub/sounds");  // the last "graphics" of a path is the base
    open(Header + numberedLines(2, 25), {10, 0, 14, 3}, c.folder);
    launchLeavesEverythingAsItWas();
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(game.record().sounds, c.soundsSeen);
    EXPECT_EQ(game.record().music, c.musicSeen);
}

// LastGraphicsWins looks beside graphics/sub/graphics/, so graphics/sub/sounds is meant and the
// game's own folders stay visible. In NoMusicFolder the game sees no music because there is none,
// and that doesn't stop the launch. Only setting 1 sets folders aside; 2 acts like 0.
INSTANTIATE_TEST_SUITE_P(Table, SoundFolders, ::testing::Values(
    SoundCase{"Renamed", "graphics/myset/", 1, true, false, false},
    SoundCase{"GraphicsInAnyCase", "Graphics/myset/", 1, true, false, false},
    SoundCase{"LastGraphicsWins", "graphics/sub/graphics/x/", 1, true, true, true},
    SoundCase{"NoMusicFolder", "graphics/myset/", 1, false, false, false},
    SoundCase{"NoGraphicsInThePath", "levels/myset/", 1, true, true, true},
    SoundCase{"SettingOff", "graphics/myset/", 0, true, true, true},
    SoundCase{"SettingTwo", "graphics/myset/", 2, true, true, true}),
    [](const auto &info) { return std::string(info.param.name); });

class SwapFaults : public FastLaunchTest {
protected:
    SwapFaults()
    {
        // Both swaps are on, so each fault meets the test file and the sound folders together.
        g.DisableSoundLaunch = 1;
        open(Header + numberedLines(2, 25));
    }
};

TEST_F(SwapFaults, AGameKilledMidRun)
{
    game.configure({"wait 10000"});
    // Arranged before the launch, which returns only when the game has ended. The long wait leaves
    // time for the kill.
    const auto running = game.whenRunning([this] { EXPECT_TRUE(game.killRunning()); });
    launchLeavesEverythingAsItWas();
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(SwapFaults, AGameThatCannotStart)
{
    // The file can still be read but not run, so the start itself fails, after which everything
    // must be put back.
    QFile::setPermissions(game.executable(), QFileDevice::ReadOwner);
    launchLeavesEverythingAsItWas();
    EXPECT_EQ(ShownTitles(box), QStringList{TitleOf(144)});
}

TEST_F(SwapFaults, AReadOnlyDocumentFolder)
{
    ReadOnlyFolder readOnly(host.current.Folder);
    // Skipped where the permissions don't bind the user running the tests.
    if (!readOnly.ok())
        GTEST_SKIP() << "the folder can't be made read-only here";
    launchLeavesEverythingAsItWas();
    EXPECT_EQ(ShownTitles(box), QStringList{TitleOf(146)});
    EXPECT_FALSE(game.record().ran);
}

TEST_F(SwapFaults, SoundsThatCannotBeRenamed)
{
    // A folder that can't be renamed stops the launch before the game runs, and anything swapped
    // by then has to be undone.
    BusyFolder busy(game.folder() + "sounds");
    if (!busy.ok())
        GTEST_SKIP() << "the folder can't be made busy here";
    launchLeavesEverythingAsItWas();
    EXPECT_EQ(ShownTitles(box), QStringList{TitleOf(146)});
    EXPECT_FALSE(game.record().ran);
}

TEST_F(SwapFaults, AFailingRestoreKeepsTheRecordUntilRestoreSucceeds)
{
    const auto before = gameTree();
    game.configure({"wait 300"});
    // Something makes a new sounds folder while the game runs: the old one can't come back.
    const auto running = game.whenRunning([this] { QDir().mkpath(game.folder() + "sounds/new"); });
    // Called directly, because the shared check expects a complete restore and this one can't
    // finish.
    MiscFunctions::FastLaunch(g, g, g, host, g.DisableSoundLaunch == 1, g.Random);
    EXPECT_EQ(ShownTitles(box), QStringList{TitleOf(146)});
    EXPECT_TRUE(box.shown.back().text.contains(game.folder() + "_qld_sounds"));
    // The record has to outlive the failed restore, since it is what the later offer works from.
    EXPECT_TRUE(QFileInfo::exists(GameSwap::RecordPath(g)));

    // Fast Launch now offers the restore first; Cancel leaves everything.
    ScriptedMessages cancel(2);
    // Gives the second launch a valid selection, so the lack of one can't be why it stops.
    host.document.SetSel({10, 0, 14, 3});
    MiscFunctions::FastLaunch(g, g, g, host, g.DisableSoundLaunch == 1, g.Random);
    EXPECT_EQ(ShownTitles(cancel), QStringList{TitleOf(147)});
    EXPECT_TRUE(QFileInfo::exists(GameSwap::RecordPath(g)));

    // With the new folder gone the old name is free again, and the same record now restores
    // everything.
    QDir(game.folder() + "sounds").removeRecursively();
    ScriptedMessages restore(1);
    EXPECT_TRUE(MiscFunctions::OfferFastLaunchRestore(g, g));
    EXPECT_EQ(ShownTitles(restore), QStringList{TitleOf(147)});
    EXPECT_EQ(Differences(gameTree(), before), QStringList());
    EXPECT_FALSE(QFileInfo::exists(GameSwap::RecordPath(g)));
}

TEST_F(SwapFaults, ATestFileChangedDuringTheRunIsKeptUnderItsOwnName)
{
    const QByteArray original = StandInGame::readFile(document());
    game.configure({"wait 300"});
    // Written over the test file, not the document, which is set aside at that moment. The restore
    // must keep both: the original under its name and the edit with ".changed" added.
    const auto running = game.whenRunning([this] { StandInGame::writeFile(document(), "edited by hand"); });
    MiscFunctions::FastLaunch(g, g, g, host, g.DisableSoundLaunch == 1, g.Random);
    EXPECT_EQ(StandInGame::readFile(document()), original);
    EXPECT_EQ(StandInGame::readFile(document() + ".changed"), QByteArray("edited by hand"));
    EXPECT_EQ(ShownTitles(box), QStringList{TitleOf(146)});
    EXPECT_TRUE(box.shown.back().text.contains(document() + ".changed"));
}

TEST_F(SwapFaults, LeftoverSetAsideFoldersBlockTheLaunch)
{
    // Renamed by hand, so there is no record; the leftover folder alone must bring up the offer.
    QDir().rename(game.folder() + "sounds", game.folder() + "_qld_sounds");
    // Taken after the rename, because Cancel has to leave the leftover folder where it is.
    const auto before = gameTree();
    ScriptedMessages cancel(2);
    MiscFunctions::FastLaunch(g, g, g, host, g.DisableSoundLaunch == 1, g.Random);
    EXPECT_EQ(ShownTitles(cancel), QStringList{TitleOf(147)});
    EXPECT_TRUE(cancel.shown.back().text.contains(game.folder() + "_qld_sounds"));
    EXPECT_EQ(Differences(gameTree(), before), QStringList());
    EXPECT_FALSE(game.record().ran);
}

// Quarlind itself killed mid-run: a driver process runs the launch and is killed; the next start
// offers the restore, which leaves the tree as it was.
TEST_F(SwapFaults, QuarlindKilledMidRunIsOfferedARestore)
{
    const auto before = gameTree();
    game.configure({"wait 10000", QStringLiteral("read ") + document()});
    // The launch runs in a process of its own, since the kill would otherwise end the test as
    // well.
    QProcess driver;
    driver.setProgram(QStringLiteral(QUARLIND_FASTLAUNCH_DRIVER));
    driver.setArguments({g.DataFolder, g.RndExePath, host.current.Folder, host.current.FileName});
    driver.setProcessChannelMode(QProcess::ForwardedChannels);
    driver.start();
    ASSERT_TRUE(driver.waitForStarted());
    // Waits up to 500 times 20 ms, ten seconds, for the game to run; only then are the swaps in
    // place.
    for (int i = 0; i < 500 && !game.record().ran; ++i)
        QThread::msleep(20);
    ASSERT_TRUE(game.record().ran);
    ::kill(pid_t(driver.processId()), SIGKILL);
    driver.waitForFinished();
    // The game doesn't end with the process that started it, so it is stopped separately before
    // the restore.
    EXPECT_TRUE(game.killRunning());
    // Proves that the kill left the folder swapped; without this the restore could pass with
    // nothing to do.
    EXPECT_NE(Differences(gameTree(), before), QStringList());

    EXPECT_TRUE(MiscFunctions::OfferFastLaunchRestore(g, g));
    EXPECT_EQ(ShownTitles(box), QStringList{TitleOf(147)});
    EXPECT_EQ(Differences(gameTree(), before), QStringList());
}

}
