// A scratch folder for targets whose code under test reads and writes files: in memory (/dev/shm)
// where the machine has it, as each run writes, renames and deletes files.
#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

// One folder per process, removed at its end.
inline QString ScratchFolder()
{
    static const QTemporaryDir folder((QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                                 : QDir::tempPath())
                                      + QStringLiteral("/quarlind-fuzz-XXXXXX"));
    if (!folder.isValid())
        abort();
    return folder.path();
}

// The input as a file of that name in the scratch folder; its path.
inline QString WriteScratchFile(const QString &name, const QByteArray &bytes)
{
    const QString path = ScratchFolder() + u'/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        abort();
    return path;
}
