// The zip operations on real archives in temporary folders: results, messages, the macro stop flag,
// and that nothing lands outside the target, in the program folder or in the current folder.
#include "ScriptedMessages.h"
#include "TestProgramFolder.h"
#include "ZipArchive.h"
#include "ZipFixture.h"
#include "AppGlobals.h"
#include "modZip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every file and folder below a folder, hidden ones too, as relative paths (folders end in "/").
QStringList treeOf(const QString &folder)
{
    // Sorted at the end, since the order in which a folder is walked depends on the file system.
    // Tests compare two such lists, one taken before and one after an operation, to find stray
    // files.
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // A link to a folder gets no "/" and, as the iterator is not told to follow links, is not
        // entered. It is thus listed as a link and the files behind it are not counted as part of
        // the tree.
        found.append(QDir(folder).relativeFilePath(path) + (it.fileInfo().isDir() && !it.fileInfo().isSymLink() ? "/" : ""));
    }
    found.sort();
    return found;
}

// A missing file and an empty one both read as no bytes, so where the difference matters the tests
// also ask whether the file exists.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes the write permission from the file only, not from its folder. On Unix a file in a writable
// folder can still be replaced by a rename, so refusing a read-only file requires a look at the
// file itself.
void makeReadOnly(const QString &path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

// Each test gets its own program folder, work folder and globals. The current folder is moved to
// an empty one for the length of the test, so a file written under a relative name shows up when
// TearDown looks there.
class ZipOperations : public ::testing::Test {
protected:
    void SetUp() override
    {
        g.AppFolder = program.path();
        // Taken before the test body runs; TearDown compares the program folder with this list.
        programBefore = treeOf(program.path());
        oldCurrent = QDir::currentPath();
        QDir().mkpath(path("current"));
        QDir::setCurrent(path("current"));
    }
    // Runs after each test, also after a failed one. The checks come before the current folder is
    // set back, because the first of them is that the operation has not changed it.
    void TearDown() override
    {
        // The system may report the current folder with its links resolved, while the temporary
        // path can contain one, so the expected path is resolved as well.
        EXPECT_EQ(QDir::currentPath(), QFileInfo(path("current")).canonicalFilePath());
        EXPECT_TRUE(treeOf(path("current")).isEmpty()) << treeOf(path("current")).join(' ').toStdString();
        EXPECT_EQ(treeOf(program.path()), programBefore);
        // Must happen before the work folder is removed with the fixture object, or the process
        // would be left standing in a deleted folder.
        QDir::setCurrent(oldCurrent);
    }

    QString path(const QString &relative) const { return work.path() + u'/' + relative; }
    // Creates the folders on the way and returns the full path, so it can stand as an argument of
    // the call under test. The file is closed when this returns, so its bytes are there for the
    // next reader.
    QString write(const QString &relative, const QByteArray &bytes) const
    {
        const QString p = path(relative);
        QDir().mkpath(QFileInfo(p).path());
        QFile file(p);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return p;
    }
    // Like write, but for an archive built entry by entry, which allows names and link entries
    // that packing a real folder would not give.
    QString fixture(const QString &relative, const std::vector<ZipFixtureEntry> &entries) const
    {
        const QString p = path(relative);
        QDir().mkpath(QFileInfo(p).path());
        EXPECT_TRUE(WriteZipFixture(p, entries));
        return p;
    }

    TestProgramFolder program;
    QTemporaryDir work;
    AppGlobals g;
    ScriptedMessages box;
    QStringList programBefore;
    QString oldCurrent;
};

// Names and bytes in the archive's own order, so comparing them also checks where an entry stands.
std::vector<std::pair<QString, QByteArray>> contentsOf(const QString &archive)
{
    std::vector<std::pair<QString, QByteArray>> out;
    for (const ZipFixtureEntry &e : ReadZipFixture(archive))
        out.emplace_back(e.name, e.data);
    return out;
}
using Contents = std::vector<std::pair<QString, QByteArray>>;

TEST_F(ZipOperations, AddCreatesTheArchiveAndReplacesAnEntryOfTheSameName)
{
    const QString archive = path("pkg/My Macro.qlb");
    // The archive's folder has to exist before the add; the archive itself does not and is created
    // by the first call.
    QDir().mkpath(path("pkg"));
    ASSERT_TRUE(modZip::ZipAddFile(g, g, write("a/Basic.txt", "one"), archive));
    ASSERT_TRUE(modZip::ZipAddFile(g, g, write("b/Logo.PCX", "pic"), archive));
    EXPECT_EQ(contentsOf(archive), (Contents{{"Basic.txt", "one"}, {"Logo.PCX", "pic"}}));

    // "basic.txt" meets the stored "Basic.txt" without regard to case. The new entry takes the old
    // one's place at the front and brings its own spelling.
    ASSERT_TRUE(modZip::ZipAddFile(g, g, write("c/basic.txt", "two"), archive));
    EXPECT_EQ(contentsOf(archive), (Contents{{"basic.txt", "two"}, {"Logo.PCX", "pic"}}));
    EXPECT_TRUE(QFileInfo::exists(path("c/basic.txt")));
    EXPECT_TRUE(box.shown.empty());
    EXPECT_FALSE(g.MacroStopFlag);
    // Nothing but the archive may be left in its folder, so any temporary file used for the
    // rewrite has to be gone.
    EXPECT_EQ(treeOf(path("pkg")), QStringList{"My Macro.qlb"});
}

TEST_F(ZipOperations, AddOfAMissingFileShows51AndStopsTheMacro)
{
    // The source is missing, so the failure must come before the archive is created.
    EXPECT_FALSE(modZip::ZipAddFile(g, g, path("nothere.txt"), path("new.qlb")));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "Can't add this file to the resource. Possible sharing violation, or a system file.");
    EXPECT_TRUE(g.MacroStopFlag);
    EXPECT_FALSE(QFileInfo::exists(path("new.qlb")));
}

