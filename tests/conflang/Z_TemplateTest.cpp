// New-file headers and their padding.
#include "ConfTestSupport.h"
#include "SoftAssertLog.h"
#include "Z_Template.h"

#include <gtest/gtest.h>

TEST(NewFileHeader, SetFilesGetNameAndSortPriorityPaddedFromTheSpacerWidth)
{
    const QStringList lines = NewFileHeaderLines(Graphics, 20);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[1], QStringLiteral("#      GraphicsInfo.conf       #"));
    EXPECT_EQ(lines[4], QString());
    // The padding is the width less the key less one: 20 - 5 - 1 = 14 here, and 20 - 14 - 1 = 5
    // below. At width 10 the second sum is -5 and still gives 5 blanks, unlike GetValuePadding,
    // which then gives none.
    EXPECT_EQ(lines[5], QStringLiteral("name:") + QString(14, u' ') + QStringLiteral("YourGraphicsSetName"));
    EXPECT_EQ(lines[6], QStringLiteral("sort_priority:") + QString(5, u' ') + QStringLiteral("100"));
    for (int i : {0, 1, 2, 3})
        EXPECT_EQ(lines[i].size(), 32);
    // Below the key's length the difference still pads.
    EXPECT_EQ(NewFileHeaderLines(LevelInfo, 10)[6],
              QStringLiteral("sort_priority:") + QString(5, u' ') + QStringLiteral("100"));
    EXPECT_TRUE(NewFileHeaderLines(LevelInfo, 10)[5].endsWith(QStringLiteral("YourGameName")));
}

TEST(NewFileHeader, HelpAndEditorFilesGetTheBoxOnlyAndTextNothing)
{
    // The five lines are the four of the box and the empty one below it.
    EXPECT_EQ(NewFileHeaderLines(EditorSetup, 40).size(), 5);
    EXPECT_EQ(NewFileHeaderLines(EditorSetup, 40)[1], QStringLiteral("#       editorsetup.conf       #"));
    EXPECT_TRUE(NewFileHeaderLines(Text, 40).isEmpty());
    SoftAssertLog log;
    // DocumentModeCount is one past the last mode: the result must be empty and exactly one
    // failure logged.
    EXPECT_TRUE(NewFileHeaderLines(DocumentMode(DocumentModeCount), 40).isEmpty());
    EXPECT_EQ(log.failures.size(), 1);
}
