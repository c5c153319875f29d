// The image tools' hot paths, each beside what it should keep up with: the lab's Convert of a
// 1024 × 1024 picture beside a bare FreeImage quantise (aim: at most 1.1 times), the PCX writer on a
// 4096 × 4096 8-bit picture beside FreeImage's run-length Targa writer (aim: not slower), and a whole
// preview sheet from a 2,000-line graphicsinfo.conf over 20 PCX files (aim: at most 0.5 s), and the
// game's classic sheet from a 14,000-line dump over 25 PNG files (aim: under 1 s).
#include "GameSheet.h"
#include "MakePreview.h"
#include "PcxEncoder.h"
#include "PreviewScan.h"
#include "PreviewSheet.h"
#include "SheetMark.h"
#include "Z_freeimage.h"

#include <FreeImage.h>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A photo-like picture: smooth colour ramps with some texture.
const Z_freeimage::Bitmap &photo1024()
{
    static const Z_freeimage::Bitmap bitmap = [] {
        QImage image(1024, 1024, QImage::Format_RGB32);
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 1024; ++x)
                image.setPixel(x, y, qRgb(x / 4, y / 4, ((x ^ y) & 0x3F) + (x + y) / 16));
        return Z_freeimage::FromImage(image);
    }();
    return bitmap;
}

void LabConvert_1024(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Z_freeimage::Quantize(photo1024().get(), int(state.range(0)), 256));
}
BENCHMARK(LabConvert_1024)->Arg(Z_freeimage::QuantizeWu)->Arg(Z_freeimage::QuantizeNeuQuant)->Unit(benchmark::kMillisecond);

void BareColorQuantizeEx_1024(benchmark::State &state)
{
    for (auto _ : state) {
        FIBITMAP *reduced = FreeImage_ColorQuantizeEx(photo1024().get(), FREE_IMAGE_QUANTIZE(state.range(0)), 256, 0, nullptr);
        benchmark::DoNotOptimize(reduced);
        FreeImage_Unload(reduced);
    }
}
BENCHMARK(BareColorQuantizeEx_1024)->Arg(FIQ_WUQUANT)->Arg(FIQ_NNQUANT)->Unit(benchmark::kMillisecond);

// Game graphics: runs of one colour broken by detail.
const Z_freeimage::Bitmap &graphics4096()
{
    static const Z_freeimage::Bitmap bitmap = [] {
        Z_freeimage::Bitmap paletted(FreeImage_Allocate(4096, 4096, 8));
        for (int y = 0; y < 4096; ++y) {
            BYTE *line = FreeImage_GetScanLine(paletted.get(), y);
            for (int x = 0; x < 4096; ++x)
                line[x] = BYTE((x / 32 + y / 32) % 7 == 0 ? (x * 31 + y * 17) & 0xFF : (x / 32) ^ (y / 32));
        }
        return paletted;
    }();
    return bitmap;
}

