// The editor contract, run alike against the in-memory buffer and the QScintilla adapter.
#include "EditorBuffer.h"
#include "CaretMarkup.h"
#include "EditorDialogs.h"
#include "QsciEditor.h"
#include "ScopedSeam.h"

#include <gtest/gtest.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer by a macro, Clang through __has_feature. The sanitizer
// brings its own allocator, so heap figures must then come from it and not from the C library.
#define HEAP_COUNTED_BY_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_COUNTED_BY_SANITIZER 1
#endif
#endif
#if HEAP_COUNTED_BY_SANITIZER
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

// Runs each typed test once on EditorBuffer and once on QsciEditor, so a difference between the
// two shows as a failure of one. Tests put a text in place with set(), act through the editor, and
// compare state(). In this markup | is the caret and [ the anchor: "a[bc|d" has "bc" selected with
// the caret at its end, "a|b[c" has "b" selected backwards. Lines and columns in ranges count from
// 0.
template <class Editor>
class EditorContract : public ::testing::Test {
protected:

    // The ASSERT returns from this helper only: markup that is refused marks the test as failed,
    // but the test itself runs on.
    void set(const char *markup)
    {
        ASSERT_TRUE(SetCaretMarkup(editor, QString::fromUtf8(markup)));
    }
    std::string state() const { return CaretMarkupOf(editor).toStdString(); }

    // Must stay above the editor, whose constructor takes it: members are built in the order they
    // are declared and destroyed in reverse.
    EditorGlobals globals;
    Editor editor{globals};
};

// Gives the two runs of a test readable names in the report, where the default would be the
// indexes 0 and 1.
struct EditorKindNames {
    template <class T>
    static std::string GetName(int)
    {
        return std::is_same_v<T, EditorBuffer> ? "Buffer" : "Qsci";
    }
};
using EditorKinds = ::testing::Types<EditorBuffer, QsciEditor>;
TYPED_TEST_SUITE(EditorContract, EditorKinds, EditorKindNames);

TYPED_TEST(EditorContract, LinesAreReadWrittenInsertedAndDeletedAtBothEnds)
{
    auto &e = this->editor;
    e.SetText(QStringLiteral("a\nb\nc"));
    EXPECT_EQ(e.LineCount(), 3);
    EXPECT_EQ(e.GetLine(0), QStringLiteral("a"));
    EXPECT_EQ(e.GetLine(2), QStringLiteral("c"));
    // A line out of range reads as empty, just as an empty line does, so a caller that must tell
    // them apart asks LineCount.
    EXPECT_EQ(e.GetLine(3), QString());
    EXPECT_EQ(e.GetLine(-1), QString());

    EXPECT_TRUE(e.InsertLine(0, QStringLiteral("first")));
    // A line may be inserted at an index equal to LineCount, which appends it. Deleting and
    // setting stop one earlier, at the last existing line.
    EXPECT_TRUE(e.InsertLine(e.LineCount(), QStringLiteral("last")));
    EXPECT_TRUE(e.InsertLine(2, QStringLiteral("middle")));
    EXPECT_EQ(e.Text(), QStringLiteral("first\na\nmiddle\nb\nc\nlast"));
    EXPECT_FALSE(e.InsertLine(-1, QStringLiteral("x")));
    EXPECT_FALSE(e.InsertLine(e.LineCount() + 1, QStringLiteral("x")));

    EXPECT_TRUE(e.DeleteLine(0));
    EXPECT_TRUE(e.DeleteLine(e.LineCount() - 1));
    EXPECT_FALSE(e.DeleteLine(e.LineCount()));
    EXPECT_EQ(e.Text(), QStringLiteral("a\nmiddle\nb\nc"));
    EXPECT_TRUE(e.SetLine(1, QStringLiteral("M")));
    EXPECT_FALSE(e.SetLine(4, QStringLiteral("x")));
    // Appended text continues the last line: "c" becomes "c!" before the break starts a new one.
    e.AppendText(QStringLiteral("!\nend"));
    EXPECT_EQ(e.Text(), QStringLiteral("a\nM\nb\nc!\nend"));

    e.SetText(QStringLiteral("only"));
    // Deleting the only line empties it; the count does not fall below one.
    EXPECT_TRUE(e.DeleteLine(0));
    EXPECT_EQ(e.LineCount(), 1);
    EXPECT_EQ(e.Text(), QString());

    // A closing line break is followed by an empty last line, so one break makes two lines.
    e.SetText(QStringLiteral("ends\n"));
    EXPECT_EQ(e.LineCount(), 2);
    EXPECT_EQ(e.GetLine(1), QString());
}

TYPED_TEST(EditorContract, SelectionRangesCountCharactersAndEndColumn255TakesWholeLines)
{
    auto &e = this->editor;
    e.SetText(QStringLiteral("first line\nsecond\näöü€ x\n"));
    // A range is start line, start column, end line, end column, with the end not included. Here
    // that is "line", the break and "sec": 4 + 1 + 3 = 8 characters.
    ASSERT_TRUE(e.SetSel({0, 6, 1, 3}));
    EXPECT_EQ(e.SelText(), QStringLiteral("line\nsec"));
    EXPECT_EQ(e.SelLength(), 8);

    // A column past the end of its line is cut to the line's length, so 255 on "second" reads back
    // as 6.
    ASSERT_TRUE(e.SetSel({0, 0, 1, 255}));
    EXPECT_EQ(e.SelText(), QStringLiteral("first line\nsecond"));
    EXPECT_EQ(e.GetSel(), (EditorRange{0, 0, 1, 6}));

    // Columns count characters, not UTF-8 bytes, of which ö and ü take two and € three; an adapter
    // that mixes them up selects the wrong part.
    ASSERT_TRUE(e.SetSel({2, 1, 2, 4}));
    EXPECT_EQ(e.SelText(), QStringLiteral("öü€"));

    // Made backwards: normalised start before end, or anchor and caret as they are.
    ASSERT_TRUE(e.SetSel({1, 4, 0, 2}));
    EXPECT_EQ(e.GetSel(true), (EditorRange{0, 2, 1, 4}));
    EXPECT_EQ(e.GetSel(false), (EditorRange{1, 4, 0, 2}));

    EXPECT_TRUE(e.SelectLine(1));
    EXPECT_EQ(e.SelText(), QStringLiteral("second"));
    ASSERT_TRUE(e.SetSel({1, 2, 1, 2}));
    EXPECT_TRUE(e.GetSel().isEmpty());
}

TYPED_TEST(EditorContract, SetSelectionFailsOnABadRangeAndKeepsTheOldOne)
{
    auto &e = this->editor;
    e.SetText(QStringLiteral("one\ntwo"));
    ASSERT_TRUE(e.SetSel({0, 1, 1, 2}));
    const EditorRange bad[] = {{-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 0, -1}, {0, 0, 2, 0}, {2, 0, 0, 0}, {5, 5, 5, 5}};
    for (const EditorRange &range : bad) {
        EXPECT_FALSE(e.SetSel(range)) << range.startLine << "," << range.startColumn << " - " << range.endLine << ","
                                      << range.endColumn;
        EXPECT_EQ(e.GetSel(), (EditorRange{0, 1, 1, 2}));
    }
    EXPECT_FALSE(e.SelectLine(2));
    EXPECT_FALSE(e.InsertText(QStringLiteral("x"), 2, 0));
    EXPECT_FALSE(e.InsertText(QStringLiteral("x"), 0, -1));
}

