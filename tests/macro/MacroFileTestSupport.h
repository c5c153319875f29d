// What the tests of the file, dialog and archive words share: the run's error text and a tree's
// entries, to say that nothing changed.
#pragma once
#include "FakeMacroHost.h"

#include <QDirIterator>
#include <QFile>
#include <map>

// The text of the run's error box, "" when none was shown.
inline QString RunError(const MacroRig &rig)
{
    for (const HostMessage &m : rig.host.messages)
        if (m.number == 200)
            return m.text;
    return QString();
}

// Every entry below the root by relative path: its permissions and its bytes, or a link's target.
inline std::map<QString, QByteArray> TreeSnapshot(const QString &root)
{
    std::map<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray data = QByteArray::number(int(info.permissions())) + ':';
        QFile file(it.filePath());
        if (info.isSymLink())
            data += "link:" + info.symLinkTarget().toUtf8();
        else if (info.isFile() && file.open(QIODevice::ReadOnly))
            data += file.readAll();
        tree[QDir(root).relativeFilePath(it.filePath())] = data;
    }
    return tree;
}
