// The document operations on the tab table with in-memory editors and no window: open, revert, save
// with backups, the "#!*" marker, close, full tabs and the listing of unsaved documents.
#include "DocumentsFixture.h"
#include "ProcessState.h"
#include "ScopedSeam.h"
#include "ScriptedDialogs.h"
#include "ScriptedMessages.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Runs the document operations on a real tab table and checks what they leave in the editor, the
// tab's row, the recording window and the files on disk. The fixture base has already emptied the
// tabs and put a new Graphics document in tab 0, so a test starts there and its added tabs count
// up from 1. Message boxes are answered by scripted button numbers. A test that needs another
// answer declares its own ScriptedMessages just before the operation, and that object, not the
// fixture's, then records the question. The parameterized suites derive from this class, each with
// its table of cases after the test.
class FilesDocuments : public ::testing::Test, protected DocumentsFixture {
protected:
    // Titles in the order shown, so comparing with a whole list also checks that nothing else was
    // shown. Messages taken by a test's own ScriptedMessages are not among them.
    QStringList titlesShown() const { return box.titles(); }

    // Presses button 1, which is OK in the question about unsaved changes. As a member it is built
    // after the fixture base, so the set-up of the tabs runs before it.
    ScriptedMessages box{1};
    // Keeps the requests for file dialogs, from which DialogStart reads the start folder.
    ScriptedDialogs dialogs;
};

TEST_F(FilesDocuments, OpeningAFileMakesItTheCurrentTabsDocumentEverywhereItShows)
{
    const QString path = file(QStringLiteral("notes/read me.txt"), "first\nsecond\n");
    ASSERT_TRUE(Files::LoadFile(*table, window, path, false));

    EXPECT_EQ(current().GetLine(0), QStringLiteral("first"));
    EXPECT_FALSE(current().Modified());
    EXPECT_EQ(table->row(0).FileName, path);
    EXPECT_EQ(table->row(0).Mode, Text);
    EXPECT_EQ(table->currentMode(), Text);
    // The caption is the bare file name with one blank after it; the full path is in the tip.
    EXPECT_EQ(table->caption(0), QStringLiteral("read me.txt "));
    EXPECT_EQ(table->tip(0), path);
    // The folder keeps its closing slash, so folder and name join to the full path without a
    // separator.
    EXPECT_EQ(table->currentFolder() + table->currentFileName(), path);
    EXPECT_EQ(window.path, path);
    EXPECT_EQ(window.folder, files.at(QStringLiteral("notes/")));
    // Exactly one entry: the new document that the fixture made has no file and adds nothing to
    // the recent list.
    EXPECT_EQ(window.recent, QStringList{path});
    // Opening a file also moves the process's working directory, which is why the fixture's
    // destructor puts the old one back. Qt returns the directory without a closing slash, so one
    // is added for the comparison.
    EXPECT_EQ(QDir::currentPath() + u'/', files.at(QStringLiteral("notes/")));
    EXPECT_TRUE(box.shown.empty());
}

// Where Open starts for a new tab: never the program's folder, but the current document's folder,
// else the game's levels folder the user can write when "Always Open In Levels Folder" is on, else the
// game's user folder, else home.
struct StartCase {
    const char *name;
    // optionOn is the levels folder option, gameWritable the answer given for folders under rnd/,
    // userFolder and userLevels the folders made under home/, and document whether a file is
    // opened first.
    bool optionOn, gameWritable, userFolder, userLevels, document;
    const char *expected;  // below the test's tree
};
// GoogleTest finds this by argument lookup and prints the case's name on a failure instead of the
// bytes of the struct.
void PrintTo(const StartCase &c, std::ostream *os) { *os << c.name; }

