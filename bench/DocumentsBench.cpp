// Opening and saving large configuration files in a document tab.
#include "ActivatedMainWindow.h"
#include "BesidePeer.h"
#include "DocumentRecovery.h"
#include "FileIO.h"
#include "FilesDocuments.h"
#include "QsciEditor.h"
#include "RecoveryStore.h"
#include "ScriptedMessages.h"
#include "TextFile.h"
#include "TestProgramFolder.h"
#include "a_Settings.h"
#include "AppGlobals.h"
#include "frmmain.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPaintEvent>
#include <QThreadPool>
#include <QTest>
#include <QTimer>
#include <Qsci/qsciscintilla.h>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

struct Fixture : ActivatedMainWindow {
    using ActivatedMainWindow::folder;
    using ActivatedMainWindow::g;
    using ActivatedMainWindow::window;

    Fixture()
    {
        activate();
        QByteArray text;
        for (int i = 0; text.size() < 5 * 1024 * 1024; ++i)
            text += QStringLiteral("custom_%1.moving.left.xpos:\t\t\t%2\r\n").arg(i % 256 + 1).arg(i % 16).toUtf8();
        folder.write(QStringLiteral("set/graphicsinfo.conf"), text);
        path = folder.path() + QStringLiteral("set/graphicsinfo.conf");
        g.BackupOnSave = 0;
    }
    ScriptedMessages box;
    QString path;
};

void OpenFiveMegabyteConf(benchmark::State &state)
{
    Fixture f;
    for (auto _ : state)
        if (!Files::LoadFile(f.window->documents(), *f.window, f.path, true))
            state.SkipWithError("open failed");
}
BENCHMARK(OpenFiveMegabyteConf)->Unit(benchmark::kMillisecond);

// The 50,000-line graphicsinfo.conf of the start-up figure: the game's sample repeated, where a copy of
// the game's files is at hand ($QUARLIND_SHARED_DIR), else lines of the same kind.
QByteArray fiftyThousandLineConf()
{
    constexpr int Lines = 50000;
    QFile sample(qEnvironmentVariable("QUARLIND_SHARED_DIR") + QStringLiteral("/game/samples/conf/graphicsinfo_full_set.conf"));
    QByteArray part = sample.open(QIODevice::ReadOnly) ? sample.readAll() : QByteArray();
    if (part.count('\n') == 0)
        for (int i = 0; i < 700; ++i)
            part += QStringLiteral("custom_%1.moving.left.xpos:\t\t\t%2\n").arg(i % 256 + 1).arg(i % 16).toUtf8();
    QByteArray text;
    int lines = 0;
    while (lines < Lines) {
        text += part;
        lines += int(part.count('\n'));
    }
    qsizetype cut = text.size();
    for (; lines > Lines; --lines)
        cut = text.lastIndexOf('\n', cut - 2) + 1;
    text.truncate(cut);
    return text;
}

// Opening that file in the empty first tab, as the command line opens it at start-up, beside a bare
// QScintilla given the same bytes from the same file; the ratio is the figure to watch.
void OpenFiftyThousandLinesBesideBareQScintilla(benchmark::State &state)
{
    Fixture f;
    f.folder.write(QStringLiteral("set/graphicsinfo.conf"), fiftyThousandLineConf());
    DocumentTable &documents = f.window->documents();
    double open = 0, bare = 0;
    for (auto _ : state) {
        Files::ClearTab(documents, 0);
        QsciScintilla peer;
        peer.setUtf8(true);
        QElapsedTimer timer;
        timer.start();
        if (!Files::LoadFile(documents, *f.window, f.path, false))
            state.SkipWithError("open failed");
        const double openMs = double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        QFile file(f.path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("read failed");
        const QByteArray bytes = file.readAll();
        peer.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(bytes.size()), bytes.constData());
        const double bareMs = double(timer.nsecsElapsed()) / 1e6;
        open += openMs;
        bare += bareMs;
        state.SetIterationTime(openMs / 1000);
    }
    ReportBesidePeer(state, "open_ms", open, "bare_qsci_ms", bare);
}
BENCHMARK(OpenFiftyThousandLinesBesideBareQScintilla)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void SaveFiveMegabyteConf(benchmark::State &state)
{
    Fixture f;
    Files::LoadFile(f.window->documents(), *f.window, f.path, true);
    for (auto _ : state)
        if (!Files::WriteFile(f.window->documents(), *f.window, f.path))
            state.SkipWithError("save failed");
}
BENCHMARK(SaveFiveMegabyteConf)->Unit(benchmark::kMillisecond);

