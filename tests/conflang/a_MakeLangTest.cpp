// Keyword tables from a small fixture and from the shipped lists.
#include "ConfTestSupport.h"
#include "TestProgramFolder.h"
#include "a_MakeLang.h"
#include "AppGlobals.h"

#include <gtest/gtest.h>

namespace {

// The tables are read from the folder's data path. A test that writes its own lists there replaces
// the shipped ones, and one that writes nothing reads the shipped lists.
class KeywordTables : public ::testing::Test {
protected:
    void SetUp() override { g.DataFolder = folder.dataPath(); }
    TestProgramFolder folder;
    AppGlobals g;
};

TEST_F(KeywordTables, SoundElementsFollowTheGraphicsOnesWithoutAGap)
{
    folder.write(QStringLiteral("data/lg_gfxele.ini"), "[Elements]\nCount=3\n1=rock\n2=sand\n3=bd_butterfly.right\n");
    folder.write(QStringLiteral("data/lg_gfxact.ini"),
                 "[Actions]\nCount=1\n1=moving\n[GraphicComs]\nCount=2\n1=xpos\n2=ypos\n[Special]\nCount=0\n");
    // The sound additions continue the numbering of the graphics lists: elements 1 to 3 come from
    // the graphics file, so "[default]" must land on 4 and "[player]" on 5. TXTElements claims two
    // words but has just one.
    folder.write(QStringLiteral("data/lg_other.ini"),
                 "[SFXElements]\nCount=2\n1=[default]\n2=[player]\n[SFXActions]\nCount=1\n1=digging\n"
                 "[SFXComs]\nCount=1\n1=volume\n[TXTElements]\nCount=2\n1=one\n");
    // The lists have to be written before this call, since it reads them into the tables.
    BuildKeywordTables(g, g);

    const ModeKeywords &sfx = g.KeywordArrays[Sounds];
    // The count leaves out the empty entry 0, so the list itself is one longer and its words can
    // be reached by their numbers from 1.
    EXPECT_EQ(sfx.count(ElementList), 5);
    EXPECT_EQ(sfx.Lists[ElementList][4], QStringLiteral("[default]"));
    EXPECT_EQ(sfx.Lists[ElementList][0], QString());
    // The word text has one newline after each word and nothing for entry 0, or it would begin
    // with an empty line.
    EXPECT_EQ(g.ModeLanguages[Sounds].ElementWords, QStringLiteral("rock\nsand\nbd_butterfly.right\n[default]\n[player]\n"));
    EXPECT_EQ(g.ModeLanguages[Sounds].ActionWords, QStringLiteral("moving\ndigging\n"));
    // Unlike elements and actions, the commands are not added to the graphics ones: xpos and ypos
    // must not appear here.
    EXPECT_EQ(g.ModeLanguages[Sounds].GfxComWords, QStringLiteral("volume\n"));
    EXPECT_TRUE(g.ModeLanguages[Sounds].StringDelimiter.isEmpty());

    // Help and editor modes take the graphics elements, never the sound additions.
    for (DocumentMode mode : {HelpText, HelpAnim, EditorSetup}) {
        EXPECT_EQ(g.KeywordArrays[mode].count(ElementList), 3) << mode;
        EXPECT_EQ(g.ModeLanguages[mode].ActionWords, QStringLiteral("moving\n")) << mode;
    }
    // Count 0 leaves only the empty entry; a missing word is kept as it reads.
    EXPECT_EQ(g.KeywordArrays[Graphics].count(SpecialList), 0);
    EXPECT_TRUE(g.ModeLanguages[Graphics].SpecialWords.isEmpty());
    EXPECT_EQ(g.KeywordArrays[Text].Lists[ElementList], (QStringList{QString(), QStringLiteral("one"),
                                                                      QStringLiteral("[NOT FOUND]")}));
    // Two commands and the unused entry 0, so a command's number is also its index in the flags,
    // as ElementBlockEnd uses them.
    EXPECT_EQ(g.GraphicComFlags.size(), 3);
    EXPECT_EQ(g.ModeLanguages[Graphics].Operators, QStringLiteral(".\n:"));
    EXPECT_EQ(g.ModeLanguages[Graphics].StringDelimiter, QString(QChar(8)));
    EXPECT_TRUE(g.ModeLanguages[Text].LineComment.isEmpty());
    EXPECT_TRUE(g.ModeLanguages[Text].Operators.isEmpty());
    EXPECT_EQ(g.ModeLanguages[Music].LineComment, QStringLiteral("#"));
}

TEST_F(KeywordTables, ShippedListsHoldTheGamesWords)
{
    BuildKeywordTables(g, g);
    const ModeKeywords &gfx = g.KeywordArrays[Graphics];
    for (const char *word : {"empty_space", "rock", "bd_butterfly.right", "custom_256", "player_1", "font.text_1"})
        EXPECT_TRUE(gfx.Lists[ElementList].contains(QLatin1String(word))) << word;
    EXPECT_TRUE(gfx.Lists[ActionList].contains(QStringLiteral("moving")));
    EXPECT_TRUE(gfx.Lists[ActionList].contains(QStringLiteral("left")));
    EXPECT_TRUE(gfx.Lists[GraphicComList].contains(QStringLiteral("anim_mode")));
    // The element editor relies on the four directions first and on the 19 commands in their order.
    EXPECT_EQ(gfx.Lists[ActionList].mid(1, 4), (QStringList{QStringLiteral("left"), QStringLiteral("right"),
                                                             QStringLiteral("up"), QStringLiteral("down")}));
    // Entries 16 and 19 are read below, so a shorter list has to stop the test here. With entry 0
    // in front, 19 commands make 19 a valid index. The numbers are the ones the element editor's
    // flags and defaults go by.
    ASSERT_EQ(gfx.count(GraphicComList), 19);
    EXPECT_EQ(gfx.Lists[GraphicComList][1], QStringLiteral("xpos"));
    EXPECT_EQ(gfx.Lists[GraphicComList][16], QStringLiteral("EDITOR"));
    EXPECT_EQ(gfx.Lists[GraphicComList][19], QStringLiteral("border_size"));
    EXPECT_TRUE(gfx.Lists[SpecialList].contains(QStringLiteral("MAIN")));
    EXPECT_TRUE(gfx.Lists[SpecialList].contains(QStringLiteral("width")));
    EXPECT_TRUE(g.KeywordArrays[LevelInfo].Lists[ElementList].contains(QStringLiteral("sort_priority")));
    EXPECT_TRUE(g.KeywordArrays[Sounds].Lists[GraphicComList].contains(QStringLiteral("mode_loop")));
    // The placeholder would show that a list's Count promises more words than the list has, in any
    // mode.
    for (const ModeKeywords &mode : g.KeywordArrays)
        for (const QStringList &list : mode.Lists)
            EXPECT_FALSE(list.contains(QStringLiteral("[NOT FOUND]")));
}

}
