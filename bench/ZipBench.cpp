// Listing an archive of 10,000 entries: in the archive's order, and sorted as the "-sort=ext" listing.
#include "ZipFixture.h"
#include "AppGlobals.h"
#include "modZip.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// 100 folders of 100 files with a mix of extensions, stored in a shuffled order.
QString archiveOf10000(const QTemporaryDir &dir)
{
    static const char *extensions[] = {"level", "pcx", "wav", "conf", "txt", "mod", "ogg", ""};
    std::vector<ZipFixtureEntry> entries;
    entries.reserve(10000);
    // 100 folders of 99 files make 9,900 entries; the 100 folder entries added below bring them to
    // 10,000.
    for (int f = 0; f < 100; ++f)
        for (int i = 0; i < 99; ++i) {
            // 37 and 99 share no factor, so k takes each value from 0 to 98 once per folder and no
            // name repeats. Folder 1 starts 11, 48, 85, 23.
            const int k = (i * 37 + f * 11) % 99;
            // Adding f shifts the extensions from folder to folder: file 11 of folder 1 gets index
            // 12 % 8 = 4, "Series 001/Sub/011.txt".
            const char *ext = extensions[(k + f) % 8];
            // The empty extension drops the dot as well: file 7 of folder 0 is plain "007".
            entries.push_back({QStringLiteral("Series %1/Sub/%2%3%4").arg(f, 3, 10, QLatin1Char('0')).arg(k, 3, 10, QLatin1Char('0'))
                                   .arg(*ext ? "." : "").arg(QLatin1String(ext)),
                               QByteArray()});
        }
    // The folders' own entries end in a slash and come after all the files.
    for (int f = 0; f < 100; ++f)
        entries.push_back({QStringLiteral("Series %1/").arg(f, 3, 10, QLatin1Char('0')), QByteArray()});
    const QString path = dir.path() + QStringLiteral("/big.zip");
    return WriteZipFixture(path, entries) ? path : QString();
}

void ZipListEntries10000(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString archive = archiveOf10000(dir);
    AppGlobals g;
    for (auto _ : state) {
        if (!modZip::ZipListEntries(g, g, archive))
            state.SkipWithError("listing failed");
        benchmark::DoNotOptimize(g.ZipEntryList.size());
    }
    // ZipEntryCount stands one below the number of entries, hence the 1 added.
    state.counters["entries"] = static_cast<double>(g.ZipEntryCount + 1);
}
BENCHMARK(ZipListEntries10000)->Unit(benchmark::kMillisecond);

void ZipListToFileSorted10000(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString archive = archiveOf10000(dir);
    AppGlobals g;
    for (auto _ : state) {
        if (!modZip::ZipListToFile(g, archive))
            state.SkipWithError("listing failed");
        benchmark::DoNotOptimize(g.ZipListFile.size());
    }
    state.counters["lines"] = static_cast<double>(g.ZipListFile.size());
}
BENCHMARK(ZipListToFileSorted10000)->Unit(benchmark::kMillisecond);

}

// No window is made here, so a QCoreApplication is enough and no display is needed. Initialize
// must come before the run, as it takes the benchmark flags out of argc and argv.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
