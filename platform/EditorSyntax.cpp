// One pass over a line's bytes: the comment marker ends the line, operators and words take their
// classes, a word made of digits only is a number.
#include "EditorSyntax.h"

#include <algorithm>
#include <cstring>

namespace {

// The prefix is never empty.
bool startsWith(const char *bytes, int length, const QByteArray &prefix)
{
    // The length test comes first: it keeps both the first-byte test and the memcmp inside the
    // line.
    return prefix.size() <= length && bytes[0] == prefix[0]
        && std::memcmp(bytes + 1, prefix.constData() + 1, size_t(prefix.size() - 1)) == 0;
}

void append(std::vector<SyntaxRun> &runs, int length, SyntaxStyle style)
{
    // Extending the last run keeps neighbours of one style merged, and the run lengths still add
    // up to the bytes consumed.
    if (!runs.empty() && runs.back().style == style)
        runs.back().length += length;
    else
        runs.push_back({length, style});
}

// Digits are tested before the lists, so "12" is a number even if a list holds it, while "12a" is
// looked up as a word.
SyntaxStyle wordStyle(const CompiledLanguage &language, const char *bytes, int length)
{
    bool digits = true;
    for (int i = 0; i < length && digits; ++i)
        digits = bytes[i] >= '0' && bytes[i] <= '9';
    if (digits)
        return SyntaxStyle::Number;
    // The folded copy sits on the stack, so a lookup allocates nothing; a word of more than 128
    // bytes is Normal without a lookup.
    char folded[128];
    if (length > int(sizeof folded))
        return SyntaxStyle::Normal;
    // Must fold exactly as FoldWord does, since that made the keys.
    for (int i = 0; i < length; ++i)
        folded[i] = (bytes[i] >= 'A' && bytes[i] <= 'Z') ? char(bytes[i] - 'A' + 'a') : bytes[i];
    const auto found = language.words.find(std::string_view(folded, size_t(length)));
    return found == language.words.end() ? SyntaxStyle::Normal : found->second;
}

}

// Appends to runs without clearing them. At each position the comment marker is tried first, then
// operators, then words. With "=" as an operator and x in no list, "x=10" gives Normal 1, Operator
// 1, Number 2.
void StyleLine(const CompiledLanguage *language, const char *bytes, int length, std::vector<SyntaxRun> &runs)
{
    if (length <= 0)
        return;
    if (!language) {
        append(runs, length, SyntaxStyle::Normal);
        return;
    }
    // The marker's first byte is looked at before the whole marker: most bytes start none.
    const int commentLead = language->lineComment.isEmpty() ? -1 : static_cast<unsigned char>(language->lineComment[0]);
    int i = 0;
    while (i < length) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == commentLead && startsWith(bytes + i, length - i, language->lineComment)) {
            append(runs, length - i, SyntaxStyle::Comment);
            return;
        }
        // The table only says that some operator starts with this byte. If none matches in full,
        // the byte falls through to the word test below.
        if (language->operatorStart[c]) {
            const auto op = std::find_if(language->operators.cbegin(), language->operators.cend(),
                                         [&](const QByteArray &o) { return startsWith(bytes + i, length - i, o); });
            if (op != language->operators.cend()) {
                append(runs, int(op->size()), SyntaxStyle::Operator);
                i += int(op->size());
                continue;
            }
        }
        // The first byte is taken whatever it is, so the loop always advances. A word then stops
        // before a byte that could start an operator, even if that byte is also a word byte, so
        // that the operator test sees it next.
        int end = i + 1;
        if (language->wordByte[c]) {
            while (end < length && language->wordByte[static_cast<unsigned char>(bytes[end])]
                   && !language->operatorStart[static_cast<unsigned char>(bytes[end])])
                ++end;
            append(runs, end - i, wordStyle(*language, bytes + i, end - i));
        } else {
            append(runs, 1, SyntaxStyle::Normal);
        }
        i = end;
    }
}