TYPED_TEST(EditorContract, InsertingAndReplacingTextPlacesTheCaret)
{
    auto &e = this->editor;
    this->set("ab[cd|ef");
    // The caret ends up behind the new text with nothing selected, so the SetSelText that follows
    // inserts at the caret.
    e.ReplaceSel(QStringLiteral("X\nYZ"));
    EXPECT_EQ(this->state(), "abX\nYZ|ef");
    e.SetSelText(QStringLiteral("1"));
    EXPECT_EQ(this->state(), "abX\nYZ1|ef");
    EXPECT_TRUE(e.InsertText(QStringLiteral("<>"), 0, 99));
    EXPECT_EQ(this->state(), "abX<>\nYZ1|ef");
    // Letters, digits and underscores make up a word and a dot ends it. A caret directly before a
    // word counts as in it; one between two spaces has no word.
    this->set("play|er_1.moving");
    EXPECT_EQ(e.CurrentWord(), QStringLiteral("player_1"));
    this->set("player_1.|moving");
    EXPECT_EQ(e.CurrentWord(), QStringLiteral("moving"));
    this->set("a . | b");
    EXPECT_EQ(e.CurrentWord(), QString());
}

// One row: the commands run in order on the text before, each with the same data, and the markup
// after must match the caret and anchor as well as the text.
struct CommandCase {
    const char *name;
    const char *before;
    std::vector<EditorCommand> commands;
    const char *after;
    QVariant data = QVariant();
};

// Every command that the menus, the completion list and the macro language send, on small texts.
TYPED_TEST(EditorContract, NumberedCommandsMoveSelectAndEdit)
{
    using enum EditorCommand;
    // Word moves stop at line ends: right from the end of a line goes to the start of the next,
    // left from a start to the end of the one before. Vertical moves remember their column: from
    // column 3 through the one-character line "x" and back to column 3. LineDelete joins nothing
    // on the last line but leaves it empty, and clearing a line is LineDelete followed by
    // LineOpenAbove.
    const CommandCase cases[] = {
        {"word right", "|abc  def", {WordRight}, "abc  |def"},
        {"word right over other characters", "ab|.:cd", {WordRight}, "ab.:|cd"},
        {"word right at line end", "ab|\ncd", {WordRight}, "ab\n|cd"},
        {"word right extend", "|abc def", {WordRightExtend}, "[abc |def"},
        {"word left", "abc de|f", {WordLeft}, "abc |def"},
        {"word left at line start", "ab\n|cd", {WordLeft}, "ab|\ncd"},
        {"word left extend", "abc def|", {WordLeftExtend}, "abc |def["},
        {"char right", "a|bc", {CharRight}, "ab|c"},
        {"char right at the end stays", "abc|", {CharRight}, "abc|"},
        {"char right over a line end", "a|\nb", {CharRight}, "a\n|b"},
        {"char right ends a selection at its end", "[ab|c", {CharRight}, "ab|c"},
        {"char left ends a selection at its start", "[ab|c", {CharLeft}, "|abc"},
        {"char left at the start stays", "|abc", {CharLeft}, "|abc"},
        {"char right extend", "[a|bc", {CharRightExtend}, "[ab|c"},
        {"char left extend", "ab|c", {CharLeftExtend}, "a|b[c"},
        {"line up keeps the column", "abcdef\nx\nabc|def", {LineUp, LineUp}, "abc|def\nx\nabcdef"},
        {"line down", "ab|c\nxyz", {LineDown}, "abc\nxy|z"},
        {"line down on the last line stays", "abc\nx|yz", {LineDown}, "abc\nx|yz"},
        {"line up extend", "abc\nx|yz", {LineUpExtend}, "a|bc\nx[yz"},
        {"line down extend", "a|bc\nxyz", {LineDownExtend}, "a[bc\nx|yz"},
        {"line start", "ab|c", {LineStart}, "|abc"},
        {"line start extend", "ab|c", {LineStartExtend}, "|ab[c"},
        {"line end", "a|bc\nd", {LineEnd}, "abc|\nd"},
        {"line end extend", "a|bc", {LineEndExtend}, "a[bc|"},
        {"document start", "ab\ncd|", {DocumentStart}, "|ab\ncd"},
        {"document start extend", "ab\nc|d", {DocumentStartExtend}, "|ab\nc[d"},
        {"document end", "|ab\ncd", {DocumentEnd}, "ab\ncd|"},
        {"document end extend", "a|b\ncd", {DocumentEndExtend}, "a[b\ncd|"},
        {"paragraph down", "a|\nb\n\n\nc\nd", {ParagraphDown}, "a\nb\n\n\n|c\nd"},
        {"paragraph up", "a\nb\n\nc\nd|", {ParagraphUp}, "a\nb\n\n|c\nd"},
        {"select all", "a|b\ncd", {SelectAll}, "[ab\ncd|"},
        {"select line", "ab\nc|d\ne", {LineSelect}, "ab\n[cd|\ne"},
        {"unselect", "a[bc|d", {Unselect}, "abc|d"},
        {"go to line", "a|\nb\nc", {GoToLine}, "a\n|b\nc", 1},
        {"go to a line past the end", "a|\nb\nc", {GoToLine}, "a\nb\n|c", 99},
        {"delete to line start", "x\nab|cd", {DeleteToLineStart}, "x\n|cd"},
        {"delete to line end", "ab|cd\nx", {DeleteToLineEnd}, "ab|\nx"},
        {"line delete", "a\nb|b\nc", {LineDelete}, "a\n|c"},
        {"line delete on the last line leaves it empty", "a\nb|b", {LineDelete}, "a\n|"},
        {"line clear", "a\nb|b\nc", {LineDelete, LineOpenAbove}, "a\n|\nc"},
        {"line open above", "a\nb|c", {LineOpenAbove}, "a\n|\nbc"},
        {"line open below", "a|b\nc", {LineOpenBelow}, "ab\n|\nc"},
        {"new line", "ab|cd", {NewLine}, "ab\n|cd"},
        {"new line replaces the selection", "a[bc|d", {NewLine}, "a\n|d"},
        {"backspace", "ab|c", {Backspace}, "a|c"},
        {"backspace joins lines", "a\n|b", {Backspace}, "a|b"},
        {"backspace at the start does nothing", "|ab", {Backspace}, "|ab"},
        {"backspace deletes the selection", "a[bc|d", {Backspace}, "a|d"},
        {"delete", "a|bc", {DeleteForward}, "a|c"},
        {"delete joins lines", "a|\nb", {DeleteForward}, "a|b"},
        {"delete at the end does nothing", "ab|", {DeleteForward}, "ab|"},
        {"word swap", "one| two", {WordSwap}, "two one|"},
        {"word swap with nothing after", "one two|", {WordSwap}, "one two|"},
        {"char swap", "ab|cd", {CharSwap}, "acb|d"},
        {"char swap at line end", "abc|", {CharSwap}, "acb|"},
        {"select then cut", "ab\nc|d\ne", {LineSelect, Cut}, "ab\n|\ne"},
    };
    for (const CommandCase &c : cases) {
        SCOPED_TRACE(c.name);
        this->set(c.before);
        // A known command reports true even where it has nothing to do, such as Backspace at the
        // start of the text; only an unknown number gives false.
        for (EditorCommand command : c.commands)
            EXPECT_TRUE(this->editor.ExecuteCmd(command, c.data));
        EXPECT_EQ(this->state(), c.after);
    }
    EXPECT_FALSE(this->editor.ExecuteCmd(12345));
}

