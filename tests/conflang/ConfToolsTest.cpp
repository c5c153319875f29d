// The configuration tools on an in-memory editor: the checker, the line tools, the selections,
// separators, the quick element and the headline.
#include "ConfTestSupport.h"
#include "EditorBuffer.h"
#include "GameKeys.h"
#include "ScriptedDialogs.h"
#include "ScriptedMessages.h"
#include "AppGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Every test gets a newly built fixture from GoogleTest, so a width or template that one test
// changes in g is gone in the next. The tools work straight on the editor, and the tests then
// compare its text and selection with what they expect.
class ConfTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A width of 20 puts values at column 19, counted from 0: "sp_buggy:" has 9 characters and
        // gets 10 blanks. The expected texts further down are spaced by hand for this number.
        g.SpacerWidth = 20;
        // With these two characters a separator line starts with "#=" and goes on with a run of
        // "-".
        g.LineCommentSearchChar = QStringLiteral("=");
        g.LineCommentLineChar = QStringLiteral("-");
        g.NagFlags.fill(1);
        FillGraphicPropertyKeys(g);
        g.GraphicBlock = StartingGraphicBlock();
    }
    void load(const QString &text, EditorRange selection = {})
    {
        // The text goes in first because the lines and columns of the selection count in the new
        // text.
        editor.SetText(text);
        editor.SetSel(selection);
    }
    // Undoes the tool's change: one step must bring back the text as it was loaded.
    QString undone()
    {
        // A tool that made its change in several steps would leave part of it behind after this
        // one undo, and the comparison in the test would fail.
        editor.ExecuteCmd(EditorCommand::Undo);
        return editor.Text();
    }

    AppGlobals g;
    EditorBuffer editor;
    ScriptedMessages box{1};
    CountingProgress progress;
};

// --- The syntax checker ---

const QString NoColon = QStringLiteral("No colon found in this line. If this line is a comment then put a # at the begining.\n");
// The reports are compared in full, closing line break included, so that the messages of a line
// with several faults can simply be joined.
const QString NoValue = QStringLiteral("Missing value after the colon.\n");
const QString NoKey = QStringLiteral("Missing element on left side of colon.\n");
const QString Spaces = QStringLiteral("Spaces where found on the left side of the colon.\n");
// The picture is named as the document spells it, so this text fits only cases that write
// RocksOther.PCX in just this way.
const QString NoPicture = QStringLiteral("The picture 'RocksOther.PCX' for this element doesn't exist. If it's from another "
                                         "game then make sure the Extra file list has the right path. (Use Inject Path)\n");

// Gathers forms that must pass together: a comment frame, an empty line, a comment after a value,
// a key given twice, a picture in another letter case and tabs before a value. The indented "End"
// has no value and still passes, while a lone "sp_buggy" is a fault in LineWithoutColon.
const QString validGraphics = QStringLiteral(
    "################################\n"
    "#      GraphicsInfo.conf       #\n"
    "################################\n"
    "\n"
    "name:               My Set\n"
    "sort_priority:      100\n"
    "sp_buggy:           RocksSP.PCX   # the buggy\n"
    "sp_buggy:           rockssp.pcx\n"
    "sp_buggy.xpos:\t\t0\n"
    "  End \n");

struct CheckCase {
    const char *name;
    DocumentMode mode;
    QString text;
    // 120 stands for a pass. The test takes any other number as a fault and then checks errorLine
    // and report.
    int message;
    // Counted from 0, as the editor counts its lines.
    int errorLine;  // -1: none
    QString report;
};
// GoogleTest finds PrintTo by the type of its argument, so a failing case is reported by its name
// and not as a dump of the struct's bytes.
void PrintTo(const CheckCase &c, std::ostream *os) { *os << c.name; }

// ConfTools already derives from Test, so only the parameter interface is added here; it supplies
// GetParam.
class CheckConfSyntax : public ConfTools, public ::testing::WithParamInterface<CheckCase> {};

