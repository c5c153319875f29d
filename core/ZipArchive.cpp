// Zip archives over libzip, written whole or not at all and extracted only below their target folder.
#include "ZipArchive.h"

#include "modFSO.h"

#include "FileIO.h"
#include "LibraryFunctions.h"
#include "ProcessState.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QSet>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <zip.h>

namespace ZipArchive {

namespace {

// Every function of libzip that this door calls.
#define LIBZIP_FUNCTIONS(F)                                                                                       \
    F(zip_close) F(zip_delete) F(zip_dir_add) F(zip_discard) F(zip_error_fini) F(zip_error_init_with_code)        \
    F(zip_error_strerror) F(zip_fclose) F(zip_file_add) F(zip_file_get_external_attributes) F(zip_file_rename)    \
    F(zip_file_replace) F(zip_file_set_external_attributes) F(zip_file_strerror) F(zip_fopen_index) F(zip_fread)  \
    F(zip_get_name) F(zip_get_num_entries) F(zip_name_locate) F(zip_open) F(zip_set_file_compression)             \
    F(zip_source_buffer) F(zip_source_file) F(zip_source_free) F(zip_stat_index) F(zip_stat_init)                 \
    F(zip_strerror)

struct Libzip {
#define LIBZIP_POINTER(name) decltype(&::name) name = nullptr;
    LIBZIP_FUNCTIONS(LIBZIP_POINTER)
#undef LIBZIP_POINTER
};

LazyLibrary<Libzip> &loader()
{
    static LazyLibrary<Libzip> library("zip", 4, [](QLibrary &file, Libzip &functions) {
        bool complete = true;
#define LIBZIP_RESOLVE(name) complete = complete && ResolveFunction(file, #name, functions.name);
        LIBZIP_FUNCTIONS(LIBZIP_RESOLVE)
#undef LIBZIP_RESOLVE
        return complete;
    });
    return library;
}

// libzip, loaded when an archive is first opened: it and the compression and cryptography libraries
// it brings would cost every start of the programs. Null, with the reason, when it cannot be loaded.
const Libzip *loadLibzip(QString &reason)
{
    const Libzip *functions = loader().functions(TheProcessState().seams.zipLibrary);
    if (!functions)
        reason = QStringLiteral("The zip library could not be loaded: ") + loader().reason();
    return functions;
}

// The loaded library, for code that works on an archive already open.
const Libzip &libzip()
{
    return *loader().functions(TheProcessState().seams.zipLibrary);
}

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

QString describeError(int code)
{
    zip_error_t error;
    libzip().zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(libzip().zip_error_strerror(&error));
    libzip().zip_error_fini(&error);
    return text;
}

// An open archive, discarded unchanged unless it is committed.
class OpenArchive {
public:
    OpenArchive() = default;
    OpenArchive(const OpenArchive &) = delete;
    OpenArchive &operator=(const OpenArchive &) = delete;
    ~OpenArchive()
    {
        if (za)
            libzip().zip_discard(za);
    }
    zip_t *za = nullptr;
};

Result openForReading(const QString &archive, OpenArchive &open)
{
    if (!QFileInfo(archive).isFile())
        return {Status::MissingArchive, QStringLiteral("The zip file does not exist: %1").arg(archive)};
    QString missing;
    if (!loadLibzip(missing))
        return {Status::DamagedArchive, missing};
    int error = 0;
    open.za = libzip().zip_open(nativePath(archive).constData(), ZIP_RDONLY, &error);
    if (!open.za)
        return {Status::DamagedArchive, describeError(error)};
    return {};
}

// Opens an existing archive for changes, or starts a new one when none is there.
Result openForWriting(const QString &archive, OpenArchive &open)
{
    const QFileInfo info(archive);
    if (info.exists()) {
        if (info.isDir())
            return {Status::ArchiveNotWritten, QStringLiteral("A folder has the zip file's name: %1").arg(archive)};
        // The owner's write bit is the read-only attribute, as for every other file.
        if (!(info.permissions() & QFileDevice::WriteOwner))
            return {Status::ArchiveNotWritten, QStringLiteral("The zip file is read-only: %1").arg(archive)};
    }
    QString missing;
    if (!loadLibzip(missing))
        return {Status::ArchiveNotWritten, missing};
    int error = 0;
    open.za = libzip().zip_open(nativePath(archive).constData(), ZIP_CREATE, &error);
    if (!open.za)
        return {info.exists() ? Status::DamagedArchive : Status::ArchiveNotWritten, describeError(error)};
    return {};
}

QString entryName(zip_t *za, zip_uint64_t index)
{
    const char *name = libzip().zip_get_name(za, index, ZIP_FL_ENC_GUESS);
    return name ? QString::fromUtf8(name) : QString();
}

zip_int64_t liveEntryCount(zip_t *za)
{
    zip_int64_t count = 0;
    const zip_int64_t total = libzip().zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < total; ++i)
        if (libzip().zip_get_name(za, static_cast<zip_uint64_t>(i), 0))  // deleted entries have no name
            ++count;
    return count;
}

// libzip writes a temporary file beside the archive and renames it over the old one, so a failure
// leaves the old archive whole. The result is read back before it counts as written.
Result commit(OpenArchive &open, const QString &archive)
{
    const zip_int64_t expected = liveEntryCount(open.za);
    zip_t *za = std::exchange(open.za, nullptr);
    if (libzip().zip_close(za) != 0) {
        const QString reason = QString::fromUtf8(libzip().zip_strerror(za));
        libzip().zip_discard(za);
        return {Status::ArchiveNotWritten, reason};
    }
    if (expected == 0 && !QFileInfo::exists(archive))
        return {};
    int error = 0;
    zip_t *check = libzip().zip_open(nativePath(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!check)
        return {Status::ArchiveNotWritten, QStringLiteral("The written zip file does not read back: %1").arg(describeError(error))};
    const zip_int64_t written = libzip().zip_get_num_entries(check, 0);
    libzip().zip_discard(check);
    if (written != expected)
        return {Status::ArchiveNotWritten, QStringLiteral("The written zip file holds %1 entries, not %2.").arg(written).arg(expected)};
    return {};
}

// Exact name first; then the name with "\" as "/", then either without regard to case.
zip_int64_t locate(zip_t *za, const QString &name)
{
    QString slashed = name;
    slashed.replace(u'\\', u'/');
    for (zip_flags_t flags : {zip_flags_t(0), zip_flags_t(ZIP_FL_NOCASE)})
        for (const QString &candidate : {name, slashed}) {
            const zip_int64_t index = libzip().zip_name_locate(za, candidate.toUtf8().constData(), flags);
            if (index >= 0)
                return index;
        }
    return -1;
}

// Entries of an archive being changed, found by name without regard to case, as the zip tool does.
class EntryIndex {
public:
    explicit EntryIndex(zip_t *za) : m_za(za)
    {
        const zip_int64_t total = libzip().zip_get_num_entries(za, 0);
        for (zip_int64_t i = 0; i < total; ++i) {
            const QString name = entryName(za, static_cast<zip_uint64_t>(i));
            if (!name.isEmpty())
                m_byFoldedName.insert(name.toCaseFolded(), i);
        }
    }

    Result addFile(const QString &name, const QString &filePath)
    {
        return addSource(name, libzip().zip_source_file(m_za, nativePath(filePath).constData(), 0, -1));
    }

    // The bytes must live until the archive is closed: libzip reads them then.
    Result addData(const QString &name, const QByteArray &data)
    {
        return addSource(name, libzip().zip_source_buffer(m_za, data.constData(), zip_uint64_t(data.size()), 0));
    }

    Result addSource(const QString &name, zip_source_t *source)
    {
        if (!source)
            return failed();
        const QByteArray utf8 = name.toUtf8();
        zip_int64_t index = m_byFoldedName.value(name.toCaseFolded(), -1);
        if (index >= 0) {
            if (libzip().zip_file_replace(m_za, static_cast<zip_uint64_t>(index), source, 0) != 0) {
                libzip().zip_source_free(source);
                return failed();
            }
            if (entryName(m_za, static_cast<zip_uint64_t>(index)) != name
                && libzip().zip_file_rename(m_za, static_cast<zip_uint64_t>(index), utf8.constData(),
                                            ZIP_FL_ENC_UTF_8) != 0)
                return failed();
        } else {
            index = libzip().zip_file_add(m_za, utf8.constData(), source, ZIP_FL_ENC_UTF_8);
            if (index < 0) {
                libzip().zip_source_free(source);
                return failed();
            }
            m_byFoldedName.insert(name.toCaseFolded(), index);
        }
        if (libzip().zip_set_file_compression(m_za, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9) != 0)
            return failed();
        return {};
    }

    // A folder entry; with the path of a folder on disk it keeps that folder's mode, where libzip
    // would store every folder as writable by anyone.
    Result addFolder(const QString &name, const QString &fromFolder = QString())
    {
        if (m_byFoldedName.contains(name.toCaseFolded()))
            return {};
        const zip_int64_t index = libzip().zip_dir_add(m_za, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
        if (index < 0)
            return failed();
        m_byFoldedName.insert(name.toCaseFolded(), index);
        struct stat info {};
        if (!fromFolder.isEmpty() && ::stat(nativePath(fromFolder).constData(), &info) == 0) {
            const zip_uint32_t unixMode = zip_uint32_t(S_IFDIR | (info.st_mode & 07777));
            // The low byte keeps the MS-DOS folder attribute that other archivers look for.
            if (libzip().zip_file_set_external_attributes(m_za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                                          (unixMode << 16) | 0x10) != 0)
                return failed();
        }
        return {};
    }

private:
    Result failed() const { return {Status::ArchiveNotWritten, QString::fromUtf8(libzip().zip_strerror(m_za))}; }

    zip_t *m_za;
    QHash<QString, zip_int64_t> m_byFoldedName;
};

// Reads one entry chunk by chunk into `sink`; the reason when the entry does not read back whole.
QString readEntryChunks(zip_file_t *file, const zip_stat_t &stat,
                 const std::function<bool(const char *, zip_int64_t)> &sink)
{
    char buffer[64 * 1024];
    zip_uint64_t total = 0;
    for (;;) {
        const zip_int64_t n = libzip().zip_fread(file, buffer, sizeof buffer);
        if (n < 0)
            return QString::fromUtf8(libzip().zip_file_strerror(file));
        if (n == 0)
            break;
        total += static_cast<zip_uint64_t>(n);
        // The recorded sizes are what the unpack limits counted: data beyond them is not taken.
        if ((stat.valid & ZIP_STAT_SIZE) && total > stat.size)
            return QStringLiteral("The entry's data is longer than its recorded size.");
        if (!sink(buffer, n))
            return QString();
    }
    if ((stat.valid & ZIP_STAT_SIZE) && total != stat.size)
        return QStringLiteral("The entry's data is shorter than its recorded size.");
    return QString();
}

// Streams one entry into a file; the old file stays whole when the entry does not read back.
// The entry's recorded size and an open reader of its data.
Result openEntry(zip_t *za, zip_uint64_t index, zip_stat_t &stat, zip_file_t *&file)
{
    libzip().zip_stat_init(&stat);
    if (libzip().zip_stat_index(za, index, 0, &stat) != 0)
        return {Status::DamagedArchive, QString::fromUtf8(libzip().zip_strerror(za))};
    file = libzip().zip_fopen_index(za, index, 0);
    if (!file)
        return {Status::DamagedArchive, QString::fromUtf8(libzip().zip_strerror(za))};
    return {};
}

// The mode and time an entry was stored with, put on what it was extracted to: a Unix archiver's
// permission bits, with the owner still reading a file and entering and writing a folder (so that the
// series can be played and removed again), and the entry's time. Where the archive holds neither, or
// the file system refuses, the extracted file keeps what writing it gave.
void applyStoredAttributes(zip_t *za, zip_uint64_t index, const QString &target, bool folder)
{
    const QByteArray path = nativePath(target);
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (libzip().zip_file_get_external_attributes(za, index, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX) {
        // A link's or a device's mode says nothing about the plain file written in its place.
        const mode_t type = (attributes >> 16) & S_IFMT, mode = (attributes >> 16) & 0777;
        // A folder is never left writable by group or others: archives of other makers store
        // folders as writable by anyone whatever the original was.
        if (mode != 0 && (type == 0 || type == (folder ? S_IFDIR : S_IFREG)))
            ::chmod(path.constData(), folder ? ((mode | 0700) & 0755) : (mode | 0400));
    }
    zip_stat_t stat;
    libzip().zip_stat_init(&stat);
    if (libzip().zip_stat_index(za, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_MTIME)) {
        const struct timespec times[2] = {{0, UTIME_OMIT}, {stat.mtime, 0}};
        ::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW);
    }
}

Result writeEntry(zip_t *za, zip_uint64_t index, const QString &target)
{
    zip_stat_t stat;
    zip_file_t *file = nullptr;
    if (Result r = openEntry(za, index, stat, file); !r.ok)
        return r;
    QString readFailure;
    const ::Result written = FileIO::WriteFileAtomically(target, [&](QIODevice &out) -> ::Result {
        QString writeFailure;
        readFailure = readEntryChunks(file, stat, [&](const char *data, zip_int64_t n) {
            if (out.write(data, n) == n)
                return true;
            writeFailure = out.errorString();
            return false;
        });
        if (!writeFailure.isEmpty())
            return {false, writeFailure};
        if (!readFailure.isEmpty())
            return {false, readFailure};
        return {};
    });
    const int closeError = libzip().zip_fclose(file);
    if (!readFailure.isEmpty())
        return {Status::DamagedArchive, readFailure};
    if (!written.ok)
        return {Status::FileNotWritten, written.reason};
    if (closeError != 0)
        return {Status::DamagedArchive, describeError(closeError)};
    applyStoredAttributes(za, index, target, false);
    return {};
}

// Creates the folders of a relative path below base; a file or a link in the way is refused, so that
// nothing is ever written through a link.
Result makeFolders(const QString &base, const QString &relativeFolder)
{
    QString path = base;
    for (const QString &part : relativeFolder.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + part;
        const QFileInfo info(path);
        if (info.isSymLink())
            return {Status::FileNotWritten, QStringLiteral("A link is in the way of the folder: %1").arg(path)};
        if (info.exists()) {
            if (!info.isDir())
                return {Status::FileNotWritten, QStringLiteral("A file is in the way of the folder: %1").arg(path)};
        } else if (::mkdir(nativePath(path).constData(), 0755) != 0) {  // never writable by group or others
            return {Status::FileNotWritten, QStringLiteral("Couldn't create the folder: %1").arg(path)};
        }
    }
    return {};
}

// A link at the target is replaced by the extracted file, never written through.
Result clearLinkAt(const QString &target)
{
    const QFileInfo info(target);
    if (info.isSymLink()) {
        if (!QFile::remove(target))
            return {Status::FileNotWritten, QStringLiteral("Couldn't replace the link: %1").arg(target)};
    } else if (info.isDir()) {
        return {Status::FileNotWritten, QStringLiteral("A folder is in the way of the file: %1").arg(target)};
    }
    return {};
}

QString foldedPattern(const QString &pattern)
{
    QString p = pattern;
    p.replace(u'\\', u'/');
    if (p.endsWith(u'/'))
        p += u'*';
    else if (p.endsWith(QLatin1String("*.*")))
        p.chop(2);
    return p.toCaseFolded();
}

QString foldedName(const QString &entryName)
{
    QString n = entryName;
    n.replace(u'\\', u'/');
    return n.toCaseFolded();
}

}

Result ListEntries(const QString &archive, QStringList &names, QStringList *links)
{
    names.clear();
    if (links)
        links->clear();
    OpenArchive open;
    if (Result r = openForReading(archive, open); !r.ok)
        return r;
    const zip_int64_t total = libzip().zip_get_num_entries(open.za, 0);
    names.reserve(static_cast<qsizetype>(total));
    const auto damaged = [&] {
        names.clear();
        if (links)
            links->clear();
        return Result{Status::DamagedArchive, QString::fromUtf8(libzip().zip_strerror(open.za))};
    };
    for (zip_int64_t i = 0; i < total; ++i) {
        const char *name = libzip().zip_get_name(open.za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!name)
            return damaged();
        names.append(QString::fromUtf8(name));
        if (!links)
            continue;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (libzip().zip_file_get_external_attributes(open.za, zip_uint64_t(i), 0, &system, &attributes) != 0)
            return damaged();
        // Unix archivers keep the file's mode in the upper half; 0120000 is a symbolic link.
        if (system == ZIP_OPSYS_UNIX && ((attributes >> 16) & 0170000) == 0120000)
            links->append(names.last());
    }
    return {};
}

QStringList SortedListing(const QStringList &names)
{
    QStringList all = names;
    QSet<QString> present(names.cbegin(), names.cend());
    for (const QString &name : names)
        for (qsizetype slash = name.indexOf(u'/'); slash >= 0 && slash + 1 < name.size();
             slash = name.indexOf(u'/', slash + 1)) {
            const QString folder = name.left(slash + 1);
            if (!present.contains(folder)) {
                present.insert(folder);
                all.append(folder);
            }
        }

    struct Item {
        QString name, path, extension;
        bool folder;
    };
    std::vector<Item> items;
    items.reserve(static_cast<size_t>(all.size()));
    for (const QString &name : all) {
        Item item{name, name.toCaseFolded(), QString(), name.endsWith(u'/')};
        item.path.replace(u'/', QChar(1));  // a folder's own entries before its neighbours that share a prefix
        if (!item.folder) {
            const QString file = name.section(u'/', -1);
            const qsizetype dot = file.lastIndexOf(u'.');
            if (dot >= 0)
                item.extension = file.mid(dot + 1).toCaseFolded();
        }
        items.push_back(std::move(item));
    }
    std::sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
        if (a.folder != b.folder)
            return a.folder;
        if (int c = a.extension.compare(b.extension); c != 0)
            return c < 0;
        if (int c = a.path.compare(b.path); c != 0)
            return c < 0;
        return a.name < b.name;
    });
    QStringList sorted;
    sorted.reserve(static_cast<qsizetype>(items.size()));
    for (Item &item : items)
        sorted.append(std::move(item.name));
    return sorted;
}

