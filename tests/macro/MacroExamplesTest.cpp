// The example programs of the macro language's help pages: each one runs as a package without an
// error, on a small install (the program's data folder, a game with one sound) with every dialog
// cancelled except the file dialog, which picks the install's basic.ini or its picture. Examples that drive another
// program's window need a desktop: the window tests run them on a private X server.
#include "AppPaths.h"
#include "FakeMacroHost.h"
#include "LevelFixtureRun.h"
#include "MacroExamplePages.h"
#include "PcxEncoder.h"
#include "ScriptedDialogs.h"
#include "ZipFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// The run's folder is the current one, so a relative path an example writes never lands in the
// build tree.
class CurrentFolder {
public:
    explicit CurrentFolder(const QString &path) { QDir::setCurrent(path); }
    ~CurrentFolder() { QDir::setCurrent(m_saved); }

private:
    QString m_saved = QDir::currentPath();
};

QByteArray pcxPicture()
{
    PcxEncoder::Picture picture{32, 32, 24, QByteArray(32 * 32 * 3, '\x40'), {}};
    QByteArray bytes;
    EXPECT_TRUE(PcxEncoder::Encode(picture, bytes).ok);
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// What a real install has: the program's data folder with a picture, and a game with a sound and a
// level that has a custom element.
void makeInstall(MacroRig &rig)
{
    QDir work(rig.work.path());
    for (const char *folder : {"program/data", "game/sounds", "game/levels"})
        ASSERT_TRUE(work.mkpath(QLatin1String(folder)));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/basic.ini"), work.filePath(QStringLiteral("program/data/basic.ini"))));
    writeFile(work.filePath(QStringLiteral("program/data/logo.pcx")), pcxPicture());
    writeFile(work.filePath(QStringLiteral("game/sounds/gem.wav")), {});
    writeFile(work.filePath(QStringLiteral("game/levels/001.level")),
              LevelFixtureRun::LevelOf(QStringLiteral("size 3 3\nrow 1 2 3\nrow 4 5 6\nrow 7 8 0\ncustom 360 mine")));
    rig.g.AppFolder = work.filePath(QStringLiteral("program")) + u'/';
    rig.g.RndExePath = work.filePath(QStringLiteral("game/rocksndiamonds"));
    rig.g.RndLevelsFolder = work.filePath(QStringLiteral("game/levels")) + u'/';
    rig.g.RavSfxFolder = QStringLiteral("sounds/");
}

TEST(MacroExamples, EveryExampleRunsWithoutAnError)
{
    const std::vector<ExamplePage> pages = ExamplePages();
    ASSERT_EQ(pages.size(), 340u);
    const Macro::MacroCommandTable &built = Macro::StandardCommands();
    QStringList skipped, ran;
    for (const ExamplePage &page : pages) {
        ASSERT_FALSE(page.lines.isEmpty()) << page.name.toStdString() << " has no example";
        // The lines between group and endgroup are the group's items, not words.
        bool inGroup = false, runnable = true;
        for (const QString &line : page.lines) {
            const QString word = line.section(u' ', 0, 0).toLower();
            if (!inGroup || word == u"endgroup")
                runnable = runnable && built.find(word) != nullptr;
            inGroup = (inGroup || word == u"group") && word != u"endgroup";
        }
        ASSERT_TRUE(runnable) << page.name.toStdString() << " uses a word that is not built";
        if (DrivesAWindow(page)) {
            skipped << page.name;
            continue;
        }
        // [temppath] is the process's own folder: each example starts with it empty, as a session does,
        // so that a repeated run does not meet the files of the one before.
        for (const QFileInfo &left : QDir(PrivateTempFolder()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            left.isDir() && !left.isSymLink() ? QDir(left.filePath()).removeRecursively() : QFile::remove(left.filePath());
        MacroRig rig;
        makeInstall(rig);
        CurrentFolder current(rig.work.path());
        ScriptedDialogs dialogs;
        const bool wantsPicture = page.lines.join(u' ').contains(QStringLiteral(".pcx"));
        dialogs.fileAnswer = rig.g.AppFolder + (wantsPicture ? QStringLiteral("data/logo.pcx") : QStringLiteral("data/basic.ini"));
        rig.commands = built;
        const QString package = rig.work.filePath(QStringLiteral("example.qlb"));
        ASSERT_TRUE(WriteZipFixture(package, {{QStringLiteral("basic.txt"), page.lines.join(QStringLiteral("\r\n")).toLatin1()},
                                               {QStringLiteral("pic.pcx"), pcxPicture()}}));
        ASSERT_TRUE(rig.run(package));
        EXPECT_EQ(rig.session.run.MacroError.toStdString(), "") << page.name.toStdString();
        for (const HostMessage &m : rig.host.messages)
            ADD_FAILURE() << page.name.toStdString() << " shows message " << m.number << ": " << m.text.toStdString();
        ran << page.name;
    }
    EXPECT_FALSE(ran.isEmpty());
    std::cout << "ran " << ran.size() << " examples; skipped, as they need a desktop: "
              << skipped.join(u' ').toStdString() << "\n";
}

}