// The text of a million CR LF lines, as the editor holds it, made into the file's bytes (as a save
// and a recovery file make them) beside the bare conversion of the same text to UTF-8: the line ends
// should cost one more pass, not a pass per thousand lines.
void EncodeAMillionCrLfLines(benchmark::State &state)
{
    QString text;
    text.reserve(40 * 1000000);
    for (int i = 0; i < 1000000; ++i)
        text += QStringLiteral("custom_%1.moving.left.xpos:\t\t%2\r\n").arg(i % 256 + 1).arg(i % 16 * 32);
    double ours = 0, peer = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        TextFileForm form{FileIO::TextEncoding::Utf8, LineEnd::CRLF, false};
        benchmark::DoNotOptimize(EncodeTextFile(text, form));
        const double a = double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        benchmark::DoNotOptimize(text.toUtf8());
        const double b = double(timer.nsecsElapsed()) / 1e6;
        ours += a;
        peer += b;
        state.SetIterationTime(a / 1000);
    }
    ReportBesidePeer(state, "encode_ms", ours, "to_utf8_ms", peer);
}
BENCHMARK(EncodeAMillionCrLfLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

double processorMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// A file of a million lines read whole, as an open reads it, beside QFile::readAll of the same file,
// in processor time: most of such a read is the system laying out the memory it goes into.
void ReadAMillionLineFile(benchmark::State &state)
{
    TestProgramFolder folder;
    QByteArray text;
    for (int i = 0; i < 1000000; ++i)
        text += QStringLiteral("custom_%1.moving.left.xpos:\t\t%2\r\n").arg(i % 256 + 1).arg(i % 16 * 32).toUtf8();
    folder.write(QStringLiteral("graphicsinfo.conf"), text);
    const QString path = folder.path() + QStringLiteral("graphicsinfo.conf");
    double ours = 0, peer = 0;
    for (auto _ : state) {
        double start = processorMs();
        {
            QByteArray bytes;
            if (!FileIO::ReadWholeFile(path, bytes).ok || bytes.size() != text.size())
                state.SkipWithError("read failed");
        }
        const double a = processorMs() - start;
        start = processorMs();
        {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly) || file.readAll().size() != text.size())
                state.SkipWithError("read failed");
        }
        const double b = processorMs() - start;
        ours += a;
        peer += b;
        state.SetIterationTime(a / 1000);
    }
    ReportBesidePeer(state, "read_ms", ours, "readall_ms", peer);
}
BENCHMARK(ReadAMillionLineFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// What the window pays for a 5 MB document on each activation: a stat when the file is as it was
// loaded (0), and no more when another program only touched it (1): its bytes are read and hashed on
// a worker thread, whose time is not counted here.
void CheckFiveMegabyteConfOnDisk(benchmark::State &state)
{
    Fixture f;
    Files::LoadFile(f.window->documents(), *f.window, f.path, true);
    const bool touched = state.range(0) != 0;
    QDateTime time = QDateTime::currentDateTime();
    for (auto _ : state) {
        if (touched) {
            state.PauseTiming();
            time = time.addSecs(1);
            QFile file(f.path);
            if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(time, QFileDevice::FileModificationTime))
                state.SkipWithError("touch failed");
            state.ResumeTiming();
        }
        Files::CheckDisk(f.window->documents(), *f.window, 0);
    }
    QThreadPool::globalInstance()->waitForDone();
}
BENCHMARK(CheckFiveMegabyteConfOnDisk)->ArgName("touched")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Typing at the end of a document with recovery off (0) and on (1), events processed after each key
// as the running program does: recovery looks at the tabs on its own timer and runs nothing on a
// keystroke, so the two should not differ; nor should a key cost more in 50,000 lines than in 100.
QByteArray configurationLines(int lines)
{
    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("custom_%1.moving.left.xpos:\t\t%2\n").arg(i % 256 + 1).arg(i % 16).toUtf8();
    return text;
}

