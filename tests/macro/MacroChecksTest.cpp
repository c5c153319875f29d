// The line checks: argument rules, name sigils, block gates and name look-ups.
#include "MacroChecks.h"

#include <gtest/gtest.h>

namespace {

using namespace Macro;

// One line and the rule it is held against. The rule's values go by position: the number of
// arguments without the command word, then whether words must be long, whether more are allowed,
// and whether only the command word is measured.
struct ArgCase {
    const char *name;
    QStringList words;
    ArgRule rule;
    QString error;  // "" when the line passes
};

class CheckArgCountCases : public testing::TestWithParam<ArgCase> {};

TEST_P(CheckArgCountCases, RefusesWithItsText)
{
    MacroRun run;
    const ArgCase &c = GetParam();
    // The expected return value is derived from the error text, so a case can't describe a refusal
    // without a message.
    EXPECT_EQ(CheckArgCount(run, c.words, c.rule), c.error.isEmpty());
    EXPECT_EQ(run.MacroError, c.error);
}

const QString Missing = QStringLiteral("Missing command or value in this line.");

// An ordinary argument needs two characters after trimming, so " $ " counts as one and fails; with
// long words ab fails and abc passes. The one-letter command x passes in that case, so the length
// rule falls on the arguments. Too many words are reported before a short one: x a b breaks both
// rules under a maximum of 1 but gets the count message.
INSTANTIATE_TEST_SUITE_P(
    Rules, CheckArgCountCases,
    testing::Values(ArgCase{"exact", {"dim", "$a"}, {1}, ""},
                    ArgCase{"too_few", {"dim"}, {1}, Missing},
                    ArgCase{"too_many", {"dim", "$a", "$b"}, {1}, "Too many commands in this line! Maximum is 1"},
                    ArgCase{"more_allowed", {"out", "$a", "$b", "$c"}, {1, false, true}, ""},
                    ArgCase{"lone_sigil_too_short", {"dim", "$"}, {1}, Missing},
                    ArgCase{"blank_padded_word_trimmed", {"dim", " $ "}, {1}, Missing},
                    ArgCase{"long_words_need_three", {"x", "ab"}, {1, true}, Missing},
                    ArgCase{"long_words_pass", {"x", "abc"}, {1, true}, ""},
                    ArgCase{"command_only_ignores_short_arguments", {"x", "a"}, {1, false, false, true}, ""},
                    ArgCase{"command_only_empty_word", {"", "ab"}, {1, false, false, true}, Missing},
                    ArgCase{"count_checked_before_length", {"x", "a", "b"}, {1}, "Too many commands in this line! Maximum is 1"}),
    [](const testing::TestParamInfo<ArgCase> &info) { return std::string(info.param.name); });

TEST(CheckNameSigil, VariablesLabelsAndTokens)
{
    MacroRun run;
    EXPECT_TRUE(CheckNameSigil(run, "$a", false, false));
    EXPECT_TRUE(CheckNameSigil(run, "?g", false, false));
    EXPECT_FALSE(CheckNameSigil(run, "@a", false, false));
    EXPECT_EQ(run.MacroError, "Missing $ or ? in variable name.");
    EXPECT_FALSE(CheckNameSigil(run, "$a", true, false));
    EXPECT_EQ(run.MacroError, "Missing @ in Label name.");
    // Cleared so that the emptiness check after the token call can't be upset by the label
    // refusal. A token needs its closing bracket: [tab is refused even where tokens are allowed.
    run.MacroError.clear();
    EXPECT_TRUE(CheckNameSigil(run, "[tab]", false, true));
    EXPECT_TRUE(run.MacroError.isEmpty());
    EXPECT_FALSE(CheckNameSigil(run, "[tab", false, true));
}

TEST(CheckNotInIfOrCase, IfRefusedAlwaysCaseUnlessAllowed)
{
    MacroRun run;
    EXPECT_TRUE(CheckNotInIfOrCase(run, false));
    run.MacroInCase = true;
    EXPECT_TRUE(CheckNotInIfOrCase(run, true));
    EXPECT_FALSE(CheckNotInIfOrCase(run, false));
    EXPECT_EQ(run.MacroError, "Can't have this command inside a Case statement");
    // MacroInCase is still true here. Passing true lets the Case through, so the message must come
    // from the If, which no argument can permit.
    run.MacroInIf = true;
    EXPECT_FALSE(CheckNotInIfOrCase(run, true));
    EXPECT_EQ(run.MacroError, "Can't have this command inside an If statement");
}

// The two blocks are judged together: a true If doesn't help while the Case around the line is
// unmatched, and the line becomes active only when each open block lets it through.
TEST(IsLineActive, FalseIfOrUnmatchedCase)
{
    MacroRun run;
    EXPECT_TRUE(IsLineActive(run));
    run.MacroInIf = true;
    EXPECT_FALSE(IsLineActive(run));
    run.MacroIfTrue = true;
    EXPECT_TRUE(IsLineActive(run));
    run.MacroInCase = true;
    EXPECT_FALSE(IsLineActive(run));
    run.MacroCaseMatched = true;
    EXPECT_TRUE(IsLineActive(run));
}

// Slots count from 1, which leaves 0 free to mean not found. Slot 3 has no name, so the search
// ends there and $after_gap in slot 4 gives 0. Names must therefore be filled without gaps. Labels
// and variables are searched in separate tables.
TEST(FindName, IgnoresCaseNeedsTheSigilAndStopsAtTheFirstGap)
{
    MacroRun run;
    run.MacroVars[1].Name = "$count";
    run.MacroVars[2].Name = "$b";
    run.MacroVars[4].Name = "$after_gap";
    EXPECT_EQ(FindName(run, "$Count", NameTable::Variables), 1);
    EXPECT_EQ(FindName(run, "count", NameTable::Variables), 0);
    EXPECT_EQ(FindName(run, "$after_gap", NameTable::Variables), 0);
    run.MacroLabels[1].Name = "@Start";
    EXPECT_EQ(FindName(run, "@START", NameTable::Labels), 1);
    EXPECT_EQ(FindName(run, "$count", NameTable::Labels), 0);
}

}
