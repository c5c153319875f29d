// The element at the caret on an in-memory editor with side-panel lists of its own: previewing,
// reading and writing its graphic block, and finding the block that Edit Element rebuilds.
#include "ConfTestSupport.h"
#include "EditorBuffer.h"
#include "InjectBlock.h"
#include "ScriptedMessages.h"
#include "TempTree.h"
#include "AppGlobals.h"

#include <gtest/gtest.h>

namespace {


// The three picture lists with what was done to them.
class FakePictureLists : public PictureListsHost {
public:
    // Lists are numbered 0, 1 and 2. Nothing checks the number, so another one would read outside
    // the array.
    int ListCount(int list) const override { return int(entries[size_t(list)].size()); }
    QString ListEntry(int list, int index) const override { return entries[size_t(list)][index]; }
    // Only list 2 can be switched off; the other two count as enabled whatever the test sets.
    bool ListEnabled(int list) const override { return list != 2 || rndEnabled; }
    // Keeps every call in order instead of the last state, because the tests check the path by
    // which an entry is brought into view.
    void SelectListEntry(int list, int index) override { selections.push_back({list, index}); }
    void ShowListPage(int page) override { shownPage = page; }
    void PreviewMediaFile() override
    {
        ++previews;
        // Calling an empty std::function throws, and most tests set none. The hook lets a test act
        // in the middle of a preview, as the picker does.
        if (onPreview)
            onPreview();
    }

    std::array<QStringList, 3> entries;
    bool rndEnabled = true;
    std::vector<std::pair<int, int>> selections;
    // -1 is no page number, so a test can tell that no page was shown.
    int shownPage = -1;
    int previews = 0;
    std::function<void()> onPreview;
};

// One AppGlobals object is passed for each of the settings arguments, so the tests read results
// from the same g they prepared. The lists belong to the fixture and start empty; a test fills
// those it needs.
class ElementAtCaret : public ::testing::Test {
protected:
    void SetUp() override
    {
        g.SpacerWidth = 20;
        g.NagFlags.fill(1);
        fillGraphicsKeywords(g);
    }
    // The caret starts at column 3 by default, so that its return to column 0 after a command can
    // be seen.
    void load(const QString &text, int caretLine, int caretColumn = 3)
    {
        editor.SetText(text);
        editor.SetSel({caretLine, caretColumn, caretLine, caretColumn});
    }
    int preview() { return TextFunctions::PreviewElementAtCaret(g, g, mode, editor, lists); }

