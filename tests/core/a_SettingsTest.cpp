// GetIni and WriteUserIni against the shipped data files.
#include "AppPaths.h"
#include "IniFile.h"
#include "ScriptedMessages.h"
#include "TestProgramFolder.h"
#include "a_Settings.h"
#include "a__Startup.h"
#include "AppGlobals.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Reads and writes the ini files through GetIni, WriteUserIni, WriteUserIniSection and
// EnsureUserIni, in a scratch copy of the program folder. The two folders in the globals decide
// which files are meant, and UserIniPath picks user.ini in the data folder, or in the user's
// config folder when the data folder can't be written to. Several tests take write permission away
// to reach the second case or a failed write, and give it back before they end. Message boxes are
// collected by ScriptedMessages, so their number can be checked. The last tests cover package
// folders and the merging of newly shipped keys into the user's copy.
class Settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        g.AppFolder = folder.path();
        g.DataFolder = folder.dataPath();
    }
    TestProgramFolder folder;
    AppGlobals g;
};

TEST_F(Settings, ShippedUserIniHoldsEveryKeyAsANumberWhereOneIsRead)
{
    const char *numeric[] = {"ShowLineNumbers", "ShowSpaces", "UseColour", "SuperTab", "SpacerWidth", "SortGotoList",
                             "UndoLimit", "OpenSaveInLevelDir", "BackupOnSave", "DisableSoundLaunch", "QuickClose",
                             "SafeSystemBASIC", "MenuIcons", "Gradients", "RecentLimit", "ProjectLimit",
                             "FindHistoryLimit", "ReplaceHistoryLimit", "1stTime"};
    for (const char *key : numeric) {
        bool ok = false;
        // A key that is absent fails here too, because the text returned for it is no number.
        GetIni(g, QStringLiteral("Misc"), QString::fromLatin1(key), QStringLiteral("user")).toInt(&ok);
        EXPECT_TRUE(ok) << key;
    }
    // These hold text, so only their presence is checked; an empty value still differs from
    // NotFound.
    for (const char *key : {"RNDPath", "LineCommentLineChar", "LineCommentSearchChar"})
        EXPECT_NE(GetIni(g, QStringLiteral("Misc"), QString::fromLatin1(key), QStringLiteral("user")), IniFile::NotFound)
            << key;
    // Has to come first: it fills the key names that the loop below looks up.
    FillSyntaxColourArrays(g);
    for (const QString &key : g.SyntaxColours.UserIniKeys)
        EXPECT_NE(GetIni(g, QStringLiteral("Syntax Colours"), key, QStringLiteral("user")), IniFile::NotFound)
            << key.toStdString();
    // The keys in these sections are plain numbers from 0, so a count of 4 means keys 0 to 3.
    for (const auto &[section, count] : {std::pair{"QuickElementTemplate", 10}, std::pair{"AutoCompleteTemplate", 4},
                                         std::pair{"Nags", 5}})
        for (int i = 0; i < count; ++i)
            EXPECT_NE(GetIni(g, QString::fromLatin1(section), QString::number(i), QStringLiteral("user")),
                      IniFile::NotFound) << section << i;
    for (const char *key : {"Width", "Height", "Left", "Top", "Max"})
        EXPECT_NE(GetIni(g, QStringLiteral("Window Positions"), QString::fromLatin1(key), QStringLiteral("user")),
                  IniFile::NotFound) << key;
}

TEST_F(Settings, CompatIniNamesTheGamesRealFilesAndFolders)
{
    // The section is spelled "Rnd" here and "RND" below, and both must find it: section names
    // match without regard to case.
    EXPECT_EQ(GetIni(g, QStringLiteral("Rnd Compatibility"), QStringLiteral("ConfigExtension"), QStringLiteral("compat")),
              QStringLiteral("conf"));
    const char *names[] = {"graphicsinfo", "soundsinfo", "musicinfo", "levelinfo", "helptext", "helpanim", "editorsetup"};
    // The names start at the Graphics mode, hence the subtraction: ConfName3 is compared with
    // names[2], "musicinfo". A new document mode needs a new entry in the array, or the loop would
    // read past its end.
    for (int k = Graphics; k < DocumentModeCount; ++k)
        EXPECT_EQ(GetIni(g, QStringLiteral("RND Compatibility"), QStringLiteral("ConfName%1").arg(k),
                         QStringLiteral("compat")),
                  QString::fromLatin1(names[k - Graphics]));
    // Only the start is compared, as the rest of each option names a different file.
    for (int k = 1; k <= 6; ++k)
        EXPECT_TRUE(GetIni(g, QStringLiteral("RND Compatibility"), QStringLiteral("ComType%1").arg(k),
                           QStringLiteral("compat"))
                        .startsWith(QStringLiteral("-e \"print ")));
    EXPECT_EQ(GetIni(g, QStringLiteral("RND Compatibility"), QStringLiteral("FileNameCheck5"), QStringLiteral("compat")),
              QStringLiteral("levels/"));
}

