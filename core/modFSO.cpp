// File-system helpers over QFileInfo, QDir and FileIO.
#include "modFSO.h"

#include "AppPaths.h"
#include "FileIO.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>

namespace modFSO {

namespace {

// The owner's write bit is the read-only attribute, even for root, who may write anyway.
bool isReadOnly(const QFileInfo &info)
{
    return !(info.permissions() & QFileDevice::WriteOwner);
}

// Folder operations take a trailing separator off every path but the root.
QString folderArgument(const QString &path)
{
    QString p = ToInternalPath(path);
    if (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}

// Takes off repeated separators where folderArgument takes off one: "/a//" becomes "/a", and "/"
// stays.
QString withoutTrailingSlashes(QString p)
{
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}

// The last part of an internal path; a trailing separator does not count, the root has none.
QString lastPart(const QString &internal)
{
    const QString p = withoutTrailingSlashes(internal);
    if (p == u'/')
        return QString();
    // Without a slash lastIndexOf gives -1, so mid(0) returns the whole name.
    return p.mid(p.lastIndexOf(u'/') + 1);
}

// What a source names: with a wildcard in its last part, every match of the wanted kind in its
// folder; else the path itself when it is of that kind.
QStringList expandSource(const QString &path, bool folders, bool *wildcard, Names names)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    // Only the last part is treated as a pattern; a "*" in a folder above it is taken literally.
    const QString pattern = path.mid(slash + 1);
    *wildcard = names == Names::Patterns && HasWildcards(pattern);
    // A plain path gives one entry or none. The callers take an empty list as failure, so a
    // missing source and a source of the wrong kind end the same way.
    if (!*wildcard) {
        const QFileInfo info(path);
        return (folders ? info.isDir() : info.isFile()) ? QStringList{path} : QStringList{};
    }
    const QString folder = path.left(slash + 1);
    QStringList matches;
    for (const QString &name : ListMatching(folder, pattern, (folders ? QDir::Dirs : QDir::Files) | QDir::Hidden
                                                                 | QDir::NoDotAndDotDot))
        matches.append(folder + name);
    return matches;
}

// The path with every existing part resolved through links, so that a folder inside another is
// seen even when the inner one does not exist yet.
QString resolvedPath(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    // The missing tail is kept by name while the nearest existing parent is resolved by recursion.
    // If "/a/link" leads to "/b", the missing "/a/link/new/x" becomes "/b/new/x".
    const QString absolute = QDir::cleanPath(info.absoluteFilePath());
    const QString parent = QFileInfo(absolute).path();
    // The root is its own parent, which ends the recursion.
    if (parent == absolute)
        return absolute;
    return withoutTrailingSlashes(resolvedPath(parent)) + u'/' + QFileInfo(absolute).fileName();
}

// Compares resolved paths, so a link cannot hide that two names lead to one place. The slash added
// to the folder keeps "/a/bc" from counting as inside "/a/b".
bool isSameOrInside(const QString &path, const QString &folder)
{
    const QString p = resolvedPath(path), f = resolvedPath(folder);
    return p == f || p.startsWith(withoutTrailingSlashes(f) + u'/');
}

// Every entry below a folder; links to folders are listed but not entered.
QFileInfoList treeEntries(const QString &folder, QDir::Filters extra = {})
{
    // The extra filter widens the listing: with QDir::System, which holdsReadOnly and removeTree
    // pass, QDir on Unix also lists sockets, FIFOs, devices and broken links.
    QFileInfoList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | extra,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        entries.append(it.fileInfo());
    }
    return entries;
}

// isDir follows links, so a link to a folder answers true there; the second test sorts it out, and
// copyTree then recreates the link instead of making a folder.
bool isRealFolder(const QFileInfo &info)
{
    return info.isDir() && !info.isSymLink();
}

// Whether a file may go to target: nothing there, or a replaceable file. A link is neither written
// through nor replaced.
bool mayWriteFile(const QString &target, bool overwrite)
{
    // The link test must come first: exists follows links, so a broken link would look like a free
    // place.
    const QFileInfo info(target);
    if (info.isSymLink())
        return false;
    if (!info.exists())
        return true;
    // An existing folder is refused even with overwrite, and so is a read-only file.
    return overwrite && !info.isDir() && !isReadOnly(info);
}

// The source's contents merged into target. Everything is checked before the first change.
bool copyTree(const QString &source, const QString &target, bool overwrite)
{
    // Refuses a target equal to the source or below it, such as "/a" to "/a/b", before anything is
    // listed or created.
    if (isSameOrInside(target, source))
        return false;
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() && !targetInfo.isDir())
        return false;
    const QDir from(source);
    const QFileInfoList entries = treeEntries(source);
    for (const QFileInfo &entry : entries) {
        // The path below the source is repeated below the target: with source "/s" and target
        // "/t", "/s/x/y.txt" goes to "/t/x/y.txt". The copying loop must build the same path, or
        // this check would cover other files than those written.
        const QString to = target + u'/' + from.relativeFilePath(entry.filePath());
        const QFileInfo there(to);
        // A real folder may merge into an existing folder but not into a link or a file; anything
        // else has to pass mayWriteFile. One refusal stops the whole tree while the target is
        // still untouched.
        if (isRealFolder(entry) ? there.isSymLink() || (there.exists() && !there.isDir()) : !mayWriteFile(to, overwrite))
            return false;
    }
    if (!QDir().mkpath(target))
        return false;
    // From here a failure no longer stops the work: the remaining entries are still tried and
    // false is returned at the end, so a failed copy can leave part of the tree in the target.
    bool ok = true;
    for (const QFileInfo &entry : entries) {
        const QString to = target + u'/' + from.relativeFilePath(entry.filePath());
        if (isRealFolder(entry)) {
            // The call stands left of && so that it runs even after an earlier failure; with ok
            // first, the remaining work would be skipped. The other loops that gather ok rely on
            // the same order.
            ok = QDir().mkpath(to) && ok;
        } else if (entry.isSymLink() && entry.isDir()) {
            // QFile::link does not replace an existing file, so one that overwrite allows is
            // removed first. The result is not needed: if the file stays, the link call fails and
            // reports it.
            QFile::remove(to);
            ok = QFile::link(entry.symLinkTarget(), to) && ok;
        } else {
            // Makes the parent folder first, so the copy does not depend on the folder having been
            // handled earlier in the list. If that fails, the file is not attempted.
            ok = QDir().mkpath(QFileInfo(to).path()) && FileIO::CopyFileAtomically(entry.filePath(), to).ok && ok;
        }
    }
    return ok;
}