// HOME belongs to the whole process, so it points into the test's tree only for the life of one
// case and is put back afterwards, or later tests would look for the user's folders in a deleted
// tree.
class DialogStart : public FilesDocuments, public ::testing::WithParamInterface<StartCase> {
protected:
    // The old value is taken in the initializer list, before the body overwrites it. The tree is
    // in a base class and so exists by then; the home folder itself is made in the test.
    DialogStart() : m_oldHome(qgetenv("HOME")) { qputenv("HOME", QFile::encodeName(files.at(QStringLiteral("home")))); }
    ~DialogStart() override { qputenv("HOME", m_oldHome); }

private:
    QByteArray m_oldHome;
};

TEST_P(DialogStart, IsTheDocumentsFolderElseTheGamesPlacesElseHome)
{
    const StartCase &c = GetParam();
    files.mkdir(QStringLiteral("home"));
    files.write(QStringLiteral("rnd/rocksndiamonds"), "");
    files.mkdir(QStringLiteral("rnd/levels"));
    g.RndExePath = files.at(QStringLiteral("rnd/rocksndiamonds"));
    g.RndLevelsFolder = files.at(QStringLiteral("rnd/levels/"));
    g.OpenSaveInLevelDir = c.optionOn ? 1 : 0;
    if (c.userFolder)
        files.mkdir(QStringLiteral("home/.rocksndiamonds"));
    if (c.userLevels)
        files.mkdir(QStringLiteral("home/.rocksndiamonds/levels"));
    // Opened only after the game's places are set up, so that in the Document case they are all
    // available and still lose to work/.
    if (c.document) {
        ASSERT_TRUE(Files::LoadFile(*table, window, file(QStringLiteral("work/graphicsinfo.conf"), "# a\n"), false));
    }
    const QString game = files.at(QStringLiteral("rnd/"));
    // The answer is scripted instead of taking write permission from the folder, because
    // permissions don't hold back every user the tests may run as. Folders outside rnd/ always
    // count as writable. The lambda refers to the local game string, which is declared earlier and
    // so outlives the seam.
    ScopedSeam access(TheProcessState().seams.folderWritable,
                      [&](const QString &folder) { return c.gameWritable || !folder.startsWith(game); });
    Files::OpenFileDialog(*table, window);
    // An assertion that ends the test, since the next line reads the first request.
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].startFolder, files.at(QLatin1String(c.expected)));
    // The side panel's folder list of a new tab shows the same folder.
    if (!c.document) {
        addTab();
        EXPECT_EQ(window.folder, files.at(QLatin1String(c.expected)));
    }
}

// The first four cases take away the winning place one at a time: without the document rnd/levels/
// wins, with a read-only game the user's levels folder, and without that the user folder.
// UserFolder shows that with the option off even a writable levels folder is not used.
INSTANTIATE_TEST_SUITE_P(Table, DialogStart, ::testing::Values(
    StartCase{"Document", true, true, true, true, true, "work/"},
    StartCase{"LevelsOption", true, true, true, true, false, "rnd/levels/"},
    StartCase{"LevelsOptionReadOnlyGame", true, false, true, true, false, "home/.rocksndiamonds/levels/"},
    StartCase{"LevelsOptionReadOnlyGameNoUserLevels", true, false, true, false, false, "home/.rocksndiamonds/"},
    StartCase{"UserFolder", false, true, true, false, false, "home/.rocksndiamonds/"},
    StartCase{"Home", false, false, false, false, false, "home/"}),
    [](const auto &info) { return std::string(info.param.name); });

// Each configuration file's name selects its mode, for the tab and the window.
class ModeByName : public FilesDocuments, public ::testing::WithParamInterface<DocumentMode> {};

TEST_P(ModeByName, TheFileNameSelectsTheMode)
{
    // The file's text is a mere comment line, so the mode can only come from the name, taken from
    // the table the fixture filled.
    const DocumentMode mode = GetParam();
    const QString path = file(QStringLiteral("set/") + g.ConfNames[mode], "# a\n");
    // Counted from here because the fixture's new document may already have shown a mode. For
    // Graphics the tab is in the right mode from the start, so only a growing count shows that the
    // load applied it.
    const int shownBefore = window.modeShows;
    ASSERT_TRUE(Files::LoadFile(*table, window, path, false));
    EXPECT_EQ(table->row(0).Mode, mode);
    EXPECT_EQ(table->currentMode(), mode);
    EXPECT_GT(window.modeShows, shownBefore);
}

