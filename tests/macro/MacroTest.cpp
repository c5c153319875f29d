// The run driver: whole runs from fixture folders, step mode, Esc, the end of a run and its guards.
#include "AppGlobals.h"
#include "FakeMacroHost.h"
#include "LevelFixtureRun.h"
#include "MacroBlocks.h"
#include "MacroErrors.h"
#include "MacroFixtureFiles.h"
#include "WindowFixtures.h"
#include "MacroFixtureParts.h"
#include "TempTree.h"
#include "ZipFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString packageOf(MacroRig &rig, const QByteArray &program)
{
    const QString path = rig.work.filePath(QStringLiteral("case.qlb"));
    EXPECT_TRUE(WriteZipFixture(path, {{QStringLiteral("basic.txt"), program}}));
    return path;
}

// tests/fixtures/macro/<case>/: program.txt run as a package (or, with a file test-run, from the
// macro editor), input.txt the output editor's text before, expected.txt after, error.txt the line
// and text of message 200 when the run must fail; work/, expected/, answers and readonly as
// MacroFixtureFiles.h says; windows.txt and calls.txt script and check the fake window system
// (WindowFixtures.h); MacroFixtureParts.h adds caret markup and the host's script and log.
class MacroFixture : public testing::TestWithParam<QString> {};

TEST_P(MacroFixture, RunsAsExpected)
{
    const QDir dir(QStringLiteral(QUARLIND_FIXTURES_DIR "/macro/") + GetParam());
    MacroRig rig;
    MacroFixtureFiles files(dir, rig);
    if (files.skipped())
        GTEST_SKIP() << "read-only paths do not hold for root";
    const LevelFixtureRun levels(dir);
    PrepareFixture(rig, dir);
    ScriptWindows(rig.windowSystem, rig.windows.aliasWaitMs, QString::fromUtf8(readFile(dir.filePath(QStringLiteral("windows.txt")))));
    const QByteArray program = readFile(dir.filePath(QStringLiteral("program.txt")));
    if (dir.exists(QStringLiteral("test-run"))) {
        ASSERT_TRUE(rig.runTest(QString::fromUtf8(program)));
    } else {
        ASSERT_TRUE(rig.run(packageOf(rig, program)));
    }

    ExpectFixtureOutcome(rig, dir, [&files](const QString &text) { return files.normalised(text); });
    files.verify();
    const QString error = files.normalised(QString::fromUtf8(readFile(dir.filePath(QStringLiteral("error.txt")))));
    std::vector<HostMessage> errors;
    std::copy_if(rig.host.messages.begin(), rig.host.messages.end(), std::back_inserter(errors),
                 [](const HostMessage &m) { return m.number == 200; });
    if (error.isEmpty()) {
        EXPECT_TRUE(errors.empty()) << errors.front().text.toStdString();
    } else {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].title, QStringLiteral("BASIC Error In Line ") + error.section(u'\n', 0, 0));
        EXPECT_EQ(files.normalised(errors[0].text), error.section(u'\n', 1));
    }
    EXPECT_FALSE(rig.session.run.MacroRunning);
    levels.Check();
    if (dir.exists(QStringLiteral("calls.txt"))) {
        EXPECT_EQ(rig.windowSystem.calls.join(u'\n') + u'\n', QString::fromUtf8(readFile(dir.filePath(QStringLiteral("calls.txt")))));
    }
}

// The cases of one suite folder ("" for the top folder), each as its path below tests/fixtures/macro;
// a folder without a program is a suite of its own, not a case.
std::vector<QString> fixtureCases(const QString &suite = QString())
{
    std::vector<QString> names;
    const QDir folder(QStringLiteral(QUARLIND_FIXTURES_DIR "/macro/") + suite);
    for (const QString &name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (QFileInfo::exists(folder.filePath(name + QStringLiteral("/program.txt"))))
            names.push_back(suite.isEmpty() ? name : suite + u'/' + name);
    }
    return names;
}

std::string caseName(const testing::TestParamInfo<QString> &info)
{
    return info.param.section(u'/', -1).replace(u'-', u'_').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, MacroFixture, testing::ValuesIn(fixtureCases()), caseName);
