// The editing, text, message and display words: their refusals, and what fixture folders cannot show.
#include "CaretMarkup.h"
#include "FakeMacroHost.h"
#include "MacroValues.h"
#include "ZipFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Runs short macro programs on a rig and judges them by the editor's text and caret and by what
// the fake host recorded. Programs go in as a package, a zip with basic.txt inside, or as a test
// run from a string; some checks hand a single line to ExecuteLine instead. Starting a run returns
// true even if the program fails later, so errors are looked for among the host's messages, under
// number 200. Answers and key states must be placed in the host before the run asks for them.
struct WordError {
    const char *name, *program, *error;
};

class WordErrors : public testing::TestWithParam<WordError> {};

// Each program, run as a package, fails on its last line with the text; the editor holds "abc\ndef".
TEST_P(WordErrors, EndTheRunWithTheirText)
{
    MacroRig rig;
    rig.editor.SetText(QStringLiteral("abc\ndef"));
    const QString package = rig.work.filePath(QStringLiteral("words.qlb"));
    ASSERT_TRUE(WriteZipFixture(package, {{QStringLiteral("basic.txt"), QByteArray(GetParam().program) + "\r\n"}}));
    ASSERT_TRUE(rig.run(package));
    // Exactly one message is allowed. The check has to stop the test on failure, because the next
    // line reads messages[0].
    ASSERT_EQ(rig.host.numbers(), std::vector<int>{200});
    EXPECT_EQ(rig.host.messages[0].text.toStdString(), GetParam().error);
}

// Near misses matter here: cursorright alone lacks an argument, but with a trailing blank it has
// an empty one and gets another message. Limits are tried one past the end, 1048577 after 1048576
// and 256 after 255. varcount finds bc twice in abcabc, so position 3 lies outside 1-2. Row names
// become test names and must be unique, made of letters and digits.
const WordError Errors[] = {
    {"RepeatWithoutCount", "cursorright", "Missing command or value in this line."},
    {"RepeatWithEmptyCount", "cursorright ", "This commands need a number"},
    {"RepeatAboveRange", "cursorright 1048577", "This command's number is a range of 1 to 1048576"},
    {"RepeatCountUndeclared", "cursorright $n", "The variable: $n has not been dimmed"},
    {"FixedWithArgument", "docend x", "Too many commands in this line! Maximum is 0"},
    {"CursorDownOnLastLine", "docend\ncursordown 1", "The cursor attempted to go beyond the length of the file. Ending."},
    {"FindWithTwoTexts", "findnext a b", "Too many commands in this line! Maximum is 1"},
    {"LocateOutside", "locate 5 7", "Locate went out of bounds:-^^X=5  Y=7"},
    {"VarLenOneCharacter", "varlen 5", "Missing command or value in this line."},
    {"TrimUndeclared", "varucase $x", "Variable has not been declared: $x"},
    {"TrimTwoArguments", "dim $a\nvartrim $a $a", "Too many commands in this line! Maximum is 1"},
    {"PrintNothing", "print", "Nothing after Print statement!"},
    {"PrintRepeatAbove16Bits", "print ab &32768", "Print's repeat count is a range of 0 to 32767"},
    {"StopWithArgument", "stop now", "Too many commands in this line! Maximum is 0"},
    {"CaseWithoutSelect", "case ==1", "Case without CaseSelect"},
    {"CaseBadOperator", "caseselect 12\ncase !=12\nendcase", "Expected operator == <> << >> <= =>"},
    {"CaseSelectInCase", "caseselect 12\ncaseselect 13", "Can't have this command inside a Case statement"},
    {"EndCaseWithoutSelect", "endcase", "CaseEnd without CaseSelect"},
    {"KeyGetOtherMode", "keyget now", "Only 'KeyGet','KeyGet Wait' or 'Keyget Flush' are required"},
    {"ColourAboveRange", "colour 256 0 0 0 0 0", "RGB ranges are 0-255"},
    {"ColourThreeNumbers", "colour 1 2 3", "Missing command or value in this line."},
    {"OvertypeYes", "overtype yes", "Overtype only uses ON or OFF"},
    {"RefreshWithArgument", "refresh now", "Too many commands in this line! Maximum is 0"},
    {"ClipboardClear", "clipboard clear", "Clipboard uses Clear,Backup or Restore"},
    {"ClipboardOneCharacter", "clipboard c", "Missing command or value in this line."},
    {"SelectBlockThreeNumbers", "selectblock 1 2 3", "Missing command or value in this line."},
    {"SelectBlockPastEnd", "selectblock 0 1 1 5",
     "SelectBlock's lowest Y position went past the current line count.^^Linecount = 1^SelectBlock's Y = 6"},
    {"VarCountPosAfterNothingFound", "varcount [null] a\nvarcountpos 1",
     "The last VarCount executed didn't find anything so the array 'VarCountPos' is empty. Use [LastVarCount] to check for this"},
    {"VarCountPosOutOfRange", "varcount abcabc bc\nvarcountpos 3", "VarCountPos went out of range! The last VarCount range was 1-2"},
    {"VarCentreInUndeclared", "varcentrein $x abc", "Variable has not been declared: $x"},
    {"RandomSeedOneCharacter", "randomseed 7", "Missing command or value in this line."},
    {"RndSfxMissing", "rndsfx missing", "Can't find the RND sound: missing.wav"},
};