// The picture lists hold "RocksSP.pcx" only.
TEST_P(CheckConfSyntax, ReportsTheFirstFaultyLineOrPasses)
{
    const CheckCase &c = GetParam();
    load(c.text, {1, 1, 1, 1});
    const QString before = editor.Text();
    const EditorRange selection = editor.GetSel();
    // The lookup ignores letter case, so "RocksSP.PCX" and "rockssp.pcx" in the valid file both
    // count as listed.
    MiscFunctions::CheckConfSyntax(
        g, c.mode, editor, [](const QString &name) { return name.compare(QLatin1String("RocksSP.pcx"), Qt::CaseInsensitive) == 0; },
        progress);

    // Asserted, not just expected, because the next line reads the first entry. A faulty line
    // gives one box even when it has two faults.
    ASSERT_EQ(box.shown.size(), 1u);
    const ShownMessage &shown = box.shown[0];
    if (c.message == 120) {
        EXPECT_EQ(shown.title, QStringLiteral("No Errors Found"));
        EXPECT_EQ(shown.buttons, QStringLiteral("Yippie!"));
        EXPECT_EQ(editor.GetSel(), selection);  // the caret stays
    } else {
        EXPECT_EQ(shown.title, QStringLiteral("Found An Error(s)"));
        EXPECT_EQ(shown.colour, QStringLiteral("red"));
        EXPECT_EQ(shown.text, c.report);
        // The caret goes to the start of the faulty line with nothing selected, which is how the
        // user is led to the fault.
        EXPECT_EQ(editor.GetSel(), (EditorRange{c.errorLine, 0, c.errorLine, 0}));
    }
    EXPECT_EQ(editor.Text(), before);
    EXPECT_EQ(progress.maximum, editor.LineCount() + 1);
    // Holds after a fault as well: stopping early must still take the progress display away.
    EXPECT_FALSE(progress.visible);
}

// A line with two faults reports both, the value side first: ":" gives NoValue and then NoKey, "b
// c: " gives NoValue and then Spaces. In UnlistedPicture the key "x.pcx" ends like a picture too,
// yet only the value is reported. The same line passes in Sounds mode, where pictures are not
// looked up.
INSTANTIATE_TEST_SUITE_P(Cases, CheckConfSyntax, ::testing::Values(
    CheckCase{"ValidGraphicsFile", Graphics, validGraphics, 120, -1, {}},
    CheckCase{"EmptyDocument", Graphics, QString(), 120, -1, {}},
    // The game reads a blank as the separator where no ":" or "=" stands: only a key alone lacks one.
    CheckCase{"LineWithoutColon", Graphics, QStringLiteral("name: x\nsp_buggy RocksSP.pcx\nsp_buggy\nalso bad\n"), 121, 2, NoColon},
    CheckCase{"ColonAloneGivesTwoMessages", Sounds, QStringLiteral("a: 1\n:\n"), 121, 1, NoValue + NoKey},
    // The game cuts the blanks around a key; blanks inside it make another key.
    CheckCase{"BlankInsideKey", Music, QStringLiteral("a: 1\n sp_buggy: 1\nsp buggy: 1\n"), 121, 2, Spaces},
    CheckCase{"MissingValue", LevelInfo, QStringLiteral("levels:\t\t\n"), 121, 0, NoValue},
    CheckCase{"UnlistedPicture", Graphics, QStringLiteral("a: 1\nx.pcx: RocksOther.PCX\n"), 121, 1, NoPicture},
    CheckCase{"PicturesAreNotLookedUpInSoundFiles", Sounds, QStringLiteral("x.pcx: RocksOther.PCX\n"), 120, -1, {}},
    CheckCase{"OnlyTheFirstFaultyLineCounts", Text, QStringLiteral("ok: 1\nb c: \nno colon\n"), 121, 1, NoValue + Spaces}),
    [](const auto &info) { return std::string(info.param.name); });

// The game's own files, where a copy of them is at hand: $QUARLIND_SHARED_DIR, or the shared folder
// the build found beside the source tree.
QString gameSamples()
{
    // An unset variable comes back as an empty string, and the folder known to the build is then
    // used. A variable that is set wins even if its folder does not exist; there is no second try
    // with the other path.
    const QString configured = qEnvironmentVariable("QUARLIND_SHARED_DIR");
#ifdef QUARLIND_GAME_SAMPLES_DIR
    // The path is joined from adjacent string literals at compile time, so the macro has to be
    // defined with its quotes.
    const QString found = QStringLiteral(QUARLIND_GAME_SAMPLES_DIR "/conf/");
#else
    const QString found = QStringLiteral(QUARLIND_SOURCE_DIR "/../shared/game/samples/conf/");
#endif
    const QString samples = configured.isEmpty() ? found : configured + QStringLiteral("/game/samples/conf/");
    // An empty result means that there is no such folder, which lets the caller skip its test
    // instead of failing on the first file.
    return QFileInfo(samples).isDir() ? samples : QString();
}

