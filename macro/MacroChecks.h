// The checks that command lines and the pre-pass apply: argument counts, name sigils, block gates
// and name look-ups.
#pragma once
#include "MacroState.h"

namespace Macro {

// The argument rule of a command word: how many arguments and how long they must be.
struct ArgRule {
    int count = 0;
    bool longWords = false;    // every argument longer than two characters, not one
    bool allowMore = false;    // no maximum
    bool commandOnly = false;  // only the command word is looked at
};

// The rule of the words whose arguments are only counted (one-character values pass); "long" words
// use ArgRule{n}.
constexpr ArgRule CountOnly(int count, bool allowMore = false) { return ArgRule{count, false, allowMore, true}; }

// words[0] is the command word. Fewer arguments than the count, more (unless allowMore), or an
// argument too short set MacroError. Inline for the running line's words, whose rules are checked once:
// every counted line of a loop asks again.
bool CheckArgCountOnce(MacroRun &run, const QStringList &words, const ArgRule &rule);
constexpr quint16 ArgRuleKey(const ArgRule &rule)
{
    return quint16(1 + (rule.count << 3 | rule.longWords << 2 | rule.allowMore << 1 | rule.commandOnly));
}
inline bool CheckArgCount(MacroRun &run, const QStringList &words, const ArgRule &rule)
{
    const MacroLine *line = run.MacroRunningLine;
    if (line && &words == &line->words) {
        const quint16 key = ArgRuleKey(rule);
        if (line->rulesHeld[0] == key || line->rulesHeld[1] == key)
            return true;
    }
    return CheckArgCountOnce(run, words, rule);
}
// The rule on words that never change, as the pre-pass checks it: no error stored.
bool ArgRuleHolds(const QStringList &words, const ArgRule &rule);
// A variable name starts with "$" or "?", a label name with "@"; with allowBrackets a "[...]" token
// passes too.
bool CheckNameSigil(MacroRun &run, const QString &name, bool isLabel, bool allowBrackets);
// Refuses block and declaration words inside an open If, and inside an open Case unless allowInCase.
bool CheckNotInIfOrCase(MacroRun &run, bool allowInCase);
// False inside an If branch whose condition is false or a Case without a matching branch.
inline bool IsLineActive(const MacroRun &run)
{
    return (!run.MacroInCase || run.MacroCaseMatched) && (!run.MacroInIf || run.MacroIfTrue);
}

enum class NameTable { Variables, Labels, Groups };
// Index from 1 of the name compared without regard to case; 0 when absent. The tables are filled
// from slot 1 without gaps, so the first empty name ends the search.
int FindName(const MacroRun &run, const QString &name, NameTable table);

}
