// Writing and reading test archives with libzip directly.
#include "ZipFixture.h"

#include <QFile>
#include <sys/stat.h>
#include <zip.h>

// Writes and reads small archives through libzip's own calls. Writing queues the entries and their
// attributes, and libzip produces the file only at zip_close, so each earlier failure discards the
// archive and returns false. Reading brings back names and data only: the symlink, mode and mtime
// fields keep their defaults.
bool WriteZipFixture(const QString &path, const std::vector<ZipFixtureEntry> &entries)
{
    // ZIP_EXCL makes the open fail when the file exists, so an older archive has to go first.
    QFile::remove(path);
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!za)
        return false;
    for (const ZipFixtureEntry &entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        zip_int64_t index;
        if (entry.name.endsWith(u'/')) {
            index = zip_dir_add(za, name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // libzip keeps the buffer until the archive is closed; the entries outlive that.
            zip_source_t *source = zip_source_buffer(za, entry.data.constData(), static_cast<zip_uint64_t>(entry.data.size()), 0);
            index = source ? zip_file_add(za, name.constData(), source, ZIP_FL_ENC_UTF_8) : -1;
            // A successful add hands the source to the archive; after a failed one it is still
            // ours to free.
            if (index < 0 && source)
                zip_source_free(source);
        }
        if (index < 0) {
            zip_discard(za);
            return false;
        }
        const auto at = static_cast<zip_uint64_t>(index);
        const bool folder = entry.name.endsWith(u'/');
        // A plain file with mode 0644 becomes 0100644, and the shift below puts it in the upper 16
        // bits, where zip keeps Unix modes. Zero skips the attributes.
        const int mode = entry.symlink ? (S_IFLNK | 0777) : entry.mode ? ((folder ? S_IFDIR : S_IFREG) | entry.mode) : 0;
        if ((mode && zip_file_set_external_attributes(za, at, 0, ZIP_OPSYS_UNIX, static_cast<zip_uint32_t>(mode) << 16) != 0)
            || (entry.mtime && zip_file_set_mtime(za, at, time_t(entry.mtime), 0) != 0)) {
            zip_discard(za);
            return false;
        }
    }
    // A failed close leaves the archive open, so it still has to be discarded.
    if (zip_close(za) != 0) {
        zip_discard(za);
        return false;
    }
    return true;
}

std::vector<ZipFixtureEntry> ReadZipFixture(const QString &path)
{
    std::vector<ZipFixtureEntry> entries;
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!za)
        return entries;
    const zip_int64_t total = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < total; ++i) {
        ZipFixtureEntry entry;
        entry.name = QString::fromUtf8(zip_get_name(za, static_cast<zip_uint64_t>(i), 0));
        // An entry that cannot be opened is still listed, with empty data.
        if (zip_file_t *file = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0)) {
            char buffer[4096];
            zip_int64_t n;
            // Stops at the end (0) and on a read error (-1) alike, keeping what was read so far.
            while ((n = zip_fread(file, buffer, sizeof buffer)) > 0)
                entry.data.append(buffer, static_cast<qsizetype>(n));
            zip_fclose(file);
        }
        entries.push_back(entry);
    }
    // Nothing was changed, so the archive is released without any writing.
    zip_discard(za);
    return entries;
}
