// The side panel's pages: the lists per mode and folder, Ctrl+click names into the text, the Extra
// page's drives, folder tree and inject path, and the lookups in the lists.
#include "FilesDocuments.h"
#include "FolderTree.h"
#include "SidePanelFixture.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace {

// The three lists are the expected entries in the order shown, so a row checks sorting as well as
// filtering.
struct ModeListsRow {
    const char *name;
    DocumentMode mode;
    QStringList base, extra, rnd;
};

void PrintTo(const ModeListsRow &row, std::ostream *os)
{
    *os << "mode " << row.mode;
}

class ListsPerMode : public SidePanel, public ::testing::WithParamInterface<ModeListsRow> {};

TEST_P(ListsPerMode, ShowTheDocumentFoldersFilesOfTheModesKinds)
{
    const ModeListsRow &row = GetParam();
    // The set holds files for each mode in mixed case, plus a text file that belongs in no list.
    // The Extra folder also gets a .wav, to show that its list stays empty in Sounds mode although
    // a matching kind is there.
    for (const char *name : {"set/a.pcx", "set/B.PCX", "set/tone.wav", "set/song.xm", "set/tune.MID", "set/intro.mp3",
                             "set/001.level", "set/readme.txt", "extra/other.pcx", "extra/x.wav", "game/rnd.pcx"})
        folder.write(QLatin1String(name), "x");
    window->ShowExtraFolder(folder.path() + QStringLiteral("extra"));
    window->ShowRndFolder(folder.path() + QStringLiteral("game"));
    showDocumentFolder(QStringLiteral("set/"), row.mode);
    EXPECT_EQ(window->PCXBrowser()->path(), folder.path() + QStringLiteral("set/"));
    EXPECT_EQ(entries(window->PCXBrowser()), row.base);
    EXPECT_EQ(entries(window->extraFileList()), row.extra);
    EXPECT_EQ(entries(window->rndFileList()), row.rnd);
}

