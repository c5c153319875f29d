// Replace All over a 50,000-line graphicsinfo.conf with a regular expression beside the plain Replace
// All, in both editors: "\.([xy]):" -> ".\1pos:" replaces some 20,000 keys, "\.(x):" the same keys
// as the plain ".x:" -> ".xpos:".
#include "EditorBuffer.h"
#include "QsciEditor.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int RegexLines = 50000;

// Element blocks as in the game's files: a comment, a head line, then position and animation keys.
QString graphicsInfoText()
{
    const char *properties[] = {"x", "y", "xpos", "frames", "delay", "anim_mode", "x", "y"};
    QString text;
    int line = 0;
    for (int block = 0; line < RegexLines; ++block) {
        const QString element = QStringLiteral("element_%1.action_%2").arg(block % 800).arg(block % 40);
        text += QStringLiteral("# block %1\n%2:\t\t\tRocksElements.png\n").arg(block).arg(element);
        line += 2;
        for (const char *property : properties) {
            if (line++ >= RegexLines)
                break;
            text += QStringLiteral("%1.%2:\t\t%3\n").arg(element, QLatin1String(property)).arg(line % 512);
        }
    }
    return text;
}

template <class Editor>
void replaceAll(benchmark::State &state, const char *find, const char *replacement, bool regex)
{
    EditorGlobals globals;
    Editor editor(globals);
    const QString text = graphicsInfoText();
    globals.FindText = QString::fromLatin1(find);
    globals.ReplaceText = QString::fromLatin1(replacement);
    globals.Options.regularExpression = regex;
    int replaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor.SetText(text);
        editor.SetSel({0, 0, 0, 0});
        state.ResumeTiming();
        replaced = editor.ReplaceAll(false);
    }
    state.counters["replaced"] = replaced;
}

template <class Editor>
void PlainReplaceAll50kLines(benchmark::State &state)
{
    replaceAll<Editor>(state, ".x:", ".xpos:", false);
}

template <class Editor>
void RegexReplaceAllSameKeys50kLines(benchmark::State &state)
{
    replaceAll<Editor>(state, R"(\.(x):)", R"(.\1pos:)", true);
}

template <class Editor>
void RegexReplaceAllGroups50kLines(benchmark::State &state)
{
    replaceAll<Editor>(state, R"(\.([xy]):)", R"(.\1pos:)", true);
}

BENCHMARK(PlainReplaceAll50kLines<QsciEditor>)->Unit(benchmark::kMillisecond);
BENCHMARK(RegexReplaceAllSameKeys50kLines<QsciEditor>)->Unit(benchmark::kMillisecond);
BENCHMARK(RegexReplaceAllGroups50kLines<QsciEditor>)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainReplaceAll50kLines<EditorBuffer>)->Unit(benchmark::kMillisecond);
BENCHMARK(RegexReplaceAllSameKeys50kLines<EditorBuffer>)->Unit(benchmark::kMillisecond);
BENCHMARK(RegexReplaceAllGroups50kLines<EditorBuffer>)->Unit(benchmark::kMillisecond);

}