// The game reads every line of its own files, the empty help text ("empty_space:" and a tab) included;
// their pictures are at hand, as they are in the game's folders.
TEST_F(ConfTools, TheGamesOwnFilesPass)
{
    const QString samples = gameSamples();
    if (samples.isEmpty())
        GTEST_SKIP() << "the game's sample files are not at hand";
    // Each file is paired with the mode it is checked in, since the mode decides which rules
    // apply, such as the picture lookup.
    const std::pair<const char *, DocumentMode> files[] = {
        {"graphicsinfo_full_set.conf", Graphics}, {"graphicsinfo_series_crlf.conf", Graphics},
        {"helpanim.conf", HelpAnim},             {"levelinfo.conf", LevelInfo},
        {"helptext.conf", HelpText},
    };
    for (const auto &[file, mode] : files) {
        // The fixture lives through the whole loop. Without clearing, the second file would find
        // two messages and fail the count below.
        box.shown.clear();
        ASSERT_TRUE(editor.OpenFile(samples + QLatin1String(file)).ok) << file;
        // Every picture counts as listed, so a failure here points to how a line is read and not
        // to a name that is missing from a list.
        MiscFunctions::CheckConfSyntax(g, mode, editor, [](const QString &) { return true; }, progress);
        ASSERT_EQ(box.shown.size(), 1u) << file;
        // The button tells a pass from a fault; on failure the checker's own report is printed
        // along with the file name.
        EXPECT_EQ(box.shown[0].buttons, QStringLiteral("Yippie!")) << file << ": " << box.shown[0].text.toStdString();
    }
}