bool holdsReadOnly(const QString &folder)
{
    if (isReadOnly(QFileInfo(folder)))
        return true;
    const QFileInfoList entries = treeEntries(folder, QDir::System);
    // Permissions are read through a link and describe its target, which removing the link does
    // not touch, so links do not count.
    return std::any_of(entries.begin(), entries.end(),
                       [](const QFileInfo &e) { return !e.isSymLink() && isReadOnly(e); });
}

bool removeTree(const QString &folder, bool force)
{
    // Checked over the whole tree before the first removal, so a refusal leaves it complete.
    if (!force && holdsReadOnly(folder))
        return false;
    if (force) {
        // A folder without write permission keeps its contents; open them all first.
        const QFileInfoList entries = treeEntries(folder, QDir::System);
        // Only folders are opened: on Unix, removing a file needs write permission on its folder,
        // not on the file itself.
        for (const QFileInfo &entry : entries)
            if (isRealFolder(entry) && isReadOnly(entry))
                QFile::setPermissions(entry.filePath(), entry.permissions() | QFileDevice::WriteOwner);
        const QFileInfo self(folder);
        if (isReadOnly(self))
            QFile::setPermissions(folder, self.permissions() | QFileDevice::WriteOwner);
    }
    return QDir(folder).removeRecursively();
}