TYPED_TEST(EditorContract, PagesMoveByTheVisibleLinesAndBack)
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QString::number(i);
    this->editor.SetText(lines.join(u'\n'));
    this->editor.ExecuteCmd(EditorCommand::PageDown);
    // The page size depends on the view, so the first jump is taken as the measure and the later
    // moves are checked against it.
    const int down = this->editor.GetSel().startLine;
    EXPECT_GE(down, 1);
    this->editor.ExecuteCmd(EditorCommand::PageDownExtend);
    // The extended move leaves the anchor where the first page ended and carries the caret one
    // page on, from down to twice down.
    EXPECT_EQ(this->editor.GetSel(false), (EditorRange{down, 0, 2 * down, 0}));
    this->editor.ExecuteCmd(EditorCommand::PageUpExtend);
    this->editor.ExecuteCmd(EditorCommand::PageUp);
    EXPECT_EQ(this->editor.GetSel(false), (EditorRange{0, 0, 0, 0}));
}

TYPED_TEST(EditorContract, CutCopyAndPasteUseTheClipboardAndCutAppendAddsToIt)
{
    using enum EditorCommand;
    auto &e = this->editor;
    // Known text on the clipboard shows whether a cut or copy without a selection overwrites it.
    SetEditorClipboardText(QStringLiteral("kept"));
    this->set("ab|cd");
    e.ExecuteCmd(Cut);
    e.ExecuteCmd(Copy);
    EXPECT_EQ(EditorClipboardText(), QStringLiteral("kept")) << "nothing selected, nothing taken";

    this->set("a[bc|d");
    e.ExecuteCmd(Copy);
    EXPECT_EQ(EditorClipboardText(), QStringLiteral("bc"));
    this->set("x[yz|");
    // Appends "yz" to the "bc" copied before and removes it from the text. The plain Cut after it
    // must not replace the joined text with nothing.
    e.ExecuteCmd(CutAppend);
    e.ExecuteCmd(Cut);  // the menu sends both; the second finds nothing left
    EXPECT_EQ(EditorClipboardText(), QStringLiteral("bcyz"));
    EXPECT_EQ(this->state(), "x|");

    // The CR LF on the clipboard arrives as one line break, so the caret stands on the second line
    // behind the 2.
    SetEditorClipboardText(QStringLiteral("1\r\n2"));
    this->set("a[b|c");
    e.ExecuteCmd(Paste);
    EXPECT_EQ(this->state(), "a1\n2|c");

    this->set("a\nb|b\nc");
    // The line is taken together with its break, and the following line moves up with the caret at
    // its start.
    e.ExecuteCmd(LineCut);
    EXPECT_EQ(EditorClipboardText(), QStringLiteral("bb\n"));
    EXPECT_EQ(this->state(), "a\n|c");
}

TYPED_TEST(EditorContract, EditSeriesUndoAsOneStepNestedSafely)
{
    using enum EditorCommand;
    auto &e = this->editor;
    e.InsertText(QStringLiteral("base"), 0, 0);
    // Series are counted: the inner end only goes back to the outer series, and the outer end
    // closes the step. Three edits therefore lie between "base" and "changed\n2" and are undone
    // together.
    e.ExecuteCmd(BeginEditSeries);
    e.InsertText(QStringLiteral("1"), 0, 4);
    e.ExecuteCmd(BeginEditSeries);
    e.InsertLine(1, QStringLiteral("2"));
    e.ExecuteCmd(EndEditSeries);
    e.SetLine(0, QStringLiteral("changed"));
    e.ExecuteCmd(EndEditSeries);
    e.ExecuteCmd(EndEditSeries);  // one end too many does nothing
    // An edit after the surplus end must be a step of its own, or the first Undo would take more
    // than the exclamation mark.
    e.InsertText(QStringLiteral("!"), 0, 0);
    ASSERT_EQ(e.Text(), QStringLiteral("!changed\n2"));

    e.ExecuteCmd(Undo);
    EXPECT_EQ(e.Text(), QStringLiteral("changed\n2"));
    e.ExecuteCmd(Undo);
    EXPECT_EQ(e.Text(), QStringLiteral("base"));
    e.ExecuteCmd(Redo);
    EXPECT_EQ(e.Text(), QStringLiteral("changed\n2"));
    e.ExecuteCmd(Undo);
    e.ExecuteCmd(Undo);
    EXPECT_EQ(e.Text(), QString());

    // Undo inside an open series still undoes the steps before it.
    e.InsertText(QStringLiteral("x"), 0, 0);
    e.ExecuteCmd(BeginEditSeries);
    e.ExecuteCmd(Undo);
    EXPECT_EQ(e.Text(), QString());
    e.ExecuteCmd(EndEditSeries);
}

// Bytes the allocator hands out to the program now.
size_t heapInUse()
{
#if HEAP_COUNTED_BY_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    // The fields of mallinfo2 are as wide as size_t, where those of mallinfo are int and overflow
    // on a large heap.
    return mallinfo2().uordblks;
#endif
}

// A macro typing and erasing in a loop leaves the text as it found it; the one undo step of its run
// must not keep every change it made.
TYPED_TEST(EditorContract, ALongEditSeriesThatComesBackHoldsItsMemoryFlat)
{
    using enum EditorCommand;
    auto &e = this->editor;
    e.SetText(QStringLiteral("keep"));
    e.ExecuteCmd(DocumentEnd);
    // Each round makes two changes that cancel out, so the text is back at "keep" after any number
    // of rounds.
    const auto typeAndErase = [&e](int times) {
        for (int i = 0; i < times; ++i) {
            e.SetSelText(QStringLiteral("x"));
            e.ExecuteCmd(Backspace);
        }
    };
    size_t grown = 0;
    RunAsOneUndoStep(e, [&] {
        // The first rounds let buffers and caches grow to their working size, so the difference
        // measured afterwards is what further edits keep.
        typeAndErase(20000);
        const size_t settled = heapInUse();
        typeAndErase(40000);
        const size_t now = heapInUse();
        // The sizes are unsigned: a heap that shrank would otherwise give a huge difference.
        grown = now > settled ? now - settled : 0;
        // Leaves one lasting change, so that the undo step of the run has something to take back
        // and to redo.
        e.SetSelText(QStringLiteral("!"));
    });
    // 40,000 rounds of two changes under 256 KiB leave about three bytes a change, too little for
    // a record of each.
    EXPECT_LT(grown, 256u * 1024) << "80,000 changes kept";
    EXPECT_EQ(e.Text(), QStringLiteral("keep!"));
    e.ExecuteCmd(Undo);
    EXPECT_EQ(e.Text(), QStringLiteral("keep")) << "the run undoes as one step";
    e.ExecuteCmd(Redo);
    EXPECT_EQ(e.Text(), QStringLiteral("keep!"));
}

