// The game operations' test fixture and its folder tricks.
#include "GameTestSupport.h"

#include "ZipFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <unistd.h>

GameFixture::GameFixture(const QString &gameFolderName) : game(gameFolderName)
{
    g.AppFolder = program.path();
    g.DataFolder = program.dataPath();
    host.current.EmptyCaption = QStringLiteral("  Empty ");
    g.NagFlags.fill(1);  // every switchable message shows
    game.install(g);
}

// Members go in reverse order of declaration: cwd first, while the game's and the program's
// folders still exist.
GameFixture::~GameFixture() = default;

// Keys are made by cutting the folder's length off each path, so pass it with a closing slash:
// "/tmp/x/" turns "/tmp/x/a/b" into "a/b".
QMap<QString, QByteArray> TreeOf(const QString &folder)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString relative = it.filePath().mid(folder.size());
        if (it.fileInfo().isDir()) {
            tree.insert(relative + u'/', QByteArray());
        } else {
            QFile file(it.filePath());
            // The marker keeps an unreadable file distinct from an empty one.
            tree.insert(relative, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
        }
    }
    return tree;
}

// An empty list means equal trees. A renamed file appears twice, as added and as gone.
QStringList Differences(const QMap<QString, QByteArray> &after, const QMap<QString, QByteArray> &before)
{
    QStringList names;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()))
            names << QStringLiteral("added ") + it.key();
        else if (before.value(it.key()) != it.value())
            names << QStringLiteral("changed ") + it.key();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()))
            names << QStringLiteral("gone ") + it.key();
    return names;
}

// The folder must end in a slash, since the names are simply appended.
void WriteTestLevels(const QString &levels)
{
    for (const char *file : {"Classic/001.level", "Classic/002.level", "Pack/Series/000.level", "Pack/Sub/Deep/000.level",
                             "Pack/Sub/Deep/tapes/000.tape", "Both/000.level", "Empty/readme.txt"})
        StandInGame::writeFile(levels + QLatin1String(file), "level");
    WriteLevelArchive(levels + "Old.levzip", "Old");
    WriteLevelArchive(levels + "Extra/Classic.levzip", "Classic");
    WriteLevelArchive(levels + "Both/Other.levzip", "Other");
}

void WriteLevelArchive(const QString &path, const QString &top)
{
    // The archive's parent, such as Extra/, may not exist yet.
    QDir().mkpath(QFileInfo(path).path());
    WriteZipFixture(path, {{top + "/", {}}, {top + "/000.level", "zipped level"}});
}

namespace {

// A mount program that cannot be started or crashes gives a negative code, so that counts as
// failure too.
bool run(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("mount"), arguments) == 0;
}

}

ReadOnlyFolder::ReadOnlyFolder(const QString &folder) : m_folder(folder)
{
    if (geteuid() != 0) {
        TempTree::makeReadOnlyPath(folder);
        m_ok = true;
        return;
    }
    // Read-only is set by a second step on the finished bind mount. m_mounted is kept apart from
    // m_ok so that the mount is still removed when only the remount fails.
    m_mounted = run({QStringLiteral("--bind"), folder, folder});
    m_ok = m_mounted && run({QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), folder});
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // Without a mount, the owner gets full rights back so that the folder can be cleaned up.
    if (m_mounted)
        QProcess::execute(QStringLiteral("umount"), {m_folder});
    else
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

BusyFolder::BusyFolder(const QString &folder) : m_folder(folder)
{
    // The system refuses to rename a mount point. Mounting needs root, so for other users nothing
    // is tried and ok() stays false.
    m_ok = geteuid() == 0 && run({QStringLiteral("--bind"), folder, folder});
}

BusyFolder::~BusyFolder()
{
    // With a single mount step, m_ok also tells whether there is something to unmount.
    if (m_ok)
        QProcess::execute(QStringLiteral("umount"), {m_folder});
}
