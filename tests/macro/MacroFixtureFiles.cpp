// The file side of a macro fixture folder.
#include "MacroFixtureFiles.h"
#include "FakeMacroHost.h"
#include "ScopedSeam.h"
#include "Z_ModCmnDlg.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Gives a macro test its own temporary work folder and scripted dialogs, then checks what the run
// left behind. The constructor fills the folder, makes it current, queues the answers and puts
// callbacks in the three dialog seams. While the macro runs, those callbacks go through next(),
// which logs each dialog and takes its answer from the queue. verify() belongs after the run: it
// compares the logged dialogs, the host's messages and the folder with the fixture. The destructor
// gives back the seams and the current folder, and makes the entries writable for removal.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Folders are visited as entries too, so empty ones are copied. QFile::copy creates no parent
// folder, so each folder has to be made before its files arrive.
void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(it.filePath());
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(it.filePath(), target);
    }
}

// Relative path of every entry, folders ending in "/", with the contents of the files.
std::map<QString, QByteArray> treeOf(const QString &root)
{
    std::map<QString, QByteArray> tree;
    // QDir::System keeps links with a missing target in the listing.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString name = QDir(root).relativeFilePath(it.filePath());
        // Links are tested first because isDir() follows them: a link to a folder would otherwise
        // be recorded as a folder. The target is written relative to the root, so a link "a" to
        // "b" gives "link to b", and the expected file must hold those bytes with no newline after
        // them.
        if (it.fileInfo().isSymLink())
            tree[name] = "link to " + QDir(root).relativeFilePath(it.fileInfo().symLinkTarget()).toUtf8();
        else if (it.fileInfo().isDir())
            tree[name + u'/'] = QByteArray();
        else
            tree[name] = readAll(it.filePath());
    }
    return tree;
}

}

// An aggregate: the initialiser in the constructor has to follow this member order. The type is
// complete only in this file, so the destructor that deletes it must be defined here as well.
struct MacroFixtureFiles::SeamsHeld {
    Seams &seams = TheProcessState().seams;
    ScopedSeam<decltype(Seams::inputBox)> input;
    ScopedSeam<decltype(Seams::fileDialog)> file;
    ScopedSeam<decltype(Seams::folderDialog)> folder;
};

// Keeps a reference to the rig, which must outlive this object because verify() reads its
// messages.
MacroFixtureFiles::MacroFixtureFiles(const QDir &fixture, MacroRig &rig) : m_fixture(fixture), m_rig(rig)
{
    m_savedCurrent = QDir::currentPath();
    if (fixture.exists(QStringLiteral("work")))
        copyTree(fixture.filePath(QStringLiteral("work")), m_work.path());
    QDir::setCurrent(m_work.path());
    // A missing list file reads as empty text and gives no lines, so links, readonly and answers
    // are each optional.
    const QString links = QString::fromUtf8(readAll(fixture.filePath(QStringLiteral("links"))));
    for (const QString &line : links.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
        // The line has the name first, QFile::link the target first: "a b" makes a link a that
        // points to b. Spaces separate the two, so neither can contain one.
        EXPECT_TRUE(QFile::link(parts.value(1), m_work.filePath(parts.value(0)))) << line.toStdString();
    }
    // Permissions go last among the folder's changes, since a read-only folder would take no new
    // files or links.
    const QString readOnly = QString::fromUtf8(readAll(fixture.filePath(QStringLiteral("readonly"))));
    for (const QString &line : readOnly.split(u'\n', Qt::SkipEmptyParts)) {
        // Set inside the loop, so a fixture that lists no read-only path still runs as root.
        if (geteuid() == 0)
            m_skipped = true;
        const QString path = m_work.filePath(line.trimmed());
        QFile::setPermissions(path, QFile::permissions(path) & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther));
        m_readOnly << path;
    }
    const QString answers = QString::fromUtf8(readAll(fixture.filePath(QStringLiteral("answers"))));
    for (const QString &line : answers.split(u'\n', Qt::SkipEmptyParts)) {
        // "file|Open|%WORK%/a.txt" becomes kind "file", caption "Open" and the full path of a.txt
        // in the work folder. Fields left out at the end of a line are empty.
        const QStringList parts = normalised(line).replace(QStringLiteral("%WORK%"), m_work.path()).split(u'|');
        const Dialog d{parts.value(0), parts.value(1), parts.value(2)};
        m_expectedShown << d.kind + u'|' + d.caption;
        // Message boxes are answered by the fake host from its own queue; the other kinds wait in
        // m_answers for next().
        if (d.kind == u"message")
            rig.host.answers.push_back(d.answer);
        else
            m_answers.push_back(d);
    }
    // The callbacks capture this object, so they must be gone before its members are.
    m_seams.reset(new SeamsHeld{
        TheProcessState().seams,
        {TheProcessState().seams.inputBox,
         [this](QWidget *, const QString &title, const QString &, const QString &) { return next("input", title); }},
        {TheProcessState().seams.fileDialog,
         [this](QWidget *, const Z_ModCmnDlg::FileDialogRequest &r) {
             return Z_ModCmnDlg::FileDialogAnswer(next("file", r.title));
         }},
        {TheProcessState().seams.folderDialog, [this](QWidget *, const QString &title) { return next("folder", title); }},
    });
}

