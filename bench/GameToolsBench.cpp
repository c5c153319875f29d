// The level manager's scan of 500 series beside a bare recursive directory walk, loading its cache
// beside that scan, and the dump clean-up ("# " removed from line 3 on) of a 12,000-line dump in the
// editor adapter beside QString::replace and setText on a bare QsciScintilla.
#include "EditorGlobals.h"
#include "LevelManager.h"
#include "MiscFunctions_game.h"
#include "QsciEditor.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// 500 series of 20 levels: 400 folders in groups of 20 (two deep for half of them) and 100 archives
// at two depths.
struct Levels {
    Levels()
    {
        for (int s = 0; s < 400; ++s) {
            const QString group = s % 2 ? QStringLiteral("Group%1/Sub%1/").arg(s / 40) : QStringLiteral("Pack%1/").arg(s / 40);
            for (int level = 0; level < 20; ++level)
                write(QStringLiteral("%1%2Series%3/%4.level").arg(levels(), group).arg(s).arg(level, 3, 10, QChar(u'0')), "level");
        }
        for (int a = 0; a < 100; ++a)
            write(levels() + (a % 2 ? QStringLiteral("Zips/") : QString()) + QStringLiteral("Zip%1.levzip").arg(a), "PK");
        cache = dir.filePath(QStringLiteral("rndlevels.lst"));
        LevelManager::SaveLevelList(cache, LevelManager::Scan(levels()));
    }
    QString levels() const { return dir.path() + QStringLiteral("/levels/"); }
    QTemporaryDir dir;
    QString cache;
};

Levels &levels()
{
    static Levels fixture;
    return fixture;
}

void ScanFiveHundredSeries(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelManager::Scan(levels().levels()));
}
BENCHMARK(ScanFiveHundredSeries)->Unit(benchmark::kMillisecond);

// The floor: visiting every entry below the levels folder once.
void BareRecursiveWalk(benchmark::State &state)
{
    for (auto _ : state) {
        int files = 0;
        QDirIterator it(levels().levels(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            ++files;
        }
        benchmark::DoNotOptimize(files);
    }
}
BENCHMARK(BareRecursiveWalk)->Unit(benchmark::kMillisecond);

void LoadTheCacheOfFiveHundredSeries(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelManager::LoadLevelList(levels().cache, {levels().levels()}));
}
BENCHMARK(LoadTheCacheOfFiveHundredSeries)->Unit(benchmark::kMillisecond);

// A dump as the game prints it: two header lines, then commented "# token: value" lines.
QString dump()
{
    QString text = QStringLiteral("name: Classic\nsort_priority: 100\n# header\n");
    for (int i = 3; i < 12000; ++i)
        text += QStringLiteral("# element_%1.xpos:                   %2\n").arg(i).arg(i % 16);
    return text;
}

void DumpCleanUpInTheAdapter(benchmark::State &state)
{
    EditorGlobals globals;
    QsciEditor editor(globals);
    const QString text = dump();
    for (auto _ : state) {
        state.PauseTiming();
        editor.SetText(text);
        state.ResumeTiming();
        MiscFunctions::StripDumpComments(editor);
    }
}
BENCHMARK(DumpCleanUpInTheAdapter)->Unit(benchmark::kMillisecond);

// The floor: the same removal as one string operation, set into a bare editor.
void DumpCleanUpReplaceAndSetText(benchmark::State &state)
{
    QsciScintilla editor;
    editor.setUtf8(true);
    const QString text = dump();
    for (auto _ : state) {
        state.PauseTiming();
        editor.setText(text);
        state.ResumeTiming();
        const QString whole = editor.text();
        const qsizetype from = whole.indexOf(u'\n', whole.indexOf(u'\n', whole.indexOf(u'\n') + 1) + 1) + 1;
        editor.setText(whole.left(from) + whole.mid(from).replace(QStringLiteral("# "), QString()));
    }
}
BENCHMARK(DumpCleanUpReplaceAndSetText)->Unit(benchmark::kMillisecond);

}
