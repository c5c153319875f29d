// The shipped Help.zip: every topic that Quarlind's F1 can send finds a page, and every page lays out
// with its pictures and links in place.
#include "FileIO.h"
#include "HelpArchive.h"
#include "HelpPage.h"
#include "HelpTree.h"
#include "IniFile.h"
#include "a_MakeLang.h"
#include "AppGlobals.h"
#include "ZipArchive.h"

#include <QTemporaryDir>

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The folder comes from the build as a string literal, which the compiler joins with the file
// name.
const QString ShippedZip = QStringLiteral(QUARLIND_PROGRAM_DIR "/Help.zip");

// Builds the search tree from the archive's own listing. The check is an EXPECT because a
// GoogleTest ASSERT can't be used in a function that returns a value.
HelpTree shippedTree()
{
    QStringList listing;
    EXPECT_TRUE(HelpArchive::ListEntries(ShippedZip, listing).ok);
    HelpTree tree;
    tree.Build(listing);
    return tree;
}

// The words that the editor's current-word operation can give for a keyword: its runs of letters,
// digits and "_", with the numbered custom, char and group words cut to their family.
QStringList caretWords(const QString &keyword)
{
    // Static, so that the pattern is compiled once for the thousands of keywords passed through
    // here.
    static const QRegularExpression wordRun(QStringLiteral("[A-Za-z0-9_]+"));
    QStringList words;
    for (auto match = wordRun.globalMatch(keyword); match.hasNext();) {
        QString word = match.next().captured();
        // Lower case serves only to recognise the family; other words keep their letters.
        // "custom_12.gfx" gives "custom" and "gfx", as the dot ends a run.
        const QString lower = word.toLower();
        if (lower.startsWith(QLatin1String("custom_")))
            word = QStringLiteral("custom");
        else if (lower.startsWith(QLatin1String("char_")))
            word = QStringLiteral("char");
        else if (lower.startsWith(QLatin1String("group_")))
            word = QStringLiteral("group");
        words << word;
    }
    return words;
}

TEST(HelpPages, EveryKeywordTopicOfTheShippedKeywordFilesFindsAPage)
{
    AppGlobals g;
    // Set before BuildKeywordTables(), which fills the tables of `g` from the files in this
    // folder.
    g.DataFolder = QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/");
    BuildKeywordTables(g, g);
    const HelpTree tree = shippedTree();
    // Same order as DocumentMode.
    const char *const sections[DocumentModeCount] = {"!other infos\\", "!graphics info\\", "!sounds info\\",
                                                     "!music info\\",  "!level info\\",    "!other infos\\",
                                                     "!other infos\\", "!other infos\\"};
    // Missing topics are gathered and not failed one by one, so a single run shows them together.
    QStringList missing;
    QSet<QString> asked;
    for (int mode = Text; mode < DocumentModeCount; ++mode)
        for (const QStringList &list : g.KeywordArrays[mode].Lists)
            for (const QString &keyword : list)
                if (keyword != QLatin1String("*:none:*"))  // marks an empty list
                for (const QString &word : caretWords(keyword)) {
                    // Lower-cased so that spellings which differ only in case count as one topic.
                    // Modes that share a section also share its topics.
                    const QString topic = (QLatin1String(sections[mode]) + word).toLower();
                    // The comma notes the topic as asked before searching for it, so each one is
                    // searched and reported once, however many lists hold the word. A negative
                    // result means that no page was found.
                    if (!asked.contains(topic) && (asked.insert(topic), tree.FindTopic(topic) < 0))
                        missing << topic;
                }
    // Guards against an empty pass: if the keyword files weren't read, nothing would be asked and
    // nothing would be missing.
    EXPECT_GT(asked.size(), 1000);
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " missing, e.g. " << missing.mid(0, 20).join(u' ').toStdString();
}

// F1 in the macro editor sends the word at the caret: "[lastfilename]" gives lastfilename.
TEST(HelpPages, EveryMacroWordFindsItsPageInTheMacroSection)
{
    const HelpTree tree = shippedTree();
    QStringList missing;
    int asked = 0;
    for (const char *section : {"macBASIC", "macSTATIC", "macVARY"}) {
        // The file numbers its entries from 1 up to the section's own `count`; a section that
        // can't be read gives 0 and is skipped.
        const int count = IniFile::read(QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/basic.ini"), QLatin1String(section),
                                        QStringLiteral("count")).toInt();
        for (int i = 1; i <= count; ++i) {
            const QString entry = IniFile::read(QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/basic.ini"),
                                                QLatin1String(section), QString::number(i));
            for (const QString &word : caretWords(entry)) {
                ++asked;
                const int found = tree.FindTopic(QStringLiteral("!quarlind basic\\") + word);
                // A page found in another section counts as missing too: the same word may have a
                // page elsewhere that says nothing about the macro.
                if (found < 0 || !tree.node(found).key.startsWith(QLatin1String("quarlind basic/")))
                    missing << word;
            }
        }
    }
    // Counts words, repeats included, over all three sections. The number is exact, so it has to
    // be changed along with the macros in basic.ini.
    EXPECT_EQ(asked, 340);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
}

