// Lock files that a killed holder can't keep.
#include "LockHolder.h"
#include "ProcessLock.h"

#include <QFile>
#include <QTemporaryDir>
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
