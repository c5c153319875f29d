// The comment tree of a 50,000-line document with 2,000 separators, and the syntax checker's lookup of
// a picture name in side-panel lists of 1,000 files each.
#include "ActivatedMainWindow.h"
#include "FileListBox.h"
#include "QsciEditor.h"
#include "ScriptedMessages.h"
#include "TestProgramFolder.h"
#include "a_Settings.h"
#include "AppGlobals.h"
#include "frmmain.h"

#include <QApplication>
#include <QDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

// Times two operations of a live main window: showing the comment tree, and looking up a file name
// across the side panels. Each benchmark makes its own Fixture, whose constructor activates the
// window, and fills the editor or the folders before the loop, so that none of this is measured.
// The loop then repeats the one call on the same window and data.
struct Fixture : ActivatedMainWindow {
    using ActivatedMainWindow::folder;
    using ActivatedMainWindow::g;
    using ActivatedMainWindow::window;

    Fixture()
    {
        activate();
    }
    ScriptedMessages box;
};

void CommentTreeOfALargeDocument(benchmark::State &state)
{
    Fixture f;
    QString text;
    for (int line = 0; line < 50000; ++line)
        text += line % 25 == 0 ? QStringLiteral("#=---------- block %1 ----------%2\n").arg(line).arg(line % 10)
                               : QStringLiteral("custom_%1.moving.left.xpos:\t\t\t%2\n").arg(line % 256 + 1).arg(line % 16);
    f.window->currentEditor()->SetText(text);
    f.g.SortGotoList = 1;
    for (auto _ : state) {
        f.window->ShowCommentTree();
        benchmark::DoNotOptimize(f.window->TreeOfComments()->topLevelItemCount());
    }
}
BENCHMARK(CommentTreeOfALargeDocument)->Unit(benchmark::kMillisecond);

void FileListContainsInLargeLists(benchmark::State &state)
{
    Fixture f;
    // Names run from Picture_0.pcx to Picture_999.pcx, so "missing.pcx" is in none of the folders
    // and no match can end the lookup early.
    for (const char *list : {"doc", "extra", "game"})
        for (int i = 0; i < 1000; ++i)
            f.folder.write(QStringLiteral("%1/Picture_%2.pcx").arg(QLatin1String(list)).arg(i), "x");
    f.window->ShowExtraFolder(f.folder.path() + QStringLiteral("extra"));
    f.window->ShowRndFolder(f.folder.path() + QStringLiteral("game"));
    f.window->documents().setCurrentFile(f.folder.path() + QStringLiteral("doc/"), QString());
    // Reads the folder back from the documents, so the current file has to be set first.
    f.window->PCXBrowser()->setPath(f.window->documents().currentFolder());
    for (auto _ : state)
        benchmark::DoNotOptimize(f.window->FileListContains(QStringLiteral("missing.pcx")));
}
BENCHMARK(FileListContainsInLargeLists)->Unit(benchmark::kMicrosecond);

}