struct TypingFixture : ActivatedMainWindow {
    using ActivatedMainWindow::window;

    TypingFixture(bool recovery, int lines)
    {
        if (recovery)
            recoveryFolder = RecoveryFolder();
        recoveryTiming = RecoveryTiming{};
        activate();
        folder.write(QStringLiteral("set/graphicsinfo.conf"), configurationLines(lines));
        Files::LoadFile(window->documents(), *window, folder.path() + QStringLiteral("set/graphicsinfo.conf"), true);
        window->show();
        editor = window->currentEditor();
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
    }
    ScriptedMessages box;
    QsciEditor *editor = nullptr;
};

// Lines of forty characters, as a person types them.
void typeKeys(benchmark::State &state, QWidget *editor)
{
    int typed = 0;
    for (auto _ : state) {
        if (++typed % 40 == 0)
            QTest::keyClick(editor, Qt::Key_Return);
        else
            QTest::keyClick(editor, Qt::Key_X);
        QCoreApplication::processEvents();
    }
}

void TypeIntoFiftyThousandLines(benchmark::State &state)
{
    TypingFixture f(state.range(0) != 0, 50000);
    typeKeys(state, f.editor);
}
BENCHMARK(TypeIntoFiftyThousandLines)->ArgName("recovery")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void TypeIntoHundredLines(benchmark::State &state)
{
    TypingFixture f(state.range(0) != 0, 100);
    typeKeys(state, f.editor);
}
BENCHMARK(TypeIntoHundredLines)->ArgName("recovery")->Arg(0)->Unit(benchmark::kMicrosecond);

// The yardstick: a bare QScintilla window as it comes, the same lines, the same keys.
void TypeIntoBareQScintilla(benchmark::State &state)
{
    QsciScintilla bare;
    bare.resize(800, 600);
    bare.setUtf8(true);
    bare.setText(QString::fromUtf8(configurationLines(int(state.range(0)))));
    bare.show();
    bare.setFocus();
    QTest::keyClick(&bare, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    typeKeys(state, &bare);
}
BENCHMARK(TypeIntoBareQScintilla)->ArgName("lines")->Arg(100)->Arg(50000)->Unit(benchmark::kMicrosecond);

// A shown window with a 1,000,000-line graphics file (CR LF, as the game's own files are) and
// recovery that writes only when asked.
struct MillionLineRecovery : ActivatedMainWindow {
    using ActivatedMainWindow::window;
    MillionLineRecovery()
    {
        recoveryFolder = folder.path() + QStringLiteral("recovery/");
        recoveryTiming = RecoveryTiming{3600000, 3600000, 3600000};
        activate();
        QByteArray text;
        for (int i = 0; i < 1000000; ++i)
            text += "custom_" + QByteArray::number(i % 256 + 1)
                    + (i % 5 == 0 ? QByteArray(".moving.left:\t\t\tRocksCE.pcx\r\n")
                                  : ".moving.left.xpos:\t\t" + QByteArray::number((i % 16) * 32) + "\r\n");
        folder.write(QStringLiteral("set/graphicsinfo.conf"), text);
        Files::LoadFile(window->documents(), *window, folder.path() + QStringLiteral("set/graphicsinfo.conf"), true);
        window->show();
        editor = window->currentEditor();
        recovery = window->recovery();
    }
    // Keys typed one by one in the middle of the text, each its own change as typing makes them.
    void type(int keys)
    {
        long at = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 500000L);
        for (int i = 0; i < keys; ++i)
            editor->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(at++), "x");
        QApplication::processEvents();
    }
    // A write from scratch: the slot's file goes first, so the whole text is written.
    void forgetFile()
    {
        recovery->DocumentSettled(0);
        recovery->writer().flush();
    }
    ScriptedMessages box;
    QsciEditor *editor = nullptr;
    DocumentRecovery *recovery = nullptr;
};

