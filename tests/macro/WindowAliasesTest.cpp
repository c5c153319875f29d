// Window aliases on the fake window system: the window values, the alias table's walks over live, dead
// and reused windows, the waits, and a session without X.
#include "FakeMacroHost.h"
#include "MacroSystemValues.h"
#include "ZipFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace modWindows;

// A rig with one program, /bin/true, whose window opens at the first look.
struct WindowRig : MacroRig {
    // The braces fill pid, window, exits, child and title, in the order ScriptWindows uses: pid
    // 100, a window at poll 1, -1 and 0 as that script's defaults, and the title "Mine".
    WindowRig() { windowSystem.programs[QStringLiteral("/bin/true")] = {100, 1, -1, 0, QStringLiteral("Mine")}; }
    // Runs the lines as a test run; the output editor's text.
    QString runLines(const QString &program)
    {
        // The editor is emptied first, so the returned text is this run's alone. The alias table
        // is not reset here, so a second call meets the windows the first one bound.
        editor.SetText(QString());
        runTest(program);
        return editor.Text();
    }
    QString error() const { return host.messages.empty() ? QString() : host.messages.back().text; }
    // A reference, so a test can change a window in place between two steps, such as alive = false
    // for a program that closed it.
    FakeWindow &window(WindowId id) { return windowSystem.windows.at(id); }
};

// The id the fake gives the first window of a rig. It fits only tests that let execute open a
// window before anything else calls addWindow.
const WindowId First = 0x400001;

FakeWindow ofProcess(qint64 pid)
{
    FakeWindow w;
    w.pid = pid;
    return w;
}

struct ValueCase {
    const char *name;
    FakeWindow window;
    // When false, the current window, its pid and the alias name all stay as the rig made them,
    // which is why the NeverBound message quotes an empty alias.
    bool bind;          // the window is the current alias window
    // Compared with window.pid: 555 against the window's 100 makes [winalive] false, while place,
    // size and title are still read from the window.
    qint64 boundPid;    // the process it was bound with
    const char *values; // [winx] [winy] [winwidth] [winheight] [winvisible] [winalive] [wintitle]
    const char *error;  // MacroError after the values
};

// The text contains the alias name, so a test that expects it must have bound its window as "ed".
const char *const Gone = "The window associated with the alias 'ed' no longer exists!";

// The pid is 100, which a test must also store as the bound pid to count the window as alive. The
// blanks around the title show that [wintitle] trims.
FakeWindow fake(WindowState state, bool visible = true, bool alive = true)
{
    FakeWindow w{100, QStringLiteral(" Editor "), QRect(10, 20, 300, 200), state, visible, alive};
    return w;
}

// All rows start from the frame 10, 20, 300, 200. Only the state changes what is reported: a
// minimised window gives four zeros yet stays visible and alive, a maximised one gives 0, 0, 1280,
// 1024 instead of its own frame.
const ValueCase ValueCases[] = {
    {"Live", fake(WindowState::Normal), true, 100, "10|20|300|200|true|true|Editor", ""},
    {"Minimised", fake(WindowState::Minimised), true, 100, "0|0|0|0|true|true|Editor", ""},
    {"Maximised", fake(WindowState::Maximised), true, 100, "0|0|1280|1024|true|true|Editor", ""},
    {"Hidden", fake(WindowState::Normal, false), true, 100, "10|20|300|200|false|true|Editor", ""},
    {"Dead", fake(WindowState::Normal, true, false), true, 100, "0|0|0|0|false|false|", Gone},
    {"ReusedId", fake(WindowState::Normal), true, 555, "10|20|300|200|true|false|Editor", Gone},
    {"NeverBound", fake(WindowState::Normal), false, 0, "0|0|0|0|false|false|", "The window associated with the alias '' no longer exists!"},
};

class WindowValues : public testing::TestWithParam<ValueCase> {};

