// The hand-over between a later start and the running copy: the paths in the system's byte form,
// each ended by a NUL, and one more NUL; the answer is one byte, "1" taken or "0" refused. A plain
// local socket and the event loop's notifier: a start that loaded Qt's network library for this one
// socket would pay for it before its window shows.
#include "InstanceHandOver.h"

#include "SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Far more than any command line holds; a client that sends more is cut off.
constexpr qsizetype MaxRequestBytes = 1 << 20;

QString socketPathFor(const QString &lockPath)
{
    QString path = lockPath;
    if (path.endsWith(QLatin1String(".lock")))
        path.chop(5);
    return path + QStringLiteral(".socket");
}

// The paths of a whole request; none while it is incomplete.
std::optional<QStringList> parseRequest(const QByteArray &request)
{
    QStringList paths;
    for (qsizetype at = 0;;) {
        const qsizetype end = request.indexOf('\0', at);
        if (end < 0)
            return std::nullopt;
        if (end == at)
            return paths;
        paths << QFile::decodeName(request.mid(at, end - at));
        at = end + 1;
    }
}

// The socket's address; false when the path is too long for one.
bool addressOf(const QByteArray &path, sockaddr_un &address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

int localSocket(int flags = 0)
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
}

// The milliseconds left to wait, as poll takes them.
int pollMs(const QDeadlineTimer &deadline)
{
    return int(qMax<qint64>(0, deadline.remainingTime()));
}

// Waits for the socket to be ready for `events`; false at the deadline or on an error.
bool waitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    pollfd wanted{fd, events, 0};
    for (;;) {
        const int ready = ::poll(&wanted, 1, pollMs(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

}

// One later start's connection: its request as it comes, answered once it is whole.
class InstanceHandOver::Client : public QObject {
public:
    Client(int fd, InstanceHandOver &handOver, QObject *parent)
        : QObject(parent), m_fd(fd), m_handOver(handOver), m_notifier(fd, QSocketNotifier::Read)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this] { readable(); });
    }
    ~Client() override { ::close(m_fd); }

private:
    void readable()
    {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got > 0) {
                m_request.append(buffer, got);
                if (m_request.size() > MaxRequestBytes)
                    return done();
                continue;
            }
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                break;
            // Gone before its request was whole.
            return done();
        }
        const std::optional<QStringList> paths = parseRequest(m_request);
        if (!paths)
            return;
        const char answer = m_handOver.take(*paths) ? '1' : '0';
        // One byte into an empty socket; a client that left meanwhile is no error here.
        [[maybe_unused]] const ssize_t sent = ::send(m_fd, &answer, 1, MSG_NOSIGNAL);
        done();
    }
    void done()
    {
        m_notifier.setEnabled(false);
        deleteLater();
    }

    const int m_fd;
    InstanceHandOver &m_handOver;
    QSocketNotifier m_notifier;
    QByteArray m_request;
};

InstanceHandOver::InstanceHandOver(const SingleInstance &instance) : m_socketPath(socketPathFor(instance.lockPath())) {}

InstanceHandOver::~InstanceHandOver()
{
    if (m_listening < 0)
        return;
    m_notifier.reset();
    ::close(m_listening);
    QFile::remove(m_socketPath);
}

bool InstanceHandOver::listen()
{
    // Made under a name of its own, readable by the user alone, then put in place in one step: a
    // killed run leaves its socket file, and this copy, holding the lock, owns the name.
    const QByteArray path = QFile::encodeName(m_socketPath);
    const QByteArray making = path + ".new-" + QByteArray::number(qint64(::getpid()));
    sockaddr_un address;
    if (!addressOf(making, address))
        return false;
    const int fd = localSocket(SOCK_NONBLOCK);
    if (fd < 0)
        return false;
    ::unlink(making.constData());
    const bool made = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    if (!made || ::chmod(making.constData(), S_IRWXU) != 0 || ::listen(fd, SOMAXCONN) != 0
        || ::rename(making.constData(), path.constData()) != 0) {
        if (made)
            ::unlink(making.constData());
        ::close(fd);
        return false;
    }
    m_listening = fd;
    m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] {
        for (;;) {
            const int client = ::accept4(m_listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (client < 0 && errno == EINTR)
                continue;
            if (client < 0)
                return;
            // The notifier owns its connections: they go with it.
            new Client(client, *this, m_notifier.get());
        }
    });
    return true;
}

bool InstanceHandOver::take(const QStringList &paths)
{
    if (!m_receiver) {
        m_waiting << paths;
        return true;
    }
    return m_receiver(paths);
}

void InstanceHandOver::setReceiver(Receiver receiver)
{
    m_receiver = std::move(receiver);
    for (const QStringList &paths : std::exchange(m_waiting, {}))
        m_receiver(paths);
}

bool InstanceHandOver::handOver(const QStringList &paths, const QString &startFolder, int timeoutMs) const
{
    // Absolute: the running copy works in another folder.
    QByteArray request;
    for (const QString &path : paths)
        if (!path.isEmpty())
            request += QFile::encodeName(QDir::cleanPath(QDir(startFolder).absoluteFilePath(path))) + '\0';
    request += '\0';
    sockaddr_un address;
    if (!addressOf(QFile::encodeName(m_socketPath), address))
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    // The running copy may still be starting, its socket not yet made.
    for (;;) {
        const int fd = localSocket();
        if (fd < 0)
            return false;
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
            bool sent = true;
            for (qsizetype at = 0; sent && at < request.size();) {
                const ssize_t wrote = ::send(fd, request.constData() + at, size_t(request.size() - at), MSG_NOSIGNAL | MSG_DONTWAIT);
                if (wrote > 0)
                    at += wrote;
                else if (wrote < 0 && errno != EINTR)
                    sent = (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd, POLLOUT, deadline);
            }
            char answer = 0;
            ssize_t got = -1;
            while (sent && waitFor(fd, POLLIN, deadline) && (got = ::read(fd, &answer, 1)) < 0 && errno == EINTR) {
            }
            ::close(fd);
            return got == 1 && answer == '1';
        }
        ::close(fd);
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
}
