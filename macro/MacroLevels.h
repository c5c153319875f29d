// What the level words share: the loaded level, argument values, the cell width check and the filter.
#pragma once
#include "MacroCommands.h"
#include "MacroWords.h"
#include "modLev.h"

namespace Macro {

// The run's level when one is loaded; otherwise MacroError = refusal and nullptr.
modLev::LevelModule *LoadedLevel(MacroContext &ctx, const QString &refusal);
// Argument i as TextArgument gives it; "" when the evaluation set MacroError.
QString LevelArgText(MacroContext &ctx, int i);
// An element the word would write must fit the loaded level's cell width; else MacroError names
// word, value and range.
bool ElementFits(MacroContext &ctx, const modLev::LevelModule &m, const char *word, qint64 value);
// The run's filter (LevFilterGroup, LevFilterElement) with a sense, its group's items as numbers.
modLev::CellFilter RunFilter(const MacroRun &run, int sense);

std::span<const MacroCommand> LevelFileCommands();
std::span<const MacroCommand> LevelMapCommands();
std::span<const MacroCommand> GroupCommands();
// A line inside a Group block whose word is no command: an item of the newest group.
void GroupItemLine(MacroContext &ctx);

}
