// The macro language's words as basic.ini lists them: the macro editor's command list and its "mac"
// editor language.
#pragma once
#include "EditorGlobals.h"

#include <QStringList>
#include <array>

struct ProgramPaths;

// Same order as the sections of basic.ini and the rows of the command list.
enum MacroWordSection { macBASIC, macSTATIC, macOP, macVARY, macTEXT };
constexpr int MacroWordSectionCount = 5;

using MacroWordSections = std::array<QStringList, MacroWordSectionCount>;

// Each section's entries "1" to its "count", trimmed.
MacroWordSections ReadMacroWords(const ProgramPaths &g);

// The command list: a header row before each part, an empty row between parts; the operators and
// the function prefixes share one part.
QStringList CommandListRows(const MacroWordSections &words);
// A header row is not inserted into the program.
bool IsCommandListHeader(const QString &row);

// One word class a section: commands, system values, function prefixes and argument words as words
// (brackets and colons are not part of a word the colouring sees), the operators as operators;
// "#" starts a comment.
EditorLanguage MacroEditorLanguage(const MacroWordSections &words);
