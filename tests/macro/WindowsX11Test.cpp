// The window words on a private X server (Xvfb, with openbox for the window states) over the project's
// probe window; skipped where Xvfb is missing.
#include "FakeMacroHost.h"
#include "MacroExamplePages.h"
#include "MacroSystemValues.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// Forks a program with a pipe for its -displayfd answer when asked; the pid, 0 on failure.
pid_t spawn(const QString &program, const QStringList &arguments, int *displayFd)
{
    int fds[2] = {-1, -1};
    if (displayFd && pipe(fds) != 0)
        return 0;
    std::vector<QByteArray> words{program.toLocal8Bit()};
    for (const QString &a : arguments)
        words.push_back(a.toLocal8Bit());
    if (displayFd)
        words.insert(words.begin() + 1, {QByteArray("-displayfd"), QByteArray::number(fds[1])});
    std::vector<char *> argv;
    for (QByteArray &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (displayFd)
            close(fds[0]);
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // the server goes with a test that crashed
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (displayFd) {
        close(fds[1]);
        *displayFd = fds[0];
    }
    return pid < 0 ? 0 : pid;
}

// One Xvfb, and openbox on it when asked; both ended by their pids.
class XServer {
public:
    bool start(bool withWindowManager)
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return false;
        // A number no server answers on: a server of another session may hold the abstract socket of
        // a number whose lock file this one does not see.
        for (int n = 150 + getpid() % 500; display.isEmpty() && n < 1000; ++n) {
            const QByteArray name = ':' + QByteArray::number(n);
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            if (Display *other = XOpenDisplay(name.constData())) {
                XCloseDisplay(other);
                continue;
            }
            int fd = -1;
            m_server = spawn(xvfb, {QString::fromLatin1(name), "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, &fd);
            QByteArray number;
            char c = 0;
            while (m_server && read(fd, &c, 1) == 1 && c != '\n')
                number += c;
            close(fd);
            if (!number.isEmpty())
                display = ':' + number;
            else if (m_server > 0)
                waitpid(m_server, nullptr, 0);
        }
        if (display.isEmpty())
            return false;
        qputenv("DISPLAY", display);
        m_x = XOpenDisplay(display.constData());
        // The test's own look-ups at windows that closed meanwhile are no failures.
        XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
        if (!m_x)
            return false;
        if (withWindowManager) {
            const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
            if (openbox.isEmpty())
                return false;
            m_wm = spawn(openbox, {"--sm-disable"}, nullptr);
            return eventually([this] { return hasProperty(DefaultRootWindow(m_x), "_NET_SUPPORTING_WM_CHECK"); });
        }
        return true;
    }
    ~XServer()
    {
        if (m_x)
            XCloseDisplay(m_x);
        for (const pid_t pid : {m_wm, m_server}) {
            if (pid > 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        }
    }

    // Polls for up to twenty seconds.
    template <typename Condition>
    static bool eventually(Condition condition)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > 20000)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    bool hasProperty(Window w, const char *name)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        const int status = XGetWindowProperty(m_x, w, XInternAtom(m_x, name, False), 0, 1024, False, AnyPropertyType, &type,
                                              &format, &count, &after, &data);
        if (data)
            XFree(data);
        return status == Success && type != 0;
    }

    // The names in a window's _NET_WM_STATE.
    QStringList netStates(Window w)
    {
        QStringList names;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(m_x, w, XInternAtom(m_x, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &type, &format,
                               &count, &after, &data) == Success && data) {
            for (unsigned long i = 0; i < count; ++i) {
                char *name = XGetAtomName(m_x, reinterpret_cast<Atom *>(data)[i]);
                names << QString::fromLatin1(name).remove(QStringLiteral("_NET_WM_STATE_"));
                XFree(name);
            }
            XFree(data);
        }
        return names;
    }

    // The outer frame as the server has it: the client's place on the root grown by the frame extents
    // the window manager set.
    QRect frame(Window w)
    {
        XWindowAttributes a;
        if (!XGetWindowAttributes(m_x, w, &a))
            return {};
        Window child = 0;
        int x = 0, y = 0;
        XTranslateCoordinates(m_x, w, DefaultRootWindow(m_x), 0, 0, &x, &y, &child);
        QMargins extents;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(m_x, w, XInternAtom(m_x, "_NET_FRAME_EXTENTS", False), 0, 4, False, XA_CARDINAL, &type,
                               &format, &count, &after, &data) == Success && data && count == 4) {
            const auto *v = reinterpret_cast<const long *>(data);
            extents = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
        }
        if (data)
            XFree(data);
        return QRect(x, y, a.width, a.height).marginsAdded(extents);
    }
    bool viewable(Window w)
    {
        XWindowAttributes a;
        return XGetWindowAttributes(m_x, w, &a) && a.map_state == IsViewable;
    }

    Display *x() const { return m_x; }
    QByteArray display;

private:
    pid_t m_server = 0, m_wm = 0;
    Display *m_x = nullptr;
};