// The mode's number serves as the case name. Text is not in the table; the first test covers it
// with a name that belongs to no mode.
INSTANTIATE_TEST_SUITE_P(Documents, ModeByName,
                         ::testing::Values(Graphics, Sounds, Music, LevelInfo, HelpText, HelpAnim, EditorSetup),
                         [](const auto &info) { return std::to_string(int(info.param)); });

TEST_F(FilesDocuments, AFileOpenInAnotherTabIsShownThereNotReadAgain)
{
    const QString path = file(QStringLiteral("a.txt"), "on disk\n");
    ASSERT_TRUE(Files::LoadFile(*table, window, path, false));
    // The edit is the proof: reading the file again would bring back "on disk" and clear the
    // modified state.
    current().SetText(QStringLiteral("edited"));
    ASSERT_EQ(addTab(), 1);

    // The same file spelled with "./", so the search for an open document must not depend on the
    // exact text of the path. The call succeeds although nothing is read.
    EXPECT_TRUE(Files::LoadFile(*table, window, files.at(QStringLiteral("./a.txt")), false));

    EXPECT_EQ(table->selectedTab(), 0);
    EXPECT_EQ(table->currentTab(), 0);
    EXPECT_EQ(window.flashed, QList<int>{0});
    EXPECT_EQ(editors[0].GetLine(0), QStringLiteral("edited"));
    EXPECT_TRUE(editors[0].Modified());
    // The tab that was current when the file was asked for must not take it as well, or two tabs
    // would edit one file.
    EXPECT_NE(table->row(1).FileName, path);
}

// A file that cannot be read changes nothing: not the text, its unsaved changes, the tab, the mode,
// the folders or the recent list; the message names the file.
class ReadFailure : public FilesDocuments, public ::testing::WithParamInterface<const char *> {};

TEST_P(ReadFailure, LeavesEverythingAsItWas)
{
    // Sounds differs both from the fixture's Graphics document and from the Text mode of a .txt
    // name, so a mode changed before the read failed would be noticed.
    const QString path = file(QStringLiteral("set/") + g.ConfNames[Sounds], "kept\n");
    ASSERT_TRUE(Files::LoadFile(*table, window, path, false));
    current().SetText(QStringLiteral("unsaved"));
    // Writing a file inside it makes "a folder" exist, for the case that tries to open a folder as
    // a document.
    files.write(QStringLiteral("a folder/inside.txt"), "x");
    const QString cwd = QDir::currentPath();
    // A copy by value, so it keeps the paths, recent list and counts from before the failing load.
    const RecordingWindow shownBefore = window;

    EXPECT_FALSE(Files::LoadFile(*table, window, files.at(QLatin1String(GetParam())), false));

    EXPECT_EQ(current().GetLine(0), QStringLiteral("unsaved"));
    EXPECT_TRUE(current().Modified());
    EXPECT_EQ(table->currentTab(), 0);
    EXPECT_EQ(table->row(0).FileName, path);
    EXPECT_EQ(table->row(0).Mode, Sounds);
    EXPECT_EQ(table->currentMode(), Sounds);
    EXPECT_EQ(table->caption(0), QFileInfo(path).fileName() + u' ');
    EXPECT_EQ(table->currentFolder() + table->currentFileName(), path);
    EXPECT_EQ(QDir::currentPath(), cwd);
    EXPECT_EQ(window.path, shownBefore.path);
    EXPECT_EQ(window.recent, shownBefore.recent);
    EXPECT_EQ(window.modeShows, shownBefore.modeShows);
    ASSERT_EQ(titlesShown(), QStringList{QStringLiteral("Open File Error")});
    EXPECT_TRUE(box.shown[0].text.contains(QLatin1String(GetParam())));
}

