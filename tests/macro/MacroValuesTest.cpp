// Operands, parenthesised operations, Set arithmetic, the numeric test and the group helpers.
#include "FakeMacroHost.h"
#include "MacroValues.h"

#include <gtest/gtest.h>

namespace {

using namespace Macro;

// Checks how macro text becomes values: evaluation of words and parenthesised operations, Set
// arithmetic, number reading, and the lookup and copying of groups. Most tables go through
// parameterised tests, where rowName turns each row's name into the test's name, so names must be
// unique within a table and hold only letters, digits and underscores. The helpers report a
// refusal by writing MacroError into the run, so a test that continues after an expected refusal
// clears it first.
std::string rowName(const char *name) { return name; }

// A rig with the variables $num = "5", $txt = "abc", $empty = "" and the group ?vowels (a e i o u).
struct ValueRig : MacroRig {
    // Fills slots 1 to 3, as the count is raised before it serves as an index; $txt therefore sits
    // in slot 2, which the GetVarValue test relies on. A slot takes its value first and its name
    // second, the reverse of the pairs here.
    ValueRig()
    {
        MacroRun &r = session.run;
        for (const auto &[name, value] : {std::pair{"$num", "5"}, {"$txt", "abc"}, {"$empty", ""}})
            r.MacroVars[++r.MacroVarCount] = {QString::fromLatin1(value), QString::fromLatin1(name)};
        addGroup(QStringLiteral("?vowels"), {"a", "e", "i", "o", "u"});
    }
    // Returns the new group's index, which is right as long as the list and the count grow
    // together. Index 0 is not a usable group: ?vowels is 1 and the next one added is 2. The last
    // list runs parallel to the items and names the sub group each came from; here the sources are
    // empty.
    int addGroup(const QString &name, const QStringList &items)
    {
        MacroRun &r = session.run;
        r.MacroGroups.append({name, items, QStringList(items.size(), QString())});
        return ++r.MacroGroupCount;
    }
};

struct EvalCase {
    const char *name;
    QString expression, value, error;
};

class EvaluateValueCases : public testing::TestWithParam<EvalCase> {};

TEST_P(EvaluateValueCases, GivesValueAndError)
{
    ValueRig rig;
    MacroContext ctx = rig.context();
    const EvalCase &c = GetParam();
    const QString value = EvaluateValue(ctx, c.expression);
    EXPECT_EQ(rig.session.run.MacroError, c.error);
    // The value is compared just for rows without an error, so what EvaluateValue returns beside
    // an error is left open.
    if (c.error.isEmpty()) {
        EXPECT_EQ(value, c.value);
    }
}

// The operator to split at is picked by rank, not by position: slash before minus, minus before
// plus. (-7/2) is -7 / 2 = -3.5, cut to -3, while (-5+3) splits at the minus and leaves the text
// 5+3 on the right, and subtracting text gives 0. In ((2*3)+4) the inner star is taken before the
// outer plus, giving 0 where ordinary arithmetic gives 10. (1+2+3) adds its first two pieces and
// drops the third. Results outside 32 bits and division by zero share OverflowText.
INSTANTIATE_TEST_SUITE_P(
    Groups, EvaluateValueCases,
    testing::Values(EvalCase{"divide_truncates", "(10/3)", "3", ""},
                    EvalCase{"slash_wins_over_minus", "(-7/2)", "-3", ""},
                    EvalCase{"star_with_negative_operand", "(5*-3)", "-15", ""},
                    EvalCase{"minus_wins_over_plus", "(-5+3)", "0", ""},
                    EvalCase{"leading_plus", "(+5)", "5", ""},
                    EvalCase{"texts_join", "(abc+xyz)", "abcxyz", ""},
                    EvalCase{"texts_subtract_to_zero", "(abc-xyz)", "0", ""},
                    EvalCase{"no_parentheses_is_literal", "abc+xyz", "abc+xyz", ""},
                    EvalCase{"third_piece_ignored", "(1+2+3)", "3", ""},
                    EvalCase{"missing_operand", "(5+)", "5", ""},
                    EvalCase{"nested_rising", "((2+3)*4)", "20", ""},
                    EvalCase{"nested_split_at_star", "((2*3)+4)", "0", ""},
                    EvalCase{"variables", "($num*$num)", "25", ""},
                    EvalCase{"variable_case_ignored", "$NUM", "5", ""},
                    EvalCase{"undeclared", "$nope", "", "The variable: $nope has not been dimmed"},
                    EvalCase{"undeclared_inside_group", "(1+$nope)", "", "The variable: $nope has not been dimmed"},
                    EvalCase{"sum_overflows", "(2147483647+1)", "", OverflowText},
                    EvalCase{"smallest_by_minus_one", "(-2147483648/-1)", "", OverflowText},
                    EvalCase{"divide_by_zero", "(1/0)", "", OverflowText},
                    EvalCase{"group_without_key_is_text", "?vowels", "?vowels", ""},
                    EvalCase{"label_is_text", "@top", "@top", ""}),
    [](const auto &info) { return rowName(info.param.name); });

// op joins the operator and its operand: "+1" is taken apart into the character + and the text 1.
struct SetCase {
    const char *name;
    QString before, op, after, error;
};

class ApplySetOperatorCases : public testing::TestWithParam<SetCase> {};

TEST_P(ApplySetOperatorCases, StoresOrKeeps)
{
    MacroRun run;
    run.MacroVars[1] = {GetParam().before, QStringLiteral("$v")};
    run.MacroVarCount = 1;
    const SetCase &c = GetParam();
    // Each row must begin with a character SetOperatorOf knows, since its result is dereferenced
    // at once. The 1 is the slot of $v.
    ApplySetOperator(run, *SetOperatorOf(c.op[0]), 1, c.op.mid(1));
    EXPECT_EQ(run.MacroVars[1].Value(), c.after);
    EXPECT_EQ(run.MacroError, c.error);
}

// Exactly the size limit, so one more character makes 10001 and brings the error.
const QString LongText(10000, u'x');

INSTANTIATE_TEST_SUITE_P(
    Operators, ApplySetOperatorCases,
    testing::Values(SetCase{"leading_zeros_on_empty", "", "=007", "7", ""},
                    SetCase{"leading_zeros_on_number", "12", "=007", "7", ""},
                    SetCase{"leading_zeros_on_text", "abc", "=007", "007", ""},
                    SetCase{"half_on_empty", "", "=2.5", "2", ""},
                    SetCase{"half_on_number", "9", "=2.5", "2", ""},
                    SetCase{"half_on_text", "abc", "=2.5", "2.5", ""},
                    SetCase{"half_up_to_even", "", "=3.5", "4", ""},
                    SetCase{"add_to_empty", "", "+1", "1", ""},
                    SetCase{"add_to_text_joins", "abc", "+1", "abc1", ""},
                    SetCase{"subtract_text_gives_zero", "5", "-x", "0", ""},
                    SetCase{"divide_truncates_toward_zero", "-7", "/2", "-3", ""},
                    SetCase{"largest_plus_one_keeps_value", "2147483647", "+1", "2147483647", OverflowText},
                    SetCase{"smallest_minus_one", "-2147483648", "-1", "-2147483648", OverflowText},
                    SetCase{"product_overflows", "65536", "*65536", "65536", OverflowText},
                    SetCase{"smallest_by_minus_one", "-2147483648", "/-1", "-2147483648", OverflowText},
                    SetCase{"divide_by_zero", "1", "/0", "1", OverflowText},
                    SetCase{"ten_digits_store_zero", "5", "=9999999999", "0", ToLongRangeText},
                    SetCase{"long_text_kept_with_error", LongText, "+y", LongText + u'y',
                            "Variable sizes (for text) are limited to 10000 characters."}),
    [](const auto &info) { return rowName(info.param.name); });

TEST(ApplySetOperator, ATargetOutsideTheTableChangesNothing)
{
    MacroRun run;
    run.MacroVars[1] = {QStringLiteral("1"), QStringLiteral("$v")};
    run.MacroVarCount = 1;
    // With one variable the valid slot is 1, so 0 and 2 lie just outside either end.
    for (int target : {-1, 0, 2}) {
        // Cleared each time so that every target has to raise the error itself.
        run.MacroError.clear();
        ApplySetOperator(run, SetOperator::Assign, target, QStringLiteral("9"));
        EXPECT_EQ(run.MacroError, OverflowText) << target;
    }
    EXPECT_EQ(run.MacroVars[1].Value(), QStringLiteral("1"));
    EXPECT_TRUE(run.MacroVars[2].Value().isEmpty());
}

struct LongCase {
    const char *name;
    QString text;
    qint32 value;
    bool rangeError = false;
};

class ToLongCases : public testing::TestWithParam<LongCase> {};

TEST_P(ToLongCases, ReadsTheLeadingNumber)
{
    MacroRun run;
    EXPECT_EQ(ToLong(run, GetParam().text), GetParam().value);
    // Rows without rangeError demand an empty MacroError: a text with no number in it gives 0
    // silently.
    EXPECT_EQ(run.MacroError, GetParam().rangeError ? ToLongRangeText : QString());
}

// Reading stops where the text no longer continues the number, so 12abc gives 12 and 7e gives 7.
// Four hex digits are taken as signed 16 bits: &HFFFF is 65535 - 65536 = -1, but &H10000 with its
// five digits is 65536. Whatever does not fit 32 bits, such as nine hex digits or 2147483648,
// gives 0 with the range error.
INSTANTIATE_TEST_SUITE_P(
    Texts, ToLongCases,
    testing::Values(LongCase{"plain", "42", 42}, LongCase{"negative", "-42", -42},
                    LongCase{"trailing_text", "12abc", 12}, LongCase{"no_number", "abc", 0},
                    LongCase{"empty", "", 0}, LongCase{"half_down_to_even", "2.5", 2},
                    LongCase{"negative_half", "-2.5", -2}, LongCase{"half_up_to_even", "3.5", 4},
                    LongCase{"exponent", "1e3", 1000}, LongCase{"bare_exponent_ignored", "7e", 7},
                    LongCase{"hex_four_digits_signed_16", "&HFFFF", -1}, LongCase{"hex_small", "&h7f", 127},
                    LongCase{"hex_five_digits_32", "&H10000", 65536},
                    LongCase{"hex_eight_digits_signed_32", "&HFFFFFFFF", -1},
                    LongCase{"hex_nine_digits", "&H100000000", 0, true},
                    LongCase{"smallest", "-2147483648", std::numeric_limits<qint32>::min()},
                    LongCase{"largest", "2147483647", 2147483647},
                    LongCase{"beyond_largest", "2147483648", 0, true},
                    LongCase{"twenty_digits", "99999999999999999999", 0, true},
                    LongCase{"huge_exponent", "1e400", 0, true}),
    [](const auto &info) { return rowName(info.param.name); });

// Stricter than ToLong: 12abc is refused although ToLong reads 12 from it, and so is the hex form.
// Blanks may surround a number but not divide it, and digits on one side of the point are enough.
TEST(IsNumeric, IsStrict)
{
    for (const char *yes : {"0", " 12 ", "-3", "+4.5", ".5", "5.", "1e5", "-2.5E-3"})
        EXPECT_TRUE(IsNumeric(QString::fromLatin1(yes))) << yes;
    for (const char *no : {"", " ", "-", ".", "1.2.3", "1e", "12abc", "&H10", "1 2", "1,000", "$5"})
        EXPECT_FALSE(IsNumeric(QString::fromLatin1(no))) << no;
}

// A word without the $ comes back unchanged, and index -1 tells it from a variable that holds the
// same text. FindName reports a miss as 0 instead, which is free because slots start at 1.
TEST(GetVarValue, SetsTheSlotOrMinusOne)
{
    ValueRig rig;
    MacroRun &run = rig.session.run;
    EXPECT_EQ(GetVarValue(run, QStringLiteral("$Txt")), QStringLiteral("abc"));
    EXPECT_EQ(run.MacroLastVarIndex, 2);
    EXPECT_EQ(GetVarValue(run, QStringLiteral("txt")), QStringLiteral("txt"));
    EXPECT_EQ(run.MacroLastVarIndex, -1);
    EXPECT_EQ(FindName(run, QStringLiteral("num"), NameTable::Variables), 0);
    EXPECT_EQ(FindName(run, QStringLiteral("?VOWELS"), NameTable::Groups), 1);
}

// A key found among the items is returned itself; otherwise the group's own name comes back
// without an error, so a miss and an empty group look alike. LevFilterGroup is set even on a miss:
// ?none leaves 2.
TEST(EvaluateValue, GroupKeyMatchesItemsWithLetterCase)
{
    ValueRig rig;
    rig.addGroup(QStringLiteral("?none"), {});
    MacroContext ctx = rig.context();
    MacroRun &run = rig.session.run;
    EXPECT_EQ(EvaluateValue(ctx, QStringLiteral("?vowels"), {}, false, QStringLiteral("e")), QStringLiteral("e"));
    EXPECT_EQ(run.LevFilterGroup, 1);
    EXPECT_EQ(EvaluateValue(ctx, QStringLiteral("?vowels"), {}, false, QStringLiteral("E")), QStringLiteral("?vowels"));
    EXPECT_EQ(EvaluateValue(ctx, QStringLiteral("?none"), {}, false, QStringLiteral("e")), QStringLiteral("?none"));
    EXPECT_EQ(run.LevFilterGroup, 2);
    EXPECT_TRUE(run.MacroError.isEmpty());
    EvaluateValue(ctx, QStringLiteral("?missing"), {}, false, QStringLiteral("e"));
    EXPECT_EQ(run.MacroError, QStringLiteral("The Group ?missing doesn't exist."));
}

// sense is 0 for ==, 1 for <> and -1 for a refused operator. Group 0 means no group, and element
// -1 goes with a group as well as with an error.
struct FilterCase {
    const char *name;
    QString argument;
    int sense, group, element;
    QString error;
};

class ParseGroupFilterCases : public testing::TestWithParam<FilterCase> {};

TEST_P(ParseGroupFilterCases, SetsTheFilter)
{
    ValueRig rig;
    MacroContext ctx = rig.context();
    MacroRun &run = rig.session.run;
    // A leftover from an earlier filter, so that rows expecting 0 prove the call resets the group.
    run.LevFilterGroup = 7;
    const FilterCase &c = GetParam();
    EXPECT_EQ(ParseGroupFilter(ctx, c.argument), c.sense);
    EXPECT_EQ(run.LevFilterGroup, c.group);
    EXPECT_EQ(run.LevFilterElement, c.element);
    EXPECT_EQ(run.MacroError, c.error);
}

// A missing group still returns the sense of its operator, 0 for ==?gone, so a caller must look at
// MacroError and not just for -1.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ParseGroupFilterCases,
    testing::Values(FilterCase{"operator_alone", "==", 0, 0, 0, ""},
                    FilterCase{"one_character", "=", -1, 0, -1, "Expected == or <> before variable name"},
                    FilterCase{"bad_operator", "<<5", -1, 0, -1, "Expected == or <> before variable name"},
                    FilterCase{"element", "==12", 0, 0, 12, ""},
                    FilterCase{"element_from_variable", "<>$num", 1, 0, 5, ""},
                    FilterCase{"group", "<>?Vowels", 1, 1, -1, ""},
                    FilterCase{"missing_group", "==?gone", 0, 0, -1, "The Group: ?gone doesn't exist."}),
    [](const auto &info) { return rowName(info.param.name); });

