// A later start of a program hands its files to the copy that runs, over a local socket beside that
// copy's single-instance lock (the user's runtime folder, else the lock's folder). The running copy
// answers at once whether it takes them; the later start ends either way, saying so only when the
// running copy doesn't answer.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QSocketNotifier;
class SingleInstance;

class InstanceHandOver {
public:
    // How long a later start waits for the running copy's answer.
    static constexpr int AnswerTimeoutMs = 5000;

    explicit InstanceHandOver(const SingleInstance &instance);
    ~InstanceHandOver();
    InstanceHandOver(const InstanceHandOver &) = delete;
    InstanceHandOver &operator=(const InstanceHandOver &) = delete;

    QString socketPath() const { return m_socketPath; }

    // The running copy's side, once it holds the lock: listens for later starts. False when the
    // socket can't be made; later starts then find no answer.
    bool listen();
    // Takes the absolute paths of one hand-over (none: just show the window) and answers whether it
    // takes them; it must not wait for the user. Hand-overs that came before there was a receiver
    // were answered yes and are given to it now, in order.
    using Receiver = std::function<bool(const QStringList &paths)>;
    void setReceiver(Receiver receiver);

    // A later start's side: the paths (relative ones from startFolder) handed to the running copy;
    // true once it took them, false when it refused them or gave no answer within timeoutMs.
    bool handOver(const QStringList &paths, const QString &startFolder, int timeoutMs = AnswerTimeoutMs) const;

private:
    class Client;
    bool take(const QStringList &paths);

    QString m_socketPath;
    int m_listening = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    Receiver m_receiver;
    QList<QStringList> m_waiting;
};
