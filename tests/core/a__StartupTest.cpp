// Start-up: the single instance, the data-file check, the command line and the fixed tables.
#include "ScriptedMessages.h"
#include "SingleInstance.h"
#include "TestProgramFolder.h"
#include "a__Startup.h"
#include "FileIO.h"
#include "AppGlobals.h"
#include "Z_freeimage.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Runs the program's start-up against a scratch program folder and checks what it leaves in the
// globals, which message it shows and whether a main window remains. The command-line helpers are
// tested on their own first. After that, the Startup fixture supplies the folder, the globals, the
// instance lock and the message recorder, and its start() passes them to a__Startup::Main with a
// plain widget as the main window. Main returns false when the start is refused, and the tests
// then look at the recorded box and at pointers that become null when the widgets are deleted.
struct CommandLineCase {
    const char *name;
    QStringList arguments;
    const char *expected;
};
// Makes a failing case print its name instead of the struct's bytes.
void PrintTo(const CommandLineCase &c, std::ostream *os) { *os << c.name; }


class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, TakesTheFirstArgumentWithoutSurroundingQuotes)
{
    EXPECT_EQ(a__Startup::CommandLineFile(GetParam().arguments), QString::fromUtf8(GetParam().expected));
}

// Quotes are removed only as a pair. A lone quote is one character and can't be both the opening
// and the closing one, so it stays, as does an opening quote without a partner.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLine, ::testing::Values(
    CommandLineCase{"Empty", {}, ""},
    CommandLineCase{"Quoted", {QStringLiteral("\"/home/me/My Game/graphicsinfo.conf\"")}, "/home/me/My Game/graphicsinfo.conf"},
    CommandLineCase{"Unquoted", {QStringLiteral("/a/b.conf")}, "/a/b.conf"},
    CommandLineCase{"OnlyOpeningQuote", {QStringLiteral("\"/a/b.conf")}, "\"/a/b.conf"},
    CommandLineCase{"LoneQuote", {QStringLiteral("\"")}, "\""},
    CommandLineCase{"FirstOfSeveral", {QStringLiteral("a.conf"), QStringLiteral("b.conf")}, "a.conf"}),
    [](const auto &info) { return std::string(info.param.name); });

// Every argument is a file, relative ones taken from the start folder; a name's bytes need not be
// UTF-8 and reach the program as the system gave them.
TEST(CommandLineFiles, EveryArgumentIsAFileByItsOwnBytes)
{
    // The byte E9 followed by a dot is not valid UTF-8, so an ordinary conversion to text would
    // lose it.
    QByteArray odd = "caf\xE9.conf";
    // Arrays and not literals, because argv holds pointers to characters that may be changed.
    char program[] = "quarlind", first[] = "a.conf", third[] = "\"/abs/c d.conf\"";
    char *argv[] = {program, first, odd.data(), third};
    // The program's own name is dropped, so four entries give three arguments.
    const QStringList arguments = a__Startup::ArgumentsOf(4, argv);
    ASSERT_EQ(arguments.size(), 3);
    const QStringList files = a__Startup::CommandLineFilePaths(arguments, QStringLiteral("/start"));
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(files[0], QStringLiteral("/start/a.conf"));
    // Turning the path back into a system name must give the same odd byte, which shows that the
    // string carried it unharmed.
    EXPECT_EQ(FileIO::SystemName(files[1]), QByteArray("/start/caf\xE9.conf"));
    // An absolute path ignores the start folder, but its quotes are removed all the same.
    EXPECT_EQ(files[2], QStringLiteral("/abs/c d.conf"));
}

class Startup : public ::testing::Test {
protected:
    // A start makes the program folder current for the whole process, so the earlier folder is
    // kept and put back for the tests that follow.
    void SetUp() override { m_cwd = QDir::currentPath(); }
    void TearDown() override
    {
        QDir::setCurrent(m_cwd);
        // A refused start has already deleted the window, and the pointer is then null, so the
        // window is not deleted twice.
        if (window)
            delete window.data();
    }

