// mapele.ini read as fields, and the shipped list.
#include "MapEleFields.h"
#include "TempTree.h"

#include <QDateTime>
#include <QFile>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// Writes small mapele.ini files into a temporary folder and asks MapEleFields::FieldOf for the
// field at an element code, where the code is only a position in the list and not the number after
// the equals sign. The middle test replaces the file again and again to show that fields kept from
// an earlier call do not outlive a change. The last test reads the list in the data source folder.
TEST(MapEleFields, FieldsEndAtCommasAndLineEnds)
{
    TempTree tree;
    tree.write(QStringLiteral("mapele.ini"), "[MapElements]\r\nCount=4\r\n  empty_space=0\r\nsand=1,odd\r\n\"quoted, kept\"=3\r\nlast=4");
    const QString path = tree.at(QStringLiteral("mapele.ini"));
    EXPECT_EQ(MapEleFields::FieldOf(path, 0), QStringLiteral("empty_space=0"));
    EXPECT_EQ(MapEleFields::FieldOf(path, 1), QStringLiteral("sand=1"));
    // The comma split every later code onto the field of the element before it.
    EXPECT_EQ(MapEleFields::FieldOf(path, 2), QStringLiteral("odd"));
    // Quotes protect the comma, and the "=3" behind them makes no field of its own: code 4 is
    // already the next line.
    EXPECT_EQ(MapEleFields::FieldOf(path, 3), QStringLiteral("quoted, kept"));
    EXPECT_EQ(MapEleFields::FieldOf(path, 4), QStringLiteral("last=4"));
    // A code past the end gives an empty string, while a file that cannot be found gives no value
    // at all.
    EXPECT_EQ(MapEleFields::FieldOf(path, 9), QString());
    EXPECT_FALSE(MapEleFields::FieldOf(tree.at(QStringLiteral("missing.ini")), 0));
    EXPECT_EQ(MapEleFields::NameIn(QStringLiteral("bug_right=84")), QStringLiteral("bug_right"));
    EXPECT_EQ(MapEleFields::NameIn(QStringLiteral("no equals")), QStringLiteral("no equals"));
}

// The fields are kept between clicks; any change to the file, even one that keeps its size or its
// time, is read, and a file that goes gives nothing.
TEST(MapEleFields, ChangedFilesAreReadAgain)
{
    TempTree tree;
    const QString path = tree.at(QStringLiteral("mapele.ini"));
    const QString other = tree.at(QStringLiteral("other.ini"));
    // The file must be open for its time to be set. A failed ASSERT leaves only this lambda, not
    // the test.
    const auto setTime = [](const QString &file, const QDateTime &time) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    };
    const QDateTime noon(QDate(2024, 5, 1), QTime(12, 0));
    tree.write(QStringLiteral("mapele.ini"), "[MapElements]\nCount=2\nsand=1\nrock=2\n");
    tree.write(QStringLiteral("other.ini"), "[MapElements]\nCount=1\nwall=1\n");
    setTime(path, noon);
    // This first read fills what is kept, so that the steps below start from known fields.
    EXPECT_EQ(MapEleFields::FieldOf(path, 1), QStringLiteral("rock=2"));

    struct Step {
        const char *what;
        std::function<void()> change;
        QString path;
        std::optional<QString> second;  // the field of code 1
    };
    // The order matters: each step starts from the file that the one before left behind.
    const std::vector<Step> steps = {
        {"another file between", [] {}, other, QString()},
        {"the first again", [] {}, path, QStringLiteral("rock=2")},
        {"longer",
         [&] {
             // The field is three bytes longer, but the modification time is put back to noon and
             // cannot give the change away.
             tree.write(QStringLiteral("mapele.ini"), "[MapElements]\nCount=2\nsand=1\nboulder=2\n");
             setTime(path, noon);
         },
         path, QStringLiteral("boulder=2")},
        {"same size and time",
         [&] {
             // Past the file system clock's tick, so that the change time moves.
             QThread::msleep(20);
             // "pebbles" is as long as "boulder", so size and modification time both stay as they
             // were.
             tree.write(QStringLiteral("mapele.ini"), "[MapElements]\nCount=2\nsand=1\npebbles=2\n");
             setTime(path, noon);
         },
         path, QStringLiteral("pebbles=2")},
        {"same size, later", [&] {
             // Again seven letters, but now the modification time is a minute later.
             tree.write(QStringLiteral("mapele.ini"), "[MapElements]\nCount=2\nsand=1\ncobbles=2\n");
             setTime(path, noon.addSecs(60));
         },
         path, QStringLiteral("cobbles=2")},
        {"removed", [&] { QFile::remove(path); }, path, std::nullopt},
        {"back", [&] { tree.write(QStringLiteral("mapele.ini"), "[MapElements]\nCount=2\nsand=1\nrock=2\n"); },
         path, QStringLiteral("rock=2")},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(MapEleFields::FieldOf(step.path, 1), step.second);
    }
}

TEST(MapEleFields, ShippedListNamesEveryLevelElementInCodeOrder)
{
    const QString path = QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/mapele.ini");
    EXPECT_EQ(MapEleFields::FieldOf(path, 0), QStringLiteral("empty_space=0"));
    EXPECT_EQ(MapEleFields::FieldOf(path, 30), QStringLiteral("robot_wheel=30"));
    EXPECT_EQ(MapEleFields::FieldOf(path, 84), QStringLiteral("bug_right=84"));
    EXPECT_EQ(MapEleFields::FieldOf(path, 360), QStringLiteral("custom_1=360"));
    EXPECT_EQ(MapEleFields::FieldOf(path, 1596), QStringLiteral("bdx_unused_6=1596"));
    // The list ends at 1596, so 1597 is the first code without a field.
    EXPECT_EQ(MapEleFields::FieldOf(path, 1597), QString());
}

}
