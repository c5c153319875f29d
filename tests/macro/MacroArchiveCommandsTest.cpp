// The zip, resource and registry words against real archives and a private registry store.
#include "MacroFileTestSupport.h"
#include "TempTree.h"
#include "ZipFixture.h"
#include "cRegistry.h"

#include <QDirIterator>
#include <gtest/gtest.h>
#include <map>

namespace {

// A tree made current, with a package holding the program and a resource.
struct ArchiveRig {
    // Fills the tree and makes it the current folder, so the relative paths in the macro programs,
    // such as "pics" or "dest", resolve inside it.
    ArchiveRig()
    {
        tree.write("pics/a.txt", "a\n");
        tree.write("pics/Sub/B.txt", "b\n");
        tree.write("one.txt", "one\n");
        tree.mkdir("dest");
        QDir::setCurrent(tree.path());
    }
    // Runs the program as the package `name` (with a logo.pcx resource) in the tree.
    void runPackage(const QString &name, const QByteArray &program)
    {
        const QString path = tree.at(name);
        // The name may hold a folder, as in "a/Tidy Up.qlb", which has to exist before the package
        // is written.
        QDir().mkpath(QFileInfo(path).path());
        // A failing ASSERT in here leaves this helper alone, and the calling test carries on.
        ASSERT_TRUE(WriteZipFixture(path, {{"basic.txt", program}, {"logo.pcx", "PCX!"}}));
        ASSERT_TRUE(rig.run(path));
    }
    TempTree tree;
    CurrentFolderGuard current;
    MacroRig rig;
};

QStringList names(const std::vector<ZipFixtureEntry> &entries)
{
    QStringList list;
    for (const ZipFixtureEntry &e : entries)
        list << e.name;
    return list;
}

TEST(Zip, PacksAFolderAndAFileWithTheirCaseAndUnpacksEverything)
{
    ArchiveRig a;
    // The folder out does not exist yet, so the first zip line fails and ends the run before the
    // other two lines.
    ASSERT_TRUE(a.rig.runTest("zip pics out/Pics.zip\nzip one.txt One.zip\nunzip *.* out/Pics.zip dest"));
    EXPECT_EQ(RunError(a.rig), "Zip error. Cant archive the file\\folder:-^^pics^^Into the zip:-^^out/Pics.zip");
    a.tree.mkdir("out");
    // The host keeps its messages from run to run, so the first run's error is cleared before the
    // second run is judged.
    a.rig.host.messages.clear();
    ASSERT_TRUE(a.rig.runTest("zip pics out/Pics.zip\nzip one.txt One.zip\nunzip *.* out/Pics.zip dest"));
    EXPECT_EQ(RunError(a.rig), "");
    EXPECT_TRUE(names(ReadZipFixture(a.tree.at("out/Pics.zip"))).contains("pics/Sub/B.txt"))
        << names(ReadZipFixture(a.tree.at("out/Pics.zip"))).join(' ').toStdString();
    EXPECT_EQ(names(ReadZipFixture(a.tree.at("One.zip"))), QStringList{"one.txt"});
    EXPECT_EQ(a.tree.read("dest/pics/a.txt"), "a\n");
    EXPECT_EQ(a.tree.read("dest/pics/Sub/B.txt"), "b\n");
    // The first run opened one zip window (0) before it stopped. The second opened two for zipping
    // (0, 0) and one for unzipping (1).
    EXPECT_EQ(a.rig.host.zipModes, (std::vector<int>{0, 0, 0, 1}));
    // The host counts each window opened while the run's editor was hidden, so zero means that the
    // editor was shown before all four.
    EXPECT_EQ(a.rig.host.windowsWithoutEditor, 0);
}

TEST(Zip, NeverAddsTheArchiveToItselfNorWritesOverAFileThatIsNoArchive)
{
    ArchiveRig a;
    a.tree.write("notes.txt", "not a zip\n");
    const auto before = TreeSnapshot(a.tree.path());
    // The target would lie inside the folder being packed.
    ASSERT_TRUE(a.rig.runTest("zip pics pics/self.zip"));
    EXPECT_EQ(RunError(a.rig), "Zip error. Cant archive the file\\folder:-^^pics^^Into the zip:-^^pics/self.zip");
    // A new rig starts with no messages, so each RunError speaks of its own run. The current
    // folder is still the first rig's tree.
    MacroRig second;
    ASSERT_TRUE(second.runTest("zip one.txt notes.txt"));
    EXPECT_EQ(RunError(second), "Zip error. Cant archive the file\\folder:-^^one.txt^^Into the zip:-^^notes.txt");
    MacroRig missing;
    ASSERT_TRUE(missing.runTest("zip nothere.txt new.zip"));
    EXPECT_EQ(RunError(missing), "Zip error. Cant archive the file\\folder:-^^nothere.txt^^Into the zip:-^^new.zip");
    // One comparison covers all three failures: no archive was left behind and notes.txt still
    // holds its text.
    EXPECT_EQ(TreeSnapshot(a.tree.path()), before);
}

// Archives made to escape the target folder, to write one path twice, to fill the disk, or damaged:
// the unzip fails, says why, and writes nothing.
struct CraftedArchive {
    // Also becomes the last part of the test's name, so it may hold letters, digits and
    // underscores but no spaces.
    const char *name;
    std::vector<ZipFixtureEntry> entries;
    QByteArray raw;      // instead of entries: the file's bytes
    // The truncated and text_file rows leave this out, and are held just to the fixed head of the
    // message and to some reason after it.
    const char *why = "";  // in the reason after the word's own text
};
// gtest finds this by the argument's type and prints the case's name on a failure instead of its
// raw bytes.
void PrintTo(const CraftedArchive &c, std::ostream *os) { *os << c.name; }

QByteArray truncatedArchive()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.zip");
    WriteZipFixture(path, {{"a.txt", QByteArray(4000, 'a')}, {"b.txt", "b"}});
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    // The first 200 bytes lack the end of the archive, where the zip format keeps the record that
    // locates its directory. The bytes are returned by value, so the temporary folder may go.
    return f.readAll().left(200);
}