// Sources and targets of a copy or move: a wildcard or a destination ending in a separator puts
// each source into the destination folder; otherwise the one source goes to the destination itself.
bool pairSources(const QStringList &sources, bool wildcard, const QString &destination, bool intoFolder,
                 QStringList &targets)
{
    targets.clear();
    if (sources.isEmpty() || destination.isEmpty())
        return false;
    if (wildcard || intoFolder) {
        // The destination folder must already exist here; it is not created.
        if (!QFileInfo(destination).isDir())
            return false;
        const QString folder = withoutTrailingSlashes(destination);
        // Targets are appended in source order, since the callers pair both lists by index. The
        // root is replaced by empty text so that "/" and "x" join as "/x" and not "//x".
        for (const QString &source : sources)
            targets.append((folder == u'/' ? QString() : folder) + u'/' + lastPart(source));
    } else {
        // Without a wildcard expandSource returns at most one source, so this one target keeps the
        // lists equally long.
        targets.append(destination);
    }
    return true;
}

}

// The code below looks for "/" alone, so a path has to pass through here before it is split or
// tested for a trailing separator. "a\b/c" becomes "a/b/c".
QString ToInternalPath(const QString &path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

// Finds the path as it is spelled on disk, part by part: with "/data/file.txt" present,
// "/Data/FILE.TXT" gives "/data/file.txt". Returns empty text as soon as one part has no match.
QString FindIgnoringCase(const QString &path)
{
    const QString p = ToInternalPath(path);
    if (p.isEmpty())
        return QString();
    if (QFileInfo::exists(p))
        return p;
    const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
    QString found = p.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        QString next = found + part;
        // A part that exists as written is kept, so an exact name wins over one that differs in
        // case. The folder is listed only when that fails.
        if (part != u'.' && part != QLatin1String("..") && !QFileInfo::exists(next)) {
            const QStringList names = ListMatching(found, QStringLiteral("*"),
                                                   QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            // Takes the first match in ListMatching's order: asked for "FILE" where "File" and
            // "file" both exist, it picks "File". The choice is final; later parts are looked for
            // only below it.
            const auto match = std::find_if(names.begin(), names.end(), [&](const QString &name) {
                return name.compare(part, Qt::CaseInsensitive) == 0;
            });
            if (match == names.end())
                return QString();
            next = found + *match;
        }
        found = next;
        if (i + 1 < parts.size())
            found += u'/';
    }
    // Splitting dropped the empty last part, so a separator that ended the input is put back.
    if (p.endsWith(u'/') && !found.endsWith(u'/'))
        found += u'/';
    return found;
}

QString FindFileInFolders(const QString &name, const QStringList &folders)
{
    const QString file = ToInternalPath(name);
    for (const QString &folder : folders) {
        // An empty entry would turn the name into a path relative to the current folder, so it is
        // passed over.
        if (folder.isEmpty())
            continue;
        // Joined without a separator, so each folder has to end in one.
        const QString path = folder + file;
        if (QFileInfo(path).isFile())
            return path;
        // Both spellings are tried before the next folder, so a match in another case in an
        // earlier folder wins over an exact one in a later folder.
        const QString found = FindIgnoringCase(path);
        if (!found.isEmpty() && QFileInfo(found).isFile())
            return found;
    }
    return QString();
}

bool HasWildcards(const QString &name)
{
    return name.contains(u'*') || name.contains(u'?');
}

bool MatchesWildcard(const QString &name, const QString &pattern)
{
    // Also takes names without a dot, which the loop below would refuse.
    if (pattern == QLatin1String("*.*"))
        return true;
    // starP is the last "*" met and starN the place in the name where the text it covers ends. On
    // a mismatch the star takes one more character and matching resumes behind it. For "abcb" and
    // "*b" the star first covers "a", then "ab" and "abc", after which the last "b" matches and
    // the result is true.
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        // The star is tested before the literal comparison, so a "*" that is itself part of a file
        // name cannot use up the pattern's star.
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size()
                   && (pattern[p] == u'?' || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++n;
            ++p;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over match empty text, so "a" fits "a*"; any other remainder means no match.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

QStringList ListMatching(const QString &folder, const QString &pattern, QDir::Filters filters)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : ToInternalPath(folder));
    QStringList names;
    // The names are filtered here, not by QDir, so that the rules of MatchesWildcard hold, "*.*"
    // included.
    for (const QString &name : dir.entryList(filters, QDir::NoSort))
        if (MatchesWildcard(name, pattern))
            names.append(name);
    // "." and ".." lead, as the platform lists them.
    const auto rank = [](const QString &name) { return name == u'.' ? 0 : name == QLatin1String("..") ? 1 : 2; };
    std::sort(names.begin(), names.end(), [&](const QString &a, const QString &b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        // Names equal but for case are ordered by exact comparison, which gives a fixed order:
        // "File" comes before "file".
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

bool CopyFileFSO(const QString &source, const QString &destination, bool overwrite, Names names)
{
    const QString from = ToInternalPath(source), to = ToInternalPath(destination);
    bool wildcard = false;
    const QStringList sources = expandSource(from, false, &wildcard, names);
    QStringList targets;
    if (!pairSources(sources, wildcard, to, to.endsWith(u'/'), targets))
        return false;
    // All pairs are checked before the first copy, so one refusal leaves every target as it was.
    // Resolved paths are compared so that a file is not copied onto itself under another spelling
    // of its path.
    for (qsizetype i = 0; i < sources.size(); ++i)
        if (!mayWriteFile(targets[i], overwrite) || resolvedPath(targets[i]) == resolvedPath(sources[i]))
            return false;
    bool ok = true;
    for (qsizetype i = 0; i < sources.size(); ++i)
        ok = FileIO::CopyFileAtomically(sources[i], targets[i]).ok && ok;
    return ok;
}

bool MoveFileFSO(const QString &source, const QString &destination, Names names)
{
    const QString from = ToInternalPath(source), to = ToInternalPath(destination);
    bool wildcard = false;
    const QStringList sources = expandSource(from, false, &wildcard, names);
    QStringList targets;
    if (!pairSources(sources, wildcard, to, to.endsWith(u'/'), targets))
        return false;
    // A move has no overwrite: one existing target refuses the whole set before anything is moved.
    for (const QString &target : targets)
        if (!mayWriteFile(target, false))
            return false;
    bool ok = true;
    // QFile::rename falls back to copying and removing when a plain rename fails, so files need no
    // separate step for another file system, unlike folders in MoveFolderFSO.
    for (qsizetype i = 0; i < sources.size(); ++i)
        ok = QFile::rename(sources[i], targets[i]) && ok;
    return ok;
}

bool DeleteFileFSO(const QString &path, bool force, Names names)
{
    bool wildcard = false;
    const QStringList files = expandSource(ToInternalPath(path), false, &wildcard, names);
    if (files.isEmpty())
        return false;
    // One read-only file among the matches keeps all of them, because the check ends before the
    // first removal.
    if (!force)
        for (const QString &file : files)
            if (isReadOnly(QFileInfo(file)))
                return false;
    bool ok = true;
    for (const QString &file : files)
        ok = QFile::remove(file) && ok;
    return ok;
}

bool CopyFolderFSO(const QString &source, const QString &destination, bool overwrite, Names names)
{
    const QString to = folderArgument(destination);
    bool wildcard = false;
    const QStringList sources = expandSource(folderArgument(source), true, &wildcard, names);
    QStringList targets;
    // Passes false because folderArgument has already taken off the trailing separator. "/src" to
    // "/dst/" therefore merges the contents into "/dst" itself; only a wildcard source goes to
    // "/dst/" plus its own name. CopyFileFSO does read the separator as "into this folder".
    if (!pairSources(sources, wildcard, to, false, targets))
        return false;
    bool ok = true;
    // copyTree checks one tree at a time, so with several sources a refused one leaves those
    // before it copied and those after it still tried.
    for (qsizetype i = 0; i < sources.size(); ++i)
        ok = copyTree(sources[i], targets[i], overwrite) && ok;
    return ok;
}

bool MoveFolderFSO(const QString &source, const QString &destination, Names names)
{
    const QString to = folderArgument(destination);
    bool wildcard = false;
    const QStringList sources = expandSource(folderArgument(source), true, &wildcard, names);
    QStringList targets;
    if (!pairSources(sources, wildcard, to, false, targets))
        return false;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const QFileInfo target(targets[i]);
        // The link test catches a broken link, which exists reports as absent. All targets have to
        // be free before the first move; the recovery below relies on that.
        if (target.exists() || target.isSymLink() || isSameOrInside(targets[i], sources[i]))
            return false;
    }
    bool ok = true;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        if (QDir().rename(sources[i], targets[i]))
            continue;
        // Another file system: copy, then delete the source only when the copy is whole.
        if (copyTree(sources[i], targets[i], false)) {
            // Forced, so that read-only entries do not keep the source in place once it has been
            // copied.
            ok = removeTree(sources[i], true) && ok;
        } else {
            // The target was absent when checked above, so this clears a partial copy and not an
            // earlier folder; the source stays.
            removeTree(targets[i], true);
            ok = false;
        }
    }
    return ok;
}

bool CreateFolderFSO(const QString &path)
{
    const QString p = folderArgument(path);
    // An existing file or folder of that name is a failure, not a success.
    if (p.isEmpty() || QFileInfo::exists(p))
        return false;
    // mkdir makes one level only, so the parent has to exist.
    return QDir().mkdir(p);
}

bool DeleteFolderFSO(const QString &path, bool force, Names names)
{
    bool wildcard = false;
    const QStringList folders = expandSource(folderArgument(path), true, &wildcard, names);
    if (folders.isEmpty())
        return false;
    if (!force)
        for (const QString &folder : folders)
            if (holdsReadOnly(folder))
                return false;
    bool ok = true;
    for (const QString &folder : folders) {
        // expandSource accepts a link to a folder because isDir follows it. Only the link is
        // removed; removeTree would empty the folder it leads to.
        if (QFileInfo(folder).isSymLink())
            ok = QFile::remove(folder) && ok;
        else
            ok = removeTree(folder, force) && ok;
    }
    return ok;
}

bool FileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(ToInternalPath(path));
    // Accepts whatever exists and is no folder, devices and sockets included, so it is wider than
    // isFile. A broken link counts as missing.
    return info.exists() && !info.isDir();
}

bool FolderExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    return QFileInfo(ToInternalPath(path)).isDir();
}

