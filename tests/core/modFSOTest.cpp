// File-system helpers: path parts, case-blind lookup, copies, moves, deletions and attributes.
#include "AppPaths.h"
#include "MiscFunctions.h"
#include "TempTree.h"
#include "modFSO.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Pure path parts, in their Linux form; "\" is accepted as a separator on input.
struct PathCase {
    const char *name;
    // The helper under test, so one table can cover several functions.
    std::function<QString(const QString &)> part;
    const char *input;
    const char *expected;
};
// Gives GoogleTest a readable name to print in place of the bytes of the struct.
void PrintTo(const PathCase &c, std::ostream *os) { *os << c.name; }

class PathParts : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathParts, GiveThePartInLinuxForm)
{
    EXPECT_EQ(GetParam().part(QString::fromUtf8(GetParam().input)), QString::fromUtf8(GetParam().expected));
}

// These wrappers bring the helpers to the one-argument form that the table stores, fixing the
// optional flags on the way.
QString lastFolder(const QString &p) { return modFSO::GetLastFolderName(p); }
QString folderPart(const QString &p) { return MiscFunctions::GetFolderPart(p); }
QString fileName(const QString &p) { return modFSO::GetFileName(p); }
// With true the name keeps its real case; the plain call above lower-cases it.
QString fileNameKept(const QString &p) { return modFSO::GetFileName(p, true); }
QString baseName(const QString &p) { return modFSO::GetBaseName(p, false); }
QString baseNameKept(const QString &p) { return modFSO::GetBaseName(p, true); }
QString extension(const QString &p) { return modFSO::GetExtension(p); }
QString parent(const QString &p) { return modFSO::GetParentFolder(p, false); }
QString parentKept(const QString &p) { return modFSO::GetParentFolder(p, true); }
// AddBackslash and StripBackslash change their argument in place, so the wrappers work on a copy
// and return it.
QString added(const QString &p) { QString s = p; modFSO::AddBackslash(s); return s; }
QString stripped(const QString &p) { QString s = p; modFSO::StripBackslash(s); return s; }

