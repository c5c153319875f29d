// The command table and the line executor.
#include "MacroCommands.h"
#include "MacroBlocks.h"

namespace Macro {

void MacroCommandTable::add(std::span<const MacroCommand> rows)
{
    for (const MacroCommand &row : rows)
        m_rows.insert(QString::fromLatin1(row.word), row);
}

const MacroCommand *MacroCommandTable::find(const QString &lowerWord) const
{
    const auto it = m_rows.constFind(lowerWord);
    return it == m_rows.constEnd() ? nullptr : &it.value();
}

const MacroCommandTable &StandardCommands()
{
    static const MacroCommandTable table = [] {
        MacroCommandTable t;
        t.add(VariableCommands());
        t.add(FlowCommands());
        return t;
    }();
    return table;
}

void ApplyCommand(MacroContext &ctx, const MacroCommand &row)
{
    MacroRun &run = ctx.run;
    if (row.guard == Guard::SystemSafe && !CheckFileProtection(ctx))
        return;
    switch (row.gate) {
    case Gate::None:
        break;
    case Gate::Active:
        if (!IsLineActive(run))
            return;
        break;
    case Gate::NotInIfOrCase:
    case Gate::NotInIf:
        if (!CheckNotInIfOrCase(run, row.gate == Gate::NotInIf))
            return;
        break;
    }
    if (row.guard == Guard::CurrentWindow && ctx.commands.currentWindowCheck) {
        run.MacroError = ctx.commands.currentWindowCheck(ctx);
        if (!run.MacroError.isEmpty())
            return;
    }
    if (row.args && !CheckArgCount(run, run.MacroWords, *row.args))
        return;
    row.handler(ctx);
}

void ExecuteLine(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    const QString &word = run.MacroWords.value(0);
    const QString lower = word.toLower();
    if (const MacroCommand *row = ctx.commands.find(lower)) {
        ApplyCommand(ctx, *row);
        return;
    }
    if (lower.startsWith(u'#'))
        return;
    if (run.MacroInGroup && ctx.commands.groupItem) {
        ctx.commands.groupItem(ctx);
        return;
    }
    run.MacroError = QStringLiteral("Unrecognised command: ") + word;
}

}
