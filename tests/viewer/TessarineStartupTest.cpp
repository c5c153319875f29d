// Tessarine's start: the data-file checks, the command line, the single instance and the path helpers.
#include "SingleInstance.h"
#include "TessarineMessages.h"
#include "TessarineStartup.h"
#include "ViewerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace TessarineStartup;

// Checks the steps before Tessarine's window appears: the path and quote helpers, then Prepare,
// which fills a TsState from the program folder and arguments or refuses with a message box, and
// finally Main, which ends early when another instance holds the lock. The tests of Prepare and
// Main use a temporary program folder and recorded boxes, so that a refusal can be read back as
// title, text and icon.
TEST(TessarineStartup, ParentFolderNameIsTheLowerCasedFolderHoldingTheFile)
{
    EXPECT_EQ(ParentFolderName(QStringLiteral("C:\\RND\\levels\\My Set\\001.level")), QStringLiteral("my set"));
    EXPECT_EQ(ParentFolderName(QStringLiteral("/games/rnd/levels/My Set/001.level")), QStringLiteral("my set"));
    EXPECT_EQ(ParentFolderName(QStringLiteral("001.level")), QString());
    // A file directly below the root has no named folder, so the answer is empty, as for a bare
    // file name.
    EXPECT_EQ(ParentFolderName(QStringLiteral("/001.level")), QString());
}

TEST(TessarineStartup, CommandLineLosesOnlyQuotesAtBothEnds)
{
    EXPECT_EQ(WithoutQuotes(QStringLiteral("\"/levels/my set/001.level\"")), QStringLiteral("/levels/my set/001.level"));
    EXPECT_EQ(WithoutQuotes(QStringLiteral("/levels/my set/001.level")), QStringLiteral("/levels/my set/001.level"));
    // A quote at one end only is kept, as it does not enclose the text.
    EXPECT_EQ(WithoutQuotes(QStringLiteral("\"/levels/001.level")), QStringLiteral("\"/levels/001.level"));
    // A path split into several arguments is joined again with its blanks.
    EXPECT_EQ(CommandLine({QStringLiteral("/levels/my"), QStringLiteral("set/001.level")}), QStringLiteral("/levels/my set/001.level"));
}

TEST(TessarineStartup, FirstMissingDataFileEndsTheStart)
{
    TestProgramFolder folder;
    RecordedBoxes recorded;
    // Two files are gone, yet one box is expected: the check stops at links.ini and does not go on
    // to mapele.ini.
    folder.remove(QStringLiteral("data/links.ini"));
    folder.remove(QStringLiteral("data/mapele.ini"));
    TsState state;
    EXPECT_FALSE(Prepare(state, folder.path(), {QStringLiteral("/x/001.level")}));
    ASSERT_EQ(recorded.boxes.size(), 1);
    EXPECT_EQ(recorded.boxes[0].title, QStringLiteral("Missing Files Error"));
    EXPECT_EQ(recorded.boxes[0].text, QStringLiteral("The file links.ini is missing."));
    EXPECT_EQ(recorded.boxes[0].icon, PlainMessages::Icon::Critical);
}

TEST(TessarineStartup, EmptyCommandLineCannotRunAlone)
{
    TestProgramFolder folder;
    RecordedBoxes recorded;
    TsState state;
    EXPECT_FALSE(Prepare(state, folder.path(), {}));
    ASSERT_EQ(recorded.boxes.size(), 1);
    EXPECT_EQ(recorded.boxes[0].title, QStringLiteral("Tessarine Error"));
    EXPECT_EQ(recorded.boxes[0].text, TessarineMessages::AloneText);

    // The same state serves again after a refusal. The folder is passed without its last slash,
    // and TsAppFolder must have it back, since paths such as "data/levelheader.ini" are appended
    // directly.
    EXPECT_TRUE(Prepare(state, folder.path().chopped(1), {QStringLiteral("\"/x y/001.level\"")}));
    EXPECT_EQ(state.TsCommandLine, QStringLiteral("/x y/001.level"));
    EXPECT_EQ(state.TsAppFolder, folder.path());
    EXPECT_EQ(state.LevelHeaderIniPath, folder.path() + QStringLiteral("data/levelheader.ini"));
}

TEST(TessarineStartup, SecondInstanceEndsWithItsMessage)
{
    TestProgramFolder folder;
    RecordedBoxes recorded;
    // Name and folder are those Main is started with, and the object must live until Main returns,
    // or the lock would be free again.
    SingleInstance first(ProgramName, folder.path());
    ASSERT_TRUE(first.tryAcquire());
    EXPECT_EQ(Main(folder.path(), {QStringLiteral("/x/001.level")}), 1);
    ASSERT_EQ(recorded.boxes.size(), 1);
    EXPECT_EQ(recorded.boxes[0].title, QStringLiteral("Too Many Cooks Error"));
    EXPECT_EQ(recorded.boxes[0].text, QStringLiteral("Another instance of Tessarine is already open.... Aborting!"));
}

}