// The last folder is the name of the parent, even when the path is itself a folder: "/games/rnd/"
// first loses its slash, then "rnd", and gives "games". The folder part instead keeps everything
// up to the last separator, so "/home/me/Game/" comes back whole. Both separators count on input,
// and "/a/b\007.level" has the file name "007.level". Only the last extension is dropped from a
// base name: "Graphics.Info.CONF" gives "graphics.info".
INSTANTIATE_TEST_SUITE_P(Cases, PathParts, ::testing::Values(
    PathCase{"LastFolderOfAFile", lastFolder, "/games/Rnd/levels.txt", "rnd"},
    PathCase{"LastFolderIgnoresATrailingSlash", lastFolder, "/games/rnd/", "games"},
    PathCase{"LastFolderOfAFolder", lastFolder, "/games/rnd", "games"},
    PathCase{"LastFolderDirectlyUnderTheRootIsTheRoot", lastFolder, "/games", "/"},
    PathCase{"LastFolderOfABareNameIsTheName", lastFolder, "Levels.TXT", "levels.txt"},
    PathCase{"LastFolderWithBackslashes", lastFolder, "games\\RND\\x.conf", "rnd"},
    PathCase{"FolderPartOfABareNameIsEmpty", folderPart, "graphicsinfo.conf", ""},
    PathCase{"FolderPartOfAFolderIsItself", folderPart, "/home/me/Game/", "/home/me/Game/"},
    PathCase{"FolderPartWithBackslashes", folderPart, "levels\\Mine\\001.level", "levels/Mine/"},
    PathCase{"FolderPartWithBothSeparators", folderPart, "/a/b\\007.level", "/a/b/"},
    PathCase{"FileNameLowerCased", fileName, "/a/Graphics.CONF", "graphics.conf"},
    PathCase{"FileNameInRealCase", fileNameKept, "/a/Graphics.CONF", "Graphics.CONF"},
    PathCase{"FileNameAfterEitherSeparator", fileNameKept, "/a/b\\007.level", "007.level"},
    PathCase{"FileNameOfABareNameIsTheName", fileNameKept, "007.level", "007.level"},
    PathCase{"FileNameOfAFolderWithSlash", fileName, "/a/Levels/", "levels"},
    PathCase{"FileNameOfTheRootIsEmpty", fileName, "/", ""},
    PathCase{"BaseNameDropsTheLastExtension", baseName, "/a/Graphics.Info.CONF", "graphics.info"},
    PathCase{"BaseNameInRealCase", baseNameKept, "c:\\My Game\\Sound.WAV", "Sound"},
    PathCase{"ExtensionWithoutTheDot", extension, "/a/b.Level", "level"},
    PathCase{"ExtensionIgnoresDotsInFolders", extension, "/a.b/Makefile", ""},
    PathCase{"ParentLowerCased", parent, "/Home/Game/x.conf", "/home/game"},
    PathCase{"ParentInRealCase", parentKept, "/Home/Game/", "/Home"},
    PathCase{"ParentUnderTheRootIsTheRoot", parentKept, "/x", "/"},
    PathCase{"ParentOfTheRootIsEmpty", parentKept, "/", ""},
    PathCase{"ParentOfABareNameIsEmpty", parentKept, "x.conf", ""},
    PathCase{"AddBackslashToAnEmptyPath", added, "", "/"},
    PathCase{"AddBackslashAppendsOnce", added, "/a/b", "/a/b/"},
    PathCase{"AddBackslashTakesBackslashes", added, "a\\b\\", "a/b/"},
    PathCase{"StripBackslashDropsOne", stripped, "/a/b/", "/a/b"},
    PathCase{"StripBackslashTakesBackslashes", stripped, "a\\b\\", "a/b"},
    PathCase{"StripBackslashLeavesAFile", stripped, "/a/b", "/a/b"}),
    [](const auto &info) { return std::string(info.param.name); });

struct WildcardCase {
    const char *name, *text, *pattern;
    bool matches;
};
void PrintTo(const WildcardCase &c, std::ostream *os) { *os << c.name; }

class Wildcards : public ::testing::TestWithParam<WildcardCase> {};

// The pattern has to cover the whole name, and letter case is ignored.
TEST_P(Wildcards, MatchLikeTheWindowsSearch)
{
    EXPECT_EQ(modFSO::MatchesWildcard(QString::fromUtf8(GetParam().text), QString::fromUtf8(GetParam().pattern)),
              GetParam().matches);
}

// "*.*" takes names without a dot too. In "a.b.conf.bak" the star can reach ".conf", but ".bak" is
// left over, so "*.conf" fails. For "level*1*.level" the first star takes "_00" and the second
// "_x".
INSTANTIATE_TEST_SUITE_P(Cases, Wildcards, ::testing::Values(
    WildcardCase{"StarDotStarMatchesANameWithoutDot", "Makefile", "*.*", true},
    WildcardCase{"ExtensionWithoutRegardToCase", "Graphics.CONF", "*.conf", true},
    WildcardCase{"StarBacktracks", "a.b.conf.bak", "*.conf", false},
    WildcardCase{"StarsInTheMiddle", "level_001_x.level", "level*1*.level", true},
    WildcardCase{"QuestionMarkIsOneCharacter", "abc", "a?c", true},
    WildcardCase{"QuestionMarkNeedsACharacter", "ac", "a?c", false},
    WildcardCase{"ExactName", "x.txt", "X.TXT", true},
    WildcardCase{"EmptyPatternMatchesNothing", "x", "", false}),
    [](const auto &info) { return std::string(info.param.name); });

