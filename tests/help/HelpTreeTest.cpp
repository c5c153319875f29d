// The archive tree: order, synthesised folders, titles and topic lookup.
#include "HelpArchive.h"
#include "HelpTestSupport.h"
#include "HelpTree.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Lists the keys in index order, so comparing the joined result checks the order and the number of
// nodes as well as their names.
QStringList keys(const HelpTree &tree)
{
    QStringList result;
    for (int i = 0; i < tree.count(); ++i)
        result << tree.node(i).key;
    return result;
}

// The extension counts without regard to case, so Logo.PNG sorts between shot.gif and the txt
// entries. Within one extension the order follows the path.
TEST(HelpTree, ArchiveWithoutFolderEntriesListsFoldersFirstThenByExtension)
{
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("Help.zip"));
    MakeArchive(zip, {{QStringLiteral("intro/02_second.txt"), "{Title}\n2\n"},
                      {QStringLiteral("Intro/Pictures/Logo.PNG"), "png"},
                      {QStringLiteral("intro/01_first.txt"), "{Title}\n1\n"},
                      {QStringLiteral("intro/shot.gif"), "gif"},
                      {QStringLiteral("r&d commands/graphics info/elements/acid.txt"), "a"},
                      {QStringLiteral("h_main_new.txt"), "n"}});
    QStringList listing;
    ASSERT_TRUE(HelpArchive::ListEntries(zip, listing).ok);
    HelpTree tree;
    tree.Build(listing);

    // Folders (synthesised, none was stored) come first, then gif, png and txt entries; "intro" and
    // "Intro" are one folder.
    EXPECT_EQ(keys(tree).join(u','),
              QStringLiteral("Intro,Intro/Pictures,r&d commands,r&d commands/graphics info,"
                             "r&d commands/graphics info/elements,intro/shot.gif,Intro/Pictures/Logo.PNG,h_main_new.txt,"
                             "intro/01_first.txt,intro/02_second.txt,r&d commands/graphics info/elements/acid.txt"));
    // Index 0 is the folder kept as "Intro", so a page stored under "intro" must hang on that same
    // node.
    EXPECT_EQ(tree.node(tree.IndexOfKey(QStringLiteral("intro/01_first.txt"))).parent, 0);

    const int first = tree.IndexOfKey(QStringLiteral("intro/01_first.txt"));
    // Stops the test here when the page is missing, since the checks below use the value as an
    // index.
    ASSERT_GE(first, 0);
    // The full path is made of titles joined by backslashes, not of the key: 01_first.txt loses
    // its number prefix and its extension and becomes "First".
    EXPECT_EQ(tree.FullPath(first), QStringLiteral("Intro\\First"));
    EXPECT_TRUE(tree.IsLeaf(first));
    // The folder is looked up as "intro" although its node carries the key "Intro".
    EXPECT_FALSE(tree.IsLeaf(tree.IndexOfKey(QStringLiteral("intro"))));
}

TEST(HelpTree, ListingWithoutParentFoldersGetsThemAddedBeforeTheirEntries)
{
    HelpTree tree;
    // The listing mixes awkward input: a "#" line that gives no node, a page named twice, "a/"
    // after a page inside it, and "a/b" that is not listed at all. Four nodes must remain: 0 is a,
    // 1 is a/b, 2 is the page and 3 is top.txt.
    tree.Build({QStringLiteral("# listing"), QStringLiteral("a/b/page.txt"), QStringLiteral("a/"),
                QStringLiteral("a/b/page.txt"), QStringLiteral("top.txt")});
    EXPECT_EQ(keys(tree).join(u','), QStringLiteral("a,a/b,a/b/page.txt,top.txt"));
    EXPECT_EQ(tree.node(2).parent, 1);
    EXPECT_EQ(tree.node(1).parent, 0);
    // An entry at the top of the archive has no parent node, which is told by -1.
    EXPECT_EQ(tree.node(3).parent, -1);
}

// The topic is a path of titles with backslashes, while the key is an archive path with slashes.
// The name becomes part of the test's name, so it may hold only letters and digits here and must
// not repeat.
struct TopicCase {
    const char *name;
    const char *topic;
    const char *key;  // "" when not found
};

// GoogleTest finds this function by the argument's type and prints the topic in its messages
// instead of the raw bytes of the struct. It has to stay in the namespace of the struct to be
// found.
void PrintTo(const TopicCase &c, std::ostream *os)
{
    *os << c.topic;
}