// Faults of the file, window, display and level words, each shown by the smallest program that hits it.
INSTANTIATE_TEST_SUITE_P(WordFaults, MacroFixture, testing::ValuesIn(fixtureCases(QStringLiteral("word-faults"))), caseName);

TEST(RunMacro, PackageWithoutProgramShowsTheZipMessageAndRunsNothing)
{
    MacroRig rig;
    const QString path = rig.work.filePath(QStringLiteral("other.qlb"));
    ASSERT_TRUE(WriteZipFixture(path, {{QStringLiteral("readme.txt"), "out a\r\n"}}));
    rig.run(path);
    ASSERT_EQ(rig.host.messages.size(), 1u);
    EXPECT_EQ(rig.host.messages[0].text, QStringLiteral("Can't find the file: 'basic.txt' in the resource."));
    EXPECT_EQ(rig.editor.Text(), QString());
    EXPECT_TRUE(QDir(rig.work.path()).entryList({QStringLiteral("basic.txt")}, QDir::Files).isEmpty());
}

TEST(RunMacro, EveryEndRestoresFontEnablesWindowHidesBarAndRemovesWorkFiles)
{
    for (const QByteArray &program : {QByteArray("disable\r\nsetfont\r\n"), QByteArray("disable\r\nsetfont\r\nfail x\r\n")}) {
        MacroRig rig;
        rig.editor.SetFontName(QStringLiteral("Mono"));
        rig.editor.SetFontSize(11);
        for (const char *name : {"tmp.level", "tmp.cust"}) {
            QFile f(rig.work.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        rig.run(packageOf(rig, program));
        EXPECT_EQ(rig.editor.FontName(), QStringLiteral("Mono"));
        EXPECT_EQ(rig.editor.FontSize(), 11);
        EXPECT_TRUE(rig.host.windowEnabled) << program.constData();
        EXPECT_FALSE(rig.host.progressBarVisible);
        EXPECT_FALSE(QFile::exists(rig.work.filePath(QStringLiteral("tmp.level"))));
        EXPECT_FALSE(QFile::exists(rig.work.filePath(QStringLiteral("tmp.cust"))));
    }
}

// Without the private temporary folder the run would keep its work files in the current folder and
// delete the user's own "tmp.level" and "tmp.cust" there at its end.
TEST(RunMacro, WithoutAWorkFolderItDoesNotStartAndSaysWhy)
{
    MacroRig rig;
    TempTree document;
    document.write("tmp.level", "the user's level");
    document.write("tmp.cust", "the user's parts");
    CurrentFolderGuard current;
    QDir::setCurrent(document.path());
    EXPECT_FALSE(Macro::RunMacro(rig.session, {rig.g, rig.host, rig.commands, QString()}, rig.editor,
                                 packageOf(rig, "out ran\r\nlevload new\r\nlevsave new.level\r\n")));
    EXPECT_EQ(rig.host.numbers(), std::vector<int>{156});
    EXPECT_TRUE(rig.host.messages.at(0).text.contains(QDir::tempPath()));
    EXPECT_EQ(rig.editor.Text(), QString());
    EXPECT_FALSE(rig.session.run.MacroRunning);
    EXPECT_EQ(document.read("tmp.level"), "the user's level");
    EXPECT_EQ(document.read("tmp.cust"), "the user's parts");
    EXPECT_FALSE(document.exists("new.level"));
}

TEST(RunMacro, EscDuringPumpEventsStopsAfterTheCurrentLine)
{
    MacroRig rig;
    rig.host.escAfterPumps = 3;
    rig.run(packageOf(rig, "out 1\r\nout 2\r\nout 3\r\nout 4\r\n"));
    EXPECT_EQ(rig.editor.Text(), QStringLiteral("1\n2\n"));
    EXPECT_TRUE(rig.host.messages.empty());
}

TEST(RunMacro, StepModeBreakRunsTheShownLineThenEnds)
{
    MacroRig rig;
    rig.host.step = true;
    rig.host.answers = {QStringLiteral("Next Step"), QStringLiteral("Break")};
    rig.runTest(QStringLiteral("out a\n#note\nout b\nout c\n"));
    EXPECT_EQ(rig.editor.Text(), QStringLiteral("a\nb\n"));
    EXPECT_EQ(rig.host.numbers(), (std::vector<int>{201, 201}));
    EXPECT_EQ(rig.host.messages[1].text, QStringLiteral("Line: 2^^out b"));
    EXPECT_EQ(rig.host.stepLines, (std::vector<int>{0, 2}));
    EXPECT_FALSE(rig.host.step);
}

TEST(RunMacro, StepModeContinueRunsTheRestWithoutStops)
{
    MacroRig rig;
    rig.host.step = true;
    rig.host.editorVisible = true;
    rig.host.answers = {QStringLiteral("Continue")};
    rig.runTest(QStringLiteral("out a\nout b\n"));
    EXPECT_EQ(rig.editor.Text(), QStringLiteral("a\nb\n"));
    EXPECT_EQ(rig.host.numbers(), std::vector<int>{201});
    EXPECT_FALSE(rig.host.step);
    EXPECT_FALSE(rig.host.editorVisible);
}

TEST(RunMacro, TestRunErrorMarksTheLineAndRefreshesTheWatchList)
{
    MacroRig rig;
    rig.host.watchVisible = true;
    rig.runTest(QStringLiteral("out a\n\nfail oops\n"));
    EXPECT_EQ(rig.host.errorLine, 2);
    EXPECT_TRUE(rig.host.editorVisible);
    EXPECT_EQ(rig.host.watch, Macro::WatchListLines(rig.session.run, rig.session.keep));
    EXPECT_FALSE(rig.host.watch.isEmpty());
}

TEST(RunMacro, ASecondRunDuringARunIsRefused)
{
    MacroRig rig;
    bool secondStarted = true;
    int pumps = 0;
    // The second start comes from an event let through between two lines.
    struct ReentrantHost : FakeMacroHost {
        using FakeMacroHost::FakeMacroHost;
        std::function<void()> onPump;
        void pumpEvents() override
        {
            FakeMacroHost::pumpEvents();
            if (onPump)
                onPump();
        }
    } host(rig.g);
    EditorBuffer other;
    host.onPump = [&] {
        if (++pumps == 2)
            secondStarted = Macro::RunMacro(rig.session, {rig.g, host, rig.commands, rig.work.path() + u'/', nullptr, nullptr, rig.clockNs}, other,
                                            packageOf(rig, "out second\r\n"));
    };
    Macro::RunMacro(rig.session, {rig.g, host, rig.commands, rig.work.path() + u'/', nullptr, nullptr, rig.clockNs}, rig.editor,
                    packageOf(rig, "out 1\r\nout 2\r\n"));
    EXPECT_FALSE(secondStarted);
    EXPECT_EQ(rig.editor.Text(), QStringLiteral("1\n2\n"));
    EXPECT_EQ(other.Text(), QString());
    EXPECT_TRUE(Macro::RunMacro(rig.session, {rig.g, host, rig.commands, rig.work.path() + u'/', nullptr, nullptr, rig.clockNs}, other,
                                packageOf(rig, "out again\r\n")));
}

TEST(RunMacro, ResetKeepsTheAuthorAndClearsEverythingElse)
{
    MacroRig rig;
    rig.session.keep.MacroAuthor = QStringLiteral("Ann");
    rig.session.run.MacroVarCount = 4;
    rig.session.run.LevBoxX1 = 7;
    rig.g.MacroStopFlag = true;
    rig.run(packageOf(rig, "out a\r\n"));
    EXPECT_EQ(rig.session.keep.MacroAuthor, QStringLiteral("Ann"));
    EXPECT_EQ(rig.session.run.MacroVarCount, 0);
    EXPECT_EQ(rig.session.run.LevBoxX1, -1);
    EXPECT_EQ(rig.editor.Text(), QStringLiteral("a\n"));
}

TEST(RunMacro, MoreThanAThousandLabelsReportTheLastOneBeyond)
{
    MacroRig rig;
    QByteArray program;
    for (int i = 0; i < 1002; ++i)
        program += "label @l" + QByteArray::number(i) + "\r\n";
    rig.run(packageOf(rig, program));
    ASSERT_EQ(rig.host.numbers(), std::vector<int>{200});
    EXPECT_EQ(rig.host.messages[0].title, QStringLiteral("BASIC Error In Line 1001"));
    EXPECT_EQ(rig.host.messages[0].text, QStringLiteral("You can only have 1000 Labels + Subs per macro"));
}


// The pre-pass stores each line's command and arguments, and a line that names a variable keeps its
// slot: what the stored lines do must be what the words as written do.
struct StoredLineCase {
    const char *name, *program, *output;
    int errorLine = -1;  // the line of message 200; -1: none
    QString errorText = QString();
};

class StoredLines : public testing::TestWithParam<StoredLineCase> {};

TEST_P(StoredLines, RunAsTheirWords)
{
    const StoredLineCase &c = GetParam();
    MacroRig rig;
    rig.run(packageOf(rig, c.program));
    EXPECT_EQ(rig.editor.Text(), QString::fromLatin1(c.output));
    if (c.errorLine < 0) {
        EXPECT_TRUE(rig.host.messages.empty()) << rig.host.messages.front().text.toStdString();
        return;
    }
    ASSERT_EQ(rig.host.numbers(), std::vector<int>{200});
    EXPECT_EQ(rig.host.messages[0].title, QStringLiteral("BASIC Error In Line ") + QString::number(c.errorLine));
    EXPECT_EQ(rig.host.messages[0].text, c.errorText);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredLines,
    testing::Values(
        // Stored before the Dim runs, run after it: the slot is found then.
        StoredLineCase{"LinesAboveTheirDim",
                       "gotolabel @start\r\nlabel @count\r\nset $n +1\r\nif $N ==2\r\nout two\r\nendif\r\nshow $n\r\n"
                       "gotolabel @end\r\nlabel @start\r\ndim $n\r\nset $n =1\r\ngotolabel @count\r\nlabel @end\r\n",
                       "two\n2\n"},
        StoredLineCase{"NamesDifferingInCase",
                       "dim $Count\r\nloop 1 3\r\nset $COUNT +1\r\nif $count ==2\r\nout second\r\nendif\r\nendloop\r\n"
                       "show $cOuNt\r\n",
                       "second\n3\n"},
        // A number that becomes a text in the loop, and a text that a number is added to.
        StoredLineCase{"NumberThenTextInALoop",
                       "dim $a\r\nloop 1 3\r\nset $a +1\r\nif $a ==2\r\nset $a =y\r\nendif\r\nendloop\r\nshow $a\r\n",
                       "y1\n"},
        StoredLineCase{"TextThenNumbers", "dim $a\r\nset $a =x\r\nloop 1 2\r\nset $a +1\r\nendloop\r\nshow $a\r\n",
                       "x11\n"},
        // A variable compared with a variable; a second compare word on the same If.
        StoredLineCase{"VariableOnBothSides",
                       "dim $a\r\ndim $b\r\nset $b =3\r\nloop 1 4\r\nset $a +1\r\nif $a =>$b <<5\r\nout $a\r\nendif\r\n"
                       "endloop\r\n",
                       "$a\n$a\n"},
        StoredLineCase{"OverflowOnThePassThatOverflows",
                       "dim $n\r\nset $n =2147483645\r\nloop 1 5\r\nset $n +1\r\nshow $n\r\nendloop\r\n",
                       "2147483646\n2147483647\n", 3,
                       QStringLiteral("Variable has overflowed!  Possible causes:-^^Varible as gone beyond the range: "
                                      "-2,147,483,648 to 2,147,483,648^Or you divided the varible by zero!")},
        StoredLineCase{"UndimmedInALoop", "loop 1 2\r\nset $x +1\r\nendloop\r\n", "", 1,
                       QStringLiteral("The variable: $x has not been dimmed")},
        StoredLineCase{"NestedIfInALoop",
                       "dim $a\r\nset $a =0\r\nloop 1 2\r\nif $a ==0\r\nif $a ==0\r\nendif\r\nendloop\r\n", "", 4,
                       QStringLiteral("Can't have an If statement embedded in another If statement!")},
        StoredLineCase{"EndIfWithArgument", "dim $a\r\nloop 1 2\r\nif $a ==0\r\nendif x\r\nendloop\r\n", "", 3,
                       QStringLiteral("Too many commands in this line! Maximum is 0")},
        // Before the first matching Case the lines are reached and do nothing, an undimmed name included.
        StoredLineCase{"InactiveLinesInACase",
                       "dim $a\r\nset $a =0\r\ncaseselect $a\r\nset $zz +1\r\nendloop\r\ncase ==0\r\nset $a +1\r\n"
                       "endcase\r\nshow $a\r\n",
                       "1\n"},
        // A variable emptied after it held a number counts from 0 again, as an empty text does.
        StoredLineCase{"EmptiedNumberCountsFromZero",
                       "dim $n\r\nloop 1 2\r\nset $n +5\r\nset $n =[null]\r\nset $n +1\r\nendloop\r\nshow $n\r\n",
                       "1\n"},
        StoredLineCase{"EveryCompareInALoop",
                       "dim $n\r\nloop 1 3\r\nset $n +1\r\nif $n ==2\r\nout a\r\nendif\r\nif $n <>2\r\nout b\r\nendif\r\n"
                       "if $n >>2\r\nout c\r\nendif\r\nif $n <<2\r\nout d\r\nendif\r\nif $n <=2\r\nout e\r\nendif\r\n"
                       "if $n =>2\r\nout f\r\nendif\r\nendloop\r\n",
                       "b\nd\ne\na\ne\nf\nb\nc\nf\n"},
        StoredLineCase{"NegativeNumbers",
                       "dim $n\r\nset $n =-3\r\nloop 1 2\r\nset $n +-2\r\nif $n <<-6\r\nout low\r\nendif\r\nendloop\r\n"
                       "set $n *-1\r\nshow $n\r\n",
                       "low\n7\n"},
        // "05" is no number as a program writes one: "==" compares it as text, "=>" and Set as a number.
        StoredLineCase{"NumbersWrittenAsText",
                       "dim $a\r\nset $a =5\r\nif $a ==05\r\nout same\r\nendif\r\nif $a =>05\r\nout notless\r\nendif\r\n"
                       "set $a +05\r\nshow $a\r\n",
                       "notless\n10\n"},
        StoredLineCase{"SubtractionBelowTheRange",
                       "dim $n\r\nset $n =-2147483647\r\nloop 1 3\r\nset $n -1\r\nshow $n\r\nendloop\r\n", "-2147483648\n", 3,
                       Macro::OverflowText},
        StoredLineCase{"DivisionByZero", "dim $n\r\nset $n =4\r\nset $n /0\r\nshow $n\r\n", "", 2, Macro::OverflowText},
        StoredLineCase{"SmallestDividedByMinusOne", "dim $n\r\nset $n =-2147483648\r\nset $n /-1\r\n", "", 2,
                       Macro::OverflowText},
        StoredLineCase{"JumpIntoALoopBody",
                       "dim $n\r\ngotocodeline 4\r\nloop 1 2\r\nset $n +1\r\nendloop\r\nshow $n\r\n", "", 4,
                       QStringLiteral("EndLoop without Loop")},
        StoredLineCase{"JumpOutOfALoopThenLoopAgain",
                       "dim $n\r\nloop 1 5\r\nset $n +1\r\nif $n ==3\r\ngotolabel @out\r\nendif\r\nendloop\r\n"
                       "label @out\r\nshow $n\r\nloop 1 2\r\nset $n +1\r\nendloop\r\nshow $n\r\n",
                       "3\n5\n"},
        StoredLineCase{"ExitLoopFinishesThePass",
                       "dim $n\r\nloop 1 10\r\nif $n ==2\r\nexitloop\r\nendif\r\nset $n +1\r\nendloop\r\nshow $n\r\n",
                       "3\n"},
        StoredLineCase{"FallingLoopWithAStep",
                       "dim $n\r\nset $n =0\r\nloop 9 1 4\r\nset $n +[loopnumber]\r\nendloop\r\nshow $n\r\n", "15\n"},
        StoredLineCase{"CommentsAndEmptyLinesInALoop",
                       "\r\ndim $n\r\nloop 1 3\r\n# count\r\nset $n +1\r\n\r\nif $n ==9\r\n# never\r\nout x\r\n\r\nendif\r\n"
                       "# end\r\nendloop\r\nshow $n\r\n",
                       "3\n"},
        StoredLineCase{"FalseIfAtTheEndOfTheCode", "dim $n\r\nset $n =1\r\nif $n ==2\r\nout x\r\nendif", ""},
        StoredLineCase{"GosubInALoop",
                       "dim $n\r\nloop 1 3\r\ngosub @add\r\nendloop\r\nshow $n\r\nsub @add\r\nset $n +2\r\nendsub\r\n",
                       "6\n"}),
    [](const testing::TestParamInfo<StoredLineCase> &info) { return std::string(info.param.name); });

// A second run of the same session, from an edited program: nothing of the first run's lines is used.
TEST(StoredLines, AnEditedProgramRunsAsWritten)
{
    MacroRig rig;
    ASSERT_TRUE(rig.runTest(QStringLiteral("dim $a\nloop 1 2\nset $a +1\nendloop\nshow $a\n")));
    ASSERT_TRUE(rig.runTest(QStringLiteral("dim $b\ndim $a\nset $a -5\nif $a ==-5\nout fresh\nendif\nshow $a $b\n")));
    EXPECT_EQ(rig.editor.Text(), QStringLiteral("2\nfresh\n-5 \n"));
    EXPECT_TRUE(rig.host.messages.empty());
}

// The event rule on a clock the test moves: "tick <ms>" moves it, "passes" writes how many passes of
// the event loop the run has let through, "probe" what reached the probe window so far. A pass
// delivers the keys sent to the probe, as the X server and the event loop do.
qint64 testClockNs = 0;
QString probeTyped;

struct PacedHost : FakeMacroHost {
    PacedHost(AppGlobals &g, FakeWindowSystem &system) : FakeMacroHost(g), m_globals(g), m_system(system) {}
    void pumpEvents() override
    {
        FakeMacroHost::pumpEvents();
        for (const SendKeys::KeyStroke &k : m_system.sent)
            probeTyped += QChar(k.keysym);
        m_system.sent.clear();
        if (escAtClockNs > 0 && testClockNs >= escAtClockNs)
            m_globals.MacroStopFlag = true;
    }
    qint64 escAtClockNs = 0;  // Esc pressed once the clock has reached it; 0: never

private:
    AppGlobals &m_globals;
    FakeWindowSystem &m_system;
};

const Macro::MacroCommand PacedRows[] = {
    {"tick", [](Macro::MacroContext &ctx) { testClockNs += ctx.run.MacroWords.value(1).toLongLong() * 1'000'000; },
     Macro::Gate::Active, Macro::Guard::None, std::nullopt},
    {"passes",
     [](Macro::MacroContext &ctx) { ctx.editor.AppendText(QString::number(static_cast<FakeMacroHost &>(ctx.host).pumps) + u' '); },
     Macro::Gate::Active, Macro::Guard::None, Macro::ArgRule{0}},
    {"probe", [](Macro::MacroContext &ctx) { ctx.editor.AppendText(probeTyped + u' '); }, Macro::Gate::Active,
     Macro::Guard::None, Macro::ArgRule{0}},
};

struct PacedRig : MacroRig {
    PacedRig() : paced(g, windowSystem)
    {
        testClockNs = 0;
        probeTyped.clear();
        commands.add(PacedRows);
        windowSystem.programs[QStringLiteral("/bin/true")] = {100, 1, -1, 0, QStringLiteral("Probe")};
    }
    // The program as a test run; the output editor's text.
    QString run(const QString &program)
    {
        paced.program.SetText(program);
        Macro::RunMacro(session, {g, paced, commands, work.path() + u'/', &level, &windows, [] { return testClockNs; }},
                        editor, Macro::TestRunSource);
        return editor.Text();
    }
    PacedHost paced;
};

TEST(EventRule, AQuickLoopRunsWithoutPassesAndSlowLinesGetOneEveryTenMilliseconds)
{
    PacedRig quick;
    EXPECT_EQ(quick.run(QStringLiteral("passes\nloop 1 100000\nendloop\npasses\n")), QStringLiteral("1 1 "));
    // 200 passes of 1 ms each: about one pass of the event loop per 10 ms, never one per line.
    PacedRig slow;
    const QString counts = slow.run(QStringLiteral("loop 1 200\ntick 1\nendloop\npasses\n"));
    EXPECT_GE(counts.trimmed().toInt(), 15) << counts.toStdString();
    EXPECT_LE(counts.trimmed().toInt(), 21) << counts.toStdString();
}

struct EventWordCase {
    const char *name, *before, *line;
    int passes;  // passes between the line and the next, on a clock that stands still
};

class EventRuleWords : public testing::TestWithParam<EventWordCase> {};

TEST_P(EventRuleWords, LetEventsThroughAtOnceAfterTheirLine)
{
    const EventWordCase &c = GetParam();
    PacedRig rig;
    const QString out = rig.run(QString::fromLatin1(c.before) + QStringLiteral("passes\n") + QString::fromLatin1(c.line)
                                + QStringLiteral("\npasses\n"));
    EXPECT_TRUE(rig.paced.messages.empty()) << rig.paced.messages.back().text.toStdString();
    const QStringList counts = out.split(u' ', Qt::SkipEmptyParts);
    ASSERT_EQ(counts.size(), 2) << out.toStdString();
    EXPECT_EQ(counts[1].toInt() - counts[0].toInt(), c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    Words, EventRuleWords,
    testing::Values(EventWordCase{"PlainWord", "", "dim $plain", 0}, EventWordCase{"Message", "", "message hi", 1},
                    EventWordCase{"MouseMove", "", "mousemove 1 1", 1},
                    EventWordCase{"KeySend", "execute /bin/true ed\n", "keysend a", 1},
                    EventWordCase{"WinMove", "execute /bin/true ed\n", "winmove 1 2", 1},
                    EventWordCase{"PauseWindow", "", "pause 1 wait", 1}),
    [](const testing::TestParamInfo<EventWordCase> &info) { return std::string(info.param.name); });

TEST(EventRule, AKeySendLandsBeforeTheNextLineReadsIt)
{
    PacedRig rig;
    EXPECT_EQ(rig.run(QStringLiteral("execute /bin/true ed\nprobe\nkeysend ab\nprobe\nkeysend c\nprobe\n")),
              QStringLiteral(" ab abc "));
}

TEST(EventRule, EscStopsAnEndlessLoopWithinTheNextPass)
{
    PacedRig rig;
    rig.paced.escAtClockNs = 30'000'000;
    rig.run(QStringLiteral("label @again\ntick 1\ngotolabel @again\n"));
    EXPECT_GE(testClockNs, 30'000'000);
    EXPECT_LE(testClockNs, 50'000'000);
    EXPECT_TRUE(rig.paced.messages.empty());
}

// A loop of quick lines as a package runs it, on a clock 0.1 ms further at each read: the clock is
// read every few hundred lines, a pass comes every 10 ms, and Esc ends the loop at the next one.
TEST(EventRule, EscStopsALoopOfQuickLinesWithinTheNextPass)
{
    PacedRig rig;
    rig.paced.escAtClockNs = 30'000'000;
    const QString package = packageOf(rig, "dim $n\r\nloop 1 2000000000\r\nset $n +1\r\nif $n ==0\r\nendif\r\nendloop\r\n");
    Macro::RunMacro(rig.session,
                    {rig.g, rig.paced, rig.commands, rig.work.path() + u'/', &rig.level, &rig.windows,
                     [] { return testClockNs += 100'000; }},
                    rig.editor, package);
    EXPECT_GE(testClockNs, 30'000'000);
    EXPECT_LE(testClockNs, 42'000'000);
    EXPECT_TRUE(rig.paced.messages.empty());
    const int passes = rig.session.run.MacroVars[1].Value().toInt();
    EXPECT_GT(passes, 1000) << "lines that need no events run between the passes";
    EXPECT_LT(passes, 1'000'000);
}

TEST(EventRule, EveryEventWordIsAWordOfTheLanguage)
{
    const Macro::MacroCommandTable &words = Macro::StandardCommands();
    for (const char *word : Macro::EventWords)
        EXPECT_NE(words.find(QString::fromLatin1(word)), nullptr) << word;
}

}