// The order ignores case: compared by character code, "B.PCX" would come before "a.pcx".
const QStringList pictures{"a.pcx", "B.PCX"};
INSTANTIATE_TEST_SUITE_P(
    Modes, ListsPerMode,
    ::testing::Values(ModeListsRow{"Text", Text, {}, {}, {}},
                      ModeListsRow{"Graphics", Graphics, pictures, {"other.pcx"}, {"rnd.pcx"}},
                      ModeListsRow{"Sounds", Sounds, {"tone.wav"}, {}, {}},
                      ModeListsRow{"Music", Music, {"intro.mp3", "song.xm", "tone.wav", "tune.MID"}, {}, {}},
                      ModeListsRow{"LevelInfo", LevelInfo, {"001.level"}, {}, {}},
                      ModeListsRow{"HelpText", HelpText, pictures, {"other.pcx"}, {"rnd.pcx"}},
                      ModeListsRow{"EditorSetup", EditorSetup, pictures, {"other.pcx"}, {"rnd.pcx"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SidePanel, TheBaseListFollowsTheCurrentTabsDocument)
{
    folder.write(QStringLiteral("one/graphicsinfo.conf"), "# one\n");
    folder.write(QStringLiteral("one/first.pcx"), "x");
    folder.write(QStringLiteral("two/graphicsinfo.conf"), "# two\n");
    folder.write(QStringLiteral("two/second.pcx"), "x");
    ASSERT_TRUE(Files::LoadFile(window->documents(), *window, folder.path() + QStringLiteral("one/graphicsinfo.conf"), false));
    EXPECT_EQ(entries(window->PCXBrowser()), QStringList{"first.pcx"});
    // The second document goes into a tab of its own, so the first one stays open in tab 0.
    window->runCommand(Cmd::mnuAddTab);
    ASSERT_TRUE(Files::LoadFile(window->documents(), *window, folder.path() + QStringLiteral("two/graphicsinfo.conf"), false));
    EXPECT_EQ(entries(window->PCXBrowser()), QStringList{"second.pcx"});
    // Nothing is loaded here: going back to tab 0 must bring back the first document's folder, not
    // keep the one loaded last.
    window->ssTxtWindows()->setCurrentIndex(0);
    EXPECT_EQ(entries(window->PCXBrowser()), QStringList{"first.pcx"});
}

TEST_F(SidePanel, OnlyCtrlWithTheLeftButtonInsertsTheNameButEveryPressStopsPlayback)
{
    folder.write(QStringLiteral("rock.pcx"), "x");
    showDocumentFolder(QString(), Graphics);
    // The second line, "rock: ", is six characters long, so {1, 6, 1, 6} is an empty selection at
    // its end, counting lines and columns from 0.
    editor()->SetText(QStringLiteral("rock.xpos: 1\nrock: "));
    // The three refused combinations come before the accepted one, and the text is compared once
    // at the end. Had any of them inserted the name, it would stand there more than once. Ctrl
    // together with Shift is refused too.
    const std::pair<Qt::MouseButton, Qt::KeyboardModifiers> presses[] = {
        {Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::LeftButton, Qt::NoModifier},
        {Qt::RightButton, Qt::ControlModifier},
        {Qt::LeftButton, Qt::ControlModifier},
    };
    for (const auto &[button, keys] : presses) {
        // The caret is put back before each press, so where a name would go does not depend on
        // what the press before it did.
        editor()->SetSel({1, 6, 1, 6});
        clearCalls();
        press(window->PCXBrowser(), QStringLiteral("rock.pcx"), button, keys);
        EXPECT_EQ(module->calls, QStringList{"stop"});
        EXPECT_EQ(media->calls, QStringList{"stop"});
    }
    EXPECT_EQ(editor()->Text(), QStringLiteral("rock.xpos: 1\nrock: rock.pcx"));
    EXPECT_EQ(window->PCXBrowser()->selectedName(), QStringLiteral("rock.pcx"));
}

// A range is line and column of one end, then line and column of the other. The selection may run
// backwards, with its second end before the first; after is the range expected once the name is
// in.
struct InsertRow {
    const char *name;
    EditorRange selection;
    const char *insert;
    const char *text;
    EditorRange after;
};

void PrintTo(const InsertRow &row, std::ostream *os)
{
    *os << row.name;
}

class InsertName : public SidePanel, public ::testing::WithParamInterface<InsertRow> {};

TEST_P(InsertName, GoesInAtTheCaretOrOverTheSelectionAndLeavesTheCaretAfterIt)
{
    const InsertRow &row = GetParam();
    editor()->SetText(QStringLiteral("abc.xpos: 1\nxyz: old.pcx\nend"));
    editor()->SetSel(row.selection);
    window->InsertListFileName(QLatin1String(row.insert));
    EXPECT_EQ(editor()->Text(), QLatin1String(row.text));
    EXPECT_EQ(editor()->GetSel(), row.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InsertName,
    ::testing::Values(
        InsertRow{"AtTheCaret", {1, 5, 1, 5}, "new.pcx", "abc.xpos: 1\nxyz: new.pcxold.pcx\nend", {1, 12, 1, 12}},
        InsertRow{"OverAOneLineSelection", {1, 5, 1, 12}, "new.pcx", "abc.xpos: 1\nxyz: new.pcx\nend", {1, 12, 1, 12}},
        InsertRow{"OverABackwardSelection", {1, 12, 1, 5}, "Ab.PCX", "abc.xpos: 1\nxyz: Ab.PCX\nend", {1, 11, 1, 11}},
        InsertRow{"OverLines", {0, 4, 1, 3}, "n.pcx", "abc.n.pcx: old.pcx\nend", {0, 9, 0, 9}},
        InsertRow{"NothingSelectedInTheList", {1, 5, 1, 12}, "", "abc.xpos: 1\nxyz: old.pcx\nend", {1, 5, 1, 12}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SidePanel, TheExtraPageShowsAFolderOfItsDriveAndItsListFollowsTheTree)
{
    // The names are chosen for the order check: without regard to case "other" comes before
    // "Series", by character code it would come after.
    folder.write(QStringLiteral("levels/Series/a.pcx"), "x");
    folder.write(QStringLiteral("levels/other/b.pcx"), "x");
    folder.write(QStringLiteral("levels/.hidden/c.pcx"), "x");
    window->ShowExtraFolder(folder.path() + QStringLiteral("levels"));
    FolderTree *tree = window->extraDir();
    EXPECT_EQ(tree->path(), folder.path() + QStringLiteral("levels/"));
    EXPECT_EQ(window->extraDrive()->currentText(), DriveFor(folder.path(), DriveRoots()));
    QTreeWidgetItem *current = tree->currentItem();
    ASSERT_NE(current, nullptr);
    ASSERT_EQ(current->childCount(), 2) << "hidden folders are left out";
    EXPECT_EQ(current->child(0)->text(0), QStringLiteral("other"));
    EXPECT_EQ(current->child(1)->text(0), QStringLiteral("Series"));

    // The click below aims at a real item rectangle, so the Extra page is brought to the front
    // first.
    window->ssML()->setCurrentIndex(1);
    const QRect series = tree->visualItemRect(current->child(1));
    const QPoint at(series.left() + 4, series.center().y());  // the name's start: the column may be wider
    QMouseEvent down(QEvent::MouseButtonPress, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    // Press and release are both sent, as in a real click. The tree must move to the folder, and
    // the file list must follow it.
    QApplication::sendEvent(tree->viewport(), &down);
    QApplication::sendEvent(tree->viewport(), &up);
    EXPECT_EQ(tree->path(), folder.path() + QStringLiteral("levels/Series/"));
    EXPECT_EQ(window->extraFileList()->path(), tree->path());
    EXPECT_EQ(entries(window->extraFileList()), QStringList{"a.pcx"});

    // A hidden folder shown from outside is in the tree all the same.
    window->ShowExtraFolder(folder.path() + QStringLiteral("levels/.hidden"));
    EXPECT_EQ(entries(window->extraFileList()), QStringList{"c.pcx"});
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral(".hidden"));

    // The drive list moves the tree to the drive's root.
    QComboBox *drives = window->extraDrive();
    drives->setCurrentIndex(drives->findText(QStringLiteral("/")));
    // QComboBox emits activated only when the user chooses an entry, not for setCurrentIndex, so
    // the test emits it itself.
    emit drives->activated(drives->currentIndex());
    EXPECT_EQ(tree->path(), QStringLiteral("/"));
    EXPECT_EQ(window->extraFileList()->path(), QStringLiteral("/"));
}

TEST_F(SidePanel, ADriveThatCannotBeReadLeavesTheFolderAndTheDriveAsTheyWere)
{
    window->ShowExtraFolder(folder.path());
    const QString drive = window->extraDrive()->currentText();
    QComboBox *drives = window->extraDrive();
    // This folder was never made, so it plays the part of a drive that cannot be read.
    drives->addItem(folder.path() + QStringLiteral("unplugged/"));
    drives->setCurrentIndex(drives->count() - 1);
    emit drives->activated(drives->currentIndex());
    EXPECT_EQ(window->extraDir()->path(), folder.path());
    // The drive list had already moved to the new entry, so it has to be set back to match the
    // folder the tree still shows.
    EXPECT_EQ(drives->currentText(), drive);
}

TEST_F(SidePanel, InjectPathWritesTheExtraFolderAsTheDocumentsFirstLineAndOpeningItShowsItAgain)
{
    folder.write(QStringLiteral("my levels/pics/a.pcx"), "x");
    const QString pictures = folder.path() + QStringLiteral("my levels/pics/");
    window->ShowExtraFolder(pictures);
    editor()->SetText(QStringLiteral("rock.xpos: 1"));
    window->cmdInjectPath()->click();
    QString marked = pictures;
    // The marker line writes each slash of the path as a star, after "#!*": a folder /a/b/ would
    // give "#!**a*b*".
    marked.replace(u'/', u'*');
    EXPECT_EQ(editor()->GetLine(0), QStringLiteral("#!*") + marked);
    // The marker goes in as a line of its own and pushes the old first line down, replacing
    // nothing.
    EXPECT_EQ(editor()->GetLine(1), QStringLiteral("rock.xpos: 1"));

    const QString document = folder.path() + QStringLiteral("graphicsinfo.conf");
    ASSERT_TRUE(editor()->SaveFile(document).ok);
    // The Extra page is moved elsewhere before loading, so the check on its path can pass only if
    // the marker in the saved document was read.
    window->ShowExtraFolder(folder.path());
    ASSERT_TRUE(Files::LoadFile(window->documents(), *window, document, true));
    EXPECT_EQ(window->extraDir()->path(), pictures);
    EXPECT_EQ(entries(window->extraFileList()), QStringList{"a.pcx"});
}

TEST_F(SidePanel, FileListContainsAnyListsEntryWithoutRegardToCase)
{
    folder.write(QStringLiteral("game/a.pcx"), "x");
    folder.write(QStringLiteral("doc/mine.pcx"), "x");
    window->ShowRndFolder(folder.path() + QStringLiteral("game"));
    showDocumentFolder(QStringLiteral("doc/"), Graphics);
    // A hit is 999 and a miss 0. a.pcx is only in the rnd list and mine.pcx only in the Base list,
    // so the search has to go beyond a single list.
    EXPECT_EQ(window->FileListContains(QStringLiteral("A.PCX")), 999);
    EXPECT_EQ(window->FileListContains(QStringLiteral("Mine.pcx")), 999);
    EXPECT_EQ(window->FileListContains(QStringLiteral("b.pcx")), 0);
}

TEST_F(SidePanel, SelectedMediaPathIsTheCurrentPagesSelectionWithItsFolder)
{
    folder.write(QStringLiteral("doc/base.pcx"), "x");
    folder.write(QStringLiteral("extra/other.pcx"), "x");
    folder.write(QStringLiteral("game/rnd.pcx"), "x");
    window->ShowExtraFolder(folder.path() + QStringLiteral("extra"));
    window->ShowRndFolder(folder.path() + QStringLiteral("game"));
    showDocumentFolder(QStringLiteral("doc/"), Graphics);
    QTabWidget *pages = window->ssML();
    // With nothing selected the answer must be empty, not the bare folder.
    for (int page = 0; page < 4; ++page) {
        pages->setCurrentIndex(page);
        EXPECT_EQ(window->GetSelectedMediaPath(), QString()) << "nothing selected on page " << page;
    }
    // All three lists have a selection before the pages are turned, so the answer has to follow
    // the page and not the list selected last.
    select(window->PCXBrowser(), QStringLiteral("base.pcx"));
    select(window->extraFileList(), QStringLiteral("other.pcx"));
    select(window->rndFileList(), QStringLiteral("rnd.pcx"));
    // There are four pages but three lists: pages 0 and 3 both answer from the Base list.
    const QString expected[4] = {window->documents().currentFolder() + QStringLiteral("base.pcx"),
                                 folder.path() + QStringLiteral("extra/other.pcx"),
                                 folder.path() + QStringLiteral("game/rnd.pcx"),
                                 window->documents().currentFolder() + QStringLiteral("base.pcx")};
    for (int page = 0; page < 4; ++page) {
        pages->setCurrentIndex(page);
        EXPECT_EQ(window->GetSelectedMediaPath(), expected[page]) << "page " << page;
    }
}

TEST_F(SidePanel, ChangingThePageStopsPlayback)
{
    clearCalls();
    // QTabWidget reports no change when the page set is already the current one, so this needs
    // another page to start from.
    window->ssML()->setCurrentIndex(2);
    EXPECT_EQ(module->calls, QStringList{"stop"});
    EXPECT_EQ(media->calls, QStringList{"stop"});
}

TEST(FolderTree, RefreshShowsNewFoldersKeepsOpenedBranchesAndLeavesAVanishedFolderForItsParent)
{
    QTemporaryDir dir;
    const QString root = dir.path() + u'/';
    for (const char *name : {"a/deep/deeper", "b/inner", "c"})
        ASSERT_TRUE(QDir().mkpath(root + QLatin1String(name)));
    FolderTree tree;
    int changes = 0;
    QObject::connect(&tree, &FolderTree::Change, [&changes] { ++changes; });
    // The second argument is the folder at the top of the tree; the first is the folder to select
    // below it.
    ASSERT_TRUE(tree.setPath(root + QStringLiteral("a/deep"), root));
    EXPECT_EQ(changes, 1);
    // A folder that does not exist is refused without a Change, and the same folder written with a
    // slash at its end is accepted without one. The count therefore stays at 1 after both.
    EXPECT_FALSE(tree.setPath(root + QStringLiteral("none"), root));
    EXPECT_TRUE(tree.setPath(root + QStringLiteral("a/deep/"), root));
    EXPECT_EQ(changes, 1) << "the same folder again is no change";
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem *top = tree.topLevelItem(0);
    ASSERT_EQ(top->childCount(), 3);
    // The children are a, b and c in that order, so child 1 is b.
    top->child(1)->setExpanded(true);  // b
    ASSERT_EQ(top->child(1)->childCount(), 1);

    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("b/new")));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("a/deep/made")));
    tree.Refresh();
    EXPECT_EQ(changes, 1);
    // The item is fetched again after Refresh, because the test does not count on the old pointers
    // still being valid.
    top = tree.topLevelItem(0);
    EXPECT_TRUE(top->child(1)->isExpanded());
    ASSERT_EQ(top->child(1)->childCount(), 2);
    EXPECT_EQ(top->child(1)->child(1)->text(0), QStringLiteral("new"));
    // The current folder is still a/deep, now holding "deeper" and the newly made "made". Its path
    // did not change, so Refresh gave no Change.
    EXPECT_EQ(tree.currentItem()->childCount(), 2);

    // The selected folder goes away with all it holds. Refresh then falls back to a/, which does
    // count as a change and brings the count to 2.
    ASSERT_TRUE(QDir(root + QStringLiteral("a/deep")).removeRecursively());
    tree.Refresh();
    EXPECT_EQ(tree.path(), root + QStringLiteral("a/"));
    EXPECT_EQ(changes, 2);
}

// The picture is looked up late, at its first drawing; what is drawn is the style's folder all the same.
TEST(FolderTree, EveryFolderDrawsTheStylesFolderPicture)
{
    QTemporaryDir dir;
    const QString root = dir.path() + u'/';
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("a/b")));
    FolderTree tree;
    ASSERT_TRUE(tree.setPath(root + QStringLiteral("a"), root));
    const QIcon folder = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    // The three items are the top folder, the selected one and a child that has not been opened,
    // so each kind of place in the tree is checked.
    for (QTreeWidgetItem *item : {tree.topLevelItem(0), tree.currentItem(), tree.currentItem()->child(0)}) {
        const QIcon icon = item->icon(0);
        EXPECT_EQ(icon.actualSize(QSize(16, 16)), folder.actualSize(QSize(16, 16))) << item->text(0).toStdString();
        // QIcon has no comparison of its own, so the drawn pixels are compared. The disabled form
        // is checked as well, since it is asked for separately.
        EXPECT_EQ(icon.pixmap(16, 16).toImage(), folder.pixmap(16, 16).toImage()) << item->text(0).toStdString();
        EXPECT_EQ(icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage(),
                  folder.pixmap(QSize(16, 16), QIcon::Disabled).toImage());
    }
}