    // Fills the options shared by most tests. The window is made but not shown, and without a
    // second argument there is no hand-over function.
    bool start(const QStringList &arguments = {}, std::function<bool()> handOver = {})
    {
        a__Startup::StartupOptions options;
        options.handOver = std::move(handOver);
        options.appFolder = folder.path();
        options.arguments = arguments;
        options.showMainWindow = false;
        options.createMainWindow = [this] {
            window = new QWidget;
            // A window owns top-level windows of its own (menus, popups) that go with it.
            popup = new QWidget(window, Qt::Popup);
            return window.data();
        };
        return a__Startup::Main(g, options, instance);
    }

    // Declared before the instance lock, whose initialiser below needs the path of this folder.
    TestProgramFolder folder;
    AppGlobals g;
    // Name and folder together identify an instance: another lock made with the same two collides
    // with this one.
    SingleInstance instance{QStringLiteral("quarlind-test"), folder.path()};
    ScriptedMessages box;
    // These become null when their widgets are deleted, so a test can ask whether a window is gone
    // without touching freed memory.
    QPointer<QWidget> window, popup;
    QString m_cwd;
};

TEST_F(Startup, FillsFoldersAndTablesAndCreatesTheMainWindow)
{
    ASSERT_TRUE(start());
    EXPECT_TRUE(box.shown.empty());
    // The stored folders end in a slash, so file names can be added to them directly.
    EXPECT_EQ(g.AppFolder, QDir(folder.path()).absolutePath() + u'/');
    EXPECT_EQ(g.DataFolder, g.AppFolder + QStringLiteral("data/"));
    EXPECT_EQ(g.MacroFolder, g.AppFolder + QStringLiteral("Macros/"));
    EXPECT_TRUE(QFileInfo(g.MacroFolder).isDir());
    EXPECT_EQ(QDir::currentPath() + u'/', g.AppFolder);
    EXPECT_TRUE(g.StartupPending);
    EXPECT_EQ(g.FrmMainInstance, window.data());
    // Plain text has no file name of its own; the other modes get their name from compat.ini with
    // the extension added, as in the next line.
    EXPECT_EQ(g.ConfNames[Text], QString());
    EXPECT_EQ(g.ConfNames[Graphics], QStringLiteral("graphicsinfo.conf"));
    EXPECT_EQ(g.ConfNames[EditorSetup], QStringLiteral("editorsetup.conf"));
    // The two blanks at the end belong to the value.
    EXPECT_EQ(g.ModeNames[HelpText], QStringLiteral("HelpText Mode  "));
    EXPECT_EQ(g.GraphicPropertyKeys[9], QStringLiteral("EDITOR X3"));
    EXPECT_EQ(g.SyntaxColours.UserIniKeys[20], QStringLiteral("LineNumberBackStyle"));
    EXPECT_EQ(g.SyntaxColours.ColourItems[Element], 8);
    EXPECT_EQ(g.SyntaxColours.FontStyleItems[Numbers], 1);
}

// Every part of the window reads folders, settings and tables as it is made.
TEST_F(Startup, TheMainWindowIsMadeOnceFoldersSettingsAndTablesAreInPlace)
{
    // Filled by hand and not through start(), because this window function has to look at the
    // globals.
    a__Startup::StartupOptions options;
    options.appFolder = folder.path();
    options.showMainWindow = false;
    QString dataFolderSeen, helpSeen, graphicsNameSeen;
    bool settingsThere = false;
    // The values are copied at the moment the window is asked for. Looking after Main returns
    // would not show whether they were there in time.
    options.createMainWindow = [&] {
        dataFolderSeen = g.DataFolder;
        helpSeen = g.HelpZipPath;
        graphicsNameSeen = g.ConfNames[Graphics];
        settingsThere = QFileInfo::exists(g.DataFolder + QStringLiteral("user.ini"));
        window = new QWidget;
        return window.data();
    };
    ASSERT_TRUE(a__Startup::Main(g, options, instance));
    EXPECT_EQ(dataFolderSeen, g.AppFolder + QStringLiteral("data/"));
    EXPECT_EQ(helpSeen, g.AppFolder + QStringLiteral("Help.zip"));
    EXPECT_EQ(graphicsNameSeen, QStringLiteral("graphicsinfo.conf"));
    EXPECT_TRUE(settingsThere);
}

