// The file, folder and byte words against a real folder: guards, refusals and unchanged trees.
#include "AppGlobals.h"
#include "MacroFileTestSupport.h"
#include "LevelFixtures.h"
#include "PcxFixture.h"
#include "TempTree.h"
#include "ZipFixture.h"

#include <QDirIterator>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace {

// A small tree made current: two text files, a folder with a file, an archive.
struct FileRig {
    // The members are built before this body runs, so the guard already exists when the current
    // folder moves into the tree. Relative names in the macro lines, such as "a.txt", then mean
    // files of this tree.
    FileRig()
    {
        tree.write("a.txt", "alpha\n");
        tree.write("b.txt", "beta\n");
        tree.write("sub/c.txt", "gamma\n");
        QDir::setCurrent(tree.path());
    }
    QString error() const { return RunError(rig); }
    // The order of these members matters. The tree is built first and destroyed last, so its
    // folder outlives both the guard and the rig.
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

// Each parameter is one whole macro line. The tests put "fileset a.txt" before it, because poke
// and pokeadd work on the current file and not on a name of their own.
class GuardedWord : public testing::TestWithParam<const char *> {};

TEST_P(GuardedWord, BreakAtTheSystemSafeQuestionStopsBeforeAnythingChanges)
{
    FileRig f;
    f.rig.g.SafeSystemBASIC = 1;
    const auto before = TreeSnapshot(f.tree.path());
    // Two questions come. "Continue" answers the one of the "safe" line, which then prints its
    // text; "Break" answers the one of the guarded line. The missing "after" in the editor shows
    // that Break ends the run as well as the word.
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
    // The word is switched off between casenone and endcase, yet message 58 still comes once, so
    // the question must not depend on the line being active. The fileset line asks nothing, or
    // there would be two numbers.
    ASSERT_TRUE(f.rig.runTest(QStringLiteral("fileset a.txt\ncasenone\n") + GetParam() + "\nendcase"));
    EXPECT_EQ(f.rig.host.numbers(), std::vector<int>{58});
    EXPECT_EQ(TreeSnapshot(f.tree.path()), before);
}

// The first word of the line becomes the test's name. GoogleTest wants those names unique, so a
// second line for the same word needs another way of naming.
INSTANTIATE_TEST_SUITE_P(Words, GuardedWord, testing::ValuesIn(GuardedLines), [](const auto &info) {
    return QString::fromLatin1(info.param).section(u' ', 0, 0).toStdString();
});

// "*" and "?" name themselves: the words never act on the other files of the folder.
TEST(FileWords, WildcardCharactersAreLiteral)
{
    FileRig f;
    // "x1" and "qq" are what the patterns "x*" and "q?" would match if the words expanded them.
    // They must come through unchanged, while the entries whose names really hold the characters
    // are copied, moved and deleted.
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

    // No file is literally called "*.txt" here, so filekill must report that name as missing,
    // although a.txt and b.txt would fit it as a pattern.
    FileRig missing;
    ASSERT_TRUE(missing.rig.runTest("filekill *.txt\ndirkill s*"));
    EXPECT_EQ(missing.error(), "File doesn't exist or is a system file:-^^*.txt");
    EXPECT_TRUE(missing.tree.exists("a.txt"));
}

// The program's own files and folders, the game's folder and home, with a fake home: every word
// that deletes, moves or writes refuses them the same way and says why, whatever fileprotection says.
struct ProtectedCase {
    // Used as the test's name, so it must be unique and made of letters, digits and underscores.
    // IsRefusedSayingWhy also compares it with "game" to set up that one case.
    const char *name;
    const char *line;  // "%P" the protected path; "%A" a file, "%D" a folder, "%L" a level of the tree
    // A function and not a string, because the tree gets its place only when the test runs.
    // Lambdas without captures convert to this pointer type.
    QString (*path)(const TempTree &tree);
    // The start of the message; the test expects the protected path right after it.
    const char *error;
};

// For words that would delete or move the folder itself. Holding a protected folder is enough:
// "games" is refused because "games/game" lies in it, and the tree's root because it holds the
// fake home.
const char *const OwnFolder = "Macros never change this folder: it is Quarlind's own, the game's or the home folder, or holds one of them:-^^";
// Writing is refused only in the program's own folders: home and the game's folder take it.
const char *const ProgramFolder = "Macros never write into this folder: it is Quarlind's program folder or its data folder:-^^";
// Chosen when the word's target is a file. It need not exist yet: filecopy to "prog/new.txt" gets
// this text, while filecopy to "prog/data/" names a folder and gets ProgramFolder.
const char *const OwnFile = "Macros never change this file: it is one of Quarlind's own program, data or settings files:-^^";

QString at(const TempTree &t, const char *path) { return t.at(QString::fromLatin1(path)); }

// Some rows name a source that isn't there, such as none.zip. The refusal has to come before the
// word looks for its source, or the run would end with a different text. Rows that begin with
// "fileprotection off" show that the setting doesn't lift the refusal.
const ProtectedCase ProtectedCases[] = {
    {"home", "dirkill %P", [](const TempTree &t) { return at(t, "home"); }, OwnFolder},
    {"home_parent", "dirkill %P", [](const TempTree &t) { return at(t, ""); }, OwnFolder},
    {"program", "dirkill %P", [](const TempTree &t) { return at(t, "prog"); }, OwnFolder},
    {"data", "dirmove %P elsewhere", [](const TempTree &t) { return at(t, "prog/data"); }, OwnFolder},
    {"macros", "dirkill %P/", [](const TempTree &t) { return at(t, "macros"); }, OwnFolder},
    {"game", "dirkill %P", [](const TempTree &t) { return at(t, "game"); }, OwnFolder},
    {"game_parent", "dirmove %P elsewhere", [](const TempTree &t) { return at(t, "games"); }, OwnFolder},
    {"link_to_home", "dirkill %P", [](const TempTree &t) { return at(t, "work/tohome"); }, OwnFolder},
    {"folder_inside_data", "fileprotection off\ndirkill %P", [](const TempTree &t) { return at(t, "prog/data/gfx"); }, OwnFolder},
    {"ini", "filekill %P", [](const TempTree &t) { return at(t, "prog/data/user.ini"); }, OwnFile},
    {"program_file", "filemove %P elsewhere", [](const TempTree &t) { return at(t, "prog/quarlind"); }, OwnFile},
    {"filecopy_onto_the_ini", "fileprotection off\nfilecopy %A %P", [](const TempTree &t) { return at(t, "prog/data/user.ini"); }, OwnFile},
    {"filecopy_into_the_program_folder", "filecopy %A %P", [](const TempTree &t) { return at(t, "prog/new.txt"); }, OwnFile},
    {"filecopy_into_data_by_its_folder", "filecopy %A %P/", [](const TempTree &t) { return at(t, "prog/data"); }, ProgramFolder},
    {"filemove_onto_the_program", "fileprotection off\nfilemove %A %P", [](const TempTree &t) { return at(t, "prog/quarlind"); }, OwnFile},
    {"dircopy_into_data", "fileprotection off\ndircopy %D %P", [](const TempTree &t) { return at(t, "prog/data/gfx"); }, ProgramFolder},
    {"dirmove_into_data", "dirmove %D %P", [](const TempTree &t) { return at(t, "prog/data/moved"); }, ProgramFolder},
    {"dirmake_in_data", "dirmake %P", [](const TempTree &t) { return at(t, "prog/data/new"); }, ProgramFolder},
    {"zip_into_data", "zip %A %P", [](const TempTree &t) { return at(t, "prog/data/a.zip"); }, OwnFile},
    {"unzip_over_the_program_folder", "unzip *.* none.zip %P", [](const TempTree &t) { return at(t, "prog"); }, ProgramFolder},
    {"resunpack_onto_the_program", "fileprotection off\nresunpack logo.pcx %P", [](const TempTree &t) { return at(t, "prog/quarlind"); }, OwnFile},
    {"poke_the_ini", "fileset %P\npoke 0 65 2bit", [](const TempTree &t) { return at(t, "prog/data/user.ini"); }, OwnFile},
    {"pokeadd_the_program", "fileset %P\npokeadd 65 2bit", [](const TempTree &t) { return at(t, "prog/quarlind"); }, OwnFile},
    {"fileattrib_the_program", "fileattrib %P rh", [](const TempTree &t) { return at(t, "prog/quarlind"); }, OwnFile},
    {"fileattrib_the_data_folder", "fileattrib %P rh", [](const TempTree &t) { return at(t, "prog/data"); }, ProgramFolder},
    {"openfilesave_into_data", "openfilesave %P", [](const TempTree &t) { return at(t, "prog/data/notes.txt"); }, OwnFile},
    {"levsave_into_data", "levload %L\nlevsave %P", [](const TempTree &t) { return at(t, "prog/data/001.level"); }, OwnFile},
    {"levsavecustoms_into_data", "levload %L\nlevsavecustoms %P", [](const TempTree &t) { return at(t, "prog/data/parts.cust"); }, OwnFile},
};

// A fake home, program, data and game folder in the tree, and the globals pointing at them.
void writeProgramFolders(const TempTree &t)
{
    t.write("home/notes.txt", "n\n");
    t.write("prog/quarlind", "exe\n");
    t.write("prog/data/user.ini", "[Misc]\n");
    t.write("games/game/rocksndiamonds", "game\n");
}
// The folder globals end in a slash. The game is known by the path of its program file, so the
// folder to protect is the one around it: "games/game/rocksndiamonds" stands for "games/game".
void pointAtProgramFolders(const TempTree &t, AppGlobals &g)
{
    g.AppFolder = t.at("prog/");
    g.DataFolder = t.at("prog/data/");
    g.MacroFolder = t.at("macros/");
    g.RndExePath = t.at("games/game/rocksndiamonds");
}

class ProtectedFolder : public testing::TestWithParam<ProtectedCase> {};

TEST_P(ProtectedFolder, IsRefusedSayingWhy)
{
    FileRig f;
    const TempTree &t = f.tree;
    writeProgramFolders(t);
    t.write("prog/data/gfx/a.pcx", "pcx\n");
    t.write("macros/m.qlb", "m\n");
    // The level carries custom element 360, so the levload in the levsave and levsavecustoms rows
    // has a real level to read and the run gets as far as the word under test.
    LevelFixtures::Plan plan;
    plan.tail = LevelFixtures::Cus4(360, "mine", false, 0);
    t.write("lev.level", LevelFixtures::Rnd20(plan));
    t.mkdir("work");
    // The link_to_home row deletes by this second name, so the check has to see where the link
    // leads and not just compare path texts.
    QFile::link(t.at("home"), t.at("work/tohome"));
    t.mkdir("game");  // a second game folder name, not the configured one
    // HOME belongs to the whole process. It is put back right after the run, and there must be no
    // ASSERT between the two settings: its early return would leave the fake home to later tests.
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", t.at("home").toUtf8());
    pointAtProgramFolders(t, f.rig.g);
    // For this case the configured program file doesn't exist, only the empty folder does. The
    // folder must be protected by the path alone.
    if (QString(GetParam().name) == u"game")
        f.rig.g.RndExePath = t.at("game/rocksndiamonds");
    // Names without a folder, such as "elsewhere", now resolve inside "work". That is still part
    // of the tree, so a move that wrongly succeeds shows up in the snapshot.
    QDir::setCurrent(t.at("work"));
    // Taken after the last change to the fixture; a file or folder made later would itself count
    // as a difference.
    const auto before = TreeSnapshot(t.path());
    const QString path = GetParam().path(t);
    f.rig.runTest(QString::fromLatin1(GetParam().line)
                      .replace("%P", path)
                      .replace("%A", t.at("a.txt"))
                      .replace("%D", t.at("sub"))
                      .replace("%L", t.at("lev.level")));
    qputenv("HOME", savedHome);
    // Only the start is compared, since some rows write a slash after %P. The result of runTest
    // isn't checked; the error text tells whether the word was refused.
    EXPECT_TRUE(f.error().startsWith(QString::fromLatin1(GetParam().error) + path)) << f.error().toStdString();
    EXPECT_EQ(TreeSnapshot(t.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProtectedFolder, testing::ValuesIn(ProtectedCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A link named as what a word writes is refused: neither the link nor what it points at changes.
struct LinkCase {
    const char *name;
    const char *line;
    // Rows with two values keep this default, for a link that is the target itself. Rows of
    // LinkInPathCases pass LinkOnTheWay as the third value.
    const char *error = "Macros never write through a link, and this is one:-^^";
};
// The source counts too when the word takes it away: "filemove via/target.txt moved.txt" writes
// its new file inside the tree but would delete one behind the link, so it is refused as well.
const char *const LinkOnTheWay = "Macros never write or delete through a link, and this path goes through one:-^^";

// Each target is a link made by the test: one "out" file per extension, plus "outdir". The unzip
// row names an archive that doesn't exist, which shows that the link is noticed before the archive
// is needed.
const LinkCase LinkCases[] = {
    {"filecopy", "fileprotection off\nfilecopy a.txt out.txt"},
    {"filecopy_into_a_linked_folder", "fileprotection off\nfilecopy a.txt outdir/"},
    {"filemove", "fileprotection off\nfilemove a.txt out.txt"},
    {"dircopy", "fileprotection off\ndircopy sub outdir"},
    {"dirmove", "dirmove sub outdir"},
    {"zip", "zip a.txt out.zip"},
    {"unzip", "unzip *.* none.zip outdir"},
    {"resunpack", "fileprotection off\nresunpack logo.pcx out.txt"},
    {"poke", "fileset out.txt\npoke 0 65 2bit"},
    {"pokeadd", "fileset out.txt\npokeadd 65 2bit"},
    {"fileattrib", "fileattrib out.txt rh"},
    {"openfilesave", "openfilesave out.txt"},
    {"levsave", "levload lev.level\nlevsave out.level"},
    {"levsavecustoms", "levload lev.level\nlevsavecustoms out.cust"},
};

// A link in an earlier part of the path is refused too, by every word that writes or deletes there:
// "via" is a link to a folder outside, which holds target.txt, folder/ and an archive.
const LinkCase LinkInPathCases[] = {
    {"filecopy", "fileprotection off\nfilecopy a.txt via/target.txt", LinkOnTheWay},
    {"filecopy_into_it", "filecopy a.txt via/new.txt", LinkOnTheWay},
    {"filemove_out_of_it", "filemove via/target.txt moved.txt", LinkOnTheWay},
    {"filekill", "fileprotection off\nfilekill via/target.txt", LinkOnTheWay},
    {"dirkill", "fileprotection off\ndirkill via/folder", LinkOnTheWay},
    {"dirmake", "dirmake via/new", LinkOnTheWay},
    {"dircopy", "dircopy sub via/new", LinkOnTheWay},
    {"dirmove", "dirmove sub via/new", LinkOnTheWay},
    {"dirmove_out_of_it", "dirmove via/folder moved", LinkOnTheWay},
    {"zip", "zip a.txt via/new.zip", LinkOnTheWay},
    {"unzip", "unzip *.* arch.zip via/folder", LinkOnTheWay},
    {"resunpack", "resunpack logo.pcx via/new.txt", LinkOnTheWay},
    {"poke", "fileset via/target.txt\npoke 0 65 2bit", LinkOnTheWay},
    {"fileattrib", "fileattrib via/target.txt rh", LinkOnTheWay},
    {"openfilesave", "openfilesave via/new.txt", LinkOnTheWay},
    {"levsave", "levload lev.level\nlevsave via/new.level", LinkOnTheWay},
    {"levsavecustoms", "levload lev.level\nlevsavecustoms via/new.cust", LinkOnTheWay},
};

// The folder of each case: "out.*" links to files outside, "outdir" to a folder outside, "via" to the
// outside folder itself (which holds target.txt and folder/).
class WriteThroughALink : public testing::TestWithParam<LinkCase> {};

TEST_P(WriteThroughALink, IsRefusedAndNothingChanges)
{
    // The links' targets live in a second temporary tree, so that a write that followed a link can
    // be told apart from a change to the links' own folder.
    TempTree outside;
    for (const char *ext : {"txt", "zip", "level", "cust"})
        outside.write(QStringLiteral("target.") + ext, "outside\n");
    outside.write("folder/inner.txt", "inner\n");
    FileRig f;
    LevelFixtures::Plan plan;
    plan.tail = LevelFixtures::Cus4(360, "mine", false, 0);
    f.tree.write("lev.level", LevelFixtures::Rnd20(plan));
    // A real archive with one entry, so the unzip row through "via" would have something to write
    // if it weren't refused.
    ASSERT_TRUE(WriteZipFixture(f.tree.at("arch.zip"), {{QStringLiteral("x.txt"), "x\n"}}));
    for (const char *ext : {"txt", "zip", "level", "cust"})
        ASSERT_TRUE(QFile::link(outside.at(QStringLiteral("target.") + ext), f.tree.at(QStringLiteral("out.") + ext)));
    ASSERT_TRUE(QFile::link(outside.at("folder"), f.tree.at("outdir")));
    ASSERT_TRUE(QFile::link(outside.path(), f.tree.at("via")));
    // Both sides are recorded once all links exist. The inner snapshot shows new or lost entries
    // beside the links, the outer one a write or deletion that went through them.
    const auto inside = TreeSnapshot(f.tree.path()), out = TreeSnapshot(outside.path());
    f.rig.runTest(QString::fromLatin1(GetParam().line));
    EXPECT_TRUE(f.error().startsWith(QString::fromLatin1(GetParam().error))) << f.error().toStdString();
    EXPECT_EQ(TreeSnapshot(f.tree.path()), inside);
    EXPECT_EQ(TreeSnapshot(outside.path()), out);
}

INSTANTIATE_TEST_SUITE_P(Onto, WriteThroughALink, testing::ValuesIn(LinkCases),
                         [](const auto &info) { return std::string(info.param.name); });
// Runs the same test body over the second table. The prefixes "Onto" and "Through" keep the full
// test names apart, as rows such as "filecopy" and "zip" occur in both tables.
INSTANTIATE_TEST_SUITE_P(Through, WriteThroughALink, testing::ValuesIn(LinkInPathCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Home and the game's folder are kept from deletion, not from being written into: unzip and dircopy
// put their entries there as filecopy and dirmake do. What would land on the program's own files is
// still refused.
TEST(FileWords, HomeAndTheGameFolderTakeWhatTheWordsWriteIntoThem)
{
    FileRig f;
    const TempTree &t = f.tree;
    writeProgramFolders(t);
    ASSERT_TRUE(WriteZipFixture(t.at("arch.zip"), {{QStringLiteral("level.txt"), "L\n"}}));
    // The danger lies in the entry's name and not in the target folder: unpacked into the tree's
    // root, "prog/quarlind" lands on the program file. Checking only the folder given to unzip
    // would let it pass.
    ASSERT_TRUE(WriteZipFixture(t.at("evil.zip"), {{QStringLiteral("prog/quarlind"), "bad\n"}}));
    t.write("evil/prog/data/user.ini", "bad\n");
    // The fake home stays set for the whole loop and is restored after it. Keep to EXPECT in
    // between, as a return from an ASSERT would skip the restore.
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", t.at("home").toUtf8());
    const struct {
        const char *line;
        const char *written;  // "" when the word must be refused
    } cases[] = {
        {"unzip *.* arch.zip %H", "home/level.txt"},
        {"unzip *.* arch.zip %G", "games/game/level.txt"},
        {"dircopy sub %H/", "home/sub/c.txt"},
        {"dircopy sub %G", "games/game/sub/c.txt"},
        {"filecopy a.txt %G/", "games/game/a.txt"},
        {"dirmake %G/levels", "games/game/levels"},
        {"unzip *.* evil.zip %T", ""},
        {"fileprotection off\ndircopy %E %R", ""},
    };
    // Every case gets a new rig, so no error is carried over, but they share one tree, which keeps
    // what earlier cases wrote. Each "written" path is therefore different; a repeated one would
    // pass on the file of the earlier case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        MacroRig rig;
        pointAtProgramFolders(t, rig.g);
        const auto before = TreeSnapshot(t.path());
        rig.runTest(QString::fromLatin1(c.line)
                        .replace("%H", t.at("home"))
                        .replace("%G", t.at("games/game"))
                        .replace("%T", t.path())
                        .replace("%R", t.path().chopped(1))
                        .replace("%E", t.at("evil")));
        // An empty "written" marks a case that must be refused.
        if (*c.written) {
            EXPECT_EQ(RunError(rig), "");
            // The list of names serves only the failure message, to show where the entries went
            // instead.
            QStringList tree;
            for (const auto &[name, data] : TreeSnapshot(t.path()))
                tree << name;
            EXPECT_TRUE(t.exists(QString::fromLatin1(c.written))) << tree.join(u' ').toStdString();
        } else {
            // Either text will do here: what counts is that the program's own files are the reason
            // and that the tree is as it was before this case.
            const QString error = RunError(rig);
            EXPECT_TRUE(error.startsWith(QLatin1String(OwnFile)) || error.startsWith(QLatin1String(ProgramFolder)))
                << error.toStdString();
            EXPECT_EQ(TreeSnapshot(t.path()), before);
        }
    }
    qputenv("HOME", savedHome);
}

// A folder copy merging into a folder that holds a link, to a file or to a folder, writes through none.
TEST(FileWords, DirCopyWritesThroughNoLinkInsideTheTarget)
{
    // A link where a file lands is replaced by nothing: the copy fails. A link on the way to one is
    // refused before anything is copied.
    const std::pair<const char *, const char *> cases[] = {
        {"c.txt", "Couldn't copy the folder:-^^sub^^To:-^^dest"},
        {"inner", "Macros never write or delete through a link, and this path goes through one:-^^dest/sub/inner/d.txt"},
    };
    for (const auto &[linked, error] : cases) {
        TempTree outside;
        outside.write("c.txt", "outside\n");
        outside.mkdir("inner");
        FileRig f;
        // With "dest" already there, the copy goes to "dest/sub". This file would thus land at
        // "dest/sub/inner/d.txt", which passes through the link in the second case; in the first,
        // "sub/c.txt" meets the link at "dest/sub/c.txt".
        f.tree.write("sub/inner/d.txt", "delta\n");
        f.tree.mkdir("dest/sub");
        // One name serves for both ends: the entry outside and the link in "dest/sub" that points
        // at it.
        QFile::link(outside.at(linked), f.tree.at("dest/sub/") + linked);
        const auto out = TreeSnapshot(outside.path());
        ASSERT_TRUE(f.rig.runTest("fileprotection off\ndircopy sub dest"));
        EXPECT_EQ(f.error(), error) << linked << " " << f.error().toStdString();
        EXPECT_EQ(TreeSnapshot(outside.path()), out) << linked;
        // An unchanged outside tree isn't enough, as a copy could also have replaced the link with
        // a plain file or folder.
        EXPECT_TRUE(QFileInfo(f.tree.at("dest/sub/") + linked).isSymLink()) << linked;
    }
}

// Deleting words remove a link itself and leave what it points at.
TEST(FileWords, FileKillRemovesALinkNotItsTarget)
{
    TempTree outside;
    outside.write("target.txt", "outside\n");
    FileRig f;
    // Here the link is the last part of the path, which filekill accepts. The "via/target.txt" row
    // above is refused because there the link comes earlier and the file behind it would be lost.
    QFile::link(outside.at("target.txt"), f.tree.at("out.txt"));
    ASSERT_TRUE(f.rig.runTest("fileprotection off\nfilekill out.txt"));
    EXPECT_EQ(f.error(), "");
    EXPECT_FALSE(QFileInfo(f.tree.at("out.txt")).isSymLink());
    EXPECT_EQ(outside.read("target.txt"), "outside\n");
}

// The document's folder and name follow only a written file.
TEST(OpenFileSave, KeepsTheDocumentNameWhenTheSaveIsDeclinedOrFails)
{
    FileRig f;
    f.rig.host.current.Folder = "/docs/";
    f.rig.host.current.FileName = "old.txt";
    const QString package = f.tree.at("p.qlb");
    f.rig.session.run.CurrentMacroPackage = package;
    // Makes the fake host's save write nothing, as when the save is declined.
    f.rig.host.saveWrites = false;
    f.rig.host.document.SetText("doc");
    // The line is executed directly in a package's context and not with runTest, so that the
    // host's document is what gets saved.
    Macro::MacroContext ctx = f.rig.context(package);
    f.rig.session.run.MacroWords = {"openfilesave", "new.txt"};
    Macro::ExecuteLine(ctx);
    EXPECT_EQ(f.rig.session.run.MacroError, "Couldn't save the file:-^^new.txt");
    EXPECT_EQ(f.rig.host.current.FileName, "old.txt");
    EXPECT_FALSE(f.tree.exists("new.txt"));

    // Cleared so that the second attempt is judged by its own error. The words set above are still
    // in place, so the same line runs again, now with a host that writes.
    f.rig.session.run.MacroError.clear();
    f.rig.host.saveWrites = true;
    Macro::ExecuteLine(ctx);
    EXPECT_EQ(f.rig.session.run.MacroError, "");
    // The macro gave a bare file name, so the document's folder becomes the current one, replacing
    // "/docs/".
    EXPECT_EQ(f.rig.host.current.Folder, f.tree.path());
    EXPECT_EQ(f.rig.host.current.FileName, "new.txt");
    EXPECT_EQ(f.tree.read("new.txt"), "doc");

    // A test run writes the output editor; a read-only folder keeps the names and ends the run.
    if (geteuid() == 0)
        return;
    FileRig t;
    t.tree.mkdir("ro");
    t.tree.makeReadOnly("ro");
    t.rig.host.current.FileName = "old.txt";
    t.rig.editor.SetText("out");
    ASSERT_TRUE(t.rig.runTest("openfilesave ro/x.txt"));
    EXPECT_EQ(t.error(), "Couldn't save the file:-^^ro/x.txt");
    EXPECT_EQ(t.rig.host.current.FileName, "old.txt");
}

TEST(Cd, SubFolderParentAndRoot)
{
    FileRig f;
    ASSERT_TRUE(f.rig.runTest("cd sub\nshow [currentpath]\ncd ..\nshow [currentpath]\ncd .\nshow [currentpath]"));
    EXPECT_EQ(f.error(), "");
    // The expected text shows what the three forms mean: "sub" goes down, ".." goes back up, and
    // "." goes to the root, not to the folder one is in. Folders are shown with a slash at the
    // end.
    EXPECT_EQ(f.rig.editor.Text(), f.tree.at("sub/") + "\n" + f.tree.path() + "\n/\n");
}

TEST(OpenFileInsert, InsertsAtTheSelectionsStart)
{
    FileRig f;
    f.rig.editor.SetText("0123456789");
    // The selection is given backwards, from column 7 to column 3 of the first line. Its start is
    // the lower end, so the text goes in before the "3", and the selected "3456" is kept, not
    // replaced.
    f.rig.editor.SetSel({0, 7, 0, 3});
    ASSERT_TRUE(f.rig.runTest("openfileinsert b.txt"));
    EXPECT_EQ(f.error(), "");
    EXPECT_EQ(f.rig.editor.Text(), "012beta\n3456789");
}

// Every window of the words is shown with the run's editor visible, and the editor hidden after.
TEST(FileWords, ThePickerIsShownWithTheRunsEditor)
{
    FileRig f;
    f.tree.write("pics/Rock.PCX", NumberedTilesPcx(64, 32));
    // Stands in for the user's choice: it writes 3 into the block it is handed, and "show
    // [elexpos]" must read the same 3 back.
    f.rig.host.framePicker = [](GraphicBlockRecord &block) { block.GraphicBlock.xpos = 3; };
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

// These run on a file of two bytes. A 2bit access takes one byte and a 4bit access two, so "peek 1
// 4bit" already reaches past the end. For 4bit the offset counts twice: offset -1 with address 0
// gives -2, and 2147483647 + 2 * 2147483647 gives 6442450941, which needs more than 32 bits. When
// "poke 5 300 2bit" has both a bad value and a bad address, the value is reported; in "poke 5
// 70000 4bit" it is the address.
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
    // The opening peek succeeds and stores 18, the first byte 0x12. A later -1 must therefore come
    // from the refused word and can't be a starting value.
    ASSERT_TRUE(f.rig.runTest(QStringLiteral("fileset two.bin\npeek 0 2bit\n") + GetParam().line));
    EXPECT_EQ(f.error(), GetParam().error);
    // pkoffset is no byte access: the first peek's value stays.
    EXPECT_EQ(f.rig.session.run.MacroLastPeek, QString(GetParam().name) == u"offset_sign" ? "18" : "-1");
    // The missing_file row deletes the file before its peek. It must stay missing, as opening it
    // for the peek could otherwise create it empty.
    if (f.tree.exists("two.bin")) {
        EXPECT_EQ(f.tree.read("two.bin"), QByteArray("\x12\x34"));
    } else {
        EXPECT_EQ(QString(GetParam().name), "missing_file") << "peek created no file";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ByteWord, testing::ValuesIn(ByteRefusals),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ByteWords, PokeNeedsAnExistingCurrentFileBeforeItsArguments)
{
    FileRig f;
    // The line also lacks its value and width. The complaint about the file shows that the current
    // file is checked before the arguments are read.
    ASSERT_TRUE(f.rig.runTest("poke x"));
    EXPECT_EQ(f.error(), "You need to use FileSet,AskLoad or AskSave to 'set' the file before Poking it.");
    FileRig g;
    // Now a file was set but is gone when pokeadd runs. That gives a different text, with the full
    // path although fileset got a bare name, and pokeadd must not create the file anew.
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
    // The CRC is shown on both sides of the poke, so a value kept from the first show would make
    // the two lines equal.
    ASSERT_TRUE(f.rig.runTest("fileset two.bin\nshow [lastfilecrc]\npoke 1 0 2bit\nshow [lastfilecrc]"));
    EXPECT_EQ(f.error(), "");
    const QStringList crcs = f.rig.editor.Text().split(u'\n');
    EXPECT_NE(crcs[0], crcs[1]);
    // The length is needed here: without it the QByteArray would end at the zero byte and hold
    // just 0x12.
    EXPECT_EQ(f.tree.read("two.bin"), QByteArray("\x12\x00", 2));
    EXPECT_EQ(QFileInfo(f.tree.at("two.bin")).birthTime(), before.birthTime());
}

TEST(ByteWords, ReadOnlyFileIsNotPoked)
{
    // Permission bits don't hold root back, so the poke would succeed.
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
    // "readOnly" is the path in the tree that loses its write permission, and "program" the macro
    // text to run. An "error" that ends in "^^" is compared as a beginning only.
    const char *name, *readOnly, *program, *error;
};

// On Unix, deleting a file needs write permission on its folder, not on the file. The refusal in
// filekill_without_force is thus the word's own rule, while the row with "fileprotection off"
// fails because the folder itself is locked.
const ReadOnlyCase ReadOnlyCases[] = {
    {"filecopy_into_folder", "ro", "filecopy a.txt ro/a.txt", "Couldn't copy the file:-^^a.txt^^To:-^^ro/a.txt"},
    {"dirmake_in_folder", "ro", "dirmake ro/new", "Couldn't create the folder:-^^ro/new"},
    {"dirkill_folder", "ro", "dirkill ro/inner", "Couldn't delete the folder:-^^ro/inner"},
    // Its text ends in the reason the file system gave.
    {"unzip_into_folder", "ro", "unzip *.* z.zip ro", "Zip error. Cant unpack the file\\folder:-^^*.*^^In the zip:-^^z.zip^^To:-^^ro^^"},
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
    // A read-only "ro" protects only its direct entries. The file f.txt is an entry of "inner", so
    // that folder is locked as well, or dirkill and the forced filekill could remove it.
    f.tree.makeReadOnly("ro/inner");
    f.tree.makeReadOnly(GetParam().readOnly);
    const auto before = TreeSnapshot(f.tree.path());
    ASSERT_TRUE(f.rig.runTest(QString::fromLatin1(GetParam().program)));
    const QString expected = QString::fromUtf8(GetParam().error);
    // The reason after the last "^^" comes from the system and may vary, so the test only asks
    // that some text follows.
    if (expected.endsWith("^^"))
        EXPECT_TRUE(f.error().startsWith(expected) && f.error().size() > expected.size()) << f.error().toStdString();
    else
        EXPECT_EQ(f.error(), expected);
    EXPECT_EQ(TreeSnapshot(f.tree.path()), before);
}

// The zip driver shows why the resource could not be written and stops the run itself.
TEST(ReadOnlyFolder, ResUnpackWritesNothingAndStops)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes read-only folders";
    FileRig f;
    ASSERT_TRUE(WriteZipFixture(f.tree.at("p.qlb"), {{"basic.txt", "out\r\n"}, {"logo.pcx", "PCX!"}}));
    // Tells the test run which package to take logo.pcx from; the resource exists there, so the
    // read-only folder is what makes the word fail.
    f.rig.g.MacroEditPath = f.tree.at("p.qlb");
    f.tree.mkdir("ro");
    f.tree.makeReadOnly("ro");
    const auto before = TreeSnapshot(f.tree.path());
    ASSERT_TRUE(f.rig.runTest("resunpack logo.pcx ro/logo.pcx\nout after"));
    // One message from the zip driver and no second one from the run. The empty editor shows that
    // "out after" was not reached.
    EXPECT_EQ(f.rig.host.messages.size(), 1u);
    EXPECT_EQ(f.rig.editor.Text(), "");
    EXPECT_EQ(TreeSnapshot(f.tree.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnly, testing::ValuesIn(ReadOnlyCases),
                         [](const auto &info) { return std::string(info.param.name); });

}
