// The command table and the line executor.
#include "MacroCommands.h"
#include "MacroBlocks.h"
#include "MacroErrors.h"
#include "MacroLevels.h"

#include <algorithm>

namespace Macro {

void MacroCommandTable::add(std::span<const MacroCommand> rows)
{
    for (const MacroCommand &row : rows)
        m_rows.insert_or_assign(QString::fromLatin1(row.word), row);
}

const MacroCommand *MacroCommandTable::find(const QString &lowerWord) const
{
    const auto it = m_rows.find(lowerWord);
    return it == m_rows.end() ? nullptr : &it->second;
}

QStringList MacroCommandTable::words() const
{
    QStringList words;
    for (const auto &[word, row] : m_rows)
        words << word;
    return words;
}

size_t MacroCommandTable::WordHash::operator()(const QString &word) const noexcept
{
    size_t h = 14695981039346656037ull;
    for (const QChar c : word)
        h = (h ^ c.unicode()) * 1099511628211ull;
    return h;
}

const MacroCommandTable &StandardCommands()
{
    static const MacroCommandTable table = [] {
        MacroCommandTable t;
        t.add(VariableCommands());
        t.add(FlowCommands());
        t.add(FileCommands());
        t.add(PathCommands());
        t.add(ByteCommands());
        t.add(ListCommands());
        t.add(AskCommands());
        t.add(RegistryCommands());
        t.add(ZipCommands());
        t.add(PauseCommands());
        t.add(LevelFileCommands());
        t.add(LevelMapCommands());
        t.add(GroupCommands());
        t.groupItem = GroupItemLine;
        t.add(WindowCommands());
        t.currentWindowCheck = CurrentWindowCheck;
        t.add(EditingCommands());
        t.add(OutputCommands());
        t.add(DisplayCommands());
        t.add(TextCommands());
        return t;
    }();
    return table;
}

bool PassesGuardsAndGate(MacroContext &ctx, const MacroCommand &row)
{
    MacroRun &run = ctx.run;
    if (row.guard == Guard::SystemSafe && !CheckFileProtection(ctx))
        return false;
    switch (row.gate) {
    case Gate::None:
        break;
    case Gate::Active:
        if (!IsLineActive(run))
            return false;
        break;
    case Gate::NotInIfOrCase:
    case Gate::NotInIf:
        if (!CheckNotInIfOrCase(run, row.gate == Gate::NotInIf))
            return false;
        break;
    }
    if (row.guard == Guard::CurrentWindow && ctx.commands.currentWindowCheck) {
        Fail(run, ctx.commands.currentWindowCheck(ctx));
        if (!run.MacroError.isEmpty())
            return false;
    }
    return true;
}

const MacroCommand *FindCommand(const MacroCommandTable &commands, const QString &word)
{
    // Programs mostly write their words in lower case: then the word itself is the key.
    const bool isLower = std::none_of(word.begin(), word.end(), [](QChar c) { return c.unicode() > 127 || (c >= u'A' && c <= u'Z'); });
    return commands.find(isLower ? word : word.toLower());
}

void ExecuteLine(MacroContext &ctx)
{
    ExecuteRow(ctx, FindCommand(ctx.commands, ctx.run.MacroWords.value(0)));
}

MacroLine *RunLineAsWritten(MacroContext &ctx, MacroLine &line)
{
    MacroRun &run = ctx.run;
    run.MacroWords.Show(line.words);
    run.MacroWordCount = int(line.words.size()) - 1;
    run.MacroRunningLine = &line;
    ExecuteRow(ctx, line.row);
    run.MacroRunningLine = nullptr;
    return CheckAfterLine;
}

void ExecuteRow(MacroContext &ctx, const MacroCommand *row)
{
    MacroRun &run = ctx.run;
    if (row) {
        ApplyCommand(ctx, *row);
        return;
    }
    const QString &word = run.MacroWords.value(0);
    if (word.startsWith(u'#'))
        return;
    if (run.MacroInGroup && ctx.commands.groupItem) {
        ctx.commands.groupItem(ctx);
        return;
    }
    Fail(run, UnknownCommandText + word);
}

}
