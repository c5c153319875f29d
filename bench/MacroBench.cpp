// The macro run driver's cost per line: a package of comment lines and no-op command lines.
#include "EditorBuffer.h"
#include "IMacroHost.h"
#include "Macro.h"
#include "ZipArchive.h"
#include "a__Variables.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class QuietHost : public IMacroHost {
public:
    QString showMessage(int, const QString &, const QString &) override { return QStringLiteral("OK"); }
    void pumpEvents() override {}
    void setRunEditorVisible(bool) override {}
    void setRunWindowEnabled(bool) override {}
    void hideProgressBar() override {}
};

const Macro::MacroCommand NoOpRow[] = {
    {"noop", [](Macro::MacroContext &) {}, Macro::Gate::Active, Macro::Guard::None, Macro::ArgRule{1}},
};

void BM_RunLines(benchmark::State &state)
{
    const int lines = int(state.range(0));
    QTemporaryDir dir;
    QByteArray program;
    for (int i = 0; i < lines; ++i)
        program += i % 2 ? "noop arg\r\n" : "# comment line\r\n";
    const QString text = dir.filePath(QStringLiteral("basic.txt"));
    QFile f(text);
    f.open(QIODevice::WriteOnly);
    f.write(program);
    f.close();
    const QString package = dir.filePath(QStringLiteral("bench.qlb"));
    ZipArchive::AddFile(package, text, QStringLiteral("basic.txt"));

    Macro::MacroCommandTable commands = Macro::StandardCommands();
    commands.add(NoOpRow);
    AppGlobals g;
    QuietHost host;
    EditorBuffer editor;
    MacroSession session;
    for (auto _ : state)
        Macro::RunMacro(session, {g, host, commands, dir.path() + u'/'}, editor, package);
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_RunLines)->Arg(1000000)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