// Named by index because the parameters hold dots and blanks, which GoogleTest doesn't allow in
// test names.
INSTANTIATE_TEST_SUITE_P(Documents, ReadFailure, ::testing::Values("missing.txt", "a folder"),
                         [](const auto &info) { return info.index == 0 ? "MissingFile" : "Folder"; });

// Revert asks about unsaved changes first: OK reads the file again, Cancel keeps the edit.
struct RevertCase {
    const char *name;
    // The button pressed: 1 for OK, 3 for Cancel. The two fields after it are what the editor must
    // hold afterwards.
    int press;
    const char *firstLine;
    bool modified;
};

class Revert : public FilesDocuments, public ::testing::WithParamInterface<RevertCase> {};

TEST_P(Revert, AnswersTheQuestionAboutUnsavedChanges)
{
    const QString path = file(QStringLiteral("r.txt"), "saved\n");
    ASSERT_TRUE(Files::LoadFile(*table, window, path, false));
    current().SetText(QStringLiteral("changed"));
    // Declared after the load, so it records only what the revert asks.
    ScriptedMessages answer{GetParam().press};

    Files::RevertFile(*table, window);

    ASSERT_EQ(answer.shown.size(), 1u);
    EXPECT_EQ(answer.shown[0].title, QStringLiteral("Unsaved Changes"));
    EXPECT_EQ(current().GetLine(0), QLatin1String(GetParam().firstLine));
    EXPECT_EQ(current().Modified(), GetParam().modified);
    // Either answer leaves the tab with its file; only the text and the modified state depend on
    // the button.
    EXPECT_EQ(table->row(0).FileName, path);
}

INSTANTIATE_TEST_SUITE_P(Documents, Revert,
                         ::testing::Values(RevertCase{"OkReadsTheFileAgain", 1, "saved", false},
                                           RevertCase{"CancelKeepsTheEdit", 3, "changed", true}),
                         [](const auto &info) { return info.param.name; });

