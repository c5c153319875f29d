// The syntax checker and Tidy Up over a 50,000-line graphicsinfo.conf in the real editor adapter:
// a whole-file check and a whole-file tidy are what a user waits for.
#include "ConfTools.h"
#include "EditorGlobals.h"
#include "MessageCatalogue.h"
#include "ProcessState.h"
#include "QsciEditor.h"
#include "a__Variables.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int Lines = 50000;

QString graphicsInfo()
{
    const char *const properties[] = {"xpos", "ypos", "frames", "delay", "anim_mode"};
    QStringList lines;
    for (int block = 0; lines.size() < Lines; ++block) {
        const QString element = QStringLiteral("element_%1.action_%2").arg(block % 800).arg(block % 40);
        lines << QStringLiteral("# block %1").arg(block) << element + QStringLiteral(":\t\t\tRocksElements.pcx");
        for (const char *property : properties)
            lines << element + u'.' + QLatin1String(property) + QStringLiteral(":   \t") + QString::number(block % 97);
    }
    lines.resize(Lines);
    return lines.join(u'\n');
}

AppGlobals settings()
{
    AppGlobals g;
    g.SpacerWidth = 40;
    g.EditorMode = Graphics;
    g.NagFlags.fill(1);
    return g;
}

void CheckConfSyntax50kLines(benchmark::State &state)
{
    AppGlobals g = settings();
    EditorGlobals globals;
    QsciEditor editor(globals);
    editor.SetText(graphicsInfo());
    for (auto _ : state) {
        ToolProgress progress;
        MiscFunctions::CheckConfSyntax(g, editor, [](const QString &) { return true; }, progress);
    }
}
BENCHMARK(CheckConfSyntax50kLines)->Unit(benchmark::kMillisecond);

void TidyUp50kLines(benchmark::State &state)
{
    AppGlobals g = settings();
    EditorGlobals globals;
    QsciEditor editor(globals);
    const QString text = graphicsInfo();
    for (auto _ : state) {
        state.PauseTiming();
        editor.SetText(text);
        editor.ExecuteCmd(EditorCommand::SelectAll);
        state.ResumeTiming();
        ToolProgress progress;
        TextFunctions::TidyUp(g, editor, progress);
    }
}
BENCHMARK(TidyUp50kLines)->Unit(benchmark::kMillisecond);

}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The checker answers with message 120 or 121; nobody presses its button here.
    TheProcessState().seams.message = [](AppGlobals &) {};
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