    AppGlobals g;
    // Read when preview() is called, so a test may change it up to then.
    DocumentMode mode = Graphics;  // the current document's
    EditorBuffer editor;
    EditorBuffer txtBuffer;
    FakePictureLists lists;
    ScriptedMessages box;
};

const QString yamyamBlock = QStringLiteral("# monsters\n"
                                           "yamyam: YamYam.pcx\n"
                                           "yamyam.xpos: 1\n"
                                           "yamyam.ypos: 2\n"
                                           "yamyam.frames: 3\n"
                                           "rock: Rocks.pcx");

TEST_F(ElementAtCaret, ThePictureThreeLinesUpIsFoundInTheBaseListFirst)
{
    load(yamyamBlock, 4);
    // All three lists hold the picture in some spelling, so the result shows which of them is
    // asked first.
    lists.entries = {QStringList{QStringLiteral("a.pcx"), QStringLiteral("yamyam.PCX")},
                     QStringList{QStringLiteral("YamYam.pcx")}, QStringList{QStringLiteral("YamYam.pcx")}};
    EXPECT_EQ(preview(), 1);
    // PcxSource counts the lists from 1, while pages and list numbers count from 0.
    EXPECT_EQ(g.PcxSource, 1);
    EXPECT_EQ(g.PcxFileName, QStringLiteral("yamyam.PCX"));  // the entry's own spelling
    EXPECT_EQ(lists.shownPage, 0);
    // The selection goes 20 entries on, 20 back and then to the entry itself. With two entries the
    // first two stop at the ends, 1 and 0.
    EXPECT_EQ(lists.selections, (std::vector<std::pair<int, int>>{{0, 1}, {0, 0}, {0, 1}}));
    // The picture line and the caret line. WriteGraphicBlock relies on this pair later.
    EXPECT_EQ(g.ElementLineNumbers, (std::array<int, 2>{1, 4}));
    EXPECT_TRUE(g.GraphicBlockLoaded);
    EXPECT_EQ(g.GraphicBlock.frames, 3);
    EXPECT_EQ(g.GraphicBlock.pcx, QStringLiteral("yamyam.PCX"));
    EXPECT_EQ(lists.previews, 1);
    // The caret stays on its line but loses its column.
    EXPECT_EQ(editor.GetSel(), (EditorRange{4, 0, 4, 0}));
}

TEST_F(ElementAtCaret, TheFoundEntryIsShownAmongItsNeighboursOnItsPage)
{
    // The numbers are padded to two digits, so the entry pic25.pcx stands at index 25 and the
    // expected selections can be read off directly.
    for (int i = 0; i < 50; ++i)
        lists.entries[2].append(QStringLiteral("pic%1.pcx").arg(i, 2, 10, QLatin1Char('0')));
    load(QStringLiteral("x: Pic25.pcx\nx.xpos: 1"), 1);
    EXPECT_EQ(preview(), 1);
    // 25 + 20, 25 - 20, then 25: selecting the far neighbours first brings them into view around
    // the entry.
    EXPECT_EQ(lists.selections, (std::vector<std::pair<int, int>>{{2, 45}, {2, 5}, {2, 25}}));
    EXPECT_EQ(g.PcxSource, 3);
    EXPECT_EQ(lists.shownPage, 2);

    // A list that is switched off is not searched, so the same text now gives the result for a
    // picture in no list.
    lists.rndEnabled = false;
    EXPECT_EQ(preview(), -3);
    EXPECT_EQ(editor.GetSel(), (EditorRange{1, 0, 1, 0}));
}

struct PreviewCase {
    const char *name;
    DocumentMode mode;
    const char *text;
    int caretLine;
    bool selecting;
    // The result is 1 for a picture found and shown, 0 where nothing was looked for, -1 without a
    // picture line in reach, -2 for a picture line that yields no file name and -3 for a name in
    // no list. A pictureLine of -1 leaves the line unchecked.
    int result, pictureLine;
};
void PrintTo(const PreviewCase &c, std::ostream *os) { *os << c.name; }

class Previews : public ElementAtCaret, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(Previews, FindThePictureLineAndItsFile)
{
    const PreviewCase &c = GetParam();
    mode = c.mode;
    lists.entries = {QStringList{QStringLiteral("sand.pcx"), QStringLiteral("sand_crumbled.pcx")},
                     QStringList{QStringLiteral("Rocks.pcx"), QStringLiteral("rockford.pcx")}, {}};
    load(QString::fromUtf8(c.text), c.caretLine);
    // Replaces the caret that load has set with a selection of two characters.
    if (c.selecting)
        editor.SetSel({c.caretLine, 0, c.caretLine, 2});
    EXPECT_EQ(preview(), c.result);
    if (c.pictureLine >= 0) {
        EXPECT_EQ(g.ElementLineNumbers[0], c.pictureLine);
    }
    // A preview is shown on success only; no failing result may start one.
    EXPECT_EQ(lists.previews, c.result == 1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Previews, ::testing::Values(
    PreviewCase{"CrumbledPictureLinePassedOver", Graphics,
                "sand: sand.pcx\nsand.xpos: 1\nsand.CRUMBLED: sand_crumbled.pcx\nsand.CRUMBLED.xpos: 2\nsand.ypos: 5",
                4, false, 1, 0},
    PreviewCase{"CrumbledPictureLineTakenFromItsBlock", Graphics,
                "sand: sand.pcx\nsand.xpos: 1\nsand.CRUMBLED: sand_crumbled.pcx\nsand.CRUMBLED.xpos: 2\nsand.ypos: 5",
                3, false, 1, 2},
    PreviewCase{"NothingAfterTheColon", Graphics, "rock.pcx:   \nrock.xpos: 1", 1, false, -2, 0},
    PreviewCase{"APictureLineWithoutColon", Graphics, "# Rocks.pcx\nrock.xpos: 1", 1, false, -2, 0},
    PreviewCase{"PrefixOfALongerEntry", HelpAnim, "rock: ROCKF", 0, false, 1, 0},
    PreviewCase{"InNoList", Graphics, "emc: emc.pcx\nemc.xpos: 1", 1, false, -3, 0},
    PreviewCase{"ASelectionDoesNothing", Graphics, "rock: Rocks.pcx\nrock.xpos: 1", 1, true, 0, -1},
    PreviewCase{"NoKeyOnTheCaretLine", Graphics, "rock: Rocks.pcx\n:1", 1, false, 0, -1},
    PreviewCase{"OutsideGraphicsTheCaretLineIsThePictureLine", Sounds, "rock: Rocks.pcx\nrock.xpos: 1", 1, false, -3, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ElementAtCaret, ThePictureLineIsLookedForUpTo20LinesUp)
{
    lists.entries[0] = {QStringLiteral("Rocks.pcx")};
    // With 19 lines between them the picture line is 20 above the caret and is found; with 20
    // between them it is 21 above and out of reach.
    for (int gap : {19, 20}) {
        load(QStringLiteral("rock: Rocks.pcx\n") + QStringLiteral("#\n").repeated(gap) + QStringLiteral("rock.xpos: 1"), gap + 1);
        EXPECT_EQ(preview(), gap == 19 ? 1 : -1) << gap;
    }
}

TEST_F(ElementAtCaret, OutsideGraphicsTheBlockIsNotRead)
{
    mode = HelpAnim;
    g.PcxFileName = QStringLiteral("before.pcx");
    g.GraphicBlock.frames = 9;
    lists.entries[1] = {QStringLiteral("rockford.pcx")};
    load(QStringLiteral("rock: ROCKF"), 0);
    EXPECT_EQ(preview(), 1);
    EXPECT_EQ(g.PcxSource, 2);
    // The picture is found and its list noted, but the file name and the block keep their earlier
    // values. The loaded flag is set all the same, so it does not prove that the block was read
    // from this text.
    EXPECT_EQ(g.PcxFileName, QStringLiteral("before.pcx"));
    EXPECT_EQ(g.GraphicBlock.frames, 9);
    EXPECT_TRUE(g.GraphicBlockLoaded);
}

// The picker changes every value and writes them back; the indented picture line is found by both
// walks (the writer takes key lines as they stand: an indented one would end its walk).
TEST_F(ElementAtCaret, AnIndentedPictureLinesBlockIsReadAndWrittenBackAsOneUndoStep)
{
    TempTree folder;
    const QByteArray original = "# Yam yam\r\n"
                                "  yamyam: yamyam.pcx\r\n"
                                "yamyam.xpos:   1\r\n"
                                "yamyam.ypos:   2\r\n"
                                "yamyam.frames: 3\r\n"
                                "yamyam.delay:  4\r\n"
                                "yamyam.anim_mode: pingpong\r\n"
                                "yamyam.start_frame: 1\r\n"
                                "yamyam.global_sync: false\r\n"
                                "yamyam.offset: 0\r\n"
                                "yamyam.name: Yam\r\n"
                                "\r\n"
                                "rock: rock.pcx\r\n";
    folder.write(QStringLiteral("graphicsinfo.conf"), original);
    ASSERT_TRUE(editor.OpenFile(folder.at(QStringLiteral("graphicsinfo.conf"))).ok);
    editor.SetSel({5, 6, 5, 6});
    lists.entries[0] = {QStringLiteral("yamyam.pcx")};
    // Runs from PreviewMediaFile, so these checks also prove that the block has been read before
    // the preview starts.
    lists.onPreview = [this] {
        EXPECT_EQ(g.GraphicBlock.delay, 4);
        EXPECT_EQ(g.GraphicBlock.element, QStringLiteral("yamyam"));
        // The picture and the element are carried over from the block just read; every other value
        // is new. Some are not written as they are stored: the mode "linear" comes out as
        // "linear,reverse".
        g.GraphicBlock = {g.GraphicBlock.pcx, 5, 6, 7, 8, 2, QStringLiteral("linear"), 1, 32, QStringLiteral("Big Yam"),
                          g.GraphicBlock.element, -1};
        TextFunctions::WriteGraphicBlock(g, g, editor);
    };
    EXPECT_EQ(preview(), 1);
    const QStringList expected = {
        PaddedKeyLine("yamyam.xpos:", "5"),    PaddedKeyLine("yamyam.ypos:", "6"),
        PaddedKeyLine("yamyam.frames:", "7"),  PaddedKeyLine("yamyam.delay:", "8"),
        PaddedKeyLine("yamyam.anim_mode:", "linear,reverse"), PaddedKeyLine("yamyam.start_frame:", "2"),
        PaddedKeyLine("yamyam.global_sync:", "true"), PaddedKeyLine("yamyam.offset:", "32"),
        PaddedKeyLine("yamyam.name:", "Big Yam"),
    };
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(editor.GetLine(2 + i), expected[i]);
    EXPECT_EQ(editor.GetLine(12), QStringLiteral("rock: rock.pcx"));
    EXPECT_EQ(editor.GetSel(), (EditorRange{5, 0, 5, 0}));

    ASSERT_TRUE(editor.SaveFile(folder.at(QStringLiteral("written.conf"))).ok);
    const QByteArray written = folder.read(QStringLiteral("written.conf"));
    // Equal counts mean that each line feed still has its carriage return, also on the nine
    // rewritten lines.
    EXPECT_EQ(written.count("\r\n"), 13);
    EXPECT_EQ(written.count('\n'), 13);

    // One undo has to take back all nine lines. Comparing the saved bytes covers line ends and
    // spacing, which a comparison of the editor's text could miss.
    editor.ExecuteCmd(EditorCommand::Undo);
    ASSERT_TRUE(editor.SaveFile(folder.at(QStringLiteral("undone.conf"))).ok);
    EXPECT_EQ(folder.read(QStringLiteral("undone.conf")), original);
}

TEST_F(ElementAtCaret, AfterAShortBlockTheCaretReturnsToItsLine)
{
    load(QStringLiteral("rock: Rocks.pcx\nrock.xpos: 1\nrock.ypos: 2\n\n\nemerald: x.pcx"), 2);
    g.ElementLineNumbers = {0, 2};
    g.GraphicBlock = StartingGraphicBlock();
    editor.SetSel({5, 0, 5, 0});
    TextFunctions::WriteGraphicBlock(g, g, editor);
    EXPECT_EQ(editor.GetLine(1), PaddedKeyLine("rock.xpos:", "0"));
    EXPECT_EQ(editor.GetSel().startLine, 2);
}

// --- Edit Element ---

class EditElement : public ElementAtCaret {
protected:
    // Runs the command; the popup only records what it would start from.
    bool edit()
    {
        // Reset on each run, since a test may call this twice and the second call may be refused.
        opened = false;
        TextFunctions::EditElementAtCaret(g, g, g, editor, txtBuffer, [this] {
            opened = true;
            // Taken inside the callback, so the values are those at the moment the popup would
            // open.
            selection = editor.GetSel();
            buffered = txtBuffer.Text();
        });
        return opened;
    }
    bool opened = false;
    EditorRange selection;
    QString buffered;
};

TEST_F(EditElement, TheHeadLineIsLookedForUpTo100LinesUp)
{
    QString text = QStringLiteral("yamyam: yamyam.pcx\n");
    for (int i = 1; i <= 100; ++i)
        text += QStringLiteral("yamyam.xpos: %1\n").arg(i);
    text += QStringLiteral("yamyam.ypos: 0\n\n\nrock: r");
    load(text, 100);
    ASSERT_TRUE(edit());
    // Line 101 is the last looked at: the block ends there.
    EXPECT_EQ(selection, (EditorRange{0, 0, 101, 0}));
    load(text, 101);
    EXPECT_FALSE(edit());
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(EditElement, OneMissStaysInTheBlockAndTwoEndIt)
{
    load(QStringLiteral("  yamyam.moving: yamyam.pcx  \n"
                        "yamyam.moving.xpos: 0\n"
                        "# the frames\n"
                        "yamyam.moving.FRAMES: 2\n"
                        "yamyam.moving.EDITOR: y.pcx\n"
                        "\n"
                        "# next\n"
                        "yamyam.moving.delay: 9"),
         3);
    ASSERT_TRUE(edit());
    EXPECT_EQ(selection, (EditorRange{0, 0, 5, 0}));
    // The blanks before the head line are cut in the buffer, while those at its end stay.
    EXPECT_EQ(buffered, QStringLiteral("yamyam.moving: yamyam.pcx  \nyamyam.moving.xpos: 0\n# the frames\n"
                                       "yamyam.moving.FRAMES: 2\nyamyam.moving.EDITOR: y.pcx\n"));
    std::vector<int> flagged;
    for (int k = 1; k < g.GraphicComFlags.size(); ++k)
        if (g.GraphicComFlags[k] == 1)
            flagged.push_back(k);
    // Three keys in the block, three flags. FRAMES counts in capitals too, and the delay key
    // beyond the end sets none.
    EXPECT_EQ(flagged, (std::vector<int>{1, 3, 16}));
    EXPECT_FALSE(g.CrumbledBlock);
}

TEST_F(EditElement, ABlockAtTheEndGetsAnEmptyLineToEndAt)
{
    load(QStringLiteral("rock: Rocks.pcx\nrock.xpos: 1\nrock.CRUMBLED: c.pcx"), 1);
    ASSERT_TRUE(edit());
    EXPECT_EQ(editor.Text(), QStringLiteral("rock: Rocks.pcx\nrock.xpos: 1\nrock.CRUMBLED: c.pcx\n"));
    EXPECT_EQ(selection, (EditorRange{0, 0, 3, 0}));

    // The flag depends on the head line: here that line is itself the CRUMBLED one, not just a key
    // inside another block.
    load(QStringLiteral("rock.CRUMBLED: c.pcx\nrock.CRUMBLED.xpos: 1"), 1);
    ASSERT_TRUE(edit());
    EXPECT_TRUE(g.CrumbledBlock);
}

TEST_F(EditElement, WithoutAnEndTheSelectionStopsAtTheLastLineLookedAt)
{
    QString text = QStringLiteral("rock: Rocks.pcx\n");
    // 120 keys of the same element, so no miss ends the block and only the limit on the search
    // can.
    for (int i = 1; i <= 120; ++i)
        text += QStringLiteral("rock.delay: %1\n").arg(i);
    load(text, 3);
    ASSERT_TRUE(edit());
    EXPECT_EQ(selection, (EditorRange{0, 0, ElementBlockReach, 0}));
}

TEST_F(EditElement, SubCommandBlocksAndHeadLinesWithoutColonGetTheirMessages)
{
    // In the first case the caret line is itself the head, in the others the head is the line
    // above. Letter case does not matter for the sub commands, as "Preview" shows.
    const struct {
        const char *text, *title;
    } cases[] = {
        {"yamyam: yamyam.pcx\nyamyam.EDITOR: yamyam.pcx\nyamyam.EDITOR.xpos: 0", "Sub Commands Can't Have Graphic Commands"},
        {"yamyam.Preview: yamyam.pcx\nyamyam.Preview.xpos: 0", "Sub Commands Can't Have Graphic Commands"},
        {"yamyam yamyam.pcx\nyamyam.xpos: 0", "Missing Colon"},
    };
    for (const auto &c : cases) {
        load(QString::fromUtf8(c.text), 1);
        // Loading a new text does not empty the message list, so the count below would otherwise
        // add up over the cases.
        box.shown.clear();
        EXPECT_FALSE(edit()) << c.text;
        ASSERT_EQ(box.shown.size(), 1u) << c.text;
        EXPECT_EQ(box.shown[0].title, QLatin1String(c.title));
        // These blocks also end their text, yet no empty line may be added when the command is
        // refused.
        EXPECT_EQ(editor.Text(), QString::fromUtf8(c.text));
    }
}

}