class FileSystem : public ::testing::Test {
protected:
    TempTree tree;
    // For the tests that change the current folder, which belongs to the whole process. Declared
    // after the tree, it is destroyed before the tree is.
    CurrentFolderGuard cwd;
};

TEST_F(FileSystem, FindIgnoringCaseResolvesEveryPartToItsRealCase)
{
    // The mixed case matters: the lookups below spell these parts differently and must get this
    // spelling back.
    tree.write(QStringLiteral("Levels/Mine/001.Level"), "x");
    EXPECT_EQ(modFSO::FindIgnoringCase(tree.at(QStringLiteral("levels/MINE/001.level"))),
              tree.at(QStringLiteral("Levels/Mine/001.Level")));
    // Backslashes come back as "/", and a trailing separator is kept.
    EXPECT_EQ(modFSO::FindIgnoringCase(tree.at(QStringLiteral("LEVELS\\mine\\"))), tree.at(QStringLiteral("Levels/Mine/")));
    EXPECT_EQ(modFSO::FindIgnoringCase(tree.at(QStringLiteral("Levels/Mine/001.Level"))),
              tree.at(QStringLiteral("Levels/Mine/001.Level")));
    // One part that can't be found makes the whole result empty; no partly resolved path is
    // returned.
    EXPECT_EQ(modFSO::FindIgnoringCase(tree.at(QStringLiteral("levels/mine/002.level"))), QString());
    // A file in the middle of the path can't be entered, so this fails like a missing part.
    EXPECT_EQ(modFSO::FindIgnoringCase(tree.at(QStringLiteral("levels/mine/001.level/x"))), QString());
    QDir::setCurrent(tree.path());
    // A relative path is looked up from the current folder and stays relative in the answer.
    EXPECT_EQ(modFSO::FindIgnoringCase(QStringLiteral("LEVELS/mine")), QStringLiteral("Levels/Mine"));
}

TEST_F(FileSystem, FindIgnoringCasePrefersTheExactNameThenTheFirstByName)
{
    // Two names that differ only in case, which a case-sensitive file system allows.
    tree.write(QStringLiteral("a/Read.me"), "1");
    tree.write(QStringLiteral("a/READ.ME"), "2");
    EXPECT_EQ(modFSO::FindIgnoringCase(tree.at(QStringLiteral("a/READ.ME"))), tree.at(QStringLiteral("a/READ.ME")));
    // Neither name matches exactly, so the order by name decides: "READ.ME" comes before "Read.me"
    // because capitals sort before small letters.
    EXPECT_EQ(modFSO::FindIgnoringCase(tree.at(QStringLiteral("a/read.me"))), tree.at(QStringLiteral("a/READ.ME")));
}

TEST_F(FileSystem, CreateFolderMakesOneLevelAndKeepsTheRoot)
{
    // The trailing backslash is taken as a separator and does not become part of the name.
    EXPECT_TRUE(modFSO::CreateFolderFSO(tree.at(QStringLiteral("New\\"))));
    EXPECT_TRUE(modFSO::FolderExists(tree.at(QStringLiteral("New"))));
    // An existing folder counts as a failure, so false does not mean that the folder is absent.
    EXPECT_FALSE(modFSO::CreateFolderFSO(tree.at(QStringLiteral("New/"))));
    EXPECT_FALSE(modFSO::CreateFolderFSO(tree.at(QStringLiteral("no/such/parent"))));
    // The missing parents were not made either; a refused call leaves nothing behind.
    EXPECT_FALSE(tree.exists(QStringLiteral("no")));
    EXPECT_FALSE(modFSO::CreateFolderFSO(QStringLiteral("/")));
    EXPECT_FALSE(modFSO::CreateFolderFSO(QString()));
}