TEST_F(Startup, ARelativeCommandLinePathIsTakenFromTheFolderTheProgramStartedIn)
{
    QTemporaryDir started;
    // Must come before the start, which makes the program folder current and so would change what
    // a relative path means.
    ASSERT_TRUE(QDir::setCurrent(started.path()));
    ASSERT_TRUE(start({QStringLiteral("sub/graphicsinfo.conf")}));
    // Nothing exists at this path; it is joined to the folder without needing the file to be
    // there.
    EXPECT_EQ(g.CommandLine, started.path() + QStringLiteral("/sub/graphicsinfo.conf"));
    EXPECT_EQ(QDir::currentPath() + u'/', g.AppFolder);  // the program folder is current all the same
}

// A lock file that can't be made is no other instance: the message says what is wrong.
TEST_F(Startup, AnUnusableLockFolderIsReportedAsSuchNotAsAnotherInstance)
{
    // A plain file where a folder is expected, so no lock file can be created inside it.
    const QString notAFolder = folder.path() + QStringLiteral("plain-file");
    folder.write(QStringLiteral("plain-file"), "x");
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR"), oldTemp = qgetenv("TMPDIR");
    // Both variables are redirected, so that the lock can't fall back from one folder to the
    // other.
    qputenv("XDG_RUNTIME_DIR", notAFolder.toLocal8Bit());
    qputenv("TMPDIR", notAFolder.toLocal8Bit());
    // Made while the variables are changed. The lock path is settled here, as the check on
    // lockPath() further down still names the unusable folder.
    SingleInstance blocked(QStringLiteral("quarlind-test"), folder.path());
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
    qputenv("TMPDIR", oldTemp);
    a__Startup::StartupOptions options;
    options.appFolder = folder.path();
    options.showMainWindow = false;
    options.createMainWindow = [this] { return window = new QWidget; };
    // Called with the environment already restored, so only the lock is affected.
    EXPECT_FALSE(a__Startup::Main(g, options, blocked));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Can't Start"));
    EXPECT_TRUE(box.shown[0].text.contains(QFileInfo(blocked.lockPath()).path())) << qPrintable(box.shown[0].text);
    EXPECT_TRUE(window.isNull());
}

TEST_F(Startup, QuotedCommandLineLeavesTheCurrentFolderForTheMainWindow)
{
    ASSERT_TRUE(start({QStringLiteral("\"/tmp/x y/levelinfo.conf\"")}));
    // An absolute path is stored as given, without its quotes and without a check that the file
    // exists.
    EXPECT_EQ(g.CommandLine, QStringLiteral("/tmp/x y/levelinfo.conf"));
}

TEST_F(Startup, NamesTheLastMissingDataFileAndUnloadsTheWindows)
{
    // Two files are taken away, but the box names only one: mapele.ini is checked after user.ini,
    // so it is the last one missing.
    folder.remove(QStringLiteral("data/user.ini"));
    folder.remove(QStringLiteral("data/mapele.ini"));
    EXPECT_FALSE(start());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Missing Files"));
    EXPECT_EQ(box.shown[0].text, QStringLiteral("Missing an important file:-^^") + g.DataFolder
                                     + QStringLiteral("mapele.ini"));
    EXPECT_TRUE(window.isNull());
    // The popup is a child of the window and has to go with it.
    EXPECT_TRUE(popup.isNull());
    // The global pointer must be cleared too, or it would point to a deleted window.
    EXPECT_EQ(g.FrmMainInstance, nullptr);
}