// A save moves the text on disk to the next free number before writing. The first save puts "one"
// in _000 and writes "two"; the second puts "two" in _001 and writes "three". The newest text is
// thus never in a backup.
TEST_F(FilesDocuments, SavingKeepsEachEarlierVersionInANumberedBackup)
{
    g.BackupOnSave = 1;
    const QString path = file(QStringLiteral("b/levelset.txt"), "one\n");
    ASSERT_TRUE(Files::LoadFile(*table, window, path, false));
    current().SetText(QStringLiteral("two\n"));
    Files::SaveFile(*table, window);
    current().SetText(QStringLiteral("three\n"));
    Files::SaveFile(*table, window);

    EXPECT_EQ(files.read(QStringLiteral("b/levelset.txt")), QByteArray("three\n"));
    EXPECT_EQ(files.read(QStringLiteral("b/levelset.txt_000.QuarlindBackup")), QByteArray("one\n"));
    EXPECT_EQ(files.read(QStringLiteral("b/levelset.txt_001.QuarlindBackup")), QByteArray("two\n"));
    // Two saves make two backups, so number 002 must not exist.
    EXPECT_FALSE(QFileInfo::exists(files.at(QStringLiteral("b/levelset.txt_002.QuarlindBackup"))));
    EXPECT_FALSE(current().Modified());
    // Saving a document to its own path asks nothing, even though the fixture turns every question
    // on.
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(FilesDocuments, AFailedWriteKeepsTheTextItsChangesAndTheTab)
{
    const QString path = file(QStringLiteral("w.txt"), "old\n");
    ASSERT_TRUE(Files::LoadFile(*table, window, path, false));
    current().SetText(QStringLiteral("new\n"));
    // Saved as into a folder that does not exist: the write fails.
    const QString nowhere = files.at(QStringLiteral("no such folder/w.txt"));

    // WriteFile with another path is Save As. The tab may take the new name only once the write
    // has succeeded, so here name, tip and old file stay.
    EXPECT_FALSE(Files::WriteFile(*table, window, nowhere));

    EXPECT_EQ(titlesShown(), QStringList{QStringLiteral("Save Error")});
    EXPECT_EQ(current().GetLine(0), QStringLiteral("new"));
    // Were the text marked as saved after a failed write, closing the tab would lose it without a
    // question.
    EXPECT_TRUE(current().Modified());
    EXPECT_EQ(table->row(0).FileName, path);
    EXPECT_EQ(table->tip(0), path);
    EXPECT_EQ(files.read(QStringLiteral("w.txt")), QByteArray("old\n"));
}

TEST_F(FilesDocuments, SavingAsAFileOpenInAnotherTabClosesThatTab)
{
    const QString a = file(QStringLiteral("a.txt"), "a\n");
    const QString b = file(QStringLiteral("b.txt"), "b\n");
    ASSERT_TRUE(Files::LoadFile(*table, window, a, false));
    ASSERT_EQ(addTab(), 1);
    ASSERT_TRUE(Files::LoadFile(*table, window, b, false));
    ScriptedMessages overwrite{1};

    // Tab 1 takes over the path that tab 0 holds, and tab 0 has to give it up so that no file is
    // open twice.
    ASSERT_TRUE(Files::WriteFile(*table, window, a));

    EXPECT_FALSE(table->inUse(0) && table->row(0).FileName == a);
    // The row is emptied completely. That differs from closing tab 0 by hand, where it gets a new
    // document whose name is the program folder.
    EXPECT_EQ(table->row(0).FileName, QString());
    // Closing the other tab must not move the selection away from the document being saved.
    EXPECT_EQ(table->currentTab(), 1);
    EXPECT_EQ(table->selectedTab(), 1);
    EXPECT_EQ(table->row(1).FileName, a);
    EXPECT_EQ(files.read(QStringLiteral("a.txt")), QByteArray("b\n"));
}

// "#!*" and a folder with "*" for "/" on a document's first line shows that folder in the levels
// browser when the document opens; a folder that is gone is passed over.
TEST_F(FilesDocuments, TheFirstLineMarkerShowsItsFolderWhenTheDocumentOpens)
{
    // The file is only there to make the series folder exist.
    files.write(QStringLiteral("levels/series/x"), "");
    const QString folder = files.at(QStringLiteral("levels/series/"));
    QString marked = folder;
    marked.replace(u'/', u'*');
    // The folder starts with a slash, so its encoded form starts with a star of its own: "/a/"
    // becomes "*a*" and the whole marker "#!**a*".
    const QString withMarker = file(QStringLiteral("m.txt"), "#!*" + marked.toUtf8() + "\nrest\n");
    const QString gone = file(QStringLiteral("g.txt"), "#!**no*such*folder*\n");

    // The missing folder comes first, while nothing has been shown yet, so an empty value proves
    // that it was passed over.
    ASSERT_TRUE(Files::LoadFile(*table, window, gone, false));
    EXPECT_EQ(window.levelsFolder, QString());
    ASSERT_TRUE(Files::LoadFile(*table, window, withMarker, false));
    EXPECT_EQ(window.levelsFolder, folder);

    // Cleared so that a later value can only come from activating the tab, not from the load
    // above.
    window.levelsFolder.clear();
    ASSERT_EQ(addTab(), 1);
    EXPECT_EQ(window.levelsFolder, QString());
    // Selecting reaches the window through the table's SelectionChanged, which the fixture
    // connects to ActivateTab.
    table->selectTab(0);
    EXPECT_EQ(window.levelsFolder, folder) << "activating the tab shows its folder again";
}

TEST_F(FilesDocuments, TheInjectedPathIsTheMarkerLineAtTheTop)
{
    current().SetText(QStringLiteral("body"));
    Files::InsertInjectPath(*table, QStringLiteral("/a/b c/"));
    EXPECT_EQ(current().GetLine(0), QStringLiteral("#!**a*b c*"));
    EXPECT_EQ(current().GetLine(1), QStringLiteral("body"));
}

// Closing a tab with unsaved changes asks first; once closed, it is out of use, its row empty, and
// the next tab in use is current.
struct CloseCase {
    const char *name;
    int press;
    bool closed;
};

class CloseTab : public FilesDocuments, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTab, AsksAboutUnsavedChangesThenEmptiesTheTab)
{
    // Tabs 1 to 3 put a neighbour on both sides of tab 2, so the test can tell moving to the next
    // tab from moving to the one before.
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(addTab(), i);
    const QString path = file(QStringLiteral("c.txt"), "c\n");
    table->selectTab(2);
    ASSERT_TRUE(Files::LoadFile(*table, window, path, false));
    current().SetText(QStringLiteral("changed"));
    ScriptedMessages answer{GetParam().press};