namespace {

// One entry added by `add`, then the archive written.
Result addEntry(const QString &archive, const std::function<Result(EntryIndex &)> &add)
{
    OpenArchive open;
    if (Result r = openForWriting(archive, open); !r.ok)
        return r;
    EntryIndex entries(open.za);
    if (Result r = add(entries); !r.ok)
        return r;
    return commit(open, archive);
}

}

Result AddFile(const QString &archive, const QString &filePath, const QString &entryName)
{
    if (!QFileInfo(filePath).isFile())
        return {Status::MissingSource, QStringLiteral("The file does not exist: %1").arg(filePath)};
    return addEntry(archive, [&](EntryIndex &entries) { return entries.addFile(entryName, filePath); });
}

Result AddData(const QString &archive, const QByteArray &data, const QString &entryName)
{
    return addEntry(archive, [&](EntryIndex &entries) { return entries.addData(entryName, data); });
}

Result AddFolder(const QString &archive, const QString &folder, const QString &topName)
{
    if (!QFileInfo(folder).isDir())
        return {Status::MissingSource, QStringLiteral("The folder does not exist: %1").arg(folder)};
    // Names below the top are taken relative to the absolute folder: a relative one would stay in them.
    const QDir root(QFileInfo(folder).absoluteFilePath());
    struct Found {
        QString relative;
        QString path;
        bool folder;
    };
    std::vector<Found> found;
    QDirIterator it(root.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const bool isFolder = info.isDir() && !info.isSymLink();
        if (!isFolder && !info.isFile())  // links to folders, broken links, pipes and devices
            continue;
        found.push_back({root.relativeFilePath(path), path, isFolder});
    }
    std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) { return a.relative < b.relative; });

    OpenArchive open;
    if (Result r = openForWriting(archive, open); !r.ok)
        return r;
    EntryIndex entries(open.za);
    const QString top = topName + u'/';
    if (Result r = entries.addFolder(top, root.path()); !r.ok)
        return r;
    for (const Found &f : found) {
        const Result r = f.folder ? entries.addFolder(top + f.relative + u'/', f.path) : entries.addFile(top + f.relative, f.path);
        if (!r.ok)
            return r;
    }
    return commit(open, archive);
}