TEST_F(FileSystem, CopyFileOverwritesOnlyWhenAskedAndNeverAReadOnlyFile)
{
    tree.write(QStringLiteral("a.txt"), "new");
    // Longer than the new contents, so bytes left over from the old file would show in the
    // comparison after the overwrite.
    tree.write(QStringLiteral("b.txt"), "old and longer");
    EXPECT_FALSE(modFSO::CopyFileFSO(tree.at(QStringLiteral("a.txt")), tree.at(QStringLiteral("b.txt")), false));
    EXPECT_EQ(tree.read(QStringLiteral("b.txt")), QByteArray("old and longer"));
    EXPECT_TRUE(modFSO::CopyFileFSO(tree.at(QStringLiteral("a.txt")), tree.at(QStringLiteral("b.txt")), true));
    EXPECT_EQ(tree.read(QStringLiteral("b.txt")), QByteArray("new"));
    tree.write(QStringLiteral("c.txt"), "kept");
    tree.makeReadOnly(QStringLiteral("c.txt"));
    // The overwrite flag does not reach past the read-only state; the target keeps its contents.
    EXPECT_FALSE(modFSO::CopyFileFSO(tree.at(QStringLiteral("a.txt")), tree.at(QStringLiteral("c.txt")), true));
    EXPECT_EQ(tree.read(QStringLiteral("c.txt")), QByteArray("kept"));
    // Source and target are the same file, which is refused even with overwriting allowed; opening
    // it for writing would empty the source.
    EXPECT_FALSE(modFSO::CopyFileFSO(tree.at(QStringLiteral("a.txt")), tree.at(QStringLiteral("a.txt")), true));
    EXPECT_FALSE(modFSO::CopyFileFSO(tree.at(QStringLiteral("missing.txt")), tree.at(QStringLiteral("d.txt")), true));
    // A failed copy must not leave an empty target.
    EXPECT_FALSE(tree.exists(QStringLiteral("d.txt")));
}

TEST_F(FileSystem, CopyFileIntoAFolderNeedsTheTrailingSeparator)
{
    tree.write(QStringLiteral("Sound.WAV"), "riff");
    tree.mkdir(QStringLiteral("sounds"));
    // Without the separator the target is taken as a file name, and a folder already stands there.
    EXPECT_FALSE(modFSO::CopyFileFSO(tree.at(QStringLiteral("Sound.WAV")), tree.at(QStringLiteral("sounds")), true));
    // The separator makes it a folder, and the file goes in under its own name in its real case.
    EXPECT_TRUE(modFSO::CopyFileFSO(tree.at(QStringLiteral("Sound.WAV")), tree.at(QStringLiteral("sounds\\")), false));
    EXPECT_EQ(tree.read(QStringLiteral("sounds/Sound.WAV")), QByteArray("riff"));
}

TEST_F(FileSystem, WildcardCopyChecksEveryTargetBeforeCopyingAny)
{
    tree.write(QStringLiteral("src/a.conf"), "a");
    tree.write(QStringLiteral("src/B.CONF"), "b");
    tree.write(QStringLiteral("src/c.txt"), "c");
    // The one collision: a.conf has a free target, B.CONF does not.
    tree.write(QStringLiteral("dst/B.CONF"), "old");
    EXPECT_FALSE(modFSO::CopyFileFSO(tree.at(QStringLiteral("src/*.conf")), tree.at(QStringLiteral("dst")), false));
    // Finding no a.conf shows that the collision with B.CONF was noticed before the first copy.
    EXPECT_FALSE(tree.exists(QStringLiteral("dst/a.conf")));
    // With a wildcard source the target is a folder even without a trailing separator, and
    // "*.conf" picks up B.CONF as well.
    EXPECT_TRUE(modFSO::CopyFileFSO(tree.at(QStringLiteral("src/*.conf")), tree.at(QStringLiteral("dst")), true));
    EXPECT_EQ(tree.read(QStringLiteral("dst/a.conf")), QByteArray("a"));
    EXPECT_EQ(tree.read(QStringLiteral("dst/B.CONF")), QByteArray("b"));
    EXPECT_FALSE(tree.exists(QStringLiteral("dst/c.txt")));
    // A pattern that matches nothing is a failure, not an empty success.
    EXPECT_FALSE(modFSO::CopyFileFSO(tree.at(QStringLiteral("src/*.none")), tree.at(QStringLiteral("dst")), true));
}

