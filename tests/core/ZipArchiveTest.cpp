// The rules of the zip layer: safe entry paths, patterns, the listing order, and what extraction keeps.
#include "ScopedSeam.h"
#include "TempTree.h"
#include "ZipArchive.h"
#include "ZipFixture.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Checks the zip layer at two levels. SafeRelativePath, MatchesPattern and SortedListing work on
// plain strings, so tables of cases and one list cover them without an archive. The extraction and
// missing-library tests write a real archive into a TempTree with WriteZipFixture and then look at
// the files on disk. The missing-library test swaps the library path for one block, so it reads
// the archive's bytes before that block and compares them after it.
struct EntryPathCase {
    const char *name;
    const char *entry;
    const char *relative;  // "" when refused
};
void PrintTo(const EntryPathCase &c, std::ostream *os) { *os << c.name; }

class SafePaths : public ::testing::TestWithParam<EntryPathCase> {};

TEST_P(SafePaths, KeepOnlyPathsThatStayBelowTheFolder)
{
    // An empty result stands for a refusal, so a caller has to test for it before joining the path
    // to a folder.
    EXPECT_EQ(ZipArchive::SafeRelativePath(QString::fromUtf8(GetParam().entry)), QString::fromUtf8(GetParam().relative));
}

// Backslashes separate parts before the path is judged, so "a\..\..\x" is refused like its slash
// form. A drive prefix is refused even without a slash after it, as in "c:x". Dots within a longer
// name, as in "...three", are no parent step. "./" has no part left once the dot is dropped and
// gives the same empty answer as a refusal.
INSTANTIATE_TEST_SUITE_P(Entries, SafePaths, ::testing::Values(
    EntryPathCase{"PlainName", "basic.txt", "basic.txt"},
    EntryPathCase{"NestedFolderEntry", "Levels/Sub/", "Levels/Sub"},
    EntryPathCase{"BackslashesSeparate", "gfx\\big\\Rock.PCX", "gfx/big/Rock.PCX"},
    EntryPathCase{"DotAndEmptyPartsDrop", "./a//b/./c.txt", "a/b/c.txt"},
    EntryPathCase{"HiddenNamesStay", ".hidden/...three", ".hidden/...three"},
    EntryPathCase{"ParentAtTheStart", "../x", ""},
    EntryPathCase{"ParentInTheMiddle", "a/../../x", ""},
    EntryPathCase{"ParentThroughBackslash", "a\\..\\..\\x", ""},
    EntryPathCase{"Absolute", "/etc/x", ""},
    EntryPathCase{"AbsoluteThroughBackslash", "\\etc\\x", ""},
    EntryPathCase{"DriveLetter", "C:/x", ""},
    EntryPathCase{"DriveRelative", "c:x", ""},
    EntryPathCase{"NamesNothing", "./", ""}),
    [](const auto &info) { return std::string(info.param.name); });

struct PatternCase {
    const char *name;
    const char *entry, *pattern;
    bool matches;
};
void PrintTo(const PatternCase &c, std::ostream *os) { *os << c.name; }

class Patterns : public ::testing::TestWithParam<PatternCase> {};

TEST_P(Patterns, MatchAsTheZipToolDoes)
{
    const PatternCase &c = GetParam();
    EXPECT_EQ(ZipArchive::MatchesPattern(QString::fromUtf8(c.entry), QString::fromUtf8(c.pattern)), c.matches);
}

