// Running programs and writing out built-in resources.
#include "MiscFunctions.h"
#include "TempTree.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using MiscFunctions::ShellAndWait;

// Starts real programs through ShellAndWait and unpacks real built-in resources through
// ExtractResource, then checks both the returned result and what was left on disk. The Runs table
// covers the ways a program can end. The Echo fixture uses a script that writes down the arguments
// it received, so the tests see exactly what reached the program. They rely on a Unix system with
// /bin/sh.
struct RunCase {
    const char *name;
    QString program;
    QStringList arguments;
    bool started;
    int exitCode;
    bool crashed;
};
void PrintTo(const RunCase &c, std::ostream *os) { *os << c.name; }

class Runs : public ::testing::TestWithParam<RunCase> {};

TEST_P(Runs, ReportHowTheProgramEnded)
{
    const RunCase &c = GetParam();
    const MiscFunctions::ProcessResult result = ShellAndWait(c.program, c.arguments, MiscFunctions::WindowHidden);
    EXPECT_EQ(result.started, c.started);
    EXPECT_EQ(result.crashed, c.crashed);
    // An exit code means something only for a program that ended by itself, so the -1 in the other
    // rows is not compared.
    if (c.started && !c.crashed) {
        EXPECT_EQ(result.exitCode, c.exitCode);
    }
    // The error text tells of a failed start or a crash. A program that returns 3 has still run
    // properly and leaves it empty.
    EXPECT_EQ(result.error.isEmpty(), c.started && !c.crashed);
}

// "true" has no folder and is found through the search path. In KilledBySignal, $$ is the shell's
// own process number, so the shell kills itself and the run counts as started and crashed.
INSTANTIATE_TEST_SUITE_P(Cases, Runs, ::testing::Values(
    RunCase{"EndsAtOnce", QStringLiteral("true"), {}, true, 0, false},
    RunCase{"ExitCode", QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")}, true, 3, false},
    RunCase{"KilledBySignal", QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("kill -9 $$")}, true, -1, true},
    RunCase{"ProgramDoesNotExist", QStringLiteral("/no/such/program"), {}, false, -1, false},
    RunCase{"BareNameNotOnPath", QStringLiteral("quarlind-no-such-program"), {}, false, -1, false},
    RunCase{"FolderIsNoProgram", QStringLiteral("/"), {}, false, -1, false}),
    [](const auto &info) { return std::string(info.param.name); });

// A program in a folder whose name holds blanks and shell characters, writing its arguments one per line.
class Echo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The script finds its own folder through $0, so out.txt lands beside it whatever the
        // current folder is. Exit code 7 shows that this script ran and not some other program.
        tree.write(folder + QStringLiteral("echo args"),
                   "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/out.txt\"\nexit 7\n");
        // The file must be executable before any test starts it; the owner's right is added to the
        // permissions it already has.
        QFile::setPermissions(program(), QFile::permissions(program()) | QFileDevice::ExeOwner);
    }
    QString program() const { return tree.at(folder + QStringLiteral("echo args")); }
    QByteArray output() const { return tree.read(folder + QStringLiteral("out.txt")); }

    // Ends in a slash so that file names can be appended directly.
    const QString folder = QStringLiteral("a b;$(x)'q/");
    TempTree tree;
    CurrentFolderGuard cwd;
};

TEST_F(Echo, ArgumentsAndPathsWithShellCharactersAreInert)
{
    // If a shell expanded $(touch made), the file would appear in this folder, where the last
    // check looks for it.
    QDir::setCurrent(tree.path());
    // The last argument is empty and must still arrive; it accounts for the extra line break at
    // the end of the expected output.
    const QStringList arguments{QStringLiteral("x y"), QStringLiteral("$(touch made)"), QStringLiteral("';|&"), QString()};
    const auto result = ShellAndWait(program(), arguments, MiscFunctions::WindowNormal);
    ASSERT_TRUE(result.started) << result.error.toStdString();
    EXPECT_EQ(result.exitCode, 7);
    EXPECT_EQ(output(), QByteArray("x y\n$(touch made)\n';|&\n\n"));
    EXPECT_FALSE(tree.exists(QStringLiteral("made")));
}

TEST_F(Echo, CommandLineIsSplitOnBlanksAndDoubleQuotesOnly)
{
    QDir::setCurrent(tree.path());
    // This overload takes one string and splits it. The double quotes hold "my file.level"
    // together and are removed, while single quotes are ordinary characters, so 'q r' arrives as
    // two arguments with a quote mark on each.
    const auto result = ShellAndWait(program(), QStringLiteral("\"my file.level\" plain $(touch made) 'q r'"),
                                     MiscFunctions::WindowHidden);
    // ok() holds although the script returns 7, so callers who care about the exit code must look
    // at it separately.
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(output(), QByteArray("my file.level\nplain\n$(touch\nmade)\n'q\nr'\n"));
    EXPECT_FALSE(tree.exists(QStringLiteral("made")));
}

TEST_F(Echo, ABareNameIsFoundInTheCurrentFolder)
{
    QDir::setCurrent(tree.at(folder));
    // The explicit QStringList selects the overload that passes arguments on as they are, not the
    // one that splits a string.
    EXPECT_EQ(ShellAndWait(QStringLiteral("echo args"), QStringList{QStringLiteral("here")}, 0).exitCode, 7);
    EXPECT_EQ(output(), QByteArray("here\n"));
}

