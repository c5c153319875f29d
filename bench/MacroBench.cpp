// The macro language's speed: the run driver per line, a counting loop beside the same loop in Lua
// and beside the same loop run by the main window with its event rule, and the evaluation of a nested
// group.
#include "ActivatedMainWindow.h"
#include "EditorBuffer.h"
#include "IMacroHost.h"
#include "Macro.h"
#include "MacroValues.h"
#include "ZipArchive.h"
#include "ZipFixture.h"
#include "AppGlobals.h"
#include "frmmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <lua.hpp>

namespace {

const Macro::MacroCommand NoOpRow[] = {
    {"noop", [](Macro::MacroContext &) {}, Macro::Gate::Active, Macro::Guard::None, Macro::ArgRule{1}},
};

// The program as a package in `dir`.
QString packageOf(const QTemporaryDir &dir, const QByteArray &program)
{
    const QString text = dir.filePath(QStringLiteral("basic.txt"));
    QFile f(text);
    f.open(QIODevice::WriteOnly);
    f.write(program);
    f.close();
    const QString package = dir.filePath(QStringLiteral("bench.qlb"));
    ZipArchive::AddFile(package, text, QStringLiteral("basic.txt"));
    return package;
}

// Runs the package once per iteration; `lines` executed lines per run.
void runPackage(benchmark::State &state, const QByteArray &program, const Macro::MacroCommandTable &commands,
                qint64 lines)
{
    QTemporaryDir dir;
    const QString package = packageOf(dir, program);
    AppGlobals g;
    QuietMacroHost host;
    EditorBuffer editor;
    MacroSession session;
    for (auto _ : state)
        Macro::RunMacro(session, {g, host, commands, dir.path() + u'/'}, editor, package);
    state.SetItemsProcessed(state.iterations() * lines);
}

void BM_RunLines(benchmark::State &state)
{
    const int lines = int(state.range(0));
    QByteArray program;
    for (int i = 0; i < lines; ++i)
        program += i % 2 ? "noop arg\r\n" : "# comment line\r\n";
    Macro::MacroCommandTable commands = Macro::StandardCommands();
    commands.add(NoOpRow);
    runPackage(state, program, commands, lines);
}
BENCHMARK(BM_RunLines)->Arg(1000000)->Unit(benchmark::kMillisecond);

constexpr int Passes = 1000000;

// Loop, Set, If, EndIf, EndLoop: items are executed lines (four a pass; the If's body is skipped).
const QByteArray CountingLoop = "dim $n\r\ndim $hits\r\nloop 1 " + QByteArray::number(Passes)
    + "\r\nset $n +1\r\nif $n ==500000\r\nset $hits +1\r\nendif\r\nendloop\r\n";

void BM_CountingLoop(benchmark::State &state)
{
    runPackage(state, CountingLoop, Macro::StandardCommands(), 4LL * Passes);
}
BENCHMARK(BM_CountingLoop)->Unit(benchmark::kMillisecond);

// The same loop started as a user starts a package: the main window runs it on its document, shown
// (offscreen), letting its events through as the driver's event rule says.
struct ShownMainWindow : ActivatedMainWindow {
    ShownMainWindow()
    {
        activate();
        g.RndExePath = folder.path() + QStringLiteral("rnd/rocksndiamonds");
        folder.write(QStringLiteral("rnd/rocksndiamonds"), "");
        QDir().mkpath(g.MacroFolder);
        InstallMacroLanguage(*window);
        window->show();
        QApplication::processEvents();
    }
    using ActivatedMainWindow::g;
    using ActivatedMainWindow::window;
};

void BM_CountingLoopInTheMainWindow(benchmark::State &state)
{
    ShownMainWindow shown;
    const QString package = shown.g.MacroFolder + QStringLiteral("count.qlb");
    if (!WriteZipFixture(package, {{QStringLiteral("basic.txt"), CountingLoop}}))
        state.SkipWithError("package not written");
    for (auto _ : state)
        shown.window->RunMacroFile(package);
    state.SetItemsProcessed(state.iterations() * 4LL * Passes);
}
BENCHMARK(BM_CountingLoopInTheMainWindow)->Unit(benchmark::kMillisecond);

// The baseline of the event rule: the same window letting its events through before every line, on a
// clock that makes every line look 10 ms long.
void BM_CountingLoopInTheMainWindowEventsEveryLine(benchmark::State &state)
{
    ShownMainWindow shown;
    QTemporaryDir dir;
    const QString package = packageOf(dir, CountingLoop);
    MacroSession session;
    for (auto _ : state) {
        Macro::RunMacro(session,
                        {shown.g, *shown.window, Macro::StandardCommands(), dir.path() + u'/', nullptr, nullptr,
                         [t = qint64(0)]() mutable { return t += Macro::EventIntervalNs; }},
                        *shown.window->currentEditor(), package);
    }
    state.SetItemsProcessed(state.iterations() * 4LL * Passes);
}
BENCHMARK(BM_CountingLoopInTheMainWindowEventsEveryLine)->Unit(benchmark::kMillisecond);

// Runs the Lua chunk once per iteration, as runPackage runs a package.
void runLua(benchmark::State &state, const QByteArray &chunk)
{
    lua_State *L = luaL_newstate();
    luaL_openlibs(L);
    for (auto _ : state) {
        luaL_loadstring(L, chunk.constData());
        lua_call(L, 0, 1);
        benchmark::DoNotOptimize(lua_tointeger(L, -1));
        lua_pop(L, 1);
    }
    lua_close(L);
}

// The same loop in Lua 5.4, counted in the same lines.
void BM_CountingLoopLua(benchmark::State &state)
{
    runLua(state, "local n, hits = 0, 0\nfor i = 1, " + QByteArray::number(Passes)
                      + " do\n n = n + 1\n if n == 500000 then\n hits = hits + 1\n end\nend\nreturn hits\n");
    state.SetItemsProcessed(state.iterations() * 4LL * Passes);
}
BENCHMARK(BM_CountingLoopLua)->Unit(benchmark::kMillisecond);

constexpr int ListPasses = 100, ListItems = 1000;

// A list filled with the loop's numbers and read back, item by item, ListPasses times. The loops sit in
// subs, as a loop cannot hold another.
const QByteArray ListLoop = "dim $v\r\nloop 1 " + QByteArray::number(ListPasses)
    + "\r\ngosub @fill\r\ngosub @read\r\nendloop\r\n"
      "sub @fill\r\nlistclear\r\nloop 1 " + QByteArray::number(ListItems) + "\r\nlistadd [loopnumber]\r\nendloop\r\nendsub\r\n"
      "sub @read\r\nloop 1 " + QByteArray::number(ListItems) + "\r\nlistget [loopnumber]\r\nset $v =[lastlistget]\r\nendloop\r\nendsub\r\n";

void BM_ListLoop(benchmark::State &state)
{
    runPackage(state, ListLoop, Macro::StandardCommands(), 2LL * ListPasses * ListItems);
}
BENCHMARK(BM_ListLoop)->Unit(benchmark::kMillisecond);

void BM_ListLoopLua(benchmark::State &state)
{
    runLua(state, "local v\nfor n = 1, " + QByteArray::number(ListPasses)
                      + " do\n local list = {}\n for i = 1, " + QByteArray::number(ListItems)
                      + " do list[#list + 1] = tostring(i) end\n for i = 1, " + QByteArray::number(ListItems)
                      + " do local got = list[i]\n v = got end\nend\nreturn #v\n");
    state.SetItemsProcessed(state.iterations() * 2LL * ListPasses * ListItems);
}
BENCHMARK(BM_ListLoopLua)->Unit(benchmark::kMillisecond);

constexpr int TextPasses = 200, TextPieces = 1000;

// A text of some 6,000 characters built from a word and the loop's number, TextPasses times.
const QByteArray TextLoop = "dim $s\r\nloop 1 " + QByteArray::number(TextPasses)
    + "\r\ngosub @build\r\nendloop\r\n"
      "sub @build\r\nset $s =[null]\r\nloop 1 " + QByteArray::number(TextPieces) + "\r\nset $s +ab +[loopnumber]\r\nendloop\r\nendsub\r\n";

void BM_TextLoop(benchmark::State &state)
{
    runPackage(state, TextLoop, Macro::StandardCommands(), 1LL * TextPasses * TextPieces);
}
BENCHMARK(BM_TextLoop)->Unit(benchmark::kMillisecond);

void BM_TextLoopLua(benchmark::State &state)
{
    runLua(state, "local s\nfor n = 1, " + QByteArray::number(TextPasses) + " do\n s = \"\"\n for i = 1, "
                      + QByteArray::number(TextPieces) + " do s = s .. \"ab\" .. tostring(i) end\nend\nreturn #s\n");
    state.SetItemsProcessed(state.iterations() * TextPasses * TextPieces);
}
BENCHMARK(BM_TextLoopLua)->Unit(benchmark::kMillisecond);

void BM_EvaluateNestedGroup(benchmark::State &state)
{
    Macro::MacroCommandTable commands = Macro::StandardCommands();
    AppGlobals g;
    QuietMacroHost host;
    EditorBuffer editor;
    MacroSession session;
    session.run.MacroVars[1] = {QStringLiteral("7"), QStringLiteral("$a")};
    session.run.MacroVarCount = 1;
    Macro::MacroContext ctx{session.run, session.keep, g, host, editor, Macro::TestRunSource, commands};
    const QString expression = QStringLiteral("(($a+3)*4)");
    for (auto _ : state)
        benchmark::DoNotOptimize(Macro::EvaluateValue(ctx, expression));
}
BENCHMARK(BM_EvaluateNestedGroup);

}
