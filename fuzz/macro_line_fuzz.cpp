// libFuzzer target: any text goes through quote protection and then runs as one macro line, every word
// evaluated, without a crash and without a quote mark left or a table outgrown.
#include "EditorBuffer.h"
#include "IMacroHost.h"
#include "MacroBlocks.h"
#include "MacroCommands.h"
#include "MacroValues.h"
#include "a__Variables.h"

#include <cstdint>
#include <cstdlib>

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
    return 0;
}