// The slash and backslash spellings of d/x.txt name one path and so collide. In inner_parent the
// first ".." only undoes "a" and the second climbs out of the folder. The last row unpacks to 17
// << 20 = 17,825,792 bytes, so it breaks the limit of 20 times if its archive is smaller than
// about 891,000 bytes.
const CraftedArchive CraftedArchives[] = {
    {"parent", {{"../x", "x"}}, {}, "outside the folder: ../x"},
    {"absolute", {{"/tmp/quarlind-escaped-entry", "x"}}, {}, "outside the folder: /tmp/quarlind-escaped-entry"},
    {"drive", {{"C:\\x", "x"}}, {}, "outside the folder: C:\\x"},
    {"inner_parent", {{"a/../../x", "x"}}, {}, "outside the folder: a/../../x"},
    {"truncated", {}, truncatedArchive()},
    {"text_file", {}, "just some text\n"},
    {"same_path_twice", {{"d/x.txt", "1"}, {"d\\x.txt", "2"}}, {}, "The archive holds d/x.txt twice."},
    {"unpacks_to_far_more", {{"zeros.bin", QByteArray(17 << 20, '\0')}}, {}, "at most 20 times its size"},
};

class CraftedUnzip : public testing::TestWithParam<CraftedArchive> {};

TEST_P(CraftedUnzip, FailsWithItsTextAndLeavesTheTree)
{
    ArchiveRig a;
    // A row gives either entries or raw bytes, and raw bytes win when there are any.
    if (GetParam().raw.isEmpty()) {
        ASSERT_TRUE(WriteZipFixture(a.tree.at("bad.zip"), GetParam().entries));
    } else {
        a.tree.write("bad.zip", GetParam().raw);
    }
    // Taken after bad.zip is written, so the archive itself is part of both snapshots and any
    // other difference comes from the unzip.
    const auto before = TreeSnapshot(a.tree.path());
    ASSERT_TRUE(a.rig.runTest("unzip *.* bad.zip dest"));
    const QString error = RunError(a.rig);
    const QString head = "Zip error. Cant unpack the file\\folder:-^^*.*^^In the zip:-^^bad.zip^^To:-^^dest^^";
    EXPECT_TRUE(error.startsWith(head)) << error.toStdString();
    // The head alone is the word's own text. The message must be longer, so that the user also
    // learns the cause.
    EXPECT_GT(error.size(), head.size()) << "a reason follows";
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().why))) << error.toStdString();
    EXPECT_EQ(TreeSnapshot(a.tree.path()), before);
    // The absolute entry points outside the tree, where the snapshots would not notice it.
    EXPECT_FALSE(QFileInfo::exists("/tmp/quarlind-escaped-entry"));
}

