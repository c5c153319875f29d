// The key-sending notation: strings and the strokes they give, or their refusal.
#include "SendKeys.h"

#include <gtest/gtest.h>

namespace {

using SendKeys::KeyStroke;
// A table pairs key texts with the strokes Parse must give, each a key code and a set of modifier
// bits, or marks the text as refused. One parameterised test runs the table, and a second test
// feeds very long texts that the table could not show well. Parse returns an optional, so a
// refusal differs from an empty list of strokes.
constexpr unsigned S = SendKeys::Shift, C = SendKeys::Ctrl, A = SendKeys::Alt;

struct KeysCase {
    const char *name;
    const char *keys;
    std::vector<KeyStroke> strokes;
    // When this is set, the strokes are not compared and the row leaves them empty.
    bool refused = false;
};

std::vector<KeyStroke> times(int n, KeyStroke stroke) { return std::vector<KeyStroke>(size_t(n), stroke); }

// A modifier covers the next key or group only: in +a^b%cd the d is plain. A count repeats its
// key, so {LEFT 3}{x 2}{a 0} gives 3 + 2 + 0 = 5 strokes. Characters beyond Latin-1 follow the X11
// rule of 0x1000000 plus the code point, so U+20AC becomes 0x10020ac, while U+00E9 stays 0xe9.
const KeysCase Cases[] = {
    {"PlainAndCapitals", "aB1 ", {{'a', 0}, {'B', S}, {'1', 0}, {' ', 0}}},
    {"ModifiersBeforeOneKey", "+a^b%cd", {{'a', S}, {'b', C}, {'c', A}, {'d', 0}}},
    {"ModifiersCombine", "+^{END}", {{0xff57, S | C}}},
    {"ModifierOverAGroup", "^(ab)c", {{'a', C}, {'b', C}, {'c', 0}}},
    {"TildeIsEnter", "a~", {{'a', 0}, {0xff0d, 0}}},
    {"NamesInAnyCase", "{enter}{Tab}{bksp}{BS}{del}{pgdn}{f1}{F16}{divide}",
     {{0xff0d, 0}, {0xff09, 0}, {0xff08, 0}, {0xff08, 0}, {0xffff, 0}, {0xff56, 0}, {0xffbe, 0}, {0xffcd, 0}, {0xffaf, 0}}},
    {"BracedCharactersAreTyped", "{+}{^}{%}{~}{(}{)}{{}{}}",
     {{'+', 0}, {'^', 0}, {'%', 0}, {'~', 0}, {'(', 0}, {')', 0}, {'{', 0}, {'}', 0}}},
    {"Repeats", "{LEFT 3}{x 2}{a 0}", {{0xff51, 0}, {0xff51, 0}, {0xff51, 0}, {'x', 0}, {'x', 0}}},
    {"ThousandRepeats", "{a 1000}", times(1000, {'a', 0})},
    {"BeyondLatin1", "\xc3\xa9\xe2\x82\xac", {{0xe9, 0}, {0x10020ac, 0}}},
    {"Empty", "", {}},
    {"UnknownName", "{NOPE}", {}, true},
    {"UnclosedBrace", "{ENTER", {}, true},
    {"EmptyBraces", "{}", {}, true},
    {"StrayClose", "a)", {}, true},
    {"UnclosedGroup", "+(ab", {}, true},
    {"ModifierAtTheEnd", "ab^", {}, true},
    {"RepeatBeyondLimit", "{a 1001}", {}, true},
    {"BadCount", "{a x}", {}, true},
};

class SendKeysNotation : public testing::TestWithParam<KeysCase> {};

TEST_P(SendKeysNotation, GivesItsStrokesOrIsRefused)
{
    const KeysCase &c = GetParam();
    const auto strokes = SendKeys::Parse(QString::fromUtf8(c.keys));
    if (c.refused) {
        EXPECT_FALSE(strokes.has_value());
        return;
    }
    ASSERT_TRUE(strokes.has_value());
    EXPECT_EQ(*strokes, c.strokes);
}

INSTANTIATE_TEST_SUITE_P(Keys, SendKeysNotation, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<KeysCase> &info) { return std::string(info.param.name); });

// Key texts can be built by a macro: long runs of modifiers or groups must not run the stack out.
TEST(SendKeysNotation, LongRunsOfModifiersAndGroupsEndSafely)
{
    // Repeating a modifier adds nothing: a hundred thousand plus signs still give one shifted
    // stroke.
    const auto shifted = SendKeys::Parse(QString(100000, u'+') + u'a');
    ASSERT_TRUE(shifted.has_value());
    EXPECT_EQ(*shifted, std::vector<KeyStroke>({{'a', S}}));
    const auto nested = SendKeys::Parse(QString(8, u'(') + u'a' + QString(8, u')'));
    ASSERT_TRUE(nested.has_value());
    EXPECT_EQ(*nested, std::vector<KeyStroke>({{'a', 0}}));
    // The brackets balance, so it is the depth that gets this refused, whereas eight levels are
    // accepted above.
    EXPECT_FALSE(SendKeys::Parse(QString(100000, u'(') + u'a' + QString(100000, u')')).has_value());
}

}
