// The list, picker, ask, pause and small words through the scripted host: what each window is asked
// and what its answer leaves for later lines.
#include "MacroFileTestSupport.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// A small program and the exact error with which its run must end; the name labels the generated
// test.
struct Refusal {
    const char *name, *program, *error;
};

// The upper bound in the list messages is the current item count, so an empty list reads 1 to 0
// and one item reads 1 to 1; both 0 and -1 fall outside. With fileattrib and a single letter the
// argument text wins although the file is missing too, so the words are checked before the disk.
// Texts are compared letter for letter, and the wording for a missing file differs from word to
// word.
const Refusal Refusals[] = {
    {"listget_empty", "listget 1", "List is empty!"},
    {"listset_empty", "listset 1 a", "SetList out of bounds. Current list bounds are: 1 to 0"},
    {"listget_zero", "listadd a\nlistget 0", "ListGet out of bounds. Current list bounds are: 1 to 1"},
    {"listset_negative", "listadd a\nlistset -1 b", "SetList out of bounds. Current list bounds are: 1 to 1"},
    {"listshow_short_title", "listadd a\nlistshow x", "Missing command or value in this line."},
    {"listshow_empty", "listshow title", "List is empty!"},
    {"listclear_argument", "listclear all", "Too many commands in this line! Maximum is 0"},
    {"pickelement_mode", "pickelement pickone title", "PickElement uses the format: mode,title.   Modes are: PickAll,PickElement or PickAction."},
    {"fileprotection", "fileprotection maybe", "FileProtection uses 'On' or 'Off'"},
    {"setauthor_short", "setauthor J", "Missing command or value in this line."},
    {"varreplace_undeclared", "varreplace $x a b", "Variable has not been declared: $x"},
    {"random_too_large", "random 1 99999999999", "This variable is too large or too small. Ranges are -2,147,483,648 to 2,147,483,648"},
    {"element_count", "element gfxelement", "Missing command or value in this line."},
    {"fileset_missing", "fileset nothere.txt", "Couldn't find the file or folder:-^^nothere.txt"},
    {"cd_missing", "cd nothere", "Can't find the directory:-^^nothere"},
    {"pickfrompcx_missing", "pickfrompcx nothere.pcx caller", "File doesn't exist:-^^nothere.pcx"},
    {"openfileload_missing", "openfileload nothere.txt", "File doen't exist:-^^nothere.txt"},
    {"fileattrib_missing", "fileattrib nothere.txt rh", "File or folder doesn't exist:-^^nothere.txt"},
    {"fileattrib_one_letter", "fileattrib nothere.txt r", "Missing command or value in this line."},
};

class SmallWord : public testing::TestWithParam<Refusal> {};