TEST_F(FileSystem, MoveFileNeverReplacesAndKeepsBothOnRefusal)
{
    tree.write(QStringLiteral("a.txt"), "a");
    tree.write(QStringLiteral("b.txt"), "b");
    EXPECT_FALSE(modFSO::MoveFileFSO(tree.at(QStringLiteral("a.txt")), tree.at(QStringLiteral("b.txt"))));
    EXPECT_EQ(tree.read(QStringLiteral("a.txt")), QByteArray("a"));
    EXPECT_EQ(tree.read(QStringLiteral("b.txt")), QByteArray("b"));
    // A change of case alone is a real move here, because the two spellings are different names.
    EXPECT_TRUE(modFSO::MoveFileFSO(tree.at(QStringLiteral("a.txt")), tree.at(QStringLiteral("A.TXT"))));
    EXPECT_EQ(tree.read(QStringLiteral("A.TXT")), QByteArray("a"));
    EXPECT_FALSE(tree.exists(QStringLiteral("a.txt")));
    tree.mkdir(QStringLiteral("into"));
    // The pattern ignores case and takes both A.TXT and b.txt; the files keep their names in the
    // folder.
    EXPECT_TRUE(modFSO::MoveFileFSO(tree.at(QStringLiteral("*.TXT")), tree.at(QStringLiteral("into"))));
    EXPECT_EQ(tree.read(QStringLiteral("into/A.TXT")), QByteArray("a"));
    EXPECT_EQ(tree.read(QStringLiteral("into/b.txt")), QByteArray("b"));
}

TEST_F(FileSystem, DeleteFileNeedsForceForAReadOnlyFile)
{
    tree.write(QStringLiteral("ro.txt"), "x");
    tree.makeReadOnly(QStringLiteral("ro.txt"));
    EXPECT_FALSE(modFSO::DeleteFileFSO(tree.at(QStringLiteral("ro.txt")), false));
    EXPECT_TRUE(tree.exists(QStringLiteral("ro.txt")));
    EXPECT_TRUE(modFSO::DeleteFileFSO(tree.at(QStringLiteral("ro.txt")), true));
    EXPECT_FALSE(tree.exists(QStringLiteral("ro.txt")));
    // Force does not turn a missing file into a success.
    EXPECT_FALSE(modFSO::DeleteFileFSO(tree.at(QStringLiteral("ro.txt")), true));
    tree.mkdir(QStringLiteral("folder"));
    // Folders are left to DeleteFolderFSO; this call refuses them even with force.
    EXPECT_FALSE(modFSO::DeleteFileFSO(tree.at(QStringLiteral("folder")), true));
    EXPECT_TRUE(tree.exists(QStringLiteral("folder")));
}

TEST_F(FileSystem, CopyFolderMergesATreeWithHiddenAndCaseMixedNames)
{
    tree.write(QStringLiteral("Game/Graphics/gfx.PCX"), "pcx");
    tree.write(QStringLiteral("Game/.hidden/Note"), "n");
    // A folder without files, which a copy that walked over files alone would lose.
    tree.mkdir(QStringLiteral("Game/Empty"));
    // Already in the target, to show that copying merges into a folder and does not replace it.
    tree.write(QStringLiteral("Copy/keep.txt"), "k");
    // Overwriting is off, yet this succeeds: the target folder exists but none of its files
    // collide. The contents land directly in Copy, not in Copy/Game.
    EXPECT_TRUE(modFSO::CopyFolderFSO(tree.at(QStringLiteral("Game\\")), tree.at(QStringLiteral("Copy\\")), false));
    EXPECT_EQ(tree.read(QStringLiteral("Copy/Graphics/gfx.PCX")), QByteArray("pcx"));
    EXPECT_EQ(tree.read(QStringLiteral("Copy/.hidden/Note")), QByteArray("n"));
    EXPECT_TRUE(modFSO::FolderExists(tree.at(QStringLiteral("Copy/Empty"))));
    EXPECT_EQ(tree.read(QStringLiteral("Copy/keep.txt")), QByteArray("k"));
    // Here the target doesn't exist yet and is created.
    EXPECT_TRUE(modFSO::CopyFolderFSO(tree.at(QStringLiteral("Game")), tree.at(QStringLiteral("New/")), false));
    EXPECT_EQ(tree.read(QStringLiteral("New/Graphics/gfx.PCX")), QByteArray("pcx"));
}

