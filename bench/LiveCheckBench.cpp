// The underlining as you type in a graphicsinfo.conf of a million lines: the processor time of the
// whole program in the second and a half after ten typed keys, when nothing more is typed. The same
// editor without the checker runs beside it, so that what the checker adds shows as the difference.
#include "ConfLiveCheck.h"
#include "GameKeysSource.h"
#include "a__Variables.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

constexpr int Lines = 1000000;

const QByteArray &millionLines()
{
    static const QByteArray text = [] {
        const char *const block[] = {"rock: RocksElements.png\n", "rock.xpos: 3\n", "rock.ypos: 1\n",
                                     "rock.frames: 4\n", "rock.anim_mode: loop\n", "# a comment\n",
                                     "rock.moving.left.delay: 2\n", "\n"};
        QByteArray all;
        for (int line = 0; line < Lines; ++line)
            all += block[line % std::size(block)];
        return all;
    }();
    return text;
}

double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Sleeps in the event loop as the program's own loop would; processEvents with a time limit never
// waits for events, so the process would spin and every arm would read the same busy time.
void runFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void typeKey(QWidget &editor)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(&editor, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(&editor, &release);
    QCoreApplication::processEvents();
}

void AfterTypingStops1MLines(benchmark::State &state)
{
    const bool checked = state.range(0) != 0;
    QTemporaryDir cache;
    GameFolders game;
    GameKeysSource keys(game, QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/gamekeys.txt"),
                        cache.filePath(QStringLiteral("gamekeys-of-game.txt")));
    QsciScintilla editor;
    editor.setUtf8(true);
    editor.resize(900, 700);
    editor.SendScintilla(QsciScintillaBase::SCI_SETTEXT, millionLines().constData());
    if (checked)
        new ConfLiveCheck(editor, keys, [] { return Graphics; }, [] { return true; },
                          [](const QString &name) { return name == QLatin1String("RocksElements.png") ? name : QString(); });
    editor.show();
    editor.setFocus();
    runFor(1500);
    int line = Lines / 2;
    for (auto _ : state) {
        editor.setCursorPosition(line, 0);
        line += 100;
        const double before = processorSeconds();
        for (int key = 0; key < 10; ++key)
            typeKey(editor);
        const double typed = processorSeconds();
        runFor(1500);
        state.SetIterationTime(processorSeconds() - typed);
        state.counters["typing_ms"] = benchmark::Counter((typed - before) * 1000.0, benchmark::Counter::kAvgIterations);
    }
}
BENCHMARK(AfterTypingStops1MLines)->ArgName("checked")->Arg(0)->Arg(1)->Arg(0)->Arg(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(5);

}