// The entries land below their stored folders: one name in two folders is two files.
TEST(Unzip, KeepsTheArchivesFolders)
{
    ArchiveRig a;
    ASSERT_TRUE(WriteZipFixture(a.tree.at("two.zip"), {{"d1/x.txt", "one\n"}, {"d2/x.txt", "two\n"}}));
    ASSERT_TRUE(a.rig.runTest("unzip *.* two.zip dest"));
    EXPECT_EQ(RunError(a.rig), "");
    EXPECT_EQ(a.tree.read("dest/d1/x.txt"), "one\n");
    EXPECT_EQ(a.tree.read("dest/d2/x.txt"), "two\n");
    // A flattened unpack would put both entries at this one path.
    EXPECT_FALSE(QFileInfo::exists(a.tree.at("dest/x.txt")));
}

// Link entries arrive as plain files, and a link already in the folder is replaced, not written through.
TEST(Unzip, FollowsNoLink)
{
    ArchiveRig a;
    a.tree.write("outside/target.txt", "kept\n");
    // dest/a.txt is a link to a file outside dest, and the archive has an entry of the same name.
    // Writing through the link would change target.txt, which the last check rules out.
    QFile::link(a.tree.at("outside/target.txt"), a.tree.at("dest/a.txt"));
    // The true marks the first entry as a link, with "../outside" as its target.
    ASSERT_TRUE(WriteZipFixture(a.tree.at("links.zip"), {{"link", "../outside", true}, {"a.txt", "new\n"}}));
    ASSERT_TRUE(a.rig.runTest("unzip *.* links.zip dest"));
    EXPECT_EQ(RunError(a.rig), "");
    EXPECT_FALSE(QFileInfo(a.tree.at("dest/link")).isSymLink());
    EXPECT_FALSE(QFileInfo(a.tree.at("dest/a.txt")).isSymLink());
    EXPECT_EQ(a.tree.read("dest/a.txt"), "new\n");
    EXPECT_EQ(a.tree.read("outside/target.txt"), "kept\n");
}

// Names each case after its row, so that a failure report ends in "parent" or "truncated" instead
// of a number.
INSTANTIATE_TEST_SUITE_P(Cases, CraftedUnzip, testing::ValuesIn(CraftedArchives),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ZipList, OffersTheEntriesAndLeavesTheChoice)
{
    ArchiveRig a;
    ASSERT_TRUE(WriteZipFixture(a.tree.at("pics.zip"), {{"pics/a.txt", "a"}, {"pics/Sub/B.txt", "b"}}));
    MacroChoiceResult ok;
    ok.messageResult = "ok";
    ok.zipChoice = "pics/Sub/B.txt";
    // One answer is scripted for two dialogs. The second finds the queue empty and gets the host's
    // default, a cancel.
    a.rig.host.choiceAnswers = {ok};
    // The bars in the first title stand for spaces, as the request's title "Pick a file" shows.
    // The last line names a missing archive and fails before a dialog opens, so two requests are
    // recorded and not three.
    ASSERT_TRUE(a.rig.runTest("ziplist pics.zip Pick|a|file\nshow [lastfileinzip] [lastmessageresult]\n"
                              "ziplist pics.zip Again\nshow [lastfileinzip] [lastmessageresult]\nziplist nothere.zip Title"));
    EXPECT_EQ(RunError(a.rig), "Error with the zip file: nothere.zip");
    ASSERT_EQ(a.rig.host.choiceRequests.size(), 2u);
    EXPECT_EQ(a.rig.host.choiceRequests[0].mode, 5);
    EXPECT_EQ(a.rig.host.choiceRequests[0].title, "Pick a file");
    EXPECT_TRUE(a.rig.host.choiceRequests[0].zipListing.contains("pics/Sub/B.txt"));
    EXPECT_TRUE(a.rig.g.ZipListFile.isEmpty());
    // The cancel changes the message result but leaves the last chosen file as it was, so both
    // lines show pics/Sub/B.txt.
    EXPECT_EQ(a.rig.editor.Text(), "pics/Sub/B.txt ok\npics/Sub/B.txt cancel\n");
}

