// The checker's keys from the user's game, taken in the background and kept per executable.
#include "GameKeysSource.h"

#include "FileIO.h"
#include "MiscFunctions.h"
#include "TextFile.h"
#include "a__Variables.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

namespace {

// Supplies the keys to check with: the shipped list's at first, then those the user's game prints
// itself. Current compares the executable's stamp with the one in use and, when they differ, loads
// the cache file or starts a chain of six game runs. runDump starts a run, dumpEnded keeps its
// output and calls runDump again, and after the sixth finishTaking writes the cache, puts the new
// keys in use and emits Changed. One process runs at a time, and m_option says which.
const QString CacheHeader = QStringLiteral("QUARLIND GAME KEYS 1");

// The game's dump options 1 to 6 (compat.ini's ComType1..6) and the files they print.
struct DumpOption {
    DocumentMode mode;
    const char *name;
};
const DumpOption DumpOptions[] = {{Graphics, "graphicsinfo.conf"}, {Sounds, "soundsinfo.conf"},
                                  {Music, "musicinfo.conf"},       {HelpText, "helptext.conf"},
                                  {HelpAnim, "helpanim.conf"},     {EditorSetup, "editorsetup.conf"}};
constexpr int DumpCount = int(std::size(DumpOptions));

// A file that can't be read gives the same empty text as an empty one; both callers take that as
// nothing there.
QString readText(const QString &path)
{
    QByteArray bytes;
    if (!FileIO::ReadWholeFile(path, bytes).ok)
        return QString();
    return DecodeTextFile(bytes);
}

}

GameKeysSource::GameKeysSource(const GameFolders &game, QString listPath, QString cacheFile, QObject *parent)
    : QObject(parent), m_game(game), m_listPath(std::move(listPath)), m_cacheFile(std::move(cacheFile))
{
    m_limit.setSingleShot(true);
    m_limit.setInterval(DumpTimeLimitMs);
    connect(&m_limit, &QTimer::timeout, this, [this] {
        if (m_process)
            m_process->kill();
    });
}

GameKeysSource::~GameKeysSource()
{
    // Disconnected first, since a finished signal during the wait would reach dumpEnded and start
    // the next dump.
    if (m_process) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

QString GameKeysSource::stampOfGame() const
{
    if (m_game.RndExePath.isEmpty())
        return QString();
    const QFileInfo game(MiscFunctions::RndExecutable(m_game));
    if (!game.isFile())
        return QString();
    // With size and time in the stamp, an executable rebuilt at the same path no longer matches
    // its cache.
    return QStringLiteral("%1\t%2\t%3").arg(game.absoluteFilePath()).arg(game.size())
        .arg(game.lastModified().toMSecsSinceEpoch());
}

std::shared_ptr<const GameKeys> GameKeysSource::Current()
{
    if (!m_listRead) {
        m_listRead = true;
        const QString list = readText(m_listPath);
        if (!list.isEmpty())
            m_list = GameKeys::FromList(list);
    }
    if (!m_list)
        return m_list;
    const QString stamp = stampOfGame();
    if (stamp != m_currentStamp) {
        m_current.reset();
        m_currentStamp.clear();
        // While this game's dumps are being taken, m_takingStamp equals stamp, so further calls
        // return the list instead of starting over.
        if (!stamp.isEmpty() && stamp != m_takingStamp && !loadCache(stamp))
            startTaking(stamp);
    }
    return m_current ? m_current : m_list;
}

bool GameKeysSource::loadCache(const QString &stamp)
{
    const QString text = readText(m_cacheFile);
    const QStringList lines = text.split(u'\n');
    if (lines.size() < 2 || lines[0] != CacheHeader || lines[1] != stamp)
        return false;
    QHash<int, QString> dumps;
    int mode = Text;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        if (lines[i].startsWith(QLatin1String("@dump "))) {
            // Text has no dump of its own, so here it means "no section": lines under an unknown
            // name are skipped.
            mode = Text;
            for (const DumpOption &option : DumpOptions)
                if (lines[i].mid(6) == QLatin1String(option.name))
                    mode = option.mode;
        } else if (mode != Text) {
            dumps[mode] += lines[i] + u'\n';
        }
    }
    // A cache with a matching stamp but no dumps still counts: the list serves, and the game is
    // not run again.
    m_current = dumps.isEmpty() ? m_list : m_list->WithDumps(dumps);
    m_currentStamp = stamp;
    return true;
}

void GameKeysSource::startTaking(const QString &stamp)
{
    if (m_process) {
        // A dump of a game that has changed since is of no use.
        m_process->disconnect(this);
        m_process->kill();
        m_process->deleteLater();
        m_process = nullptr;
    }
    m_takingStamp = stamp;
    m_takingExecutable = MiscFunctions::RndExecutable(m_game);
    m_dumps.clear();
    m_option = 0;
    runDump();
}

void GameKeysSource::runDump()
{
    // Counts from 1, as RndOptions is indexed; the matching entry of DumpOptions is at m_option -
    // 1.
    ++m_option;
    if (m_option > DumpCount)
        return finishTaking();
    m_process = new QProcess(this);
    m_process->setWorkingDirectory(QFileInfo(m_takingExecutable).absolutePath());
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->setStandardErrorFile(QProcess::nullDevice());
    connect(m_process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        dumpEnded(status == QProcess::NormalExit && code == 0);
    });
    // A process that fails to start sends no finished signal, so the chain would stop here without
    // this. Other errors are left to finished, which also reports a run killed by the time limit.
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            dumpEnded(false);
    });
    m_limit.start();
    m_process->start(m_takingExecutable, QProcess::splitCommand(m_game.RndOptions[size_t(m_option)]));
}

void GameKeysSource::dumpEnded(bool ok)
{
    m_limit.stop();
    const QString printed = DecodeTextFile(m_process->readAllStandardOutput());
    m_process->disconnect(this);
    // Deleted later because this runs inside one of the process's own signals.
    m_process->deleteLater();
    m_process = nullptr;
    // A failed or blank dump is left out and the chain goes on, so the list's keys stay for that
    // mode.
    if (ok && !printed.trimmed().isEmpty())
        m_dumps[DumpOptions[m_option - 1].mode] = printed;
    runDump();
}

void GameKeysSource::finishTaking()
{
    QString cache = CacheHeader + u'\n' + m_takingStamp + u'\n';
    for (const DumpOption &option : DumpOptions)
        if (m_dumps.contains(option.mode))
            cache += QStringLiteral("@dump ") + QLatin1String(option.name) + u'\n' + m_dumps[option.mode] + u'\n';
    QDir().mkpath(QFileInfo(m_cacheFile).absolutePath());
    QSaveFile file(m_cacheFile);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(cache.toUtf8());
        file.commit();
    }
    // Keys and stamp are set before Changed is emitted, so a slot that calls Current gets the new
    // keys and starts nothing.
    m_current = m_dumps.isEmpty() ? m_list : m_list->WithDumps(m_dumps);
    m_currentStamp = m_takingStamp;
    m_takingStamp.clear();
    m_dumps.clear();
    emit Changed();
}