// Once found by fuzzing: the checker stopped on a line that has no fault read alone. It ends in "\",
// so the game reads the next line with it, and together they name a picture no list holds; NUL
// bytes and a byte that is no UTF-8 stand around them. The input lays out as the fuzz target reads
// it: bit 0 of the first byte chooses graphics, the document follows the fourth byte.
TEST_F(ConfTools, TheCheckerReadsALineWithTheLinesItsBackslashJoins)
{
    QFile file(QStringLiteral(QUARLIND_FIXTURES_DIR "/conf_checker/check-stops-on-joined-line.bin"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray input = file.readAll();
    // The first byte and the text from the fifth on are read below, so a truncated fixture has to
    // stop the test here.
    ASSERT_GT(input.size(), 4);
    const DocumentMode mode = (input[0] & 1) ? Graphics : Text;
    // The conversion does not fail on a byte that is no UTF-8; it puts the replacement character
    // U+FFFD in its place.
    load(QString::fromUtf8(input.mid(4)));
    const auto listed = [](const QString &name) { return name.compare(QLatin1String("RocksSP.pcx"), Qt::CaseInsensitive) == 0; };
    MiscFunctions::CheckConfSyntax(g, mode, editor, listed, progress);

    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Found An Error(s)"));
    // For joined lines the checker leaves the caret on the line where the joining starts, so the
    // ending backslash must be found on this very line.
    const int line = editor.GetSel().startLine;
    ASSERT_TRUE(JoinsNextLine(editor.GetLine(line))) << line;
    // Read alone the line has no fault. Without this check the test could pass on an input that
    // does not need the joining at all.
    EXPECT_TRUE(MiscFunctions::ConfLineFaults(editor.GetLine(line), Graphics, listed).isEmpty());
    // Puts the logical line together as the checker must have done, so that its faults can be
    // compared with the report.
    const QString joined = JoinedConfLine([this](int l) { return editor.GetLine(l); }, editor.LineCount(), line, nullptr);
    const QStringList faults = MiscFunctions::ConfLineFaults(joined, Graphics, listed);
    ASSERT_EQ(faults.size(), 1);
    // ConfLineFaults gives its messages without a line break; the report ends each one with it.
    EXPECT_EQ(box.shown[0].text, faults[0] + u'\n');
    // The name in the message ends in RocksSP.PCX but cannot be that alone, because the lookup
    // would have found it. Something must stand in front of it.
    EXPECT_TRUE(faults[0].contains(QLatin1String("RocksSP.PCX'"))) << faults[0].toStdString();
}

// --- Comment, uncomment, tidy ---

enum class Tool { Comment, Uncomment, Tidy };

struct LineToolCase {
    const char *name;
    Tool tool;
    int spacerWidth, superTab;
    QString text;
    EditorRange selection;
    QString expected;
};
void PrintTo(const LineToolCase &c, std::ostream *os) { *os << c.name; }

class LineTools : public ConfTools, public ::testing::WithParamInterface<LineToolCase> {};

TEST_P(LineTools, RewriteTheSelectedLinesAsOneUndoStep)
{
    const LineToolCase &c = GetParam();
    // Replaces the width from SetUp; only the Tidy cases depend on it and on SuperTab.
    g.SpacerWidth = c.spacerWidth;
    g.SuperTab = c.superTab;
    load(c.text, c.selection);
    switch (c.tool) {
    case Tool::Comment: TextFunctions::CommentSelectedLines(editor, progress); break;
    case Tool::Uncomment: TextFunctions::UncommentSelectedLines(editor, progress); break;
    case Tool::Tidy: TextFunctions::TidyUp(g, editor, progress); break;
    }
    EXPECT_EQ(editor.Text(), c.expected);
    EXPECT_FALSE(progress.visible);
    if (c.tool == Tool::Comment) {
        // One step for each selected line, the one touched only at column 0 included: {0, 0, 1, 0}
        // gives 2. The sum needs a selection that runs forwards, as it does in the Comment cases.
        EXPECT_EQ(progress.steps, c.selection.endLine - c.selection.startLine + 1);
        // The columns are not moved along with the text: after "#" is put in front, column 1
        // stands before the "a" and no longer behind it.
        EXPECT_EQ(editor.GetSel(), c.selection);  // set again as it was read
    }
    EXPECT_EQ(undone(), c.text);
}

// 401 characters with a key of 300, so both the line and the key alone go beyond 255.
const QString longLine = QString(300, u'x') + QStringLiteral(":") + QString(100, u'y');

// Uncomment takes one "#" and only from column 0: "##a" becomes "#a", while "c#" and " #d" stay.
// Tidy puts the value at column 19 for a width of 20, so "a.xpos:" gets 12 blanks. With a width of
// 8 the value belongs at column 7: "a:" gets 5 blanks, but "sp_buggy.xpos:" is 14 long and its
// value follows the colon directly. SuperTab puts a single tab there instead, and a key without a
// value gets a visible marker.
INSTANTIATE_TEST_SUITE_P(Cases, LineTools, ::testing::Values(
    LineToolCase{"CommentTwoOfThreeLines", Tool::Comment, 20, 0, QStringLiteral("a\nb\nc"), {0, 1, 1, 1}, QStringLiteral("#a\n#b\nc")},
    LineToolCase{"CommentTheCaretLine", Tool::Comment, 20, 0, QStringLiteral("a\nb\nc"), {2, 1, 2, 1}, QStringLiteral("a\nb\n#c")},
    LineToolCase{"CommentUpToColumnZeroTakesThatLine", Tool::Comment, 20, 0, QStringLiteral("a\nb\nc"), {0, 0, 1, 0}, QStringLiteral("#a\n#b\nc")},
    LineToolCase{"CommentEmptyLines", Tool::Comment, 20, 0, QStringLiteral("\n\n"), {0, 0, 2, 0}, QStringLiteral("#\n#\n#")},
    LineToolCase{"UncommentOneHashEach", Tool::Uncomment, 20, 0, QStringLiteral("##a\n#b\nc#\n #d\n#e"), {0, 2, 3, 1},
                 QStringLiteral("#a\nb\nc#\n #d\n#e")},
    LineToolCase{"UncommentALineLongerThan255", Tool::Uncomment, 20, 0, u'#' + longLine + QStringLiteral("\nz"), {0, 5, 0, 5},
                 longLine + QStringLiteral("\nz")},
    LineToolCase{"TidyAlignsKeyLinesOnly", Tool::Tidy, 20, 0,
                 QStringLiteral("# head\na.xpos:3\n\nno colon\na.ypos:\t\t 12 \nb:"), {1, 4, 5, 1},
                 QStringLiteral("# head\na.xpos:            3\n\nno colon\na.ypos:            12\nb:                 [MISSING VALUE!]")},
    LineToolCase{"TidyWithSuperTab", Tool::Tidy, 20, 1, QStringLiteral("a.xpos:       3\nb.frames: 4"), {0, 0, 1, 0},
                 QStringLiteral("a.xpos:\t3\nb.frames:\t4")},
    LineToolCase{"TidyANarrowColumn", Tool::Tidy, 8, 0, QStringLiteral("a:1\nsp_buggy.xpos:  1"), {1, 3, 0, 0},
                 QStringLiteral("a:     1\nsp_buggy.xpos:1")},
    LineToolCase{"TidyALineLongerThan255", Tool::Tidy, 20, 0, longLine + QStringLiteral("  "), {0, 0, 0, 0},
                 QString(300, u'x') + QStringLiteral(":") + QString(100, u'y')}),
    [](const auto &info) { return std::string(info.param.name); });

// --- Selections ---

const QString elementDocument = QStringLiteral(
    "# header\n"                        // 0
    "sp_buggy:          RocksSP.pcx\n"  // 1
    "sp_buggy.xpos:     0\n"            // 2
    "sp_buggy.ypos:     0\n"            // 3
    "\n"                                // 4
    "rock:              Rocks.PCX\n"    // 5
    "rock.frames:       1");            // 6

TEST_F(ConfTools, SelectElementBlockFromThePictureLineOverTheNamedLines)
{
    load(elementDocument, {3, 5, 3, 5});
    TextFunctions::SelectElementBlock(editor);
    EXPECT_EQ(editor.GetSel(), (EditorRange{1, 0, 4, 0}));

    // A block that ends the text gets an empty line to end the selection on.
    load(elementDocument, {6, 3, 6, 3});
    TextFunctions::SelectElementBlock(editor);
    EXPECT_EQ(editor.LineCount(), 8);
    EXPECT_EQ(editor.GetSel(), (EditorRange{5, 0, 7, 0}));
    EXPECT_EQ(editor.SelText(), QStringLiteral("rock:              Rocks.PCX\nrock.frames:       1\n"));

    // Above the first picture line there is no block; the caret only goes to its line's start.
    load(elementDocument, {0, 4, 0, 4});
    TextFunctions::SelectElementBlock(editor);
    EXPECT_EQ(editor.GetSel(), (EditorRange{0, 0, 0, 0}));
}

TEST_F(ConfTools, SelectElementBlockLooksFiftyLinesUpAtMost)
{
    QStringList lines{QStringLiteral("sp_buggy: RocksSP.pcx")};
    for (int i = 0; i < 51; ++i)
        lines.append(QStringLiteral("filler"));
    load(lines.join(u'\n'), {50, 0, 50, 0});
    TextFunctions::SelectElementBlock(editor);
    EXPECT_EQ(editor.GetSel(), (EditorRange{0, 0, 1, 0}));

    load(lines.join(u'\n'), {51, 2, 51, 2});
    TextFunctions::SelectElementBlock(editor);
    EXPECT_EQ(editor.GetSel(), (EditorRange{51, 0, 51, 0}));

    // A picture line without a colon names no element.
    load(QStringLiteral("RocksSP.pcx\nRocksSP.pcx.more"), {1, 0, 1, 0});
    // The second line begins with the whole text of the first. If that text were taken for a name,
    // both lines would form a block and an empty line would be added at the end, which the line
    // count rules out.
    TextFunctions::SelectElementBlock(editor);
    EXPECT_EQ(editor.GetSel(), (EditorRange{1, 0, 1, 0}));
    EXPECT_EQ(editor.LineCount(), 2);
}

struct BetweenCase {
    const char *name;
    int caretLine;
    EditorRange expected;
};
void PrintTo(const BetweenCase &c, std::ostream *os) { *os << c.name; }

class SelectBetweenSeparators : public ConfTools, public ::testing::WithParamInterface<BetweenCase> {};

TEST_P(SelectBetweenSeparators, SelectsFromTheSeparatorAboveToTheNextOne)
{
    load(QStringLiteral("intro\n#=----- A -----\na1\n#= not a rule\n#=----- B -----\nb1"),
         {GetParam().caretLine, 1, GetParam().caretLine, 1});
    TextFunctions::SelectBetweenSeparators(g, editor);
    EXPECT_EQ(editor.GetSel(), GetParam().expected);
}

// A caret on a separator belongs to the section below it. Where there is no separator above, the
// selection starts with the text, and where none follows, it runs to the end of the text, here
// column 2 of "b1".
INSTANTIATE_TEST_SUITE_P(Cases, SelectBetweenSeparators, ::testing::Values(
    BetweenCase{"InsideASection", 3, {1, 0, 4, 0}},
    BetweenCase{"OnASeparator", 1, {1, 0, 4, 0}},
    BetweenCase{"AboveTheFirstSeparator", 0, {0, 0, 1, 0}},
    BetweenCase{"InTheLastSection", 5, {4, 0, 5, 2}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ConfTools, ACommentSeparatorGoesAboveTheCaretLine)
{
    g.SpacerWidth = 25;
    // Column 0 and the end of "two": wherever the caret stands, its line must move down whole and
    // not be split.
    for (int column : {0, 3}) {
        load(QStringLiteral("one\ntwo\nthree"), {1, column, 1, column});
        TextFunctions::MakeCommentSeparator(g, editor, QStringLiteral("Abc"), QStringLiteral("a"));
        // The title with its blanks stands between two equal runs of 17, and the last argument
        // closes the line: 2 + 17 + 5 + 17 + 1 gives 42 characters.
        EXPECT_EQ(editor.GetLine(1), QStringLiteral("#=") + QString(17, u'-') + QStringLiteral(" Abc ") + QString(17, u'-') + u'a');
        EXPECT_EQ(editor.GetLine(2), QStringLiteral("two"));
        EXPECT_EQ(editor.GetSel(), (EditorRange{2, 0, 2, 0})) << column;
        EXPECT_EQ(undone(), QStringLiteral("one\ntwo\nthree"));
    }
    load(QStringLiteral("one"), {0, 1, 0, 1});
    // An empty title inserts nothing, not even a bare rule.
    TextFunctions::MakeCommentSeparator(g, editor, QString(), QStringLiteral("a"));
    EXPECT_EQ(editor.Text(), QStringLiteral("one"));
}

// --- Quick element ---

TEST_F(ConfTools, QuickElementReplacesTheSelectedLineWithTheBlock)
{
    // Sets the picture that the block's first line will name; the next test leaves it alone and
    // gets "Your.PCX".
    g.GraphicBlock.pcx = QStringLiteral("RocksSP.pcx");
    const QString text = QStringLiteral("before\nsp_buggy  # new\nafter");
    // Only the 8 characters of the name are selected, but the whole line goes, the comment behind
    // it included.
    load(text, {1, 0, 1, 8});
    TextFunctions::QuickElement(g, g, g, g, editor, 1, 0);
    // Three lines less the replaced one, plus a block of 13.
    ASSERT_EQ(editor.LineCount(), 15);
    EXPECT_EQ(editor.GetLine(0), QStringLiteral("before"));
    EXPECT_EQ(editor.GetLine(1), QStringLiteral("sp_buggy:          RocksSP.pcx"));
    EXPECT_EQ(editor.GetLine(2), QStringLiteral("sp_buggy.xpos:     0"));
    EXPECT_EQ(editor.GetLine(8), QStringLiteral("sp_buggy.name:     Element's Full Name"));
    // The key is 21 characters long and already past column 19, so no blank comes before the
    // value.
    EXPECT_EQ(editor.GetLine(13), QStringLiteral("sp_buggy.EDITOR.ypos:0"));
    EXPECT_EQ(editor.GetLine(14), QStringLiteral("after"));
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(undone(), text);
}

TEST_F(ConfTools, QuickElementFollowsTheTemplateWithoutAllKeys)
{
    // The first two places switch on xpos and ypos. The picture line has no place of its own here
    // and is written anyway.
    g.QuickElementTemplate = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    // The dot in front and the colon behind are selected too and must not become part of the
    // element's name.
    load(QStringLiteral(".sp_buggy:"), {0, 0, 0, 10});
    TextFunctions::QuickElement(g, g, g, g, editor, 0, 0);
    EXPECT_EQ(editor.Text(), QStringLiteral("sp_buggy:          Your.PCX\nsp_buggy.xpos:     0\nsp_buggy.ypos:     0"));
}

TEST_F(ConfTools, QuickElementFromTheFramePickerStaysInsideThePickersUndoStep)
{
    g.QuickElementTemplate = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    load(QStringLiteral("x"));
    // The picker opens the step, puts the name in, and closes the step after its own last change.
    editor.ExecuteCmd(EditorCommand::BeginEditSeries);
    editor.InsertLine(0, QStringLiteral("rock"));
    editor.SelectLine(0);
    // The caller argument tells QuickElement that a step is already open. If it closed that step,
    // "# picked" would be a step of its own, and a single undo would leave the rock lines
    // standing.
    TextFunctions::QuickElement(g, g, g, g, editor, 0, TextFunctions::FramePickerCaller);
    editor.InsertLine(0, QStringLiteral("# picked"));
    editor.ExecuteCmd(EditorCommand::EndEditSeries);
    EXPECT_EQ(editor.Text(), QStringLiteral("# picked\nrock:              Your.PCX\nrock.xpos:         0\nx"));
    EXPECT_EQ(undone(), QStringLiteral("x"));
}

// The selection decides each case; the text only has to give it something to cover.
struct BadSelection {
    const char *name;
    QString text;
    EditorRange selection;
};
void PrintTo(const BadSelection &c, std::ostream *os) { *os << c.name; }

class QuickElementRefuses : public ConfTools, public ::testing::WithParamInterface<BadSelection> {};

TEST_P(QuickElementRefuses, ShowsMessageOneAndChangesNothing)
{
    load(GetParam().text, GetParam().selection);
    // Asks for the full block, so what stops the tool can only be the selection.
    TextFunctions::QuickElement(g, g, g, g, editor, 1, 0);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("No Selection Error"));
    EXPECT_EQ(editor.Text(), GetParam().text);
}

// The tab lies inside the selected text, so cutting blanks at the ends would not remove it. In the
// last case columns 1 to 4 hold "  :", which leaves no name once blanks and colon are gone.
INSTANTIATE_TEST_SUITE_P(Cases, QuickElementRefuses, ::testing::Values(
    BadSelection{"NothingSelected", QStringLiteral("rock"), {0, 2, 0, 2}},
    BadSelection{"TwoLines", QStringLiteral("rock\nsand"), {0, 0, 1, 4}},
    BadSelection{"ATab", QStringLiteral("rock\tsand"), {0, 0, 0, 9}},
    BadSelection{"OnlyBlanksAndAColon", QStringLiteral("a  : b"), {0, 1, 0, 4}}),
    [](const auto &info) { return std::string(info.param.name); });

// --- Headline ---

TEST_F(ConfTools, AHeadlineGoesBelowTheSelectionsFirstLineAsOneStep)
{
    ScriptedDialogs dialogs;
    // The capital is lowered, the blank becomes "char_space", and "!" gives no line at all.
    dialogs.inputAnswer = QStringLiteral("Hi 2!");
    load(QStringLiteral("top\nbottom"), {0, 1, 1, 2});
    MiscFunctions::MakeHeadline(editor, nullptr);
    EXPECT_EQ(dialogs.inputShown, 1);
    EXPECT_EQ(editor.Text(), QStringLiteral("top\nchar_h\nchar_i\nchar_space\nchar_2\nbottom"));
    EXPECT_EQ(undone(), QStringLiteral("top\nbottom"));

    // Nothing entered, 51 characters, which is too long, and a text that has no usable character:
    // each leaves the document as it was.
    for (const QString &answer : {QString(), QString(51, u'a'), QStringLiteral("!?")}) {
        dialogs.inputAnswer = answer;
        load(QStringLiteral("top"));
        MiscFunctions::MakeHeadline(editor, nullptr);
        EXPECT_EQ(editor.Text(), QStringLiteral("top")) << answer.size();
    }
}

}
