// Where the checker's keys come from: the user's own game, its printed defaults taken in the
// background once per executable and kept in the user's data folder, else the shipped list.
#pragma once
#include "GameKeys.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

struct GameFolders;
class QProcess;

class GameKeysSource : public QObject {
    Q_OBJECT
public:
    // listPath: the shipped list; cacheFile: where the game's dumps are kept between runs.
    GameKeysSource(const GameFolders &game, QString listPath, QString cacheFile, QObject *parent = nullptr);
    ~GameKeysSource() override;

    // The keys to check with now: the game's own once its dumps are there, else the list's (null
    // without a list). A game not seen before, or changed since, has its dumps taken in the
    // background; Changed tells when they are in use.
    std::shared_ptr<const GameKeys> Current();
    bool Taking() const { return m_process != nullptr; }
    // Where the keys in use now come from, without reading anything.
    enum class Origin { None, List, Game };
    Origin CurrentOrigin() const { return m_current && !m_currentStamp.isEmpty() ? Origin::Game : m_list ? Origin::List : Origin::None; }

    // How long one dump may run before the game is stopped.
    static constexpr int DumpTimeLimitMs = 30000;

signals:
    void Changed();

private:
    QString stampOfGame() const;
    bool loadCache(const QString &stamp);
    void startTaking(const QString &stamp);
    void runDump();
    void dumpEnded(bool ok);
    void finishTaking();

    const GameFolders &m_game;
    QString m_listPath, m_cacheFile;
    bool m_listRead = false;
    std::shared_ptr<const GameKeys> m_list, m_current;
    QString m_currentStamp;  // the game m_current is of; "" for the list
    QString m_takingStamp;
    QString m_takingExecutable;
    QProcess *m_process = nullptr;
    int m_option = 0;
    QHash<int, QString> m_dumps;
    QTimer m_limit;
};
