// The stand-in game's folder and its record.
#include "StandInGame.h"

#include "AppGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <csignal>

// Builds a temporary game folder around a copied executable, which is steered by standin.txt and
// answers through a record file outside that folder. Tests write directives with configure, point
// the program's settings at the copy with install, launch it, then parse the record; killRunning
// and whenRunning poll that same record to follow a live run. HOME is changed for the whole
// process while the object lives.
StandInGame::StandInGame(const QString &folderName)
    : m_folder(m_dir.path() + u'/' + folderName + u'/'), m_oldHome(qgetenv("HOME"))
{
    for (const char *sub : {"graphics", "sounds", "music", "levels", "home/.rocksndiamonds"})
        QDir().mkpath((QLatin1String(sub).startsWith(QLatin1String("home")) ? m_dir.path() + u'/' : m_folder)
                      + QLatin1String(sub));
    QFile::copy(QStringLiteral(QUARLIND_STANDIN_GAME), executable());
    QFile::setPermissions(executable(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", home().chopped(1).toLocal8Bit());
    configure({});
}

// The body runs before m_dir is destroyed, so the permissions are back by the time the tree is
// removed.
StandInGame::~StandInGame()
{
    qputenv("HOME", m_oldHome);
    // Folders a test made read-only would keep their contents.
    for (const QString &path : {m_folder, m_dir.path()})
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString StandInGame::folder() const { return m_folder; }
QString StandInGame::executable() const { return m_folder + QStringLiteral("rocksndiamonds"); }
QString StandInGame::home() const { return m_dir.path() + QStringLiteral("/home/"); }
QString StandInGame::userFolder() const { return home() + QStringLiteral(".rocksndiamonds/"); }
QString StandInGame::recordPath() const { return m_dir.path() + QStringLiteral("/standin-record.txt"); }

// Replaces the whole of standin.txt, so directives from an earlier call are gone; pass all that
// the next run needs.
void StandInGame::configure(const QStringList &directives) const
{
    QStringList lines = directives;
    lines.prepend(QStringLiteral("record ") + recordPath());
    writeFile(m_folder + QStringLiteral("standin.txt"), lines.join(u'\n').toUtf8() + '\n');
}

void StandInGame::install(GameFolders &g) const
{
    g.RndExePath = executable();
    g.RndLevelsFolder = m_folder + QStringLiteral("levels/");
    const char *const dumps[] = {"graphicsinfo", "soundsinfo", "musicinfo", "helptext", "helpanim", "editorsetup"};
    // Options count from 1 while the names count from 0: option 1 becomes -e "print
    // graphicsinfo.conf". Option 0 is left as it was.
    for (int i = 1; i <= 6; ++i)
        g.RndOptions[size_t(i)] = QStringLiteral("-e \"print %1.conf\"").arg(QLatin1String(dumps[i - 1]));
}

StandInGame::Record StandInGame::record() const
{
    Record r;
    const QByteArray bytes = readFile(recordPath());
    // Null means the file could not be opened, so no run is reported; an empty record still counts
    // as a run.
    if (bytes.isNull())
        return r;
    r.ran = true;
    // The file text comes last and may itself hold lines such as "pid=5", so it is cut off before
    // the head is split into keys.
    const qsizetype fileAt = bytes.indexOf("\nfile=");
    const QByteArray head = fileAt < 0 ? bytes : bytes.left(fileAt + 1);
    for (const QByteArray &line : head.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq);
        const QString value = QString::fromUtf8(line.mid(eq + 1));
        if (key == "arg") r.arguments << value;
        else if (key == "cwd") r.folder = value;
        else if (key == "pid") r.pid = value.toLongLong();
        else if (key == "sounds") r.sounds = value == u'1';
        else if (key == "music") r.music = value == u'1';
        else if (key == "series") r.series = value;
        else if (key == "bus") r.sessionBus = value;
    }
    if (fileAt >= 0) {
        // Skips the 6 bytes of "\nfile=". The rest of that line is empty or "<missing>", and the
        // text starts on the next line.
        const QByteArray rest = bytes.mid(fileAt + 6);
        const qsizetype end = rest.indexOf('\n');
        r.fileFound = rest.left(end) != "<missing>";
        r.fileText = QString::fromUtf8(rest.mid(end + 1));
    }
    return r;
}

// Accepts whichever record is on disk, so one left by an earlier run must be cleared before the
// launch, or its old pid is used.
bool StandInGame::killRunning() const
{
    for (int waited = 0; waited < 10000; waited += 10) {
        const qint64 pid = record().pid;
        if (pid > 0)
            return ::kill(pid_t(pid), SIGKILL) == 0;
        QThread::msleep(10);
    }
    return false;
}

std::unique_ptr<QTimer> StandInGame::whenRunning(std::function<void()> action) const
{
    // An older record would set off the action at the first poll.
    clearRecord();
    auto timer = std::make_unique<QTimer>();
    QTimer *poll = timer.get();
    QObject::connect(poll, &QTimer::timeout, [this, poll, action = std::move(action)] {
        if (!record().ran)
            return;
        // Stopped before the action, so that an action which runs an event loop is not started a
        // second time. The callback reads the record through this object, which must outlive the
        // timer.
        poll->stop();
        action();
    });
    poll->start(10);
    return timer;
}

void StandInGame::clearRecord() const { QFile::remove(recordPath()); }

QByteArray StandInGame::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes = file.readAll();
    // An empty file can read as a null array, which record() would take for a file that did not
    // open.
    if (bytes.isNull())
        bytes = QByteArray("");
    return bytes;
}

void StandInGame::writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}