TEST(AddGroupToGroup, StopsAtTheItemLimitKeepingWhatWasCopied)
{
    ValueRig rig;
    // One place is left below the limit of 2000: a is copied, e meets the error, and the item
    // already copied stays with its source.
    const int main = rig.addGroup(QStringLiteral("?big"), QStringList(1999, QStringLiteral("x")));
    AddGroupToGroup(rig.session.run, main, QStringLiteral("?vowels"));
    EXPECT_EQ(rig.session.run.MacroError, QStringLiteral("You can only have a 2000 items per Group!"));
    EXPECT_EQ(rig.session.run.MacroGroups[main].Items.size(), 2000);
    EXPECT_EQ(rig.session.run.MacroGroups[main].Items.last(), QStringLiteral("a"));
    EXPECT_EQ(rig.session.run.MacroGroups[main].ItemSource.last(), QStringLiteral("?vowels"));
}

// ?all grows from 1 to 1 + 5 = 6 items and the repeat adds none, as the sub group's name is
// recognised in a different letter case.
TEST(AddGroupToGroup, RefusesMissingAndRepeatedSubGroupsAndDoublesItself)
{
    ValueRig rig;
    MacroRun &run = rig.session.run;
    const int main = rig.addGroup(QStringLiteral("?all"), {QStringLiteral("z")});
    AddGroupToGroup(run, main, QStringLiteral("?gone"));
    EXPECT_EQ(run.MacroError, QStringLiteral("The Group: ?gone doesn't exist."));
    run.MacroError.clear();
    AddGroupToGroup(run, main, QStringLiteral("?Vowels"));
    EXPECT_TRUE(run.MacroError.isEmpty());
    AddGroupToGroup(run, main, QStringLiteral("?VOWELS"));
    EXPECT_EQ(run.MacroError, QStringLiteral("The sub group: ?VOWELS is already in the main group: ?all"));
    EXPECT_EQ(run.MacroGroups[main].Items.size(), 6);
    run.MacroError.clear();
    // Adding ?vowels to itself is not refused as a repeat: 5 + 5 = 10 items, which also shows that
    // items appended during the copy are not copied in turn.
    AddGroupToGroup(run, 1, QStringLiteral("?vowels"));
    EXPECT_EQ(run.MacroGroups[1].Items.size(), 10);
}

