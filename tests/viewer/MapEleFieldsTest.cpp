// mapele.ini read as fields, and the shipped list.
#include "MapEleFields.h"
#include "TempTree.h"

#include <gtest/gtest.h>

namespace {

TEST(MapEleFields, FieldsEndAtCommasAndLineEnds)
{
    TempTree tree;
    tree.write(QStringLiteral("mapele.ini"), "[MapElements]\r\nCount=4\r\n  empty_space=0\r\nsand=1,odd\r\n\"quoted, kept\"=3\r\nlast=4");
    const QString path = tree.at(QStringLiteral("mapele.ini"));
    EXPECT_EQ(MapEleFields::FieldOf(path, 0), QStringLiteral("empty_space=0"));
    EXPECT_EQ(MapEleFields::FieldOf(path, 1), QStringLiteral("sand=1"));
    // The comma split every later code onto the field of the element before it.
    EXPECT_EQ(MapEleFields::FieldOf(path, 2), QStringLiteral("odd"));
    EXPECT_EQ(MapEleFields::FieldOf(path, 3), QStringLiteral("quoted, kept"));
    EXPECT_EQ(MapEleFields::FieldOf(path, 4), QStringLiteral("last=4"));
    EXPECT_EQ(MapEleFields::FieldOf(path, 9), QString());
    EXPECT_FALSE(MapEleFields::FieldOf(tree.at(QStringLiteral("missing.ini")), 0));
    EXPECT_EQ(MapEleFields::NameIn(QStringLiteral("bug_right=84")), QStringLiteral("bug_right"));
    EXPECT_EQ(MapEleFields::NameIn(QStringLiteral("no equals")), QStringLiteral("no equals"));
}

TEST(MapEleFields, ShippedListNamesEveryLevelElementInCodeOrder)
{
    const QString path = QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/mapele.ini");
    EXPECT_EQ(MapEleFields::FieldOf(path, 0), QStringLiteral("empty_space=0"));
    EXPECT_EQ(MapEleFields::FieldOf(path, 30), QStringLiteral("robot_wheel=30"));
    EXPECT_EQ(MapEleFields::FieldOf(path, 84), QStringLiteral("bug_right=84"));
    EXPECT_EQ(MapEleFields::FieldOf(path, 360), QStringLiteral("custom_1=360"));
    EXPECT_EQ(MapEleFields::FieldOf(path, 1596), QStringLiteral("bdx_unused_6=1596"));
    EXPECT_EQ(MapEleFields::FieldOf(path, 1597), QString());
}

}
