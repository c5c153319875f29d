// The file, folder and byte words against a real folder: guards, refusals and unchanged trees.
#include "MacroFileTestSupport.h"
#include "TempTree.h"
#include "ZipFixture.h"

#include <QDirIterator>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace {

// A small tree made current: two text files, a folder with a file, an archive.
struct FileRig {
    FileRig()
    {
        tree.write("a.txt", "alpha\n");
        tree.write("b.txt", "beta\n");
        tree.write("sub/c.txt", "gamma\n");
        QDir::setCurrent(tree.path());
    }
    QString error() const { return RunError(rig); }
    TempTree tree;
    CurrentFolderGuard current;
    MacroRig rig;
};

// Every word that asks the SystemSafe question, with a line that would change the tree.
const char *const GuardedLines[] = {
    "filekill a.txt", "dirkill sub", "dirmake new", "filecopy a.txt c.txt", "filemove a.txt c.txt",
    "dircopy sub sub2", "dirmove sub sub2", "openfileload a.txt", "openfileinsert a.txt", "openfilesave s.txt",
    "poke 0 65 2bit", "pokeadd 65 2bit", "fileattrib a.txt rh", "zip sub z.zip", "unzip *.* z.zip sub",
    "ziplist z.zip title", "resunpack logo.pcx logo.pcx",
};

class GuardedWord : public testing::TestWithParam<const char *> {};

TEST_P(GuardedWord, BreakAtTheSystemSafeQuestionStopsBeforeAnythingChanges)
{
    FileRig f;
    f.rig.g.SafeSystemBASIC = 1;
    const auto before = TreeSnapshot(f.tree.path());
    f.rig.host.answers = {"Continue", "Break"};
    ASSERT_TRUE(f.rig.runTest(QStringLiteral("fileset a.txt\nsafe\n") + GetParam() + "\nout after"));
    EXPECT_EQ(f.rig.host.numbers(), (std::vector<int>{58, 58}));
    EXPECT_TRUE(f.rig.host.messages[1].text.endsWith("Author: UNKNOWN!"));
    EXPECT_EQ(TreeSnapshot(f.tree.path()), before);
    EXPECT_EQ(f.rig.editor.Text(), "safe\n");
}