// Macro runs on the X server, the probe started by execute.
class X11Windows : public testing::Test {
protected:
    void SetUp() override
    {
        if (!server.start(withWindowManager()))
            GTEST_SKIP() << "no Xvfb" << (withWindowManager() ? " or openbox" : "");
        system = OpenX11WindowSystem(server.display);
        module = std::make_unique<modWindows::WindowModule>(*system);
        module->aliasWaitMs = 60000;  // a loaded machine starts the probe slowly
        log = rig.work.filePath(QStringLiteral("probe.log"));
    }
    void TearDown() override
    {
        if (!module)
            return;
        for (const modWindows::WindowAlias &alias : module->WindowAliases)
            if (alias.Pid > 0)
                kill(pid_t(alias.Pid), SIGKILL);
        if (module->CurrentAliasPid > 0)
            kill(pid_t(module->CurrentAliasPid), SIGKILL);
    }
    virtual bool withWindowManager() const { return false; }

    // Runs the lines as a test run; the output text, or the error shown.
    QString run(const QString &lines, IMacroHost *host = nullptr)
    {
        rig.editor.SetText(QString());
        rig.host.messages.clear();
        rig.host.program.SetText(lines);
        Macro::RunMacro(rig.session, {rig.g, host ? *host : rig.host, rig.commands, rig.work.path() + u'/', nullptr, module.get()}, rig.editor,
                        Macro::TestRunSource);
        return rig.host.messages.empty() ? rig.editor.Text() : QStringLiteral("error: ") + rig.host.messages.back().text;
    }
    // The probe bound to "ed" under the title Probe; the lines after it run in the same program.
    QString runWithProbe(const QString &lines)
    {
        return run(QStringLiteral("execute ") + QStringLiteral(QUARLIND_WINDOW_PROBE) + QStringLiteral(" ed \"Probe|")
                   + log + QStringLiteral("\"\n") + lines);
    }
    // Runs lines on the state the run left, without the reset a new run makes.
    QString then(const QString &lines)
    {
        rig.editor.SetText(QString());
        MacroRun &run = rig.session.run;
        if (!Macro::LoadMacroText(run, lines))
            return QStringLiteral("error: ") + run.MacroError;
        Macro::MacroContext ctx = rig.context();
        ctx.windows = module.get();
        for (const QString &line : QStringList(run.MacroCodeLines)) {
            if (line.isEmpty())
                continue;
            run.MacroWords = line.split(u' ');
            run.MacroWordCount = int(run.MacroWords.size()) - 1;
            Macro::ExecuteLine(ctx);
            if (!run.MacroError.isEmpty())
                return QStringLiteral("error: ") + run.MacroError;
        }
        return rig.editor.Text();
    }
    QString value(const char *token)
    {
        Macro::MacroContext ctx = rig.context();
        ctx.windows = module.get();
        return Macro::ExpandToken(ctx, QString::fromLatin1(token), {});
    }
    QString geometry() { return value("[winx]") + u' ' + value("[winy]") + u' ' + value("[winwidth]") + u' ' + value("[winheight]"); }
    QString probeLog()
    {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    bool logEnds(const QString &tail) { return XServer::eventually([&] { return probeLog().endsWith(tail); }); }

    XServer server;
    MacroRig rig;
    std::unique_ptr<WindowSystem> system;
    std::unique_ptr<modWindows::WindowModule> module;
    QString log;
};

class X11WindowsManaged : public X11Windows {
protected:
    bool withWindowManager() const override { return true; }
};

TEST_F(X11Windows, ExecuteBindsTheProbeWhichTheWordsMoveSizeAndRetitle)
{
    EXPECT_EQ(runWithProbe(QStringLiteral("show [wintitle] [winalive] [winvisible]\nwinmove 100 50\nwinsize 400 300\n"
                                          "wintitle \"New|name\"\nshow [wintitle]\n")),
              QStringLiteral("Probe true true\nNew name\n"));
    EXPECT_TRUE(XServer::eventually([&] { return geometry() == u"100 50 400 300"; })) << geometry().toStdString();
    EXPECT_EQ(module->CurrentAliasPid, system->windowPid(module->CurrentAliasWindow));
    EXPECT_EQ(then(QStringLiteral("mousemove 300 200\nshow [winundermouse]\nmousemove 20 20\nshow [winundermouse]\n")),
              QStringLiteral("ed\n\n"));
}

TEST_F(X11Windows, KeysAndAClickReachTheProbeInOrder)
{
    ASSERT_EQ(runWithProbe(QStringLiteral("winmove 0 0\n")), QString());
    EXPECT_EQ(then(QStringLiteral("keysend ab{ENTER}+c^a\nmousemove 150 100\nmousebutton left down\nmousebutton left up\n")), QString());
    EXPECT_TRUE(logEnds(QStringLiteral("key A\nkey B\nkey Return\nkey Shift+C\nkey Ctrl+A\nclick 1 150 100\n"))) << probeLog().toStdString();
    // No modifier is left down after a send.
    for (const quint32 modifier : {XK_Shift_L, XK_Control_L, XK_Alt_L})
        EXPECT_FALSE(system->keyDown(modifier));
}

// The program's own keys reach the probe before its next line: the line after keysend reads what the
// probe wrote of them, with no wait of its own between.
TEST_F(X11Windows, KeysSentReachTheProbeBeforeTheNextLineReadsThem)
{
    log = rig.work.filePath(QStringLiteral("probe.txt"));
    EXPECT_EQ(runWithProbe(QStringLiteral("winmove 0 0\nkeysend ab{ENTER}\nopenfileload ") + log + u'\n'),
              QStringLiteral("key A\nkey B\nkey Return\n"));
}

// Keycodes whose keysyms hold the symbol, read from the server (the test's own connection caches none).
int keycodesFor(Display *x, KeySym sym)
{
    int low = 0, high = 0, perCode = 0;
    XDisplayKeycodes(x, &low, &high);
    KeySym *map = XGetKeyboardMapping(x, KeyCode(low), high - low + 1, &perCode);
    int found = 0;
    for (int i = 0; map && i < (high - low + 1) * perCode; ++i)
        found += map[i] == sym ? 1 : 0;
    XFree(map);
    return found;
}

// Characters the layout has no key for go through spare keys, lent until the window system closes;
// the keyboard is as it was afterwards.
TEST_F(X11Windows, CharactersWithoutAKeyOnTheLayoutReachTheProbe)
{
    ASSERT_EQ(keycodesFor(server.x(), XK_eacute), 0) << "the server's layout has an é key";
    ASSERT_EQ(runWithProbe(QStringLiteral("winmove 0 0\n")), QString());
    EXPECT_EQ(then(QStringLiteral("keysend aé€ßäöüÉéb\nkeysend é+é\n")), QString());
    EXPECT_TRUE(logEnds(QStringLiteral("key A\nkey é\nkey €\nkey ß\nkey ä\nkey ö\nkey ü\nkey É\nkey é\nkey B\nkey é\nkey é\n")))
        << probeLog().toStdString();
    for (const quint32 modifier : {XK_Shift_L, XK_Control_L, XK_Alt_L})
        EXPECT_FALSE(system->keyDown(modifier));
    EXPECT_GT(keycodesFor(server.x(), XK_eacute), 0);
    kill(pid_t(module->CurrentAliasPid), SIGKILL);
    module.reset();
    system.reset();
    for (const KeySym sym : {KeySym(XK_eacute), KeySym(XK_EuroSign), KeySym(0x10020ac), KeySym(XK_ssharp), KeySym(XK_Eacute)})
        EXPECT_EQ(keycodesFor(server.x(), sym), 0) << sym;
}

// A launcher that ends at once, its program orphaned before the first look: as a background job of
// the script, behind a subshell that ends first, or in a session of its own. The window is still
// its program's, bound under the alias; and while the program lives no message speaks of a wait that
// has not passed.
TEST_F(X11Windows, ExecuteBindsTheWindowOfAProgramWhoseLauncherEndedAtOnce)
{
    const struct {
        const char *name, *start;
    } launchers[] = {
        {"background job", "\"$PROBE\" \"$@\" &"},
        {"behind a subshell", "( \"$PROBE\" \"$@\" & )"},
        {"in a session of its own", "setsid \"$PROBE\" \"$@\" &"},
    };
    for (const auto &launcher : launchers) {
        SCOPED_TRACE(launcher.name);
        const QString script = rig.work.filePath(QStringLiteral("launch.sh"));
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("#!/bin/sh\nPROBE='" QUARLIND_WINDOW_PROBE "'\n" + QByteArray(launcher.start) + "\nexit 0\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(run(QStringLiteral("execute ") + script + QStringLiteral(" ed \"Probe|") + log
                      + QStringLiteral("\"\nshow [wintitle] [winalive]\n")),
                  QStringLiteral("Probe true\n"));
        ASSERT_GT(module->CurrentAliasPid, 0);
        EXPECT_EQ(module->CurrentAliasPid, system->windowPid(module->CurrentAliasWindow));
        kill(pid_t(module->CurrentAliasPid), SIGKILL);
        module->CurrentAliasPid = 0;
    }
}