INSTANTIATE_TEST_SUITE_P(Words, WordErrors, testing::ValuesIn(Errors),
                         [](const testing::TestParamInfo<WordError> &info) { return info.param.name; });

TEST(EditorWords, PageUpRepeatsByItsCountAndIgnoresFurtherWords)
{
    MacroRig rig;
    QString text;
    // The caret needs two whole pages above it, or stopping at the top would hide the count.
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("line\n");
    rig.editor.SetText(text);
    rig.editor.SetSel({50, 0, 50, 0});
    ASSERT_TRUE(rig.runTest(QStringLiteral("pageup 2 3")));
    EXPECT_TRUE(rig.host.messages.empty());
    EXPECT_EQ(rig.editor.GetSel().startLine, 50 - 2 * EditorBuffer::PageLines);
}

TEST(EditorWords, CursorDownExTestsTheSelectionStartNotTheCaret)
{
    MacroRig rig;
    ASSERT_TRUE(SetCaretMarkup(rig.editor, QStringLiteral("a[b\nc\nd|e")));
    ASSERT_TRUE(rig.runTest(QStringLiteral("cursordownex 1")));
    EXPECT_TRUE(rig.host.messages.empty());
}

// The search words take their texts as they stand though the find window asks for patterns; its other
// choices still count.
TEST(EditorWords, SearchWordsTakeTheirTextsLiterallyWhateverTheRegularExpressionChoice)
{
    MacroRig rig;
    // A reference into the editor's globals, so the check after the run reads the live setting and
    // not a copy.
    FindOptions &options = rig.editor.Globals().Options;
    options = {true, false, false, true};
    ASSERT_TRUE(SetCaretMarkup(rig.editor, QStringLiteral("|a.b axb A.B (c)")));
    // As a pattern, "a." would also match the ax of axb, and "(c" would be invalid for its open
    // bracket. Taken literally, "a." is replaced once, and A.B stays because letter case counts.
    ASSERT_TRUE(rig.runTest(QStringLiteral("replaceall a. X\nfindnext (c")));
    EXPECT_TRUE(rig.host.messages.empty());
    EXPECT_EQ(CaretMarkupOf(rig.editor), QStringLiteral("Xb axb A.B [(c|)"));
    EXPECT_TRUE(options.regularExpression) << "the user's choice is kept";
    // The choices outlive this rig, so they are put back for the tests that follow.
    ResetEditorGlobals();
}