Result MatchesFolder(const QString &archive, const QString &folder, const QString &topName)
{
    const QString root = QFileInfo(folder).absoluteFilePath();
    if (!QFileInfo(root).isDir())
        return {Status::MissingSource, QStringLiteral("The folder does not exist: %1").arg(folder)};
    qsizetype files = 0;
    QDirIterator it(root, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo entry = it.fileInfo();
        if (entry.isDir() && !entry.isSymLink())
            continue;
        if (!entry.isFile())
            return {Status::MissingEntry, QStringLiteral("%1 can't be put in an archive.").arg(path)};
        QByteArray stored, original;
        const QString name = topName + u'/' + path.mid(root.size() + 1);
        if (!ReadEntry(archive, name, stored).ok || !FileIO::ReadWholeFile(path, original).ok || stored != original)
            return {Status::MissingEntry, QStringLiteral("%1 is not in the archive as it is on disk.").arg(path)};
        ++files;
    }
    QStringList names;
    if (Result listed = ListEntries(archive, names); !listed.ok)
        return listed;
    const QString prefix = topName + u'/';
    const auto inArchive = std::count_if(names.begin(), names.end(), [&prefix](const QString &n) {
        return n.startsWith(prefix, Qt::CaseInsensitive) && !n.endsWith(u'/');
    });
    if (inArchive != files)
        return {Status::MissingEntry, QStringLiteral("The folder %1 holds %2 files, the archive %3.").arg(folder).arg(files).arg(inArchive)};
    return {};
}

