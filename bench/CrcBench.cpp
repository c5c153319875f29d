// CRC-32 throughput of clsCRC on a 64 MiB buffer, beside zlib's crc32 on the same buffer.
#include "clsCRC.h"

#include <QByteArray>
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

}

BENCHMARK_MAIN();