// xmessage, xeyes and xcalc never set _NET_WM_PID: the X server names the process of their window.
TEST_F(X11Windows, ExecuteBindsAWindowThatNamesNoProcess)
{
    module->aliasWaitMs = 20000;
    EXPECT_EQ(run(QStringLiteral("execute ") + QStringLiteral(QUARLIND_BARE_WINDOW_PROBE) + QStringLiteral(" bare \"Bare|")
                  + log + QStringLiteral("\"\nshow [wintitle] [winalive] [winvisible]\n")),
              QStringLiteral("Bare true true\n"));
    ASSERT_EQ(module->WindowAliases.size(), 1);
    const modWindows::WindowAlias bound = module->WindowAliases.at(0);
    EXPECT_FALSE(server.hasProperty(Window(bound.Hwnd), "_NET_WM_PID"));
    EXPECT_GT(bound.Pid, 0);
    EXPECT_EQ(bound.Pid, module->CurrentAliasPid);
    EXPECT_EQ(then(QStringLiteral("winmove 0 0\nkeysend ok\nwinkill\n")), QString());
    EXPECT_TRUE(logEnds(QStringLiteral("key o\nkey k\nclose\n"))) << probeLog().toStdString();
}

TEST_F(X11Windows, AKeyPressedThroughXTestReadsBackAsDown)
{
    const KeyCode code = XKeysymToKeycode(server.x(), XK_a);
    EXPECT_FALSE(system->keyDown(XK_a));
    XTestFakeKeyEvent(server.x(), code, True, CurrentTime);
    XSync(server.x(), False);
    EXPECT_TRUE(system->keyDown(XK_a));
    XTestFakeKeyEvent(server.x(), code, False, CurrentTime);
    XSync(server.x(), False);
    EXPECT_FALSE(system->keyDown(XK_a));
    ASSERT_TRUE(system->movePointer({33, 44}));
    EXPECT_EQ(system->pointer(), QPoint(33, 44));
}

