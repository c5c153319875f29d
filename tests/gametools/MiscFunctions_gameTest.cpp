// Running the game: plain runs, dumps into the document, and the error log, against the stand-in.
#include "GameTestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class GameRun : public ::testing::Test, public GameFixture {
protected:
    // The current folder starts as game.home(), and the working folder after a run is compared
    // with it.
    GameRun() { host.current.Folder = game.home(); }
    QString outputFolder() { return MiscFunctions::GameOutputFolder(g, game.folder()); }
};

TEST_F(GameRun, APlainRunStartsTheGameInItsFolderWithTheMainWindowOffMeanwhile)
{
    bool sawRunning = false;
    // This callback is the only look the test gets at the state in the middle of a run; RndRunning
    // must be true here and false again once RunRnd has returned.
    host.whileMainOff = [&] { sawRunning = g.RndRunning; };
    const MiscFunctions::ProcessResult result = MiscFunctions::RunRnd(g, g, g, host, 0, false);
    EXPECT_TRUE(result.ok());
    const StandInGame::Record seen = game.record();
    // An assertion that stops the test, because the other fields of the record mean nothing unless
    // the game ran.
    ASSERT_TRUE(seen.ran);
    EXPECT_TRUE(seen.arguments.isEmpty());
    // The recorded folder has no slash at its end while game.folder() has one, so the slash is
    // added before comparing.
    EXPECT_EQ(seen.folder + u'/', game.folder());
    EXPECT_TRUE(sawRunning);
    EXPECT_FALSE(g.RndRunning);
    // The whole list is compared, so the order counts: the entries go off before the main window
    // does, and they come back on last, after the window has its focus again.
    EXPECT_EQ(host.calls, (QStringList{"stop", "entries off", "main off", "main on", "focus", "entries on"}));
    EXPECT_EQ(QDir::currentPath() + u'/', game.home());
}

