// What a person waits for in a long document of the main window, beside a bare QScintilla (with the
// properties lexer and a line-number margin, as a plain editor shows such a file) doing the same in
// the same run, turn about: a key typed in the middle of the text (the first keys after the open, and
// a long run of them), a caret walk down the lines, PageDown, and the open of the file. A key should
// cost the same in a million lines as in a thousand.
#include "ActivatedMainWindow.h"
#include "BesidePeer.h"
#include "FileReadAhead.h"
#include "FilesDocuments.h"
#include "ScriptedMessages.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <Qsci/qscilexerproperties.h>
#include <Qsci/qsciscintilla.h>
#include <benchmark/benchmark.h>

#include <map>

namespace {

// Lines as a graphics configuration holds them, CR LF as the game's own files have them.
const QByteArray &configurationText(int lines)
{
    static std::map<int, QByteArray> made;
    QByteArray &text = made[lines];
    if (text.isEmpty()) {
        text.reserve(qsizetype(lines) * 40);
        for (int i = 0; i < lines; ++i) {
            text += "custom_";
            text += QByteArray::number(i % 256 + 1);
            text += i % 5 == 0 ? ".moving.left:\t\t\tRocksCE.pcx\r\n" : ".moving.left.xpos:\t\t";
            if (i % 5 != 0) {
                text += QByteArray::number(i % 16 * 32);
                text += "\r\n";
            }
        }
    }
    return text;
}

// The bare editor stands for a plain editor, which tells assistive tools nothing while none listens:
// QScintilla's own accessible object counts the characters from the start of the file to the caret
// at every key and caret move (some 100 ms a key in the middle of a million lines).
QAccessibleInterface *plainAccessible(const QString &, QObject *object)
{
    if (object->metaObject() != &QsciScintilla::staticMetaObject)
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::EditableText);
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The main window with the file open in its first tab and a bare editor of the same size holding the
// same text, both shown, each caret at the middle line.
struct Beside : ActivatedMainWindow {
    using ActivatedMainWindow::folder;
    using ActivatedMainWindow::g;
    using ActivatedMainWindow::window;

    explicit Beside(int lines)
    {
        static const bool plain = (QAccessible::installFactory(plainAccessible), true);
        Q_UNUSED(plain);
        activate();
        const QByteArray &text = configurationText(lines);
        folder.write(QStringLiteral("set/graphicsinfo.conf"), text);
        path = folder.path() + QStringLiteral("set/graphicsinfo.conf");
        {
            // Read ahead into a document of its own, as the start reads the file it was given.
            FileReadAhead ahead(path, QsciEditor::DocumentMaker());
            g.CommandLineReadAhead = &ahead;
            Files::LoadFile(window->documents(), *window, path, true);
            g.CommandLineReadAhead = nullptr;
        }
        window->resize(1000, 760);
        window->show();
        editor = window->currentEditor();
        editor->setFocus();

        bare.setUtf8(true);
        bare.setLexer(&lexer);
        // Only the reports before a change, as a plain editor asks for: QScintilla turns the reports
        // after one into events for assistive tools, counting the characters from the start of the file.
        bare.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK,
                           QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE);
        bare.setMarginLineNumbers(0, true);
        bare.setMarginWidth(0, QStringLiteral("99999999"));
        bare.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(text.size()), text.constData());
        bare.resize(editor->size());
        bare.show();
        QTest::qWait(50);
        goTo(lines / 2);
    }
    void goTo(int line)
    {
        editor->SetSel({line, 0, line, 0});
        bare.setCursorPosition(line, 0);
        bare.ensureLineVisible(line);
        QApplication::processEvents();
        // Painted there, so that the lines in view are styled before any key is timed.
        editor->repaint();
        bare.repaint();
    }
    // A key into each, its paint and what it set off done; the milliseconds of each.
    std::pair<double, double> key(Qt::Key key)
    {
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(editor, key);
        QApplication::processEvents();
        const double ours = msSince(timer);
        timer.restart();
        QTest::keyClick(&bare, key);
        QApplication::processEvents();
        return {ours, msSince(timer)};
    }

    ScriptedMessages box;
    QString path;
    QsciEditor *editor = nullptr;
    QsciScintilla bare;
    QsciLexerProperties lexer;
};