void PcxEncode8Bit_4096(benchmark::State &state)
{
    const PcxEncoder::Picture picture = Z_freeimage::PcxPicture(graphics4096().get(), false);
    for (auto _ : state) {
        QByteArray bytes;
        PcxEncoder::Encode(picture, bytes);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(PcxEncode8Bit_4096)->Unit(benchmark::kMillisecond);

// What the lab does for an 8-bit save: the bitmap's indexes taken out, then written.
void PcxFromBitmap8Bit_4096(benchmark::State &state)
{
    for (auto _ : state) {
        QByteArray bytes;
        PcxEncoder::Encode(Z_freeimage::PcxPicture(graphics4096().get(), false), bytes);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(PcxFromBitmap8Bit_4096)->Unit(benchmark::kMillisecond);

void FreeImageTargaRle8Bit_4096(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Z_freeimage::SaveToMemory(graphics4096().get(), FIF_TARGA, TARGA_SAVE_RLE));
}
BENCHMARK(FreeImageTargaRle8Bit_4096)->Unit(benchmark::kMillisecond);

// 20 PCX files of 512 × 256 and a configuration of 400 element blocks of five lines over them.
struct SheetInputs {
    QTemporaryDir folder;
    QStringList lines, names;
    QImage defaultSheet;

    SheetInputs()
    {
        QFile list(QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/mapele.ini"));
        list.open(QIODevice::ReadOnly);
        names = PreviewSheet::MapElementNames(QString::fromLatin1(list.readAll()), -1);
        for (int file = 0; file < 20; ++file) {
            PcxEncoder::Picture picture;
            picture.width = 512;
            picture.height = 256;
            picture.bitsPerPixel = 8;
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 512; ++x)
                    picture.pixels.append(char((x / 4 + y / 4 + file * 11) & 0xFF));
            for (int i = 0; i < 768; ++i)
                picture.palette.append(char(i * (file + 1)));
            QByteArray bytes;
            PcxEncoder::Encode(picture, bytes);
            QFile out(folder.filePath(QStringLiteral("Set%1.pcx").arg(file)));
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
        }
        for (int block = 0; block < 400; ++block) {
            const QString element = names[block * 3 % names.size()];
            lines << QStringLiteral("%1:\t\t\tset%2.PCX").arg(element).arg(block % 20)
                  << QStringLiteral("%1.xpos:\t\t%2").arg(element).arg(block % 16)
                  << QStringLiteral("%1.ypos:\t\t%2").arg(element).arg(block / 16 % 8)
                  << QStringLiteral("%1.frames:\t\t4").arg(element) << QStringLiteral("# %1").arg(block);
        }
        defaultSheet = QImage(400, 1024, QImage::Format_RGB32);
        defaultSheet.fill(Qt::black);
    }
};

void PreviewSheet_2000Lines_20Pcx(benchmark::State &state)
{
    static SheetInputs inputs;
    const QStringList folders = {inputs.folder.path() + u'/', QString()};
    for (auto _ : state) {
        QImage sheet = inputs.defaultSheet;
        const QList<PreviewScan::TileDraw> draws = PreviewScan::ScanElementLines(inputs.lines, inputs.names, false);
        MakePreview::PaintTiles(sheet, draws, folders);
        benchmark::DoNotOptimize(Z_freeimage::QuantizedGif(sheet));
    }
}
BENCHMARK(PreviewSheet_2000Lines_20Pcx)->Unit(benchmark::kMillisecond);

// A set the size of the game's classic one: 25 PNG files of 512 x 512 and a dump of about 14,000
// commented default lines (element, xpos, ypos, frames, delay), as the game's own sheet is drawn.
struct ClassicInputs {
    QTemporaryDir folder;
    QString dump;
    QStringList names;
    QImage defaultSheet;

    ClassicInputs()
    {
        QFile list(QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/mapele.ini"));
        list.open(QIODevice::ReadOnly);
        names = PreviewSheet::MapElementNames(QString::fromLatin1(list.readAll()), -1);
        for (int file = 0; file < 25; ++file) {
            QImage picture(512, 512, QImage::Format_RGB32);
            for (int y = 0; y < 512; ++y)
                for (int x = 0; x < 512; ++x)
                    picture.setPixel(x, y, qRgb((x + file * 9) & 0xFF, (y * 3) & 0xFF, (x ^ y) & 0xFF));
            picture.save(folder.filePath(QStringLiteral("Rocks%1.png").arg(file)), "PNG");
        }
        QStringList lines{QStringLiteral("name: Classic Graphics")};
        for (int block = 0; lines.size() < 14000; ++block) {
            const QString element = names[block % names.size()] + (block < names.size() ? QString() : QStringLiteral(".moving"));
            lines << QStringLiteral("# %1:\t\t\tRocks%2.png").arg(element).arg(block % 25)
                  << QStringLiteral("# %1.xpos:\t\t%2").arg(element).arg(block % 16)
                  << QStringLiteral("# %1.ypos:\t\t%2").arg(element).arg(block / 16 % 16)
                  << QStringLiteral("# %1.frames:\t\t4").arg(element) << QStringLiteral("# %1.delay:\t\t2").arg(element);
        }
        dump = lines.join(u'\n');
        defaultSheet = QImage(400, 1024, QImage::Format_RGB32);
        defaultSheet.fill(Qt::black);
    }
};

void ClassicSheet_14000Lines_25Png(benchmark::State &state)
{
    static ClassicInputs inputs;
    const QStringList folders = {inputs.folder.path() + u'/', QString()};
    for (auto _ : state) {
        QImage sheet = inputs.defaultSheet;
        const QList<PreviewScan::TileDraw> draws =
            PreviewScan::ScanElementLines(GameSheet::ClassicLines(inputs.dump, QString()), inputs.names, false);
        MakePreview::PaintTiles(sheet, draws, folders);
        benchmark::DoNotOptimize(SheetMark::Marked(Z_freeimage::QuantizedGif(sheet), SheetMark::Maker::GameArtwork));
    }
}
BENCHMARK(ClassicSheet_14000Lines_25Png)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
