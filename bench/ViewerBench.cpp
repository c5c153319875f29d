// The level viewer's hot paths: decoding the largest map, the first paint of a small, a middling and
// the largest map, each beside the bare baseline that draws the same picture as the game must, the hex
// dump of its file, and the element name looked up in mapele.ini on each click.
#include "BareLevelView.h"
#include "HexDump.h"
#include "LevelFile.h"
#include "LevelFixtures.h"
#include "MapEleFields.h"
#include "TessarineStartup.h"
#include "TestProgramFolder.h"
#include "frmTessarine.h"

#include <QFile>
#include <QPainter>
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

// A program folder with the shipped sheet and one level of that size.
class LevelFolder {
public:
    LevelFolder(int width, int height)
    {
        QFile shipped(QStringLiteral(QUARLIND_DEFAULT_SHEET));
        if (shipped.open(QIODevice::ReadOnly))
            folder.write(QStringLiteral("previews/gfx_classic.gif"), shipped.readAll());
        LevelFixtures::Plan plan;
        plan.width = width;
        plan.height = height;
        plan.twoByteCells = true;
        folder.write(QStringLiteral("levels/set/001.level"), LevelFixtures::Rnd20(plan));
        level = folder.path() + QStringLiteral("levels/set/001.level");
        sheet = folder.path() + QStringLiteral("previews/gfx_classic.gif");
    }
    TestProgramFolder folder;
    QString level, sheet;
};

// From the level's file to the window's first picture: the level read, the map set up, the window
// painted with the part of the map in its frame.
void firstPaint(benchmark::State &state, int width, int height)
{
    const LevelFolder folder(width, height);
    for (auto _ : state) {
        TsState ts;
        if (!TessarineStartup::Prepare(ts, folder.folder.path(), {folder.level})) {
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

// The same picture as the game must make it: the level read, the same sheet decoded, the cells in the
// frame drawn; none of the viewer's tabs, data files or registry exchange.
void bareFirstPaint(benchmark::State &state, int width, int height)
{
    const LevelFolder folder(width, height);
    for (auto _ : state) {
        BareLevelView::Map map;
        if (!BareLevelView::ReadLevel(folder.level, map)) {
            state.SkipWithError("level refused");
            return;
        }
        const QImage sheet = BareLevelView::LoadSheet(folder.sheet);
        QImage picture(BareLevelView::Frame, QImage::Format_RGB32);
        QPainter painter(&picture);
        BareLevelView::Draw(painter, sheet, map, picture.size());
        painter.end();
        benchmark::DoNotOptimize(picture);
    }
}

void FirstPaint_11x11(benchmark::State &state) { firstPaint(state, 11, 11); }
void FirstPaint_64x32(benchmark::State &state) { firstPaint(state, 64, 32); }
void FirstPaint_255x255(benchmark::State &state) { firstPaint(state, 255, 255); }
void BareFirstPaint_11x11(benchmark::State &state) { bareFirstPaint(state, 11, 11); }
void BareFirstPaint_64x32(benchmark::State &state) { bareFirstPaint(state, 64, 32); }
void BareFirstPaint_255x255(benchmark::State &state) { bareFirstPaint(state, 255, 255); }
BENCHMARK(FirstPaint_11x11)->Unit(benchmark::kMillisecond);
BENCHMARK(BareFirstPaint_11x11)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstPaint_64x32)->Unit(benchmark::kMillisecond);
BENCHMARK(BareFirstPaint_64x32)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstPaint_255x255)->Unit(benchmark::kMillisecond);
BENCHMARK(BareFirstPaint_255x255)->Unit(benchmark::kMillisecond);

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
