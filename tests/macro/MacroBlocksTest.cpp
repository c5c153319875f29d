// Quote protection, block scans, comment skipping, editor checks, the watch list and the questions.
#include "FakeMacroHost.h"
#include "MacroBlocks.h"

#include <gtest/gtest.h>

namespace {

using namespace Macro;

// The table row for one text: both out and error are compared, so a refused text must give an
// empty result as well as its message, and an accepted one must leave error empty.
struct QuoteCase {
    const char *name;
    QString in, out, error;
};

class ProtectQuotedTextCases : public testing::TestWithParam<QuoteCase> {};

// Each case gets a fresh MacroRun, so the compared error can only come from this call. For out "a
// b" the quotes go and the inner blank becomes a bar, giving out a|b, which a later split on
// blanks keeps as one word.
TEST_P(ProtectQuotedTextCases, MakesQuotedTextOneWord)
{
    MacroRun run;
    const QuoteCase &c = GetParam();
    EXPECT_EQ(ProtectQuotedText(run, c.in), c.out);
    EXPECT_EQ(run.MacroError, c.error);
}

// Without quotes the blanks stay as they are. With a pair, two blanks become one in a single pass
// after the quotes are gone: a "" b turns into a, two blanks, b and then a b, while three blanks
// shrink only to two. A pair may span a line break, which is kept while the blanks around it turn
// to bars. The literal is split before b because b is a hex digit and would otherwise be read as
// part of the \xa0 escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, ProtectQuotedTextCases,
    testing::Values(QuoteCase{"no_quotes_keep_double_blanks", "out  a", "out  a", ""},
                    QuoteCase{"quoted_blank_becomes_bar", "out \"a b\"", "out a|b", ""},
                    QuoteCase{"one_pair_collapses_blanks_elsewhere", "x  y \"a\"", "x y a", ""},
                    QuoteCase{"three_blanks_become_two", "x   y \"\"", "x  y ", ""},
                    QuoteCase{"empty_pair_between_blanks", "a \"\" b", "a b", ""},
                    QuoteCase{"over_a_line_break", "out \"a b\r\nc d\" e\r\n", "out a|b\r\nc|d e\r\n", ""},
                    QuoteCase{"unpaired", "out \"a", "", "Found unclosed quotes in the file."},
                    QuoteCase{"other_characters_kept", "out \"a\xc2\xa0" "b\"", "out a\xc2\xa0" "b", ""}),
    [](const testing::TestParamInfo<QuoteCase> &info) { return std::string(info.param.name); });

MacroRun runOf(const QStringList &lines, qint32 current)
{
    MacroRun run;
    run.MacroCodeLines = lines;
    // The count is the index of the last element, not the number of elements: six strings give 5.
    // A scan bounded by it can therefore reach the last element without running past the list.
    run.MacroLineCount = qint32(lines.size()) - 1;
    run.MacroCurrentLine = current;
    return run;
}

// The scans move MacroCurrentLine to the line before the word that ends the skip, so a step of one
// lands on that word. From 0, CheckIfBlock stops at 1 because Else stands at 2; it doesn't go on
// to endif, and it matches the word whatever its case.
TEST(BlockScans, StopBeforeTheEndWordOrRefuse)
{
    MacroRun run = runOf({"if a", "x", "Else", "y", "endif", ""}, 0);
    CheckIfBlock(run);
    EXPECT_EQ(run.MacroCurrentLine, 1);
    EXPECT_TRUE(run.MacroError.isEmpty());

    // The nested CaseSelect at 2 is met before endcase at 3, so the scan refuses the block instead
    // of taking the inner block's end for its own.
    run = runOf({"case a", "x", "CaseSelect b", "endcase", ""}, 0);
    CheckCaseBlock(run);
    EXPECT_EQ(run.MacroError, "Can't have a CaseSelect statement embedded in another CaseSelect statement!");

    // A further case ends the skip just as endcase would: case b is at 2, so the scan rests at 1
    // and needs no endcase to get there.
    run = runOf({"case a", "x", "case b", ""}, 0);
    CheckCaseBlock(run);
    EXPECT_EQ(run.MacroCurrentLine, 1);

    // The word subtotal alone brings the refusal, so the scan doesn't ask for sub as a whole word.
    run = runOf({"exitsub", "x", "subtotal", "endsub", ""}, 0);
    SkipSubBody(run);
    EXPECT_EQ(run.MacroError, "Can't have a Sub statement embedded in another Sub statement!");

    // Reaching the end of the lines without endsub is an error of its own, not a quiet stop.
    run = runOf({"exitsub", "x", ""}, 0);
    SkipSubBody(run);
    EXPECT_EQ(run.MacroError, "Sub statement without EndSub");

    // The starting line is the last element: nothing to scan.
    run = runOf({"x", "if a"}, 1);
    CheckIfBlock(run);
    EXPECT_EQ(run.MacroCurrentLine, 1);
    EXPECT_TRUE(run.MacroError.isEmpty());
}