QString GetAbsolutePath(const QString &path)
{
    // Works on the text alone: the path need not exist, and ".." is folded without following
    // links.
    return QDir::cleanPath(QDir::current().absoluteFilePath(ToInternalPath(path)));
}

QString GetBaseName(const QString &path, bool keepCase)
{
    const QString name = lastPart(ToInternalPath(path));
    // Only the last dot counts: "a.tar.gz" gives "a.tar", and ".profile" gives empty text.
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot < 0 ? name : name.left(dot);
    return keepCase ? base : base.toLower();
}

QString GetParentFolder(const QString &path, bool keepCase)
{
    const QString p = withoutTrailingSlashes(ToInternalPath(path));
    const qsizetype slash = p.lastIndexOf(u'/');
    // A bare name and the root have no parent; both give empty text.
    if (slash < 0 || p == u'/')
        return QString();
    // A slash at position 0 is the root itself and has to stay: "/a" gives "/", while "/a/b/"
    // gives "/a".
    const QString parent = slash == 0 ? QStringLiteral("/") : withoutTrailingSlashes(p.left(slash));
    return keepCase ? parent : parent.toLower();
}

QString GetExtension(const QString &path)
{
    const QString name = lastPart(ToInternalPath(path));
    const qsizetype dot = name.lastIndexOf(u'.');
    // Returned without the dot; a name without a dot and one ending in a dot both give empty text.
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

QString GetFileName(const QString &path, bool keepCase)
{
    const QString name = lastPart(ToInternalPath(path));
    return keepCase ? name : name.toLower();
}

QString GetTempName()
{
    // The bound allows 0 to 0xFFFFF, which fits the five padded hex digits: 0x2A gives
    // "rad0002a.tmp". This is only a name; no file is created and none is looked for.
    const quint32 n = QRandomGenerator::global()->bounded(0x100000u);
    return QStringLiteral("rad%1.tmp").arg(n, 5, 16, QLatin1Char('0'));
}

void AddBackslash(QString &path)
{
    path = ToInternalPath(path);
    // An empty path becomes "/".
    if (!path.endsWith(u'/'))
        path += u'/';
}

void StripBackslash(QString &path)
{
    path = ToInternalPath(path);
    // Takes off one separator, and the root's too: "/" becomes empty text, where folderArgument
    // would keep it.
    if (path.endsWith(u'/'))
        path.chop(1);
}

QString GetLastFolderName(const QString &path)
{
    const QString p = ToInternalPath(path);
    qsizetype end = -1, start = -1;
    // Scans backwards from the second-last character, so a trailing separator is not counted. The
    // result is the part between the last two slashes found: "/Data/Sub/x.txt" has them at 9 and 5
    // and gives "sub", and "/Data/Sub/" gives "data".
    for (qsizetype i = p.size() - 2; i >= 0; --i) {
        if (p[i] != u'/')
            continue;
        if (end < 0) {
            end = i;
        } else {
            start = i;
            break;
        }
    }
    QString name;
    if (start >= 0)
        name = p.mid(start + 1, end - start - 1);
    else if (end >= 0)
        name = p.left(end + 1);
    else
        name = p;
    return name.toLower();
}

QString GetTempFolder()
{
    return PrivateTempFolder();
}

QString GetSpecialFolder(int folderId)
{
    if (folderId == SpecialFolderDocuments)
        return QDir::cleanPath(QDir::homePath());
    // Any other id gives empty text.
    return QString();
}

QString GetAttributesText(const QString &path)
{
    const QString p = ToInternalPath(path);
    const QFileInfo info(p);
    if (p.isEmpty() || !info.exists())
        return QString();
    // Cleaned first because fileName is empty for a path that ends in a separator; "/a/.git/" has
    // to give ".git" for the hidden test.
    const QString name = QFileInfo(QDir::cleanPath(p)).fileName();
    const bool readOnly = isReadOnly(info);
    const bool hidden = name.startsWith(u'.') && name != u'.' && name != QLatin1String("..");
    const bool folder = info.isDir();
    QString letters;
    if (readOnly)
        letters += u'R';
    if (hidden)
        letters += u'H';
    // N stands only when no other letter applies. A read-only folder named ".cfg" gives "RHD", a
    // plain writable file "N".
    if (!readOnly && !hidden && !folder)
        letters += u'N';
    if (folder)
        letters += u'D';
    return letters;
}

bool SetAttributesFromText(const QString &path, const QString &letters)
{
    const QString p = ToInternalPath(path);
    const QFileInfo info(p);
    if (p.isEmpty() || !info.exists())
        return false;
    // The "user" bits describe the running process, not the file; they are not set.
    QFileDevice::Permissions permissions =
        info.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    // Only R has an effect; other letters are ignored. It takes the write bit from owner, group
    // and others, but its absence gives back only the owner's, so setting and clearing R does not
    // restore group write permission.
    if (letters.contains(u'r', Qt::CaseInsensitive))
        permissions &= ~(QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
    else
        permissions |= QFileDevice::WriteOwner;
    return QFile::setPermissions(p, permissions);
}

}
