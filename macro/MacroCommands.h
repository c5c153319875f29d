// The command table: one row per word, and the one function that applies a row's guard, gate,
// argument rule and handler in that order.
#pragma once
#include "MacroChecks.h"
#include "MacroContext.h"

#include <QHash>
#include <unordered_map>
#include <optional>
#include <span>

namespace Macro {

// A handler checks its arguments, then works; a failure sets MacroError and returns.
using MacroHandler = void (*)(MacroContext &ctx);

// How the line's If and Case state applies to a word.
enum class Gate {
    None,           // the handler gates itself (If, Else, EndIf, Loop, ExitSub)
    Active,         // ordinary commands: nothing happens on an inactive line
    NotInIfOrCase,  // declaration and block words
    NotInIf,        // block words allowed inside a Case
};

// Checks made before the gate (the SystemSafe question) or before the argument rule (the current
// alias window).
enum class Guard { None, SystemSafe, CurrentWindow };

struct MacroCommand {
    const char *word;  // lower case
    MacroHandler handler;
    Gate gate = Gate::Active;
    Guard guard = Guard::None;
    std::optional<ArgRule> args;  // none: the handler counts its own arguments
    // The quick form of a word that loops run most: decodes the line's arguments at the pre-pass and
    // gives the step that runs them, or none when the line takes the general path. A quick step does
    // what the general path would, and hands the line to RunLineAsWritten where it cannot.
    MacroLineStep (*quick)(MacroLine &line) = nullptr;
};

// The words the executor knows. Each handler file exports its rows; a run uses one table.
class MacroCommandTable {
public:
    void add(std::span<const MacroCommand> rows);
    const MacroCommand *find(const QString &lowerWord) const;
    QStringList words() const;
    // A line whose word is no command, inside an open Group block.
    MacroHandler groupItem = nullptr;
    // The current alias window's check of Guard::CurrentWindow: an error text or "".
    QString (*currentWindowCheck)(MacroContext &ctx) = nullptr;

private:
    // Every executed line looks its word up here: a plain FNV-1a hash, as Qt's seeded string hash costs
    // more than the rest of a short line.
    struct WordHash {
        size_t operator()(const QString &word) const noexcept;
    };
    std::unordered_map<QString, MacroCommand, WordHash> m_rows;
};

// The rows of each handler file.
std::span<const MacroCommand> VariableCommands();
std::span<const MacroCommand> FlowCommands();
// Files, folders, bytes, lists, dialogs, registry and archives.
std::span<const MacroCommand> FileCommands();
std::span<const MacroCommand> PathCommands();
std::span<const MacroCommand> ByteCommands();
std::span<const MacroCommand> ListCommands();
std::span<const MacroCommand> AskCommands();
std::span<const MacroCommand> RegistryCommands();
std::span<const MacroCommand> ZipCommands();
std::span<const MacroCommand> PauseCommands();
std::span<const MacroCommand> WindowCommands();
// The check of Guard::CurrentWindow: the current alias window, in a session with a window system.
QString CurrentWindowCheck(MacroContext &ctx);
std::span<const MacroCommand> EditingCommands();
std::span<const MacroCommand> OutputCommands();
std::span<const MacroCommand> DisplayCommands();
std::span<const MacroCommand> TextCommands();

// Every word built so far.
const MacroCommandTable &StandardCommands();

// The row of a line's first word, chosen without regard to case; none when it is no command.
const MacroCommand *FindCommand(const MacroCommandTable &commands, const QString &word);
// Runs one line: MacroWords of the run, the first word chosen without regard to case ...
void ExecuteLine(MacroContext &ctx);
// ... or with its row already found (none: a comment, a group item or an unknown word).
void ExecuteRow(MacroContext &ctx, const MacroCommand *row);
// The general path of a driver's line: its words shown as MacroWords and the line as
// MacroRunningLine while its row runs (ExecuteRow). Quick steps are given their line instead.
// Any word may jump, fail or stop: CheckAfterLine.
MacroLine *RunLineAsWritten(MacroContext &ctx, MacroLine &line);
// The row's guards and gate, for the rows that have more than the gate of the line's If and Case.
bool PassesGuardsAndGate(MacroContext &ctx, const MacroCommand &row);
// The row's guard, gate, argument rule and handler, in that order. Inline for the driver, which
// applies it to every line; most words have no guard.
inline void ApplyCommand(MacroContext &ctx, const MacroCommand &row)
{
    MacroRun &run = ctx.run;
    if (row.guard != Guard::None || row.gate == Gate::NotInIfOrCase || row.gate == Gate::NotInIf) {
        if (!PassesGuardsAndGate(ctx, row))
            return;
    } else if (row.gate == Gate::Active && !IsLineActive(run)) {
        return;
    }
    if (row.args && !CheckArgCount(run, run.MacroWords, *row.args))
        return;
    row.handler(ctx);
}

}
