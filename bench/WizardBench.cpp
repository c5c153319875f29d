// The wizard's merge of the game's graphics dump (12,000 lines, the game's size) into the new
// graphicsinfo.conf and its save, beside a bare QSaveFile of the same bytes (aim: at most 2 times).
#include "FileIO.h"
#include "MakeGameStructure.h"

#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The game's output: a head, then one commented key line for each property.
const QByteArray &graphicsDump()
{
    static const QByteArray bytes = [] {
        QByteArray out = "# Default graphics configuration\n\nname:                                   Classic\n"
                         "sort_priority:                          100\n\n";
        for (int i = 0; i < 12000 - 5; ++i)
            out += "# custom_" + QByteArray::number(i % 256 + 1) + ".property_" + QByteArray::number(i)
                   + ":                       value_" + QByteArray::number(i * 7) + '\n';
        return out;
    }();
    return bytes;
}

QString mergedText()
{
    return MergeDump(WizardTexts::GraphicsText(QStringLiteral("game"), true, true), WizardTexts::GraphicsPlaceholder,
                     graphicsDump());
}

void WizardMergeAndSave_12000Lines(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graphicsinfo.conf"));
    graphicsDump();
    for (auto _ : state) {
        if (!FileIO::WriteFileAtomically(path, ConfFileBytes(mergedText())).ok)
            state.SkipWithError("the save failed");
    }
}
BENCHMARK(WizardMergeAndSave_12000Lines)->Unit(benchmark::kMillisecond);

void BareSaveFile_SameBytes(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graphicsinfo.conf"));
    const QByteArray bytes = ConfFileBytes(mergedText());
    for (auto _ : state) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            state.SkipWithError("the save failed");
    }
}
BENCHMARK(BareSaveFile_SameBytes)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