// However long a series runs, its text, caret and one-step undo are those of the same edits made
// one by one: line breaks of two characters and characters of two units included.
TYPED_TEST(EditorContract, ALongEditSeriesEndsAsTheSameEditsOneByOne)
{
    using enum EditorCommand;
    EditorGlobals globals;
    // The same kind of editor with its own globals serves as the reference: it gets the same edits
    // outside any series.
    TypeParam plain{globals};
    auto &e = this->editor;
    const QString start = QStringLiteral("one\r\ntwo\r\nthree");
    for (EditorControl *editor : {static_cast<EditorControl *>(&e), static_cast<EditorControl *>(&plain)}) {
        // Text opened from bytes keeps its CR LF, unlike text given to SetText; the undo at the
        // end has to give back exactly these breaks.
        editor->OpenFileBytes(start.toUtf8());
        editor->SetSel({1, 1, 1, 1});
    }
    // A cycle of five edits that keeps putting in and taking out breaks and wide characters. With
    // i = 0 "a" and a break go in; with i = 1 the caret steps back over the whole CR LF and the
    // "a" is erased.
    const auto edit = [](EditorControl &editor, int i) {
        switch (i % 5) {
        case 0:
            editor.SetSelText(QStringLiteral("a\r\n"));
            break;
        case 1:
            editor.ExecuteCmd(CharLeft);
            editor.ExecuteCmd(Backspace);
            break;
        case 2:
            // An é and U+1D11E, which takes two UTF-16 units and four UTF-8 bytes. The Backspace
            // of the next step must remove both units at once.
            editor.SetSelText(QString::fromUtf8("\xc3\xa9\xf0\x9d\x84\x9e"));
            break;
        case 3:
            editor.ExecuteCmd(Backspace);
            // This case comes at i = 3, 8, 13, 18 and so on, so the remainder by 10 makes it go
            // down and up in turn.
            editor.ExecuteCmd(i % 10 == 3 ? LineDown : LineUp);
            break;
        default:
            editor.ExecuteCmd(DeleteForward);
        }
    };
    RunAsOneUndoStep(e, [&] {
        for (int i = 0; i < 9000; ++i) {
            edit(e, i);
            edit(plain, i);
        }
    });
    ASSERT_EQ(e.Text(), plain.Text());
    // Compared as anchor and caret, so a caret that ends at the wrong side or column shows even
    // when the texts agree.
    EXPECT_EQ(e.GetSel(false), plain.GetSel(false));
    EXPECT_TRUE(e.Modified());
    e.ExecuteCmd(Undo);
    EXPECT_EQ(e.Text(), start);
    // The text as opened is the save point, so undoing the series must also clear the flag.
    EXPECT_FALSE(e.Modified());
    e.ExecuteCmd(Redo);
    EXPECT_EQ(e.Text(), plain.Text());
}

TYPED_TEST(EditorContract, UndoLimitZeroKeepsNoUndo)
{
    auto &e = this->editor;
    // With no history the Undo below finds nothing and the text stays "onetwo".
    e.SetUndoLimit(0);
    e.SetText(QStringLiteral("one"));
    e.InsertText(QStringLiteral("two"), 0, 3);
    e.ExecuteCmd(EditorCommand::Undo);
    EXPECT_EQ(e.Text(), QStringLiteral("onetwo"));
    // Recording starts with the new limit: only the edit after it can be undone, not those made
    // while the limit was 0.
    e.SetUndoLimit(100);
    e.InsertText(QStringLiteral("!"), 0, 0);
    e.ExecuteCmd(EditorCommand::Undo);
    EXPECT_EQ(e.Text(), QStringLiteral("onetwo"));
}

TYPED_TEST(EditorContract, FindPreviousTakesOnlyAMatchThatEndsBeforeTheSelection)
{
    auto &e = this->editor;
    e.ExecuteCmd(EditorCommand::SetFindText, QStringLiteral("aa"));
    // In "aaaa" there is also a match at column 1, but it ends inside the selection. The search
    // must go on to the one at column 0, which ends where the selection starts.
    this->set("aa[aa|");
    EXPECT_TRUE(e.FindNext(false));
    EXPECT_EQ(this->state(), "[aa|aa");
    e.ExecuteCmd(EditorCommand::SetFindText, QStringLiteral("#=-"));
    this->set("#=- one\n#|=- two");
    EXPECT_TRUE(e.FindNext(false)) << "the match the caret stands in is not before it";
    EXPECT_EQ(this->state(), "[#=-| one\n#=- two");
}

TYPED_TEST(EditorContract, FindAndReplaceUseTheGlobalTextsAndOptions)
{
    using enum EditorCommand;
    auto &e = this->editor;
    this->set("|Alpha beta alpha\nalphabet alpha");
    e.ExecuteCmd(SetFindText, QStringLiteral("alpha"));
    e.ExecuteCmd(FindNext);
    EXPECT_EQ(this->state(), "[Alpha| beta alpha\nalphabet alpha");
    // The search goes on from the end of the selection, so the match just found is not found
    // again.
    e.ExecuteCmd(FindNext);
    EXPECT_EQ(this->state(), "Alpha beta [alpha|\nalphabet alpha");
    e.ExecuteCmd(FindPrevious);
    EXPECT_EQ(this->state(), "[Alpha| beta alpha\nalphabet alpha");

    this->globals.Options = {true, true, false};  // match case, whole word
    this->set("Alpha beta alpha\nalphabet alpha|");
    EXPECT_FALSE(e.FindNext(true)) << "no wrap around";
    EXPECT_EQ(this->state(), "Alpha beta alpha\nalphabet alpha|");
    EXPECT_TRUE(e.FindNext(false));
    EXPECT_EQ(this->state(), "Alpha beta alpha\nalphabet [alpha|");
    EXPECT_TRUE(e.FindNext(false));
    EXPECT_EQ(this->state(), "Alpha beta [alpha|\nalphabet alpha");
    this->globals.Options.wrapAround = true;
    // Nothing follows the last match, so the search starts again at the top. It passes over
    // "Alpha" because of its case and takes the second word that fits.
    this->set("Alpha beta alpha\nalphabet [alpha|");
    EXPECT_TRUE(e.FindNext(true));
    EXPECT_EQ(this->state(), "Alpha beta [alpha|\nalphabet alpha");

    this->globals.Options = {};
    e.ExecuteCmd(SetReplaceText, QStringLiteral("ω"));
    // The selection begins inside the first "alpha", so only the match that lies wholly within it
    // is replaced. The selection's end then moves back with the shorter text.
    this->set("Alpha beta a[lpha\nalphabet| alpha");
    e.ExecuteCmd(ReplaceInSelection);
    EXPECT_EQ(this->state(), "Alpha beta a[lpha\nωbet| alpha");
    // The last replacement is left selected. All replacements make one undo step, separate from
    // the ReplaceInSelection before it.
    e.ExecuteCmd(ReplaceAll);
    EXPECT_EQ(this->state(), "ω beta ω\nωbet [ω|");
    e.ExecuteCmd(Undo);
    EXPECT_EQ(e.Text(), QStringLiteral("Alpha beta alpha\nωbet alpha"));

    // Searching repeatedly for the same text leaves one entry; a later text is put in front, with
    // line breaks between entries.
    EXPECT_EQ(this->globals.FindHistory(), QStringLiteral("alpha"));
    EXPECT_EQ(this->globals.ReplaceHistory(), QStringLiteral("ω"));
    e.ExecuteCmd(SetFindText, QStringLiteral("absent"));
    this->set("a[b|c");
    // Without a match the count is 0 and both caret and anchor stay where they were.
    EXPECT_EQ(e.ReplaceAll(false), 0);
    EXPECT_EQ(this->state(), "a[b|c");
    EXPECT_EQ(this->globals.FindHistory(), QStringLiteral("absent\nalpha"));
    e.ExecuteCmd(SetFindText, QString());
    EXPECT_FALSE(e.FindNext(true));
}

TYPED_TEST(EditorContract, GoToLineMinusOneAndTheDialogsGoThroughTheSeam)
{
    using enum EditorCommand;
    auto &e = this->editor;
    e.SetText(QStringLiteral("a\nb\nc\nd"));
    // The handlers capture by reference, so changing this value later changes what the question
    // answers. No value means that it was cancelled.
    std::optional<int> answer = 2;
    QStringList opened;
    Seams &seams = TheProcessState().seams;
    const ScopedSeam askLine(seams.askLine, [&](EditorControl &) { return answer; });
    const ScopedSeam find(seams.findDialog, [&](EditorControl &) { opened << QStringLiteral("find"); });
    const ScopedSeam replace(seams.replaceDialog, [&](EditorControl &) { opened << QStringLiteral("replace"); });
    // A line of -1 asks for the line through the seam; the answer 2 counts from 0 and leads to
    // "c".
    e.ExecuteCmd(GoToLine, -1);
    EXPECT_EQ(e.GetSel(), (EditorRange{2, 0, 2, 0}));
    answer.reset();
    e.ExecuteCmd(GoToLine, -1);
    EXPECT_EQ(e.GetSel(), (EditorRange{2, 0, 2, 0})) << "cancelled";
    e.ExecuteCmd(FindDialog);
    e.ExecuteCmd(ReplaceDialog);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("find"), QStringLiteral("replace")}));
}