// Each value is computed even when the check leaves its message; [winalive] never sets one.
TEST_P(WindowValues, ReadTheCurrentWindow)
{
    const ValueCase &c = GetParam();
    MacroRig rig;
    const WindowId id = rig.windowSystem.addWindow(c.window);
    if (c.bind) {
        // Id and pid are a pair: the id finds the window, the pid tells whether it still belongs
        // to the process that was bound.
        rig.windows.CurrentAliasWindow = id;
        rig.windows.CurrentAliasPid = c.boundPid;
        rig.session.run.MacroAliasName = QStringLiteral("ed");
    }
    Macro::MacroContext ctx = rig.context();
    QStringList values;
    // The order must match the fields of ValueCase::values. With [wintitle] last, an empty title
    // shows as the trailing bar in the Dead and NeverBound rows.
    for (const char *token : {"[winx]", "[winy]", "[winwidth]", "[winheight]", "[winvisible]", "[winalive]", "[wintitle]"})
        values << Macro::ExpandToken(ctx, QString::fromLatin1(token), {});
    EXPECT_EQ(values.join(u'|'), QString::fromLatin1(c.values));
    EXPECT_EQ(rig.session.run.MacroError, QString::fromLatin1(c.error));

    // Cleared first, since the loop above may have left a message from another token, which would
    // hide whether [winalive] sets one itself.
    rig.session.run.MacroError.clear();
    Macro::ExpandToken(ctx, QStringLiteral("[winalive]"), {});
    EXPECT_EQ(rig.session.run.MacroError, QString());
}

INSTANTIATE_TEST_SUITE_P(States, WindowValues, testing::ValuesIn(ValueCases),
                         [](const testing::TestParamInfo<ValueCase> &info) { return std::string(info.param.name); });

TEST(WindowValues, TitleIsCutAtTheFirstNulOf256AndTrimmed)
{
    WindowRig rig;
    FakeWindow w = fake(WindowState::Normal);
    // Nine characters with the blanks, then 291 NULs, make 300, more than the 256 that are looked
    // at. Cutting at the first NUL leaves "  Notes  ", and trimming then gives "Notes".
    w.title = QStringLiteral("  Notes  ") + QString(291, QChar(0));
    rig.windows.CurrentAliasWindow = rig.windowSystem.addWindow(w);
    rig.windows.CurrentAliasPid = 100;
    Macro::MacroContext ctx = rig.context();
    EXPECT_EQ(Macro::ExpandToken(ctx, QStringLiteral("[wintitle]"), {}), QStringLiteral("Notes"));
    EXPECT_TRUE(rig.session.run.MacroError.isEmpty());
}

TEST(WindowValues, UnderMouseNamesTheAliasOfTheWindowOrOfItsOwner)
{
    WindowRig rig;
    const WindowId ed = rig.windowSystem.addWindow(fake(WindowState::Normal));
    FakeWindow dialog = fake(WindowState::Normal);
    dialog.owner = ed;
    const WindowId child = rig.windowSystem.addWindow(dialog);
    const WindowId stranger = rig.windowSystem.addWindow(ofProcess(7));
    // Only the owner is in the table. The dialog has no entry, so its "ed" can come only through
    // its owner field; the stranger has neither an entry nor an owner.
    rig.windows.WindowAliases = {{QStringLiteral("ed"), ed, 100}};
    Macro::MacroContext ctx = rig.context();
    // Id 0 stands for no window under the pointer. Like the stranger it gives an empty name, and
    // neither counts as an error.
    for (const auto &[under, alias] : {std::pair{ed, "ed"}, std::pair{child, "ed"}, std::pair{stranger, ""}, std::pair{WindowId(0), ""}}) {
        rig.windowSystem.underPointer = under;
        EXPECT_EQ(Macro::ExpandToken(ctx, QStringLiteral("[winundermouse]"), {}), QString::fromLatin1(alias)) << under;
    }
    EXPECT_TRUE(rig.session.run.MacroError.isEmpty());
}

