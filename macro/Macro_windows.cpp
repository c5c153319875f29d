// The window, program start, keyboard and mouse words: execute, the win* family, keysend, the mouse
// words, mehide and meshow.
#include "IMacroHost.h"
#include "MacroCommands.h"
#include "MacroErrors.h"
#include "MacroValues.h"
#include "MiscFunctions.h"
#include "modFSO.h"
#include "modWindows.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QThread>

namespace Macro {

namespace {

using namespace modWindows;

// The window module of the run, or none with the no-X text set.
WindowModule *windowsOf(MacroContext &ctx)
{
    if (ctx.windows && ctx.windows->available())
        return ctx.windows;
    Fail(ctx, NoWindowSystemText);
    return nullptr;
}

// Argument i evaluated, "|" made blanks; MacroError tells a failure.
QString textArgument(MacroContext &ctx, int i)
{
    return MiscFunctions::BarsToSpaces(EvaluateValue(ctx, ctx.run.MacroWords[i]));
}

// Arguments 1 and 2 as numbers; false when one fails.
bool twoNumbers(MacroContext &ctx, qint32 &a, qint32 &b)
{
    MacroRun &run = ctx.run;
    for (auto [i, out] : {std::pair{1, &a}, std::pair{2, &b}}) {
        const QString value = EvaluateValue(ctx, run.MacroWords[i]);
        if (!run.MacroError.isEmpty())
            return false;
        *out = ToLong(run, value);
        if (!run.MacroError.isEmpty())
            return false;
    }
    return true;
}

// X takes 16-bit positions and refuses a size of 0.
int position(qint32 v) { return std::clamp<qint32>(v, -32768, 32767); }
int extent(qint32 v) { return std::clamp<qint32>(v, 1, 32767); }

QString couldNotStart(const QString &path)
{
    return QStringLiteral("Couldn't start the program:-^^") + path;
}

// The first shown window of the started program's family, never one of Quarlind's; 0 while none.
// The family is the process with its children and theirs, remembered, and the orphans this process
// took in since the start: a launcher that ends at once leaves its program to us.
WindowId familyWindow(WindowModule &m, QSet<qint64> &family, const QSet<qint64> &adoptedBefore, qint64 *pid)
{
    WindowSystem &s = m.system();
    QList<qint64> pending(family.begin(), family.end());
    for (const qint64 orphan : s.adoptedProcesses()) {
        if (!adoptedBefore.contains(orphan) && !family.contains(orphan)) {
            family.insert(orphan);
            pending << orphan;
        }
    }
    while (!pending.isEmpty()) {
        for (const qint64 child : s.childProcesses(pending.takeLast())) {
            if (!family.contains(child)) {
                family.insert(child);
                pending << child;
            }
        }
    }
    const qint64 own = s.ownPid();
    for (const WindowId window : s.topLevelWindows()) {
        const qint64 owner = s.windowPid(window);
        if (owner != own && family.contains(owner) && s.isVisible(window)) {
            *pid = owner;
            return window;
        }
    }
    return 0;
}

// Starts the program and binds its first window: the wait lets events run, and Esc ends it without
// an error. It ends with an error when the whole family has ended without a window, or at the bound.
void executeWithAlias(MacroContext &ctx, const QString &path, const QString &alias, const QStringList &arguments)
{
    MacroRun &run = ctx.run;
    WindowModule *m = windowsOf(ctx);
    if (!m)
        return;
    if (WindowAliasExists(*m, alias)) {
        Fail(run, AliasExistsText + alias);
        return;
    }
    WindowSystem &processes = m->system();
    const QList<qint64> before = processes.adoptedProcesses();
    const QSet<qint64> adoptedBefore(before.begin(), before.end());
    const qint64 started = processes.startDetached(path, arguments);
    struct StopAdopting {
        WindowSystem &s;
        ~StopAdopting() { s.stopAdopting(); }
    } stopAdopting{processes};
    if (started == 0) {
        Fail(run, couldNotStart(path));
        return;
    }
    QSet<qint64> family{started};
    QElapsedTimer clock;
    clock.start();
    qint64 pid = 0;
    WindowId window = 0;
    while (true) {
        ctx.host.pumpEvents();
        if (ctx.g.shared.MacroStopFlag)
            return;
        // Whether the family had ended is read before the look for its members: a process has handed
        // its children to us before it reads as ended, so a look after finds each of them.
        const bool ended = std::none_of(family.begin(), family.end(), [&processes](qint64 p) { return processes.processAlive(p); });
        const qsizetype known = family.size();
        window = familyWindow(*m, family, adoptedBefore, &pid);
        if (window)
            break;
        if (ended && family.size() == known) {
            Fail(run, EndedWithoutWindowText + path);
            return;
        }
        if (clock.elapsed() >= m->aliasWaitMs) {
            Fail(run, NoWindowInTimeText(m->aliasWaitMs) + path);
            return;
        }
        QThread::msleep(20);
    }
    Fail(run, AddWindowAlias(*m, run, alias, window, pid));
    if (!run.MacroError.isEmpty())
        return;
    m->CurrentAliasWindow = window;
    m->CurrentAliasPid = pid;
    run.MacroAliasName = alias;
    MakeCurrentWindowTopmost(*m);
}

// execute path [alias | wait] [parameters]: the parameters split as a shell would, never run by one.
void execute(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    if (run.MacroWordCount < 1) {
        Fail(run, MissingValueText);
        return;
    }
    QString parts[3];
    for (int i = 1; i <= std::min(run.MacroWordCount, 3); ++i) {
        parts[i - 1] = textArgument(ctx, i);
        if (!run.MacroError.isEmpty())
            return;
    }
    const QString &path = parts[0];
    if (!modFSO::FileExists(path)) {
        Fail(run, FileNotFoundText + path);
        return;
    }
    const QStringList arguments = QProcess::splitCommand(parts[2]);
    if (parts[1].toLower() != u"wait") {
        executeWithAlias(ctx, path, parts[1], arguments);
        return;
    }
    ctx.host.setRunEditorVisible(true);
    const MiscFunctions::ProcessResult result = MiscFunctions::ShellAndWait(path, arguments, MiscFunctions::WindowNormal);
    ctx.host.setRunEditorVisible(false);
    if (!result.started) {
        Fail(run, couldNotStart(path));
        return;
    }
    MakeCurrentWindowTopmost(ctx.windows);
}

void winset(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    WindowModule *m = windowsOf(ctx);
    if (!m)
        return;
    const QString alias = textArgument(ctx, 1);
    if (!run.MacroError.isEmpty())
        return;
    Fail(run, CheckWindowAlias(*m, alias));
    if (!run.MacroError.isEmpty())
        return;
    const WindowAlias *entry = GetAliasWindow(*m, run, alias);
    run.MacroAliasName = alias;
    m->CurrentAliasWindow = entry->Hwnd;
    m->CurrentAliasPid = entry->Pid;
}

// The words below run after the current-window check, which refuses a session without X.
WindowModule &current(MacroContext &ctx) { return *ctx.windows; }
WindowId currentWindow(MacroContext &ctx) { return ctx.windows->CurrentAliasWindow; }

void wintitle(MacroContext &ctx)
{
    const QString title = textArgument(ctx, 1);
    if (ctx.run.MacroError.isEmpty())
        current(ctx).system().setTitle(currentWindow(ctx), title);
}

void winmove(MacroContext &ctx)
{
    qint32 x = 0, y = 0;
    if (twoNumbers(ctx, x, y))
        current(ctx).system().move(currentWindow(ctx), position(x), position(y));
}

void winsize(MacroContext &ctx)
{
    qint32 width = 0, height = 0;
    if (twoNumbers(ctx, width, height))
        current(ctx).system().resize(currentWindow(ctx), extent(width), extent(height));
}

void winkill(MacroContext &ctx)
{
    WindowModule &m = current(ctx);
    MakeCurrentWindowTopmost(m);
    m.system().close(m.CurrentAliasWindow);
    // The entry that execute or winset made current, not the first one.
    MacroRun &run = ctx.run;
    if (run.CurrentAliasIndex >= 0 && run.CurrentAliasIndex < m.WindowAliases.size())
        m.WindowAliases[run.CurrentAliasIndex].Alias.clear();
    run.CurrentAliasIndex = -1;
}

void winhide(MacroContext &ctx) { current(ctx).system().hide(currentWindow(ctx)); }
void winshow(MacroContext &ctx)
{
    current(ctx).system().show(currentWindow(ctx));
    MakeCurrentWindowTopmost(current(ctx));
}
void winsizemax(MacroContext &ctx) { current(ctx).system().maximise(currentWindow(ctx)); }
void winsizemin(MacroContext &ctx) { current(ctx).system().minimise(currentWindow(ctx)); }
void winsizenormal(MacroContext &ctx)
{
    current(ctx).system().showNormal(currentWindow(ctx));
    MakeCurrentWindowTopmost(current(ctx));
}
void winkillall(MacroContext &ctx) { AllAliasWindows(current(ctx), 0); }
void winshowall(MacroContext &ctx) { AllAliasWindows(current(ctx), 1); }
void winhideall(MacroContext &ctx) { AllAliasWindows(current(ctx), 2); }

// The line runs again until the window is gone; each pass goes through the driver, which lets events
// run and sees Esc.
void winwaituntilclose(MacroContext &ctx)
{
    WindowModule *m = windowsOf(ctx);
    if (!m || !IsBoundWindowAlive(*m, m->CurrentAliasWindow, m->CurrentAliasPid))
        return;
    --ctx.run.MacroCurrentLine;
    QThread::msleep(20);
}

void keysend(MacroContext &ctx)
{
    const QString keys = textArgument(ctx, 1);
    if (!ctx.run.MacroError.isEmpty())
        return;
    Fail(ctx, SendKeysChecked(current(ctx), keys));
    if (ctx.run.MacroError.isEmpty())
        MakeCurrentWindowTopmost(current(ctx));
}

void mousemove(MacroContext &ctx)
{
    WindowModule *m = windowsOf(ctx);
    qint32 x = 0, y = 0;
    if (!m || !twoNumbers(ctx, x, y))
        return;
    const QSize screen = m->system().screenSize();
    m->system().movePointer({std::clamp<qint32>(x, 0, std::max(screen.width() - 1, 0)),
                             std::clamp<qint32>(y, 0, std::max(screen.height() - 1, 0))});
}

void mousebutton(MacroContext &ctx)
{
    WindowModule *m = windowsOf(ctx);
    if (!m)
        return;
    QString joined;
    for (int i = 1; i <= 2; ++i) {
        joined += EvaluateValue(ctx, ctx.run.MacroWords[i]);
        if (!ctx.run.MacroError.isEmpty())
            return;
    }
    static const struct {
        const char *text;
        int button;
        bool down;
    } Buttons[] = {{"leftdown", 1, true},    {"leftup", 1, false},    {"rightdown", 3, true},
                   {"rightup", 3, false},    {"middledown", 2, true}, {"middleup", 2, false}};
    joined = joined.toLower();
    for (const auto &b : Buttons) {
        if (joined == QLatin1String(b.text))
            m->system().button(b.button, b.down);
    }
}

void mehide(MacroContext &ctx) { ctx.host.setMainWindowVisible(false); }
void meshow(MacroContext &ctx)
{
    ctx.host.setMainWindowVisible(true);
    ctx.host.setRunEditorVisible(true);
    ctx.host.setRunEditorVisible(false);
}

constexpr Guard W = Guard::CurrentWindow;
// A count without a length rule: "winmove 5 5" and "keysend a" are whole lines.

const MacroCommand WindowRows[] = {
    {"execute", execute, Gate::Active, Guard::SystemSafe, std::nullopt},
    {"winset", winset, Gate::Active, Guard::None, CountOnly(1)},
    {"keysend", keysend, Gate::Active, W, CountOnly(1)},
    {"winkill", winkill, Gate::Active, W, ArgRule{0}},
    {"winmove", winmove, Gate::Active, W, CountOnly(2)},
    {"wintitle", wintitle, Gate::Active, W, CountOnly(1)},
    {"winsize", winsize, Gate::Active, W, CountOnly(2)},
    {"winhide", winhide, Gate::Active, W, ArgRule{0}},
    {"winshow", winshow, Gate::Active, W, ArgRule{0}},
    {"winsizemax", winsizemax, Gate::Active, W, ArgRule{0}},
    {"winsizemin", winsizemin, Gate::Active, W, ArgRule{0}},
    {"winsizenormal", winsizenormal, Gate::Active, W, ArgRule{0}},
    {"winkillall", winkillall, Gate::Active, W, ArgRule{0}},
    {"winshowall", winshowall, Gate::Active, W, ArgRule{0}},
    {"winhideall", winhideall, Gate::Active, W, ArgRule{0}},
    {"winwaituntilclose", winwaituntilclose, Gate::Active, Guard::None, std::nullopt},
    {"mehide", mehide, Gate::Active, Guard::None, ArgRule{0}},
    {"meshow", meshow, Gate::Active, Guard::None, ArgRule{0}},
    {"mousemove", mousemove, Gate::Active, Guard::None, CountOnly(2)},
    {"mousebutton", mousebutton, Gate::Active, Guard::None, ArgRule{2}},
};

}

std::span<const MacroCommand> WindowCommands()
{
    return WindowRows;
}

QString CurrentWindowCheck(MacroContext &ctx)
{
    return modWindows::CheckCurrentWindow(ctx.windows, ctx.run);
}

}
