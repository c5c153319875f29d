// Lock files that a killed holder can't keep.
#include "LockHolder.h"
#include "ProcessLock.h"
#include "ScopedSeam.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

// A second holder in the same process is refused; letting go removes the file and frees the name.
TEST(ProcessLock, OneHolderAtATimeEvenWithinOneProcess)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/run.lock");
    auto first = std::make_unique<ProcessLock>(path);
    ASSERT_TRUE(first->tryLock());
    EXPECT_TRUE(ProcessLock::isHeld(path));
    ProcessLock second(path);
    EXPECT_FALSE(second.tryLock());
    EXPECT_EQ(second.failure(), QString());
    EXPECT_FALSE(ProcessLock::removeIfAbandoned(path));
    EXPECT_TRUE(QFile::exists(path));

    first.reset();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(ProcessLock::isHeld(path));
    EXPECT_TRUE(second.tryLock());
}

// A holder killed outright leaves its file; nobody holds it any more, so it is taken or removed,
// whatever pid, host or age the file names.
TEST(ProcessLock, AKilledHoldersLockIsFreeAndItsFileRemovable)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/run.lock");
    LockHolder holder;
    ASSERT_TRUE(holder.start(path));
    ProcessLock mine(path);
    EXPECT_FALSE(mine.tryLock());
    EXPECT_FALSE(ProcessLock::removeIfAbandoned(path));

    holder.kill();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_FALSE(ProcessLock::isHeld(path));
    EXPECT_TRUE(ProcessLock::removeIfAbandoned(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(mine.tryLock());
}

TEST(ProcessLock, AFolderThatCantHoldTheFileSaysWhy)
{
    QTemporaryDir dir;
    ProcessLock lock(dir.path() + QStringLiteral("/missing/run.lock"));
    EXPECT_FALSE(lock.tryLock());
    EXPECT_FALSE(lock.failure().isEmpty());
    EXPECT_TRUE(ProcessLock::removeIfAbandoned(dir.path() + QStringLiteral("/missing/run.lock")));
}

namespace {

// When a process started, as /proc/<pid>/stat gives it (field 22).
QByteArray startTimeOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 1).simplified().split(' ').value(19);
}

}

// A file system without flock (each of its answers): the pid and start time written in the file say
// whether the holder lives. A killed run's file is free; a pid that another process has since taken
// is no holder; a holder in this process keeps a second open here out.
TEST(ProcessLock, WithoutFlockTheRecordedHolderDecides)
{
    QProcess sleeper;
    sleeper.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(sleeper.waitForStarted());
    const QByteArray pid = QByteArray::number(sleeper.processId());
    const QByteArray started = startTimeOf(sleeper.processId());
    ASSERT_FALSE(started.isEmpty());
    QProcess ended;
    ended.start(QStringLiteral("true"), QStringList());
    ASSERT_TRUE(ended.waitForStarted());
    const QByteArray deadPid = QByteArray::number(ended.processId());
    ASSERT_TRUE(ended.waitForFinished());

    const struct {
        const char *what;
        QByteArray record;
        bool held;
    } cases[] = {
        {"a live holder", pid + "\nQuarlind\n" + started + "\n", true},
        {"a live holder of an older record, without its start", pid + "\nQuarlind\n", true},
        {"a killed holder", deadPid + "\nQuarlind\n" + started + "\n", false},
        {"a pid taken since by another process", pid + "\nQuarlind\n1\n", false},
        {"no record", "", false},
    };
    for (const int error : {ENOLCK, EOPNOTSUPP, EINVAL}) {
        ScopedSeam noFlock(TheProcessState().seams.exclusiveFlock, std::function<int(int)>([error](int) { return error; }));
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", errno " + std::to_string(error));
            QTemporaryDir dir;
            const QString path = dir.path() + QStringLiteral("/run.lock");
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.record);
            file.close();
            EXPECT_EQ(ProcessLock::isHeld(path), c.held);
            ProcessLock mine(path);
            EXPECT_EQ(mine.tryLock(), !c.held);
            EXPECT_EQ(mine.failure(), QString());
            if (c.held) {
                EXPECT_FALSE(ProcessLock::removeIfAbandoned(path));
                EXPECT_TRUE(QFile::exists(path));
                continue;
            }
            ProcessLock second(path);
            EXPECT_FALSE(second.tryLock());
            EXPECT_TRUE(ProcessLock::isHeld(path));
            mine.unlock();
            EXPECT_FALSE(QFile::exists(path));
            EXPECT_TRUE(second.tryLock());
        }
    }
    sleeper.kill();
    sleeper.waitForFinished();
}

// A holder is only what flock says EWOULDBLOCK to; any other failure is said, not taken for one.
TEST(ProcessLock, FlockFailuresOtherThanAHolderAreReported)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/run.lock");
    {
        ScopedSeam busy(TheProcessState().seams.exclusiveFlock, std::function<int(int)>([](int) { return EWOULDBLOCK; }));
        ProcessLock lock(path);
        EXPECT_FALSE(lock.tryLock());
        EXPECT_EQ(lock.failure(), QString());
        EXPECT_TRUE(ProcessLock::isHeld(path));
    }
    ScopedSeam broken(TheProcessState().seams.exclusiveFlock, std::function<int(int)>([](int) { return EIO; }));
    ProcessLock lock(path);
    EXPECT_FALSE(lock.tryLock());
    EXPECT_FALSE(lock.failure().isEmpty());
}