INSTANTIATE_TEST_SUITE_P(Cases, Patterns, ::testing::Values(
    PatternCase{"ExactName", "basic.txt", "basic.txt", true},
    PatternCase{"WithoutRegardToCase", "Gfx/Logo.PCX", "gfx\\logo.pcx", true},
    PatternCase{"NameAloneIsNotANestedEntry", "gfx/basic.txt", "basic.txt", false},
    PatternCase{"StarCrossesFolders", "gfx/big/rock.pcx", "*.pcx", true},
    PatternCase{"StarNeedsTheRest", "gfx/rock.pcxx", "*.pcx", false},
    PatternCase{"QuestionMarkIsOneCharacter", "a1.txt", "a?.txt", true},
    PatternCase{"QuestionMarkIsNotNothing", "a.txt", "a?.txt", false},
    PatternCase{"StarDotStarIsEverything", "levels/readme", "levels\\*.*", true},
    PatternCase{"StoredFolderTakesItsEntries", "Levels/Sub/x.level", "levels\\", true},
    PatternCase{"StoredFolderTakesItself", "Levels/", "levels/", true},
    PatternCase{"StoredFolderNotItsNamesakes", "levels2/x.level", "levels\\", false},
    PatternCase{"BacktracksOverEarlierStars", "a/b.c/d.c", "*.c/*.c", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SortedListing, FoldersDepthFirstThenFilesByExtension)
{
    const QStringList stored = {"readme",     "b/z.TXT",   "B/",         "a/",          "a/x.pcx",  "a-b/",
                                "a/sub/",     "a/y.Txt",   "sound.wav",  "a/sub/q.pcx", ".hidden",  "A.pcx"};
    // By character code "-" (45) would come before "/" (47) and put "a-b/" ahead of "a/sub/";
    // ranking "/" lowest keeps a folder together with what is below it. Extensions are compared
    // without regard to case, so "TXT" and "Txt" form one group that is then ordered by path. "B/"
    // and "b/" differ in case alone, and both are listed.
    const QStringList expected = {
        "a/", "a/sub/", "a-b/", "B/", "b/",        // folders; "b/" is only implied by b/z.TXT
        "readme",                                  // no extension
        ".hidden",                                 // the extension "hidden"
        "a/sub/q.pcx", "a/x.pcx", "A.pcx",         // one extension: by path, "/" before any character
        "a/y.Txt", "b/z.TXT", "sound.wav"};
    EXPECT_EQ(ZipArchive::SortedListing(stored), expected);
}

}

// Extraction gives back the modes and times the archive stored, the owner's use kept; an entry
// stored without them gets the ordinary ones.
TEST(ExtractMatching, RestoresStoredModesAndTimes)
{
    struct Stored {
        const char *name;
        int mode;
        qint64 mtime;
        QFile::Permissions expected;  // owner bits
    };
    // The owner gains what is needed to go on using the files: the folder stored as 0500 becomes
    // writable and the file stored as 0200 becomes readable. A read-only file stays so, as 0444
    // shows.
    const Stored stored[] = {
        {"Set/", 0750, 1000000000, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner},
        {"Set/run.sh", 0755, 1100000000, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner},
        {"Set/locked.level", 0444, 1200000000, QFile::ReadOwner},
        {"Set/hidden/", 0500, 1300000000, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner},
        {"Set/hidden/unreadable.txt", 0200, 1400000000, QFile::ReadOwner | QFile::WriteOwner},
    };
    TempTree tree;
    std::vector<ZipFixtureEntry> entries;
    for (const Stored &entry : stored)
        entries.push_back({QLatin1String(entry.name), "data", false, entry.mode, entry.mtime});
    entries.push_back({QStringLiteral("Set/plain.txt"), "data"});
    ASSERT_TRUE(WriteZipFixture(tree.at(QStringLiteral("set.zip")), entries));
    tree.mkdir(QStringLiteral("out"));
    // Taken five seconds early, so that a file time rounded down does not fall before it.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-5);
    ASSERT_TRUE(ZipArchive::ExtractMatching(tree.at(QStringLiteral("set.zip")), QStringLiteral("*"),
                                            tree.at(QStringLiteral("out")), true).ok);
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const Stored &entry : stored) {
        const QFileInfo info(tree.at(QStringLiteral("out/") + QLatin1String(entry.name)));
        // The mask drops the group and other bits, and also the User bits that Qt reports for
        // whoever runs the test.
        EXPECT_EQ(info.permissions() & owner, entry.expected) << entry.name;
        // For a folder this holds only if its time is set after its contents are written, because
        // creating a file inside moves the folder's time on.
        EXPECT_EQ(info.lastModified().toSecsSinceEpoch(), entry.mtime) << entry.name;
    }
    // The owner mask above says nothing about the rest, so group and others are checked here for
    // having no write permission either.
    EXPECT_EQ(QFileInfo(tree.at(QStringLiteral("out/Set/locked.level"))).permissions() & (QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    const QFileInfo plain(tree.at(QStringLiteral("out/Set/plain.txt")));
    EXPECT_TRUE(plain.isReadable() && plain.isWritable());
    EXPECT_GE(plain.lastModified(), start) << "no stored time: the time of writing";
}

// Without the zip library each operation fails with the reason, naming the file that was tried, and
// touches nothing: the archive keeps its bytes and no file is extracted. With it back, all works.
TEST(MissingZipLibrary, EveryOperationFailsWithTheReasonAndLeavesTheFilesAlone)
{
    TempTree tree;
    const QString archive = tree.at(QStringLiteral("set.zip"));
    ASSERT_TRUE(WriteZipFixture(archive, {{QStringLiteral("basic.txt"), "kept"}}));
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Kept for the comparison after the block, which shows that the failed add and delete left the
    // archive unchanged.
    const QByteArray before = file.readAll();
    file.close();
    tree.mkdir(QStringLiteral("out"));
    const QString missing = tree.at(QStringLiteral("libzip-missing.so.4"));
    {
        const ScopedSeam library(TheProcessState().seams.zipLibrary, missing);
        QStringList names;
        QByteArray data;
        // A braced list is evaluated from left to right, so the calls run in this order while the
        // library path is swapped. The last one names an archive that does not exist yet and must
        // fail without creating it.
        const ZipArchive::Result results[] = {
            ZipArchive::ListEntries(archive, names),
            ZipArchive::ReadEntry(archive, QStringLiteral("basic.txt"), data),
            ZipArchive::ExtractMatching(archive, QStringLiteral("*"), tree.at(QStringLiteral("out")), true),
            ZipArchive::AddData(archive, "new", QStringLiteral("new.txt")),
            ZipArchive::DeleteEntry(archive, QStringLiteral("basic.txt")),
            ZipArchive::AddData(tree.at(QStringLiteral("fresh.zip")), "new", QStringLiteral("new.txt")),
        };
        for (const ZipArchive::Result &r : results) {
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.reason.contains(QStringLiteral("zip library")) && r.reason.contains(missing)) << qPrintable(r.reason);
        }
        // The failed calls must leave the output arguments empty too.
        EXPECT_TRUE(names.isEmpty());
        EXPECT_TRUE(data.isEmpty());
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_TRUE(QDir(tree.at(QStringLiteral("out"))).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(tree.at(QStringLiteral("fresh.zip"))));
    QByteArray data;
    // The same call failed inside the block, so the failure is not remembered once the path is
    // restored. Finding the entry also shows that DeleteEntry removed nothing.
    EXPECT_TRUE(ZipArchive::ReadEntry(archive, QStringLiteral("basic.txt"), data).ok);
    EXPECT_EQ(data, "kept");
}
