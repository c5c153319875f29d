// The macro language's level: load and save of the largest level, 255 x 255 cells of two bytes with
// custom element records after the map.
#include "LevelFixtures.h"
#include "modLev.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString LevelHeaderIni = QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/levelheader.ini");

// The largest level written into the folder; its path.
QString largestLevel(const QTemporaryDir &folder)
{
    LevelFixtures::Plan plan;
    plan.width = 255;
    plan.height = 255;
    plan.twoByteCells = true;
    for (int code = 360; code < 376; ++code)
        plan.tail += LevelFixtures::Cus4(code, "custom element", code % 2 == 0, 4);
    QDir(folder.path()).mkpath(QStringLiteral("work"));
    const QString path = folder.filePath(QStringLiteral("001.level"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(LevelFixtures::Rnd20(plan));
    return path;
}

void LevLoad_255x255(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = largestLevel(folder);
    modLev::LevelModule m(LevelHeaderIni, folder.filePath(QStringLiteral("work")));
    for (auto _ : state) {
        if (!modLev::LoadLevelFile(m, path).isEmpty())
            state.SkipWithError("the level was refused");
        benchmark::DoNotOptimize(m.lev.LevelMap.Cell(254, 254));
    }
}
BENCHMARK(LevLoad_255x255)->Unit(benchmark::kMillisecond);

// A changed cell each time, so the map's chunk is written anew; the preview save keeps the work files
// for the next round and otherwise does what a save does.
void LevSave_255x255(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = largestLevel(folder), target = folder.filePath(QStringLiteral("002.level"));
    modLev::LevelModule m(LevelHeaderIni, folder.filePath(QStringLiteral("work")));
    if (!modLev::LoadLevelFile(m, path).isEmpty())
        state.SkipWithError("the level was refused");
    int code = 0;
    for (auto _ : state) {
        m.lev.LevelMap.SetCell(100, 100, ++code % 600);
        if (!modLev::LevSave(m, target, true).isEmpty())
            state.SkipWithError("the save failed");
    }
}
BENCHMARK(LevSave_255x255)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