// Entries: live, dead, and a live id that now belongs to another process.
struct TableRig : WindowRig {
    TableRig()
    {
        live = windowSystem.addWindow(fake(WindowState::Normal));
        dead = windowSystem.addWindow(fake(WindowState::Normal, true, false));
        reused = windowSystem.addWindow(ofProcess(999));
        // Every entry records pid 100, so each bad one fails for a single reason: "b" has the
        // right pid but a dead window, "c" a live window whose pid is 999.
        windows.WindowAliases = {{QStringLiteral("a"), live, 100}, {QStringLiteral("b"), dead, 100}, {QStringLiteral("c"), reused, 100}};
    }
    WindowId live, dead, reused;
};

TEST(AllAliasWindows, ReachOnlyTheLiveWindowsTheMacroBound)
{
    // Mode 2 hides, mode 1 shows and then raises, mode 0 closes. Each mode gets a fresh rig,
    // because mode 0 empties the table.
    for (const auto &[mode, calls] : {std::pair{2, QStringList{"hide"}}, std::pair{1, QStringList{"show", "topmost"}},
                                      std::pair{0, QStringList{"close"}}}) {
        TableRig rig;
        EXPECT_TRUE(AnyAliasWindowAlive(rig.windows));
        AllAliasWindows(rig.windows, mode);
        EXPECT_EQ(rig.windowSystem.callsOn(rig.live), calls) << mode;
        EXPECT_TRUE(rig.windowSystem.callsOn(rig.dead).isEmpty()) << mode;
        EXPECT_TRUE(rig.windowSystem.callsOn(rig.reused).isEmpty()) << mode;
        // Mode 0 drops the dead and reused entries too, although it sent them no close; the other
        // modes keep all three.
        EXPECT_EQ(rig.windows.WindowAliases.size(), mode == 0 ? 0 : 3) << mode;
        EXPECT_EQ(AnyAliasWindowAlive(rig.windows), mode != 0) << mode;
    }
}

TEST(AllAliasWindows, AnEmptyTableTouchesNoDisplay)
{
    MacroRig rig;
    rig.windowSystem.present = false;
    AllAliasWindows(rig.windows, 0);
    EXPECT_FALSE(AnyAliasWindowAlive(rig.windows));
    EXPECT_TRUE(rig.windowSystem.calls.isEmpty());
}

TEST(AllAliasWindows, ARunClosesTheWindowsOfTheRunBeforeAndKeepsTheCurrentWindowNamed)
{
    WindowRig rig;
    rig.runLines(QStringLiteral("execute /bin/true ed\n"));
    ASSERT_EQ(rig.windows.WindowAliases.size(), 1);
    EXPECT_EQ(rig.runLines(QStringLiteral("show [winalive]\nexecute /bin/true ed\nshow [winalive]\n")), QStringLiteral("false\ntrue\n"));
    // The "topmost" comes from the first run's execute, the "close" from the start of the second
    // run. That close is also why the first [winalive] prints false before execute binds "ed"
    // anew.
    EXPECT_EQ(rig.windowSystem.callsOn(First), (QStringList{"topmost", "close"}));
    EXPECT_TRUE(rig.host.messages.empty());
}

TEST(AllAliasWindows, WinKillAllClosesAndEmptiesSoTheNameIsFreeAgain)
{
    WindowRig rig;
    rig.windowSystem.programs[QStringLiteral("/bin/sh")] = {101, 1, -1, 0, QStringLiteral("Other")};
    // The second execute of "ed" must succeed without a message, and [wintitle] must read the new
    // window, "Mine", not the "Other" bound as "two" before.
    EXPECT_EQ(rig.runLines(QStringLiteral("execute /bin/true ed\nexecute /bin/sh two\nwinkillall\nshow [winalive]\n"
                                          "execute /bin/true ed\nshow [wintitle]\n")),
              QStringLiteral("false\nMine\n"));
    EXPECT_TRUE(rig.host.messages.empty()) << rig.error().toStdString();
}