TEST(ResUnpack, KeepsAnExistingTargetWhileProtected)
{
    ArchiveRig a;
    a.tree.write("dest/logo.pcx", "old");
    // A hidden file counts as an existing target too, although folder listings commonly leave such
    // files out.
    a.tree.write("dest/.hidden", "old");
    a.runPackage("p.qlb", "resunpack logo.pcx dest/logo.pcx\r\n");
    EXPECT_EQ(RunError(a.rig), "Couldn't unpack file:^^logo.pcx^^To:-^^dest/logo.pcx");
    EXPECT_EQ(a.tree.read("dest/logo.pcx"), "old");
    a.rig.host.messages.clear();
    a.runPackage("p.qlb", "resunpack logo.pcx dest/.hidden\r\n");
    EXPECT_EQ(RunError(a.rig), "Couldn't unpack file:^^logo.pcx^^To:-^^dest/.hidden");
    a.rig.host.messages.clear();
    // With the protection off the old file is overwritten, and a target that does not exist yet is
    // simply written.
    a.runPackage("p.qlb", "fileprotection off\r\nresunpack logo.pcx dest/logo.pcx\r\nresunpack logo.pcx dest/new.pcx\r\n");
    EXPECT_EQ(RunError(a.rig), "");
    EXPECT_EQ(a.tree.read("dest/logo.pcx"), "PCX!");
    EXPECT_EQ(a.tree.read("dest/new.pcx"), "PCX!");
}

TEST(ResUnpack, MissingMemberAndUnsavedProgram)
{
    ArchiveRig a;
    a.runPackage("p.qlb", "resunpack other.pcx dest/other.pcx\r\nout after\r\n");
    ASSERT_EQ(a.rig.host.messages.size(), 1u);
    EXPECT_EQ(a.rig.host.messages[0].title, "Resource Error");
    // The "out after" line printed nothing, so the error ended the run and did not just skip one
    // line.
    EXPECT_EQ(a.rig.editor.Text(), "");
    EXPECT_FALSE(a.tree.exists("dest/other.pcx"));
    MacroRig unsaved;
    // A test run with no saved path has no package to take resources from, so it is refused before
    // any file is written.
    ASSERT_TRUE(unsaved.runTest("resunpack logo.pcx dest/logo.pcx"));
    EXPECT_EQ(RunError(unsaved), "You need to save this program before you can unpack its resources.");
    EXPECT_FALSE(a.tree.exists("dest/logo.pcx"));
}

// The zip driver's messages of a running macro go through the macro's host, numbered, and stop the run.
TEST(ResUnpack, ZipFailuresShowThroughTheHost)
{
    ArchiveRig a;
    a.runPackage("p.qlb", "fileprotection off\r\nresunpack other.pcx dest/other.pcx\r\nout after\r\n");
    a.runPackage("p.qlb", "fileprotection off\r\nresunpack logo.pcx nowhere/logo.pcx\r\nout after\r\n");
    // runPackage writes a valid archive, so the damaged package is written and run by hand.
    a.tree.write("damaged.qlb", "not an archive");
    ASSERT_TRUE(a.rig.run(a.tree.at("damaged.qlb")));
    std::vector<int> shown;
    for (const HostMessage &m : a.rig.host.messages)
        shown.push_back(m.number);
    // In order: the missing member, the target folder that does not exist, and the damaged
    // package. The host records -1 for a message that did not pass through showMessage, so real
    // numbers prove the route.
    EXPECT_EQ(shown, (std::vector<int>{53, 54, 139}));
    EXPECT_EQ(a.rig.editor.Text(), "");
}

// A private store for the registry words.
struct RegistryRig : ArchiveRig {
    // The base class is built first, so the tree already exists when this path is made from it.
    // The store goes away with the tree.
    ScopedSeam<QString> store{TheProcessState().seams.registryStorePath, tree.at("registry")};
    // Reads through cRegistry and not through regread, so what regwrite stored is checked on its
    // own. The type is handed out only when a pointer is given.
    QVariant stored(const QString &key, const QString &name, qint32 *type = nullptr)
    {
        cRegistry r;
        r.SetClassKey(cRegistry::HKEY_CURRENT_USER);
        r.SetSectionKey(key);
        r.SetValueKey(name);
        const QVariant v = r.Value();
        if (type)
            *type = r.ValueType();
        return v;
    }
};

