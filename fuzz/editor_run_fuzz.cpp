// libFuzzer target: programs of editing, selection, output and file-loading words, made from the input,
// run on the QScintilla editor offscreen as the main window runs a package: one undo step around the
// driver's run. Between runs the user undoes and redoes, and searches with a pattern of the Find window,
// also on lines of 100,000 characters. An abort inside the editor component is a
// finding, and so is a run whose changes one undo and one redo do not take back and give again.
#include "EditorControl.h"
#include "IMacroHost.h"
#include "Macro.h"
#include "QsciEditor.h"
#include "AppGlobals.h"
#include "modLev.h"

#include "FuzzScratch.h"

#include <QApplication>
#include <QClipboard>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Documents the programs load and insert: each line end, mixed ones, none, and one that is missing.
const struct {
    const char *name;
    QByteArray bytes;
} documents[] = {
    {"crlf.txt", "first: 1\r\nsecond: 2\r\n\r\nend"},
    {"lf.txt", "a\nbb\nccc\n"},
    {"cr.txt", "one\rtwo\r"},
    {"mixed.txt", "x\r\ny\nz\rw"},
    {"empty.txt", ""},
    {"utf8.txt", "\xC3\xA9t\xC3\xA9\r\n\xE2\x82\xAC\r\n"},
    // Lines far longer than a recursive matcher survives, as a macro's print or a pasted text makes.
    {"long.txt", "start\r\n" + QByteArray(100000, 'a') + " b\xC3\xA9 " + QByteArray(50000, 'x') + "\r\n\r\nab ab\r\n"
                     + QByteArray(30000, 'b') + "a"},
};
unsigned long long programsRun = 0;

// A package of one stored "basic.txt": the archive library's compressor costs far more per run than
// the run itself, and the reader takes stored entries as the game's tools write them.
QByteArray storedPackage(const QByteArray &program)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : program) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    QByteArray out;
    const auto put = [&out](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += char((value >> (8 * i)) & 0xFF);
    };
    const QByteArray name = "basic.txt";
    const auto entry = [&](bool central) {
        put(central ? 0x02014b50u : 0x04034b50u, 4);
        if (central)
            put(20, 2);
        put(20, 2), put(0, 2), put(0, 2), put(0, 2), put(0x21, 2);  // version, flags, stored, 1980-01-01
        put(crc, 4), put(quint32(program.size()), 4), put(quint32(program.size()), 4);
        put(quint32(name.size()), 2), put(0, 2);
        if (central)
            put(0, 2), put(0, 2), put(0, 2), put(0, 4), put(0, 4);  // comment, disk, attributes, offset 0
        out += name;
    };
    entry(false);
    out += program;
    const quint32 directory = quint32(out.size());
    entry(true);
    const quint32 directorySize = quint32(out.size()) - directory;
    put(0x06054b50u, 4), put(0, 2), put(0, 2), put(1, 2), put(1, 2), put(directorySize, 4), put(directory, 4), put(0, 2);
    return out;
}

// Far more than the documents and words below make without repeated doubling.
constexpr qsizetype grownText = 256 * 1024;

constexpr int documentCount = int(std::size(documents)) + 1;  // the last one is missing

// Words that take no argument or a count.
const char *const plainWords[] = {
    "docstart", "docstartex", "docend", "docendex", "linestart", "linestartex", "lineend", "lineendex",
    "lineselect", "selectall", "unselect", "linedeleteright", "linedeleteleft", "cut", "cutappend", "linecut",
    "copy", "paste", "wordswap", "charswap", "lineclear", "delete", "backspace", "lineinsert", "lineinsertabove",
    "lineinsertbelow", "linedelete", "wordright", "wordleft", "wordrightex", "wordleftex", "blockdown", "blockup",
    "clear"};
const char *const countWords[] = {"cursorright", "cursorleft", "cursorrightex", "cursorleftex", "cursorup",
                                  "cursordown", "cursorupex", "cursordownex"};
