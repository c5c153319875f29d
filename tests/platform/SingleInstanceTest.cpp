// One instance per program folder.
#include "SingleInstance.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Holders compete for a lock made from a program name and a folder. A trailing slash does not make
// another folder, while a different folder or name gives a separate lock. Destroying the first
// holder frees it, and the refused one can then try again.
TEST(SingleInstance, SecondHolderOfTheSameFolderIsRefusedUntilTheFirstEnds)
{
    QTemporaryDir folderA, folderB;
    auto first = std::make_unique<SingleInstance>(QStringLiteral("quarlind-test"), folderA.path());
    ASSERT_TRUE(first->tryAcquire());
    SingleInstance second(QStringLiteral("quarlind-test"), folderA.path() + QStringLiteral("/"));
    EXPECT_FALSE(second.tryAcquire());
    SingleInstance otherFolder(QStringLiteral("quarlind-test"), folderB.path());
    EXPECT_TRUE(otherFolder.tryAcquire());
    SingleInstance otherProgram(QStringLiteral("quarlind-test-help"), folderA.path());
    EXPECT_TRUE(otherProgram.tryAcquire());
    first.reset();
    EXPECT_TRUE(second.tryAcquire());
}
