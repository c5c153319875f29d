// libFuzzer target: any text goes through quote protection and then runs as one macro line, every word
// evaluated, without a crash and without a quote mark left or a table outgrown; run as the driver runs
// it, twice, the line does what it does when every word is read from its text.
#include "EditorBuffer.h"
#include "IMacroHost.h"
#include "MacroBlocks.h"
#include "MacroCommands.h"
#include "MacroValues.h"
#include "Macro.h"
#include "AppGlobals.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct Outcome {
    QStringList values;
    QString error;
    qint32 line = 0;
    int lastVar = 0;
    bool inIf = false, ifTrue = false;
    bool operator==(const Outcome &) const = default;
};

// The line run twice from the same start. `compiled` shows it as the driver does, so the second pass
// reads what the first one kept; without it every word is read from its text each time.
Outcome runTwice(const QString &line, bool compiled)
{
    AppGlobals g;
    g.Random.Randomize(1);
    g.SafeSystemBASIC = 1;
    QuietMacroHost host;
    EditorBuffer editor;
    MacroKeep keep;
    MacroRun run;
    Macro::LoadMacroText(run, QStringLiteral("dim $a\n") + line + QStringLiteral("\nlabel @a\n"));
    run.MacroLabels[1] = {QStringLiteral("@a"), 2};
    run.MacroVars[1] = {QString(), QStringLiteral("$a")};
    run.MacroVars[1].SetNumber(5);
    run.MacroVars[2] = {QStringLiteral("7"), QStringLiteral("$b")};
    run.MacroVarCount = 2;
    Macro::MacroContext ctx{run, keep, g, host, editor, Macro::TestRunSource, Macro::StandardCommands()};
    for (int pass = 0; pass < 2; ++pass) {
        run.MacroCurrentLine = 1;
        run.MacroError.clear();
        if (compiled) {
            Macro::RunProgramLine(ctx, 1);
        } else if (!run.MacroCodeLines[1].isEmpty()) {
            run.MacroWords = run.MacroCodeLines[1].split(u' ');
            run.MacroWordCount = int(run.MacroWords.size()) - 1;
            Macro::ExecuteLine(ctx);
        }
    }
    Outcome out{{}, run.MacroError, run.MacroCurrentLine, run.MacroLastVarIndex, run.MacroInIf, run.MacroIfTrue};
    for (int i = 1; i <= run.MacroVarCount; ++i)
        out.values << run.MacroVars[i].Name + u'=' + run.MacroVars[i].Value();
    return out;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Long enough for any real line, short enough for a quick run.
    if (size > 4096)
        return 0;
    MacroRun run;
    const QString text = Macro::ProtectQuotedText(run, QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (text.contains(u'"') || (!run.MacroError.isEmpty() && !text.isEmpty()))
        abort();
    run.MacroError.clear();

    AppGlobals g;
    // Words that start programs or touch files ask first, and the quiet host never says Continue.
    g.SafeSystemBASIC = 1;
    QuietMacroHost host;
    EditorBuffer editor;
    MacroKeep keep;
    const QString line = text.section(u'\n', 0, 0);
    run.MacroCodeLines = {QStringLiteral("dim $a"), line, QStringLiteral("label @a"), QString()};
    run.MacroLineCount = 3;
    run.MacroLabels[1] = {QStringLiteral("@a"), 2};
    run.MacroVars[1] = {QStringLiteral("5"), QStringLiteral("$a")};
    run.MacroVarCount = 1;
    run.MacroCurrentLine = 1;
    Macro::MacroContext ctx{run, keep, g, host, editor, Macro::TestRunSource, Macro::StandardCommands()};
    run.MacroWords = line.split(u' ');
    for (const QString &word : run.MacroWords) {
        Macro::EvaluateValue(ctx, word);
        run.MacroError.clear();
    }
    Macro::ExecuteLine(ctx);
    if (run.MacroVarCount > MacroTableSize || run.MacroCallDepth > MacroCallStackSize)
        abort();
    // What the driver keeps of a line must not change what it does. Tokens stay out: the clock and
    // the files they read may differ between the two runs.
    if (!line.contains(u'[') && runTwice(line, true) != runTwice(line, false))
        abort();
    return 0;
}