// Lines of forty characters typed in the middle of the text.
void KeyInTheMiddle(benchmark::State &state)
{
    Beside f(int(state.range(0)));
    double ours = 0, peer = 0;
    int typed = 0;
    for (auto _ : state) {
        const auto [a, b] = f.key(++typed % 40 == 0 ? Qt::Key_Return : Qt::Key_X);
        ours += a;
        peer += b;
        state.SetIterationTime(a / 1000);
    }
    ReportBesidePeer(state, "key_ms", ours, "bare_qsci_ms", peer);
}
BENCHMARK(KeyInTheMiddle)->ArgName("lines")->Arg(1000)->Arg(100000)->Arg(1000000)->UseManualTime()
    ->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The first keys after the file opened, at its middle line, the bare editor's likewise: each editor's
// text buffer then has the room it was made with, and a buffer made to the brim grows at one of these
// keys, copying the whole text and its styles.
void FirstKeysInTheMiddle(benchmark::State &state)
{
    constexpr int keys = 20;
    double ours = 0, peer = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Beside f(int(state.range(0)));
        state.ResumeTiming();
        double a = 0, b = 0;
        for (int typed = 0; typed < keys; ++typed) {
            const auto [oursMs, peerMs] = f.key(Qt::Key_X);
            a += oursMs;
            b += peerMs;
        }
        ours += a / keys;
        peer += b / keys;
        state.SetIterationTime(a / keys / 1000);
    }
    ReportBesidePeer(state, "key_ms", ours, "bare_qsci_ms", peer);
}
BENCHMARK(FirstKeysInTheMiddle)->ArgName("lines")->Arg(1000000)->UseManualTime()->Unit(benchmark::kMicrosecond)
    ->Iterations(3);

// The caret walked down line by line, then back up, through the middle of a long text.
void CaretWalk(benchmark::State &state)
{
    Beside f(int(state.range(0)));
    double ours = 0, peer = 0;
    int step = 0;
    for (auto _ : state) {
        const auto [a, b] = f.key(step++ / 200 % 2 == 0 ? Qt::Key_Down : Qt::Key_Up);
        ours += a;
        peer += b;
        state.SetIterationTime(a / 1000);
    }
    ReportBesidePeer(state, "move_ms", ours, "bare_qsci_ms", peer);
}
BENCHMARK(CaretWalk)->ArgName("lines")->Arg(1000000)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// PageDown from the middle of the text; the figures are per thousand lines paged.
void PageDownPerThousandLines(benchmark::State &state)
{
    const int lines = int(state.range(0));
    Beside f(lines);
    const double pageLines = double(f.editor->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
    double ours = 0, peer = 0;
    int paged = 0;
    for (auto _ : state) {
        if (++paged % 2000 == 0) {
            state.PauseTiming();
            f.goTo(lines / 2);
            state.ResumeTiming();
        }
        const auto [a, b] = f.key(Qt::Key_PageDown);
        ours += a * 1000 / pageLines;
        peer += b * 1000 / pageLines;
        state.SetIterationTime(a * 1000 / pageLines / 1000);
    }
    ReportBesidePeer(state, "ms_per_1000_lines", ours, "bare_qsci_ms", peer);
    state.counters["lines_per_page"] = pageLines;
}
BENCHMARK(PageDownPerThousandLines)->ArgName("lines")->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The file opened in the first tab and painted, beside the bare editor reading the same file and
// painting it.
void OpenAMillionLines(benchmark::State &state)
{
    Beside f(1000);
    f.folder.write(QStringLiteral("set/million.conf"), configurationText(1000000));
    const QString path = f.folder.path() + QStringLiteral("set/million.conf");
    double ours = 0, peer = 0;
    for (auto _ : state) {
        Files::ClearTab(f.window->documents(), 0);
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        if (!Files::LoadFile(f.window->documents(), *f.window, path, false))
            state.SkipWithError("open failed");
        QApplication::processEvents();
        const double a = msSince(timer);
        {
            QsciScintilla bare;
            QsciLexerProperties lexer;
            bare.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK,
                               QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE);
            bare.resize(f.editor->size());
            bare.show();
            QApplication::processEvents();
            timer.restart();
            bare.setUtf8(true);
            bare.setLexer(&lexer);
            bare.setMarginLineNumbers(0, true);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                state.SkipWithError("read failed");
            const QByteArray bytes = file.readAll();
            bare.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(bytes.size()), bytes.constData());
            QApplication::processEvents();
            const double b = msSince(timer);
            ours += a;
            peer += b;
        }
        state.SetIterationTime(a / 1000);
    }
    ReportBesidePeer(state, "open_ms", ours, "bare_qsci_ms", peer);
}
BENCHMARK(OpenAMillionLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}
