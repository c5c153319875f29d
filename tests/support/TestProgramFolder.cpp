// Temporary program folders for tests.
#include "TestProgramFolder.h"

#include "EditorGlobals.h"
#include "ProcessState.h"
#include "AppGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

// Gives a test a private program folder and private XDG folders, then resets the global state so
// that nothing computed from earlier paths survives. The constructor saves the environment, builds
// the tree, redirects the variables and resets last; the destructor resets first and then puts the
// variables back. The file helpers take paths relative to the folder's root.
TestProgramFolder::TestProgramFolder()
{
    m_oldConfig = qgetenv("XDG_CONFIG_HOME");
    m_oldData = qgetenv("XDG_DATA_HOME");
    m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    m_oldState = qgetenv("XDG_STATE_HOME");
    QDir root(m_dir.path());
    root.mkpath(QStringLiteral("data"));
    root.mkpath(QStringLiteral("xdg/config"));
    root.mkpath(QStringLiteral("xdg/data"));
    root.mkpath(QStringLiteral("xdg/runtime"));
    root.mkpath(QStringLiteral("xdg/state"));
    // The XDG rules ask for a runtime folder that only its owner can enter.
    QFile::setPermissions(m_dir.path() + QStringLiteral("/xdg/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/xdg/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/xdg/data")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path() + QStringLiteral("/xdg/runtime")));
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/xdg/state")));
    const QDir source(QStringLiteral(QUARLIND_DATA_SOURCE_DIR));
    // Copies, so a test may change or remove a data file without touching the source folder.
    for (const QString &name : source.entryList({QStringLiteral("*.ini"), QStringLiteral("gamekeys.txt")}, QDir::Files))
        QFile::copy(source.filePath(name), dataPath() + name);
    write(QStringLiteral("quarlind-help"), "#!/bin/sh\n");
    // A zip end record alone, 4 signature bytes and 18 zeros, is a valid archive with no entries.
    write(QStringLiteral("Help.zip"), "PK\x05\x06" + QByteArray(18, '\0'));
    resetProcess();
}

TestProgramFolder::~TestProgramFolder()
{
    // Runs while the variables still point into the temporary tree, which m_dir removes only after
    // this body.
    resetProcess();
    qputenv("XDG_CONFIG_HOME", m_oldConfig);
    qputenv("XDG_DATA_HOME", m_oldData);
    qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    qputenv("XDG_STATE_HOME", m_oldState);
}

// Each test starts as a fresh process would and leaves nothing behind: the global state, the
// editors' global object and the seams with the one-shot state.
void TestProgramFolder::resetProcess()
{
    ResetGlobals();
    ResetEditorGlobals();
    ResetProcessState();
}

QString TestProgramFolder::path() const
{
    return m_dir.path() + u'/';
}

QString TestProgramFolder::dataPath() const
{
    return path() + QStringLiteral("data/");
}

void TestProgramFolder::remove(const QString &relativePath) const
{
    QFile::remove(path() + relativePath);
}

// Creates the parent folders first and replaces an existing file's contents.
void TestProgramFolder::write(const QString &relativePath, const QByteArray &bytes) const
{
    QDir().mkpath(QFileInfo(path() + relativePath).path());
    QFile file(path() + relativePath);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A file that cannot be opened reads as empty, just like an empty one.
QByteArray TestProgramFolder::read(const QString &relativePath) const
{
    QFile file(path() + relativePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
