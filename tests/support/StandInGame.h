// A game folder for tests with the stand-in game as its "rocksndiamonds", and a temporary HOME with
// the game's per-user folder, both removed at the end.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

struct GameFolders;

class StandInGame {
public:
    // folderName: the game folder inside the temporary tree (blanks and shell characters welcome).
    explicit StandInGame(const QString &folderName = QStringLiteral("rnd"));
    ~StandInGame();
    StandInGame(const StandInGame &) = delete;
    StandInGame &operator=(const StandInGame &) = delete;

    QString folder() const;        // the game folder, ending in "/"
    QString executable() const;    // folder() + "rocksndiamonds"
    QString home() const;          // the temporary HOME, ending in "/"
    QString userFolder() const;    // home() + ".rocksndiamonds/"
    QString recordPath() const;

    // The directives of standin.txt (see standin_game_main.cpp); "record" is added.
    void configure(const QStringList &directives) const;
    // Points RndExePath and RndOptions (compat.ini's six dumps) at the stand-in.
    void install(GameFolders &g) const;

    // What the last run recorded; empty when it has not run.
    struct Record {
        bool ran = false;
        QStringList arguments;
        QString folder, series, fileText;
        qint64 pid = 0;
        bool sounds = false, music = false, fileFound = false;
        std::optional<QString> sessionBus;  // DBUS_SESSION_BUS_ADDRESS as the game saw it
    };
    Record record() const;
    void clearRecord() const;
    // Waits (up to 10 s) until the running stand-in has recorded its pid, then kills it. False when it
    // never did: a pid of 0 would signal the whole process group.
    bool killRunning() const;
    // Calls the action once the stand-in has started (the record, cleared here, is there again), polling
    // from the event loop of the run that waits for it: a fixed delay fires too early on a loaded machine,
    // while the launch still unzips. Polling stops with the returned timer, so keep it for the run.
    [[nodiscard]] std::unique_ptr<QTimer> whenRunning(std::function<void()> action) const;

    static QByteArray readFile(const QString &path);
    static void writeFile(const QString &path, const QByteArray &bytes);

private:
    QTemporaryDir m_dir;
    QString m_folder;
    QByteArray m_oldHome;
};
