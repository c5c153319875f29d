// Colouring of configuration lines: the four word lists, comments, operators and numbers.
#include "EditorSyntax.h"

#include <cctype>
#include <gtest/gtest.h>

namespace {

// One letter a byte: n normal, 9 number, e element, o operator, c comment, a action, g graphic
// command, s special.
std::string styled(const CompiledLanguage *language, const QByteArray &line)
{
    // StyleLine fills runs with consecutive pieces of the line; they are joined again here into
    // one letter for each byte they cover.
    std::vector<SyntaxRun> runs;
    StyleLine(language, line.constData(), int(line.size()), runs);
    std::string out;
    // The numeric value of the style picks the letter, so "n9eocags" has to follow the order of
    // the style enum. A value inserted or moved there shifts the letters in the tests below.
    for (const SyntaxRun &run : runs)
        out += std::string(size_t(run.length), "n9eocags"[int(run.style)]);
    return out;
}

// A small language whose lists overlap on purpose: LOOP is an element word and loop an action
// word, so the tests can tell which list wins.
EditorLanguage graphics()
{
    EditorLanguage gfx;
    gfx.ElementWords = QStringLiteral("player_1\nsp_default\nLOOP\n\u00e9clair\n");
    gfx.ActionWords = QStringLiteral("moving\ndown\nloop\n");
    gfx.GfxComWords = QStringLiteral("xpos\nframes\nanim_mode\n");
    gfx.SpecialWords = QStringLiteral("PANEL\n");
    gfx.LineComment = QStringLiteral("#");
    // Lists hold one entry a line, and the last entry needs no line break after it: this gives the
    // two operators "." and ":".
    gfx.Operators = QStringLiteral(".\n:");
    gfx.StringDelimiter = QString(QChar(8));
    return gfx;
}

struct StyleCase {
    const char *name;
    // Bytes rather than a QString, because styles are counted in bytes: an accented letter in
    // UTF-8 takes two letters in the expected string.
    QByteArray line;
    const char *styles;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const StyleCase &c, std::ostream *os) { *os << c.name; }

class StyleLines : public ::testing::TestWithParam<StyleCase> {};

TEST_P(StyleLines, EachByteTakesItsClass)
{
    const CompiledLanguage language(graphics());
    // Comparing whole strings checks the lengths too, so a byte without a run, or one covered
    // twice, fails the case.
    EXPECT_EQ(styled(&language, GetParam().line), GetParam().styles);
}

// In "xpos: 3 # frames: 4" the last eleven bytes are all c, although frames and 4 would be
// coloured on their own. The literal "\xC3\xA9" "clair" is split because c is a hex digit and
// would otherwise be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Graphics, StyleLines,
    ::testing::Values(
        StyleCase{"element action and property", "player_1.moving.down.xpos:\t16",
                  "eeeeeeeeoaaaaaaoaaaaoggggon99"},
        StyleCase{"words match without regard to case", "Player_1.MOVING.PANEL", "eeeeeeeeoaaaaaaosssss"},
        StyleCase{"a comment runs to the line's end, also after a value", "xpos: 3 # frames: 4",
                  "ggggon9nccccccccccc"},
        StyleCase{"unknown words and punctuation are normal", "foo-bar.pcx", "nnnnnnnonnn"},
        StyleCase{"a word with digits and letters is no number", "12ab 007", "nnnnn999"},
        StyleCase{"a word in two lists takes the first", "loop", "eeee"},
        StyleCase{"non-ASCII letters belong to the word", "\xC3\xA9" "clair.x\xC3\xA9pos", "eeeeeeeonnnnnn"},
        StyleCase{"empty", "", ""}),
    [](const ::testing::TestParamInfo<StyleCase> &info) {
        std::string name;
        // GoogleTest accepts only letters, digits and underscores in a test name, and names must
        // be unique, so two cases may not differ in punctuation alone. The cast keeps isalnum from
        // getting a negative value.
        for (const char *p = info.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(StyleLine, WithoutALanguageOrCommentMarkerNothingIsACommentOrOperator)
{
    // With no language even the digit stays normal; below, a language with just a word list does
    // colour its number.
    EXPECT_EQ(styled(nullptr, "xpos: 3 # c"), "nnnnnnnnnnn");
    EditorLanguage text;
    text.ElementWords = QStringLiteral("word\n");
    const CompiledLanguage plain(text);
    EXPECT_EQ(styled(&plain, "word.x: 1 # c"), "eeeennnn9nnnn");
}

TEST(StyleLine, AnOperatorOfSeveralCharactersMatchesOnlyWhole)
{
    EditorLanguage language;
    language.Operators = QStringLiteral("->\n");
    const CompiledLanguage compiled(language);
    // The lone "-" and the lone ">" stay normal; only the adjacent pair is an operator.
    EXPECT_EQ(styled(&compiled, "a-b->c>"), "nnnoonn");
}

// Brackets belong to words only in a language that lists bracketed words, such as the sounds'
// element classes: there "[player]" is one word; elsewhere its brackets stay apart.
TEST(StyleLine, BracketsJoinWordsWhereTheLanguageListsBracketedWords)
{
    EditorLanguage sounds = graphics();
    // Appending works because the element list already ends in a line break; without it the first
    // new word would merge with the last old one.
    sounds.ElementWords += QStringLiteral("[player]\n[sokoban]\n");
    const CompiledLanguage withBrackets(sounds);
    EXPECT_EQ(styled(&withBrackets, "[player].moving: [Sokoban]"), "eeeeeeeeoaaaaaaoneeeeeeeee");
    // The brackets join the word even when that word is in no list, so "[unknown]" is looked up
    // whole and stays normal.
    EXPECT_EQ(styled(&withBrackets, "[unknown].down"), "nnnnnnnnnoaaaa");
    EXPECT_TRUE(withBrackets.IsWordChar(u'['));

    const CompiledLanguage without(graphics());
    EXPECT_EQ(styled(&without, "[moving]"), "naaaaaan");
    EXPECT_FALSE(without.IsWordChar(u'['));
    EXPECT_TRUE(without.IsWordChar(u'_'));
}

TEST(EditorGlobals, LanguagesByNameHistoriesAndReset)
{
    EditorGlobals &g = TheEditorGlobals();
    // Registered in capitals and found in small letters: the lookup ignores case.
    g.RegisterLanguage(QStringLiteral("GFX"), graphics());
    ASSERT_TRUE(g.Language(QStringLiteral("gfx")));
    EXPECT_EQ(g.Language(QStringLiteral("GFX"))->definition.LineComment, QStringLiteral("#"));
    EXPECT_FALSE(g.Language(QStringLiteral("SFX")));
    g.UnregisterAll();
    EXPECT_FALSE(g.Language(QStringLiteral("GFX")));

    g.SetFindHistory(QStringLiteral("b\na\nc"));
    // The newest entry comes first, and recording a text already listed moves it to the front
    // instead of repeating it: b, a, c becomes a, b, c.
    g.RecordFind(QStringLiteral("a"));
    EXPECT_EQ(g.FindHistory(), QStringLiteral("a\nb\nc"));
    // The history is one string with an entry on each line, so a text with a line break would come
    // back as two entries. It is left out, as is an empty text.
    g.RecordFind(QStringLiteral("two\nlines"));
    g.RecordFind(QString());
    EXPECT_EQ(g.FindHistory(), QStringLiteral("a\nb\nc"));
    g.RecordReplace(QStringLiteral("r"));
    EXPECT_EQ(g.ReplaceHistory(), QStringLiteral("r"));

    g.FindText = QStringLiteral("x");
    ResetEditorGlobals();
    // The object is asked for again after the reset instead of being read through g.
    EXPECT_TRUE(TheEditorGlobals().FindHistory().isEmpty());
    EXPECT_TRUE(TheEditorGlobals().FindText.isEmpty());
}

}
