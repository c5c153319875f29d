// Colouring of one line of a configuration text: comments, operators, numbers and the words of the
// language's four lists. Shared by the editor's lexer and its tests.
#pragma once
#include "EditorGlobals.h"

#include <vector>

struct SyntaxRun {
    int length;  // in bytes
    SyntaxStyle style;
};

// Styles `length` bytes of UTF-8 text holding no line end; adjacent runs of one style are merged.
// Without a language everything is Normal.
void StyleLine(const CompiledLanguage *language, const char *bytes, int length, std::vector<SyntaxRun> &runs);