TEST_F(FileSystem, CopyFolderRefusesCollisionsAndItselfBeforeCopyingAnything)
{
    tree.write(QStringLiteral("src/a.txt"), "a");
    tree.write(QStringLiteral("src/sub/b.txt"), "b");
    // The collision sits one level down, so a check of the top level alone would miss it.
    tree.write(QStringLiteral("dst/sub/b.txt"), "old");
    EXPECT_FALSE(modFSO::CopyFolderFSO(tree.at(QStringLiteral("src")), tree.at(QStringLiteral("dst")), false));
    // a.txt had a free target, so its absence shows that the whole tree was checked before copying
    // began.
    EXPECT_FALSE(tree.exists(QStringLiteral("dst/a.txt")));
    EXPECT_TRUE(modFSO::CopyFolderFSO(tree.at(QStringLiteral("src")), tree.at(QStringLiteral("dst")), true));
    EXPECT_EQ(tree.read(QStringLiteral("dst/sub/b.txt")), QByteArray("b"));
    // A target inside the source would keep feeding the copy with its own output, so it is refused
    // whatever the flag says.
    EXPECT_FALSE(modFSO::CopyFolderFSO(tree.at(QStringLiteral("src")), tree.at(QStringLiteral("src/sub/inner")), true));
    EXPECT_FALSE(tree.exists(QStringLiteral("src/sub/inner")));
    EXPECT_FALSE(modFSO::CopyFolderFSO(tree.at(QStringLiteral("missing")), tree.at(QStringLiteral("x")), true));
}

TEST_F(FileSystem, MoveFolderRenamesButNeverOntoAnExistingPath)
{
    tree.write(QStringLiteral("old/f.txt"), "f");
    tree.mkdir(QStringLiteral("taken"));
    // The target is an empty folder and still blocks the move; the source is not moved into it
    // either.
    EXPECT_FALSE(modFSO::MoveFolderFSO(tree.at(QStringLiteral("old")), tree.at(QStringLiteral("taken"))));
    // A folder can't become its own child.
    EXPECT_FALSE(modFSO::MoveFolderFSO(tree.at(QStringLiteral("old")), tree.at(QStringLiteral("old/inside"))));
    EXPECT_TRUE(modFSO::MoveFolderFSO(tree.at(QStringLiteral("old\\")), tree.at(QStringLiteral("New\\"))));
    EXPECT_EQ(tree.read(QStringLiteral("New/f.txt")), QByteArray("f"));
    EXPECT_FALSE(tree.exists(QStringLiteral("old")));
}

TEST_F(FileSystem, DeleteFolderNeedsForceForReadOnlyContents)
{
    tree.write(QStringLiteral("del/sub/ro.txt"), "x");
    tree.makeReadOnly(QStringLiteral("del/sub/ro.txt"));
    // On Linux the write permission of a folder governs removing what is in it, so a forced delete
    // has to deal with sub as well as with the file.
    tree.makeReadOnly(QStringLiteral("del/sub"));
    EXPECT_FALSE(modFSO::DeleteFolderFSO(tree.at(QStringLiteral("del/")), false));
    // The refused call left the read-only file in place.
    EXPECT_TRUE(tree.exists(QStringLiteral("del/sub/ro.txt")));
    EXPECT_TRUE(modFSO::DeleteFolderFSO(tree.at(QStringLiteral("del/")), true));
    EXPECT_FALSE(tree.exists(QStringLiteral("del")));
    EXPECT_FALSE(modFSO::DeleteFolderFSO(tree.at(QStringLiteral("del")), true));
}

