// Opening and saving a 5 MB configuration file in a document tab.
#include "ActivatedMainWindow.h"
#include "FilesDocuments.h"
#include "ScriptedMessages.h"
#include "TestProgramFolder.h"
#include "a_Settings.h"
#include "a__Variables.h"
#include "frmmain.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>

namespace {

struct Fixture : ActivatedMainWindow {
    using ActivatedMainWindow::folder;
    using ActivatedMainWindow::g;
    using ActivatedMainWindow::window;

    Fixture()
    {
        activate();
        QByteArray text;
        for (int i = 0; text.size() < 5 * 1024 * 1024; ++i)
            text += QStringLiteral("custom_%1.moving.left.xpos:\t\t\t%2\r\n").arg(i % 256 + 1).arg(i % 16).toUtf8();
        folder.write(QStringLiteral("set/graphicsinfo.conf"), text);
        path = folder.path() + QStringLiteral("set/graphicsinfo.conf");
        g.BackupOnSave = 0;
    }
    ScriptedMessages box;
    QString path;
};

void OpenFiveMegabyteConf(benchmark::State &state)
{
    Fixture f;
    for (auto _ : state)
        if (!Files::LoadFile(*f.window, f.path, true))
            state.SkipWithError("open failed");
}
BENCHMARK(OpenFiveMegabyteConf)->Unit(benchmark::kMillisecond);

void SaveFiveMegabyteConf(benchmark::State &state)
{
    Fixture f;
    Files::LoadFile(*f.window, f.path, true);
    for (auto _ : state)
        if (!Files::WriteFile(*f.window, f.path))
            state.SkipWithError("save failed");
}
BENCHMARK(SaveFiveMegabyteConf)->Unit(benchmark::kMillisecond);

}