TEST(EditorWords, InactiveLinesSendNothing)
{
    MacroRig rig;
    ASSERT_TRUE(SetCaretMarkup(rig.editor, QStringLiteral("|abc")));
    // casenone opens a Case that nothing has matched; the cursor and print lines must leave caret
    // and text alone until endcase closes it.
    ASSERT_TRUE(rig.runTest(QStringLiteral("casenone\ncursorright 2\nprint x\nendcase")));
    EXPECT_EQ(CaretMarkupOf(rig.editor), QStringLiteral("|abc"));
}

TEST(MessageWords, ClearAsksFirstAndCancelKeepsTheText)
{
    MacroRig rig;
    rig.editor.SetText(QStringLiteral("keep"));
    // The question concerns a changed file, so the mark has to be set.
    rig.editor.SetModified(true);
    rig.host.answers = {QStringLiteral("Cancel")};
    Macro::MacroContext ctx = rig.context(QStringLiteral("/m/a.qlb"));
    // The line is given already split into words, and its error is read from the run itself, as no
    // whole program runs here to report it.
    ctx.run.MacroWords = {QStringLiteral("clear")};
    Macro::ExecuteLine(ctx);
    EXPECT_EQ(ctx.run.MacroError, QStringLiteral("BASIC Stopped because the User didn't want to close their changed file."));
    EXPECT_EQ(rig.editor.Text(), QStringLiteral("keep"));
}

// A quoted number arrives with its blanks as "|": number arguments read them back as blanks, as
// every other argument does, in the editing and the level words alike.
TEST(ArgumentWords, NumbersReadBarsAsBlanks)
{
    MacroRig rig;
    // The quoted argument reaches the word as |2 and must read as 2. From column 4 the caret goes
    // back to column 2, so X lands between b and c.
    ASSERT_TRUE(rig.runTest(QStringLiteral("print abcd\ncursorleft \" 2\"\nprint X")));
    EXPECT_TRUE(rig.host.messages.empty());
    EXPECT_EQ(rig.editor.Text(), QStringLiteral("abXcd"));
}

TEST(MessageWords, StopEndsTheRunQuietly)
{
    MacroRig rig;
    // Text printed before stop remains, the line after it does not run, and no message marks the
    // end.
    ASSERT_TRUE(rig.runTest(QStringLiteral("print ab\nstop\nprint never")));
    EXPECT_TRUE(rig.host.messages.empty());
    EXPECT_EQ(rig.editor.Text(), QStringLiteral("ab"));
}

TEST(CaseWords, BreakTicksTheStepBoxInTestRunsOnly)
{
    MacroRig rig;
    // This context carries a package path, and break must leave the step box alone in a package
    // run.
    Macro::MacroContext package = rig.context(QStringLiteral("/m/a.qlb"));
    package.run.MacroWords = {QStringLiteral("break")};
    Macro::ExecuteLine(package);
    EXPECT_FALSE(rig.host.step);

    // Once the box is ticked the run asks a question, number 201; the answer has to be ready for
    // the out line to be reached.
    rig.host.answers = {QStringLiteral("Continue")};
    ASSERT_TRUE(rig.runTest(QStringLiteral("break\nout after")));
    EXPECT_EQ(rig.host.numbers(), std::vector<int>{201});
    EXPECT_EQ(rig.editor.Text(), QStringLiteral("after\n"));
}

TEST(DisplayWords, KeyGetReadsTheLastHeldKeyAndDisablesTheWindow)
{
    MacroRig rig;
    MacroKeyState held;
    held.down[0] = held.down[5] = true;  // up and shift
    rig.host.keyStates = {MacroKeyState{}, held};
    // With up and shift both down the later entry wins, so the value is shift. After the flush the
    // value is empty, which varlen shows as length 0.
    ASSERT_TRUE(rig.runTest(QStringLiteral("keyget\nshow [lastkeyget]\nkeyget flush\nvarlen [lastkeyget]\nshow [lastvarlen]")));
    EXPECT_EQ(rig.editor.Text(), QStringLiteral("shift\n0\n"));
    EXPECT_TRUE(rig.host.log.contains(QStringLiteral("window disabled")));

    // A host that cannot read keys turns keyget into an ordinary run error.
    rig.host.keysUnavailable = true;
    ASSERT_TRUE(rig.runTest(QStringLiteral("keyget")));
    ASSERT_EQ(rig.host.numbers(), std::vector<int>{200});
    EXPECT_EQ(rig.host.messages[0].text, QStringLiteral("Window, key and mouse commands need the X11 window system."));
}

