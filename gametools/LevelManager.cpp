// Finding, caching, zipping and installing level series, and copying their tapes.
#include "LevelManager.h"

#include "AppPaths.h"
#include "FileIO.h"
#include "GamePlaces.h"
#include "MiscFunctions.h"
#include "ZipArchive.h"
#include "a_Settings.h"
#include "GameSwap.h"
#include "a__Variables.h"
#include "modFSO.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>

namespace LevelManager {

namespace {

QString withSlash(const QString &folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }
// Takes off several slashes at the end but leaves "/" alone, so the root does not turn into an
// empty path.
QString withoutSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// A cache read back is in order already: checking that costs one comparison per node, where the sort
// costs several.
void sortByText(std::vector<Node> &nodes)
{
    // The stable sort keeps nodes of equal text in the order they came. In Scan that puts the
    // folder "Zelda" before the archive "zelda", since case is ignored.
    const auto byText = [](const Node &a, const Node &b) { return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0; };
    if (!std::is_sorted(nodes.begin(), nodes.end(), byText))
        std::stable_sort(nodes.begin(), nodes.end(), byText);
}

// Walks a folder and everything below it in the order the system lists entries (the tree sorts by
// text anyway); links to folders are not followed.
void walk(const QString &folder, std::vector<Node> &folders, std::vector<Node> &archives)
{
    // A folder becomes a node when a level file lies directly in it; levels further down make
    // nodes of their own folders. Archives are taken wherever they lie.
    bool levels = false;
    QStringList subfolders;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        if (entry.isDir()) {
            if (!entry.isSymLink())
                subfolders << it.filePath();
            continue;
        }
        const QString name = it.fileName();
        if (name.endsWith(QLatin1String(".level"), Qt::CaseInsensitive))
            levels = true;
        else if (name.endsWith(QLatin1String(".levzip"), Qt::CaseInsensitive) && entry.isFile())
            archives.push_back({it.filePath(), NodeText(it.filePath())});
    }
    // Folder keys end in "/" and archive keys do not. LoadLevelList relies on this to tell which
    // kind to look for on disk.
    if (levels)
        folders.push_back({withSlash(folder), NodeText(withSlash(folder))});
    for (const QString &sub : subfolders)
        walk(sub, folders, archives);
}

// Whether a path names a folder (wanted true) or a file, without the cost of a QFileInfo.
bool isKindByStat(const QByteArray &path, bool folder)
{
    struct stat info {};
    // stat() follows links, so a link counts as what it points to. A path that cannot be examined
    // is neither kind, so false does not mean that it is the other one.
    if (::stat(path.constData(), &info) != 0)
        return false;
    return folder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
}

// isKindByStat() for many paths in few folders: each folder is listed once, a few system calls where
// a stat() per series costs one each. The listing answers only for plain folders and files it holds;
// links, other entries and names it lacks (as on a disk that ignores case) go to stat(), so the answer
// is always stat()'s.
class ListedKinds {
public:
    bool isKind(const QString &path, bool folder)
    {
        const QByteArray bytes = QFile::encodeName(path);
        // Slashes at the end are passed over before the split. For "/l/zelda/" end is 8 and slash
        // is 2, which gives the folder "/l" and the name "zelda" of 8 - 2 - 1 = 5 bytes.
        qsizetype end = bytes.size();
        while (end > 1 && bytes[end - 1] == '/')
            --end;
        const qsizetype slash = bytes.lastIndexOf('/', end - 1);
        // A path without a slash, or one directly below the root, has no folder part to list and
        // goes straight to stat().
        if (slash > 0) {
            const auto &entries = listing(bytes.left(slash));
            const auto found = entries.find(bytes.mid(slash + 1, end - slash - 1));
            if (found != entries.end() && (*found == DT_DIR || *found == DT_REG))
                return *found == (folder ? DT_DIR : DT_REG);
        }
        return isKindByStat(bytes, folder);
    }

private:
    // The folder's entries and their kinds; none when it can't be listed.
    const QHash<QByteArray, unsigned char> &listing(const QByteArray &folder)
    {
        // The reference returned is good until another folder is added, because a growing QHash
        // may move its values. isKind() is done with it before it asks for the next one.
        auto listed = m_folders.find(folder);
        if (listed != m_folders.end())
            return *listed;
        // The entry is made before the folder is opened, so one that cannot be listed stays known
        // as empty and is not opened again. Its names are then answered by stat().
        QHash<QByteArray, unsigned char> &entries = m_folders[folder];
        if (DIR *dir = ::opendir(folder.constData())) {
            while (const dirent *entry = ::readdir(dir))
                entries.insert(QByteArray(entry->d_name), entry->d_type);
            ::closedir(dir);
        }
        return entries;
    }
    // A listing is not refreshed once read, so an object of this class should live no longer than
    // one pass over the paths, as in LoadLevelList.
    QHash<QByteArray, QHash<QByteArray, unsigned char>> m_folders;
};

// A name beside the path that does not exist yet.
QString freeName(const QString &path, const QString &tag)
{
    // Numbers from 1 on: "/l/Zelda/" with the tag "old" gives "/l/Zelda.old1", then
    // "/l/Zelda.old2". The slash must go first, or the name would lie inside the folder.
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1.%2%3").arg(withoutSlash(path), tag).arg(n);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

}

// Goes by the text of the key alone. A folder named "a.levzip" has the key "a.levzip/" and so is
// not taken for an archive.
bool IsZipKey(const QString &key) { return key.endsWith(QLatin1String(".levzip"), Qt::CaseInsensitive); }

QString BaseName(const QString &key)
{
    const QString name = QFileInfo(withoutSlash(key)).fileName();
    // The 7 is the length of ".levzip", so "/l/Zelda.levzip" and "/l/Zelda/" both give "Zelda".
    return IsZipKey(key) ? name.left(name.size() - 7) : name;
}

// The slash at the end is taken off first; with it, QFileInfo::path() would give the folder itself
// and not its parent.
QString ParentFolder(const QString &key) { return withSlash(QFileInfo(withoutSlash(key)).path()); }

// A series directly in "levels" shows its own name, a deeper one also its parent's.
// "/g/levels/Classic/Zelda/" gives "classic - Zelda", and "/g/levels/Classic/Zelda.levzip" gives
// "Classic - zelda": folders have the parent in small letters, archives the name.
QString NodeText(const QString &key)
{
    const QString parent = QFileInfo(withoutSlash(ParentFolder(key))).fileName();
    if (IsZipKey(key)) {
        const QString base = BaseName(key).toLower();
        return parent == QLatin1String("levels") ? base : parent + QStringLiteral(" - ") + base;
    }
    const QString base = BaseName(key);
    return parent.toLower() == QLatin1String("levels") ? base : parent.toLower() + QStringLiteral(" - ") + base;
}

std::vector<Node> Scan(const QString &levelsFolder)
{
    std::vector<Node> folders, archives;
    // A missing levels folder is no error and gives an empty list.
    if (QFileInfo(levelsFolder).isDir())
        walk(withoutSlash(levelsFolder), folders, archives);
    folders.insert(folders.end(), archives.begin(), archives.end());
    sortByText(folders);
    return folders;
}

std::vector<Node> ScanBoth(const QString &gameLevels, const QString &userLevels)
{
    std::vector<Node> nodes = Scan(gameLevels);
    // The paths are compared in clean form, so "/g/levels" and "/g/levels/" count as one folder
    // and its series are not listed twice.
    if (!userLevels.isEmpty() && QDir::cleanPath(userLevels) != QDir::cleanPath(gameLevels))
        for (Node node : Scan(userLevels)) {
            // Marked before the sort below, so the mark is part of the text that is compared.
            node.text += UserMark;
            nodes.push_back(node);
        }
    sortByText(nodes);
    return nodes;
}

// Gives the first of the folders that the key lies below, or "" when there is none. The folder
// itself does not count as inside.
QString LevelsFolderOf(const QString &key, const QStringList &levelsFolders)
{
    for (const QString &folder : levelsFolders) {
        const QString levels = withSlash(QDir::cleanPath(folder));
        // The slash at the end of levels keeps "/g/levels2/a/" from passing as part of
        // "/g/levels". An empty folder must be left out, since it would have become "/" and
        // matched any absolute key. A key with "/../" could start with the folder and still lead
        // out of it.
        if (!folder.isEmpty() && key.startsWith(levels) && key.size() > levels.size() && !key.contains(QLatin1String("/../")))
            return levels;
    }
    return {};
}

QString CacheFilePath(const ProgramPaths &paths)
{
    const QFileInfo program(paths.AppFolder);
    // The program's folder is used when it can be written to; otherwise the list lies beside
    // user.ini.
    if (program.isDir() && program.isWritable())
        return withSlash(paths.AppFolder) + QStringLiteral("rndlevels.lst");
    return QFileInfo(UserIniPath(paths)).absolutePath() + QStringLiteral("/rndlevels.lst");
}

Result SaveLevelList(const QString &cachePath, const std::vector<Node> &nodes)
{
    QByteArray bytes;
    // Two lines for each node, first the key and then the text, which LoadLevelList reads back in
    // pairs.
    for (const Node &node : nodes)
        bytes += node.key.toUtf8() + "\r\n" + node.text.toUtf8() + "\r\n";
    return FileIO::WriteFileAtomically(cachePath, bytes);
}

// Takes no line of the cache on trust: a node must lie in one of the levels folders, must not
// repeat an earlier one and must still exist as the kind its key says. An unreadable cache gives
// an empty list.
std::vector<Node> LoadLevelList(const QString &cachePath, const QStringList &levelsFolders)
{
    std::vector<Node> nodes;
    QByteArray bytes;
    if (!FileIO::ReadWholeFile(cachePath, bytes).ok)
        return nodes;
    QList<QByteArray> lines = bytes.split('\n');
    // The file ends in a line break, so the split leaves an empty part at the end; kept, it would
    // count as the key of one more pair.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QSet<QString> seen;
    ListedKinds kinds;
    for (qsizetype i = 0; i < lines.size(); i += 2) {
        const auto lineAt = [&lines](qsizetype n) {
            QByteArrayView line = lines[n];
            if (line.endsWith('\r'))
                line.chop(1);
            return QString::fromUtf8(line);
        };
        const QString key = lineAt(i);
        // With an odd number of lines the last key has no text and gets "!" instead.
        const QString text = i + 1 < lines.size() ? lineAt(i + 1) : QStringLiteral("!");
        const bool inside = !LevelsFolderOf(key, levelsFolders).isEmpty();
        const QString folded = key.toLower();
        // These tests need no disk access, so they come before the look at the file system.
        if (!inside || seen.contains(folded))
            continue;
        if (IsZipKey(key) ? kinds.isKind(key, false) : key.endsWith(u'/') && kinds.isKind(key, true)) {
            // Remembered just when the node is accepted. A key that no longer exists therefore
            // doesn't block a later one that differs from it in case alone.
            seen.insert(folded);
            nodes.push_back({key, text});
        }
    }
    sortByText(nodes);
    return nodes;
}

GamePaths PathsOf(const ProgramPaths &paths, const GameFolders &game)
{
    GamePaths places;
    places.userFolder = GamePlaces::UserFolder(paths);
    places.setupFile = GamePlaces::SetupFile(paths);
    places.tapesFolder = GamePlaces::TapesFolder(paths);
    places.userLevels = GamePlaces::UserFolderOf(paths, game, GamePlaces::Kind::Levels);
    places.gameLevels = GamePlaces::GameFolderOf(paths, game, GamePlaces::Kind::Levels);
    places.cacheFile = CacheFilePath(paths);
    places.swapRecord = GameSwap::RecordPath(paths);
    places.rndLevelsFolder = game.RndLevelsFolder;
    return places;
}

bool SeriesHoldsOpenFile(const QString &folderKey, const QStringList &openFiles)
{
    // The slash at the end keeps a file in "/l/Zelda2/" from counting as one in "/l/Zelda".
    const QString folder = withSlash(folderKey);
    return std::any_of(openFiles.begin(), openFiles.end(), [&folder](const QString &file) {
        return file.startsWith(folder, Qt::CaseInsensitive);
    });
}

// Packs into a temporary archive, compares that with the folder, moves it into place and deletes
// the folder last. A failure before the move removes the temporary file and leaves the folder and
// any older archive as they were.
ZipOutcome ZipSeries(const QString &folderKey, const QString &archivePath, QString *why)
{
    const QString folder = withoutSlash(folderKey);
    // Lies beside the archive because rename() cannot move a file to another file system.
    const QString temporary = freeName(archivePath, QStringLiteral("new"));
    const auto fail = [&](const QString &reason) {
        QFile::remove(temporary);
        if (why)
            *why = reason;
        return ZipOutcome::NotZipped;
    };
    const QString top = BaseName(folderKey);
    const ZipArchive::Result added = ZipArchive::AddFolder(temporary, folder, top);
    if (!added.ok)
        return fail(added.reason);
    // Everything the folder holds must be in the archive before the folder may go: links to folders,
    // pipes and devices cannot be, so they keep the folder.
    if (const ZipArchive::Result same = ZipArchive::MatchesFolder(temporary, folder, top); !same.ok)
        return fail(same.reason);
    // rename() replaces the old archive in one step, so there is always a whole one.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(archivePath).constData()) != 0)
        return fail(QStringLiteral("Couldn't replace %1.").arg(archivePath));
    // The new archive is in place by now, so a folder that won't go is a separate outcome and not
    // a failed zip. Here *why holds the folder's path, not a reason.
    if (!QDir(folder).removeRecursively() || QFileInfo::exists(folder)) {
        if (why)
            *why = folder;
        return ZipOutcome::FolderKept;
    }
    return ZipOutcome::Zipped;
}

// Unpacks nothing: from the list of entries it works out which folder the archive would install
// to, ending in "/". One refused entry refuses the whole archive, with "" returned and the reason
// in *why.
QString InstallFolder(const QString &archivePath, QString *why, const QString &parent)
{
    const auto refuse = [why](const QString &reason) {
        if (why)
            *why = reason;
        return QString();
    };
    QStringList names, links;
    if (const ZipArchive::Result listed = ZipArchive::ListEntries(archivePath, names, &links); !listed.ok)
        return refuse(listed.reason);
    if (!links.isEmpty())
        return refuse(QStringLiteral("The archive holds a link: %1").arg(links.first()));
    const QString base = BaseName(archivePath);
    QString top;
    for (const QString &name : names) {
        const QString safe = ZipArchive::SafeRelativePath(name);
        QString normal = name;
        normal.replace(u'\\', u'/');
        // The name must already be in the form SafeRelativePath gives; one that it had to change
        // is refused, not repaired. Backslashes and a slash at the end are evened out first, so
        // "Zelda\001.level" and "Zelda/" are not refused for those alone.
        if (safe.isEmpty() || withoutSlash(normal) != safe)
            return refuse(QStringLiteral("Unsafe entry: %1").arg(name));
        const QString first = safe.section(u'/', 0, 0);
        // For "zelda.levzip", "Zelda/001.level" passes and fixes the spelling; "zelda/002.level"
        // after it is refused, as it would make a second folder. A plain file named "Zelda" is
        // refused too, since the top entry must be a folder.
        if (first.compare(base, Qt::CaseInsensitive) != 0 || (!top.isEmpty() && first != top)
            || (!safe.contains(u'/') && !name.endsWith(u'/')))
            return refuse(QStringLiteral("Entry outside the folder %1: %2").arg(base, name));
        top = first;
    }
    if (top.isEmpty())
        return refuse(QStringLiteral("The archive is empty."));
    // The folder's spelling comes from the entries, not from the archive's name: "zelda.levzip"
    // holding "Zelda/" goes to "Zelda/".
    return (parent.isEmpty() ? ParentFolder(archivePath) : withSlash(parent)) + top + u'/';
}

// Case is ignored, so an installed "ZELDA" is found for "zelda.levzip" even when InstallFolder
// gives "Zelda/". InstallArchive needs both names, one to move away and one to move in.
QString ExistingInstall(const QString &archivePath, const QString &parent)
{
    const QString folder = parent.isEmpty() ? ParentFolder(archivePath) : withSlash(parent);
    const QString base = BaseName(archivePath);
    for (const QString &name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (name.compare(base, Qt::CaseInsensitive) == 0)
            return folder + name + u'/';
    return QString();
}

// Unpacks into a staging folder, moves an installed copy aside and then moves the new one in. The
// installed copy is not touched until the unpacking has succeeded.
Install InstallArchive(const QString &archivePath, const QString &setAsideFolder, const QString &into)
{
    Install result;
    const QString target = InstallFolder(archivePath, &result.why, into);
    if (target.isEmpty())
        return result;
    const QString parent = into.isEmpty() ? ParentFolder(archivePath) : withSlash(into);
    if (!QDir().mkpath(parent)) {
        result.why = QStringLiteral("Couldn't make the folder %1.").arg(parent);
        return result;
    }
    // Made inside the parent so that the final move is a rename within one folder tree.
    // QTemporaryDir removes it with whatever is left in it on each return.
    QTemporaryDir staging(parent + QStringLiteral(".qld-unzip-XXXXXX"));
    if (!staging.isValid()) {
        result.why = staging.errorString();
        return result;
    }
    const ZipArchive::Result extracted = ZipArchive::ExtractMatching(archivePath, QStringLiteral("*"), staging.path(), true);
    const QString unpackedFolder = staging.path() + u'/' + QFileInfo(withoutSlash(target)).fileName();
    if (!extracted.ok || !QFileInfo(unpackedFolder).isDir()) {
        result.why = extracted.ok ? QStringLiteral("Nothing was unpacked.") : extracted.reason;
        return result;
    }
    const QString existing = ExistingInstall(archivePath, parent);
    // When nothing is installed this name goes unused, as each later use of it first tests
    // existing.
    const QString aside = setAsideFolder.isEmpty() ? freeName(existing, QStringLiteral("old")) : setAsideFolder;
    if (!existing.isEmpty() && !QDir().rename(withoutSlash(existing), aside)) {
        result.why = QStringLiteral("Couldn't move %1 aside.").arg(existing);
        return result;
    }
    if (!QDir().rename(unpackedFolder, withoutSlash(target))) {
        // Puts the old copy back under its own name, so that a failed move does not leave the
        // series missing.
        if (!existing.isEmpty())
            QDir().rename(aside, withoutSlash(existing));
        result.why = QStringLiteral("Couldn't move the unpacked folder to %1.").arg(target);
        return result;
    }
    // The old copy is deleted only once the new one is in place. A copy moved to the caller's
    // setAsideFolder is left for the caller to deal with.
    if (!existing.isEmpty() && setAsideFolder.isEmpty())
        QDir(aside).removeRecursively();
    result.ok = true;
    result.folder = target;
    return result;
}

// Tapes directly in the folder win over any further down. Gives the folder with "/" at the end, or
// "" when no tape is found.
QString FindTapeFolder(const QString &seriesFolder)
{
    const QString folder = withoutSlash(seriesFolder);
    const QDir dir(folder);
    if (!dir.entryList({QStringLiteral("*.tape")}, QDir::Files).isEmpty())
        return withSlash(folder);
    QString found;
    for (const QFileInfo &sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase))
        if (!sub.isSymLink())
            if (const QString inner = FindTapeFolder(sub.filePath()); !inner.isEmpty())
                found = inner;
    return found;
}

// Stops at the first copy that fails; tapes copied before it stay, and *copied names them. A
// source without tapes just makes the destination folder.
Result InstallTapes(const QString &tapeFolder, const QString &destination, QStringList *copied)
{
    if (!QDir().mkpath(destination))
        return {false, QStringLiteral("Couldn't make the folder %1.").arg(destination)};
    const QDir source(tapeFolder);
    for (const QString &name : source.entryList({QStringLiteral("*.tape")}, QDir::Files, QDir::Name)) {
        const QString to = withSlash(destination) + name;
        // A tape already there is kept, as it may be the player's own recording.
        if (QFileInfo::exists(to))
            continue;
        const Result copiedOne = FileIO::CopyFileAtomically(source.filePath(name), to);
        if (!copiedOne.ok)
            return copiedOne;
        if (copied)
            *copied << name;
    }
    return {};
}

}
