// Files changed on disk by other programs, against what their tabs loaded: by size and time, by the
// bytes where only the time moved (small and large files alike), and the differences shown.
#include "DiskStamp.h"
#include "DocumentsFixture.h"
#include "ScriptedMessages.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// What another program does to the file after it was loaded.
enum class Outside { Nothing, Append, SameBytesLater, OtherBytesSameSizeLater, Remove };

// One row of the table below: the file is loaded with size bytes, outside is done to it, and shown
// is what the tab must report afterwards.
struct DiskCase {
    const char *name;
    qsizetype size;  // of the file loaded
    Outside outside;
    DiskChange shown;
};
void PrintTo(const DiskCase &c, std::ostream *os) { *os << c.name; }

// Parameterised on DiskCase, with the table, window and temporary files coming from
// DocumentsFixture.
class DiskChanges : public ::testing::TestWithParam<DiskCase>, protected DocumentsFixture {
protected:
    // Sets the modification time 60 seconds ahead of now, because a rewrite right after loading
    // could otherwise carry the same time as the load. ReadWrite opens the file without truncating
    // it, so the bytes just written survive. A failed ASSERT here leaves this helper, not the
    // calling test.
    void later(const QString &path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    }
    ScriptedMessages box{1};
};

TEST_P(DiskChanges, AreShownOnTheirTabOnlyWhenTheBytesDiffer)
{
    const DiskCase &c = GetParam();
    const QByteArray original(c.size, 'a');
    const QString path = file(QStringLiteral("set/a.txt"), original);
    ASSERT_TRUE(Files::LoadFile(*table, window, path, false));
    switch (c.outside) {
    case Outside::Nothing:
        break;
    case Outside::Append:
        // The size alone gives this change away (10 bytes become 14), so the time needs no push.
        files.write(QStringLiteral("set/a.txt"), original + "more");
        break;
    case Outside::SameBytesLater:
        files.write(QStringLiteral("set/a.txt"), original);
        later(path);
        break;
    case Outside::OtherBytesSameSizeLater:
        // Same length as the original, so neither the size nor a later time can settle it: the
        // bytes have to be compared.
        files.write(QStringLiteral("set/a.txt"), QByteArray(c.size, 'b'));
        later(path);
        break;
    case Outside::Remove:
        QFile::remove(path);
        break;
    }
    Files::CheckDisk(*table, window, 0);
    // What the window was told and what the table remembers for the tab must agree.
    EXPECT_EQ(window.diskShown[0], c.shown);
    EXPECT_EQ(table->disk(0).shown, c.shown);
    // A second look says the same and nothing is shown twice over.
    Files::CheckDisk(*table, window, 0);
    EXPECT_EQ(window.diskShown[0], c.shown);
    // Holds for the removed file too: the tab keeps its text when nothing is left on disk.
    EXPECT_EQ(current().Text(), QString::fromLatin1(original)) << "nothing reloads unasked";
}

// The size HashInPlaceLimit + 10 lies beyond the limit, so the touched and the rewritten case each
// run on a large file as well as on one of 10 bytes. The last argument turns name into the test's
// name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Files, DiskChanges, ::testing::Values(
    DiskCase{"Untouched", 10, Outside::Nothing, DiskChange::None},
    DiskCase{"Appended", 10, Outside::Append, DiskChange::Changed},
    DiskCase{"TouchedOnly", 10, Outside::SameBytesLater, DiskChange::None},
    DiskCase{"RewrittenSameSize", 10, Outside::OtherBytesSameSizeLater, DiskChange::Changed},
    DiskCase{"LargeTouchedOnly", HashInPlaceLimit + 10, Outside::SameBytesLater, DiskChange::None},
    DiskCase{"LargeRewrittenSameSize", HashInPlaceLimit + 10, Outside::OtherBytesSameSizeLater, DiskChange::Changed},
    DiskCase{"Removed", 10, Outside::Remove, DiskChange::Vanished}),
    [](const auto &info) { return std::string(info.param.name); });

// Each test starts with both sides changed: the document holds "one\ntwo\nmine", the disk
// "one\nTWO\nthree\n", and tab 0 already shows Changed.
class DiskChoices : public ::testing::Test, protected DocumentsFixture {
protected:
    void SetUp() override
    {
        path = file(QStringLiteral("a.txt"), "one\ntwo\n");
        ASSERT_TRUE(Files::LoadFile(*table, window, path, false));
        current().AppendText(QStringLiteral("mine"));
        files.write(QStringLiteral("a.txt"), "one\nTWO\nthree\n");
        Files::CheckDisk(*table, window, 0);
        ASSERT_EQ(window.diskShown[0], DiskChange::Changed);
    }
    QString path;
    ScriptedMessages box{2};  // Cancel to every question
};