Result DeleteEntry(const QString &archive, const QString &entryName)
{
    if (!QFileInfo(archive).isFile())
        return {Status::MissingArchive, QStringLiteral("The zip file does not exist: %1").arg(archive)};
    OpenArchive open;
    if (Result r = openForWriting(archive, open); !r.ok)
        return r;
    const zip_int64_t index = locate(open.za, entryName);
    if (index < 0)
        return {Status::MissingEntry, QStringLiteral("The zip file holds no entry %1.").arg(entryName)};
    if (libzip().zip_delete(open.za, static_cast<zip_uint64_t>(index)) != 0)
        return {Status::ArchiveNotWritten, QString::fromUtf8(libzip().zip_strerror(open.za))};
    return commit(open, archive);
}

namespace {
// Opens the archive and finds the entry of that name (exact, else without regard to case).
Result findEntry(const QString &archive, const QString &entryName, OpenArchive &open, zip_uint64_t &index)
{
    if (Result r = openForReading(archive, open); !r.ok)
        return r;
    const zip_int64_t found = locate(open.za, entryName);
    if (found < 0)
        return {Status::MissingEntry, QStringLiteral("The zip file holds no entry %1.").arg(entryName)};
    index = static_cast<zip_uint64_t>(found);
    return {};
}
}