    Files::CloseTab(*table, window);

    ASSERT_EQ(answer.shown.size(), 1u);
    // Cancel must leave the tab in use, hence the negation.
    EXPECT_EQ(table->inUse(2), !GetParam().closed);
    if (GetParam().closed) {
        EXPECT_EQ(table->row(2).FileName, QString());
        // The editor is emptied together with the row, so the reused tab starts without old text
        // or a modified state.
        EXPECT_FALSE(editors[2].Modified());
        EXPECT_EQ(editors[2].GetLine(0), QString());
        EXPECT_EQ(table->currentTab(), 3);
        EXPECT_EQ(table->selectedTab(), 3);
    } else {
        EXPECT_EQ(table->row(2).FileName, path);
        EXPECT_TRUE(editors[2].Modified());
        EXPECT_EQ(table->currentTab(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, CloseTab,
                         ::testing::Values(CloseCase{"OkCloses", 1, true}, CloseCase{"CancelKeeps", 3, false}),
                         [](const auto &info) { return info.param.name; });

// Other tabs go out of use when closed, but the table keeps at least this one. The document is
// unmodified, so nothing needs to be asked.
TEST_F(FilesDocuments, ClosingTabZeroLeavesItInUseWithANewDocument)
{
    const QString path = file(QStringLiteral("z.txt"), "z\n");
    ASSERT_TRUE(Files::LoadFile(*table, window, path, false));
    Files::CloseTab(*table, window);
    EXPECT_TRUE(table->inUse(0));
    // A document without a file has the program folder as its name, which is how it differs from
    // the empty row of a closed tab.
    EXPECT_EQ(table->row(0).FileName, g.AppFolder);
    EXPECT_EQ(table->caption(0), table->emptyCaption());
    EXPECT_EQ(table->tip(0), QString());
    EXPECT_FALSE(current().Modified());
}

TEST_F(FilesDocuments, FullTabsRefuseMoreFilesWithOneMessageListingThem)
{
    // Tab 0 is in use from the set-up, so filling the rest leaves no free tab.
    for (int i = 1; i < TabCount; ++i)
        ASSERT_EQ(addTab(), i);
    EXPECT_EQ(Files::FreeTab(*table), -1);
    // With no free tab this does nothing: the last tab added stays current.
    Files::AddTab(*table);
    EXPECT_EQ(table->currentTab(), TabCount - 1);

    const QString x = file(QStringLiteral("x.txt"), "x\n");
    const QString y = file(QStringLiteral("y.txt"), "y\n");
    // The "." stands for the tree's own folder. This drop brings two messages, one for the folder
    // and one for x, which finds no tab.
    Files::OpenFilesInTabs(*table, window, {x, files.at(QStringLiteral("."))});
    Files::OpenFilesInTabs(*table, window, {x, y});

    EXPECT_EQ(titlesShown(), (QStringList{QStringLiteral("Folder Dropped"), QStringLiteral("Tabs Full"),
                                          QStringLiteral("Tabs Full")}));
    // Index 2 is the second drop's message, which names both files at once instead of showing one
    // box for each.
    EXPECT_TRUE(box.shown[2].text.contains(x));
    EXPECT_TRUE(box.shown[2].text.contains(y));
    for (int i = 0; i < TabCount; ++i) {
        EXPECT_NE(table->row(i).FileName, x) << i;
        EXPECT_TRUE(table->inUse(i)) << i;
    }
}

TEST_F(FilesDocuments, FilesDroppedOpenEachInATabOfItsOwnAndAnUnreadableOneClosesItsTabAgain)
{
    const QString x = file(QStringLiteral("x.txt"), "x\n");
    const QString y = file(QStringLiteral("y.txt"), "y\n");
    // x takes tab 1. The missing file gets tab 2, fails and gives it back, so y lands in tab 2 and
    // tab 3 stays free. The failure in the middle doesn't stop the files after it.
    Files::OpenFilesInTabs(*table, window, {x, files.at(QStringLiteral("gone.txt")), y});

    EXPECT_EQ(table->row(1).FileName, x);
    EXPECT_EQ(table->row(2).FileName, y);
    EXPECT_FALSE(table->inUse(3));
    EXPECT_EQ(table->currentTab(), 2);
    EXPECT_EQ(titlesShown(), QStringList{QStringLiteral("Open File Error")});
}

// The documents with unsaved changes are those of tabs in use whose editors say so: a named one by
// its path, an unnamed one by its mode.
TEST_F(FilesDocuments, ModifiedTabsListTheirDocumentsByPathOrMode)
{
    // Tab 0 has no file, so it can only be listed by its mode.
    current().SetText(QStringLiteral("new graphics"));
    const QString named = file(QStringLiteral("n.txt"), "n\n");
    const QString untouched = file(QStringLiteral("u.txt"), "u\n");
    ASSERT_EQ(addTab(), 1);
    ASSERT_TRUE(Files::LoadFile(*table, window, named, false));
    current().SetText(QStringLiteral("edited"));
    ASSERT_EQ(addTab(), 2);
    ASSERT_TRUE(Files::LoadFile(*table, window, untouched, false));
    ASSERT_EQ(addTab(), 3);
    {
        // The inner braces end the guard before the editor is touched.
        DocumentTable::QuietChanges quiet(*table);
        table->setInUse(3, false);
    }
    // This editor reports changes, but its tab is out of use, so the listing has to check both.
    editors[3].SetText(QStringLiteral("left in a tab out of use"));

    EXPECT_EQ(Files::ModifiedTabs(*table), (QList<int>{0, 1}));
    EXPECT_TRUE(Files::AnyTabModified(*table));
    // Entries are joined with "^", in tab order.
    EXPECT_EQ(Files::DocumentListing(*table, Files::ModifiedTabs(*table)),
              QStringLiteral("(new document, Graphics Mode)^") + named);
}

TEST_F(FilesDocuments, CloseAllAfterSaveAllLeavesOneNewDocument)
{
    const QString path = file(QStringLiteral("s.txt"), "s\n");
    ASSERT_EQ(addTab(), 1);
    ASSERT_TRUE(Files::LoadFile(*table, window, path, false));
    current().SetText(QStringLiteral("saved on close\n"));
    ASSERT_EQ(addTab(), 2);
    // Button numbers depend on the message: here 2 is the answer that saves everything before
    // closing.
    ScriptedMessages saveAll{2};

    Files::CloseAllTabs(*table, window);

    // Tab 1's edit must reach the disk before its tab is emptied, or the close would lose it.
    EXPECT_EQ(files.read(QStringLiteral("s.txt")), QByteArray("saved on close\n"));
    for (int i = 1; i < TabCount; ++i)
        EXPECT_FALSE(table->inUse(i)) << i;
    EXPECT_EQ(table->currentTab(), 0);
    EXPECT_EQ(table->row(0).FileName, g.AppFolder);
    EXPECT_FALSE(Files::AnyTabModified(*table));
}

}