MacroFixtureFiles::~MacroFixtureFiles()
{
    m_seams.reset();
    // Leaves the work folder before m_work, destroyed after this body, removes it.
    QDir::setCurrent(m_savedCurrent);
    // Everything writable again, so that the folder can go.
    QDirIterator it(m_work.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    // The iterator does not return the root itself, so it is put in by hand.
    QStringList all{m_work.path()};
    while (it.hasNext())
        all << it.next();
    for (const QString &path : all)
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
}

// Logs the dialog before looking for an answer, so an unexpected one still shows up in verify().
// If the front answer is of another kind, it stays queued and the dialog gets a null string.
QString MacroFixtureFiles::next(const QString &kind, const QString &caption)
{
    m_shown << kind + u'|' + caption;
    if (m_answers.empty() || m_answers.front().kind != kind)
        return QString();
    const QString answer = m_answers.front().answer;
    m_answers.pop_front();
    return answer;
}

QString MacroFixtureFiles::normalised(QString text) const
{
    return text.replace(m_work.path(), QStringLiteral("%WORK%"));
}

void MacroFixtureFiles::verify() const
{
    // Dialogs and questions in the order answered; the error box is the runner's.
    QStringList shown = m_shown, expected, questions;
    // Messages are logged by the host and the other dialogs in m_shown, so the expected list is
    // split the same way, each part keeping its order.
    for (const QString &e : m_expectedShown)
        (e.startsWith(u"message|") ? questions : expected) << e;
    EXPECT_EQ(shown, expected);
    QStringList asked;
    for (const HostMessage &m : m_rig.host.messages)
        if (m.number != 200)
            asked << QStringLiteral("message|") + m.title;
    EXPECT_EQ(asked, questions);
    if (!m_fixture.exists(QStringLiteral("expected")))
        return;
    const auto actual = treeOf(m_work.path());
    const auto wanted = treeOf(m_fixture.filePath(QStringLiteral("expected")));
    // The first pass finds missing and differing entries, the second those only the work folder
    // has. These failures don't stop the test, so one run reports them all.
    for (const auto &[name, data] : wanted) {
        const auto it = actual.find(name);
        if (it == actual.end()) {
            ADD_FAILURE() << "missing: " << name.toStdString();
        } else {
            EXPECT_EQ(it->second, data) << "differs: " << name.toStdString();
        }
    }
    for (const auto &[name, data] : actual)
        if (!wanted.count(name))
            ADD_FAILURE() << "not expected: " << name.toStdString();
}