TEST(SkipCommentLines, MovesToCodeOrEndsTheRun)
{
    // The scan starts on the empty line at 1, passes the comment at 2 and rests on b at 3. A
    // current line that already holds code would need no move.
    MacroRun run = runOf({"a", "", "# c", "b", ""}, 1);
    bool stop = false;
    SkipCommentLines(run, stop);
    EXPECT_EQ(run.MacroCurrentLine, 3);
    EXPECT_FALSE(stop);

    run = runOf({"a", "# c", ""}, 1);
    SkipCommentLines(run, stop);
    EXPECT_TRUE(stop);

    // The call before left the flag true. Without this reset the last check would pass even if
    // SkipCommentLines did nothing on the final empty line.
    stop = false;
    run = runOf({"a", "b", ""}, 2);
    SkipCommentLines(run, stop);
    EXPECT_TRUE(stop);
}

TEST(CheckCursorMove, RefusesAtTheFirstAndLastLine)
{
    EditorBuffer editor;
    editor.SetText("one\ntwo\nthree");
    MacroRun run;
    editor.SetSel({0, 1, 0, 1});
    EXPECT_TRUE(CheckCursorMove(run, editor, CursorDirection::Up));
    EXPECT_EQ(run.MacroError, "The cursor attempted to go up past line 1. Ending.");
    run.MacroError.clear();
    EXPECT_FALSE(CheckCursorMove(run, editor, CursorDirection::Down));
    editor.SetSel({2, 0, 2, 0});
    EXPECT_FALSE(CheckCursorMove(run, editor, CursorDirection::Up));
    EXPECT_TRUE(CheckCursorMove(run, editor, CursorDirection::Down));
    EXPECT_EQ(run.MacroError, "The cursor attempted to go beyond the length of the file. Ending.");
}

// The word set stores the present selection and comp compares against it, leaving the text "true"
// or "false" rather than a bool, since later macro lines read it as a value.
TEST(SelectionSetOrCompare, TrueOnlyWhenTheSelectionMoved)
{
    EditorBuffer editor;
    editor.SetText("abc abc");
    MacroRun run;
    SelectionSetOrCompare(run, editor, "set");
    SelectionSetOrCompare(run, editor, "comp");
    EXPECT_EQ(run.MacroLastFindResult, "false");
    // Columns 4 to 7 cover the second abc; the end column is not included, so 7 - 4 gives three
    // characters.
    editor.SetSel({0, 4, 0, 7});
    SelectionSetOrCompare(run, editor, "comp");
    EXPECT_EQ(run.MacroLastFindResult, "true");
    EXPECT_EQ(GetEditorSelectedText(editor), "abc");
    EXPECT_EQ(GetEditorCurrentLine(editor), "abc abc");
}

// The numeric results show their start value, 0, before any word sets them.
TEST(WatchListLines, VariablesLabelsThenTheFixedEntries)
{
    MacroRun run;
    // Slots start at 1, and a variable holds its value before its name while a label holds its
    // name first. Slot 4 is left without a name, so the listing ends at $c and never reaches $e in
    // slot 5. A named variable with an empty value, as in slot 3, is still listed.
    run.MacroVars[1] = {"1", "$a"};
    run.MacroVars[2] = {"x y", "$b"};
    run.MacroVars[3] = {"", "$c"};
    run.MacroVars[5] = {"hidden", "$e"};
    run.MacroLabels[1] = {"@top", 4};
    run.MacroLoopNumber = 7;
    // Only the folder part, up to and including the last slash, appears under [LastFilePath].
    // [LastFileName] stays empty, so it isn't derived from this path.
    run.MacroLastFilePath = "/home/ann/levels/001.level";
    run.MacroListCount = 2;
    const QStringList expected = {
        "$a = 1", "$b = x y", "$c = ", "@top,Line = 4",
        "{strMacroMultiTitle} = ", "{strMacroMultiLastChoice} = ", "{intMacroMultiLastnum} = 0",
        "{strMacroLastListGet} = ", QString(30, u'-'), "[LastFindResult] = ", "[LastFindPos] = 0",
        "[LoopNumber] = 7", "[LastFilePath] = /home/ann/levels/", "[LastFileName] = ", "[LastMessageResult] = ",
        "[LastAsk] = ", "[LastElement] = ", "[LastLen] = 0", "[ListCount] = 2"};
    EXPECT_EQ(WatchListLines(run, MacroKeep{}), expected);
}

using QuestionRig = MacroRig;

