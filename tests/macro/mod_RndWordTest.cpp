// Random words on scripted draws, and the seeded words of whole runs.
#include "FakeMacroHost.h"
#include "mod_RndWord.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Hands out the scripted numbers in order and counts what was drawn; past the script it draws 0.
struct Draws {
    explicit Draws(std::vector<double> numbers) : numbers(std::move(numbers)) {}
    std::function<double()> source()
    {
        // The lambda keeps a pointer to this Draws, so the object must outlive every use of the
        // source. Past the script it still raises taken before it gives 0, which leaves taken
        // larger than the script and lets the test notice a draw too many.
        return [this] { return taken < numbers.size() ? numbers[taken++] : (++taken, 0.0); };
    }
    std::vector<double> numbers;
    size_t taken = 0;
};

// One row holds the arguments of RndWord, the draws it is fed and the word it must make. The first
// row takes 2 + 5 draws: 0.5 starts with a consonant, 0.0 settles the length, and 0.0, 0.0, 0.99,
// 0.99, 0.5 pick b, a, z, u, n. Three letters that are not pronounceable take 2 + 3 * 3 = 11.
struct WordCase {
    const char *name;
    // The maximum may lie below the minimum: with 8 and 3 a length draw of 0.0 gives 8 letters and
    // 0.999 gives 4. With 3 and 8 a draw of 0.999 gives 7.
    qint32 minimum, maximum;
    bool pronounceable;
    // Mode 0 costs one more draw per character: 0.9, 0.5 and 0.51 turn "bab" into "bAb", so 0.5
    // still gives a capital and 0.51 does not.
    qint32 caseMode;
    bool digits;
    std::vector<double> draws;
    const char *word;
};

class RndWordDraws : public testing::TestWithParam<WordCase> {};

TEST_P(RndWordDraws, MakeExactlyThisWord)
{
    const WordCase &c = GetParam();
    Draws draws(c.draws);
    EXPECT_EQ(mod_RndWord::RndWord(c.minimum, c.maximum, c.pronounceable, c.caseMode, c.digits, draws.source()).toStdString(),
              c.word);
    EXPECT_EQ(draws.taken, c.draws.size()) << "every scripted draw is taken, and no more";
}

// Draw order: start parity, length, then per position one draw (pronounceable) or three (r1, letter,
// digit), then one per character for random case.
const WordCase Cases[] = {
    {"PronounceableStartsWithAConsonant", 5, 5, true, 1, false, {0.5, 0.0, 0.0, 0.0, 0.99, 0.99, 0.5}, "bazun"},
    {"PronounceableStartsWithAVowelAtTheThreshold", 3, 3, true, 4, false, {0.238, 0.0, 0.0, 0.0, 0.2}, "abi"},
    {"PronounceableDigitsJoinTheTables", 2, 2, true, 2, true, {0.0, 0.0, 0.99, 0.99}, "80"},
    {"RandomLettersUpperCaseAsMade", 3, 3, false, 4, false, {0.9, 0.0, 0.5, 0.0, 0.5, 0.5, 0.99, 0.0, 0.5, 0.0, 0.0}, "AZA"},
    {"DigitChanceComparesInSinglePrecision", 2, 2, false, 4, true, {0.9, 0.0, 0.38, 0.0, 0.3, 0.39, 0.0, 0.9}, "3A"},
    {"LetrNeverGivesADigitEvenForAZeroDraw", 1, 1, false, 4, false, {0.9, 0.0, 0.0, 0.1, 0.5}, "C"},
    {"LengthThreeToEightReachesSeven", 3, 8, true, 1, false, {0.5, 0.999, 0, 0, 0, 0, 0, 0, 0}, "bababab"},
    {"MaximumBelowMinimumReachesMaximumPlusOne", 8, 3, true, 1, false, {0.5, 0.999, 0, 0, 0, 0}, "baba"},
    {"MaximumBelowMinimumReachesTheMinimum", 8, 3, true, 1, false, {0.5, 0.0, 0, 0, 0, 0, 0, 0, 0, 0}, "babababa"},
    {"LengthZeroDrawsNothingForItsCase", 0, 0, true, 0, false, {0.5, 0.5}, ""},
    {"RandomCaseDrawsPerCharacter", 3, 3, true, 0, false, {0.5, 0.0, 0.0, 0.0, 0.0, 0.9, 0.5, 0.51}, "bAb"},
    {"NameFormKeepsALeadingDigit", 3, 3, false, 3, true, {0.9, 0.0, 0.0, 0.0, 0.7, 0.99, 0.0, 0.0, 0.99, 0.0, 0.0}, "7aa"},
};