// What stands at the archive's place before the add, and how the message must begin. What follows
// the beginning is not compared, apart from the archive's path, which must occur in it.
struct AddFailureCase {
    const char *name;
    enum { Damaged, ReadOnly, NoFolder } archive;
    const char *message;
};
void PrintTo(const AddFailureCase &c, std::ostream *os) { *os << c.name; }

class AddFailures : public ZipOperations, public ::testing::WithParamInterface<AddFailureCase> {};

TEST_P(AddFailures, LeaveTheArchiveAsItWasAndSayWhy)
{
    const AddFailureCase &c = GetParam();
    QDir().mkpath(path("pkg"));
    QString archive = path("pkg/p.qlb");
    // Stays empty when the archive's folder is missing. Reading the absent file afterwards gives
    // no bytes either, so the same comparison serves all three cases.
    QByteArray before;
    if (c.archive == AddFailureCase::Damaged)
        before = readFile(write("pkg/p.qlb", "this is no zip file"));
    else if (c.archive == AddFailureCase::ReadOnly)
        before = readFile(fixture("pkg/p.qlb", {{"basic.txt", "x"}}));
    else
        archive = path("missing/p.qlb");
    // Only now, after the archive has been written and its bytes kept for the comparison.
    if (c.archive == AddFailureCase::ReadOnly)
        makeReadOnly(archive);

    EXPECT_FALSE(modZip::ZipAddFile(g, g, write("in/new.txt", "new"), archive));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_TRUE(box.shown[0].text.startsWith(QString::fromUtf8(c.message))) << box.shown[0].text.toStdString();
    EXPECT_TRUE(box.shown[0].text.contains(archive));
    EXPECT_TRUE(g.MacroStopFlag);
    EXPECT_EQ(readFile(archive), before);
    // A failed add may leave neither a temporary file nor, when the folder was missing, anything
    // at all.
    EXPECT_EQ(treeOf(path("pkg")), c.archive == AddFailureCase::NoFolder ? QStringList{} : QStringList{"p.qlb"});
}

INSTANTIATE_TEST_SUITE_P(Cases, AddFailures, ::testing::Values(
    AddFailureCase{"DamagedArchive", AddFailureCase::Damaged, "Can't open the zip file:"},
    AddFailureCase{"ReadOnlyArchive", AddFailureCase::ReadOnly, "Couldn't save the zip file:"},
    AddFailureCase{"ArchiveFolderMissing", AddFailureCase::NoFolder, "Couldn't save the zip file:"}),
    [](const auto &info) { return std::string(info.param.name); });

// One extraction: the entry asked for, the state of the archive and of the destination, and what
// must be there afterwards. An empty message stands for success.
struct ExtractCase {
    const char *name;
    const char *entry;
    enum { Good, Missing, Damaged } archive;
    enum { None, Existing, ReadOnly, NoFolder } destination;
    const char *message;   // start of the message text; "" when none
    const char *content;   // the destination afterwards; nullptr when it does not exist
};
void PrintTo(const ExtractCase &c, std::ostream *os) { *os << c.name; }

class Extract : public ZipOperations, public ::testing::WithParamInterface<ExtractCase> {};

TEST_P(Extract, WritesTheEntryOrReportsWhyNot)
{
    const ExtractCase &c = GetParam();
    QString archive = path("p.qlb");
    // Missing writes no archive at all. The damaged one begins with the signature of a real entry,
    // so looking at the first bytes is not enough to reject it. The space after \x04 is needed:
    // the b of "broken" is a hex digit and would be read into the escape.
    if (c.archive == ExtractCase::Good)
        fixture("p.qlb", {{"basic.txt", "program"}, {"gfx/", ""}, {"gfx/logo.pcx", "picture"}});
    else if (c.archive == ExtractCase::Damaged)
        write("p.qlb", QByteArray("PK\x03\x04 broken", 11));
    QString destination = path("out/target.txt");
    QDir().mkpath(path("out"));
    if (c.destination == ExtractCase::Existing || c.destination == ExtractCase::ReadOnly)
        write("out/target.txt", "old");
    // After the old content is written, as the file could not be opened for writing later.
    if (c.destination == ExtractCase::ReadOnly)
        makeReadOnly(destination);
    if (c.destination == ExtractCase::NoFolder)
        destination = path("nofolder/target.txt");

    const bool ok = modZip::ZipExtractFile(g, g, QString::fromUtf8(c.entry), destination, archive);
    EXPECT_EQ(ok, *c.message == 0);
    // The stop flag must be the opposite of the result: a running macro goes on after a success
    // and is stopped by any of the failures.
    EXPECT_EQ(g.MacroStopFlag, !ok);
    if (*c.message) {
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_TRUE(box.shown[0].text.startsWith(QString::fromUtf8(c.message))) << box.shown[0].text.toStdString();
    } else {
        EXPECT_TRUE(box.shown.empty());
    }
    EXPECT_EQ(QFileInfo::exists(destination), c.content != nullptr);
    if (c.content) {
        EXPECT_EQ(readFile(destination), QByteArray(c.content));
    }
    // Holds for success and failure alike: at most the target itself is in the folder, with no
    // partly written file beside it.
    EXPECT_EQ(treeOf(path("out")), QFileInfo::exists(path("out/target.txt")) ? QStringList{"target.txt"} : QStringList{});
}

