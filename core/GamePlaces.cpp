// The game's own folder, its user folder, and the folders of each kind it reads.
#include "GamePlaces.h"

#include "ProcessState.h"
#include "a_Settings.h"
#include "a__Variables.h"
#include "modFSO.h"

#include <QDir>
#include <QFileInfo>
#include <pwd.h>
#include <unistd.h>

namespace GamePlaces {

namespace {

// An empty folder stays empty, so "no folder" does not turn into "/", the root of the file system.
QString withSlash(const QString &folder) { return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/'; }

QString compat(const ProgramPaths &g, const char *key)
{
    // A key that is missing and one that is blank both end up as "", so each caller needs only one
    // test before it puts in its own default name.
    const QString value = GetIni(g, QStringLiteral("RND Compatibility"), QLatin1String(key), QStringLiteral("compat"));
    return value == QLatin1String("[NOT FOUND]") ? QString() : modFSO::ToInternalPath(value.trimmed());
}

// Each kind's folder name inside the game's and the user's folder.
QString subfolderOf(const ProgramPaths &paths, const GameFolders &game, Kind kind)
{
    switch (kind) {
    case Kind::Levels: {
        const QString levels = compat(paths, "FileNameCheck5");
        return withSlash(levels.isEmpty() ? QStringLiteral("levels") : levels);
    }
    // The graphics and sounds names come from the game's settings, while the levels name comes
    // from the compatibility table and the music name is fixed.
    case Kind::Graphics: return withSlash(game.RavGfxFolder.isEmpty() ? QStringLiteral("graphics") : game.RavGfxFolder);
    case Kind::Sounds: return withSlash(game.RavSfxFolder.isEmpty() ? QStringLiteral("sounds") : game.RavSfxFolder);
    case Kind::Music: return QStringLiteral("music/");
    }
    return {};
}

// The folder itself, or the nearest parent that exists.
QString existingPart(const QString &folder)
{
    QString path = QDir::cleanPath(folder);
    // Climbs one folder at a time: when only /home/u exists, /home/u/a/levels gives way to
    // /home/u/a and then to /home/u. The root is its own parent, which ends the loop, and an empty
    // folder stays empty.
    while (!path.isEmpty() && !QFileInfo(path).exists()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    return path;
}

}

QString HomeFolder()
{
    // The environment comes before the account record, so a changed HOME moves every folder
    // derived from here.
    const QByteArray home = qgetenv("HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QFile::decodeName(home));
    if (const passwd *account = ::getpwuid(::getuid()); account && account->pw_dir)
        return QDir::cleanPath(QFile::decodeName(account->pw_dir));
    return QDir::homePath();
}

QString DataFolder(const GameFolders &game)
{
    const QString exe = modFSO::ToInternalPath(game.RndExePath);
    // The cut keeps the slash: /opt/rnd/game gives /opt/rnd/. A path without a slash names no
    // folder and gives "".
    const qsizetype slash = exe.lastIndexOf(u'/');
    return slash < 0 ? QString() : exe.left(slash + 1);
}

QString UserFolder(const ProgramPaths &g)
{
    QString name = compat(g, "RavMyDocsRND1");
    if (name.isEmpty())
        name = QStringLiteral(".rocksndiamonds");
    // cleanPath drops a trailing slash, so withSlash has to come last to keep the promised ending.
    return withSlash(QDir::isAbsolutePath(name) ? QDir::cleanPath(name) : QDir::cleanPath(HomeFolder() + u'/' + name));
}

QString SetupFile(const ProgramPaths &g)
{
    const QString name = compat(g, "RavMyDocsRND2");
    return UserFolder(g) + (name.isEmpty() ? QStringLiteral("levelsetup.conf") : name);
}

QString TapesFolder(const ProgramPaths &g)
{
    const QString name = compat(g, "RavMyDocsRND4");
    return withSlash(UserFolder(g) + (name.isEmpty() ? QStringLiteral("tapes") : name));
}

QString GameFolderOf(const ProgramPaths &paths, const GameFolders &game, Kind kind)
{
    // A levels folder set in the game's settings wins over the one beside the executable, and it
    // counts even when no executable is known.
    if (kind == Kind::Levels && !game.RndLevelsFolder.isEmpty())
        return withSlash(game.RndLevelsFolder);
    const QString folder = DataFolder(game);
    // Without this test an empty data folder would give a relative path such as "levels/", which
    // would be looked up in the process's working directory.
    return folder.isEmpty() ? QString() : folder + subfolderOf(paths, game, kind);
}

QString UserFolderOf(const ProgramPaths &paths, const GameFolders &game, Kind kind)
{
    return UserFolder(paths) + subfolderOf(paths, game, kind);
}

QStringList FoldersOf(const ProgramPaths &paths, const GameFolders &game, Kind kind)
{
    QStringList folders;
    // The order of this list is the order of the result. Both paths end in "/", so when the two
    // are the same folder under the same spelling it is listed once.
    for (const QString &folder : {GameFolderOf(paths, game, kind), UserFolderOf(paths, game, kind)})
        if (!folder.isEmpty() && QFileInfo(folder).isDir() && !folders.contains(folder))
            folders << folder;
    return folders;
}

bool CanWrite(const QString &folder)
{
    // The seam, when set, decides alone, and the disk is not asked. It gets the folder with its
    // slash, not the nearest existing parent.
    if (const auto &seam = TheProcessState().seams.folderWritable)
        return seam(withSlash(folder));
    const QString existing = existingPart(folder);
    // Making an entry in a folder takes both write and search permission on it. A plain file in
    // the folder's place fails the isDir test before its own permissions could count.
    return !existing.isEmpty() && QFileInfo(existing).isDir()
           && ::access(QFile::encodeName(existing).constData(), W_OK | X_OK) == 0;
}

QString WhyNotWritable(const QString &folder)
{
    if (CanWrite(folder))
        return {};
    const QString existing = existingPart(folder);
    if (!QFileInfo(existing).isDir())
        return QStringLiteral("%1 is not a folder.").arg(existing);
    // The folder named here is the existing part that was tested, which may be a parent of the
    // folder asked for.
    return QStringLiteral("%1 is read-only for you (the game was installed for every user).").arg(withSlash(existing));
}

QString LevelsFolderForNew(const ProgramPaths &paths, const GameFolders &gameFolders, QString *why)
{
    const QString game = GameFolderOf(paths, gameFolders, Kind::Levels);
    // Cleared before any return, so the caller does not see text from an earlier call. Without a
    // game it stays empty although the user folder is returned.
    if (why)
        why->clear();
    if (!game.isEmpty() && CanWrite(game))
        return game;
    if (why && !game.isEmpty())
        *why = QStringLiteral("The game's levels folder %1 is read-only for you, so the game's user folder takes your game: "
                              "the game lists the series of both.")
                   .arg(game);
    return UserFolderOf(paths, gameFolders, Kind::Levels);
}

}