// The reload goes into the existing undo history and moves the save point to the text read. One
// Undo therefore brings back the user's edit as modified, and Redo returns to the unmodified
// state.
TEST_F(DiskChoices, ReloadIsOneUndoableStepThatEndsClean)
{
    ASSERT_TRUE(Files::ReloadFromDisk(*table, window, 0));
    EXPECT_EQ(current().Text(), QStringLiteral("one\nTWO\nthree\n"));
    EXPECT_FALSE(current().Modified());
    EXPECT_EQ(window.diskShown[0], DiskChange::None);
    current().ExecuteCmd(EditorCommand::Undo);
    EXPECT_EQ(current().Text(), QStringLiteral("one\ntwo\nmine"));
    EXPECT_TRUE(current().Modified());
    // The file read is the new save point: saving now writes over nothing unseen.
    current().ExecuteCmd(EditorCommand::Redo);
    EXPECT_FALSE(current().Modified());
    Files::SaveFile(*table, window);
    // No question was asked, since the reload also made the file on disk the one the document is
    // measured against.
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(DiskChoices, KeepMineAsksBeforeTheNextSaveAndCancelLeavesTheFile)
{
    g.BackupOnSave = 0;
    // Clears the mark without touching the text. The disk version passed over is remembered, so
    // the check that follows stays silent until the file changes again.
    Files::KeepMine(*table, window, 0);
    EXPECT_EQ(window.diskShown[0], DiskChange::None);
    Files::CheckDisk(*table, window, 0);
    EXPECT_EQ(window.diskShown[0], DiskChange::None) << "the change kept over is not shown again";
    Files::SaveFile(*table, window);
    // The box answers 2, Cancel, so the save stops before writing: the other program's bytes stay
    // and the document is still modified.
    ASSERT_EQ(box.titles(), QStringList{QStringLiteral("File Changed On Disk")});
    EXPECT_TRUE(box.shown[0].text.contains(path));
    EXPECT_EQ(files.read(QStringLiteral("a.txt")), QByteArray("one\nTWO\nthree\n"));
    EXPECT_TRUE(current().Modified());

    // Takes over from box for the rest of the test and answers 1, which lets the save go ahead.
    // That save makes the file the document's own again, so the second one has nothing to ask.
    ScriptedMessages saveAnyway(1);
    Files::SaveFile(*table, window);
    EXPECT_EQ(files.read(QStringLiteral("a.txt")), QByteArray("one\ntwo\nmine"));
    Files::SaveFile(*table, window);
    EXPECT_EQ(saveAnyway.shown.size(), 1u) << "asked once";
}

TEST_F(DiskChoices, AnUnchangedDocumentReloadsItselfOnlyWhenTheUserAskedForIt)
{
    // Takes back the appended "mine", leaving the text as loaded. Without this the document would
    // count as modified and the test would not reach the automatic reload.
    current().ExecuteCmd(EditorCommand::Undo);
    ASSERT_FALSE(current().Modified());
    files.write(QStringLiteral("a.txt"), "changed again\n");
    g.ReloadUnchangedFiles = 1;
    Files::CheckDisk(*table, window, 0);
    EXPECT_EQ(current().Text(), QStringLiteral("changed again\n"));
    EXPECT_EQ(window.diskShown[0], DiskChange::None);
    EXPECT_FALSE(current().Modified());
}

TEST_F(DiskChoices, DifferencesLeaveOutTheLinesBothShare)
{
    EXPECT_EQ(LineDifferences(current().Text(), QStringLiteral("one\r\nTWO\r\nthree\r\n"), QStringLiteral("mine"),
                              QStringLiteral("disk")),
              QStringLiteral("--- mine\n+++ disk\n@@ line 2 @@\n-two\n-mine\n+TWO\n+three\n+"));
    EXPECT_EQ(LineDifferences(QStringLiteral("a\nb"), QStringLiteral("a\nb"), QStringLiteral("x"), QStringLiteral("y")),
              QStringLiteral("--- x\n+++ y\n@@ line 3 @@"));
}

}