// One whole recovery write of the million lines with a change in its middle, where the typing left
// the editor's gap: the time the window spends on it (window_ms, the snapshot) and until the file is
// written (total_ms), beside a bare copy of the document's bytes (bare_copy_ms, what the window's
// part cannot go below) and a write of them (bare_ms, copy and write) in the same run.
void RecoveryWriteOfAMillionLines(benchmark::State &state)
{
    MillionLineRecovery f;
    const QString barePath = QDir::tempPath() + QStringLiteral("/quarlind-bench-bare-%1").arg(QCoreApplication::applicationPid());
    double window = 0, total = 0, bareCopy = 0, bare = 0;
    for (auto _ : state) {
        f.forgetFile();
        f.type(1);
        QElapsedTimer timer;
        timer.start();
        f.recovery->WriteNow(0);
        const double windowMs = double(timer.nsecsElapsed()) / 1e6;
        f.recovery->writer().flush();
        const double totalMs = double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        const long length = f.editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        QByteArray bytes(length + 1, Qt::Uninitialized);
        f.editor->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, 0L, length, bytes.data());
        bytes.chop(1);
        bareCopy += double(timer.nsecsElapsed()) / 1e6;
        if (!FileIO::WriteFileAtomically(barePath, bytes).ok)
            state.SkipWithError("bare write failed");
        bare += double(timer.nsecsElapsed()) / 1e6;
        window += windowMs;
        total += totalMs;
        state.SetIterationTime(windowMs / 1000);
    }
    QFile::remove(barePath);
    if (!f.recovery->writer().lastFailure().isEmpty())
        state.SkipWithError("recovery write failed");
    ReportBesidePeer(state, "window_ms", window, "bare_ms", bare);
    state.counters["total_ms"] = total / double(state.iterations());
    state.counters["bare_copy_ms"] = bareCopy / double(state.iterations());
}
BENCHMARK(RecoveryWriteOfAMillionLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// The write after 200 keys in the million lines when the file's journal follows the text (journal_ms,
// window and writer until the file is written), beside the whole write of the same 200 keys in the
// same run (whole_ms); window_ms is the journal write's part on the window's thread.
void RecoveryJournalAfter200KeysInAMillionLines(benchmark::State &state)
{
    MillionLineRecovery f;
    double journal = 0, window = 0, whole = 0;
    f.type(1);
    f.recovery->WriteNow(0);  // the base the journal follows
    f.recovery->writer().flush();
    for (auto _ : state) {
        f.type(200);
        QElapsedTimer timer;
        timer.start();
        f.recovery->WriteNow(0);
        const double windowMs = double(timer.nsecsElapsed()) / 1e6;
        f.recovery->writer().flush();
        const double journalMs = double(timer.nsecsElapsed()) / 1e6;

        f.forgetFile();
        f.type(200);
        timer.restart();
        f.recovery->WriteNow(0);
        f.recovery->writer().flush();
        whole += double(timer.nsecsElapsed()) / 1e6;
        journal += journalMs;
        window += windowMs;
        state.SetIterationTime(journalMs / 1000);
    }
    if (!f.recovery->writer().lastFailure().isEmpty())
        state.SkipWithError("recovery write failed");
    ReportBesidePeer(state, "journal_ms", journal, "whole_ms", whole);
    state.counters["window_ms"] = window / double(state.iterations());
}
BENCHMARK(RecoveryJournalAfter200KeysInAMillionLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// A shown, focused main window with an unchanged 50,000-line document, recovery on, left alone: the
// processor time of each second is what the window spends while nothing happens (its caret blinks).
// The second passes in an event loop that only wakes for the window's own timers; the timer events
// and paints of the second are counted.
struct WakeCounter : QObject {
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            ++timers;
        else if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
                paintedPixels += double(rect.width()) * rect.height();
        }
        return false;
    }
    int timers = 0, paints = 0;
    double paintedPixels = 0;
};

void IdleMainWindowForASecond(benchmark::State &state)
{
    TypingFixture f(true, 50000);
    QTest::qWait(3000);
    WakeCounter wakes;
    QApplication::instance()->installEventFilter(&wakes);
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QApplication::instance()->removeEventFilter(&wakes);
    state.counters["timer_events_per_s"] = double(wakes.timers) / double(state.iterations());
    state.counters["paints_per_s"] = double(wakes.paints) / double(state.iterations());
    state.counters["painted_px_per_s"] = wakes.paintedPixels / double(state.iterations());
}
BENCHMARK(IdleMainWindowForASecond)->MeasureProcessCPUTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}
