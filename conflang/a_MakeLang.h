// The keyword tables of the eight document modes and the texts of their editor languages.
#pragma once
#include "DocumentTabs.h"

#include <QString>

struct EditorLanguage;
struct ModeKeywords;
struct ModeLanguageTables;
struct ProgramPaths;

// Role of a word list in an editor language: "ele", "act", "gfx", "spe"; any other stores only.
void LoadKeywordSection(const ProgramPaths &paths, ModeKeywords &keywords, int list, EditorLanguage &language,
                        const QString &section, const QString &role);

// Fills KeywordArrays, ModeLanguages and GraphicComFlags from the lg_*.ini files in the data folder.
void BuildKeywordTables(const ProgramPaths &paths, ModeLanguageTables &tables);

// The language names in document-mode order, and the order in which they are registered.
QString LanguageNameForMode(DocumentMode mode);
inline const char *const LanguageRegistrationOrder[DocumentModeCount] = {"GFX", "SFX", "MUS", "LVL",
                                                                         "HLT", "HLA", "EDI", "TXT"};