const char *const texts[] = {"+", "ab", "[br]", "x[br]y[br]", "\"a b\"", "\xC3\xA9\xE2\x82\xAC", "[tab]", "[null]"};
const char *const fileWords[] = {"openfileload", "openfileinsert"};
// Patterns of the Find window, which macros never search with: runs of any length, an empty match, a
// line's ends, and one that needs more than the engine allows on a long line.
const char *const patterns[] = {".*", R"(a+\s)", "^(a|b)*$", "x*", R"(\b)", "(a|x)+\u00e9", "[^a]+$", "^"};

struct Program {
    QByteArray text;
    bool loads = false;  // a load empties the undo history, so the run cannot be undone
};

struct Run {
    Program program;
    int steps = 0;     // the user's undo and redo steps after it
    int search = -1;   // then a search of the Find window: a pattern and what is done with it
};

// The step just made: one undo gives `before` back, one redo the text it made.
void undoAndRedoStep(QsciEditor &editor, const QString &before)
{
    const QString after = editor.Text();
    editor.ExecuteCmd(EditorCommand::Undo);
    if (editor.Text() != before)
        abort();
    editor.ExecuteCmd(EditorCommand::Redo);
    if (editor.Text() != after)
        abort();
}

// Find Next, Find Previous or Replace All with a pattern, as the Find window runs them. Replace All is
// one step that undo takes back and redo gives again; no search crashes or leaves a fault unsaid.
void searchWithPattern(QsciEditor &editor, int search)
{
    EditorGlobals &globals = editor.Globals();
    globals.FindText = QString::fromUtf8(patterns[size_t(search) % std::size(patterns)]);
    globals.ReplaceText = QStringLiteral("<\\0>");
    globals.Options.regularExpression = true;
    const QString before = editor.Text();
    switch (search / int(std::size(patterns)) % 3) {
    case 0: editor.FindNext(true); break;
    case 1: editor.FindNext(false); break;
    default:
        if (editor.ReplaceAll(false) > 0)
            undoAndRedoStep(editor, before);
        else if (editor.Text() != before)
            abort();
    }
    if (editor.FindStoppedAtLine() > 0 && editor.FindError().isEmpty())
        abort();
    globals.Options.regularExpression = false;
}

// One word from the bytes at `at`, moving past the bytes it used.
void appendWord(Program &program, const uint8_t *data, size_t size, size_t &at, const QString &folder)
{
    const auto next = [&]() -> int { return at < size ? data[at++] : 0; };
    const int pick = next();
    QByteArray line;
    switch (pick % 8) {
    case 0:
    case 1:
    case 2: line = plainWords[size_t(next()) % std::size(plainWords)]; break;
    case 3:
        line = QByteArray(countWords[size_t(next()) % std::size(countWords)]) + ' ' + QByteArray::number(next() % 6 - 1);
        break;
    case 4: line = QByteArray("print ") + texts[size_t(next()) % std::size(texts)]; break;
    case 5: {
        const int document = next() % documentCount;
        const bool load = pick & 8;
        const QByteArray name = document < documentCount - 1 ? QByteArray(documents[document].name) : "missing.txt";
        line = QByteArray(fileWords[load ? 0 : 1]) + ' ' + (folder + u'/').toUtf8() + name;
        program.loads = program.loads || load;
        break;
    }
    case 6:
        line = "selectblock";
        for (int i = 0; i < 4; ++i)
            line += ' ' + QByteArray::number(next() % 5);
        break;
    default: {
        const char *words[] = {"findnext", "replaceall", "replaceselect", "gototextline", "openfilesave"};
        const int word = next() % int(std::size(words));
        line = words[word];
        if (word == 3)
            line += ' ' + QByteArray::number(next() % 6);
        else if (word == 4)
            line += ' ' + (folder + QStringLiteral("/saved.txt")).toUtf8();
        else
            line += QByteArray(" ") + texts[size_t(next()) % std::size(texts)] + (word > 0 ? " [br]" : "");
        break;
    }
    }
    program.text += line + "\r\n";
}

}

