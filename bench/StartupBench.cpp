// Start-up from Main to the end of the main window's first activation (the figure its caption shows),
// and to the first painting of a 50,000-line file of the command line, with the shipped data files,
// in one program folder.
#include "ScriptedMessages.h"
#include "SingleInstance.h"
#include "TestProgramFolder.h"
#include "a__Startup.h"
#include "a__Variables.h"
#include "QsciEditor.h"
#include "frmmain.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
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

namespace {

struct FirstPaint : QObject {
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
    bool painted = false;
};

}

// What a person waits for: the window up with the file of the command line painted in it.
static void StartupToFirstPaint50kLines(benchmark::State &state)
{
    const QString cwd = QDir::currentPath();
    TestProgramFolder folder;
    QByteArray text;
    for (int i = 0; i < 50000; ++i)
        text += QStringLiteral("custom_%1.moving.left.xpos:\t\t%2\n").arg(i % 256 + 1).arg(i % 16).toUtf8();
    folder.write(QStringLiteral("set/graphicsinfo.conf"), text);
    ScriptedMessages box;
    AppGlobals g;
    for (auto _ : state) {
        SingleInstance instance(QStringLiteral("quarlind-bench"), folder.path());
        a__Startup::StartupOptions options;
        options.appFolder = folder.path();
        options.arguments = {folder.path() + QStringLiteral("set/graphicsinfo.conf")};
        FirstPaint paint;
        options.createMainWindow = [&g, &paint] {
            auto *window = new frmmain(g);
            window->txt(0)->viewport()->installEventFilter(&paint);
            return window;
        };
        if (!a__Startup::Main(g, options, instance))
            state.SkipWithError("start-up refused");
        while (!paint.painted || g.StartupPending)
            QApplication::processEvents();
        state.PauseTiming();
        a__Startup::UnloadAllForms(g);
        g = AppGlobals{};
        state.ResumeTiming();
    }
    QDir::setCurrent(cwd);
}
BENCHMARK(StartupToFirstPaint50kLines)->Unit(benchmark::kMillisecond);
