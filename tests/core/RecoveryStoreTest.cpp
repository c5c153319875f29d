// Recovery files: their form read back, damaged ones refused, the folder's place, and the runs whose
// files are offered.
#include "LockHolder.h"
#include "RecoveryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(RecoveryStore, AFileReadsBackItsHeaderAndEveryByteOfTheDocument)
{
    RecoveryHeader header{QStringLiteral("/home/x/odd\nname ü%.conf"), 3};
    const QByteArray document("line\r\n\xe9\0tail\n\n", 15);
    RecoveryHeader read;
    QByteArray body;
    ASSERT_TRUE(ParseRecoveryFile(RecoveryFileHeader(header, document.size()) + document, read, body));
    EXPECT_EQ(read.documentPath, header.documentPath);
    EXPECT_EQ(read.mode, 3);
    EXPECT_EQ(body, document);
}

struct DamagedCase {
    const char *name;
    QByteArray bytes;
};
void PrintTo(const DamagedCase &c, std::ostream *os) { *os << c.name; }

class DamagedRecoveryFiles : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedRecoveryFiles, AreNotTakenForADocument)
{
    RecoveryHeader header;
    QByteArray body;
    EXPECT_FALSE(ParseRecoveryFile(GetParam().bytes, header, body));
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedRecoveryFiles, ::testing::Values(
    DamagedCase{"Empty", QByteArray()},
    DamagedCase{"OtherFile", "hello\n\nworld"},
    DamagedCase{"CutShort", (RecoveryFileHeader({QStringLiteral("/a"), 0}, 10) + "0123456789").chopped(3)},
    DamagedCase{"NoHeaderEnd", "Quarlind recovery 1\npath=/a\nmode=0\nsize=0\n"},
    DamagedCase{"BadNumber", "Quarlind recovery 1\npath=/a\nmode=x\nsize=0\n\n"},
    DamagedCase{"LineWithoutValue", "Quarlind recovery 1\npath\nsize=0\n\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RecoveryStore, TheFolderFollowsXdgStateHomeAndFallsBackToTheHomeFolder)
{
    const QByteArray old = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/tmp/st");
    EXPECT_EQ(RecoveryFolder(), QStringLiteral("/tmp/st/Quarlind/recovery/"));
    qputenv("XDG_STATE_HOME", "relative/path");
    EXPECT_EQ(RecoveryFolder(), QDir::homePath() + QStringLiteral("/.local/state/Quarlind/recovery/"));
    qputenv("XDG_STATE_HOME", old);
}

RecoverySnapshot snapshot(const QString &path, const QString &text)
{
    return {{path, 0}, text.toUtf8(), TextFileForm{FileIO::TextEncoding::Utf8, LineEnd::LF, false}};
}

// A live run's files are its own; once it ends without removing them, another run is offered them,
// the newest write of each slot only.
TEST(RecoveryStore, OnlyFilesOfRunsThatEndedAreOffered)
{
    QTemporaryDir dir;
    auto first = std::make_unique<RecoveryWriter>(dir.path());
    first->write(0, snapshot(QStringLiteral("/docs/a.conf"), QStringLiteral("old")));
    first->write(0, snapshot(QStringLiteral("/docs/a.conf"), QStringLiteral("newer text")));
    first->write(1, snapshot(QString(), QStringLiteral("unnamed")));
    first->flush();
    EXPECT_EQ(first->lastFailure(), QString());
    RecoveryWriter second(dir.path());
    EXPECT_TRUE(second.pending().empty());
    EXPECT_TRUE(first->pending().empty());  // its own files are never offered to itself

    first.reset();
    const std::vector<RecoveryEntry> offered = second.pending();
    ASSERT_EQ(offered.size(), 2u);
    QStringList paths;
    for (const RecoveryEntry &entry : offered)
        paths << entry.header.documentPath;
    paths.sort();
    EXPECT_EQ(paths, (QStringList{QString(), QStringLiteral("/docs/a.conf")}));
    for (const RecoveryEntry &entry : offered)
        if (!entry.header.documentPath.isEmpty()) {
            EXPECT_EQ(entry.size, 10);
        }
}

// A run killed outright leaves its lock file and its files: once nothing holds the lock, the next run
// is offered them, whatever the file says of its owner.
TEST(RecoveryStore, FilesOfARunKilledWhileItHeldItsLockAreOffered)
{
    QTemporaryDir dir;
    {
        RecoveryWriter model(dir.path());
        model.write(0, snapshot(QStringLiteral("/docs/b.conf"), QStringLiteral("unsaved")));
        model.close();
        ASSERT_TRUE(QFile::rename(model.fileFor(0), dir.path() + QStringLiteral("/4242_7_1-0.recovery")));
    }
    LockHolder killed;
    ASSERT_TRUE(killed.start(dir.path() + QStringLiteral("/4242_7_1.lock")));
    RecoveryWriter next(dir.path());
    next.flush();
    EXPECT_TRUE(next.pending().empty());

    killed.kill();
    const std::vector<RecoveryEntry> offered = next.pending();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered.front().header.documentPath, QStringLiteral("/docs/b.conf"));
}

// A run killed with nothing unsaved leaves only its lock; the next run removes it, and never a live
// run's.
TEST(RecoveryStore, ALockThatAnEndedRunLeftIsRemovedByTheNextRun)
{
    QTemporaryDir dir;
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 pid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    // A lock as a run writes it, with the pid of a process that has ended.
    QByteArray bytes;
    {
        QLockFile model(dir.path() + QStringLiteral("/model"));
        ASSERT_TRUE(model.tryLock(0));
        QFile written(dir.path() + QStringLiteral("/model"));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        bytes = written.readAll();
    }
    bytes = QByteArray::number(pid) + bytes.mid(bytes.indexOf('\n'));
    const QString deadLock = dir.path() + QStringLiteral("/%1_1_1.lock").arg(pid);
    QFile dead(deadLock);
    ASSERT_TRUE(dead.open(QIODevice::WriteOnly));
    dead.write(bytes);
    dead.close();
    RecoveryWriter live(dir.path());
    const QString liveLock = dir.path() + u'/' + QFileInfo(live.fileFor(0)).fileName().section(u'-', 0, 0) + QStringLiteral(".lock");
    ASSERT_TRUE(QFile::exists(liveLock));

    RecoveryWriter next(dir.path());
    next.flush();
    EXPECT_FALSE(QFile::exists(deadLock));
    EXPECT_TRUE(QFile::exists(liveLock));
}

TEST(RecoveryStore, ARemovedSlotLeavesNothingBehindAndAFailedWriteSaysWhy)
{
    QTemporaryDir dir;
    RecoveryWriter writer(dir.path());
    writer.write(2, snapshot(QStringLiteral("/x"), QStringLiteral("t")));
    writer.remove(2);
    writer.flush();
    EXPECT_FALSE(QFile::exists(writer.fileFor(2)));

    QTemporaryDir blocked;
    QFile(blocked.path() + QStringLiteral("/recovery")).open(QIODevice::WriteOnly);  // a file where the folder goes
    RecoveryWriter failing(blocked.path() + QStringLiteral("/recovery"));
    failing.write(0, snapshot(QStringLiteral("/x"), QStringLiteral("t")));
    failing.flush();
    EXPECT_NE(failing.lastFailure(), QString());
}

}

// A writer made with the window starts no thread: one started then would compete with the window's
// first painting. Its worker starts with the first job it is given, listing what is pending included.
TEST(RecoveryStore, TheWriterStartsItsWorkerWithItsFirstJob)
{
    QTemporaryDir dir;
    const auto threads = [] { return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); };
    const qsizetype before = threads();
    RecoveryWriter writer(dir.path());
    EXPECT_EQ(threads(), before);
    EXPECT_TRUE(writer.pending().empty());
    EXPECT_EQ(threads(), before + 1);
}
