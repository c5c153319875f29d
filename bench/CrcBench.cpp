// CRC-32 throughput of clsCRC on a 64 MiB buffer, beside zlib's crc32 on the same buffer; the ratio
// (zlib's time over clsCRC's, so above 1 is faster than zlib) is the figure to watch.
#include "clsCRC.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <zlib.h>

namespace {

const QByteArray &buffer()
{
    static const QByteArray bytes = [] {
        QByteArray b(64 << 20, Qt::Uninitialized);
        quint32 x = 2463534242u;
        for (char &c : b) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = char(x);
        }
        return b;
    }();
    return bytes;
}

quint32 zlibCrc32(const QByteArray &data)
{
    return quint32(crc32_z(0, reinterpret_cast<const Bytef *>(data.constData()), size_t(data.size())));
}

void Crc32_clsCRC(benchmark::State &state)
{
    const QByteArray &data = buffer();
    clsCRC crc;
    // Both must agree, or the figures compare different work.
    if (quint32(crc.CalculateBytes(data)) != zlibCrc32(data))
        state.SkipWithError("clsCRC and zlib disagree");
    for (auto _ : state)
        benchmark::DoNotOptimize(crc.CalculateBytes(data));
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(Crc32_clsCRC)->Unit(benchmark::kMillisecond);

void Crc32_zlib(benchmark::State &state)
{
    const QByteArray &data = buffer();
    for (auto _ : state)
        benchmark::DoNotOptimize(zlibCrc32(data));
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(Crc32_zlib)->Unit(benchmark::kMillisecond);

// Both in turn within each iteration, the first one by turns, so that a busy machine and the cache
// left by the other one weigh on them alike.
void Crc32_RatioToZlib(benchmark::State &state)
{
    const QByteArray &data = buffer();
    clsCRC crc;
    double ours = 0, theirs = 0;
    bool oursFirst = true;
    const auto timed = [](const auto &work) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(work());
        return double(timer.nsecsElapsed());
    };
    for (auto _ : state) {
        const auto runOurs = [&] { return timed([&] { return crc.CalculateBytes(data); }); };
        const auto runZlib = [&] { return timed([&] { return zlibCrc32(data); }); };
        double a, b;
        if (oursFirst) {
            a = runOurs();
            b = runZlib();
        } else {
            b = runZlib();
            a = runOurs();
        }
        oursFirst = !oursFirst;
        ours += a;
        theirs += b;
        state.SetIterationTime(a / 1e9);
    }
    state.counters["clsCRC_ms"] = ours / 1e6 / double(state.iterations());
    state.counters["zlib_ms"] = theirs / 1e6 / double(state.iterations());
    state.counters["ratio"] = theirs / ours;
}
BENCHMARK(Crc32_RatioToZlib)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}

BENCHMARK_MAIN();