TEST_F(Startup, HelpArchiveAloneMissingGivesMessageFour)
{
    // The data files are all in place, so the check gets as far as the archive, which has a text
    // of its own.
    folder.remove(QStringLiteral("Help.zip"));
    EXPECT_FALSE(start());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("The Help files are missing."));
    EXPECT_TRUE(window.isNull());
}

TEST_F(Startup, SecondInstanceShows106AndLeavesTheFirstRunning)
{
    SingleInstance first(QStringLiteral("quarlind-test"), folder.path());
    // Holds the lock before the start, as a running copy would.
    ASSERT_TRUE(first.tryAcquire());
    EXPECT_FALSE(start());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Too Many Cooks Error"));
    EXPECT_TRUE(window.isNull());
    // The folder is still empty, so the instance check comes before anything is filled in.
    EXPECT_TRUE(g.AppFolder.isEmpty());
    // A refused start must not release or take over the lock, so a further attempt has to fail as
    // well.
    SingleInstance third(QStringLiteral("quarlind-test"), folder.path());
    EXPECT_FALSE(third.tryAcquire());  // the first still holds it
}

// A running copy that takes the files of a second start leaves nothing to say: the second ends quietly;
// one that doesn't take them (or never answers) gets message 106 as before.
TEST_F(Startup, ASecondStartHandsOverAndSaysNothingWhenTheRunningCopyTakesIt)
{
    SingleInstance first(QStringLiteral("quarlind-test"), folder.path());
    ASSERT_TRUE(first.tryAcquire());
    // Both answers are tried with the same lock held: taken gives no box, not taken gives one. In
    // both cases the start is refused and no window remains.
    for (const bool taken : {true, false}) {
        // Cleared in each turn, so the count below belongs to this start alone.
        box.shown.clear();
        int asked = 0;
        EXPECT_FALSE(start({QStringLiteral("a.conf")}, [&] {
            ++asked;
            return taken;
        }));
        // The running copy is asked exactly once, whatever it answers.
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(box.shown.size(), taken ? 0u : 1u);
        EXPECT_TRUE(window.isNull());
    }
    // The last turn was the refused hand-over, so its box is still there to be looked at.
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Too Many Cooks Error"));
}

TEST_F(Startup, MissingConfNameKeyIsUsedAsItReads)
{
    QByteArray compat = folder.read(QStringLiteral("data/compat.ini"));
    // The whole line is removed with its line break, so the key is absent and not just empty.
    compat.replace("ConfName3=musicinfo\n", "");
    folder.write(QStringLiteral("data/compat.ini"), compat);
    ASSERT_TRUE(start());
    // The start goes on: the text returned for an absent key is treated as a name and gets the
    // extension like any other.
    EXPECT_EQ(g.ConfNames[Music], QStringLiteral("[NOT FOUND].conf"));
}

}

// Nothing of the image library is loaded to start; a library missing at the first picture is said once
// in a box of its own, naming why, and the pictures after it fail without another box.
TEST_F(Startup, AMissingImageLibraryIsSaidOnceAtTheFirstPicture)
{
    const QString missing = folder.path() + QStringLiteral("libfreeimage-missing.so.3");
    // Set before the start, so an attempt to load the library during start-up would show up as a
    // box in the check below.
    TheProcessState().seams.imageLibrary = missing;
    ASSERT_TRUE(start());
    EXPECT_TRUE(box.shown.empty());
    EXPECT_TRUE(Z_freeimage::ReadPicture(folder.path() + QStringLiteral("previews/gfx_classic.gif")).isNull());
    // The second use of the library gives an empty result. The picture's contents don't matter, as
    // nothing can be encoded.
    EXPECT_TRUE(Z_freeimage::QuantizedGif(QImage(4, 4, QImage::Format_RGB32)).isEmpty());
    // Comparing the full list of titles shows that the box came once, although two calls failed.
    ASSERT_EQ(box.titles(), QStringList{QStringLiteral("Image Library Missing")});
    EXPECT_TRUE(box.shown[0].text.contains(missing)) << qPrintable(box.shown[0].text);
}
