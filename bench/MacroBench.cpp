// The macro language's speed: the run driver per line, a counting loop beside the same loop in Lua,
// and the evaluation of a nested group.
#include "EditorBuffer.h"
#include "IMacroHost.h"
#include "Macro.h"
#include "MacroValues.h"
#include "ZipArchive.h"
#include "a__Variables.h"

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
void BM_CountingLoop(benchmark::State &state)
{
    const QByteArray program = "dim $n\r\ndim $hits\r\nloop 1 " + QByteArray::number(Passes)
        + "\r\nset $n +1\r\nif $n ==500000\r\nset $hits +1\r\nendif\r\nendloop\r\n";
    runPackage(state, program, Macro::StandardCommands(), 4LL * Passes);
}
BENCHMARK(BM_CountingLoop)->Unit(benchmark::kMillisecond);

// The same loop in Lua 5.4, counted in the same lines.
void BM_CountingLoopLua(benchmark::State &state)
{
    lua_State *L = luaL_newstate();
    luaL_openlibs(L);
    const QByteArray chunk = "local n, hits = 0, 0\nfor i = 1, " + QByteArray::number(Passes)
        + " do\n n = n + 1\n if n == 500000 then\n hits = hits + 1\n end\nend\nreturn hits\n";
    for (auto _ : state) {
        luaL_loadstring(L, chunk.constData());
        lua_call(L, 0, 1);
        benchmark::DoNotOptimize(lua_tointeger(L, -1));
        lua_pop(L, 1);
    }
    lua_close(L);
    state.SetItemsProcessed(state.iterations() * 4LL * Passes);
}
BENCHMARK(BM_CountingLoopLua)->Unit(benchmark::kMillisecond);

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

BENCHMARK_MAIN();
