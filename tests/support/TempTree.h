// A temporary folder tree for file-system tests, and a guard that restores the current folder.
#pragma once
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

class TempTree {
public:
    TempTree() = default;
    // Read-only folders would keep their contents from being removed.
    ~TempTree()
    {
        QDirIterator it(m_dir.path(), QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString folder = it.next();
            if (!QFileInfo(folder).isSymLink())
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    }
    TempTree(const TempTree &) = delete;
    TempTree &operator=(const TempTree &) = delete;

    // Ends in "/".
    QString path() const { return m_dir.path() + u'/'; }
    QString at(const QString &relativePath) const { return path() + relativePath; }

    void write(const QString &relativePath, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(at(relativePath)).path());
        QFile file(at(relativePath));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    QByteArray read(const QString &relativePath) const
    {
        QFile file(at(relativePath));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void mkdir(const QString &relativePath) const { QDir().mkpath(at(relativePath)); }
    bool exists(const QString &relativePath) const { return QFileInfo::exists(at(relativePath)); }
    // Clears every write bit, as the read-only attribute; root would still write, the helpers must not.
    void makeReadOnly(const QString &relativePath) const { makeReadOnlyPath(at(relativePath)); }
    static void makeReadOnlyPath(const QString &path)
    {
        QFile::setPermissions(path, QFile::permissions(path) & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser
                                                                 | QFileDevice::WriteGroup | QFileDevice::WriteOther));
    }

private:
    QTemporaryDir m_dir;
};

class CurrentFolderGuard {
public:
    CurrentFolderGuard() : m_folder(QDir::currentPath()) {}
    ~CurrentFolderGuard() { QDir::setCurrent(m_folder); }

private:
    QString m_folder;
};
