// The level manager's model on a game folder built for the test: nodes, cache, setup file, zip and
// install, tapes.
#include "GameTestSupport.h"
#include "LevelManager.h"
#include "LevelSetup.h"
#include "ZipArchive.h"
#include "ZipFixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using LevelManager::Node;
}
namespace LevelManager {
void PrintTo(const Node &n, std::ostream *os) { *os << n.key.toStdString() << " | " << n.text.toStdString(); }
}
namespace {

// Groups two deep, archives at two depths, a folder holding both, tapes.
class LevelsTree : public ::testing::Test, public GameFixture {
protected:
    // GameFixture is a base class, so g.RndLevelsFolder is already set when the levels are written
    // into it.
    LevelsTree() { WriteTestLevels(levels()); }
    QString levels() const { return g.RndLevelsFolder; }
    void put(const QString &relative, const QByteArray &bytes = "level") const { StandInGame::writeFile(levels() + relative, bytes); }
    void zip(const QString &relative, const QString &top) const { WriteLevelArchive(levels() + relative, top); }
};

TEST_F(LevelsTree, ScanNamesEverySeriesOnce)
{
    // A folder's key ends in a slash, an archive's does not. The text joins the direct parent and
    // the series: for a folder the parent is in lower case ("pack - Series"), for an archive its
    // own name is ("Extra - classic"). Only one parent is named, so Pack/Sub/Deep/ becomes "sub -
    // Deep".
    const std::vector<Node> expected = {
        {levels() + "Both/", "Both"},
        {levels() + "Both/Other.levzip", "Both - other"},
        {levels() + "Classic/", "Classic"},
        {levels() + "Extra/Classic.levzip", "Extra - classic"},
        {levels() + "Old.levzip", "old"},
        {levels() + "Pack/Series/", "pack - Series"},
        {levels() + "Pack/Sub/Deep/", "sub - Deep"},
    };
    EXPECT_EQ(LevelManager::Scan(levels()), expected);
    EXPECT_TRUE(LevelManager::Scan(levels() + "missing/").empty());
}

TEST_F(LevelsTree, TheCacheRoundTripsAndDropsWhatIsNoLongerThere)
{
    const QString cache = LevelManager::CacheFilePath(g);
    EXPECT_EQ(cache, g.AppFolder + "rndlevels.lst");
    const std::vector<Node> scanned = LevelManager::Scan(levels());
    ASSERT_TRUE(LevelManager::SaveLevelList(cache, scanned).ok);
    // The cache holds two lines per series, key then text, each ended by CR LF.
    EXPECT_TRUE(StandInGame::readFile(cache).startsWith((levels() + "Both/\r\nBoth\r\n").toUtf8()));
    EXPECT_EQ(LevelManager::LoadLevelList(cache, {levels()}), scanned);

    // Removed, renamed and added series; a foreign key; a last key without its text.
    QDir(levels() + "Classic").removeRecursively();
    QDir().rename(levels() + "Pack/Series", levels() + "Pack/Renamed");
    // New/ never gets into the cache, and the expected list below lacks it too: loading checks the
    // cached keys against the disk but does not look for new series.
    put("New/000.level");
    zip("Extra/New.levzip", "New");
    QByteArray bytes = StandInGame::readFile(cache);
    // The second Old.levzip entry must lose to the first, so "duplicate" may not show up as its
    // text. The last key has no text line after it.
    bytes += "/elsewhere/levels/Foo/\r\nFoo\r\n" + (levels() + "Old.levzip\r\nduplicate\r\n").toUtf8()
             + (levels() + "Extra/New.levzip\r\n").toUtf8();
    StandInGame::writeFile(cache, bytes);
    const std::vector<Node> loaded = LevelManager::LoadLevelList(cache, {levels()});
    std::vector<Node> expected;
    // "Classic/" with its slash drops the removed folder but keeps Extra/Classic.levzip, and
    // "Series" drops the renamed Pack/Series/. Five of the seven scanned nodes remain.
    for (const Node &n : scanned)
        if (!n.key.contains("Classic/") && !n.key.contains("Series"))
            expected.push_back(n);
    // A key without text is shown as "!". It is last in the file and yet expected first, ahead of
    // Both/, so the loaded list follows neither the file's order nor that of the keys.
    expected.insert(expected.begin(), Node{levels() + "Extra/New.levzip", "!"});
    EXPECT_EQ(loaded, expected);
}

// A series reached through a link is kept as the system finds it; a key naming the other kind of
// entry, a broken link or a name in another case is dropped.
TEST_F(LevelsTree, TheCacheKeepsLinkedSeriesAndChecksTheKindOfEach)
{
    QFile::link(levels() + "Classic", levels() + "Linked");
    QFile::link(levels() + "Old.levzip", levels() + "Extra/Linked.levzip");
    QFile::link(levels() + "Gone", levels() + "Broken");
    QDir().mkpath(levels() + "Folder.levzip");
    // Both are expected under the link's own path, not under that of the target.
    const std::vector<Node> kept = {{levels() + "Extra/Linked.levzip", "Extra - linked"}, {levels() + "Linked/", "Linked"}};
    std::vector<Node> cached = kept;
    // In turn: an archive named as a folder, a folder named as an archive, a link to nothing, and
    // two folders that exist only as Classic/ and Pack/Series/.
    for (const char *key : {"Old.levzip/", "Folder.levzip", "Broken/", "classic/", "Pack/series/"})
        cached.push_back({levels() + key, "dropped"});
    const QString cache = LevelManager::CacheFilePath(g);
    ASSERT_TRUE(LevelManager::SaveLevelList(cache, cached).ok);
    EXPECT_EQ(LevelManager::LoadLevelList(cache, {levels()}), kept);
}

struct SetupCase {
    const char *name;
    QByteArray before, after;  // after empty: no series line, nothing written
    QString current;
};
void PrintTo(const SetupCase &c, std::ostream *os) { *os << c.name; }

// LevelsTree is already a ::testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class SetupFiles : public LevelsTree, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(SetupFiles, ChangeOnlyTheSeriesLineAndTheGameReadsItBack)
{
    const SetupCase &c = GetParam();
    bool found = false;
    EXPECT_EQ(LevelSetup::ReadCurrentSeries(c.before, &found), c.current);
    const QByteArray written = LevelSetup::WithCurrentSeries(c.before, "my_set", &found);
    // Without an active series line the bytes must come back unchanged and found must be false,
    // which tells the caller that there is nothing to write.
    EXPECT_EQ(found, !c.after.isEmpty());
    EXPECT_EQ(written, c.after.isEmpty() ? c.before : c.after);
    if (!found)
        return;
    StandInGame::writeFile(game.userFolder() + "levelsetup.conf", written);
    MiscFunctions::RunRnd(g, g, g, 0, true);
    EXPECT_EQ(game.record().series, "my_set");
}

// "last_level_series:" is 18 characters long, so 22 blanks make the value start at offset 40,
// however it was spaced before.
const QByteArray Pad(22, ' ');

// The rows pin down what must survive the change: the history line whose key starts with the same
// words, the CR LF on the changed line itself, and a last line without a line end, which doesn't
// gain one. A commented-out series line counts as no line.
INSTANTIATE_TEST_SUITE_P(Table, SetupFiles, ::testing::Values(
    SetupCase{"Old", "last_level_series:   classic\n", "last_level_series:" + Pad + "my_set\n", "classic"},
    SetupCase{"WithHistory",
              "# comment: x\nlast_level_series:                    Tutorial\nlast_level_series.history.01: a:b\n",
              "# comment: x\nlast_level_series:" + Pad + "my_set\nlast_level_series.history.01: a:b\n", "Tutorial"},
    SetupCase{"CrLf", "a: 1\r\nlast_level_series: x\r\nb: 2\r\n", "a: 1\r\nlast_level_series:" + Pad + "my_set\r\nb: 2\r\n", "x"},
    SetupCase{"NoFinalLineEnd", "last_level_series: x", "last_level_series:" + Pad + "my_set", "x"},
    SetupCase{"EmptyValue", "last_level_series:\n", "last_level_series:" + Pad + "my_set\n", ""},
    SetupCase{"NoLine", "other: 1\n", "", ""},
    SetupCase{"Commented", "# last_level_series: x\n", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LevelsTree, ASeriesIsKnownByItsIdentifierElseItsFolderName)
{
    put("Classic/levelinfo.conf", "name: Classic Set\nidentifier: classic_id # the game's\nidentifier = later_id\n");
    // The last identifier wins, and "=" separates key and value as well as ":" does. Both/ takes
    // the other way and is known by its folder name.
    EXPECT_EQ(LevelSetup::SeriesIdentifier(levels() + "Classic/"), "later_id");
    EXPECT_EQ(LevelSetup::SeriesIdentifier(levels() + "Both/"), "Both");
}

TEST_F(LevelsTree, AnOpenFileBlocksZippingItsSeriesOnly)
{
    // "foo2" begins with "foo", so a comparison without the closing slash would block foo/ by
    // mistake. The second check asks for FOO2/ and still finds foo2/x.conf, because case is
    // ignored.
    const QStringList open = {levels() + "foo2/x.conf", levels() + "Other/a.conf"};
    EXPECT_FALSE(LevelManager::SeriesHoldsOpenFile(levels() + "foo/", open));
    EXPECT_TRUE(LevelManager::SeriesHoldsOpenFile(levels() + "FOO2/", open));
}

TEST_F(LevelsTree, ZippingChecksTheArchiveThenReplacesTheOldOneAndDeletesTheFolder)
{
    put("Classic/sub/x.tape", "tape");
    // Taken before zipping, since a successful ZipSeries deletes the folder that the reinstalled
    // one is compared with.
    const auto before = TreeOf(levels() + "Classic/");
    // These bytes are no zip archive, so the installation below can succeed only if ZipSeries
    // really replaced them.
    StandInGame::writeFile(levels() + "Classic.levzip", "old archive");
    ASSERT_EQ(LevelManager::ZipSeries(levels() + "Classic/", levels() + "Classic.levzip"), LevelManager::ZipOutcome::Zipped);
    EXPECT_FALSE(QFileInfo::exists(levels() + "Classic"));
    // The archive installs back byte for byte.
    const LevelManager::Install installed = LevelManager::InstallArchive(levels() + "Classic.levzip");
    ASSERT_TRUE(installed.ok) << installed.why.toStdString();
    EXPECT_EQ(installed.folder, levels() + "Classic/");
    EXPECT_EQ(Differences(TreeOf(levels() + "Classic/"), before), QStringList());
}

// Zip stores each folder's own mode and Unzip never makes a folder that group or others may write,
// whatever the archive says and whatever the umask lets through.
TEST_F(LevelsTree, FoldersKeepTheirModeThroughZipAndNeverComeBackWritableByOthers)
{
    // The umask belongs to the whole process. Under a common 022 the system itself would turn 0775
    // into 0755, and the test would pass whatever the installer did; with 0 the modes seen are
    // those the code asked for.
    const mode_t oldMask = ::umask(0);
    struct FolderMode {
        const char *folder;
        mode_t mode, installed;
    };
    // Only the write bits of group and others are taken away: 0775 without 022 is 0755, while
    // 0700, 0750 and 0755 have none of them and come back as they were.
    const FolderMode modes[] = {
        {"Classic/", 0700, 0700},
        {"Classic/private/", 0700, 0700},
        {"Classic/shared/", 0755, 0755},
        {"Classic/group/", 0750, 0750},
        {"Classic/groupwrite/", 0775, 0755},
    };
    for (const FolderMode &m : modes) {
        // The file goes in first because writing it creates the folder; the mode is set on what is
        // then there.
        put(QLatin1String(m.folder) + "000.level", "L");
        ::chmod(QFile::encodeName(levels() + QLatin1String(m.folder)).constData(), m.mode);
    }
    const auto modeOf = [](const QString &path) {
        struct stat info {};
        ::stat(QFile::encodeName(path).constData(), &info);
        // Drops the file type bits from st_mode but keeps the special bits above 0777, so an
        // unexpected one would show up in the comparison.
        return info.st_mode & 07777;
    };
    ASSERT_EQ(LevelManager::ZipSeries(levels() + "Classic/", levels() + "Classic.levzip"), LevelManager::ZipOutcome::Zipped);
    ASSERT_TRUE(LevelManager::InstallArchive(levels() + "Classic.levzip").ok);
    for (const FolderMode &m : modes)
        EXPECT_EQ(modeOf(levels() + QLatin1String(m.folder)), m.installed) << m.folder;

    // Another archiver's folders, stored as anyone's to write or not stored at all.
    ASSERT_TRUE(WriteZipFixture(levels() + "Other.levzip",
                                {{"Other/", "", false, 0777}, {"Other/open/", "", false, 0777}, {"Other/unlisted/000.level", "L"}}));
    // Other/unlisted/ has no entry of its own, so the installer has to make it for the file inside
    // and choose its mode, with no umask to help.
    ASSERT_TRUE(LevelManager::InstallArchive(levels() + "Other.levzip").ok);
    for (const char *folder : {"Other", "Other/open", "Other/unlisted"})
        EXPECT_EQ(modeOf(levels() + QLatin1String(folder)) & 022, 0u) << folder;
    ::umask(oldMask);
}

TEST_F(LevelsTree, AFailedZipKeepsTheFolderAndTheOldArchive)
{
    // The old "archive" can't be replaced: a folder stands at its path.
    put("Classic.levzip/keep", "old");
    const auto before = TreeOf(levels());
    QString why;
    EXPECT_EQ(LevelManager::ZipSeries(levels() + "Classic/", levels() + "Classic.levzip", &why), LevelManager::ZipOutcome::NotZipped);
    // The snapshot covers the whole levels folder, not just Classic/, so a half-written archive
    // left beside it would count as a difference.
    EXPECT_EQ(Differences(TreeOf(levels()), before), QStringList());
}

// Files that can't be read into the archive: one without read permission (for a user other than
// root), and a pipe, which no archive holds.
TEST_F(LevelsTree, WhatCannotBeArchivedKeepsTheFolder)
{
    // Opening a pipe for reading waits for a writer, and none ever comes here, so ZipSeries has to
    // notice the kind of file before it opens it in the ordinary way.
    ASSERT_EQ(::mkfifo(QFile::encodeName(levels() + "Classic/pipe").constData(), 0600), 0);
    put("Classic/secret.level", "x");
    // Root reads files whatever their permissions. For root the pipe alone has to make the zip
    // fail.
    if (geteuid() != 0)
        QFile::setPermissions(levels() + "Classic/secret.level", QFileDevice::Permissions());
    const auto before = TreeOf(levels());
    QString why;
    EXPECT_EQ(LevelManager::ZipSeries(levels() + "Classic/", levels() + "Classic.levzip", &why),
              LevelManager::ZipOutcome::NotZipped);
    EXPECT_TRUE(why.contains("Classic/")) << why.toStdString();
    EXPECT_EQ(Differences(TreeOf(levels()), before), QStringList());
}

struct UnzipCase {
    const char *name;
    std::vector<ZipFixtureEntry> entries;
    QString installed;  // relative to levels/; empty: refused, nothing written
};
void PrintTo(const UnzipCase &c, std::ostream *os) { *os << c.name; }

class Installs : public LevelsTree, public ::testing::WithParamInterface<UnzipCase> {};

TEST_P(Installs, RefuseUnsafeArchivesAndKeepTheTopFoldersCase)
{
    const UnzipCase &c = GetParam();
    ASSERT_TRUE(WriteZipFixture(levels() + "Foo.levzip", c.entries));
    // Starts one level above levels/, because "Foo/../../x" unpacked there would land beside that
    // folder, not in it. The archive is written before the snapshot and so belongs to both trees.
    const auto before = TreeOf(g.RndLevelsFolder + "../");
    const LevelManager::Install result = LevelManager::InstallArchive(levels() + "Foo.levzip");
    if (c.installed.isEmpty()) {
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(Differences(TreeOf(g.RndLevelsFolder + "../"), before), QStringList());
    } else {
        ASSERT_TRUE(result.ok) << result.why.toStdString();
        // The folder is named after the archive's top entry, not after the archive file:
        // Foo.levzip holding FOO/000.level installs as FOO/.
        EXPECT_EQ(result.folder, levels() + c.installed);
        EXPECT_EQ(StandInGame::readFile(levels() + c.installed + "000.level"), QByteArray("L"));
        EXPECT_TRUE(QFileInfo::exists(levels() + "Foo.levzip"));
    }
}

// In the refused cases, apart from the empty archive, a good Foo/000.level comes before the bad
// entry. An installer that unpacked as it went would leave that file behind, so all entries have
// to be checked before anything stays on disk. Foo/ and FOO/ count as two top folders.
INSTANTIATE_TEST_SUITE_P(Table, Installs, ::testing::Values(
    UnzipCase{"Plain", {{"Foo/", {}}, {"Foo/000.level", "L"}}, "Foo/"},
    UnzipCase{"OtherCase", {{"FOO/000.level", "L"}}, "FOO/"},
    UnzipCase{"ClimbsOut", {{"Foo/000.level", "L"}, {"Foo/../../x", "bad"}}, ""},
    UnzipCase{"Absolute", {{"Foo/000.level", "L"}, {"/tmp/x", "bad"}}, ""},
    UnzipCase{"OutsideTheTopFolder", {{"Foo/000.level", "L"}, {"Bar/000.level", "bad"}}, ""},
    UnzipCase{"FileAtTheTop", {{"Foo/000.level", "L"}, {"x.level", "bad"}}, ""},
    UnzipCase{"TwoCasesOfTheTop", {{"Foo/000.level", "L"}, {"FOO/001.level", "bad"}}, ""},
    UnzipCase{"Link", {{"Foo/000.level", "L"}, {"Foo/link", "/etc/passwd", true}}, ""},
    UnzipCase{"Empty", {}, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LevelsTree, InstallingOverAFolderReplacesItOnlyOnceTheNewOneIsIn)
{
    put("foo/old.level", "old");
    ASSERT_TRUE(WriteZipFixture(levels() + "Foo.levzip", {{"Foo/000.level", "L"}}));
    // The installed folder is found without regard to case: the archive's Foo/ matches foo/ on
    // disk.
    EXPECT_EQ(LevelManager::ExistingInstall(levels() + "Foo.levzip"), levels() + "foo/");
    const LevelManager::Install result = LevelManager::InstallArchive(levels() + "Foo.levzip");
    ASSERT_TRUE(result.ok);
    // Tells foo from Foo, which needs a file system that distinguishes case. The old folder must
    // be gone, not left beside the new one.
    EXPECT_FALSE(QFileInfo::exists(levels() + "foo"));
    EXPECT_EQ(StandInGame::readFile(levels() + "Foo/000.level"), QByteArray("L"));

    // A damaged archive leaves the folder there.
    StandInGame::writeFile(levels() + "Foo.levzip", "not a zip");
    EXPECT_FALSE(LevelManager::InstallArchive(levels() + "Foo.levzip").ok);
    EXPECT_EQ(StandInGame::readFile(levels() + "Foo/000.level"), QByteArray("L"));
}

TEST_F(LevelsTree, TapesComeFromTheTopFolderElseTheLastSubFolderAndNeverOverwrite)
{
    put("Classic/a.tape", "a");
    put("Classic/sub/b.tape", "b");
    // Classic/ has tapes both at its top and in sub/, and the top wins. In Pack/ the search has to
    // go down two levels to Zeta/, and a series without tapes gives an empty path.
    EXPECT_EQ(LevelManager::FindTapeFolder(levels() + "Classic/"), levels() + "Classic/");
    put("Pack/Sub/Zeta/c.tape", "c");
    EXPECT_EQ(LevelManager::FindTapeFolder(levels() + "Pack/"), levels() + "Pack/Sub/Zeta/");
    EXPECT_EQ(LevelManager::FindTapeFolder(levels() + "Both/"), QString());

    const QString destination = game.userFolder() + "tapes/Classic/";
    // The player's own a.tape is there before the first installation. Skipping it is no failure:
    // the call succeeds, the list of copied tapes stays empty and the file keeps its bytes. The
    // tape in sub/ isn't copied either.
    StandInGame::writeFile(destination + "a.tape", "mine");
    QStringList copied;
    ASSERT_TRUE(LevelManager::InstallTapes(levels() + "Classic/", destination, &copied).ok);
    EXPECT_EQ(copied, QStringList{});
    EXPECT_EQ(StandInGame::readFile(destination + "a.tape"), QByteArray("mine"));
    put("Classic/z.tape", "z");
    ASSERT_TRUE(LevelManager::InstallTapes(levels() + "Classic/", destination, &copied).ok);
    // Only z.tape is new to the destination, so it alone is reported, although a.tape was offered
    // again.
    EXPECT_EQ(copied, QStringList{"z.tape"});
}

}