Result ExtractEntry(const QString &archive, const QString &entryName, const QString &destinationFile)
{
    OpenArchive open;
    zip_uint64_t index = 0;
    if (Result r = findEntry(archive, entryName, open, index); !r.ok)
        return r;
    return writeEntry(open.za, index, destinationFile);
}

Result ReadEntry(const QString &archive, const QString &entryName, QByteArray &data)
{
    data.clear();
    OpenArchive open;
    zip_uint64_t index = 0;
    if (Result r = findEntry(archive, entryName, open, index); !r.ok)
        return r;
    zip_stat_t stat;
    zip_file_t *file = nullptr;
    if (Result r = openEntry(open.za, index, stat, file); !r.ok)
        return r;
    const QString readFailure = readEntryChunks(file, stat, [&data](const char *chunk, zip_int64_t n) {
        data.append(chunk, n);
        return true;
    });
    const int closeError = libzip().zip_fclose(file);
    if (readFailure.isEmpty() && closeError == 0)
        return {};
    data.clear();
    return {Status::DamagedArchive, readFailure.isEmpty() ? describeError(closeError) : readFailure};
}

Result WithinUnpackLimits(quint64 unpacked, qint64 archiveSize)
{
    const auto mb = [](double bytes) { return QString::number(bytes / (1 << 20), 'f', 1); };
    const quint64 ratioLimit = quint64(qMax<qint64>(archiveSize, 0)) * UnpackRatioLimit;
    if (unpacked <= UnpackSizeLimit && (unpacked <= UnpackRatioFreeSize || unpacked <= ratioLimit))
        return {};
    return {Status::TooLarge,
            QStringLiteral("The archive (%1 MB) would unpack to %2 MB. An archive is unpacked to at most %3 times its "
                           "size once past %4 MB, and to at most %5 MB in all.")
                .arg(mb(double(archiveSize)), mb(double(unpacked)))
                .arg(UnpackRatioLimit)
                .arg(UnpackRatioFreeSize >> 20)
                .arg(UnpackSizeLimit >> 20)};
}