// Steps over the undo history and the modified flag each leaves: "i<text>" inserts at the end, "u"
// undoes, "r" redoes, "s" saves (the save point), "m" marks the text modified, "(" and ")" bracket a
// series, "0" keeps no undo history; the flag after each step is the expected word's letter.
struct SavePointCase {
    const char *name;
    std::vector<const char *> steps;
    // Read with the same index as the steps, so it needs a letter for each of them.
    const char *modifiedAfter;  // one letter per step: m modified, c clean
};

// In the third row "a" is saved and undone, and inserting "c" throws away the redo step that led
// to the saved state. After the next undo, inserting "a" gives the saved text again, but the flag
// stays set: it follows the place in the history, not a comparison of texts.
const SavePointCase savePointCases[] = {
    {"UndoBackToTheSavedTextIsClean", {"ix", "u", "r", "u"}, "mcmc"},
    {"UndoPastTheSavePointIsModifiedAgain", {"ia", "s", "ib", "u", "u", "r"}, "mcmcmc"},
    {"AChangeAfterUndoingBelowTheSavePointLosesIt", {"ia", "s", "u", "ic", "u", "ia"}, "mcmmmm"},
    {"ASeriesUndoesToTheSavedTextInOneStep", {"(", "ia", "ib", ")", "u"}, "cmmmc"},
    {"MarkedModifiedStaysSoUntilSaved", {"ia", "s", "m", "ib", "u", "s"}, "mcmmmc"},
    {"WithoutHistoryNoUndoLeadsBack", {"0", "ia", "u", "s", "ib"}, "cmmcm"},
};

TYPED_TEST(EditorContract, ModifiedFollowsTheSavePointThroughUndoAndRedo)
{
    for (const SavePointCase &c : savePointCases) {
        SCOPED_TRACE(c.name);
        auto &e = this->editor;
        // All rows share one editor, so undo is switched back on in case an earlier row set the
        // limit to 0.
        e.SetUndoLimit(-1);
        // Opening empty bytes both clears the text and makes the present state the save point.
        e.OpenFileBytes(QByteArray());
        ASSERT_FALSE(e.Modified());
        int events = 0;
        bool shown = false;
        // Reads the flag inside the event, so the editor must have changed it before it calls the
        // handler.
        e.Events.ModifiedChange = [&] { ++events; shown = e.Modified(); };
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const QString step = QString::fromLatin1(c.steps[i]);
            if (step.startsWith(u'i'))
                e.AppendText(step.mid(1));
            else if (step == u"u")
                e.ExecuteCmd(EditorCommand::Undo);
            else if (step == u"r")
                e.ExecuteCmd(EditorCommand::Redo);
            else if (step == u"s")
                e.SetModified(false);
            else if (step == u"m")
                e.SetModified(true);
            else if (step == u"(")
                e.ExecuteCmd(EditorCommand::BeginEditSeries);
            else if (step == u")")
                e.ExecuteCmd(EditorCommand::EndEditSeries);
            else if (step == u"0")
                e.SetUndoLimit(0);
            EXPECT_EQ(e.Modified(), c.modifiedAfter[i] == 'm') << "after step " << i << " " << c.steps[i];
            // Until the first event the recorded value says nothing and is not compared.
            if (events > 0) {
                EXPECT_EQ(shown, e.Modified()) << "the event reports the flag, step " << i;
            }
        }
        // The handler refers to variables of this round, so it has to go before they do.
        e.Events.ModifiedChange = nullptr;
    }
}

TYPED_TEST(EditorContract, ModifiedFlagAndSelectionEventsFireOnChange)
{
    auto &e = this->editor;
    int modifiedEvents = 0, selectionEvents = 0;
    e.Events.ModifiedChange = [&] { ++modifiedEvents; };
    e.Events.SelChange = [&] { ++selectionEvents; };
    e.InsertText(QStringLiteral("abc"), 0, 0);
    EXPECT_TRUE(e.Modified());
    e.InsertText(QStringLiteral("d"), 0, 0);
    // Two insertions give one event: it fires when the flag flips, not on each edit.
    EXPECT_EQ(modifiedEvents, 1);
    e.SetModified(false);
    EXPECT_EQ(modifiedEvents, 2);

    // An owner that keeps the flag clear while it writes (a new document's header).
    e.Events.ModifiedChange = [&] { e.SetModified(false); };
    e.InsertText(QStringLiteral("header"), 0, 0);
    EXPECT_FALSE(e.Modified());

    selectionEvents = 0;
    e.SetSel({0, 1, 0, 2});
    // Setting the range that is already selected is no change and raises no event.
    e.SetSel({0, 1, 0, 2});
    EXPECT_EQ(selectionEvents, 1);
    e.ExecuteCmd(EditorCommand::LineEnd);
    EXPECT_EQ(selectionEvents, 2);
}

TYPED_TEST(EditorContract, CompletionListIsFilledByItsOwnerAndReportsTheChoice)
{
    auto &e = this->editor;
    EXPECT_FALSE(e.RequestCodeList()) << "no owner, no list";
    int chosen = -1;
    // The owner fills the list inside the event and returns true to have it opened; without a
    // handler RequestCodeList returns false.
    e.Events.CodeListRequested = [](CodeList &list) {
        list.AddItem(QStringLiteral("player_1"));
        list.AddItem(QStringLiteral("Player_2"));
        list.SetSelectedItem(list.FindString(QStringLiteral("PLAYER_2")));
        return true;
    };
    // Typing does not filter the list by itself: the owner's handler picks the item. "pl" fits
    // both words and the first is taken, so the selection moves from 2 to 1.
    e.Events.CodeListChar = [](CodeList &list, QChar) { list.SetSelectedItem(list.FindString(QStringLiteral("pl"))); };
    e.Events.CodeListSelMade = [&](CodeList &list) { chosen = list.SelectedItem(); };
    ASSERT_TRUE(e.RequestCodeList());
    EXPECT_EQ(e.CurrentCodeList().SelectedItem(), 2);
    e.CodeListCharTyped(u'p');
    EXPECT_EQ(e.CurrentCodeList().SelectedItem(), 1);
    // The item must be selected before the event fires, since the handler learns the choice from
    // the list.
    e.ChooseCodeListItem(2);
    EXPECT_EQ(chosen, 2);
}

