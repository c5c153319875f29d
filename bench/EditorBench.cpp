// Load, colour and first paint of a 50,000-line graphicsinfo.conf in the editor adapter, beside the
// same file in a bare QsciScintilla with a built-in lexer; the ratio is the figure to watch.
#include "BesidePeer.h"
#include "EditorGlobals.h"
#include "QsciEditor.h"

#include <Qsci/qscilexerproperties.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Lines = 50000;

QStringList words(const char *stem, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("%1_%2").arg(QString::fromLatin1(stem)).arg(i);
    return list;
}

// Element blocks as real files have them: a head line, property lines, comments between blocks.
QByteArray graphicsInfo(const QStringList &elements, const QStringList &actions, const QStringList &properties)
{
    QByteArray text;
    int line = 0;
    for (int block = 0; line < Lines; ++block) {
        const QByteArray element = elements[block % elements.size()].toLatin1();
        const QByteArray action = actions[block % actions.size()].toLatin1();
        text += "# " + element + " " + QByteArray::number(block) + "\r\n";
        text += element + "." + action + ":\t\t\tRocksElements.pcx\r\n";
        line += 2;
        for (int p = 0; p < properties.size() && line < Lines; ++p, ++line)
            text += element + "." + action + "." + properties[p].toLatin1() + ":\t\t" + QByteArray::number(p * 32) + "\r\n";
    }
    return text;
}

struct Fixture {
    Fixture()
    {
        const QStringList elements = words("element", 800), actions = words("action", 40);
        const QStringList properties = {QStringLiteral("xpos"), QStringLiteral("ypos"), QStringLiteral("frames"),
                                        QStringLiteral("delay"), QStringLiteral("anim_mode")};
        EditorLanguage gfx;
        gfx.ElementWords = elements.join(u'\n') + u'\n';
        gfx.ActionWords = actions.join(u'\n') + u'\n';
        gfx.GfxComWords = properties.join(u'\n') + u'\n';
        gfx.SpecialWords = QStringLiteral("EDITOR\nPANEL\n");
        gfx.LineComment = QStringLiteral("#");
        gfx.Operators = QStringLiteral(".\n:");
        globals.RegisterLanguage(QStringLiteral("GFX"), gfx);
        path = dir.filePath(QStringLiteral("graphicsinfo.conf"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(graphicsInfo(elements, actions, properties));
    }
    QTemporaryDir dir;
    QString path;
    EditorGlobals globals;
};

double adapterMs(Fixture &f)
{
    QElapsedTimer timer;
    timer.start();
    QsciEditor editor(f.globals);
    editor.resize(900, 700);
    editor.SetLineNumbering(true);
    editor.SetLanguage(QStringLiteral("GFX"));
    editor.OpenFile(f.path);
    editor.show();
    const QPixmap painted = editor.grab();
    benchmark::DoNotOptimize(painted);
    return double(timer.nsecsElapsed()) / 1e6;
}

double bareMs(Fixture &f)
{
    QElapsedTimer timer;
    timer.start();
    QsciScintilla editor;
    QsciLexerProperties lexer;
    editor.resize(900, 700);
    editor.setUtf8(true);
    editor.setMarginLineNumbers(0, true);
    editor.setLexer(&lexer);
    QFile file(f.path);
    file.open(QIODevice::ReadOnly);
    editor.setText(QString::fromUtf8(file.readAll()));
    editor.show();
    const QPixmap painted = editor.grab();
    benchmark::DoNotOptimize(painted);
    return double(timer.nsecsElapsed()) / 1e6;
}

void LoadColourFirstPaint50kLines(benchmark::State &state)
{
    Fixture f;
    double adapter = 0, bare = 0;
    for (auto _ : state) {
        const double a = adapterMs(f);
        const double b = bareMs(f);
        adapter += a;
        bare += b;
        state.SetIterationTime(a / 1000);
    }
    ReportBesidePeer(state, "adapter_ms", adapter, "bare_qsci_ms", bare);
}
BENCHMARK(LoadColourFirstPaint50kLines)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Colouring a screenful deep in the file: what each scroll costs.
void ColourOneScreenDeepInTheFile(benchmark::State &state)
{
    Fixture f;
    QsciEditor editor(f.globals);
    editor.SetLanguage(QStringLiteral("GFX"));
    editor.OpenFile(f.path);
    const long start = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 40000L);
    const long end = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 40060L);
    for (auto _ : state)
        editor.recolor(int(start), int(end));
}
BENCHMARK(ColourOneScreenDeepInTheFile)->Unit(benchmark::kMicrosecond);

}
