// Opening and saving a 5 MB configuration file in a document tab.
#include "ActivatedMainWindow.h"
#include "FilesDocuments.h"
#include "QsciEditor.h"
#include "RecoveryStore.h"
#include "ScriptedMessages.h"
#include "TestProgramFolder.h"
#include "a_Settings.h"
#include "a__Variables.h"
#include "frmmain.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QThreadPool>
#include <QTest>
#include <benchmark/benchmark.h>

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

void SaveFiveMegabyteConf(benchmark::State &state)
{
    Fixture f;
    Files::LoadFile(f.window->documents(), *f.window, f.path, true);
    for (auto _ : state)
        if (!Files::WriteFile(f.window->documents(), *f.window, f.path))
            state.SkipWithError("save failed");
}
BENCHMARK(SaveFiveMegabyteConf)->Unit(benchmark::kMillisecond);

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

// Typing at the end of a 50,000-line document with recovery off (0) and on (1), events processed
// after each key as the running program does: recovery looks at the tabs on its own timer and runs
// nothing on a keystroke, so the two should not differ.
struct TypingFixture : ActivatedMainWindow {
    using ActivatedMainWindow::window;

    explicit TypingFixture(bool recovery)
    {
        if (recovery)
            recoveryFolder = RecoveryFolder();
        recoveryTiming = RecoveryTiming{};
        activate();
        QByteArray text;
        for (int i = 0; i < 50000; ++i)
            text += QStringLiteral("custom_%1.moving.left.xpos:\t\t%2\n").arg(i % 256 + 1).arg(i % 16).toUtf8();
        folder.write(QStringLiteral("set/graphicsinfo.conf"), text);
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

void TypeIntoFiftyThousandLines(benchmark::State &state)
{
    TypingFixture f(state.range(0) != 0);
    int typed = 0;
    for (auto _ : state) {
        // Lines of forty characters, as a person types them.
        if (++typed % 40 == 0)
            QTest::keyClick(f.editor, Qt::Key_Return);
        else
            QTest::keyClick(f.editor, Qt::Key_X);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(TypeIntoFiftyThousandLines)->ArgName("recovery")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}
