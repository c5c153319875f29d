// A program folder of its own for each test: data files, Help program and Help.zip in a temporary
// directory, with the user's folders ($XDG_*) pointed inside it too, and the process's state fresh.
#pragma once
#include <QString>
#include <QTemporaryDir>

class TestProgramFolder {
public:
    TestProgramFolder();
    ~TestProgramFolder();

    QString path() const;        // ends in "/"
    QString dataPath() const;    // path() + "data/"
    void remove(const QString &relativePath) const;
    void write(const QString &relativePath, const QByteArray &bytes) const;
    QByteArray read(const QString &relativePath) const;

private:
    static void resetProcess();

    QTemporaryDir m_dir;
    QByteArray m_oldConfig, m_oldData, m_oldRuntime, m_oldState;
};
