// Help's start-up work on an archive the size of the shipped one: building the tree and looking up
// a keyword topic (a missing word costs two whole section scans) and a plain topic.
#include "HelpTree.h"

#include <benchmark/benchmark.h>

namespace {

// 2,000 pages in the four graphics folders and the other sections, folders listed first.
QStringList listing()
{
    QStringList folders = {QStringLiteral("intro/"), QStringLiteral("r&d commands/"),
                           QStringLiteral("r&d commands/graphics info/"), QStringLiteral("r&d commands/sounds info/")};
    QStringList pages;
    for (const char *folder : {"actions", "commands", "elements", "special"}) {
        folders << QStringLiteral("r&d commands/graphics info/%1/").arg(QLatin1String(folder));
        for (int i = 0; i < 450; ++i)
            pages << QStringLiteral("r&d commands/graphics info/%1/word_%2.txt").arg(QLatin1String(folder)).arg(i);
    }
    for (int i = 0; i < 200; ++i)
        pages << QStringLiteral("r&d commands/sounds info/sound_%1.txt").arg(i);
    pages << QStringLiteral("intro/01_welcome.txt");
    return folders + pages;
}

void HelpTreeBuild(benchmark::State &state)
{
    const QStringList names = listing();
    for (auto _ : state) {
        HelpTree tree;
        tree.Build(names);
        benchmark::DoNotOptimize(tree.count());
    }
}
BENCHMARK(HelpTreeBuild);

void HelpFindTopic(benchmark::State &state)
{
    HelpTree tree;
    tree.Build(listing());
    const QString topics[] = {QStringLiteral("!graphics info\\word_449"), QStringLiteral("!sounds info\\nothing"),
                              QStringLiteral("intro\\welcome")};
    const QString &topic = topics[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(tree.FindTopic(topic));
}
BENCHMARK(HelpFindTopic)->Arg(0)->Arg(1)->Arg(2);

}

BENCHMARK_MAIN();