TEST(FolderTree, DrivesAreTheRootTheHomeAndMountedDisksAndAFolderGoesToTheLongestThatHoldsIt)
{
    QStringList roots = DriveRoots();
    ASSERT_FALSE(roots.isEmpty());
    EXPECT_EQ(roots[0], QStringLiteral("/"));
    QString home = QDir::homePath();
    // Drive roots end in a slash, while homePath normally does not, so one is added before looking
    // the home up.
    if (!home.endsWith(u'/'))
        home += u'/';
    EXPECT_TRUE(roots.contains(home));
    // removeDuplicates returns how many entries it took out, so 0 means that they were all
    // different.
    EXPECT_EQ(roots.removeDuplicates(), 0);
    for (const QString &root : roots)
        EXPECT_TRUE(root.endsWith(u'/') && QFileInfo(root).isDir()) << root.toStdString();
    // A fixed list keeps the checks on DriveFor independent of the machine's own disks.
    const QStringList drives{"/", "/home/me/", "/media/me/stick/"};
    EXPECT_EQ(DriveFor(QStringLiteral("/home/me/levels"), drives), QStringLiteral("/home/me/"));
    // "/home/meat" starts with "/home/me" but not with "/home/me/", so the match must respect
    // whole folder names. The next check is the opposite case: a drive's own folder given without
    // its last slash still belongs to that drive.
    EXPECT_EQ(DriveFor(QStringLiteral("/home/meat"), drives), QStringLiteral("/"));
    EXPECT_EQ(DriveFor(QStringLiteral("/media/me/stick"), drives), QStringLiteral("/media/me/stick/"));
}

}