TYPED_TEST(EditorContract, AppearanceItemsReadBackWhatWasSet)
{
    auto &e = this->editor;
    this->globals.RegisterLanguage(QStringLiteral("GFX"), {});
    // Registered in capitals and set in small letters, the name reads back as it was set.
    e.SetLanguage(QStringLiteral("gfx"));
    EXPECT_EQ(e.Language(), QStringLiteral("gfx"));
    EXPECT_TRUE(e.SetColor(8, 0x123456));
    EXPECT_TRUE(e.SetColor(30, 13828095));
    EXPECT_FALSE(e.SetColor(32, 1));
    EXPECT_EQ(e.GetColor(8), 0x123456);
    EXPECT_EQ(e.GetColor(30), 13828095);
    EXPECT_TRUE(e.SetFontStyle(11, 3));
    // A refused style leaves the earlier one in place, as the read below shows; SetColor likewise
    // refuses item 32.
    EXPECT_FALSE(e.SetFontStyle(11, 4));
    EXPECT_EQ(e.GetFontStyle(11), 3);
    e.SetFontName(QStringLiteral("DejaVu Sans Mono"));
    // The size keeps its fraction; an editor that stores whole points would fail here.
    e.SetFontSize(9.75);
    e.SetTabSize(39);
    e.SetLineNumbering(true);
    e.SetDisplayWhitespace(true);
    e.SetColorSyntax(false);
    e.SetHighlightedLine(0);
    EXPECT_EQ(e.FontName(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_DOUBLE_EQ(e.FontSize(), 9.75);
    EXPECT_EQ(e.TabSize(), 39);
    EXPECT_TRUE(e.LineNumbering());
    EXPECT_TRUE(e.DisplayWhitespace());
    EXPECT_FALSE(e.ColorSyntax());
    EXPECT_EQ(e.HighlightedLine(), 0);
}

TEST(CodeList, FindsTheFirstItemByPrefixWithoutRegardToCase)
{
    CodeList list;
    for (const char *word : {"emerald", "Exit_open", "exit_closed", "wall"})
        list.AddItem(QString::fromLatin1(word));
    // Items count from 1 and 0 means none. "EXIT" fits items 2 and 3 and gives the first of them,
    // and an empty prefix fits item 1.
    EXPECT_EQ(list.FindString(QStringLiteral("EXIT")), 2);
    EXPECT_EQ(list.FindString(QStringLiteral("exit_c")), 3);
    EXPECT_EQ(list.FindString(QString()), 1);
    EXPECT_EQ(list.FindString(QStringLiteral("rock")), 0);
    EXPECT_EQ(list.ItemText(4), QStringLiteral("wall"));
    EXPECT_EQ(list.ItemText(5), QString());
    // An index outside the list clears the selection instead of keeping the old one.
    list.SetSelectedItem(9);
    EXPECT_EQ(list.SelectedItem(), 0);
}

}

// A column selection: reported as set, its lines' parts as the text, removed and replaced from its
// top-left corner; lines shorter than the block give what they have.
TYPED_TEST(EditorContract, ColumnSelectionsSelectTheBlockOnEachLine)
{
    auto &e = this->editor;
    e.SetText(QStringLiteral("abcdef\nab\nABCDEF\nlast"));
    const EditorRange block{0, 1, 2, 4, true};
    ASSERT_TRUE(e.SetSel(block));
    EXPECT_EQ(e.GetSel(), block);
    EXPECT_EQ(e.SelText(), QStringLiteral("bcd\nb\nBCD"));

    // The block is removed from each line, but the new text goes in once, at the top-left corner,
    // and the block selection ends.
    e.SetSelText(QStringLiteral("XY"));
    EXPECT_EQ(e.Text(), QStringLiteral("aXYef\na\nAEF\nlast"));
    EXPECT_EQ(this->state(), "aXY|ef\na\nAEF\nlast");
    EXPECT_FALSE(e.GetSel().columnSelection);

    ASSERT_TRUE(e.SetSel({3, 2, 1, 0, true}));
    EXPECT_EQ(e.GetSel(), (EditorRange{1, 0, 3, 2, true}));
    e.ExecuteCmd(EditorCommand::Cut);
    EXPECT_EQ(EditorClipboardText(), QStringLiteral("a\nAE\nla"));
    EXPECT_EQ(e.Text(), QStringLiteral("aXYef\n\nF\nst"));

    ASSERT_TRUE(e.SetSel({0, 0, 1, 1, true}));
    e.SetSel({0, 2, 0, 2});
    EXPECT_FALSE(e.GetSel().columnSelection) << "a plain selection ends the block";
    EXPECT_FALSE(e.SetSel({0, 0, 9, 1, true}));
}

// CR LF and lone CR handed to the editor become its one line break, whichever way the text comes in.
TYPED_TEST(EditorContract, LineBreaksOfEveryKindBecomeTheEditorsOwn)
{
    auto &e = this->editor;
    e.SetText(QStringLiteral("a\r\nb\rc"));
    EXPECT_EQ(e.LineCount(), 3);
    EXPECT_EQ(e.Text(), QStringLiteral("a\nb\nc"));

    e.SetSel({2, 1, 2, 1});
    // CR LF counts as one break and the lone CR as another, so "d" and "e" each get a line of
    // their own.
    e.SetSelText(QStringLiteral("\r\nd\re"));
    EXPECT_EQ(this->state(), "a\nb\nc\nd\ne|");
    ASSERT_TRUE(e.InsertText(QStringLiteral("1\r2"), 0, 1));
    EXPECT_EQ(e.GetLine(0), QStringLiteral("a1"));
    EXPECT_EQ(e.GetLine(1), QStringLiteral("2"));

    // Find and replacement texts have their breaks converted too; otherwise a text with CR LF
    // could not match the single break in the editor.
    e.ExecuteCmd(EditorCommand::SetFindText, QStringLiteral("c\r\nd"));
    e.ExecuteCmd(EditorCommand::SetReplaceText, QStringLiteral("C\rD"));
    e.ExecuteCmd(EditorCommand::ReplaceAll);
    EXPECT_EQ(e.Text(), QStringLiteral("a1\n2\nb\nC\nD\ne"));
}

// Finds keep what they know of the text only until it changes, by any way it changes.
TYPED_TEST(EditorContract, FindSeesEveryChangeOfTheText)
{
    auto &e = this->editor;
    // Written straight into the globals, past the SetFindText command, so the editor has to read
    // the text at the time of each search.
    this->globals.FindText = QStringLiteral("x");
    this->set("|ax\nbx");
    ASSERT_TRUE(e.FindNext(true));
    EXPECT_EQ(this->state(), "a[x|\nbx");
    // The new "x" stands before the match found so far; a search on remembered text would miss it
    // at column 0.
    ASSERT_TRUE(e.InsertText(QStringLiteral("x"), 0, 0));
    e.SetSel({0, 0, 0, 0});
    ASSERT_TRUE(e.FindNext(true));
    EXPECT_EQ(this->state(), "[x|ax\nbx");
    // Undo changes the text without any edit method being called, and the earlier match at column
    // 1 must be found again.
    e.ExecuteCmd(EditorCommand::Undo);
    e.SetSel({0, 0, 0, 0});
    ASSERT_TRUE(e.FindNext(true));
    EXPECT_EQ(this->state(), "a[x|\nbx");
    e.SetLine(1, QStringLiteral("yyx"));
    e.SetSel({1, 0, 1, 0});
    ASSERT_TRUE(e.FindNext(true));
    EXPECT_EQ(this->state(), "ax\nyy[x|");
}

// Regular expressions: ECMAScript patterns within a line, with the case and whole-word options.
TYPED_TEST(EditorContract, RegexFindsLineByLineWithCaseAndWholeWord)
{
    struct Case {
        const char *pattern;
        FindOptions options;
        bool forward;
        const char *before, *after;
    };
    // The options are match case, whole word, wrap around and regular expression, in this order.
    const FindOptions plain{false, false, false, true}, matchCase{true, false, false, true},
        wholeWord{false, true, false, true}, wrap{false, false, true, true};
    // Anchors refer to the line, not to where the search starts: from inside "abc" the pattern
    // ^\w+ finds "fg" on the next line. An empty match at the caret is passed over, so ^ moves on
    // a line instead of standing still. The dot does not cross a line break, and an empty pattern
    // finds nothing.
    const Case cases[] = {
        {R"(r\w+\.[xy])", plain, true, "|Rock.x: 1\nrocks.z: 2\nrock.y: 3", "[Rock.x|: 1\nrocks.z: 2\nrock.y: 3"},
        {R"(r\w+\.[xy])", matchCase, true, "|Rock.x: 1\nrocks.z: 2\nrock.y: 3", "Rock.x: 1\nrocks.z: 2\n[rock.y|: 3"},
        {"rock", wholeWord, true, "|rocks rock", "rocks [rock|"},
        {R"(rock\w*)", wholeWord, true, "|xrocks rocky", "xrocks [rocky|"},
        {R"(^\w+)", plain, true, "ab|c de\nfg", "abc de\n[fg|"},
        {R"(\d$)", plain, false, "a1 b2\nc3 d4|", "a1 b2\nc3 d[4|"},
        {R"(\d$)", plain, false, "a1 b2\nc3 d[4|", "a1 b[2|\nc3 d4"},
        {R"(\d)", plain, false, "a1 b2 c|3", "a1 b[2| c3"},
        {"^", plain, true, "|ab\ncd", "ab\n|cd"},
        {"x", plain, true, "x a|b", "x a|b"},
        {"x", wrap, true, "x a|b", "[x| ab"},
        {"a.c", plain, true, "|a\nc abc", "a\nc [abc|"},
        {"", plain, true, "|ab", "|ab"},
    };
    auto &e = this->editor;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " in " + c.before);
        this->globals.FindText = QString::fromUtf8(c.pattern);
        this->globals.Options = c.options;
        this->set(c.before);
        // Whether a match is expected is read from the row: a changed markup means found. A row
        // whose match is already selected would therefore be judged wrongly.
        EXPECT_EQ(e.FindNext(c.forward), std::string(c.before) != c.after);
        EXPECT_EQ(this->state(), c.after);
        // Not finding anything is no error, so the error text stays empty in those rows too.
        EXPECT_EQ(e.FindError(), QString());
    }
}

