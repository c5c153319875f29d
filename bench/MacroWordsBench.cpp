// The editing words' speed: one print of many pieces into both editors beside plain appends, and
// findnext to the last line and through every match beside a plain search.
#include "EditorBuffer.h"
#include "IMacroHost.h"
#include "MacroCommands.h"
#include "QsciEditor.h"
#include "AppGlobals.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int Pieces = 100000;

template <class Editor>
std::unique_ptr<EditorControl> makeEditor()
{
    return std::make_unique<Editor>(TheEditorGlobals());
}

// One line of the words, run as the executor runs it. The words are the run's own, as a line split
// by the driver gives them.
struct OneLine {
    void prepare(const QStringList &words)
    {
        session.run.MacroWords = words;
        session.run.MacroError.clear();
    }
    void run(EditorControl &editor, const QStringList &words)
    {
        prepare(words);
        run(editor);
    }
    void run(EditorControl &editor)
    {
        Macro::MacroContext ctx{session.run, session.keep, g, host, editor, QStringLiteral("/bench.qlb"),
                                Macro::StandardCommands()};
        Macro::ExecuteLine(ctx);
    }
    AppGlobals g;
    QuietMacroHost host;
    MacroSession session;
};

QStringList printLine()
{
    QStringList words{QStringLiteral("print")};
    for (int i = 0; i < Pieces; ++i)
        words << QStringLiteral("piece%1").arg(i % 10);
    return words;
}

// The same pieces appended to a text: what print does at the least.
void PrintBaselineAppends(benchmark::State &state)
{
    const QStringList words = printLine();
    for (auto _ : state) {
        QString text;
        for (qsizetype i = 1; i < words.size(); ++i)
            text += words[i];
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations() * Pieces);
}
BENCHMARK(PrintBaselineAppends)->Unit(benchmark::kMillisecond);

template <class Editor>
void PrintPieces(benchmark::State &state)
{
    const QStringList words = printLine();
    const auto editor = makeEditor<Editor>();
    OneLine line;
    for (auto _ : state) {
        state.PauseTiming();
        editor->SetText(QString());
        // An empty history, as a new document has: else it keeps every iteration's text, and each
        // print writes into memory never used before, which the appends beside it never do.
        const int undoLimit = editor->UndoLimit();
        editor->SetUndoLimit(0);
        editor->SetUndoLimit(undoLimit);
        line.prepare(words);
        state.ResumeTiming();
        line.run(*editor);
    }
    if (editor->Text().size() != Pieces * 6)
        state.SkipWithError("print wrote something else");
    state.SetItemsProcessed(state.iterations() * Pieces);
}
BENCHMARK(PrintPieces<EditorBuffer>)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintPieces<QsciEditor>)->Unit(benchmark::kMillisecond);

// Lines "line N of the text", the given line holding "needle" too.
QString linesWithNeedles(int count, int every)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        text += QStringLiteral("line %1 of the text").arg(i);
        if (every > 0 && i % every == every - 1)
            text += QStringLiteral(" needle");
        if (i + 1 < count)
            text += u'\n';
    }
    return text;
}

constexpr int FindLines = 50000;

// Without regard to case, as the editor's find is by default.
void FindBaselineIndexOf(benchmark::State &state)
{
    const QString text = linesWithNeedles(FindLines, FindLines);
    for (auto _ : state)
        benchmark::DoNotOptimize(text.indexOf(QStringLiteral("needle"), 0, Qt::CaseInsensitive));
}
BENCHMARK(FindBaselineIndexOf)->Unit(benchmark::kMicrosecond);

// findnext from the start to the only match, on the last of 50,000 lines; the text is new each
// time, as a macro's edits would make it.
template <class Editor>
void FindNextToTheLastLine(benchmark::State &state)
{
    const auto editor = makeEditor<Editor>();
    editor->SetText(linesWithNeedles(FindLines, FindLines));
    const QStringList words{QStringLiteral("findnext"), QStringLiteral("needle")};
    OneLine line;
    for (auto _ : state) {
        state.PauseTiming();
        editor->SetLine(0, QStringLiteral("line 0 of the text"));
        editor->SetSel({0, 0, 0, 0});
        state.ResumeTiming();
        line.run(*editor, words);
    }
    if (editor->GetSel().startLine != FindLines - 1)
        state.SkipWithError("findnext did not reach the last line");
}
BENCHMARK(FindNextToTheLastLine<EditorBuffer>)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindNextToTheLastLine<QsciEditor>)->Unit(benchmark::kMicrosecond);

// findnext through every match of a text with one on every tenth line; per match, for 5,000 and
// 50,000 lines: the cost of one step must not grow with the text.
template <class Editor>
void FindNextWalk(benchmark::State &state)
{
    const int lines = int(state.range(0));
    const auto editor = makeEditor<Editor>();
    editor->SetText(linesWithNeedles(lines, 10));
    const QStringList words{QStringLiteral("findnext"), QStringLiteral("needle")};
    OneLine line;
    qint64 steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor->SetSel({0, 0, 0, 0});
        state.ResumeTiming();
        for (int i = 0; i < lines / 10; ++i)
            line.run(*editor, words);
        steps += lines / 10;
    }
    if (editor->GetSel().startLine != lines - 1)
        state.SkipWithError("the walk did not reach the last match");
    state.SetItemsProcessed(steps);
}
BENCHMARK(FindNextWalk<EditorBuffer>)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(FindNextWalk<QsciEditor>)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}
