// Groups through whole runs: block lines, subgroups taken in and dropped again, item numbers.
#include "FakeMacroHost.h"

#include <gtest/gtest.h>

namespace {

// Runs a program, then reads the groups it left in the session. Groups are numbered from 1 in the
// order of their group lines, so a program that opens ?b before ?a has ?a under 2.
struct GroupRig : MacroRig {
    // The run's error text; "" when it ran through.
    QString run(const QString &program)
    {
        // Tests run several programs on one rig; without this, front() would give back the error
        // of an earlier run.
        host.messages.clear();
        runTest(program);
        return host.messages.empty() ? QString() : host.messages.front().text;
    }
    QStringList items(int g) const { return session.run.MacroGroups.value(g).Items; }
    // Runs parallel to Items: the subgroup that brought the item in, or "" for an item added by
    // itself.
    QStringList sources(int g) const { return session.run.MacroGroups.value(g).ItemSource; }
};

TEST(GroupBlock, LinesAreItemsCommentsAreNotAndWordsStillRun)
{
    GroupRig rig;
    // Of "1 rest ignored" only the first word becomes an item, "(3+4)" is worked out to 7, and
    // "out said" runs as a command that writes to the editor.
    EXPECT_EQ(rig.run(QStringLiteral("group stones\n1 rest ignored\n2\n#3\nout said\n(3+4)\nendgroup\n")), QString());
    EXPECT_EQ(rig.session.run.MacroGroups[1].Name, QStringLiteral("?stones"));
    EXPECT_EQ(rig.items(1), QStringList({"1", "2", "7"}));
    EXPECT_EQ(rig.editor.Text(), QStringLiteral("said\n"));
    EXPECT_FALSE(rig.session.run.MacroInGroup);
}

TEST(GroupBlock, AGroupInsideAGroupIsRefused)
{
    GroupRig rig;
    EXPECT_EQ(rig.run(QStringLiteral("group ?a\ngroup ?b\n")), QStringLiteral("Can't have Groups inside other Groups!"));
}

TEST(Subgroups, AddedThenDroppedLeaveTheGroupAsItWas)
{
    GroupRig rig;
    const QString groups = QStringLiteral("group ?a\n1\n2\nendgroup\ngroup ?b\n8\n9\nendgroup\n");
    EXPECT_EQ(rig.run(groups + QStringLiteral("groupadd ?a ?b\ngroupadd ?a 3\n")), QString());
    EXPECT_EQ(rig.items(1), QStringList({"1", "2", "8", "9", "3"}));
    // The name matches in any case. Items 8 and 9 go from the middle, and 3, added after them,
    // must stay.
    EXPECT_EQ(rig.run(groups + QStringLiteral("groupadd ?a ?b\ngroupadd ?a 3\ngroupsub ?a ?B\n")), QString());
    EXPECT_EQ(rig.items(1), QStringList({"1", "2", "3"}));
    EXPECT_EQ(rig.sources(1), QStringList({"", "", ""}));
}

TEST(Subgroups, ASubgroupInTheBlockAndTwiceIsRefused)
{
    GroupRig rig;
    EXPECT_EQ(rig.run(QStringLiteral("group ?b\n8\nendgroup\ngroup ?a\n?b\nendgroup\ngroupadd ?a ?b\n")),
              QStringLiteral("The sub group: ?b is already in the main group: ?a"));
    EXPECT_EQ(rig.items(2), QStringList({"8"}));
}

TEST(GroupSub, DeletingAnItemKeepsTheOthersSubgroupMarks)
{
    GroupRig rig;
    EXPECT_EQ(rig.run(QStringLiteral("group ?b\n8\nendgroup\ngroup ?a\n1\n?b\n5\nendgroup\ngroupsub ?a 1\n")), QString());
    // Items and marks have to move up together: 1, 8, 5 with "", "?b", "" becomes 8, 5 with "?b",
    // "". If the marks stayed put, dropping ?b afterwards would take the 5 instead of the 8.
    EXPECT_EQ(rig.items(2), QStringList({"8", "5"}));
    EXPECT_EQ(rig.sources(2), QStringList({"?b", ""}));
    EXPECT_EQ(rig.run(QStringLiteral("group ?b\n8\nendgroup\ngroup ?a\n1\n?b\n5\nendgroup\ngroupsub ?a 1\ngroupsub ?a ?b\n")), QString());
    EXPECT_EQ(rig.items(2), QStringList({"5"}));
}

TEST(GroupSet, ReplacesOneItemAndRefusesAnEmptyGroup)
{
    GroupRig rig;
    EXPECT_EQ(rig.run(QStringLiteral("group ?a\n1\n2\nendgroup\ngroupset ?a 2 9\n")), QString());
    EXPECT_EQ(rig.items(1), QStringList({"1", "9"}));
    EXPECT_EQ(rig.run(QStringLiteral("group ?a\n1\nendgroup\ngroupset ?a 1\n")), QStringLiteral("Missing value in GroupSet"));
    EXPECT_EQ(rig.run(QStringLiteral("group ?a\nendgroup\ngroupset ?a 1 2\n")), QStringLiteral("This group is empty!"));
    EXPECT_EQ(rig.run(QStringLiteral("group ?a\nendgroup\ngroupsub ?a 1\n")), QStringLiteral("This group is empty!"));
    EXPECT_EQ(rig.run(QStringLiteral("groupadd ?none 1\n")), QStringLiteral("The Group: ?none doesn't exist."));
}

TEST(GroupLimit, TheTwoThousandAndFirstItemIsRefused)
{
    GroupRig rig;
    QString program = QStringLiteral("group ?a\n");
    // The count runs from 0 to 2000, which makes 2001 lines; the last is refused and the 2000
    // before it stay.
    for (int i = 0; i < 2001; ++i)
        program += QString::number(i) + u'\n';
    EXPECT_EQ(rig.run(program), QStringLiteral("You can only have a 2000 items per Group!"));
    EXPECT_EQ(rig.items(1).size(), 2000);
}

}