Result ExtractMatching(const QString &archive, const QString &pattern, const QString &destinationFolder,
                       bool keepFolders)
{
    OpenArchive open;
    if (Result r = openForReading(archive, open); !r.ok)
        return r;
    const QString destination = QDir::cleanPath(destinationFolder);
    if (!QFileInfo(destination).isDir())
        return {Status::FileNotWritten, QStringLiteral("The folder does not exist: %1").arg(destinationFolder)};

    // Every match is checked before anything is written.
    struct Job {
        zip_uint64_t index;
        QString relative;
        bool folder;
    };
    std::vector<Job> jobs;
    // Each path written once: a second entry of the same path would silently replace the first.
    QHash<QString, bool> written;  // path -> whether it is a folder
    QSet<QString> parents;         // folders that the files' paths need
    zip_uint64_t unpacked = 0;
    const QString folded = foldedPattern(pattern);
    const zip_int64_t total = libzip().zip_get_num_entries(open.za, 0);
    for (zip_int64_t i = 0; i < total; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char *raw = libzip().zip_get_name(open.za, index, ZIP_FL_ENC_GUESS);
        if (!raw)
            return {Status::DamagedArchive, QString::fromUtf8(libzip().zip_strerror(open.za))};
        const QString name = QString::fromUtf8(raw);
        if (!modFSO::MatchesWildcard(foldedName(name), folded))
            continue;
        const bool folder = name.endsWith(u'/') || name.endsWith(u'\\');
        if (folder && !keepFolders)
            continue;
        QString relative = SafeRelativePath(name);
        if (relative.isEmpty())
            return {Status::UnsafeEntry, QStringLiteral("The entry would be written outside the folder: %1").arg(name)};
        if (!keepFolders)
            relative = relative.section(u'/', -1);
        if (const auto seen = written.constFind(relative); seen != written.cend()) {
            if (folder && *seen)
                continue;  // a folder named twice is still one folder
            return {Status::UnsafeEntry, QStringLiteral("The archive holds %1 twice.").arg(relative)};
        }
        written.insert(relative, folder);
        for (qsizetype slash = relative.indexOf(u'/'); slash > 0; slash = relative.indexOf(u'/', slash + 1))
            parents.insert(relative.left(slash));
        if (!folder) {
            zip_stat_t stat;
            libzip().zip_stat_init(&stat);
            if (libzip().zip_stat_index(open.za, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
                return {Status::DamagedArchive, QStringLiteral("The size of %1 can't be read.").arg(name)};
            unpacked += qMin<quint64>(stat.size, UnpackSizeLimit + 1);  // no sum of huge sizes wraps
        }
        jobs.push_back({index, relative, folder});
    }
    if (jobs.empty())
        return {Status::MissingEntry, QStringLiteral("No entry matches %1.").arg(pattern)};
    for (const QString &parent : parents)
        if (const auto seen = written.constFind(parent); seen != written.cend() && !*seen)
            return {Status::UnsafeEntry, QStringLiteral("The archive holds %1 both as a file and as a folder.").arg(parent)};
    if (const Result r = WithinUnpackLimits(unpacked, QFileInfo(archive).size()); !r.ok)
        return r;

    for (const Job &job : jobs) {
        if (job.folder) {
            if (Result r = makeFolders(destination, job.relative); !r.ok)
                return r;
            continue;
        }
        const qsizetype slash = job.relative.lastIndexOf(u'/');
        if (slash > 0)
            if (Result r = makeFolders(destination, job.relative.left(slash)); !r.ok)
                return r;
        const QString target = destination + u'/' + job.relative;
        if (Result r = clearLinkAt(target); !r.ok)
            return r;
        if (Result r = writeEntry(open.za, job.index, target); !r.ok)
            return r;
    }
    // Folders last: writing inside a folder changes its time.
    for (const Job &job : jobs)
        if (job.folder)
            applyStoredAttributes(open.za, job.index, destination + u'/' + job.relative, true);
    return {};
}

bool MatchesPattern(const QString &entryName, const QString &pattern)
{
    return modFSO::MatchesWildcard(foldedName(entryName), foldedPattern(pattern));
}

QString SafeRelativePath(const QString &entryName)
{
    QString name = entryName;
    name.replace(u'\\', u'/');
    if (name.startsWith(u'/'))
        return QString();
    if (name.size() >= 2 && name[1] == u':' && name[0].isLetter())
        return QString();
    QStringList parts;
    for (const QString &part : name.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return QString();
        parts.append(part);
    }
    return parts.join(u'/');
}

}
