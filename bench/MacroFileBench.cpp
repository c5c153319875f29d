// The byte words of the macro language on a 1 MB file: peek and poke per call beside a bare QFile
// open, seek, read or write and close, and 100,000 peek lines through the run driver.
#include "EditorBuffer.h"
#include "IMacroHost.h"
#include "Macro.h"
#include "ZipArchive.h"
#include "AppGlobals.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Measures what the macro language adds to reading or writing one byte of a file, at two levels: a
// single word handed to the executor, and a whole package run by the driver. Each has a bare QFile
// counterpart that opens, seeks, transfers one byte and closes. All arms take their addresses from
// addressOf, so both sides touch the same places in the same order.
constexpr qint64 FileSize = 1 << 20;

struct ByteFile {
    ByteFile()
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(FileSize, '\x5a'));
    }
    // Must stay declared before path, whose initializer uses it; the constructor body then writes
    // the file. The folder is removed with this object, so it has to outlive every use of the
    // path.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("data.bin"));
};

// Addresses spread over the file, so that no call reads what the one before read.
qint64 addressOf(qint64 i) { return (i * 7919) % FileSize; }

// One word through the executor, with its current file set.
void runWord(benchmark::State &state, const char *word, const QStringList &tail)
{
    ByteFile file;
    AppGlobals g;
    QuietMacroHost host;
    EditorBuffer editor;
    MacroSession session;
    Macro::MacroContext ctx{session.run, session.keep, g, host, editor, QStringLiteral("bench"), Macro::StandardCommands()};
    session.run.MacroLastFilePath = file.path;
    // Goes on counting across rounds. The step 7919 is odd and the size a power of two, so no
    // address repeats within 1,048,576 calls; i = 133 gives 1,053,227, which wraps to 4,651.
    qint64 i = 0;
    for (auto _ : state) {
        // Building the word list is part of the measured time. For poke the words come out as
        // poke, address, 7, 2bit.
        session.run.MacroWords = QStringList{QString::fromLatin1(word), QString::number(addressOf(i++))} + tail;
        Macro::ExecuteLine(ctx);
    }
    if (!session.run.MacroError.isEmpty())
        state.SkipWithError(session.run.MacroError.toStdString().c_str());
}

void BM_PeekWord(benchmark::State &state) { runWord(state, "peek", {QStringLiteral("2bit")}); }
BENCHMARK(BM_PeekWord);

void BM_PokeWord(benchmark::State &state) { runWord(state, "poke", {QStringLiteral("7"), QStringLiteral("2bit")}); }
BENCHMARK(BM_PokeWord);

void BM_BareRead(benchmark::State &state)
{
    ByteFile file;
    qint64 i = 0;
    char byte = 0;
    for (auto _ : state) {
        QFile f(file.path);
        f.open(QIODevice::ReadOnly);
        f.seek(addressOf(i++));
        f.read(&byte, 1);
        f.close();
        benchmark::DoNotOptimize(byte);
    }
}
BENCHMARK(BM_BareRead);

void BM_BareWrite(benchmark::State &state)
{
    ByteFile file;
    qint64 i = 0;
    const char byte = 7;
    for (auto _ : state) {
        QFile f(file.path);
        // ReadWrite keeps the contents; WriteOnly alone would cut the file to nothing at each
        // open.
        f.open(QIODevice::ReadWrite);
        f.seek(addressOf(i++));
        f.write(&byte, 1);
        // The byte may wait in QFile's buffer until here, so the close belongs to the measured
        // write.
        f.close();
    }
}
BENCHMARK(BM_BareWrite);

constexpr int PeekLines = 100000;

// fileset, then 100,000 peek lines: items are peek lines.
void BM_PeekLinesThroughTheDriver(benchmark::State &state)
{
    ByteFile file;
    QByteArray program = "fileset " + file.path.toUtf8() + "\r\n";
    for (int i = 0; i < PeekLines; ++i)
        program += "peek " + QByteArray::number(addressOf(i)) + " 2bit\r\n";
    const QString text = file.dir.filePath(QStringLiteral("basic.txt"));
    QFile f(text);
    f.open(QIODevice::WriteOnly);
    f.write(program);
    // Closed before packing, so that the whole program is on disk when AddFile is given the path.
    f.close();
    const QString package = file.dir.filePath(QStringLiteral("bench.qlb"));
    ZipArchive::AddFile(package, text, QStringLiteral("basic.txt"));
    AppGlobals g;
    QuietMacroHost host;
    EditorBuffer editor;
    MacroSession session;
    for (auto _ : state)
        Macro::RunMacro(session, {g, host, Macro::StandardCommands(), file.dir.path() + u'/'}, editor, package);
    if (!session.run.MacroError.isEmpty())
        state.SkipWithError(session.run.MacroError.toStdString().c_str());
    // The fileset line is left out of the count, so that the rate compares with BM_BareReads,
    // which also counts 100,000 items a round.
    state.SetItemsProcessed(state.iterations() * PeekLines);
}
BENCHMARK(BM_PeekLinesThroughTheDriver)->Unit(benchmark::kMillisecond);

// The same 100,000 reads as bare calls.
void BM_BareReads(benchmark::State &state)
{
    ByteFile file;
    char byte = 0;
    for (auto _ : state) {
        // Starts at 0 in each round, giving the same addresses as the peek lines of the program:
        // 0, 7919, 15838 and so on.
        for (int i = 0; i < PeekLines; ++i) {
            QFile f(file.path);
            f.open(QIODevice::ReadOnly);
            f.seek(addressOf(i));
            f.read(&byte, 1);
            f.close();
        }
        benchmark::DoNotOptimize(byte);
    }
    state.SetItemsProcessed(state.iterations() * PeekLines);
}
BENCHMARK(BM_BareReads)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