TEST_F(Settings, WriteUserIniKeepsTheRestOfTheFile)
{
    const QByteArray before = folder.read(QStringLiteral("data/user.ini"));
    // Section and key are given in lower case on purpose: the write must find the existing key and
    // keep the spelling the file uses.
    ASSERT_TRUE(WriteUserIni(g, g, QStringLiteral("0"), QStringLiteral("misc"), QStringLiteral("1sttime")));
    QByteArray expected = before;
    expected.replace("1stTime=1", "1stTime=0");
    // Comparing all the bytes also catches changes to comments, blank lines or the order of keys.
    EXPECT_EQ(folder.read(QStringLiteral("data/user.ini")), expected);
}

TEST_F(Settings, UnwritableUserIniIsReportedOncePerActionAndKeptWhole)
{
    // Must exist before the first failing write, so that it receives the message.
    ScriptedMessages box;
    QString path = UserIniPath(g);
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    const QByteArray before = folder.read(QStringLiteral("data/user.ini"));
    const auto write = [this](const char *value) {
        return WriteUserIni(g, g, QLatin1String(value), QStringLiteral("Misc"), QStringLiteral("RecentLimit"));
    };
    // Each turn is one action with three failing writes but a single box, so the number of boxes
    // equals the number of the turn.
    for (int action = 1; action <= 2; ++action) {
        // The action lasts as long as this object, so the next turn of the loop may report again.
        UserIniAction apply;
        EXPECT_FALSE(write("5"));
        {
            UserIniAction step;  // a step of the same action reports nothing more
            EXPECT_FALSE(write("6"));
        }
        // Writing a whole section belongs to the same action as writing a key, so its failure adds
        // no box either.
        EXPECT_FALSE(WriteUserIniSection(g, g, QStringLiteral("Recent"), QString()));
        EXPECT_EQ(box.shown.size(), size_t(action));
    }
    EXPECT_FALSE(write("7"));  // a write of its own is an action of its own
    // Seven writes have been refused by now, and none may have cut or changed the file.
    EXPECT_EQ(folder.read(QStringLiteral("data/user.ini")), before);
    // Two from the loop and one from the single write after it.
    ASSERT_EQ(box.shown.size(), 3u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Settings Error"));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        // With the permission back the write succeeds, and a successful action leaves the count at
        // three.
        UserIniAction apply;
        EXPECT_TRUE(write("8"));
    }
    EXPECT_EQ(box.shown.size(), 3u);
}