TEST(DisplayWords, ColourSetsItemsSixteenAndSeventeen)
{
    MacroRig rig;
    // Each item takes three numbers, red, green and blue, with red in the lowest byte: 255 0 0
    // gives 255, and 0 0 255 gives 255 * 65536 = 16711680.
    ASSERT_TRUE(rig.runTest(QStringLiteral("colour 255 0 0 0 0 255\nforceterminal9")));
    EXPECT_EQ(rig.editor.GetColor(16), 255);
    EXPECT_EQ(rig.editor.GetColor(17), 16711680);
    // The end of the run puts the run's font back.
    EXPECT_NE(rig.editor.FontName(), QStringLiteral("Terminal"));
}

TEST(DisplayWords, ColourGoesOnPastANumberErrorAndReportsItAtTheLinesEnd)
{
    MacroRig rig;
    // 9999999999 does not fit 32 bits and reads as 0 with the error set, yet both colours are
    // still stored: 0 7 0 gives 7 * 256 = 1792. By contrast, 256 is readable and fails the colour
    // range in the error table.
    ASSERT_TRUE(rig.runTest(QStringLiteral("colour 9999999999 0 0 0 7 0")));
    ASSERT_EQ(rig.host.numbers(), std::vector<int>{200});
    EXPECT_EQ(rig.host.messages[0].text.toStdString(), Macro::ToLongRangeText.toStdString());
    EXPECT_EQ(rig.editor.GetColor(16), 0);
    EXPECT_EQ(rig.editor.GetColor(17), 7 * 256);
}

TEST(DisplayWords, ProgressBarShowsClampsAndHides)
{
    MacroRig rig;
    // A maximum of 0 is raised to 1, and values are held between 1 and the current maximum: -4
    // gives 1 and 500 gives 100.
    ASSERT_TRUE(rig.runTest(QStringLiteral("progbarset 0\nprogbarsetval -4\nprogbarset 100\nprogbarsetval 500\nprogbarset off")));
    // Just the first five entries are compared, so anything logged after them does not matter.
    EXPECT_EQ(rig.host.log.mid(0, 5), QStringList({"progress shown 1", "progress value 1", "progress shown 100",
                                                     "progress value 100", "progress hidden"}));
}

}

namespace {

TEST(TextWords, DirListsTheCurrentFolderForTheDirValues)
{
    MacroRig rig;
    // The current folder belongs to the whole process, so later tests would inherit the change if
    // it were not put back.
    const QString before = QDir::currentPath();
    QDir(rig.work.path()).mkpath(QStringLiteral("Sub"));
    for (const char *name : {"b.txt", "A.TXT", "c.dat"})
        QFile(rig.work.filePath(QLatin1String(name))).open(QIODevice::WriteOnly);
    QDir::setCurrent(rig.work.path());
    ASSERT_TRUE(rig.runTest(QStringLiteral("dir *.txt\nshow [lastdircount]")));
    QDir::setCurrent(before);
    // The pattern ignores letter case: *.txt also takes A.TXT, while c.dat stays out.
    EXPECT_EQ(rig.editor.Text(), QStringLiteral("2\n"));
    // Found names start at index 1 and come in alphabetical order, although b.txt was created
    // first.
    EXPECT_EQ(rig.g.FoundFiles.mid(1, 2), QStringList({"A.TXT", "b.txt"}));
}

}