// Fontconfig's own allocations for the fonts Qt asked about stay until the process ends, as it means
// them to: no finding of ours, and at exit the leak check would take them for one.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The figure a long run reports: programs, not inputs, each input holding several.
    std::atexit([] { fprintf(stderr, "editor_run_fuzz: %llu programs run\n", programsRun); });
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed, nor the editor and the interpreter below: at exit Qt's own clean-up would run
    // over them, and libFuzzer takes a crash there for a finding of the last input.
    new QApplication(*argc, *argv);
    for (const auto &document : documents)
        WriteScratchFile(QString::fromLatin1(document.name), document.bytes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Long enough for a few runs of a few dozen words each.
    if (size > 512)
        return 0;
    const QString folder = ScratchFolder();
    // Runs of up to 24 words, each followed by as many of the user's undo and redo steps as a byte says.
    std::vector<Run> runs;
    for (size_t at = 0; at < size;) {
        Run run;
        const int words = 1 + data[at++] % 24;
        for (int i = 0; i < words && at < size; ++i)
            appendWord(run.program, data, size, at, folder);
        run.steps = at < size ? data[at++] % 4 : 0;
        // Half the bytes search, half do not.
        const int search = at < size ? data[at++] : 0;
        run.search = search % 2 ? search / 2 : -1;
        runs.push_back(std::move(run));
    }
    // Reproducing a finding: EDITOR_RUN_FUZZ_SHOW=1 prints the programs an input makes.
    static const bool show = qEnvironmentVariableIsSet("EDITOR_RUN_FUZZ_SHOW");
    if (show)
        for (const Run &run : runs)
            fprintf(stderr, "-- program, then %d undo/redo steps and search %d:\n%s", run.steps, run.search, run.program.text.constData());

    // One window's editor and interpreter for the process, as in the program.
    static AppGlobals &g = *new AppGlobals;
    g.SafeSystemBASIC = 0;
    static QuietMacroHost &host = *new QuietMacroHost;
    static MacroSession &session = *new MacroSession;
    static EditorGlobals &editorGlobals = *new EditorGlobals;
    static QsciEditor &editor = *new QsciEditor(editorGlobals);
    // The window's level lives as long as the window, as the main window's does.
    static modLev::LevelModule &level = *new modLev::LevelModule(QString(), folder + u'/');
    const QString package = folder + QStringLiteral("/run.qlb");
    // Every input starts from an empty clipboard, so a finding reproduces from its input alone.
    QClipboard &clipboard = *QApplication::clipboard();
    clipboard.clear();
    // The same runs on a document of each kind of line end, each loaded with no history.
    for (const char *start : {"empty.txt", "crlf.txt", "lf.txt", "cr.txt", "long.txt"}) {
        if (!editor.OpenFile(folder + u'/' + QLatin1String(start)).ok)
            abort();
        for (const auto &[program, steps, search] : runs) {
            // "paste, selectall, cutappend" doubles the text each run, as the user asked: past a size no
            // program of this harness reaches otherwise, the rest of the runs only measure the copying.
            if (editor.Text().size() > grownText || clipboard.text().size() > grownText)
                break;
            WriteScratchFile(QStringLiteral("run.qlb"), storedPackage(program.text));
            ++programsRun;
            const QString before = editor.Text();
            RunAsOneUndoStep(editor, [&] {
                Macro::RunMacro(session, {g, host, Macro::StandardCommands(), folder + u'/', &level}, editor, package);
            });
            if (!program.loads && editor.Text() != before)
                undoAndRedoStep(editor, before);
            for (int i = 0; i < steps; ++i)
                editor.ExecuteCmd(i % 2 ? EditorCommand::Redo : EditorCommand::Undo);
            if (search >= 0)
                searchWithPattern(editor, search);
        }
    }
    return 0;
}
