// Start-up from Main to the end of the main window's first activation (the figure its caption shows),
// with the shipped data files, in one program folder.
#include "ScriptedMessages.h"
#include "SingleInstance.h"
#include "TestProgramFolder.h"
#include "a__Startup.h"
#include "AppGlobals.h"
#include "frmmain.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>

static void StartupToShownMainWindow(benchmark::State &state)
{
    const QString cwd = QDir::currentPath();
    TestProgramFolder folder;
    ScriptedMessages box;
    AppGlobals g;
    for (auto _ : state) {
        SingleInstance instance(QStringLiteral("quarlind-bench"), folder.path());
        a__Startup::StartupOptions options;
        options.appFolder = folder.path();
        options.createMainWindow = [&g] { return new frmmain(g); };
        if (!a__Startup::Main(g, options, instance))
            state.SkipWithError("start-up refused");
        // The first activation: settings, keyword tables, languages, the first document.
        while (g.StartupPending)
            QApplication::processEvents();
        state.PauseTiming();
        a__Startup::UnloadAllForms(g);
        g = AppGlobals{};
        state.ResumeTiming();
    }
    QDir::setCurrent(cwd);
}
BENCHMARK(StartupToShownMainWindow)->Unit(benchmark::kMillisecond);
