// The level viewer's hot paths: decoding the largest map, the hex dump of its file, and the element
// name looked up in mapele.ini on each click.
#include "HexDump.h"
#include "LevelFile.h"
#include "LevelFixtures.h"
#include "MapEleFields.h"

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

BENCHMARK_MAIN();