INSTANTIATE_TEST_SUITE_P(Words, RndWordDraws, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<WordCase> &info) { return info.param.name; });

// Runs a program on an emptied editor and returns what it wrote there; show ends the word with a
// line break. The checks are EXPECT because ASSERT cannot be used in a function that returns a
// value.
QString runWord(MacroRig &rig, const QString &program)
{
    rig.editor.SetText(QString());
    EXPECT_TRUE(rig.runTest(program));
    EXPECT_TRUE(rig.host.messages.empty());
    return rig.editor.Text();
}

TEST(RandomSeed, TheSameSeedGivesTheSameWordsInEveryRun)
{
    MacroRig rig;
    const QString program = QStringLiteral("randomseed 42\nrandomword 10 10 rand rand nums\nshow [lastrandomword]");
    const QString first = runWord(rig, program);
    // Puts the generator in another state between the runs, so equal words can only come from the
    // randomseed in the program.
    rig.g.Random.Randomize(1);
    EXPECT_EQ(runWord(rig, program), first);
    EXPECT_NE(runWord(rig, QStringLiteral("randomseed 43\nrandomword 10 10 rand rand nums\nshow [lastrandomword]")), first);
}

// "abc" is 97 + 98 + 99; "€" counts its Windows-1252 code, 128.
TEST(RandomSeed, ATextSeedsWithTheSumOfItsCharacterCodes)
{
    MacroRig rig;
    for (const auto &[seed, sum] : {std::pair{"abc", 294u}, std::pair{"a\u20AC", 225u}}) {
        const QString word = runWord(rig, QStringLiteral("randomseed %1\nrandomword 12 12 rand rand nums\nshow [lastrandomword]")
                                              .arg(QString::fromUtf8(seed)));
        // The reseeding has to follow the macro run, which uses up draws of the same generator.
        // The direct call then mirrors "rand rand nums": not pronounceable, random case (0),
        // digits allowed.
        rig.g.Random.Randomize(sum);
        EXPECT_EQ(word, mod_RndWord::RndWord(12, 12, false, 0, true, [&rig] { return rig.g.Random.Rnd(); }) + u'\n') << seed;
    }
}

TEST(RandomSeed, RandomWordClampsItsLengthsAndRefusesOtherForms)
{
    MacroRig rig;
    // The lengths 0 and 99 are pulled in to 1 and 50. The length is still drawn, so only its range
    // can be checked.
    const QString word = runWord(rig, QStringLiteral("randomword 0 99 word lowr letr\nshow [lastrandomword]")).trimmed();
    EXPECT_GE(word.size(), 1);
    EXPECT_LE(word.size(), 50);
    EXPECT_EQ(word, word.toLower());

    rig.editor.SetText(QString());
    // With "lower" in place of "lowr" the run itself still succeeds; the refusal arrives as
    // message 200.
    ASSERT_TRUE(rig.runTest(QStringLiteral("randomword 3 5 word lower letr")));
    ASSERT_EQ(rig.host.numbers(), std::vector<int>{200});
    EXPECT_EQ(rig.host.messages[0].text,
              QStringLiteral("Randomword uses the format:  $MinWordSize,   $MaxWordSize,   Rand/Word,   Rand/Uppr/Lowr/Name,   Nums/Letr"));
}

}