// The text must be at least as long as the part dropped; an exact fit such as == gives an empty
// text without an error.
TEST(DropFirstChars, ShortTextsRefused)
{
    MacroRun run;
    EXPECT_EQ(DropFirstChar(run, QStringLiteral("=5")), QStringLiteral("5"));
    EXPECT_EQ(DropFirstTwoChars(run, QStringLiteral("==")), QString());
    EXPECT_TRUE(run.MacroError.isEmpty());
    DropFirstChar(run, QString());
    EXPECT_EQ(run.MacroError, QStringLiteral("Missing command on this line"));
    run.MacroError.clear();
    DropFirstTwoChars(run, QStringLiteral("="));
    EXPECT_EQ(run.MacroError, QStringLiteral("Missing command on this line"));
}

// Spelling counts: => is accepted and >= is not. Text mode takes == and <> alone, and each mode
// has its own message.
TEST(CheckCompareOperator, TextAndNumberModes)
{
    MacroRun run;
    EXPECT_TRUE(CheckCompareOperator(run, QStringLiteral("<>"), true));
    EXPECT_FALSE(CheckCompareOperator(run, QStringLiteral("<<"), true));
    EXPECT_EQ(run.MacroError, QStringLiteral("Expected operator == or <>"));
    run.MacroError.clear();
    for (const char *op : {"==", "<>", "<=", "=>", "<<", ">>"})
        EXPECT_TRUE(CheckCompareOperator(run, QString::fromLatin1(op), false)) << op;
    EXPECT_FALSE(CheckCompareOperator(run, QStringLiteral(">="), false));
    EXPECT_EQ(run.MacroError, QStringLiteral("Expected operator == <> << >> <= =>"));
}

}