// The rig's host with the main window's key reading over this X server.
class X11KeysHost : public ForwardingMacroHost {
public:
    X11KeysHost(IMacroHost &inner, modWindows::WindowModule &module) : ForwardingMacroHost(inner), m_module(module) {}
    MacroKeyState keysDown() override { return modWindows::ReadMacroKeys(&m_module); }

private:
    modWindows::WindowModule &m_module;
};

TEST_F(X11Windows, KeyGetNamesTheKeysAndButtonsHeldThroughXTest)
{
    struct Case {
        std::vector<KeySym> keys;
        std::vector<unsigned> buttons;
        const char *name;
    };
    // With several held, the last in KeyGet's order wins.
    const Case cases[] = {
        {{XK_Up}, {}, "up"},
        {{XK_Shift_L, XK_Up}, {}, "shift"},
        {{XK_Right, XK_Down}, {}, "right"},
        {{XK_Shift_R}, {}, "shift"},
        {{XK_Control_R}, {}, "control"},
        {{XK_Return}, {}, "return"},
        {{XK_space, XK_Tab}, {}, "tab"},
        {{}, {1}, "lmouse"},
        {{}, {3}, "rmouse"},
        {{}, {2}, "mlmouse"},
        {{XK_Tab}, {1}, "lmouse"},
        {{}, {}, ""},
    };
    X11KeysHost host(rig.host, *module);
    Display *x = server.x();
    const auto hold = [x](const Case &c, Bool down) {
        for (const KeySym key : c.keys)
            XTestFakeKeyEvent(x, XKeysymToKeycode(x, key), down, CurrentTime);
        for (const unsigned button : c.buttons)
            XTestFakeButtonEvent(x, button, down, CurrentTime);
        XSync(x, False);
    };
    for (const Case &c : cases) {
        hold(c, True);
        const QString expected = QString::fromLatin1(c.name) + u'\n';
        EXPECT_EQ(run(QStringLiteral("keyget\nshow [lastkeyget]\n"), &host), expected) << c.name;
        if (!c.keys.empty() || !c.buttons.empty()) {
            EXPECT_EQ(run(QStringLiteral("keyget wait\nshow [lastkeyget]\n"), &host), expected) << c.name;
        }
        hold(c, False);
        // Once all are let go, flush returns at its first look.
        EXPECT_EQ(run(QStringLiteral("keyget flush\nshow [lastkeyget]\n"), &host), QStringLiteral("\n")) << c.name;
    }
}