// Wherever the destination existed and the extraction fails, "old" must survive, so the file may
// not be emptied before the entry has been found and read. "gfx\\logo.pcx" finds "gfx/logo.pcx",
// as both slashes separate folders.
INSTANTIATE_TEST_SUITE_P(Cases, Extract, ::testing::Values(
    ExtractCase{"WritesANewFile", "basic.txt", ExtractCase::Good, ExtractCase::None, "", "program"},
    ExtractCase{"ReplacesAnExistingFile", "basic.txt", ExtractCase::Good, ExtractCase::Existing, "", "program"},
    ExtractCase{"FindsTheEntryWithoutRegardToCase", "BASIC.TXT", ExtractCase::Good, ExtractCase::None, "", "program"},
    ExtractCase{"FindsANestedEntryByBackslashes", "gfx\\logo.pcx", ExtractCase::Good, ExtractCase::None, "", "picture"},
    ExtractCase{"MissingEntryShows53", "nothere.txt", ExtractCase::Good, ExtractCase::Existing,
                "Can't find the file: 'nothere.txt' in the resource.", "old"},
    ExtractCase{"MissingFolderShows54", "basic.txt", ExtractCase::Good, ExtractCase::NoFolder,
                "Output folder doesn't exist.", nullptr},
    ExtractCase{"MissingArchiveShows139", "basic.txt", ExtractCase::Missing, ExtractCase::None,
                "Can't open the zip file:", nullptr},
    ExtractCase{"DamagedArchiveShows139", "basic.txt", ExtractCase::Damaged, ExtractCase::Existing,
                "Can't open the zip file:", "old"},
    ExtractCase{"ReadOnlyFileShows141", "basic.txt", ExtractCase::Good, ExtractCase::ReadOnly,
                "Couldn't write the file:", "old"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ZipOperations, ReadFileGivesTheEntryInMemoryOrShowsWhyNot)
{
    const QString archive = fixture("p.qlb", {{"basic.txt", QByteArray(5000, 'b')}});
    // Filled beforehand to show that a success replaces the content and a failure clears it; a
    // caller must not find the last entry's bytes after a failed read.
    QByteArray data = "stale";
    EXPECT_TRUE(modZip::ZipReadFile(g, g, "BASIC.TXT", archive, data));
    EXPECT_EQ(data, QByteArray(5000, 'b'));
    EXPECT_TRUE(box.shown.empty());

    EXPECT_FALSE(modZip::ZipReadFile(g, g, "other.txt", archive, data));
    EXPECT_TRUE(data.isEmpty());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "Can't find the file: 'other.txt' in the resource.");
    EXPECT_TRUE(g.MacroStopFlag);

    // An entry's local header has 30 fixed bytes and is followed by the name, here 9 bytes, so
    // without an extra field the data begins at 39. Changing bytes 40 to 59 leaves the header and
    // the directory readable, and the entry is found but cannot be unpacked.
    QByteArray bad = readFile(archive);
    for (qsizetype i = 40; i < 60; ++i)  // inside the entry's compressed data
        bad[i] = static_cast<char>(bad[i] ^ 0x5A);
    write("p.qlb", bad);
    data = "stale";
    EXPECT_FALSE(modZip::ZipReadFile(g, g, "basic.txt", archive, data));
    EXPECT_TRUE(data.isEmpty()) << "a half-read entry is never handed on";
    // The list of shown messages grows over the test: the first came from the missing entry, the
    // second from this read.
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_TRUE(box.shown[1].text.startsWith("Can't open the zip file:"));
}

TEST_F(ZipOperations, DeleteRemovesOnlyThatEntryAndAMissingOneChangesNothing)
{
    const QString archive = fixture("p.qlb", {{"basic.txt", "b"}, {"logo.pcx", "l"}, {"beep.wav", "w"}});
    EXPECT_TRUE(modZip::ZipDeleteFile(g, g, "LOGO.PCX", archive));
    EXPECT_EQ(contentsOf(archive), (Contents{{"basic.txt", "b"}, {"beep.wav", "w"}}));
    // Kept after the successful delete. The second one finds no entry and must leave the file byte
    // for byte, not merely write an equal archive again. Unlike a read or an extraction, it shows
    // no message and does not stop the macro.
    const QByteArray before = readFile(archive);
    EXPECT_FALSE(modZip::ZipDeleteFile(g, g, "logo.pcx", archive));
    EXPECT_EQ(readFile(archive), before);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_FALSE(g.MacroStopFlag);
}

TEST_F(ZipOperations, ListEntriesKeepsTheArchiveOrderAndForgetsTheLastListing)
{
    const QString archive = fixture("p.qlb", {{"basic.txt", "b"}, {"Zeta.pcx", "z"}, {"alpha.wav", "a"}});
    ASSERT_TRUE(modZip::ZipListEntries(g, g, archive));
    EXPECT_EQ(g.ZipEntryList, (QStringList{"basic.txt", "Zeta.pcx", "alpha.wav"}));
    // Holds the last index, not the number of entries: 2 for three entries, and -1 for an empty
    // list. A loop over the list therefore runs from 0 up to and including it.
    EXPECT_EQ(g.ZipEntryCount, 2);

    // The failed listing has to clear the three names of the one before, or the macro would read
    // them as this archive's.
    EXPECT_FALSE(modZip::ZipListEntries(g, g, path("gone.qlb")));
    EXPECT_TRUE(g.ZipEntryList.isEmpty());
    EXPECT_EQ(g.ZipEntryCount, -1);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_TRUE(box.shown[0].text.startsWith("Can't open the zip file:"));
    EXPECT_TRUE(g.MacroStopFlag);
}

TEST_F(ZipOperations, ListToFileKeepsTheSortedListingInMemory)
{
    // Stored unsorted on purpose. The folder entry "pages/" is expected ahead of the files
    // although "a.bmp" sorts before it; the files follow by their full names.
    const QString archive = fixture("a.zip", {{"z.txt", ""}, {"pages/b.txt", ""}, {"pages/", ""}, {"a.bmp", ""}});
    ASSERT_TRUE(modZip::ZipListToFile(g, archive));
    EXPECT_EQ(g.ZipListFile, (QStringList{"pages/", "a.bmp", "pages/b.txt", "z.txt"}));
    // A failure is told by the result and the emptied list alone, with no message shown.
    EXPECT_FALSE(modZip::ZipListToFile(g, path("gone.zip")));
    EXPECT_TRUE(g.ZipListFile.isEmpty());
    EXPECT_TRUE(box.shown.empty());
}

// The parameter is keepCase: true keeps the top folder's spelling, false stores it in lower case.
class FolderRoundTrip : public ZipOperations, public ::testing::WithParamInterface<bool> {};

TEST_P(FolderRoundTrip, KeepsEveryNameOfTheTreeAndTheArchivesOtherEntries)
{
    const bool keepCase = GetParam();
    // The tree covers what a folder walk easily misses: hidden files, a hidden folder and an empty
    // one. The archive already holds an entry of its own, which has to remain.
    write("src/MySeries/levelinfo.conf", "name: x");
    write("src/MySeries/001.level", QByteArray(3000, 'L'));
    write("src/MySeries/.hidden", "h");
    write("src/MySeries/Graphics/Rock.PCX", "rock");
    write("src/MySeries/Graphics/.Thumbs/Deep.TXT", "deep");
    QDir().mkpath(path("src/MySeries/EmptyDir"));
    const QString archive = fixture("MySeries.levzip", {{"readme.txt", "kept"}});

    ASSERT_TRUE(modZip::ZipPath(path("src/MySeries/"), archive, keepCase));
    // Only the top folder's name is lowered; "Graphics/Rock.PCX" below it keeps its case in both
    // runs.
    const QString top = keepCase ? "MySeries" : "myseries";
    QStringList names;
    for (const auto &[name, data] : contentsOf(archive))
        names.append(name);
    // Sorted on both sides, as the order in which the folder's files are added is left open.
    names.sort();
    QStringList expected = {"readme.txt"};
    for (const QString &entry : treeOf(path("src/MySeries")))
        expected.append(top + "/" + entry);
    // treeOf lists what lies below the folder, so the entry for the top folder itself is added by
    // hand.
    expected.append(top + "/");
    expected.sort();
    EXPECT_EQ(names, expected);

    QDir().mkpath(path("out"));
    // The pattern names the folder in upper case and with a backslash, and must still select it
    // with all below. "readme.txt" lies outside it and may not appear in the output.
    ASSERT_TRUE(modZip::UnzipArchive(top.toUpper() + "\\", archive, path("out")).ok);
    // No second sort is needed: the list from treeOf is sorted already, the same prefix in front
    // of each name keeps that order, and the bare top folder comes before all that starts with it.
    EXPECT_EQ(treeOf(path("out")), QStringList{top + "/"} + [&] {
        QStringList below;
        for (const QString &entry : treeOf(path("src/MySeries")))
            below.append(top + "/" + entry);
        return below;
    }());
    EXPECT_EQ(readFile(path("out/" + top + "/Graphics/.Thumbs/Deep.TXT")), "deep");
    EXPECT_EQ(readFile(path("out/" + top + "/001.level")), QByteArray(3000, 'L'));
}

INSTANTIATE_TEST_SUITE_P(Case, FolderRoundTrip, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "KeepCase" : "LowerCaseTop"; });