class FindTopicTest : public ::testing::TestWithParam<TopicCase> {
protected:
    // The listing is chosen so that each fallback has one possible hit: acid and rock exist only
    // under graphics info/elements, zz_only_in_sounds only under sounds info, and there is no
    // "other infos" folder.
    static HelpTree tree()
    {
        HelpTree t;
        t.Build({QStringLiteral("intro/"), QStringLiteral("r&d commands/"), QStringLiteral("r&d commands/graphics info/"),
                 QStringLiteral("r&d commands/graphics info/actions/"),
                 QStringLiteral("r&d commands/graphics info/elements/"), QStringLiteral("r&d commands/level info/"),
                 QStringLiteral("r&d commands/music info/"), QStringLiteral("r&d commands/sounds info/"),
                 QStringLiteral("h_main_new.txt"), QStringLiteral("intro/01_welcome.txt"),
                 QStringLiteral("r&d commands/graphics info/actions/falling.txt"),
                 QStringLiteral("r&d commands/graphics info/elements/acid.txt"),
                 QStringLiteral("r&d commands/graphics info/elements/rock.txt"),
                 QStringLiteral("r&d commands/level info/author.txt"),
                 QStringLiteral("r&d commands/music info/background.txt"),
                 QStringLiteral("r&d commands/sounds info/volume.txt"),
                 QStringLiteral("r&d commands/sounds info/zz_only_in_sounds.txt"),
                 QStringLiteral("quarlind basic/"), QStringLiteral("quarlind basic/system values/"),
                 QStringLiteral("quarlind basic/system values/time.txt")});
        return t;
    }
};

TEST_P(FindTopicTest, FindsThePage)
{
    const HelpTree t = tree();
    const int found = t.FindTopic(QString::fromUtf8(GetParam().topic));
    // A negative index becomes an empty string, which equals the empty key of the cases that
    // expect no page.
    EXPECT_EQ(found >= 0 ? t.node(found).key : QString(), QString::fromUtf8(GetParam().key));
}

// Plain topics match title paths in any case, so "INTRO\Welcome" finds intro/01_welcome.txt but
// "intro\01_welcome" finds nothing. A leading "!" names a section and a keyword inside it:
// "!sounds info\acid" has no page among the sounds and ends at graphics info/elements/acid.txt,
// while "!level info\zz_only_in_sounds" stays unfound because the search does not go on into the
// sounds section.
INSTANTIATE_TEST_SUITE_P(HelpTree, FindTopicTest,
    ::testing::Values(
        TopicCase{"PlainTitlePath", "intro\\welcome", "intro/01_welcome.txt"},
        TopicCase{"PlainIgnoresCase", "INTRO\\Welcome", "intro/01_welcome.txt"},
        TopicCase{"ContextHelpKey", "H_main_new", "h_main_new.txt"},
        TopicCase{"FolderTitlePath", "r&d commands\\graphics info", "r&d commands/graphics info"},
        TopicCase{"KeyTitlesAreNotPaths", "intro\\01_welcome", ""},
        TopicCase{"GraphicsKeyword", "!graphics info\\acid", "r&d commands/graphics info/elements/acid.txt"},
        TopicCase{"FirstChildOfTheFirstSubFolder", "!graphics info\\falling",
                  "r&d commands/graphics info/actions/falling.txt"},
        TopicCase{"FirstChildOfTheSection", "!level info\\author", "r&d commands/level info/author.txt"},
        TopicCase{"SoundsKeyword", "!sounds info\\volume", "r&d commands/sounds info/volume.txt"},
        TopicCase{"SoundsFallsBackToGraphics", "!sounds info\\acid", "r&d commands/graphics info/elements/acid.txt"},
        TopicCase{"MusicKeyword", "!music info\\background", "r&d commands/music info/background.txt"},
        TopicCase{"OtherInfosWithoutItsFolderFallsBack", "!other infos\\rock",
                  "r&d commands/graphics info/elements/rock.txt"},
        TopicCase{"UnknownPrefixLooksInGraphics", "!xyz\\acid", "r&d commands/graphics info/elements/acid.txt"},
        TopicCase{"LaterSectionIsNotSearched", "!level info\\zz_only_in_sounds", ""},
        TopicCase{"MissingKeyword", "!graphics info\\nothing", ""},
        TopicCase{"EmptyKeyword", "!sounds info\\", ""},
        TopicCase{"MissingPlainTopic", "intro\\nothing", ""},
        TopicCase{"MacroWord", "!quarlind basic\\time", "quarlind basic/system values/time.txt"}),
    [](const auto &info) { return std::string(info.param.name); });

}
