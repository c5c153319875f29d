// Stamps of loaded files and their comparison with the file on disk.
#include "DiskStamp.h"

#include "FileIO.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QThreadPool>

size_t HashOfBytes(const QByteArray &bytes)
{
    // The seed is fixed so that equal bytes hashed at different moments of a run give the same
    // value, which CompareByHash relies on.
    return qHashBits(bytes.constData(), size_t(bytes.size()), 0x51a7e5eedULL);
}

DiskStamp StampOfFile(const QString &path)
{
    const FileIO::PathStat info = FileIO::StatPath(path);
    // A path that is no regular file, such as a folder, yields a stamp that is not known, which
    // both comparisons answer with Vanished.
    if (!info.regular)
        return {};
    return {true, info.size, info.modifiedMs, false, 0};
}

DiskStamp StampOfBytes(const QString &path, const QByteArray &bytes)
{
    DiskStamp stamp = StampOfFile(path);
    // The bytes are in hand even if the stat failed; the time then stays 0.
    stamp.known = true;
    // Replaces the stat's size, so that size and hash describe the same bytes even if the file
    // grew in between.
    stamp.size = bytes.size();
    stamp.hashKnown = true;
    stamp.hash = HashOfBytes(bytes);
    return stamp;
}

DiskChange CompareByStat(const DiskStamp &loaded, const DiskStamp &now)
{
    if (!now.known)
        return DiskChange::Vanished;
    if (now.size != loaded.size)
        return DiskChange::Changed;
    // Any difference in time counts, an older one too.
    return now.modifiedMs == loaded.modifiedMs ? DiskChange::None : DiskChange::TimeOnly;
}

DiskChange CompareByHash(const DiskStamp &loaded, const DiskStamp &read)
{
    if (!read.known)
        return DiskChange::Vanished;
    // Without both hashes equality cannot be shown, so the answer is Changed.
    if (!loaded.hashKnown || !read.hashKnown || read.size != loaded.size)
        return DiskChange::Changed;
    return read.hash == loaded.hash ? DiskChange::None : DiskChange::Changed;
}

DiskStamp StampFileNow(const QString &path)
{
    QByteArray bytes;
    if (!FileIO::ReadWholeFile(path, bytes).ok)
        return {};
    return StampOfBytes(path, bytes);
}

void StampFileInBackground(const QString &path, QObject *context, std::function<void(const DiskStamp &)> done)
{
    QPointer<QObject> guard(context);
    // The captures are copies, because this function returns without waiting for the worker.
    QThreadPool::globalInstance()->start([path, guard, done = std::move(done)] {
        const DiskStamp stamp = StampFileNow(path);
        if (QObject *target = guard.data())
            QMetaObject::invokeMethod(target, [guard, done, stamp] {
                // Tested again, since time passes between the posting and this call on the
                // target's thread.
                if (guard)
                    done(stamp);
            }, Qt::QueuedConnection);
    });
}

QString LineDifferences(const QString &first, const QString &second, const QString &firstName,
                        const QString &secondName)
{
    const auto lines = [](QString text) {
        // Must precede the replacement of single "\r", or each "\r\n" would turn into two line
        // ends and add an empty line.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        return text.split(u'\n');
    };
    const QStringList a = lines(first), b = lines(second);
    qsizetype head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    qsizetype tail = 0;
    // Stopping at head keeps a line from counting twice: for "x, x" against "x", head is 1 and
    // tail stays 0, leaving one "-x".
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    QStringList out{QStringLiteral("--- ") + firstName, QStringLiteral("+++ ") + secondName,
                    QStringLiteral("@@ line %1 @@").arg(head + 1)};
    for (qsizetype i = head; i < a.size() - tail; ++i)
        out << u'-' + a[i];
    for (qsizetype i = head; i < b.size() - tail; ++i)
        out << u'+' + b[i];
    return out.join(u'\n');
}
