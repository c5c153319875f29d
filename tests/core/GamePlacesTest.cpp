// The game's folders: its own, the user folder it keeps per user, and which of them takes a new series.
#include "GamePlaces.h"

#include "ProcessState.h"
#include "ScopedSeam.h"
#include "TestProgramFolder.h"
#include "AppGlobals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives each test a home and a game folder inside a temporary tree and points HOME at that home,
// so that the real user folder is never touched. HOME belongs to the whole process, hence the
// saved value.
class GamePlacesTest : public ::testing::Test {
protected:
    // The old HOME is read in the initialiser, before the body overwrites it.
    GamePlacesTest() : m_oldHome(qgetenv("HOME"))
    {
        g.AppFolder = program.path();
        g.DataFolder = program.dataPath();
        g.RavGfxFolder = QStringLiteral("graphics/");
        g.RavSfxFolder = QStringLiteral("sounds/");
        home = tree.path() + QStringLiteral("/home");
        game = tree.path() + QStringLiteral("/usr/games/rnd/");
        // Only the home is made. The game's folder and program are just paths at this point, so a
        // test that needs a folder to exist has to call makeFolders.
        QDir().mkpath(home);
        qputenv("HOME", QFile::encodeName(home));
        g.RndExePath = game + QStringLiteral("rocksndiamonds");
        g.RndLevelsFolder = game + QStringLiteral("levels/");
    }
    // The body runs before the members are destroyed, so HOME stops naming the temporary tree
    // before QTemporaryDir removes it.
    ~GamePlacesTest() override { qputenv("HOME", m_oldHome); }

    void makeFolders(const QStringList &folders) const
    {
        for (const QString &folder : folders)
            QDir().mkpath(folder);
    }

    TestProgramFolder program;
    QTemporaryDir tree;
    AppGlobals g;
    QString home, game;

private:
    QByteArray m_oldHome;
};

TEST_F(GamePlacesTest, TheUserFolderIsTheHomesPerUserFolderUnlessTheGameNamesAnother)
{
    EXPECT_EQ(GamePlaces::UserFolder(g), home + "/.rocksndiamonds/");
    EXPECT_EQ(GamePlaces::SetupFile(g), home + "/.rocksndiamonds/levelsetup.conf");
    EXPECT_EQ(GamePlaces::TapesFolder(g), home + "/.rocksndiamonds/tapes/");
    // Known without a game too: the Level Manager's first visit and the dialogs' places need it.
    g.RndExePath.clear();
    EXPECT_EQ(GamePlaces::UserFolder(g), home + "/.rocksndiamonds/");
    // With no path to the game there is no folder to derive, and the answer is an empty string,
    // not a relative path.
    EXPECT_EQ(GamePlaces::DataFolder(g), QString());

    // A relative name in the ini is taken from the home. The same g must see each rewrite of the
    // file, so the folder can't be remembered from an earlier call.
    program.write("data/compat.ini", "[RND Compatibility]\nRavMyDocsRND1=.rnd-test/\nFileNameCheck5=levels/\n");
    EXPECT_EQ(GamePlaces::UserFolder(g), home + "/.rnd-test/");
    // An absolute path is used as it stands, not put under the home, and the missing slash at its
    // end is added.
    program.write("data/compat.ini", "[RND Compatibility]\nRavMyDocsRND1=" + tree.path().toUtf8() + "/elsewhere\n");
    EXPECT_EQ(GamePlaces::UserFolder(g), tree.path() + "/elsewhere/");

    // Without HOME the game takes the account's home folder.
    program.write("data/compat.ini", "[RND Compatibility]\n");
    // The account's home differs from machine to machine, so only the ending of the path can be
    // checked. The destructor sets HOME again for later tests.
    qunsetenv("HOME");
    EXPECT_FALSE(GamePlaces::HomeFolder().isEmpty());
    EXPECT_TRUE(GamePlaces::UserFolder(g).endsWith("/.rocksndiamonds/"));
}

