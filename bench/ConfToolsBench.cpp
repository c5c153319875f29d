// The syntax checker and Tidy Up over a 50,000-line graphicsinfo.conf in the real editor adapter:
// a whole-file check and a whole-file tidy are what a user waits for. The check against the game's
// keys runs beside the form-only check over the same file of keys the game knows.
#include "ConfTools.h"
#include "EditorGlobals.h"
#include "FileIO.h"
#include "GameKeys.h"
#include "MessageCatalogue.h"
#include "ProcessState.h"
#include "QsciEditor.h"
#include "AppGlobals.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int Lines = 50000;

QString graphicsInfo()
{
    const char *const properties[] = {"xpos", "ypos", "frames", "delay", "anim_mode"};
    QStringList lines;
    for (int block = 0; lines.size() < Lines; ++block) {
        const QString element = QStringLiteral("element_%1.action_%2").arg(block % 800).arg(block % 40);
        lines << QStringLiteral("# block %1").arg(block) << element + QStringLiteral(":\t\t\tRocksElements.pcx");
        for (const char *property : properties)
            lines << element + u'.' + QLatin1String(property) + QStringLiteral(":   \t") + QString::number(block % 97);
    }
    lines.resize(Lines);
    return lines.join(u'\n');
}

// Blocks as designers write them: an element with an action, a direction now and then, a screen
// now and then, its picture and five properties; every key and value one the game reads.
QString knownGraphicsInfo()
{
    const char *const elements[] = {"rock", "sand", "emerald", "bd_butterfly", "spaceship", "custom_17", "sp_murphy",
                                    "dynabomb_player_1.active", "mm_mirror_3", "bdx_cow"};
    const char *const actions[] = {"", ".moving", ".falling", ".pushing", ".digging", ".waiting", ".exploding"};
    const char *const directions[] = {"", ".left", ".right", ".up", ".down"};
    const char *const screens[] = {"", "", "", ".EDITOR", ".CRUMBLED"};
    const char *const modes[] = {"loop", "linear", "pingpong", "linear,reverse", "random"};
    QStringList lines;
    for (int block = 0; lines.size() < Lines; ++block) {
        const QString element = QLatin1String(elements[block % 10]) + QLatin1String(actions[block % 7])
                                + QLatin1String(directions[block % 5]) + QLatin1String(screens[block % 23 % 5]);
        lines << QStringLiteral("# block %1").arg(block) << element + QStringLiteral(":\t\t\tRocksElements.pcx");
        for (const char *property : {"xpos", "ypos", "frames", "delay"})
            lines << element + u'.' + QLatin1String(property) + QStringLiteral(":   \t") + QString::number(block % 97);
        lines << element + QStringLiteral(".anim_mode:\t") + QLatin1String(modes[block % 5]);
    }
    lines.resize(Lines);
    return lines.join(u'\n');
}

std::shared_ptr<const GameKeys> shippedKeys()
{
    QByteArray list;
    FileIO::ReadWholeFile(QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/gamekeys.txt"), list);
    return GameKeys::FromList(QString::fromUtf8(list));
}

AppGlobals settings()
{
    AppGlobals g;
    g.SpacerWidth = 40;
    g.NagFlags.fill(1);
    return g;
}

void CheckConfSyntax50kLines(benchmark::State &state)
{
    AppGlobals g = settings();
    EditorGlobals globals;
    QsciEditor editor(globals);
    editor.SetText(graphicsInfo());
    for (auto _ : state) {
        ToolProgress progress;
        MiscFunctions::CheckConfSyntax(g, Graphics, editor, [](const QString &) { return true; }, progress);
    }
}
BENCHMARK(CheckConfSyntax50kLines)->Unit(benchmark::kMillisecond);

// The same check over the same lines, without and with the game's keys: what knowing the game costs.
void CheckKnownKeys50kLines(benchmark::State &state, bool withKeys)
{
    AppGlobals g = settings();
    EditorGlobals globals;
    QsciEditor editor(globals);
    editor.SetText(knownGraphicsInfo());
    const auto keys = withKeys ? shippedKeys() : nullptr;
    QString answer;
    TheProcessState().seams.message = [&answer](MessageBoxFields &g) { answer = g.MsgTitle; };
    for (auto _ : state) {
        ToolProgress progress;
        MiscFunctions::CheckConfSyntax(g, Graphics, editor, [](const QString &) { return true; }, progress, keys.get());
    }
    TheProcessState().seams.message = [](MessageBoxFields &) {};
    if (answer == QLatin1String("Found An Error(s)"))
        state.SkipWithError("the file is not free of faults");
}
BENCHMARK_CAPTURE(CheckKnownKeys50kLines, FormOnly, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckKnownKeys50kLines, WithGameKeys, true)->Unit(benchmark::kMillisecond);

// The shipped key list as the checker takes it after the first painting: read, decoded and parsed.
void LoadTheShippedKeyList(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(shippedKeys());
}
BENCHMARK(LoadTheShippedKeyList)->Unit(benchmark::kMillisecond);

void TidyUp50kLines(benchmark::State &state)
{
    AppGlobals g = settings();
    EditorGlobals globals;
    QsciEditor editor(globals);
    const QString text = graphicsInfo();
    for (auto _ : state) {
        state.PauseTiming();
        editor.SetText(text);
        editor.ExecuteCmd(EditorCommand::SelectAll);
        state.ResumeTiming();
        ToolProgress progress;
        TextFunctions::TidyUp(g, editor, progress);
    }
}
BENCHMARK(TidyUp50kLines)->Unit(benchmark::kMillisecond);

}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The checker answers with message 120 or 121; nobody presses its button here.
    TheProcessState().seams.message = [](MessageBoxFields &) {};
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