TYPED_TEST(EditorContract, RegexReplaceAllPutsBackGroupsInTheTextOrTheSelection)
{
    struct Case {
        const char *pattern, *replacement;
        bool wholeWord, inSelection;
        const char *before, *after;
        int count;
    };
    // In a replacement \0 is the whole match, a group that does not exist gives nothing, and an
    // unknown escape such as \q stays as written. The pattern x* matches "axb" four times: empty
    // before the "a", the "x", empty before the "b" and empty at the end. In a selection, ^ and \b
    // still look at the whole line, so an "ab" that merely starts the selection is not at a line
    // start.
    const Case cases[] = {
        {R"(\.([xy]):)", R"(.\1pos:)", false, false, "|a.x: 1\nb.z: 2\nc.y: 3", "a.xpos: 1\nb.z: 2\nc[.ypos:| 3", 2},
        {R"((\w+)=(\w+))", R"(\2=\1 \0\3)", false, false, "|k=v", "[v=k k=v|", 1},
        {"a", R"(\t\\\q\n)", false, false, "|ab", "[\t\\\\q\n|b", 1},
        {"^", "# ", false, false, "|one\ntwo", "# one\n[# |two", 2},
        {"x*", "-", false, false, "|axb", "-a--b[-|", 4},
        {R"(ab\w*)", "R", true, false, "|xab abc ab", "xab R [R|", 2},
        {"^ab", "X", false, true, "ab [ab\nab|", "ab [ab\nX|", 1},
        {R"(\bb)", "X", false, true, "a[b b|", "a[b X|", 1},
        {"(", "x", false, false, "|a(b", "|a(b", 0},
        {"q", "x", false, false, "a|b", "a|b", 0},
    };
    auto &e = this->editor;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " in " + c.before);
        this->globals.FindText = QString::fromUtf8(c.pattern);
        this->globals.ReplaceText = QString::fromUtf8(c.replacement);
        this->globals.Options = {false, c.wholeWord, false, true};
        this->set(c.before);
        EXPECT_EQ(e.ReplaceAll(c.inSelection), c.count);
        EXPECT_EQ(this->state(), c.after);
        if (c.count > 0) {
            e.ExecuteCmd(EditorCommand::Undo);
            // The markup is parsed again to get the text without its caret and anchor signs.
            EXPECT_EQ(e.Text(), ParseCaretMarkup(QString::fromUtf8(c.before)).text) << "one undo step";
        }
    }
}

TYPED_TEST(EditorContract, RegexReplaceTakesTheSelectionOnlyWhenThePatternMatchesItWhole)
{
    auto &e = this->editor;
    // Tried in order, the first alternative already matches the "a" of a selected "ab". The
    // selection counts as a match only if the pattern can cover all of it, which needs the second
    // alternative.
    this->globals.FindText = QStringLiteral(R"(a|ab)");
    this->globals.ReplaceText = QStringLiteral("<\\0>");
    this->globals.Options.regularExpression = true;
    this->set("[ab| ab a");
    EXPECT_TRUE(e.ReplaceCurrent());
    EXPECT_EQ(this->state(), "<ab> [a|b a") << "the whole selection, though the first alternative is shorter";
    // Replaces the "a" selected by the call before and moves on to the next match, so repeated
    // calls walk through the text.
    EXPECT_TRUE(e.ReplaceCurrent());
    EXPECT_EQ(this->state(), "<ab> <a>b [a|");
    this->set("x[a|b");
    // The result tells whether another match was selected, not whether a replacement was made.
    EXPECT_FALSE(e.ReplaceCurrent()) << "replaced, and no match after it";
    EXPECT_EQ(e.Text(), QStringLiteral("x<a>b"));
}

// A pattern that is no regular expression is reported as such, and searches and changes nothing.
TYPED_TEST(EditorContract, InvalidRegexIsAFaultNotANotFound)
{
    auto &e = this->editor;
    this->globals.Options.regularExpression = true;
    this->globals.ReplaceText = QStringLiteral("x");
    for (const char *pattern : {"(", "a)", "[ab", "a{2", "x{", "*a", "a\\", "[b-a]"}) {
        SCOPED_TRACE(pattern);
        this->globals.FindText = QString::fromUtf8(pattern);
        // The text contains "(" and "a{2" literally, so falling back to a plain search would find
        // them and fail the test.
        this->set("a(b) a{2 [ab|");
        EXPECT_FALSE(e.FindNext(true));
        EXPECT_NE(e.FindError(), QString());
        EXPECT_EQ(e.ReplaceAll(false), 0);
        EXPECT_NE(e.FindError(), QString());
        EXPECT_FALSE(e.ReplaceCurrent());
        EXPECT_EQ(this->state(), "a(b) a{2 [ab|");
    }
    this->globals.FindText = QStringLiteral("a");
    this->set("|a");
    EXPECT_TRUE(e.FindNext(true));
    EXPECT_EQ(e.FindError(), QString()) << "a later search that could search clears it";
}