TEST_F(GamePlacesTest, EachKindIsReadFromTheGamesFolderFirstThenTheUsersThatExist)
{
    const QString user = home + "/.rocksndiamonds/";
    struct Row {
        GamePlaces::Kind kind;
        QString game, user;
    };
    const Row rows[] = {
        {GamePlaces::Kind::Levels, game + "levels/", user + "levels/"},
        {GamePlaces::Kind::Graphics, game + "graphics/", user + "graphics/"},
        {GamePlaces::Kind::Sounds, game + "sounds/", user + "sounds/"},
        {GamePlaces::Kind::Music, game + "music/", user + "music/"},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(GamePlaces::GameFolderOf(g, g, row.kind), row.game);
        EXPECT_EQ(GamePlaces::UserFolderOf(g, g, row.kind), row.user);
        EXPECT_EQ(GamePlaces::FoldersOf(g, g, row.kind), QStringList()) << row.game.toStdString();
        // The user's folder is made before the game's, so the last check shows that the list goes
        // by rank, game first, and not by age. Before either exists the list is empty.
        makeFolders({row.user});
        EXPECT_EQ(GamePlaces::FoldersOf(g, g, row.kind), QStringList{row.user});
        makeFolders({row.game});
        EXPECT_EQ(GamePlaces::FoldersOf(g, g, row.kind), (QStringList{row.game, row.user}));
    }
}

// The game installed for every user: a new series goes to the user folder, with the reason; a game in
// the user's own home keeps its levels folder.
TEST_F(GamePlacesTest, ANewSeriesGoesWhereTheUserCanWrite)
{
    makeFolders({game + "levels"});
    QString why;
    {
        // The replaced check refuses every path under the game's folder, which works even for
        // root. It lasts to the end of this block; the calls after it get the real answer for the
        // temporary tree, where the levels folder can be written.
        ScopedSeam readOnlyGame(TheProcessState().seams.folderWritable,
                                [this](const QString &folder) { return !folder.startsWith(game); });
        EXPECT_EQ(GamePlaces::LevelsFolderForNew(g, g, &why), home + "/.rocksndiamonds/levels/");
        EXPECT_TRUE(why.contains(game + "levels/")) << why.toStdString();
        EXPECT_TRUE(why.contains("read-only")) << why.toStdString();
        EXPECT_FALSE(why.contains(u'\n'));
        EXPECT_TRUE(GamePlaces::WhyNotWritable(game + "levels/").contains(game + "levels/"));
        EXPECT_EQ(GamePlaces::WhyNotWritable(home + "/.rocksndiamonds/levels/"), QString());
    }
    EXPECT_EQ(GamePlaces::LevelsFolderForNew(g, g, &why), game + "levels/");
    // The refusal above left a reason in this string, so the check shows that a successful call
    // clears it.
    EXPECT_EQ(why, QString());
}

// The system's own rule, where modes count (not for root, whom they don't stop).
TEST_F(GamePlacesTest, AFolderWithoutWriteModeCantBeWrittenNorAnythingNotYetInIt)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes whatever the modes say";
    makeFolders({game + "levels"});
    // Mode 0555 leaves reading and entering the folder but takes writing from everyone, its owner
    // included.
    ASSERT_EQ(::chmod(QFile::encodeName(game + "levels").constData(), 0555), 0);
    EXPECT_FALSE(GamePlaces::CanWrite(game + "levels/"));
    // Neither new nor deeper exists, so the answer has to come from the nearest folder that does,
    // here levels. The next check is the same case with a writable ancestor, the home.
    EXPECT_FALSE(GamePlaces::CanWrite(game + "levels/new/deeper/"));
    EXPECT_TRUE(GamePlaces::CanWrite(home + "/.rocksndiamonds/levels/"));
    ::chmod(QFile::encodeName(game + "levels").constData(), 0755);
}

}
