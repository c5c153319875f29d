// Load, colour and first paint of a 50,000-line graphicsinfo.conf in the editor adapter, beside the
// same file in a bare QsciScintilla with a built-in lexer; then Replace All, Find Next and a regular
// expression on a long line, each beside the bare component doing the same work as an editor over it
// does (SciTE's loop of target searches and replacements). The ratio is the figure to watch.
#include "BesidePeer.h"
#include "EditorGlobals.h"
#include "QsciEditor.h"

#include <Qsci/qscilexerproperties.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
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
    // The file shown in the editor as the program shows it: line numbers, the GFX colours.
    void showIn(QsciEditor &editor) const
    {
        editor.resize(900, 700);
        editor.SetLineNumbering(true);
        editor.SetLanguage(QStringLiteral("GFX"));
        editor.OpenFile(path);
        editor.show();
    }
    // The file's text, as the bare component is given it.
    QString text() const
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }
    QTemporaryDir dir;
    QString path;
    EditorGlobals globals;
};

// The bare component as SciTE drives it, the editor's size: UTF-8, a built-in lexer, and no change
// reports, which QScintilla turns into text for assistive tools counting from the file's start.
void setUpBare(QsciScintilla &bare, QsciLexerProperties &lexer)
{
    bare.resize(900, 700);
    bare.setUtf8(true);
    bare.setLexer(&lexer);
    bare.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0L);
}

double adapterMs(Fixture &f)
{
    QElapsedTimer timer;
    timer.start();
    QsciEditor editor(f.globals);
    f.showIn(editor);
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
    editor.setText(f.text());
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

// The bare component's Replace All, as SciTE makes it: one undo step of target searches and
// replacements, then the repaint. SciTE then puts the caret on the last replacement, which scrolls
// there and so colours every line from the first replacement on: `toLast` does that too.
double bareReplaceAllMs(QsciScintilla &editor, const QByteArray &find, const QByteArray &replacement, bool toLast)
{
    QElapsedTimer timer;
    timer.start();
    editor.SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, QsciScintillaBase::SCFIND_MATCHCASE);
    editor.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
    long at = 0, last = -1;
    for (;;) {
        editor.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(at), editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
        if (editor.SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET, static_cast<unsigned long>(find.size()), find.constData()) < 0)
            break;
        last = editor.SendScintilla(QsciScintillaBase::SCI_GETTARGETSTART);
        editor.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(replacement.size()), replacement.constData());
        at = editor.SendScintilla(QsciScintillaBase::SCI_GETTARGETEND);
    }
    editor.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
    if (toLast && last >= 0)
        editor.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(last), last);
    const QPixmap painted = editor.grab();
    benchmark::DoNotOptimize(painted);
    return double(timer.nsecsElapsed()) / 1e6;
}

// The 50,000-line file, shown, with some 7,100 keys "xpos:" made "x:", each editor from the file anew;
// the bare component both where it leaves its view and where SciTE takes it (ratio_to_last).
void ReplaceAllBesideBareQsci50kLines(benchmark::State &state)
{
    Fixture f;
    const QString text = f.text();
    QsciEditor editor(f.globals);
    editor.resize(900, 700);
    editor.SetLanguage(QStringLiteral("GFX"));
    editor.show();
    QsciScintilla bare;
    QsciLexerProperties lexer;
    setUpBare(bare, lexer);
    bare.show();
    f.globals.FindText = QStringLiteral("xpos:");
    f.globals.ReplaceText = QStringLiteral("x:");
    f.globals.Options = {true, false, false, false};
    double adapter = 0, peer = 0, peerToLast = 0;
    int replaced = 0;
    for (auto _ : state) {
        editor.OpenFile(f.path);
        editor.SetSel({0, 0, 0, 0});
        (void)editor.grab();
        bare.setText(text);
        (void)bare.grab();
        QElapsedTimer timer;
        timer.start();
        replaced = editor.ReplaceAll(false);
        const QPixmap painted = editor.grab();
        benchmark::DoNotOptimize(painted);
        const double a = double(timer.nsecsElapsed()) / 1e6;
        const double b = bareReplaceAllMs(bare, "xpos:", "x:", false);
        bare.setText(text);
        (void)bare.grab();
        const double c = bareReplaceAllMs(bare, "xpos:", "x:", true);
        adapter += a;
        peer += b;
        peerToLast += c;
        state.SetIterationTime(a / 1000);
    }
    state.counters["replaced"] = replaced;
    ReportBesidePeer(state, "adapter_ms", adapter, "bare_qsci_ms", peer);
    state.counters["bare_qsci_to_last_ms"] = peerToLast / double(state.iterations());
    state.counters["ratio_to_last"] = adapter / peerToLast;
}
BENCHMARK(ReplaceAllBesideBareQsci50kLines)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Page Down through the shown 50,000-line file, a key at a time, each page painted: the editor beside
// the bare component with a built-in lexer and the editor's font, per 1,000 lines passed.
void PageDownBesideBareQsci50kLines(benchmark::State &state)
{
    Fixture f;
    const QString text = f.text();
    QsciEditor editor(f.globals);
    f.showIn(editor);
    QsciScintilla bare;
    QsciLexerProperties lexer;
    QFont font(editor.FontName());
    font.setPointSizeF(editor.FontSize());
    lexer.setDefaultFont(font);
    lexer.setFont(font, -1);
    setUpBare(bare, lexer);
    bare.setMarginLineNumbers(0, true);
    bare.setText(text);
    bare.show();
    const auto pageDown = [](QWidget &widget, QsciScintillaBase &component) {
        const long before = component.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(&widget, Qt::Key_PageDown);
        const QPixmap painted = widget.grab();
        benchmark::DoNotOptimize(painted);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        const long passed = component.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE) - before;
        if (passed <= 0)
            component.SendScintilla(QsciScintillaBase::SCI_DOCUMENTSTART);
        return std::pair{ms, passed};
    };
    double adapter = 0, peer = 0;
    long adapterLines = 0, peerLines = 0;
    for (auto _ : state) {
        const auto [a, aLines] = pageDown(editor, editor);
        const auto [b, bLines] = pageDown(bare, bare);
        adapter += a;
        peer += b;
        adapterLines += std::max(aLines, 1L);
        peerLines += std::max(bLines, 1L);
        state.SetIterationTime(a / 1000);
    }
    state.counters["adapter_ms_per_1000_lines"] = adapter * 1000 / double(adapterLines);
    state.counters["bare_qsci_ms_per_1000_lines"] = peer * 1000 / double(peerLines);
    state.counters["ratio"] = (adapter / double(adapterLines)) / (peer / double(peerLines));
}
BENCHMARK(PageDownBesideBareQsci50kLines)->UseManualTime()->Unit(benchmark::kMillisecond);