// Lines of any length are searched and replaced in: 10^5 and 10^6 characters, where a recursive
// matcher runs out of stack. A pattern that needs more than the engine allows on a line says where it
// stopped and changes nothing.
TYPED_TEST(EditorContract, RegexSearchesLinesOfAnyLength)
{
    auto &e = this->editor;
    this->globals.Options = {false, false, false, true};
    for (const int length : {100000, 1000000}) {
        SCOPED_TRACE(length);
        const QString text = QStringLiteral("first\n") + QString(length, u'a') + QStringLiteral(" end\nlast");
        e.SetText(text);
        struct Case {
            const char *pattern;
            bool forward;
            EditorRange from, found;
        };
        const Case cases[] = {
            {".*", true, {1, 0, 1, 0}, {1, 0, 1, length + 4}},
            {R"(a+\s)", true, {0, 0, 0, 0}, {1, 0, 1, length + 1}},
            {R"(a\b)", false, {2, 4, 2, 4}, {1, length - 1, 1, length}},
            {R"((a|e)nd$)", true, {0, 0, 0, 0}, {1, length + 1, 1, length + 4}},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.pattern);
            this->globals.FindText = QString::fromUtf8(c.pattern);
            ASSERT_TRUE(e.SetSel(c.from));
            EXPECT_TRUE(e.FindNext(c.forward));
            EXPECT_EQ(e.GetSel(), c.found);
        }

        this->globals.FindText = QStringLiteral("a+");
        this->globals.ReplaceText = QStringLiteral("<\\0>");
        EXPECT_EQ(e.ReplaceAll(false), 2);
        EXPECT_EQ(e.GetLine(1).size(), length + 6);
        EXPECT_TRUE(e.GetLine(1).startsWith(QStringLiteral("<aaa")));
        EXPECT_EQ(e.GetLine(2), QStringLiteral("l<a>st"));
        e.ExecuteCmd(EditorCommand::Undo);
        EXPECT_EQ(e.Text(), text);

        // The space after the run keeps this from matching, but a backtracking engine first tries
        // giving back the repeated group step by step and reaches its limit.
        this->globals.FindText = QStringLiteral("^(a|b)*$");
        ASSERT_TRUE(e.SetSel({0, 0, 0, 0}));
        EXPECT_FALSE(e.FindNext(true));
        // This number counts from 1, so line index 1 is reported as 2; 0 means that no search was
        // stopped.
        EXPECT_EQ(e.FindStoppedAtLine(), 2);
        EXPECT_NE(e.FindError(), QString());
        EXPECT_EQ(e.ReplaceAll(false), 0);
        EXPECT_EQ(e.FindStoppedAtLine(), 2);
        EXPECT_EQ(e.Text(), text) << "nothing replaced, not even before the line that stopped it";
        this->globals.FindText = QStringLiteral("e");
        EXPECT_TRUE(e.FindNext(true));
        EXPECT_EQ(e.FindStoppedAtLine(), 0);
    }
}

// The pattern forms of ECMAScript that the engine spells otherwise mean what they meant; a lone
// surrogate in a line is a character like any other.
TYPED_TEST(EditorContract, RegexKeepsTheEcmaScriptForms)
{
    struct Case {
        const char *pattern;
        QString before;
        const char *after;
    };
    // In ECMAScript [] matches nothing and [^] any character, where Perl-style engines take the
    // bracket that follows as a member of the class. \v is the vertical tab alone, so the form
    // feed before it is left out. In the last row the backslash is itself escaped, so u0041 is
    // plain text and must not be turned into an "A".
    const Case cases[] = {
        {R"(\u0041\u00e9)", QStringLiteral("|xAé"), "x[Aé|"},
        {R"(\v)", QStringLiteral("|\f\v"), "\f[\v|"},
        {R"([\v]+)", QStringLiteral("|\f\v\v"), "\f[\v\v|"},
        {R"(x[]|y)", QStringLiteral("|xy"), "x[y|"},
        {R"(x[^]z)", QStringLiteral("|x-z"), "[x-z|"},
        {R"(a{2}b{1,}c{0,1})", QStringLiteral("|abaabbc"), "ab[aabbc|"},
        {R"([[:digit:]]+)", QStringLiteral("|ab12c"), "ab[12|c"},
        {R"([\]x]+)", QStringLiteral("|a]x]"), "a[]x]|"},
        {R"(\\u0041)", QStringLiteral("|A\\u0041"), "A[\\u0041|"},
    };
    auto &e = this->editor;
    this->globals.Options = {true, false, false, true};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        this->globals.FindText = QString::fromUtf8(c.pattern);
        // Called directly because set() takes UTF-8 and these texts are already QStrings.
        ASSERT_TRUE(SetCaretMarkup(e, c.before));
        EXPECT_TRUE(e.FindNext(true));
        EXPECT_EQ(this->state(), c.after);
        EXPECT_EQ(e.FindError(), QString());
    }
    // A lone surrogate cannot be written in valid UTF-8, so it is put in as a QChar. It takes one
    // column, which places the "b" at column 2.
    ASSERT_TRUE(SetCaretMarkup(e, QStringLiteral("|") + QChar(0xD800) + QStringLiteral("ab c")));
    this->globals.FindText = QStringLiteral(R"(b\b)");
    EXPECT_TRUE(e.FindNext(true));
    EXPECT_EQ(e.GetSel(), (EditorRange{0, 2, 0, 3}));
}

// The patterns mean in both editors what the editor component's own C++11 search makes of them.
TEST(EditorRegex, MatchesWhatTheComponentsOwnSearchMatches)
{
    EditorGlobals globals;
    QsciEditor editor(globals);
    editor.SetText(QStringLiteral("# bd_rock.xpos: 12\nbd_rock.x:\t3\nBD_ROCK.y: 4\nrocks 12 rock\n$end"));
    const char *patterns[] = {R"(\.([xy]):)", R"(^\w+)", R"(\d+$)", R"(rock\b)", R"([A-Z]+_)", R"(\$\w+)",
                              R"((x|xpos):\s*(\d+))", "o{2}", "y:\t", R"(\s\d)"};
    for (const bool matchCase : {false, true}) {
        for (const char *pattern : patterns) {
            SCOPED_TRACE(std::string(pattern) + (matchCase ? " matching case" : ""));
            const QByteArray bytes(pattern);
            // The flags and the target range must be set before the search, because
            // SCI_SEARCHINTARGET works on both. The target is then narrowed to the match, and its
            // end is read right after.
            editor.SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS,
                                 QsciScintillaBase::SCFIND_REGEXP | QsciScintillaBase::SCFIND_CXX11REGEX
                                     | (matchCase ? QsciScintillaBase::SCFIND_MATCHCASE : 0));
            editor.SendScintilla(QsciScintillaBase::SCI_TARGETWHOLEDOCUMENT);
            const long at = editor.SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET, bytes.size(), bytes.constData());
            const long end = editor.SendScintilla(QsciScintillaBase::SCI_GETTARGETEND);
            globals.FindText = QString::fromUtf8(bytes);
            globals.Options = {matchCase, false, false, true};
            // Back to the start, so FindNext looks for the same first match as the component's
            // search over the whole document.
            editor.SetSel({0, 0, 0, 0});
            // Both searches must agree on whether there is a match before their positions can be
            // compared.
            ASSERT_EQ(editor.FindNext(true), at >= 0);
            if (at < 0)
                continue;
            const EditorRange sel = editor.GetSel();
            // ASCII text: a column is a byte.
            const auto position = [&](int line, int column) {
                return editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line) + column;
            };
            const long ours = position(sel.startLine, sel.startColumn), oursEnd = position(sel.endLine, sel.endColumn);
            EXPECT_EQ(ours, at);
            EXPECT_EQ(oursEnd, end);
        }
    }
    // These searches use the flags and options that the last round above left set, which include
    // regular expressions on both sides.
    for (const char *pattern : {"(", "[ab", "a{2", "*a"}) {
        SCOPED_TRACE(pattern);
        editor.SendScintilla(QsciScintillaBase::SCI_TARGETWHOLEDOCUMENT);
        // Clears the status first, so the warning read below comes from this search and not from
        // an earlier one.
        editor.SendScintilla(QsciScintillaBase::SCI_SETSTATUS, 0L);
        EXPECT_EQ(editor.SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET, strlen(pattern), pattern), -1)
            << "the component's own search says only \"not found\"";
        EXPECT_EQ(editor.SendScintilla(QsciScintillaBase::SCI_GETSTATUS), long(QsciScintillaBase::SC_STATUS_WARNREGEX));
        globals.FindText = QString::fromUtf8(pattern);
        EXPECT_FALSE(editor.FindNext(true));
        EXPECT_NE(editor.FindError(), QString());
    }
}