TEST(Registry, ValuesLastFromRunToRunUnderThePackagesName)
{
    RegistryRig r;
    const QByteArray savedTemp = qgetenv("TEMP");
    // TEMP keeps this value until the second package has run, since its regread of pp must show
    // the folder in place of %TEMP%.
    qputenv("TEMP", "/var/tmp/quarlind");
    r.runPackage("a/Tidy Up.qlb", "regwrite count 12\r\nregwrite flag\r\nregwrite pp %TEMP%/x\r\nregwrite words \"two words\"\r\n");
    EXPECT_EQ(RunError(r.rig), "") << RunError(r.rig).toStdString();
    // The key ends in the package's file name in lower case, without folder or extension: "a/Tidy
    // Up.qlb" gives "tidy up".
    const QString key = "Software\\QuarlindBASIC\\tidy up";
    qint32 type = 0;
    EXPECT_EQ(r.stored(key, "count", &type).toString(), "12");
    EXPECT_EQ(type, cRegistry::REG_SZ);
    r.stored(key, "pp", &type);
    EXPECT_EQ(type, cRegistry::REG_EXPAND_SZ);
    // The value "number" is written directly as a REG_DWORD, so the second package must turn a
    // real number, 7, into text.
    cRegistry dword;
    dword.SetClassKey(cRegistry::HKEY_CURRENT_USER);
    dword.SetSectionKey(key);
    dword.SetValueKey("number");
    dword.SetValueType(cRegistry::REG_DWORD);
    ASSERT_TRUE(dword.SetValue(7));
    // Another folder, the same file name in other case: the same key.
    r.runPackage("b/TIDY UP.qlb", "dim $n\r\ndim $f\r\ndim $p\r\ndim $d\r\ndim $w\r\ndim $none\r\nregread count $n\r\n"
                                  "regread flag $f\r\nregread pp $p\r\nregread number $d\r\nregread words $w\r\n"
                                  "regread nothere $none\r\nshow $n $f $p $d $w $none\r\nregdelete count\r\n"
                                  "regdelete count\r\nregread count $n\r\nregread number $d\r\nshow $n $d\r\n");
    qputenv("TEMP", savedTemp);
    EXPECT_EQ(RunError(r.rig), "");
    // The flag has no value, hence the two spaces after 12, and $none is empty, hence the space at
    // the end. In the second line both variables are empty: after the two regdelete lines not just
    // count but number too reads as nothing.
    EXPECT_EQ(r.rig.editor.Text(), "12  /var/tmp/quarlind/x 7 two words \n \n");
}

struct RegistryRefusal {
    // An error of "*" accepts any message, as long as there is one.
    const char *name, *program, *error;
};

const RegistryRefusal RegistryRefusals[] = {
    {"no_variable_word", "regread count", "Missing command or value in this line."},
    {"no_sigil", "regread count nn", "Missing $ or ? in variable name."},
    {"undeclared", "regread count $undeclared", "The variable: $undeclared has not been dimmed"},
    {"short_name", "regwrite c 12", "Missing command or value in this line."},
    {"refused_store", "regwrite count 12", "*"},
};

class RegistryWord : public testing::TestWithParam<RegistryRefusal> {};

TEST_P(RegistryWord, RefusesWithItsText)
{
    RegistryRig r;
    // one.txt is a plain file, so no store can be created below it and the write has to fail.
    ScopedSeam<QString> broken{TheProcessState().seams.registryStorePath, r.tree.at("one.txt/registry")};
    // The other rows get a usable store back, so their refusal comes from the word's own checks
    // and not from the store.
    if (QString(GetParam().name) != u"refused_store")
        TheProcessState().seams.registryStorePath = r.tree.at("registry");
    r.runPackage("p.qlb", QByteArray(GetParam().program) + "\r\n");
    if (QString(GetParam().error) == u"*") {
        EXPECT_FALSE(RunError(r.rig).isEmpty());
    } else {
        EXPECT_EQ(RunError(r.rig), GetParam().error);
    }
    // A refused line must not even create the store. The next check does the same for the file
    // that stood in its way.
    EXPECT_FALSE(r.tree.exists("registry"));
    EXPECT_EQ(r.tree.read("one.txt"), "one\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, RegistryWord, testing::ValuesIn(RegistryRefusals),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Registry, AnUnsavedTestRunIsRefusedASavedOneUsesItsPackage)
{
    RegistryRig r;
    ASSERT_TRUE(r.rig.runTest("regwrite count 12"));
    EXPECT_EQ(RunError(r.rig), "You need to save this program before you can read,write and delete to the registry.");
    EXPECT_FALSE(r.tree.exists("registry"));
    r.rig.host.messages.clear();
    // The path alone makes the program count as saved: no Saved.qlb is written here. Its name in
    // lower case becomes the key read below.
    r.rig.g.MacroEditPath = r.tree.at("Saved.qlb");
    ASSERT_TRUE(r.rig.runTest("regwrite count 12"));
    EXPECT_EQ(RunError(r.rig), "");
    EXPECT_EQ(r.stored("Software\\QuarlindBASIC\\saved", "count").toString(), "12");
}

}