TEST(ConfirmCloseChangedDoc, AsksForChangedDocumentsOfPackageRunsOnly)
{
    QuestionRig rig;
    rig.editor.SetText("changed");
    rig.editor.SetModified(true);
    // The document is changed here too, so only the source of the run explains why no question
    // appears.
    MacroContext test = rig.context(TestRunSource);
    ConfirmCloseChangedDoc(test);
    EXPECT_TRUE(rig.host.messages.empty());

    MacroContext package = rig.context("/m/a.qlb");
    rig.host.answers = {"Cancel"};
    ConfirmCloseChangedDoc(package);
    EXPECT_EQ(rig.host.numbers(), std::vector<int>{8});
    EXPECT_EQ(rig.session.run.MacroError,
              "BASIC Stopped because the User didn't want to close their changed file.");
    EXPECT_FALSE(rig.host.editorVisible);

    // The error is cleared and the document marked unchanged before the same call is repeated. The
    // message list keeps growing over the test, so a size still at 1 means that no second question
    // came.
    rig.session.run.MacroError.clear();
    rig.editor.SetModified(false);
    ConfirmCloseChangedDoc(package);
    EXPECT_EQ(rig.host.numbers().size(), 1u);
}

TEST(ConfirmCloseChangedDoc, SilencedQuestionGoesOnAndIgnoresAnOldAnswer)
{
    QuestionRig rig;
    rig.editor.SetText("changed");
    rig.editor.SetModified(true);
    rig.g.NagFlags[0] = 0;
    // This stale answer is the trap: code that read MsgResult after a silenced question would take
    // it for a refusal and set MacroError.
    rig.g.MsgResult = "Cancel";
    MacroContext package = rig.context("/m/a.qlb");
    ConfirmCloseChangedDoc(package);
    EXPECT_TRUE(rig.host.messages.empty());
    EXPECT_TRUE(rig.session.run.MacroError.isEmpty());
}

// A false If or an unmatched Case in a loop skips the same lines on every pass: each pass asks for the
// guarded word it skips (a run keeps what the skip found), and a skipped body without one never asks.
TEST(CheckFileProtection, EveryPassOfALoopAsksForTheGuardedWordItSkips)
{
    struct Case {
        const char *name, *program;
        std::vector<int> asked;
    };
    // The variable $n is never set, so ==1 doesn't hold and the guarded word is always skipped.
    // Three passes of loop 1 3 give three questions, and loop 1 2 calls the sub twice and gives
    // two. The plain body shows that skipping alone asks nothing.
    const Case cases[] = {
        {"false If over a guarded word", "dim $n\nloop 1 3\nif $n ==1\nsafe\nendif\nendloop\nout done", {58, 58, 58}},
        {"false If over plain words", "dim $n\nloop 1 3\nif $n ==1\nout skipped\nendif\nendloop\nout done", {}},
        {"unmatched Case over a guarded word",
         "dim $n\nloop 1 2\ngosub @s\nendloop\nout done\nsub @s\ncaseselect $n\ncase ==1\nsafe\nendcase\nendsub",
         {58, 58}},
    };
    for (const Case &c : cases) {
        MacroRig rig;
        rig.g.SafeSystemBASIC = 1;
        ASSERT_TRUE(rig.runTest(QString::fromLatin1(c.program))) << c.name;
        EXPECT_EQ(rig.host.numbers(), c.asked) << c.name;
        // The single line done shows both that the questions didn't end the run and that no
        // skipped out line wrote its text.
        EXPECT_EQ(rig.editor.Text(), "done\n") << c.name;
    }
}

TEST(CheckFileProtection, AsksOnlyWithSystemSafeAndStopsUnlessContinued)
{
    QuestionRig rig;
    // The context refers to the rig's state instead of copying it, so the switch and the author
    // set further down take effect in later calls through this same object.
    MacroContext ctx = rig.context("/m/a.qlb");
    EXPECT_TRUE(CheckFileProtection(ctx));
    EXPECT_TRUE(rig.host.messages.empty());

    rig.g.SafeSystemBASIC = 1;
    // Answers are used in order: the first call continues and returns true, the second breaks,
    // returns false and raises MacroStopFlag.
    rig.host.answers = {"Continue", "Break"};
    EXPECT_TRUE(CheckFileProtection(ctx));
    EXPECT_EQ(rig.host.messages[0].text,
              "You have SystemSafe turned on and this BASIC program wants to work with files.^^Author: UNKNOWN!");
    EXPECT_FALSE(rig.g.MacroStopFlag);
    rig.session.keep.MacroAuthor = "Ann";
    EXPECT_FALSE(CheckFileProtection(ctx));
    EXPECT_TRUE(rig.host.messages[1].text.endsWith("Author: Ann"));
    EXPECT_TRUE(rig.g.MacroStopFlag);
}

}
