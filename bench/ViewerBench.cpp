// The level viewer's hot paths: decoding the largest map, the first paint of the largest map beside
// that of a small one, the hex dump of its file, and the element name looked up in mapele.ini on each
// click.
#include "HexDump.h"
#include "LevelFile.h"
#include "LevelFixtures.h"
#include "MapEleFields.h"
#include "SheetFixture.h"
#include "TessarineStartup.h"
#include "TestProgramFolder.h"
#include "frmTessarine.h"

#include <benchmark/benchmark.h>

namespace {

const QByteArray &largestLevel()
{
    static const QByteArray bytes = [] {
        LevelFixtures::Plan plan;
        plan.width = 255;
        plan.height = 255;
        plan.twoByteCells = true;
        return LevelFixtures::Rnd20(plan);
    }();
    return bytes;
}

void Decode_255x255(benchmark::State &state)
{
    LevelFile::Formats formats(QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/levelheader.ini"));
    for (auto _ : state) {
        LevelFile::Level level;
        LevelFile::Decode(largestLevel(), formats, level);
        long sum = 0;
        for (int y = 0; y < level.height; ++y)
            for (int x = 0; x < level.width; ++x)
                sum += level.Cell(x, y);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(Decode_255x255)->Unit(benchmark::kMillisecond);

// From the level's file to the window's first picture: the level read, the map set up, the window
// painted with the part of the map in its frame.
void firstPaint(benchmark::State &state, int size)
{
    TestProgramFolder folder;
    WriteTestSheet(folder.path() + QStringLiteral("previews/gfx_classic.gif"));
    LevelFixtures::Plan plan;
    plan.width = plan.height = size;
    plan.twoByteCells = true;
    folder.write(QStringLiteral("levels/set/001.level"), LevelFixtures::Rnd20(plan));
    const QString path = folder.path() + QStringLiteral("levels/set/001.level");
    for (auto _ : state) {
        TsState ts;
        if (!TessarineStartup::Prepare(ts, folder.path(), {path})) {
            state.SkipWithError("level refused");
            return;
        }
        frmTessarine viewer(ts);
        if (!viewer.Form_Load()) {
            state.SkipWithError("level not shown");
            return;
        }
        benchmark::DoNotOptimize(viewer.grab());
    }
}
void FirstPaint_10x10(benchmark::State &state) { firstPaint(state, 10); }
void FirstPaint_255x255(benchmark::State &state) { firstPaint(state, 255); }
BENCHMARK(FirstPaint_10x10)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstPaint_255x255)->Unit(benchmark::kMillisecond);

void HexDumpLines_255x255(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(HexDump::Lines(largestLevel()));
    state.SetBytesProcessed(state.iterations() * largestLevel().size());
}
BENCHMARK(HexDumpLines_255x255)->Unit(benchmark::kMillisecond);

void MapEleField_LastElement(benchmark::State &state)
{
    const QString path = QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/mapele.ini");
    for (auto _ : state)
        benchmark::DoNotOptimize(MapEleFields::FieldOf(path, 1596));
}
BENCHMARK(MapEleField_LastElement)->Unit(benchmark::kMicrosecond);

}