TEST(HelpPages, EveryContextHelpKeyFindsAPage)
{
    const HelpTree tree = shippedTree();
    // Kept by hand as one string parted by spaces; a new command's tag has to be added here to be
    // tested.
    const QStringList tags = QStringLiteral(
        "new open recent revert_to_saved insert_file project save save_as open_tab close_tab close_all_tabs "
        "undo redo cut cut_append copy paste select_line select_element_block select_between_comments select_all "
        "quick_element edit_element quick_preview edit_animation insert_comment_separator comment_selected "
        "uncomment_selected tidy_up find find_next find_previous replace goto_comment_separator goto_next_comment "
        "goto_previous_comment goto_line_number goto_top goto_bottom line_numbers spaces_tabs syntax_colours "
        "super_tab run_rnd run_rnd_fast rnd_levman check_for_errors view_error_log extract_rnd "
        "game_structure_wizard make_level_palette make_headline pcx_lab avi_to_bitmap basic options help "
        "st_mode st_cursor st_path st_insert st_caps st_num ml_base ml_extra ml_rnd ml_macrolist ml_extra_inject "
        "tabs gotocomment recentlist").split(u' ');
    QStringList missing;
    // The empty string at the end tests the bare key "h_main_", which has to find a page as well.
    for (const QString &tag : tags + QStringList{QString()})
        if (tree.FindTopic(QStringLiteral("h_main_") + tag) < 0)
            missing << QStringLiteral("H_main_") + tag;
    EXPECT_GE(tree.FindTopic(QStringLiteral("intro\\welcome")), 0);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
}

TEST(HelpPages, EveryPageLaysOutWithItsPicturesAndItsLinksLeadSomewhere)
{
    const HelpTree tree = shippedTree();
    // Everything unpacked once: reading entry by entry opens the archive each time.
    QTemporaryDir unpacked;
    ASSERT_TRUE(ZipArchive::ExtractMatching(ShippedZip, QStringLiteral("*"), unpacked.path(), true).ok);
    // Finds the entry in the tree first and opens the file by the node's own key, so the name on
    // disk is used whatever spelling the lookup accepts. An entry unknown to the tree counts as
    // unreadable.
    const auto read = [&unpacked, &tree](const QString &entry, QByteArray &bytes) {
        const int node = tree.IndexOfKey(entry);
        return node >= 0 && FileIO::ReadWholeFile(unpacked.filePath(tree.node(node).key), bytes).ok;
    };
    QStringList faults;
    const HelpPage::PictureLoader loader = [&read](const QString &entry) {
        QByteArray bytes;
        HelpPage::PictureFetch fetch;
        fetch.archiveReachable = true;
        // Found means read and decoded: a damaged picture is treated like a missing one and so
        // reaches the page's error text.
        fetch.found = read(entry, bytes) && fetch.image.loadFromData(bytes);
        return fetch;
    };
    int pages = 0;
    for (int i = 0; i < tree.count(); ++i) {
        const QString key = tree.node(i).key;
        // The tree also holds nodes that are not pages, such as pictures; they are tested only
        // through the pages that show them.
        if (!key.endsWith(QLatin1String(".txt")))
            continue;
        ++pages;
        QByteArray bytes;
        if (!read(key, bytes)) {
            faults << key + QStringLiteral(": unreadable");
            continue;
        }
        // The encoding is worked out for each page from its bytes, so pages in different encodings
        // can stand side by side.
        const HelpPage::Layout page =
            HelpPage::LayoutPage(FileIO::DecodeText(bytes, FileIO::DetectEncoding(bytes)), key, loader);
        if (!page.errorText.isEmpty())
            faults << key + QStringLiteral(": ") + page.errorText;
        if (!page.titleShown)
            faults << key + QStringLiteral(": no title");
        // Goes through the list even when the page doesn't show it, so links held in a hidden list
        // are checked as well.
        for (const HelpPage::SeeAlsoLink &link : page.links)
            if (tree.FindTopic(link.tag) < 0)
                faults << key + QStringLiteral(": link ") + link.tag;
    }
    // An archive that listed no pages would leave `faults` empty, so the number of pages is
    // checked too.
    EXPECT_GT(pages, 100);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, e.g. " << faults.mid(0, 20).join(u'\n').toStdString();
}

}