// Find Next after an edit in the 50,000-line file: a key typed at the top, then the next "anim_mode"
// from the caret, around the end when none is left.
void FindNextAfterAnEditBesideBareQsci50kLines(benchmark::State &state)
{
    Fixture f;
    const QString text = f.text();
    QsciEditor editor(f.globals);
    editor.OpenFile(f.path);
    QsciScintilla bare;
    bare.setUtf8(true);
    bare.setText(text);
    bare.SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0L);
    f.globals.FindText = QStringLiteral("anim_mode");
    f.globals.Options = {false, false, true, false};
    const QByteArray find = "anim_mode";
    bare.SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, 0L);
    double adapter = 0, peer = 0;
    for (auto _ : state) {
        editor.InsertText(QStringLiteral("x"), 0, 0);
        bare.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, "x");
        QElapsedTimer timer;
        timer.start();
        editor.FindNext(true);
        const double a = double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        long from = bare.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
        for (int pass = 0; pass < 2; ++pass) {
            bare.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), bare.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
            if (bare.SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET, static_cast<unsigned long>(find.size()), find.constData()) >= 0) {
                bare.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(bare.SendScintilla(QsciScintillaBase::SCI_GETTARGETSTART)),
                                   bare.SendScintilla(QsciScintillaBase::SCI_GETTARGETEND));
                break;
            }
            from = 0;
        }
        const double b = double(timer.nsecsElapsed()) / 1e6;
        adapter += a;
        peer += b;
        state.SetIterationTime(a / 1000);
    }
    ReportBesidePeer(state, "adapter_ms", adapter, "bare_qsci_ms", peer);
}
BENCHMARK(FindNextAfterAnEditBesideBareQsci50kLines)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A regular expression on one line of 100,000 characters, found from the line's start: the editor's
// own engine beside the component's.
void RegexFindOnALongLineBesideBareQsci(benchmark::State &state)
{
    const QString text = QStringLiteral("first\n") + QString(100000, u'a') + QStringLiteral(" end\nlast");
    EditorGlobals globals;
    QsciEditor editor(globals);
    editor.SetText(text);
    QsciScintilla bare;
    bare.setUtf8(true);
    bare.setText(text);
    globals.FindText = QStringLiteral("[a]+ end");
    globals.Options = {false, false, false, true};
    const QByteArray find = "[a]+ end";
    bare.SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, QsciScintillaBase::SCFIND_REGEXP);
    double adapter = 0, peer = 0;
    for (auto _ : state) {
        editor.SetSel({0, 0, 0, 0});
        QElapsedTimer timer;
        timer.start();
        if (!editor.FindNext(true))
            state.SkipWithError("not found");
        const double a = double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        bare.SendScintilla(QsciScintillaBase::SCI_TARGETWHOLEDOCUMENT);
        if (bare.SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET, static_cast<unsigned long>(find.size()), find.constData()) < 0)
            state.SkipWithError("the component found none");
        const double b = double(timer.nsecsElapsed()) / 1e6;
        adapter += a;
        peer += b;
        state.SetIterationTime(a / 1000);
    }
    ReportBesidePeer(state, "adapter_ms", adapter, "bare_qsci_ms", peer);
}
BENCHMARK(RegexFindOnALongLineBesideBareQsci)->UseManualTime()->Unit(benchmark::kMicrosecond);

}