// The program run itself counts as a success even when a line is refused, so the refusal is read
// separately. No window may have been opened by then, which keeps the refusal ahead of any dialog.
TEST_P(SmallWord, RefusesWithItsText)
{
    MacroRig rig;
    ASSERT_TRUE(rig.runTest(QString::fromLatin1(GetParam().program)));
    EXPECT_EQ(RunError(rig), GetParam().error);
    EXPECT_EQ(rig.host.windows, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SmallWord, testing::ValuesIn(Refusals),
                         [](const auto &info) { return std::string(info.param.name); });

// Builds the scripted reply for both the list and the picker windows. Fields left out stay 0 or
// empty, so answer("cancel") carries no choice at all.
MacroChoiceResult answer(const QString &result, qint32 number = 0, const QString &choice = QString(),
                         const QString &pick = QString(), const QString &zip = QString())
{
    MacroChoiceResult r;
    r.messageResult = result;
    r.number = number;
    r.choice = choice;
    r.pick = pick;
    r.zipChoice = zip;
    return r;
}

TEST(ListShow, OffersTheItemsAndLeavesTheChoice)
{
    MacroRig rig;
    // The replies go to the three listshow lines in order. The first choice comes back as b|c and
    // is shown as b c, since the bar stands for a blank inside one word. An empty result with
    // number 1 still shows as ok, and the final cancel must print 0, not the 1 left by the second
    // window.
    rig.host.choiceAnswers = {answer("ok", 2, "b|c"), answer("", 1, "a"), answer("cancel")};
    ASSERT_TRUE(rig.runTest("listadd a\nlistadd b|c\nlistshow Pick|one\n"
                            "show [lastmessageresult] [lastlistchoice] [lastlistchoicenum]\n"
                            "listshow popup\nshow [lastmessageresult] [lastlistchoice] [lastlistchoicenum]\n"
                            "listshow Again\nshow [lastmessageresult] [lastlistchoicenum]"));
    EXPECT_EQ(RunError(rig), "");
    ASSERT_EQ(rig.host.choiceRequests.size(), 3u);
    EXPECT_EQ(rig.host.choiceRequests[0].mode, 0);
    EXPECT_EQ(rig.host.choiceRequests[0].title, "Pick one");
    EXPECT_EQ(rig.host.choiceRequests[0].items, QStringList({"a", "b c"}));
    EXPECT_EQ(rig.editor.Text(), "ok b c 2\nok a 1\ncancel 0\n") << "the list opens with no choice";
    EXPECT_EQ(rig.host.windowsWithoutEditor, 0);
    EXPECT_FALSE(rig.host.editorVisible);
}

TEST(PickElement, ModesInAnyCaseAndThePickOnOkOnly)
{
    MacroRig rig;
    // The pick sent along with cancel must not be kept. The third picker has no reply scripted,
    // and its line prints an empty pick, a blank and cancel.
    rig.host.choiceAnswers = {answer("ok", 0, {}, "rock.moving.left"), answer("cancel", 0, {}, "other")};
    ASSERT_TRUE(rig.runTest("pickelement PickAll Choose\nshow [lastpickelement]\n"
                            "pickelement pickaction Act\npickelement PICKELEMENT El\nshow [lastpickelement] [lastmessageresult]"));
    EXPECT_EQ(RunError(rig), "");
    ASSERT_EQ(rig.host.choiceRequests.size(), 3u);
    EXPECT_EQ(rig.host.choiceRequests[0].mode, 1);
    EXPECT_EQ(rig.host.choiceRequests[1].mode, 4);
    EXPECT_EQ(rig.host.choiceRequests[2].mode, 3);
    EXPECT_EQ(rig.editor.Text(), "rock.moving.left\n cancel\n") << "the picker opens with no pick";
}

TEST(Ask, OffersTheLastAnswerAcrossRunsAndRoundsNumbers)
{
    MacroRig rig;
    QStringList offered;
    // One entry is used up per ask, so the list must hold as many as the programs ask for: taking
    // the front of an empty deque is undefined. Numbers are stored rounded, with halves going to
    // the even neighbour: 007 becomes 7, 2.5 becomes 2 and 3.5 becomes 4. An empty entry counts as
    // cancel.
    std::deque<QString> typed = {"007", "2.5", "3.5", ""};
    // The lambda refers to offered and typed, so the seam is declared after them and is destroyed
    // before they are.
    ScopedSeam input(TheProcessState().seams.inputBox,
                     [&](QWidget *, const QString &, const QString &, const QString &text) {
                         offered << text;
                         // Copied before the pop, because front() gives a reference that
                         // pop_front() would leave dangling.
                         const QString t = typed.front();
                         typed.pop_front();
                         return t;
                     });
    rig.session.keep.MacroLastAsk = "from before";
    ASSERT_TRUE(rig.runTest("ask Number? Title\nshow [lastask]\nask Number? Title\nshow [lastask]"));
    ASSERT_TRUE(rig.runTest("ask Number? Title\nshow [lastask]\nask Number? Title\nshow [lastmessageresult]"));
    // Each box offers the stored form of the last answer, so 7 appears and not 007. The 2 is
    // offered in the second run, which shows that the value outlives a run.
    EXPECT_EQ(offered, QStringList({"from before", "7", "2", "4"}));
    EXPECT_EQ(rig.editor.Text(), "7\n2\n4\ncancel\n");
}

TEST(AskLoad, OneFilterFromThePatternAndTheDialogKind)
{
    MacroRig rig;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(rig.runTest("askload *.* Open|it\nasksave *.txt;*.conf Save\nshow [lastmessageresult]"));
    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Open it");
    // The label keeps the typed pattern, but the filter itself becomes a bare *, which also
    // matches names without a dot. Other patterns pass unchanged, semicolons included.
    EXPECT_EQ(dialogs.fileRequests[0].filter, "Files (*.*)|*");
    EXPECT_FALSE(dialogs.fileRequests[0].save);
    EXPECT_EQ(dialogs.fileRequests[0].startFolder, QDir::currentPath());
    EXPECT_EQ(dialogs.fileRequests[1].filter, "Files (*.txt;*.conf)|*.txt;*.conf");
    EXPECT_TRUE(dialogs.fileRequests[1].save);
    EXPECT_EQ(rig.editor.Text(), "cancel\n");
    EXPECT_EQ(rig.host.windowsWithoutEditor, 0);
}

// The windows field pairs each expected text with its time in milliseconds, where 0 means waiting
// for a click; an empty list means that no window may open.
struct PauseCase {
    const char *name, *program;
    std::vector<std::pair<QString, int>> windows;
};

// What decides is how the single word is written: the literal 1 sleeps without a window, while a
// variable holding 500 is shown as the text 500. A negative time before a text is raised to 0, so
// -100 waits for a click. With three words nothing happens, and that isn't an error.
const PauseCase PauseCases[] = {
    {"bare", "pause", {{"Paused", 0}}},
    {"click_me", "pause 0 Click|me", {{"Click me", 0}}},
    {"timed", "pause 2000 Saving|done", {{"Saving done", 2000}}},
    {"negative_time_waits_for_a_click", "pause -100 Hi", {{"Hi", 0}}},
    {"variable_is_a_text", "dim $t\nset $t =500\npause $t", {{"500", 0}}},
    {"number_sleeps_without_window", "pause 1", {}},
    {"negative_number_sleeps_not_at_all", "pause -5000", {}},
    {"three_words_do_nothing", "pause 1 2 3", {}},
};

class Pause : public testing::TestWithParam<PauseCase> {};

TEST_P(Pause, ShowsTheWindowItShould)
{
    MacroRig rig;
    ASSERT_TRUE(rig.runTest(QString::fromLatin1(GetParam().program)));
    EXPECT_EQ(RunError(rig), "");
    EXPECT_EQ(rig.host.pauses, GetParam().windows);
    EXPECT_EQ(rig.host.windowsWithoutEditor, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Pause, testing::ValuesIn(PauseCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Random, BoundsInEitherOrderAndTheWholeRange)
{
    MacroRig rig;
    // For 5 4 the span is 4 - 5 + 1 = 0, and the expected result is the first bound, 5, on every
    // run. The second draw spans 2^32 values, more than a 32-bit integer can count; it is never
    // shown, so only its lack of an error is tested. That makes lines[1] the draw from 1 to 6.
    ASSERT_TRUE(rig.runTest("random 5 4\nshow [lastrandom]\nrandom -2147483648 2147483647\nrandom 1 6\nshow [lastrandom]"));
    EXPECT_EQ(RunError(rig), "");
    const QStringList lines = rig.editor.Text().split(u'\n');
    EXPECT_EQ(lines[0], "5");
    EXPECT_GE(lines[1].toInt(), 1);
    EXPECT_LE(lines[1].toInt(), 6);
}

TEST(SetAuthor, NamesTheAuthorOnSwitchedOffLinesAndKeepsItForTheNextRun)
{
    MacroRig rig;
    // The casenone block is switched off here, yet setauthor must still take effect. SystemSafe is
    // turned on only for the second run, whose question proves that the author was kept between
    // runs.
    ASSERT_TRUE(rig.runTest("casenone\nsetauthor Jo|Ann\nendcase"));
    rig.g.SafeSystemBASIC = 1;
    rig.host.answers = {"Break"};
    ASSERT_TRUE(rig.runTest("safe"));
    ASSERT_EQ(rig.host.numbers(), std::vector<int>{58});
    EXPECT_TRUE(rig.host.messages[0].text.endsWith("Author: Jo Ann"));
}

TEST(VarReplace, CaseSensitiveAndAnEmptyFindChangesNothing)
{
    MacroRig rig;
    // Replacing a with b turns banana into bbnbnb, and the capital B then finds nothing. The
    // variable $e is declared but never set, so its text is empty; a plain QString replace would
    // insert zz at every position, and the unchanged third line rules that out.
    ASSERT_TRUE(rig.runTest("dim $s\nset $s =banana\nvarreplace $s a b\nshow $s\nvarreplace $s B x\nshow $s\n"
                            "dim $e\nvarreplace $s $e zz\nshow $s"));
    EXPECT_EQ(RunError(rig), "");
    EXPECT_EQ(rig.editor.Text(), "bbnbnb\nbbnbnb\nbbnbnb\n");
}

TEST(Element, ListsByNameAndTheNameOutsideTheList)
{
    MacroRig rig;
    // Index 0 holds an empty placeholder, so the names count from 1 and 2 gives emerald. Asking
    // for 0 is inside the list and returns that empty text, which the dots in the program make
    // visible. With 3 or -1 the index is outside, and the list name from the line is returned
    // instead, as it is for the unknown list other.
    rig.g.KeywordArrays[Graphics].Lists[ElementList] = QStringList{"", "rock", "emerald"};
    rig.g.KeywordArrays[Music].Lists[SpecialList] = QStringList{"", "loop"};
    ASSERT_TRUE(rig.runTest("element GfxElement 2\nshow [lastelement]\nmusspecial musspecial 1\nshow [lastelement]\n"
                            "element gfxelement 0\nshow . [lastelement] .\nelement gfxelement 3\nshow [lastelement]\n"
                            "element gfxelement -1\nshow [lastelement]\nelement other 1\nshow [lastelement]"));
    EXPECT_EQ(RunError(rig), "");
    EXPECT_EQ(rig.editor.Text(), "emerald\nloop\n.  .\ngfxelement\ngfxelement\nother\n");
}

}
