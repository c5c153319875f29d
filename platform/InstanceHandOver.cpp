// The hand-over between a later start and the running copy: the paths in the system's byte form,
// each ended by a NUL, and one more NUL; the answer is one byte, "1" taken or "0" refused.
#include "InstanceHandOver.h"

#include "SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <optional>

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

}

InstanceHandOver::InstanceHandOver(const SingleInstance &instance) : m_socketPath(socketPathFor(instance.lockPath())) {}

InstanceHandOver::~InstanceHandOver() = default;

bool InstanceHandOver::listen()
{
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A killed run leaves its socket file; holding the lock, this copy owns the name.
    QLocalServer::removeServer(m_socketPath);
    if (!m_server->listen(m_socketPath)) {
        m_server.reset();
        return false;
    }
    QLocalServer *server = m_server.get();
    QObject::connect(server, &QLocalServer::newConnection, server, [this, server] {
        while (QLocalSocket *client = server->nextPendingConnection()) {
            QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            auto request = std::make_shared<QByteArray>();
            QObject::connect(client, &QLocalSocket::readyRead, client, [this, client, request] {
                *request += client->readAll();
                if (request->size() > MaxRequestBytes) {
                    client->abort();
                    return;
                }
                const std::optional<QStringList> paths = parseRequest(*request);
                if (!paths)
                    return;
                client->write(take(*paths) ? "1" : "0");
                client->flush();
                client->disconnectFromServer();
            });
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
    const QDeadlineTimer deadline(timeoutMs);
    // The running copy may still be starting, its socket not yet made.
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(int(deadline.remainingTime()))) {
            socket.write(request);
            socket.waitForBytesWritten(int(deadline.remainingTime()));
            while (socket.bytesAvailable() == 0 && socket.waitForReadyRead(int(deadline.remainingTime()))) {
            }
            return socket.read(1) == "1";
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
}
