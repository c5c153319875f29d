// Test-only command words.
#include "MacroTestRows.h"
#include "EditorControl.h"
#include "IMacroHost.h"
#include "MacroBlocks.h"
#include "MacroErrors.h"
#include "MacroValues.h"
#include "MiscFunctions.h"

namespace {

using namespace Macro;

// Adds words to the language's command table that let a test watch a run from inside. Each handler
// gets the running context, reads its arguments from MacroWords after the command word at index 0,
// and leaves its effect in the editor, the host or the run's state. TestCommands appends the rows
// to its own copy of the standard table, so both sets work in one run.
QString arguments(const MacroRun &run)
{
    return MiscFunctions::BarsToSpaces(run.MacroWords.mid(1).join(u' '));
}

// Each argument's value, blanks restored.
void show(MacroContext &ctx)
{
    // Collected first and written after the loop, so an error in the last word leaves no half line
    // in the editor.
    QStringList values;
    for (const QString &word : ctx.run.MacroWords.mid(1)) {
        values << MiscFunctions::BarsToSpaces(EvaluateValue(ctx, word));
        if (!ctx.run.MacroError.isEmpty())
            return;
    }
    ctx.editor.AppendText(values.join(u' ') + u'\n');
}
void out(MacroContext &ctx) { ctx.editor.AppendText(arguments(ctx.run) + u'\n'); }
void fail(MacroContext &ctx) { Fail(ctx, arguments(ctx.run)); }
void ifFalse(MacroContext &ctx)
{
    // SkipFalseIf gets nothing but the context, so the false If must be in the run's state before
    // the scan.
    ctx.run.MacroInIf = true;
    ctx.run.MacroIfTrue = false;
    SkipFalseIf(ctx);
}
void caseNone(MacroContext &ctx)
{
    // No scan here: these flags alone keep the following lines from running until endcase.
    ctx.run.MacroInCase = true;
    ctx.run.MacroCaseMatched = false;
}
void safe(MacroContext &ctx) { ctx.editor.AppendText(QStringLiteral("safe\n")); }
void disable(MacroContext &ctx) { ctx.host.setRunWindowEnabled(false); }
void setFont(MacroContext &ctx)
{
    ctx.editor.SetFontName(QStringLiteral("Changed"));
    ctx.editor.SetFontSize(31);
}

const MacroCommand Rows[] = {
    {"show", show, Gate::Active, Guard::None, ArgRule{0, false, true, true}},
    {"out", out, Gate::Active, Guard::None, ArgRule{0, false, true, true}},
    {"fail", fail, Gate::Active, Guard::None, ArgRule{1, false, true, true}},
    {"iffalse", ifFalse, Gate::NotInIfOrCase, Guard::None, ArgRule{0}},
    {"casenone", caseNone, Gate::NotInIfOrCase, Guard::None, ArgRule{0}},
    {"safe", safe, Gate::Active, Guard::SystemSafe, ArgRule{0}},
    {"disable", disable, Gate::Active, Guard::None, ArgRule{0}},
    {"setfont", setFont, Gate::Active, Guard::None, ArgRule{0}},
};

}

Macro::MacroCommandTable TestCommands()
{
    MacroCommandTable table = StandardCommands();
    table.add(Rows);
    return table;
}
