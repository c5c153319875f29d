// Start-up from Main to the end of the main window's first activation (the figure its caption shows),
// and to the first painting of a 50,000-line file of the command line, with the shipped data files,
// in one program folder.
#include "ScriptedMessages.h"
#include "SingleInstance.h"
#include "TestProgramFolder.h"
#include "a__Startup.h"
#include "AppGlobals.h"
#include "QsciEditor.h"
#include "frmmain.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <benchmark/benchmark.h>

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

// Starts Quarlind from Main in the folder, the command line given, until the first activation is
// over and, when asked, the first document has painted.
void startRepeatedly(benchmark::State &state, const TestProgramFolder &folder, const QStringList &arguments,
                     bool toFirstPaint)
{
    const QString cwd = QDir::currentPath();
    ScriptedMessages box;
    AppGlobals g;
    for (auto _ : state) {
        SingleInstance instance(QStringLiteral("quarlind-bench"), folder.path());
        a__Startup::StartupOptions options;
        options.appFolder = folder.path();
        options.arguments = arguments;
        FirstPaint paint;
        options.createMainWindow = [&g, &paint] {
            auto *window = new frmmain(g);
            window->txt(0)->viewport()->installEventFilter(&paint);
            return window;
        };
        if (!a__Startup::Main(g, options, instance))
            state.SkipWithError("start-up refused");
        // The first activation: settings, keyword tables, languages, the first document.
        while (g.StartupPending || (toFirstPaint && !paint.painted))
            QApplication::processEvents();
        state.PauseTiming();
        a__Startup::UnloadAllForms(g);
        g = AppGlobals{};
        state.ResumeTiming();
    }
    QDir::setCurrent(cwd);
}

}

static void StartupToShownMainWindow(benchmark::State &state)
{
    TestProgramFolder folder;
    startRepeatedly(state, folder, {}, false);
}
BENCHMARK(StartupToShownMainWindow)->Unit(benchmark::kMillisecond);

// What a person waits for: the window up with the file of the command line painted in it.
static void StartupToFirstPaint50kLines(benchmark::State &state)
{
    TestProgramFolder folder;
    QByteArray text;
    for (int i = 0; i < 50000; ++i)
        text += QStringLiteral("custom_%1.moving.left.xpos:\t\t%2\n").arg(i % 256 + 1).arg(i % 16).toUtf8();
    folder.write(QStringLiteral("set/graphicsinfo.conf"), text);
    startRepeatedly(state, folder, {folder.path() + QStringLiteral("set/graphicsinfo.conf")}, true);
}
BENCHMARK(StartupToFirstPaint50kLines)->Unit(benchmark::kMillisecond);