TEST_F(X11Windows, HideThenWinKillEndsTheProbeThroughItsCloseRequest)
{
    EXPECT_EQ(runWithProbe(QStringLiteral("winhide\nshow [winvisible]\nwinkill\n")), QStringLiteral("false\n"));
    EXPECT_TRUE(logEnds(QStringLiteral("close\n"))) << probeLog().toStdString();
    EXPECT_TRUE(XServer::eventually([&] { return value("[winalive]") == u"false"; }));
}

TEST_F(X11Windows, AWindowWhoseProgramWasKilledIsGoneAndNothingBreaks)
{
    ASSERT_EQ(runWithProbe(QString()), QString());
    kill(pid_t(module->CurrentAliasPid), SIGKILL);
    ASSERT_TRUE(XServer::eventually([&] { return !system->isWindow(module->CurrentAliasWindow); }));
    EXPECT_EQ(then(QStringLiteral("winmove 1 2\n")), QStringLiteral("error: The window associated with the alias 'ed' no longer exists!"));
    EXPECT_EQ(value("[winalive]"), QStringLiteral("false"));
    EXPECT_FALSE(system->move(module->CurrentAliasWindow, 1, 2));
    EXPECT_EQ(system->title(module->CurrentAliasWindow), QString());
}

TEST_F(X11WindowsManaged, MovesAndSizesCountTheFrame)
{
    ASSERT_EQ(runWithProbe(QStringLiteral("winmove 100 50\nwinsize 400 300\n")), QString());
    EXPECT_TRUE(XServer::eventually([&] { return geometry() == u"100 50 400 300"; })) << geometry().toStdString();
    const WindowPlacement placement = system->placement(module->CurrentAliasWindow);
    Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    XGetGeometry(server.x(), Window(module->CurrentAliasWindow), &root, &x, &y, &w, &h, &border, &depth);
    EXPECT_LT(int(h), placement.frame.height()) << "the window manager drew no frame";
    // Under the frame's title bar the client is found through the frame.
    EXPECT_EQ(then(QStringLiteral("mousemove 300 55\nshow [winundermouse]\n")), QStringLiteral("ed\n"));
    if (qEnvironmentVariableIsSet("QUARLIND_SCREENSHOT"))
        QProcess::execute(QStringLiteral("import"), {"-display", QString::fromLatin1(server.display), "-window", "root",
                                                     qEnvironmentVariable("QUARLIND_SCREENSHOT")});
}

TEST_F(X11WindowsManaged, MaximiseMinimiseNormalAndTopmostShowInTheWindowState)
{
    ASSERT_EQ(runWithProbe(QString()), QString());
    const Window w = Window(module->CurrentAliasWindow);
    EXPECT_TRUE(XServer::eventually([&] { return server.netStates(w).contains(u"ABOVE"); })) << server.netStates(w).join(u' ').toStdString();
    EXPECT_EQ(then(QStringLiteral("winsizemax\n")), QString());
    EXPECT_TRUE(XServer::eventually([&] { return server.netStates(w).contains(u"MAXIMIZED_VERT") && geometry() == u"0 0 1024 768"; }))
        << server.netStates(w).join(u' ').toStdString() << ' ' << geometry().toStdString();
    EXPECT_EQ(then(QStringLiteral("winsizemin\n")), QString());
    EXPECT_TRUE(XServer::eventually([&] { return server.netStates(w).contains(u"HIDDEN") && geometry() == u"0 0 0 0"; }))
        << server.netStates(w).join(u' ').toStdString();
    EXPECT_EQ(then(QStringLiteral("winsizenormal\n")), QString());
    EXPECT_TRUE(XServer::eventually([&] {
        const QStringList states = server.netStates(w);
        return !states.contains(u"HIDDEN") && !states.contains(u"MAXIMIZED_VERT") && value("[winvisible]") == u"true";
    })) << server.netStates(w).join(u' ').toStdString();
}