// A dialog that comes first binds the window it is transient for, unless that one is Quarlind's.
TEST(WindowCommands, ExecuteBindsTheWindowTheDialogIsTransientFor)
{
    // The owner in the same process, in a helper process of the program, in Quarlind.
    for (const qint64 ownerPid : {qint64(100), qint64(300), qint64(4242)}) {
        WindowRig rig;
        // With -1 the program opens no window of its own, so the dialog added below is the one
        // execute finds.
        rig.windowSystem.programs[QStringLiteral("/bin/true")].windowAfterPolls = -1;
        FakeWindow main = ofProcess(ownerPid);
        main.visible = false;
        const WindowId owner = rig.windowSystem.addWindow(main);
        FakeWindow dialog = ofProcess(100);
        dialog.owner = owner;
        const WindowId shown = rig.windowSystem.addWindow(dialog);
        rig.runLines(QStringLiteral("execute /bin/true ed\n"));
        ASSERT_EQ(rig.windows.WindowAliases.size(), 1) << rig.error().toStdString();
        const WindowAlias &entry = rig.windows.WindowAliases[0];
        // Pids 100 and 300 must give the owner. Where the owner's pid equals ownProcess, the
        // dialog itself is bound instead.
        EXPECT_EQ(entry.Hwnd, ownerPid == rig.windowSystem.ownProcess ? shown : owner) << ownerPid;
        EXPECT_EQ(rig.windows.CurrentAliasWindow, entry.Hwnd);
        // For the owner with pid 300 this holds only if the entry records the owner's pid and not
        // the 100 of the started program.
        EXPECT_TRUE(AnyAliasWindowAlive(rig.windows));
    }
}

// Step T never raises a window of Quarlind's own above the others.
TEST(WindowCommands, StepTLeavesQuarlindsOwnWindowsAlone)
{
    for (const qint64 pid : {qint64(100), qint64(4242)}) {
        WindowRig rig;
        const WindowId window = rig.windowSystem.addWindow(ofProcess(pid));
        rig.windows.CurrentAliasWindow = window;
        rig.windows.CurrentAliasPid = pid;
        MakeCurrentWindowTopmost(rig.windows);
        EXPECT_EQ(rig.windowSystem.callsOn(window), pid == rig.windowSystem.ownProcess ? QStringList() : QStringList{"topmost"});
    }
}

// Runs one line on the state the last run left.
void runLine(WindowRig &rig, const QStringList &words)
{
    // Skips the start of a run, which would close the alias windows, so the binding under test
    // survives.
    Macro::MacroContext ctx = rig.context();
    rig.session.run.MacroWords = words;
    // The count leaves out the command word: {"winset", "ed"} gives 1, {"winwaituntilclose"} gives
    // 0.
    rig.session.run.MacroWordCount = int(words.size()) - 1;
    Macro::ExecuteLine(ctx);
}

TEST(WindowCommands, WinSetOfAWindowItsProgramClosedReportsItGone)
{
    WindowRig rig;
    rig.runLines(QStringLiteral("execute /bin/true ed\n"));
    rig.window(First).alive = false;
    runLine(rig, {"winset", "ed"});
    EXPECT_EQ(rig.session.run.MacroError, QString::fromLatin1(Gone));
}

TEST(WindowCommands, EscDuringTheWindowWaitEndsTheRunWithoutAnError)
{
    WindowRig rig;
    rig.windowSystem.programs[QStringLiteral("/bin/true")].windowAfterPolls = -1;
    rig.host.escAfterPumps = 3;
    EXPECT_EQ(rig.runLines(QStringLiteral("execute /bin/true ed\nout never\n")), QString());
    EXPECT_TRUE(rig.host.messages.empty());
    EXPECT_TRUE(rig.windows.WindowAliases.isEmpty());
}

// The driver runs the line again once per pass, until the window is gone.
TEST(WindowCommands, WaitUntilCloseRunsItsLineAgainUntilTheWindowIsGone)
{
    WindowRig rig;
    rig.runLines(QStringLiteral("execute /bin/true ed\n"));
    rig.session.run.MacroCurrentLine = 5;
    for (int pass = 1; pass <= 2; ++pass) {
        runLine(rig, {"winwaituntilclose"});
        // The word steps the line back by one so that the driver's advance lands on it again. No
        // driver advances here, so the number falls from 5 to 4 to 3, and stays at 3 once the
        // window is dead.
        EXPECT_EQ(rig.session.run.MacroCurrentLine, 5 - pass);
    }
    rig.window(First).alive = false;
    runLine(rig, {"winwaituntilclose"});
    EXPECT_EQ(rig.session.run.MacroCurrentLine, 3);
    EXPECT_TRUE(rig.session.run.MacroError.isEmpty());
}

