// The frame picker: opening it on a 4096 x 4096 PCX up to its first paint (the one read and draw of
// the file), on a 1024 x 1024 PNG beside the same PCX, and 1,000 animation ticks, each one tile copied from the picture drawn at load.
#include "FramePickerModel.h"
#include "MessageCatalogue.h"
#include "PcxFixture.h"
#include "ProcessState.h"
#include "TempTree.h"
#include "Z_freeimage.h"
#include "AppGlobals.h"
#include "frmPCX.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// A graphics document in the folder.
DocumentRecord pickerDocument(const QString &folder)
{
    DocumentRecord document;
    document.Mode = Graphics;
    document.Folder = folder;
    return document;
}

AppGlobals pickerGlobals()
{
    AppGlobals g;
    g.AnimModes = QStringList{QString(), "none", "loop", "linear", "pingpong", "pingpong2", "random"};
    g.PcxSource = 1;
    g.PcxFileName = QStringLiteral("big.pcx");
    g.GraphicBlockLoaded = true;
    g.GraphicBlockFound.fill(1);
    GraphicBlockValues &v = g.GraphicBlock;
    v.pcx = g.PcxFileName;
    v.element = QStringLiteral("rock");
    v.xpos = 3;
    v.ypos = 2;
    v.frames = 200;
    v.delay = 4;
    v.start_frame = -1;
    v.anim_mode = QStringLiteral("pingpong");
    v.reverse = 1;
    return g;
}

// The picker as the main window opens it on the document's folder, with nowhere to write.
frmPCX openPicker(AppGlobals &g, const DocumentRecord &current)
{
    return frmPCX(FramePicker::Model(g, g, g, g.Random, g.AnimModes, current.currentMode()), g, g, nullptr,
                  FramePicker::ImagePath(g, g, current.currentFolder(), QString()));
}

void OpenPicker4096ToFirstPaint(benchmark::State &state)
{
    TheProcessState().seams.message = [](MessageBoxFields &) {};
    TempTree folder;
    WriteBytes(folder.path() + QStringLiteral("big.pcx"), NumberedTilesPcx(4096, 4096));
    for (auto _ : state) {
        AppGlobals g = pickerGlobals();
        frmPCX picker = openPicker(g, pickerDocument(folder.path()));
        picker.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(picker.grab());
    }
    TheProcessState().seams.message = {};
}
BENCHMARK(OpenPicker4096ToFirstPaint)->Unit(benchmark::kMillisecond);

// The same 1024 x 1024 sheet of numbered tiles as the game's PNG and as PCX (the baseline), opened up
// to the first paint.
void OpenPicker1024(benchmark::State &state, const char *fileName)
{
    TheProcessState().seams.message = [](MessageBoxFields &) {};
    TempTree folder;
    WriteBytes(folder.path() + QStringLiteral("big.pcx"), NumberedTilesPcx(1024, 1024));
    Z_freeimage::ReadPicture(folder.path() + QStringLiteral("big.pcx")).save(folder.path() + QStringLiteral("big.png"), "PNG");
    for (auto _ : state) {
        AppGlobals g = pickerGlobals();
        g.PcxFileName = QLatin1String(fileName);
        frmPCX picker = openPicker(g, pickerDocument(folder.path()));
        picker.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(picker.grab());
    }
    TheProcessState().seams.message = {};
}
BENCHMARK_CAPTURE(OpenPicker1024, Pcx, "big.pcx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenPicker1024, Png, "big.png")->Unit(benchmark::kMillisecond);

void AnimationTicks1000(benchmark::State &state)
{
    AppGlobals g = pickerGlobals();
    QImage picture(4096, 4096, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    FramePicker::Model model(g, g, g, g.Random, g.AnimModes, Graphics);
    model.Load(picture.size());
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            model.AnimationTick();
            benchmark::DoNotOptimize(picture.copy(QRect(*model.ShownTile, QSize(FramePicker::Tile, FramePicker::Tile))));
        }
    }
}
BENCHMARK(AnimationTicks1000)->Unit(benchmark::kMicrosecond);

}