TEST_F(FileSystem, DeleteFolderRemovesALinkButNotWhatItPointsTo)
{
    tree.write(QStringLiteral("target/keep.txt"), "k");
    // The first argument is what the link points to, the second is the link itself.
    ASSERT_TRUE(QFile::link(tree.at(QStringLiteral("target")), tree.at(QStringLiteral("link"))));
    EXPECT_TRUE(modFSO::DeleteFolderFSO(tree.at(QStringLiteral("link")), true));
    // Asks about the link itself, since exists() follows a link and would answer for its target.
    EXPECT_FALSE(QFileInfo(tree.at(QStringLiteral("link"))).isSymLink());
    // Following the link while deleting would have emptied this folder.
    EXPECT_EQ(tree.read(QStringLiteral("target/keep.txt")), QByteArray("k"));
}

struct AttributeCase {
    const char *name;
    const char *path;       // created: a folder when it ends in "/"
    bool readOnly;
    // The letters come in the order R, H, D; N stands alone for a file with none of them.
    const char *expected;
};
void PrintTo(const AttributeCase &c, std::ostream *os) { *os << c.name; }

// A tree of its own for each case, so permissions set in one can't disturb the next.
class Attributes : public ::testing::TestWithParam<AttributeCase> {
protected:
    TempTree tree;
};

TEST_P(Attributes, MapTheLinuxFormToLetters)
{
    const QString path = QString::fromUtf8(GetParam().path);
    // The ending of the path decides what is made: a folder for "/", otherwise a file, and nothing
    // for an empty path.
    if (path.endsWith(u'/'))
        tree.mkdir(path);
    else if (!path.isEmpty())
        tree.write(path, "x");
    if (GetParam().readOnly)
        tree.makeReadOnly(path);
    // An empty path asks about a name that was not created, since the tree itself does exist.
    const QString asked = path.isEmpty() ? tree.at(QStringLiteral("missing")) : tree.at(path);
    EXPECT_EQ(modFSO::GetAttributesText(asked), QString::fromUtf8(GetParam().expected));
}