TEST(WindowCommands, MeHideAndMeShowGoThroughTheHostAndTheRunShowsItAtItsEnd)
{
    WindowRig rig;
    rig.runLines(QStringLiteral("mehide\nmeshow\nmehide\n"));
    // Three words but four entries: the last true is the end of the run undoing the second mehide.
    EXPECT_EQ(rig.host.mainWindowShown, (std::vector<bool>{false, true, false, true}));
}

// Even on a line that an unmatched Case switches off.
TEST(WindowCommands, ExecuteAsksTheSystemSafeQuestionBeforeTheGate)
{
    WindowRig rig;
    rig.g.SafeSystemBASIC = 1;
    rig.host.answers = {QStringLiteral("Break")};
    rig.runLines(QStringLiteral("casenone\nexecute /bin/true ed\nendcase\n"));
    EXPECT_EQ(rig.host.numbers(), std::vector<int>{58});
    EXPECT_TRUE(rig.windowSystem.calls.isEmpty());
}

// The parameters reach the program as words: no shell sees ";" or "$(x)".
TEST(WindowCommands, ExecuteWaitPassesShellCharactersAsPlainText)
{
    WindowRig rig;
    const QString script = rig.work.filePath(QStringLiteral("args.sh"));
    const QString out = rig.work.filePath(QStringLiteral("args.txt"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$(dirname \"$0\")/args.txt\"\n");
    // Closed before the run, so the text is on disk and Linux does not refuse to execute a file
    // still open for writing.
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The "|" stands for a blank, so the quoted text becomes four arguments. "wait" lets the
    // script finish before its output is read below.
    rig.runLines(QStringLiteral("execute ") + script + QStringLiteral(" wait \"a;touch|x $(x) `y`\"\nout done\n"));
    EXPECT_TRUE(rig.host.messages.empty()) << rig.error().toStdString();
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("a;touch\nx\n$(x)\n`y`\n"));
    EXPECT_FALSE(QFile::exists(rig.work.filePath(QStringLiteral("x"))));
}

// Without a display every window, key and mouse word ends the run with one text; execute ... wait runs.
TEST(WindowCommands, WithoutAWindowSystemEveryWindowWordSaysSo)
{
    const char *const lines[] = {
        "execute /bin/true ed", "winset ed", "keysend a", "winkill", "winmove 1 2", "wintitle t", "winsize 1 2",
        "winhide", "winshow", "winsizemax", "winsizemin", "winsizenormal", "winkillall", "winshowall",
        "winhideall", "winwaituntilclose", "mousemove 1 2", "mousebutton left down", "show [winx]", "show [winy]",
        "show [winwidth]", "show [winheight]", "show [winvisible]", "show [wintitle]", "show [winundermouse]",
    };
    for (const char *line : lines) {
        // No alias is bound in these rigs, so the missing display must be reported ahead of the
        // missing window. Even winkillall does so, although AllAliasWindows on an empty table
        // makes no call.
        WindowRig rig;
        rig.windowSystem.present = false;
        rig.runLines(QString::fromLatin1(line));
        ASSERT_EQ(rig.host.numbers(), std::vector<int>{200}) << line;
        EXPECT_EQ(rig.error(), NoWindowSystemText) << line;
    }
    WindowRig rig;
    rig.windowSystem.present = false;
    EXPECT_EQ(rig.runLines(QStringLiteral("execute /bin/true wait\nshow [winalive]\nmehide\nmeshow\n")), QStringLiteral("false\n"));
    EXPECT_TRUE(rig.host.messages.empty());
}

}