TEST_F(ZipOperations, ZipPathStoresAFileUnderItsNameAndRefusesAMissingSource)
{
    const QString archive = path("out.zip");
    // For a single file the name itself is the top, so without keepCase "Notes.TXT" is stored as
    // "notes.txt", and its folder "in" is not stored.
    ASSERT_TRUE(modZip::ZipPath(write("in/Notes.TXT", "n"), archive, false));
    EXPECT_EQ(contentsOf(archive), (Contents{{"notes.txt", "n"}}));
    // A missing source may not leave an empty archive behind. The next call has a source but no
    // folder for the archive, which is not created for it.
    EXPECT_FALSE(modZip::ZipPath(path("in/nothere"), path("other.zip"), false));
    EXPECT_FALSE(QFileInfo::exists(path("other.zip")));
    EXPECT_FALSE(modZip::ZipPath(path("in"), path("nofolder/x.zip"), false));
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(ZipOperations, ZipPathOfARelativeFolderStoresItsNamesBelowTheTop)
{
    write("in/Sub/B.txt", "b");
    // Resolved from the current folder that SetUp chose, work/current, so this is work/in. The
    // stored names start at "in/", with nothing of the "../" that led there.
    ASSERT_TRUE(modZip::ZipPath("../in", path("out.zip"), true));
    EXPECT_EQ(contentsOf(path("out.zip")), (Contents{{"in/", ""}, {"in/Sub/", ""}, {"in/Sub/B.txt", "b"}}));
}

// The files and folders listed in written are the whole expected output; anything else in the
// folder fails the case.
struct UnzipCase {
    const char *name;
    const char *pattern;
    bool ok;
    std::vector<const char *> written;
};
void PrintTo(const UnzipCase &c, std::ostream *os) { *os << c.name; }

class Unzip : public ZipOperations, public ::testing::WithParamInterface<UnzipCase> {};

TEST_P(Unzip, ExtractsWhatThePatternSelects)
{
    const UnzipCase &c = GetParam();
    // "gfx/big/" has no entry of its own, unlike "gfx/", so it has to be created for the file
    // inside it.
    const QString archive = fixture("a.zip", {{"basic.txt", "b"}, {"gfx/", ""}, {"gfx/logo.pcx", "l"},
                                              {"gfx/big/LOGO2.PCX", "L"}, {"snd/beep.wav", "w"}});
    QDir().mkpath(path("out"));
    EXPECT_EQ(modZip::UnzipArchive(QString::fromUtf8(c.pattern), archive, path("out")).ok, c.ok);
    QStringList expected;
    for (const char *name : c.written)
        expected.append(QString::fromUtf8(name));
    expected.sort();
    EXPECT_EQ(treeOf(path("out")), expected);
}

INSTANTIATE_TEST_SUITE_P(Patterns, Unzip, ::testing::Values(
    UnzipCase{"OneEntry", "basic.txt", true, {"basic.txt"}},
    UnzipCase{"NestedEntryKeepsItsFolder", "GFX\\LOGO.PCX", true, {"gfx/", "gfx/logo.pcx"}},
    UnzipCase{"WildcardAtAnyDepth", "*.pcx", true, {"gfx/", "gfx/logo.pcx", "gfx/big/", "gfx/big/LOGO2.PCX"}},
    UnzipCase{"StoredFolderWithItsPaths", "gfx\\", true, {"gfx/", "gfx/logo.pcx", "gfx/big/", "gfx/big/LOGO2.PCX"}},
    UnzipCase{"FolderStarDotStar", "gfx/*.*", true, {"gfx/", "gfx/logo.pcx", "gfx/big/", "gfx/big/LOGO2.PCX"}},
    UnzipCase{"NothingMatches", "missing.txt", false, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ZipOperations, UnzipNeedsTheArchiveAndTheFolder)
{
    const QString archive = fixture("a.zip", {{"basic.txt", "b"}});
    // The target exists here, so the missing archive is the only possible reason. As it is the
    // current folder, TearDown also checks that nothing was written to it.
    const Result noArchive = modZip::UnzipArchive("*", path("gone.zip"), path("current"));
    EXPECT_FALSE(noArchive.ok);
    EXPECT_TRUE(noArchive.reason.contains("gone.zip")) << noArchive.reason.toStdString();
    const Result noFolder = modZip::UnzipArchive("*", archive, path("nofolder"));
    EXPECT_FALSE(noFolder.ok);
    EXPECT_TRUE(noFolder.reason.contains("nofolder")) << noFolder.reason.toStdString();
    // The target folder must be there already; unpacking does not create it.
    EXPECT_FALSE(QFileInfo::exists(path("nofolder")));
}

// Entries of one name in different folders are different files.
TEST_F(ZipOperations, UnzipKeepsEntriesOfOneNameInTheirFolders)
{
    // All three match "*.txt". Were the paths dropped, they would overwrite one another in a
    // single x.txt.
    const QString archive = fixture("a.zip", {{"d1/x.txt", "one"}, {"d2/x.txt", "two"}, {"x.txt", "top"}});
    QDir().mkpath(path("out"));
    ASSERT_TRUE(modZip::UnzipArchive("*.txt", archive, path("out")).ok);
    EXPECT_EQ(treeOf(path("out")), (QStringList{"d1/", "d1/x.txt", "d2/", "d2/x.txt", "x.txt"}));
    EXPECT_EQ(readFile(path("out/d1/x.txt")), "one");
    EXPECT_EQ(readFile(path("out/d2/x.txt")), "two");
    EXPECT_EQ(readFile(path("out/x.txt")), "top");
}

// An archive whose entries collide, or that would unpack to far more than it is, is refused whole:
// nothing is written, and the reason names the entry or the limit.
struct RefusedCase {
    // The entries are those that make the archive refused, and reason is a part of the expected
    // explanation.
    const char *name;
    std::vector<ZipFixtureEntry> entries;
    const char *reason;
};
void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.name; }

class RefusedArchives : public ZipOperations, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedArchives, WriteNothingAndSayWhy)
{
    const RefusedCase &c = GetParam();
    // An ordinary entry goes first: unpacking that checked each entry only on reaching it would
    // already have overwritten the old first.txt by the time it met the bad ones.
    std::vector<ZipFixtureEntry> entries = {{"first.txt", "kept out"}};
    entries.insert(entries.end(), c.entries.begin(), c.entries.end());
    const QString archive = fixture("a.zip", entries);
    write("out/first.txt", "old");
    // Lists the whole work folder, not just the target, so a file landing beside the target is
    // noticed as well.
    const QStringList before = treeOf(work.path());

    const Result r = modZip::UnzipArchive("*", archive, path("out"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.reason.contains(QString::fromUtf8(c.reason))) << r.reason.toStdString();
    EXPECT_EQ(treeOf(work.path()), before);
    EXPECT_EQ(readFile(path("out/first.txt")), "old");
}

// Names are compared after slashes and "./" have been evened out, so "d\\x.txt" and "./d/x.txt"
// both mean d/x.txt. The 17 MiB of zeros lie just above the 16 MiB that are free of the ratio
// rule, and pack far tighter than 20 to 1.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedArchives, ::testing::Values(
    RefusedCase{"SameNameBySlashes", {{"d/x.txt", "1"}, {"d\\x.txt", "2"}}, "holds d/x.txt twice"},
    RefusedCase{"SameNameByDotFolder", {{"d/x.txt", "1"}, {"./d/x.txt", "2"}}, "holds d/x.txt twice"},
    RefusedCase{"FileWhereAFolderGoes", {{"a", "file"}, {"a/b.txt", "below"}}, "holds a both as a file and as a folder"},
    RefusedCase{"SmallArchiveUnpackingHuge", {{"zeros.bin", QByteArray(17 << 20, '\0')}}, "at most 20 times"}),
    [](const auto &info) { return std::string(info.param.name); });