TEST_P(GuardedWord, TheQuestionComesOnASwitchedOffLineToo)
{
    FileRig f;
    f.rig.g.SafeSystemBASIC = 1;
    const auto before = TreeSnapshot(f.tree.path());
    ASSERT_TRUE(f.rig.runTest(QStringLiteral("fileset a.txt\ncasenone\n") + GetParam() + "\nendcase"));
    EXPECT_EQ(f.rig.host.numbers(), std::vector<int>{58});
    EXPECT_EQ(TreeSnapshot(f.tree.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Words, GuardedWord, testing::ValuesIn(GuardedLines), [](const auto &info) {
    return QString::fromLatin1(info.param).section(u' ', 0, 0).toStdString();
});

// "*" and "?" name themselves: the words never act on the other files of the folder.
TEST(FileWords, WildcardCharactersAreLiteral)
{
    FileRig f;
    f.tree.write("x*", "star\n");
    f.tree.write("x1", "one\n");
    f.tree.write("q?/q.txt", "q\n");
    f.tree.write("qq/q.txt", "qq\n");
    ASSERT_TRUE(f.rig.runTest("filecopy x* star.txt\nfilekill x*\ndirmove q? ques\ndirkill ques"));
    EXPECT_EQ(f.error(), "");
    EXPECT_EQ(f.tree.read("star.txt"), "star\n");
    EXPECT_FALSE(f.tree.exists("x*"));
    EXPECT_FALSE(f.tree.exists("q?"));
    EXPECT_FALSE(f.tree.exists("ques"));
    EXPECT_EQ(f.tree.read("x1"), "one\n");
    EXPECT_EQ(f.tree.read("qq/q.txt"), "qq\n");

    FileRig missing;
    ASSERT_TRUE(missing.rig.runTest("filekill *.txt\ndirkill s*"));
    EXPECT_EQ(missing.error(), "File doesn't exist or is a system file:-^^*.txt");
    EXPECT_TRUE(missing.tree.exists("a.txt"));
}

// The folders a macro may never remove or move, with a fake home; the program's files likewise.
struct ProtectedCase {
    const char *name;
    const char *line;  // "%P" the protected path
    QString (*path)(const TempTree &tree);
    const char *error;
};

const ProtectedCase ProtectedCases[] = {
    {"home", "dirkill %P", [](const TempTree &t) { return t.at("home"); }, "Couldn't delete the folder:-^^"},
    {"home_parent", "dirkill %P", [](const TempTree &t) { return t.at(""); }, "Couldn't delete the folder:-^^"},
    {"program", "dirkill %P", [](const TempTree &t) { return t.at("prog"); }, "Couldn't delete the folder:-^^"},
    {"data", "dirmove %P elsewhere", [](const TempTree &t) { return t.at("prog/data"); }, "Couldn't move or rename the folder:-^^"},
    {"macros", "dirkill %P/", [](const TempTree &t) { return t.at("macros"); }, "Couldn't delete the folder:-^^"},
    {"game", "dirkill %P", [](const TempTree &t) { return t.at("game"); }, "Couldn't delete the folder:-^^"},
    {"game_parent", "dirmove %P elsewhere", [](const TempTree &t) { return t.at("games"); }, "Couldn't move or rename the folder:-^^"},
    {"link_to_home", "dirkill %P", [](const TempTree &t) { return t.at("work/tohome"); }, "Couldn't delete the folder:-^^"},
    {"ini", "filekill %P", [](const TempTree &t) { return t.at("prog/data/user.ini"); }, "Couldn't delete the file:-^^"},
    {"program_file", "filemove %P elsewhere", [](const TempTree &t) { return t.at("prog/quarlind"); }, "Couldn't move or rename the file:-^^"},
};

class ProtectedFolder : public testing::TestWithParam<ProtectedCase> {};

TEST_P(ProtectedFolder, IsRefusedWithTheWordsFailureText)
{
    FileRig f;
    const TempTree &t = f.tree;
    t.write("home/notes.txt", "n\n");
    t.write("prog/quarlind", "exe\n");
    t.write("prog/data/user.ini", "[Misc]\n");
    t.write("macros/m.qlb", "m\n");
    t.write("games/game/rocksndiamonds", "game\n");
    t.mkdir("work");
    QFile::link(t.at("home"), t.at("work/tohome"));
    t.mkdir("game");  // a second game folder name, not the configured one
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", t.at("home").toUtf8());
    f.rig.g.AppFolder = t.at("prog/");
    f.rig.g.DataFolder = t.at("prog/data/");
    f.rig.g.MacroFolder = t.at("macros/");
    f.rig.g.RndExePath = t.at("games/game/rocksndiamonds");
    if (QString(GetParam().name) == u"game")
        f.rig.g.RndExePath = t.at("game/rocksndiamonds");
    QDir::setCurrent(t.at("work"));
    const auto before = TreeSnapshot(t.path());
    const QString path = GetParam().path(t);
    f.rig.runTest(QString::fromLatin1(GetParam().line).replace("%P", path));
    qputenv("HOME", savedHome);
    EXPECT_TRUE(f.error().startsWith(QString::fromLatin1(GetParam().error) + path)) << f.error().toStdString();
    EXPECT_EQ(TreeSnapshot(t.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProtectedFolder, testing::ValuesIn(ProtectedCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The document's folder and name follow only a written file.
TEST(OpenFileSave, KeepsTheDocumentNameWhenTheSaveIsDeclinedOrFails)
{
    FileRig f;
    f.rig.g.CurrentFolder = "/docs/";
    f.rig.g.CurrentFileName = "old.txt";
    const QString package = f.tree.at("p.qlb");
    f.rig.session.run.CurrentMacroPackage = package;
    f.rig.host.saveWrites = false;
    f.rig.host.document.SetText("doc");
    Macro::MacroContext ctx = f.rig.context(package);
    f.rig.session.run.MacroWords = {"openfilesave", "new.txt"};
    Macro::ExecuteLine(ctx);
    EXPECT_EQ(f.rig.session.run.MacroError, "Couldn't save the file:-^^new.txt");
    EXPECT_EQ(f.rig.g.CurrentFileName, "old.txt");
    EXPECT_FALSE(f.tree.exists("new.txt"));

    f.rig.session.run.MacroError.clear();
    f.rig.host.saveWrites = true;
    Macro::ExecuteLine(ctx);
    EXPECT_EQ(f.rig.session.run.MacroError, "");
    EXPECT_EQ(f.rig.g.CurrentFolder, f.tree.path());
    EXPECT_EQ(f.rig.g.CurrentFileName, "new.txt");
    EXPECT_EQ(f.tree.read("new.txt"), "doc");

    // A test run writes the output editor; a read-only folder keeps the names and ends the run.
    if (geteuid() == 0)
        return;
    FileRig t;
    t.tree.mkdir("ro");
    t.tree.makeReadOnly("ro");
    t.rig.g.CurrentFileName = "old.txt";
    t.rig.editor.SetText("out");
    ASSERT_TRUE(t.rig.runTest("openfilesave ro/x.txt"));
    EXPECT_EQ(t.error(), "Couldn't save the file:-^^ro/x.txt");
    EXPECT_EQ(t.rig.g.CurrentFileName, "old.txt");
}

TEST(Cd, SubFolderParentAndRoot)
{
    FileRig f;
    ASSERT_TRUE(f.rig.runTest("cd sub\nshow [currentpath]\ncd ..\nshow [currentpath]\ncd .\nshow [currentpath]"));
    EXPECT_EQ(f.error(), "");
    EXPECT_EQ(f.rig.editor.Text(), f.tree.at("sub/") + "\n" + f.tree.path() + "\n/\n");
}

TEST(OpenFileInsert, InsertsAtTheSelectionsStart)
{
    FileRig f;
    f.rig.editor.SetText("0123456789");
    f.rig.editor.SetSel({0, 7, 0, 3});
    ASSERT_TRUE(f.rig.runTest("openfileinsert b.txt"));
    EXPECT_EQ(f.error(), "");
    EXPECT_EQ(f.rig.editor.Text(), "012beta\n3456789");
}

// Every window of the words is shown with the run's editor visible, and the editor hidden after.
TEST(FileWords, ThePickerIsShownWithTheRunsEditor)
{
    FileRig f;
    f.tree.write("pics/Rock.PCX", "not really");
    f.rig.host.framePicker = [](AppGlobals &g) { g.GraphicBlock.xpos = 3; };
    ASSERT_TRUE(f.rig.runTest("pickfrompcx pics/Rock.PCX PREVIEW\nshow [elexpos]"));
    EXPECT_EQ(f.error(), "");
    EXPECT_EQ(f.rig.g.PcxSource, 4);
    EXPECT_EQ(f.rig.g.PcxCaller, "PREVIEW");
    EXPECT_EQ(f.rig.host.windows, 1);
    EXPECT_EQ(f.rig.host.windowsWithoutEditor, 0);
    EXPECT_FALSE(f.rig.host.editorVisible);
    EXPECT_EQ(f.rig.editor.Text(), "3\n");
}


// Refused byte words leave the file as it was and -1 in "[lastpeek]".
struct ByteRefusal {
    const char *name, *line, *error;
};

const ByteRefusal ByteRefusals[] = {
    {"value_before_address", "poke 5 300 2bit", "The value you are Poking is larger than 2bits (0-255), use 4bit (0-65535)^^Poke = 300"},
    {"address_before_value", "poke 5 70000 4bit", "Poke went out of bounds!^^Filesize = 2^Poke address = 5"},
    {"address_below_zero", "poke -1 1 2bit", "Poke went out of bounds!^^Filesize = 2^Poke address = -1"},
    {"offset_below_zero", "pkoffset -1\npoke 0 1 4bit", "Poke went out of bounds!^^Filesize = 2^Poke address = -2"},
    {"negative_value", "poke 0 -1 2bit", "The value you are Poking is larger than 2bits (0-255), use 4bit (0-65535)^^Poke = -1"},
    {"negative_append", "pokeadd -5 4bit", "The value you are Poking is larger than 2bits (0-255), use 4bit (0-65535)^^Poke = -5"},
    {"poke_width", "poke 0 1 8bit", "Poke uses the format: Address,Value, 2bit or 4bit"},
    {"peek_width", "peek 0 8bit", "Peek uses the format: Address, 2bit or 4bit"},
    {"peek_past_end", "peek 1 4bit", "Peek went out of bounds!^^Filesize = 2^Peek address = 1"},
    {"peek_far_offset", "pkoffset =2147483647\npeek 2147483647 4bit", "Peek went out of bounds!^^Filesize = 2^Peek address = 6442450941"},
    {"offset_sign", "pkoffset 10", "Expected = or - in PKOffset's value"},
    {"missing_file", "filekill two.bin\npeek 0 2bit", "Peek went out of bounds!^^Filesize = 0^Peek address = 0"},
};

class ByteWord : public testing::TestWithParam<ByteRefusal> {};

TEST_P(ByteWord, RefusesAndLeavesTheFile)
{
    FileRig f;
    f.tree.write("two.bin", QByteArray("\x12\x34"));
    ASSERT_TRUE(f.rig.runTest(QStringLiteral("fileset two.bin\npeek 0 2bit\n") + GetParam().line));
    EXPECT_EQ(f.error(), GetParam().error);
    // pkoffset is no byte access: the first peek's value stays.
    EXPECT_EQ(f.rig.session.run.MacroLastPeek, QString(GetParam().name) == u"offset_sign" ? "18" : "-1");
    if (f.tree.exists("two.bin"))
        EXPECT_EQ(f.tree.read("two.bin"), QByteArray("\x12\x34"));
    else
        EXPECT_EQ(QString(GetParam().name), "missing_file") << "peek created no file";
}

INSTANTIATE_TEST_SUITE_P(Cases, ByteWord, testing::ValuesIn(ByteRefusals),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ByteWords, PokeNeedsAnExistingCurrentFileBeforeItsArguments)
{
    FileRig f;
    ASSERT_TRUE(f.rig.runTest("poke x"));
    EXPECT_EQ(f.error(), "You need to use FileSet,AskLoad or AskSave to 'set' the file before Poking it.");
    FileRig g;
    ASSERT_TRUE(g.rig.runTest("fileset a.txt\nfilekill a.txt\npokeadd x"));
    EXPECT_EQ(g.error(), "Can't find the file:-^^" + g.tree.at("a.txt"));
    EXPECT_FALSE(g.tree.exists("a.txt"));
}

// A poke changes the named bytes in place: the file keeps its inode, and the CRC is read again.
TEST(ByteWords, PokeWritesInPlaceAndDropsTheCrc)
{
    FileRig f;
    f.tree.write("two.bin", QByteArray("\x12\x34"));
    const QFileInfo before(f.tree.at("two.bin"));
    ASSERT_TRUE(f.rig.runTest("fileset two.bin\nshow [lastfilecrc]\npoke 1 0 2bit\nshow [lastfilecrc]"));
    EXPECT_EQ(f.error(), "");
    const QStringList crcs = f.rig.editor.Text().split(u'\n');
    EXPECT_NE(crcs[0], crcs[1]);
    EXPECT_EQ(f.tree.read("two.bin"), QByteArray("\x12\x00", 2));
    EXPECT_EQ(QFileInfo(f.tree.at("two.bin")).birthTime(), before.birthTime());
}

TEST(ByteWords, ReadOnlyFileIsNotPoked)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes read-only files";
    FileRig f;
    f.tree.write("two.bin", QByteArray("\x12\x34"));
    f.tree.makeReadOnly("two.bin");
    ASSERT_TRUE(f.rig.runTest("fileset two.bin\npoke 0 1 2bit"));
    EXPECT_EQ(f.error(), "Couldn't Poke at file, it's possibly locked or shared.");
    EXPECT_EQ(f.tree.read("two.bin"), QByteArray("\x12\x34"));
}


// Read-only folders and files: each word fails with its text and the tree stays as it was. Root
// writes anyway, so these run for other users only.
struct ReadOnlyCase {
    const char *name, *readOnly, *program, *error;
};

const ReadOnlyCase ReadOnlyCases[] = {
    {"filecopy_into_folder", "ro", "filecopy a.txt ro/a.txt", "Couldn't copy the file:-^^a.txt^^To:-^^ro/a.txt"},
    {"dirmake_in_folder", "ro", "dirmake ro/new", "Couldn't create the folder:-^^ro/new"},
    {"dirkill_folder", "ro", "dirkill ro/inner", "Couldn't delete the folder:-^^ro/inner"},
    {"unzip_into_folder", "ro", "unzip *.* z.zip ro", "Zip error. Cant unpack the file\\folder:-^^*.*^^In the zip:-^^z.zip^^To:-^^ro"},
    {"filekill_without_force", "a.txt", "filekill a.txt", "Couldn't delete the file:-^^a.txt"},
    {"filekill_in_folder_with_force", "ro", "fileprotection off\nfilekill ro/inner/f.txt", "Couldn't delete the file:-^^ro/inner/f.txt"},
};

class ReadOnly : public testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnly, RefusesAndLeavesTheTree)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes read-only folders";
    FileRig f;
    f.tree.write("ro/inner/f.txt", "f\n");
    ASSERT_TRUE(WriteZipFixture(f.tree.at("z.zip"), {{"z.txt", "z"}}));
    f.tree.makeReadOnly("ro/inner");
    f.tree.makeReadOnly(GetParam().readOnly);
    const auto before = TreeSnapshot(f.tree.path());
    ASSERT_TRUE(f.rig.runTest(QString::fromLatin1(GetParam().program)));
    EXPECT_EQ(f.error(), GetParam().error);
    EXPECT_EQ(TreeSnapshot(f.tree.path()), before);
}

// The zip driver shows why the resource could not be written and stops the run itself.
TEST(ReadOnlyFolder, ResUnpackWritesNothingAndStops)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes read-only folders";
    FileRig f;
    ASSERT_TRUE(WriteZipFixture(f.tree.at("p.qlb"), {{"basic.txt", "out\r\n"}, {"logo.pcx", "PCX!"}}));
    f.rig.g.MacroEditPath = f.tree.at("p.qlb");
    f.tree.mkdir("ro");
    f.tree.makeReadOnly("ro");
    const auto before = TreeSnapshot(f.tree.path());
    ASSERT_TRUE(f.rig.runTest("resunpack logo.pcx ro/logo.pcx\nout after"));
    EXPECT_EQ(f.rig.host.messages.size(), 1u);
    EXPECT_EQ(f.rig.editor.Text(), "");
    EXPECT_EQ(TreeSnapshot(f.tree.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnly, testing::ValuesIn(ReadOnlyCases),
                         [](const auto &info) { return std::string(info.param.name); });

}
