// libFuzzer target: any bytes as an archive are listed and extracted without a crash, and nothing is
// ever written outside the target folder or as a link.
#include "FuzzScratch.h"
#include "ZipArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdlib>

namespace {

// Only the archive and the folders above the target may be there; nothing below it may be a link.
void checkNothingEscaped(const QString &base)
{
    const auto names = [](const QString &folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    };
    if (names(base) != QStringList{"a", "in.zip"} || names(base + "/a") != QStringList{"b"}
        || names(base + "/a/b") != QStringList{"out"})
        abort();
    QDirIterator it(base + "/a/b/out", QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().isSymLink())
            abort();
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString base = ScratchFolder();
    const QString out = base + "/a/b/out";
    QDir(base + "/a").removeRecursively();
    QDir().mkpath(out);
    const QString archive = WriteScratchFile(QStringLiteral("in.zip"),
                                             QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));

    QStringList names;
    if (ZipArchive::ListEntries(archive, names).ok) {
        if (ZipArchive::SortedListing(names).size() < names.size())
            abort();
        for (const QString &name : names) {
            const QString relative = ZipArchive::SafeRelativePath(name);
            if (relative.startsWith(u'/') || relative.split(u'/').contains(QStringLiteral("..")))
                abort();
        }
        if (!names.isEmpty())
            ZipArchive::ExtractEntry(archive, names.first(), out + "/first");
    }
    ZipArchive::ExtractMatching(archive, QStringLiteral("*"), out, true);
    ZipArchive::ExtractMatching(archive, QStringLiteral("*"), out, false);
    checkNothingEscaped(base);
    return 0;
}