// A folder named twice is one folder, not a collision.
TEST_F(ZipOperations, UnzipTakesAFolderNamedTwice)
{
    // The second spelling evens out to the first, "d/", and the file below still finds its folder.
    const QString archive = fixture("a.zip", {{"d/", ""}, {"d\\", ""}, {"d/x.txt", "x"}});
    QDir().mkpath(path("out"));
    ASSERT_TRUE(modZip::UnzipArchive("*", archive, path("out")).ok);
    EXPECT_EQ(treeOf(path("out")), (QStringList{"d/", "d/x.txt"}));
}

// The unpacked and the archive size in bytes. Only the two numbers are judged, so the large limits
// can be tried without files of that size.
struct LimitCase {
    const char *name;
    quint64 unpacked;
    qint64 archive;
    bool ok;
};
void PrintTo(const LimitCase &c, std::ostream *os) { *os << c.name; }

class UnpackLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(UnpackLimits, HoldAtTheirEdges)
{
    const LimitCase &c = GetParam();
    const Result r = ZipArchive::WithinUnpackLimits(c.unpacked, c.archive);
    EXPECT_EQ(r.ok, c.ok) << r.reason.toStdString();
    // The reason names both limits whichever one was passed, so each refused case is checked for
    // both texts.
    if (!r.ok) {
        EXPECT_TRUE(r.reason.contains("20 times")) << r.reason.toStdString();
        EXPECT_TRUE(r.reason.contains("2048 MB")) << r.reason.toStdString();
    }
}