// The help pages' examples that drive a window, with the probe in the help program's place; a run
// closes the windows of the one before. winwaituntilclose waits for a user to close the window.
TEST_F(X11WindowsManaged, TheHelpExamplesThatDriveAWindowRunOnTheProbe)
{
    const QString program = rig.work.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(program));
    ASSERT_TRUE(QFile::link(QStringLiteral(QUARLIND_WINDOW_PROBE), program + QStringLiteral("/quarlind-help")));
    rig.g.AppFolder = program + u'/';
    int ran = 0;
    for (const ExamplePage &page : ExamplePages()) {
        if (!DrivesAWindow(page) || page.lines.contains(QStringLiteral("winwaituntilclose")))
            continue;
        const QString output = run(page.lines.join(u'\n') + u'\n');
        EXPECT_FALSE(output.startsWith(QStringLiteral("error: "))) << page.name.toStdString() << ": " << output.toStdString();
        ++ran;
    }
    EXPECT_GE(ran, 20);
}

// Each window word has acted when it returns: the server's state, read at once after it, is the new
// one, and so are the values the next line reads.
TEST_F(X11WindowsManaged, AWindowWordHasActedWhenItReturns)
{
    ASSERT_EQ(runWithProbe(QString()), QString());
    const Window w = Window(module->CurrentAliasWindow);
    const QRect normal(200, 220, 400, 300), screen(0, 0, 1024, 768);
    const struct Step {
        const char *line;
        bool viewable;
        QRect frame;  // empty: not looked at
        QStringList statesIn, statesOut;
        const char *values;  // [winx] [winy] [winwidth] [winheight]
    } steps[] = {
        {"winmove 200 220", true, QRect(200, 220, 320, 0), {}, {}, nullptr},
        {"winsize 400 300", true, normal, {}, {}, "200 220 400 300"},
        {"winsizemax", true, screen, {"MAXIMIZED_VERT", "MAXIMIZED_HORZ"}, {}, "0 0 1024 768"},
        {"winsizenormal", true, normal, {}, {"MAXIMIZED_VERT", "MAXIMIZED_HORZ"}, "200 220 400 300"},
        {"winsizemin", false, {}, {"HIDDEN"}, {}, "0 0 0 0"},
        {"winsizenormal", true, normal, {"ABOVE"}, {"HIDDEN"}, "200 220 400 300"},
        {"winhide", false, {}, {}, {}, nullptr},
        {"winshow", true, {}, {"ABOVE"}, {}, nullptr},
        {"winsizemax", true, screen, {"MAXIMIZED_VERT", "MAXIMIZED_HORZ"}, {}, "0 0 1024 768"},
        {"winsizenormal", true, {}, {}, {"MAXIMIZED_VERT"}, nullptr},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.line);
        ASSERT_EQ(then(QString::fromLatin1(step.line) + u'\n'), QString());
        EXPECT_EQ(server.viewable(w), step.viewable);
        const QRect frame = server.frame(w);
        if (step.frame.height() > 0) {
            EXPECT_EQ(frame, step.frame);
        } else if (step.frame.width() > 0) {
            EXPECT_EQ(frame.topLeft(), step.frame.topLeft());
        }
        const QStringList states = server.netStates(w);
        for (const QString &state : step.statesIn)
            EXPECT_TRUE(states.contains(state)) << states.join(u' ').toStdString();
        for (const QString &state : step.statesOut)
            EXPECT_FALSE(states.contains(state)) << states.join(u' ').toStdString();
        EXPECT_EQ(value("[winvisible]"), step.viewable ? u"true" : u"false");
        if (step.values) {
            EXPECT_EQ(geometry(), QLatin1String(step.values));
        }
    }
}

