// A later start's files handed to the running copy over its socket.
#include "InstanceHandOver.h"
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <future>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class HandOver : public ::testing::Test {
protected:
    HandOver()
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    ~HandOver() override { qputenv("XDG_RUNTIME_DIR", savedRuntime); }

    // The later start runs on a thread of its own while this one serves, as two processes would.
    bool handOver(const QStringList &paths, const QString &startFolder = QStringLiteral("/start"),
                  int timeoutMs = InstanceHandOver::AnswerTimeoutMs, int listenAfterMs = -1)
    {
        SingleInstance later(QStringLiteral("quarlind-test"), program.path());
        const InstanceHandOver sender(later);
        auto answer = std::async(std::launch::async, [&] { return sender.handOver(paths, startFolder, timeoutMs); });
        QDeadlineTimer listenAt(listenAfterMs < 0 ? 0 : listenAfterMs);
        while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
            if (listenAfterMs >= 0 && listenAt.hasExpired() && !listening) {
                EXPECT_TRUE(running->listen());
                listening = true;
            }
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        return answer.get();
    }
    void startRunning(bool listen = true)
    {
        instance = std::make_unique<SingleInstance>(QStringLiteral("quarlind-test"), program.path());
        ASSERT_TRUE(instance->tryAcquire());
        running = std::make_unique<InstanceHandOver>(*instance);
        if (listen) {
            ASSERT_TRUE(running->listen());
        }
        listening = listen;
    }

    QTemporaryDir runtime, program;
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    std::unique_ptr<SingleInstance> instance;
    std::unique_ptr<InstanceHandOver> running;
    bool listening = false;
    QList<QStringList> received;
};

}

// Paths reach the running copy whole and absolute, in the system's byte form, blanks, line breaks and
// letters beyond ASCII included; relative ones are taken from the later start's folder.
TEST_F(HandOver, ThePathsArriveAbsoluteAndWhole)
{
    startRunning();
    running->setReceiver([&](const QStringList &paths) {
        received << paths;
        return true;
    });
    const QString odd = QFile::decodeName("/files/caf\xc3\xa9 \nset.conf");
    EXPECT_TRUE(handOver({QStringLiteral("sub/../a b.conf"), QStringLiteral("/x/levelinfo.conf"), odd}));
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0], (QStringList{QStringLiteral("/start/a b.conf"), QStringLiteral("/x/levelinfo.conf"), odd}));
    // None at all: the running copy is asked to show itself.
    EXPECT_TRUE(handOver({}));
    ASSERT_EQ(received.size(), 2);
    EXPECT_TRUE(received[1].isEmpty());
}

// A copy that refuses (a viewer in the middle of a pick) is told from one that takes them.
TEST_F(HandOver, ARefusalIsAnswered)
{
    startRunning();
    running->setReceiver([](const QStringList &) { return false; });
    EXPECT_FALSE(handOver({QStringLiteral("/x/001.level")}));
}

// Hand-overs during the running copy's start are taken and wait for its window, in order.
TEST_F(HandOver, HandOversBeforeTheWindowIsReadyWaitForIt)
{
    startRunning();
    EXPECT_TRUE(handOver({QStringLiteral("/a")}));
    EXPECT_TRUE(handOver({QStringLiteral("/b")}));
    running->setReceiver([&](const QStringList &paths) {
        received << paths;
        return true;
    });
    EXPECT_EQ(received, (QList<QStringList>{{QStringLiteral("/a")}, {QStringLiteral("/b")}}));
}

// A copy that holds the lock but has not yet made its socket is waited for; one that never answers
// (a killed run's socket file left behind, or none) is given up on at the time limit.
TEST_F(HandOver, TheRunningCopyIsWaitedForUpToTheLimit)
{
    startRunning(false);
    QFile stale(running->socketPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(handOver({QStringLiteral("/a")}, QStringLiteral("/start"), 400));
    EXPECT_GE(clock.elapsed(), 400);
    EXPECT_LT(clock.elapsed(), 3000);

    running->setReceiver([&](const QStringList &paths) {
        received << paths;
        return true;
    });
    EXPECT_TRUE(handOver({QStringLiteral("/late")}, QStringLiteral("/start"), 5000, 300));
    EXPECT_EQ(received, (QList<QStringList>{{QStringLiteral("/late")}}));
}

// The socket is the user's alone; a client that leaves in the middle of its request, or sends more
// than any command line holds, is dropped and the running copy keeps serving; the socket goes with the
// running copy.
TEST_F(HandOver, OnlyTheUserReachesTheSocketAndABrokenClientIsDropped)
{
    startRunning();
    running->setReceiver([&](const QStringList &paths) {
        received << paths;
        return true;
    });
    const QByteArray path = QFile::encodeName(running->socketPath());
    struct stat info {};
    ASSERT_EQ(::stat(path.constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 077, 0u);

    for (const QByteArray &broken : {QByteArray("/half/a", 7), QByteArray(2 << 20, 'x')}) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        auto sending = std::async(std::launch::async, [&] {
            for (qsizetype at = 0; at < broken.size();) {
                const ssize_t sent = ::send(fd, broken.constData() + at, size_t(broken.size() - at), MSG_NOSIGNAL);
                if (sent <= 0)
                    break;
                at += sent;
            }
            ::shutdown(fd, SHUT_WR);
        });
        QDeadlineTimer limit(5000);
        while (sending.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready && !limit.hasExpired())
            QCoreApplication::processEvents();
        ::close(fd);
        EXPECT_TRUE(handOver({QStringLiteral("/after")})) << broken.size() << " bytes";
    }
    EXPECT_EQ(received, (QList<QStringList>{{QStringLiteral("/after")}, {QStringLiteral("/after")}}));

    running.reset();
    EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(path)));
}