TEST_F(Settings, ReadOnlyProgramFolderKeepsUserIniInTheUsersConfigFolder)
{
    // The folder stays readable and can be entered; only creating or replacing files in it is
    // refused.
    QFile::setPermissions(folder.dataPath(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString path = UserIniPath(g);
    EXPECT_TRUE(path.endsWith(QStringLiteral("/xdg/config/Quarlind/user.ini")));
    // The user's copy has to be in place in the config folder before a key in it can be changed.
    ASSERT_TRUE(EnsureUserIni(g));
    ASSERT_TRUE(WriteUserIni(g, g, QStringLiteral("0"), QStringLiteral("Misc"), QStringLiteral("1stTime")));
    EXPECT_EQ(GetIni(g, QStringLiteral("Misc"), QStringLiteral("1stTime"), QStringLiteral("user")), QStringLiteral("0"));
    // The file in the program's data folder must still hold the shipped 1, which shows that the
    // write went to the other copy.
    EXPECT_EQ(IniFile::read(folder.dataPath() + QStringLiteral("user.ini"), QStringLiteral("Misc"),
                            QStringLiteral("1stTime")),
              QStringLiteral("1"));
    // Without write permission on the folder, the files in it could not be deleted when the
    // scratch folder is cleaned up.
    QFile::setPermissions(folder.dataPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Start-up reads a hundred keys inside one read batch: the folder is looked at once for them, and
// looked at anew by the next batch and by reads outside one.
TEST_F(Settings, TheUserIniPlaceIsWorkedOutOncePerReadBatch)
{
    const QString inProgramFolder = UserIniPath(g);
    // Switches only the owner's write permission; reading and entering stay allowed in both cases.
    const auto readOnly = [this](bool on) {
        QFile::setPermissions(folder.dataPath(), QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                     | (on ? QFileDevice::Permissions() : QFileDevice::WriteOwner));
    };
    {
        const IniFile::ReadBatch batch;
        EXPECT_EQ(UserIniPath(g), inProgramFolder);
        // The folder changes in the middle of the batch, yet the next line must still get the
        // place worked out at its start.
        readOnly(true);
        EXPECT_EQ(UserIniPath(g), inProgramFolder);
    }
    // The batch has ended, so this read looks at the folder again and finds it read-only.
    EXPECT_TRUE(UserIniPath(g).endsWith(QStringLiteral("/xdg/config/Quarlind/user.ini"))) << qPrintable(UserIniPath(g));
    {
        const IniFile::ReadBatch batch;
        EXPECT_TRUE(UserIniPath(g).endsWith(QStringLiteral("/xdg/config/Quarlind/user.ini")));
        // Changed after this batch's last read, so the check below sees it from outside. It also
        // leaves the folder writable for the clean-up.
        readOnly(false);
    }
    EXPECT_EQ(UserIniPath(g), inProgramFolder);
}

// A build lays out the settings as shipped (user.ini.shipped) and may replace them at every rebuild;
// the user's user.ini is made from them at the first start and from then on only gains new keys.
struct PackageFolderCase {
    const char *name;
    const char *folder;
    bool package;
};
// GoogleTest finds this by the argument's type and prints the case's name in a failure in place of
// the raw bytes of the struct.
void PrintTo(const PackageFolderCase &c, std::ostream *os) { *os << c.name; }

class PackageFolders : public ::testing::TestWithParam<PackageFolderCase> {};

// Even as root, who may write there, an installed copy keeps the user's files out of its folder.
TEST_P(PackageFolders, AreNeverTakenForTheSettingsFolder)
{
    EXPECT_EQ(IsPackageFolder(QString::fromUtf8(GetParam().folder)), GetParam().package);
}

// The folder is compared by whole path parts from the root: /usr itself counts, with or without a
// slash at the end of a path, but /usrdata does not. The names become part of the test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, PackageFolders, ::testing::Values(
    PackageFolderCase{"InstalledProgramFolder", "/usr/lib/quarlind/", true},
    PackageFolderCase{"ItsDataFolder", "/usr/lib/quarlind/data/", true},
    PackageFolderCase{"LocalPrefix", "/usr/local/lib/quarlind/data", true},
    PackageFolderCase{"UsrItself", "/usr", true},
    PackageFolderCase{"ANameThatOnlyStartsLikeIt", "/usrdata/quarlind/", false},
    PackageFolderCase{"UsrFurtherDown", "/home/me/usr/lib/quarlind/", false},
    PackageFolderCase{"Relative", "usr/lib/", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Settings, ALinkIntoThePackagesLeadsToAPackageFolder)
{
    // The link's own path lies in the scratch folder, so the check can succeed only by following
    // it to /usr/lib.
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/lib"), folder.path() + QStringLiteral("lib")));
    EXPECT_TRUE(IsPackageFolder(folder.path() + QStringLiteral("lib")));
    EXPECT_FALSE(IsPackageFolder(folder.path()));
}

TEST_F(Settings, RebuiltShippedSettingsNeverOverwriteTheUsersCopy)
{
    const QByteArray shipped = folder.read(QStringLiteral("data/user.ini"));
    // Leaves the folder as a new build does, with the shipped settings but no user.ini. The
    // data-file check must accept that.
    folder.remove(QStringLiteral("data/user.ini"));
    folder.write(QStringLiteral("data/user.ini.shipped"), shipped);
    EXPECT_EQ(a__Startup::LastMissingDataFile(folder.dataPath()), QString());

    ASSERT_TRUE(EnsureUserIni(g));
    EXPECT_EQ(UserIniPath(g), folder.dataPath() + QStringLiteral("user.ini"));
    EXPECT_EQ(folder.read(QStringLiteral("data/user.ini")), shipped);
    // A setting of the user's own, which the later merge has to preserve.
    ASSERT_TRUE(WriteUserIni(g, g, QStringLiteral("/games/rnd/rocksndiamonds"), QStringLiteral("Misc"),
                             QStringLiteral("RNDPath")));
    const QByteArray mine = folder.read(QStringLiteral("data/user.ini"));

    // The rebuild: a shipped file with a changed default and a new key.
    QByteArray rebuilt = shipped;
    rebuilt.replace("UndoLimit=100", "UndoLimit=0");
    rebuilt.replace("[Misc]\n", "[Misc]\nBrandNewKey=42\n");
    // Guards the test itself: if neither text had been found, nothing would have changed and the
    // checks below would prove nothing.
    ASSERT_NE(rebuilt, shipped);
    folder.write(QStringLiteral("data/user.ini.shipped"), rebuilt);
    ASSERT_TRUE(EnsureUserIni(g));
    // Built from the user's file and not from the rebuilt one, so the changed default of UndoLimit
    // must not appear in it.
    QByteArray expected = mine;
    // A new key joins the end of its section.
    expected.replace("\n\n[Syntax Colours]", "\nBrandNewKey=42\n\n[Syntax Colours]");
    EXPECT_EQ(folder.read(QStringLiteral("data/user.ini")), expected);

    ASSERT_TRUE(EnsureUserIni(g));  // nothing new: the copy stays byte for byte
    EXPECT_EQ(folder.read(QStringLiteral("data/user.ini")), expected);
    // The rebuilt file says 0, but the user's copy already had this key, so its 100 stays.
    EXPECT_EQ(GetIni(g, QStringLiteral("Misc"), QStringLiteral("UndoLimit"), QStringLiteral("user")), QStringLiteral("100"));
}

}