// winshowall makes every bound window topmost, not only the current one, also after winhideall.
TEST_F(X11WindowsManaged, ShowAllPutsEveryAliasWindowOnTop)
{
    const QString probe = QStringLiteral(QUARLIND_WINDOW_PROBE);
    ASSERT_EQ(run(QStringLiteral("execute %1 one \"One|%2\"\nexecute %1 two \"Two|%2\"\nexecute %1 three \"Three|%2\"\n"
                                 "winset two\nwinhideall\n")
                      .arg(probe, log)),
              QString());
    ASSERT_EQ(module->WindowAliases.size(), 3);
    for (const modWindows::WindowAlias &alias : module->WindowAliases)
        EXPECT_FALSE(server.viewable(Window(alias.Hwnd))) << alias.Alias.toStdString();
    ASSERT_EQ(then(QStringLiteral("winshowall\n")), QString());
    for (const modWindows::WindowAlias &alias : module->WindowAliases) {
        SCOPED_TRACE(alias.Alias.toStdString());
        EXPECT_TRUE(server.viewable(Window(alias.Hwnd)));
        EXPECT_TRUE(server.netStates(Window(alias.Hwnd)).contains(u"ABOVE")) << server.netStates(Window(alias.Hwnd)).join(u' ').toStdString();
    }
}

// A window of the test's own logs every press and release the server gives it, with the place; the
// macro's button and move words arrive in the order written and where the pointer stood, a click of
// two words among them.
TEST_F(X11WindowsManaged, PointerButtonsArriveInOrderWhereThePointerStood)
{
    Display *x = server.x();
    XSetWindowAttributes attributes{};
    attributes.event_mask = ButtonPressMask | ButtonReleaseMask | StructureNotifyMask;
    attributes.background_pixel = WhitePixel(x, DefaultScreen(x));
    const Window logger = XCreateWindow(x, DefaultRootWindow(x), 0, 0, 900, 700, 0, CopyFromParent, InputOutput, CopyFromParent,
                                        CWEventMask | CWBackPixel, &attributes);
    // Asked again while the window manager, just started, may not yet take requests.
    ASSERT_TRUE(XServer::eventually([&] {
        if (!server.viewable(logger)) {
            XMapRaised(x, logger);
            XSync(x, False);
            QThread::msleep(100);
        }
        return server.viewable(logger) && server.hasProperty(logger, "WM_STATE");
    }));
    const QRect area = server.frame(logger);
    const auto at = [&](int dx, int dy) { return area.topLeft() + QPoint(60 + dx, 60 + dy); };
    const QPoint p1 = at(0, 0), p2 = at(200, 100), p3 = at(400, 300), p4 = at(100, 400), p5 = at(500, 450);
    const auto move = [](QPoint p) { return QStringLiteral("mousemove %1 %2\n").arg(p.x()).arg(p.y()); };
    ASSERT_EQ(run(move(p1) + QStringLiteral("mousebutton left down\n") + move(p2) + QStringLiteral("mousebutton left up\n")
                  + move(p3) + QStringLiteral("mousebutton le ftdown\nmousebutton lef tup\n") + move(p4)
                  + QStringLiteral("mousebutton right down\n") + move(p5) + QStringLiteral("mousebutton right up\nmousemove 5 5\n")),
              QString());
    const QString expected = QStringLiteral("press 1 %1 %2\nrelease 1 %3 %4\npress 1 %5 %6\nrelease 1 %5 %6\npress 3 %7 %8\nrelease 3 %9 %10\n")
                                 .arg(p1.x()).arg(p1.y()).arg(p2.x()).arg(p2.y()).arg(p3.x()).arg(p3.y()).arg(p4.x()).arg(p4.y())
                                 .arg(p5.x()).arg(p5.y());
    QString seen;
    XServer::eventually([&] {
        XSync(x, False);
        while (XPending(x) > 0) {
            XEvent e;
            XNextEvent(x, &e);
            if ((e.type == ButtonPress || e.type == ButtonRelease) && e.xbutton.window == logger)
                seen += QStringLiteral("%1 %2 %3 %4\n").arg(e.type == ButtonPress ? "press" : "release").arg(e.xbutton.button)
                            .arg(e.xbutton.x_root).arg(e.xbutton.y_root);
        }
        return seen.count(u'\n') >= 6;
    });
    EXPECT_EQ(seen.toStdString(), expected.toStdString());
    XDestroyWindow(x, logger);
    XSync(x, False);
}

}