TEST_F(GameRun, ASecondStartWhileTheGameRunsIsRefused)
{
    MiscFunctions::ProcessResult second;
    host.whileMainOff = [&] {
        game.clearRecord();
        second = MiscFunctions::RunRnd(g, g, g, 1, true);
    };
    MiscFunctions::RunRnd(g, g, g, host, 0, false);
    EXPECT_FALSE(second.started);
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(GameRun, KeepingTheMainWindowEnabledTouchesNoWindow)
{
    // With true as the last argument, "main off", "main on" and "focus" drop out of the call list,
    // while the stop and the switching of the entries remain.
    MiscFunctions::RunRnd(g, g, g, host, 0, true);
    EXPECT_EQ(host.calls, (QStringList{"stop", "entries off", "entries on"}));
}

TEST_F(GameRun, AGameThatCannotStartIsReported)
{
    // The file still exists but loses its execute permission, so the path is accepted and only the
    // start fails. That gives message 144, unlike the missing path in the next test, which gives
    // message 10.
    QFile::setPermissions(game.executable(), QFileDevice::ReadOwner);
    const MiscFunctions::ProcessResult result = MiscFunctions::RunRnd(g, g, g, host, 0, false);
    EXPECT_FALSE(result.started);
    EXPECT_EQ(ShownTitles(box), QStringList{TitleOf(144)});
    // A failed start must still switch the main window on again, or the user would be left with a
    // disabled window.
    EXPECT_TRUE(host.calls.contains("main on"));
}

TEST_F(GameRun, WithoutAGamePathNothingRuns)
{
    // Nothing is created under this name, so the run is refused before any process starts and the
    // record stays empty.
    g.RndExePath = game.folder() + "missing";
    EXPECT_FALSE(MiscFunctions::RunRnd(g, g, g, host, 0, false).started);
    EXPECT_EQ(ShownTitles(box), QStringList{TitleOf(10)});
    EXPECT_FALSE(game.record().ran);
}

// The output files: the game folder's when writable, else the per-user folder's.
TEST_F(GameRun, OutputGoesToTheUserFolderWhenTheGameFolderIsReadOnly)
{
    game.configure({"stdout [ERROR] bad thing", "stderr broken"});
    ReadOnlyFolder readOnly(game.folder());
    if (!readOnly.ok())
        GTEST_SKIP() << "the folder can't be made read-only here";
    MiscFunctions::RunRnd(g, g, g, host, 0, false);
    EXPECT_EQ(outputFolder(), game.userFolder());
    // The file begins with the standard error output, followed by the problem line picked out of
    // standard output, although that was configured first.
    EXPECT_EQ(StandInGame::readFile(game.userFolder() + "stderr.txt"), QByteArray("broken\n[ERROR] bad thing\n"));
    EXPECT_TRUE(StandInGame::readFile(game.folder() + "stdout.txt").isNull());
}

struct LogCase {
    const char *name;
    QStringList directives;
    QByteArray log;  // empty: no log, message 33
};
// GoogleTest finds this function by its name and prints the case name in its reports instead of
// the raw bytes of the struct.
void PrintTo(const LogCase &c, std::ostream *os) { *os << c.name; }

// GameRun already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ErrorLog : public GameRun, public ::testing::WithParamInterface<LogCase> {};

TEST_P(ErrorLog, HoldsTheErrorsAndProblemLinesOfTheLastRun)
{
    // A log left by an earlier run must not survive a clean one.
    StandInGame::writeFile(game.folder() + "stderr.txt", "old\n");
    game.configure(GetParam().directives);
    MiscFunctions::RunRnd(g, g, g, host, 0, false);
    host.document.SetText("kept");
    // Without this the text set above would count as an unsaved change, and the question about it
    // would add a title to the box that the checks below don't expect.
    host.document.SetModified(false);
    MiscFunctions::ShowRndErrorLog(g, g, g, host);
    if (GetParam().log.isEmpty()) {
        EXPECT_EQ(ShownTitles(box), QStringList{TitleOf(33)});
        EXPECT_EQ(host.document.Text(), "kept");
    } else {
        EXPECT_TRUE(box.shown.empty());
        EXPECT_EQ(host.document.Text().toUtf8(), GetParam().log);
        EXPECT_EQ(host.mode, 0);
    }
}

// A problem line counts only when its mark comes first after any blanks: " [FATAL] c" is taken and
// loses its leading blank, while "x [ERROR] no" is left out.
INSTANTIATE_TEST_SUITE_P(Cases, ErrorLog, ::testing::Values(
    LogCase{"CleanSession", {"stdout all fine", "stdout [INFO] loaded"}, ""},
    LogCase{"ErrorOutput", {"stderr cannot open file"}, "cannot open file\n"},
    LogCase{"ProblemLinesOnStandardOutput", {"stdout [WARN] a", "stdout ok", "stdout  [FATAL] c", "stdout x [ERROR] no"},
            "[WARN] a\n[FATAL] c\n"},
    LogCase{"BothInOrder", {"stderr e1", "stdout [ERROR] b"}, "e1\n[ERROR] b\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(GameRun, UnsavedChangesAskBeforeTheLogReplacesThem)
{
    game.configure({"stderr problem"});
    MiscFunctions::RunRnd(g, g, g, host, 0, false);
    // The document stays marked as modified here, unlike in the test above, and that is what
    // brings up the question.
    host.document.SetText("mine");
    ScriptedMessages cancel(2);
    MiscFunctions::ShowRndErrorLog(g, g, g, host);
    // The title is read from cancel, not box, because the scripted messages have taken over the
    // answering.
    EXPECT_EQ(ShownTitles(cancel), QStringList{TitleOf(8)});
    EXPECT_EQ(host.document.Text(), "mine");
}

// The mode is listed separately because it doesn't follow the option number: options 1 to 3 give
// modes 1 to 3, but options 4 to 6 give 5 to 7.
struct DumpCase {
    int option;
    QString printed;  // the conf name in the command
    int mode;
};
void PrintTo(const DumpCase &c, std::ostream *os) { *os << "option " << c.option; }

class Dumps : public GameRun, public ::testing::WithParamInterface<DumpCase> {};

TEST_P(Dumps, RunWithTheirOptionAndGiveTheDocumentItsMode)
{
    MiscFunctions::RunRndWithLog(g, g, g, host, GetParam().option);
    const StandInGame::Record seen = game.record();
    // The command is one argument, blank included, so exactly two arguments must arrive.
    EXPECT_EQ(seen.arguments, (QStringList{"-e", "print " + GetParam().printed}));
    EXPECT_EQ(host.mode, GetParam().mode);
    // Lines 3 on lose their comment marks.
    EXPECT_TRUE(host.document.Text().contains("\ntoken_4.frames:"));
    EXPECT_FALSE(host.document.Text().contains("# token_4"));
    // Dumps leave the main window enabled, as a plain run does when its last argument is true.
    EXPECT_FALSE(host.calls.contains("main off"));
    EXPECT_EQ(QDir::currentPath() + u'/', host.current.Folder);
}

INSTANTIATE_TEST_SUITE_P(Options, Dumps, ::testing::Values(
    DumpCase{1, "graphicsinfo.conf", 1}, DumpCase{2, "soundsinfo.conf", 2}, DumpCase{3, "musicinfo.conf", 3},
    DumpCase{4, "helptext.conf", 5}, DumpCase{5, "helpanim.conf", 6}, DumpCase{6, "editorsetup.conf", 7}));

TEST_F(GameRun, ADumpKeepsTheCommentMarksOfItsFirstThreeLinesOnly)
{
    // Counting from zero, the lines up to "# two" stay whole. After them a mark goes together with
    // the blank behind it, also inside a line: "a # b" becomes "a b", and "## c" keeps its first
    // mark and becomes "#c".
    game.configure({"stdout # zero", "stdout # one", "stdout # two", "stdout # three", "stdout a # b", "stdout ## c"});
    host.document.Globals().Options.wholeWord = true;  // the user's find options change nothing
    MiscFunctions::RunRndWithLog(g, g, g, host, 1);
    EXPECT_EQ(host.document.Text(), "# zero\n# one\n# two\nthree\na b\n#c\n");
    EXPECT_TRUE(host.document.Globals().Options.wholeWord);
    // The check above wants wholeWord still on, so the options are put back to their defaults
    // here.
    host.document.Globals().Options = {};
}

TEST_F(GameRun, AGamePathWithBlanksAndShellCharactersRunsAsItIs)
{
    // A second fixture with its own folder, host and settings. The blank, $, &, ; and quote in its
    // name would be split or interpreted if the command went through a shell unquoted.
    GameFixture odd(QStringLiteral("my game $&;'x"));
    odd.host.current.Folder = odd.game.home();
    MiscFunctions::RunRndWithLog(odd.g, odd.g, odd.g, odd.host, 2);
    EXPECT_EQ(odd.game.record().arguments, (QStringList{"-e", "print soundsinfo.conf"}));
    EXPECT_EQ(odd.game.record().folder + u'/', odd.game.folder());
    EXPECT_TRUE(odd.host.document.Text().startsWith("name:"));
}

struct FailedDumpCase {
    const char *name;
    QStringList directives;
};
void PrintTo(const FailedDumpCase &c, std::ostream *os) { *os << c.name; }

class FailedDumps : public GameRun, public ::testing::WithParamInterface<FailedDumpCase> {};

TEST_P(FailedDumps, LeaveTheDocumentAsItWasWithAMessage)
{
    game.configure(GetParam().directives);
    host.document.SetText("my text");
    // Marked as unmodified so that the dump goes ahead without asking, and message 145 is the only
    // one shown.
    host.document.SetModified(false);
    MiscFunctions::RunRndWithLog(g, g, g, host, 1);
    EXPECT_EQ(ShownTitles(box), QStringList{TitleOf(145)});
    EXPECT_EQ(host.document.Text(), "my text");
    // No dump case has the mode -1, so this shows that a failed dump didn't set one.
    EXPECT_EQ(host.mode, -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedDumps, ::testing::Values(
    FailedDumpCase{"PrintsNothing", {"stdout "}},
    FailedDumpCase{"ExitCode", {"exit 3"}},
    FailedDumpCase{"Crashes", {"crash"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(GameRun, ADumpAfterCancelledUnsavedChangesRunsNothing)
{
    host.document.SetText("mine");
    ScriptedMessages cancel(2);
    MiscFunctions::RunRndWithLog(g, g, g, host, 1);
    // The question has to come before the start of the game; asking afterwards would leave a
    // record of a run.
    EXPECT_FALSE(game.record().ran);
    EXPECT_EQ(host.document.Text(), "mine");
}

}