TEST_F(Echo, RunsInItsFolderWithItsOutputInAFileMadeAnew)
{
    // Prints its folder and arguments to standard output and one word to standard error, so that
    // each stream can be followed to its own file.
    tree.write(folder + QStringLiteral("where"), "#!/bin/sh\npwd\nprintf '%s\\n' \"$@\"\necho oops >&2\n");
    const QString where = tree.at(folder + QStringLiteral("where"));
    QFile::setPermissions(where, QFile::permissions(where) | QFileDevice::ExeOwner);
    const QString output = tree.at(QStringLiteral("captured/out.txt"));
    QDir().mkpath(tree.at(QStringLiteral("captured")));
    // Old content that must vanish completely: if the file were appended to or merely overwritten
    // from the start, leftover x characters would break the comparison.
    tree.write(QStringLiteral("captured/out.txt"), QByteArray(500, 'x'));
    MiscFunctions::ProcessSetup setup;
    setup.workingFolder = tree.at(folder);
    setup.outputFile = output;
    setup.errorFile = tree.at(QStringLiteral("captured/err.txt"));
    ASSERT_TRUE(MiscFunctions::ShellAndWait(where, {QStringLiteral("-e"), QStringLiteral("print a b")},
                                            MiscFunctions::WindowNormal, setup).ok());
    // canonicalPath() resolves links and drops the trailing slash, which gives the form that pwd
    // prints.
    EXPECT_EQ(tree.read(QStringLiteral("captured/out.txt")),
              QFile::encodeName(QDir(tree.at(folder)).canonicalPath()) + "\n-e\nprint a b\n");
    EXPECT_EQ(tree.read(QStringLiteral("captured/err.txt")), QByteArray("oops\n"));
}

TEST(ShellAndWait, WindowEventsRunWhileItWaits)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    // The timer can fire only if events are handled during the wait. In 0.3 seconds a 10 ms timer
    // has room for about 30 ticks; asking for 3 leaves slack for a busy machine, and a blocking
    // wait would give 0.
    timer.start(10);
    const auto result = ShellAndWait(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 0.3")}, 0);
    EXPECT_TRUE(result.ok());
    EXPECT_GE(ticks, 3);
}

// A time limit stops only a program that outlives it; a plain run has none.
TEST(ShellAndWait, TimeLimitKillsOnlyAProgramThatOutlivesIt)
{
    struct Row { const char *script; int limitMs; bool timedOut; int exitCode; };
    // The first program is stopped after 300 ms and reports -1; the second ends well inside its
    // limit and keeps its code 4. In the third, a limit of 0 means no limit: taken literally, it
    // would stop the program before it could return 2.
    const Row rows[] = {
        {"sleep 30", 300, true, -1},
        {"exit 4", 5000, false, 4},
        {"sleep 0.4; exit 2", 0, false, 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.script);
        MiscFunctions::ProcessSetup setup;
        setup.timeLimitMs = row.limitMs;
        QElapsedTimer clock;
        clock.start();
        const auto result = ShellAndWait(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromLatin1(row.script)},
                                         MiscFunctions::WindowHidden, setup);
        // A program stopped by the limit still counts as started; timedOut, ok() and the error
        // text tell it apart from a normal end.
        EXPECT_TRUE(result.started);
        EXPECT_EQ(result.timedOut, row.timedOut);
        EXPECT_EQ(result.ok(), !row.timedOut);
        EXPECT_EQ(result.exitCode, row.exitCode);
        EXPECT_EQ(result.error.isEmpty(), !row.timedOut);
        // Far below the 30 seconds the first script asks for, so the wait itself must end when the
        // limit does.
        EXPECT_LT(clock.elapsed(), 10000);
    }
}

class Resources : public ::testing::Test {
protected:
    QByteArray resourceBytes() const
    {
        QFile file(QStringLiteral(":/CUSTOM/TEST"));
        // A resource that cannot be opened gives empty bytes, which the test using this rejects
        // before comparing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    TempTree tree;
};

TEST_F(Resources, ExtractWritesExactlyTheResourcesBytes)
{
    // An older file is already in place, so extraction must replace its content entirely.
    tree.write(QStringLiteral("t.bin"), QByteArray(4096, 'x'));
    // The lower-case names must still find :/CUSTOM/TEST.
    ASSERT_TRUE(MiscFunctions::ExtractResource(QStringLiteral("test"), QStringLiteral("custom"), tree.at(QStringLiteral("t.bin"))).ok);
    const QByteArray bytes = resourceBytes();
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(tree.read(QStringLiteral("t.bin")), bytes);
    // The length 4 is given because the zero byte would otherwise end the string. Finding this
    // sequence in the resource shows that the comparison above covers line ends, a zero and a high
    // byte, which a text-mode copy could alter.
    EXPECT_TRUE(bytes.contains(QByteArray("\r\n\0\xff", 4)));
}

TEST_F(Resources, AMissingResourceOrFolderWritesNothing)
{
    const auto missing = MiscFunctions::ExtractResource(QStringLiteral("NONE"), QStringLiteral("CUSTOM"), tree.at(QStringLiteral("n.bin")));
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.reason.isEmpty());
    EXPECT_FALSE(tree.exists(QStringLiteral("n.bin")));
    // The folder "no" was not created, and extraction is expected to fail and not to make it.
    EXPECT_FALSE(MiscFunctions::ExtractResource(QStringLiteral("TEST"), QStringLiteral("CUSTOM"), tree.at(QStringLiteral("no/n.bin"))).ok);
    tree.write(QStringLiteral("ro.bin"), "old");
    tree.makeReadOnly(QStringLiteral("ro.bin"));
    EXPECT_FALSE(MiscFunctions::ExtractResource(QStringLiteral("TEST"), QStringLiteral("CUSTOM"), tree.at(QStringLiteral("ro.bin"))).ok);
    // A refused write must leave the old content whole, so the target may not be emptied or
    // removed first.
    EXPECT_EQ(tree.read(QStringLiteral("ro.bin")), QByteArray("old"));
}

}