// Must be 64 bits wide: 2048 * MiB is 2^31, one more than a 32-bit int can hold.
constexpr quint64 MiB = 1 << 20;
// Up to 16 MiB the ratio does not count; one byte more against 1000 bytes of archive is far over
// 20 times. 40 MiB is exactly 20 times 2 MiB and still passes. The last megabyte cases have ratios
// of about 10 and 2, so only the total of 2048 MB decides them. An unknown archive size of -1
// leaves no room beyond the free size.
INSTANTIATE_TEST_SUITE_P(Edges, UnpackLimits, ::testing::Values(
    LimitCase{"SmallUnpackAnyRatio", 16 * MiB, 1000, true},
    LimitCase{"PastTheFreeSizeAtAHighRatio", 16 * MiB + 1, 1000, false},
    LimitCase{"TwentyTimesTheArchive", 40 * MiB, 2 * MiB, true},
    LimitCase{"JustPastTwentyTimes", 40 * MiB + 1, 2 * MiB, false},
    LimitCase{"TheWholeLimit", 2048 * MiB, 200 * MiB, true},
    LimitCase{"PastTheWholeLimit", 2048 * MiB + 1, 1024 * MiB, false},
    LimitCase{"NoArchiveSize", 17 * MiB, -1, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Data beyond an entry's recorded size is what a lying archive would slip past the limits: the entry
// fails and the file it would replace stays.
TEST_F(ZipOperations, UnzipStopsAtAnEntrysRecordedSize)
{
    const QString archive = fixture("a.zip", {{"big.bin", QByteArray(1 << 20, 'z')}});
    QByteArray bytes = readFile(archive);
    // Overwrites four bytes at an offset from the first header with the given signature. The value
    // is little-endian, so {100, 0, 0, 0} is a size of 100. ASSERT_GE can be used here only
    // because the lambda returns nothing.
    const auto patchSize = [&bytes](const QByteArray &signature, int offset) {
        const qsizetype at = bytes.indexOf(signature);
        ASSERT_GE(at, 0);
        const char small[4] = {100, 0, 0, 0};
        bytes.replace(at + offset, 4, small, 4);
    };
    // The unpacked size is recorded twice, in the entry's local header at 22 and in the directory
    // at 24. Both are changed to agree, so that the data, which runs on to 1 MiB, is all that
    // contradicts them.
    patchSize(QByteArray("PK\x03\x04", 4), 22);
    patchSize(QByteArray("PK\x01\x02", 4), 24);
    write("a.zip", bytes);
    write("out/big.bin", "old");

    EXPECT_FALSE(modZip::UnzipArchive("*", archive, path("out")).ok);
    EXPECT_EQ(readFile(path("out/big.bin")), "old");
    EXPECT_EQ(treeOf(path("out")), QStringList{"big.bin"});
}

// An entry name that points out of the target, and the pattern used to unpack the archive holding
// it.
struct UnsafeCase {
    const char *name;
    const char *entry;
    const char *pattern;
};
void PrintTo(const UnsafeCase &c, std::ostream *os) { *os << c.name; }

class UnsafeEntries : public ZipOperations, public ::testing::WithParamInterface<UnsafeCase> {};

TEST_P(UnsafeEntries, AreRefusedBeforeAnythingIsWritten)
{
    const UnsafeCase &c = GetParam();
    // The machine running the test may have such a file, so the test asks that its presence is
    // unchanged, not that it is absent.
    const bool etcHadIt = QFileInfo::exists("/etc/x");
    const QString archive = fixture("a.zip", {{"good.txt", "g"}, {"a/b.txt", "b"}, {QString::fromUtf8(c.entry), "evil"}});
    // The target lies two folders deep, so a file written one level up by "../x" would land in
    // work/deep and be seen in the comparison of the whole work folder.
    QDir().mkpath(path("deep/out"));
    const QStringList before = treeOf(work.path());

    EXPECT_FALSE(modZip::UnzipArchive(QString::fromUtf8(c.pattern), archive, path("deep/out")).ok);
    EXPECT_EQ(treeOf(work.path()), before);
    EXPECT_EQ(QFileInfo::exists("/etc/x"), etcHadIt);
    ASSERT_TRUE(modZip::ZipListToFile(g, archive));  // listing such an archive is harmless
    // The listing gives the name exactly as stored, with its dots and backslashes, so a user can
    // see what the archive holds.
    EXPECT_TRUE(g.ZipListFile.contains(QString::fromUtf8(c.entry)));
}

// With "a\\" the entry "a/../../x" is below the selected folder by its text but above the target
// once the dots are followed, so the path has to be judged after they are worked out. The ordinary
// entries match too and still may not be written.
INSTANTIATE_TEST_SUITE_P(Crafted, UnsafeEntries, ::testing::Values(
    UnsafeCase{"ParentFolder", "../x", "*"},
    UnsafeCase{"ParentFolderInAStoredFolder", "a/../../x", "a\\"},
    UnsafeCase{"ParentFolderByBackslashes", "a\\..\\..\\x", "*"},
    UnsafeCase{"AbsoluteName", "/etc/x", "*"},
    UnsafeCase{"DriveName", "C:/x", "*.*"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ZipOperations, LinksNeverCarryAnExtractionOutsideTheFolder)
{
    QDir().mkpath(path("outside"));
    write("outside/secret.txt", "secret");
    QDir().mkpath(path("out"));

    // A link entry would become a plain file, so a later entry could not go through it; an entry below
    // it makes it a folder too, and the archive is refused before anything is written.
    const QString linking = fixture("link.zip", {{"top/link", path("outside").toUtf8(), true}, {"top/link/x", "evil"}});
    EXPECT_FALSE(modZip::UnzipArchive("top\\", linking, path("out")).ok);
    EXPECT_TRUE(treeOf(path("out")).isEmpty());
    // Without an entry below it the link is accepted, but comes out as a plain file whose content
    // is the path it pointed to.
    const QString single = fixture("single.zip", {{"top/link", path("outside").toUtf8(), true}});
    EXPECT_TRUE(modZip::UnzipArchive("top\\", single, path("out")).ok);
    EXPECT_FALSE(QFileInfo(path("out/top/link")).isSymLink());
    EXPECT_EQ(readFile(path("out/top/link")), path("outside").toUtf8());

    // Links already in the folder: one for a file is replaced, one for a folder is refused.
    QDir().mkpath(path("out2"));
    // Writing through this link would change secret.txt. The link itself must be replaced by a new
    // file, while the second link, standing where a folder is needed, would carry logo.pcx into
    // "outside" and makes the extraction fail.
    QFile::link(path("outside/secret.txt"), path("out2/basic.txt"));
    QFile::link(path("outside"), path("out2/gfx"));
    const QString archive = fixture("a.zip", {{"basic.txt", "b"}, {"gfx/logo.pcx", "l"}});
    EXPECT_TRUE(modZip::UnzipArchive("basic.txt", archive, path("out2")).ok);
    EXPECT_FALSE(QFileInfo(path("out2/basic.txt")).isSymLink());
    EXPECT_EQ(readFile(path("out2/basic.txt")), "b");
    EXPECT_FALSE(modZip::UnzipArchive("gfx\\", archive, path("out2")).ok);
    EXPECT_EQ(treeOf(path("outside")), QStringList{"secret.txt"});
    EXPECT_EQ(readFile(path("outside/secret.txt")), "secret");
}

// How a good archive is spoiled, and whether its directory can still be listed afterwards. The
// damage is a plain function pointer, so the lambdas in the table may not capture anything.
struct DamageCase {
    const char *name;
    QByteArray (*damage)(const QByteArray &good);
    bool listable;
};
void PrintTo(const DamageCase &c, std::ostream *os) { *os << c.name; }

class DamagedArchives : public ZipOperations, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedArchives, FailClearlyAndLeaveTheFilesAsTheyWere)
{
    const DamageCase &c = GetParam();
    const QString good = fixture("good.zip", {{"basic.txt", QByteArray(5000, 'b')}, {"gfx/logo.pcx", "l"}});
    const QString archive = write("bad.zip", c.damage(readFile(good)));
    write("out/basic.txt", "old");

    // Neither the listing nor UnzipArchive shows a message, so the single one counted below comes
    // from ZipExtractFile.
    EXPECT_EQ(modZip::ZipListToFile(g, archive), c.listable);
    EXPECT_FALSE(modZip::UnzipArchive("basic.txt", archive, path("out")).ok);
    EXPECT_FALSE(modZip::ZipExtractFile(g, g, "basic.txt", path("out/basic.txt"), archive));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_TRUE(box.shown[0].text.startsWith("Can't open the zip file:"));
    EXPECT_FALSE(box.shown[0].text.endsWith("^^"));  // the reason is given
    EXPECT_EQ(treeOf(path("out")), QStringList{"basic.txt"});
    EXPECT_EQ(readFile(path("out/basic.txt")), "old");  // a half-read entry never replaces a file
}

// A zip file keeps its directory at the end, so cutting it in half loses the list of entries. In
// the corrupt case the directory is whole and listing works; the error comes up only when the
// entry is unpacked.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedArchives, ::testing::Values(
    DamageCase{"NotAZipFile", [](const QByteArray &) { return QByteArray("just some text\n"); }, false},
    DamageCase{"CutShort", [](const QByteArray &z) { return z.left(z.size() / 2); }, false},
    DamageCase{"CorruptData", [](const QByteArray &z) {
        QByteArray bad = z;
        for (qsizetype i = 40; i < 60; ++i)  // inside the first entry's compressed data
            bad[i] = static_cast<char>(bad[i] ^ 0x5A);
        return bad;
    }, true}),
    [](const auto &info) { return std::string(info.param.name); });

}

TEST(GetFileCRC, UpperCaseHexWithoutLeadingZerosAndEmptyForAMissingFile)
{
    QTemporaryDir dir;
    // Returns the path for use in the same expression. The file is closed on return, so the bytes
    // are written out before the checksum reads them.
    const auto write = [&dir](const char *name, const QByteArray &bytes) {
        QFile file(dir.filePath(QLatin1String(name)));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    };
    // CBF43926 is the well-known CRC-32 check value for these nine digits.
    EXPECT_EQ(modZip::GetFileCRC(write("check.txt", "123456789")), QStringLiteral("CBF43926"));
    // In eight digits this would be 000065E3. The zeros in front are dropped, so results may be
    // shorter than eight characters and must not be compared with a padded form.
    EXPECT_EQ(modZip::GetFileCRC(write("small.txt", "ob")), QStringLiteral("65E3"));
    // An empty file has the checksum 0 and gives "0", which keeps it apart from a missing file's
    // empty text.
    EXPECT_EQ(modZip::GetFileCRC(write("empty.txt", "")), QStringLiteral("0"));
    EXPECT_EQ(modZip::GetFileCRC(dir.filePath(QStringLiteral("missing.txt"))), QString());
    // Asking for the checksum must not create the file, as opening it for writing would.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.txt"))));
}