// Hidden means a leading dot in the name, and the slash in ".git/" must not stop the dot from
// being seen. A missing path gives an empty text, so it can be told from the "N" of a plain file.
INSTANTIATE_TEST_SUITE_P(Cases, Attributes, ::testing::Values(
    AttributeCase{"PlainFile", "a.txt", false, "N"},
    AttributeCase{"ReadOnlyFile", "a.txt", true, "R"},
    AttributeCase{"HiddenFile", ".a", false, "H"},
    AttributeCase{"ReadOnlyHiddenFile", ".a", true, "RH"},
    AttributeCase{"Folder", "sub/", false, "D"},
    AttributeCase{"HiddenFolderWithSlash", ".git/", false, "HD"},
    AttributeCase{"MissingPathHasNoLetters", "", false, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FileSystem, SetAttributesTurnsReadOnlyOnAndOff)
{
    tree.write(QStringLiteral("a.txt"), "x");
    const QString path = tree.at(QStringLiteral("a.txt"));
    // Letters count in either case. The h and a are accepted without effect: the text read back is
    // just "R", as hiding depends on the name here.
    EXPECT_TRUE(modFSO::SetAttributesFromText(path, QStringLiteral("Rha")));
    EXPECT_EQ(modFSO::GetAttributesText(path), QStringLiteral("R"));
    // Read-only must hold for the group and others too, not just for the owner.
    EXPECT_FALSE(QFileInfo(path).permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther));
    // Leaving out the r is what turns read-only off; there is no separate letter for it.
    EXPECT_TRUE(modFSO::SetAttributesFromText(path, QStringLiteral("an")));
    EXPECT_EQ(modFSO::GetAttributesText(path), QStringLiteral("N"));
    EXPECT_FALSE(modFSO::SetAttributesFromText(tree.at(QStringLiteral("missing")), QStringLiteral("r")));
    // Setting attributes must not create the file it was asked about.
    EXPECT_FALSE(tree.exists(QStringLiteral("missing")));
}

TEST_F(FileSystem, AbsolutePathKeepsItsRealCase)
{
    tree.mkdir(QStringLiteral("Work/Sub"));
    QDir::setCurrent(tree.at(QStringLiteral("Work")));
    // "Sub" and ".." cancel out, leaving the current folder. File.TXT was not created, so its case
    // can come only from the argument.
    EXPECT_EQ(modFSO::GetAbsolutePath(QStringLiteral("Sub\\..\\File.TXT")),
              QDir::cleanPath(tree.at(QStringLiteral("Work/File.TXT"))));
}

TEST(SystemFolders, TempFolderIsTheProcessesOwnInItsRealCase)
{
    const QString folder = modFSO::GetTempFolder();
    EXPECT_EQ(folder, PrivateTempFolder());
    EXPECT_TRUE(folder.endsWith(u'/'));
    EXPECT_TRUE(modFSO::FolderExists(folder));
    // The name is "rad", five small hex digits and ".tmp", such as "rad0a1b2.tmp"; the anchors
    // rule out a folder in front.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^rad[0-9a-f]{5}\\.tmp$")).match(modFSO::GetTempName()).hasMatch());
}

// The private folder goes where TMPDIR says only when files can be made there; otherwise into the
// system's folder, never the root that an unusable TMPDIR once gave.
TEST(SystemFolders, AnUnusableTmpdirFallsBackToTheSystemsFolder)
{
    TempTree tree;
    tree.mkdir(QStringLiteral("tmp"));
    // Exists but is a file, so a test for existence alone would wrongly accept it.
    tree.write(QStringLiteral("plain"), "x");
    const struct {
        QString named;
        QString expected;
    } cases[] = {
        {tree.at(QStringLiteral("tmp")), QDir::cleanPath(tree.at(QStringLiteral("tmp")))},
        {tree.at(QStringLiteral("tmp/")), QDir::cleanPath(tree.at(QStringLiteral("tmp")))},
        {tree.at(QStringLiteral("missing")), QStringLiteral("/tmp")},
        {tree.at(QStringLiteral("plain")), QStringLiteral("/tmp")},
        {QStringLiteral("relative/tmp"), QStringLiteral("/tmp")},
        {QString(), QStringLiteral("/tmp")},
    };
    // The first two cases differ by a trailing slash and give the same folder without it. The
    // missing folder, the plain file, the relative path and the empty value fall back to /tmp; a
    // relative path would change its meaning with the current folder.
    for (const auto &c : cases)
        EXPECT_EQ(UsableTempFolder(c.named), c.expected) << qPrintable(c.named);
}

TEST(SystemFolders, DocumentsAreTheHomeFolderAndWindowsFoldersDoNotExist)
{
    // Documents map to the home folder itself, not to a folder inside it.
    EXPECT_EQ(modFSO::GetSpecialFolder(modFSO::SpecialFolderDocuments), QDir::cleanPath(QDir::homePath()));
    // An empty path tells the caller that there is no such folder on this system.
    EXPECT_EQ(modFSO::GetSpecialFolder(modFSO::SpecialFolderWindows), QString());
    EXPECT_EQ(modFSO::GetSpecialFolder(modFSO::SpecialFolderSystem), QString());
}

}
