// The programs as they ship, each capability once through the assembled program: started from the
// program folder with its real data, a fresh home, on a private X server, driven by real X input and
// watched through the window probe. A wiring fault between the pieces fails here.
#include "FileIO.h"
#include "GameSwap.h"
#include "LevelFixtures.h"
#include "SendKeys.h"
#include "ShippedSession.h"
#include "StandInGame.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QSet>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray GraphicsHeader = "name:                                 Test Set\n"
                                  "sort_priority:                        100\n\n";

class ShippedPrograms : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new XServer; }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        if (!server->running())
            GTEST_SKIP() << "Xvfb did not start";
        ASSERT_TRUE(folders.ready()) << "the program folder could not be laid out";
        // A user who has seen the welcome tip: it would stand before every other window.
        folders.setSettings({{QStringLiteral("1stTime"), QStringLiteral("0")}});
    }

    // What the programs wrote on their error output is shown with a failure.
    void TearDown() override
    {
        if (HasFailure())
            for (const QString &errors : m_errors)
                if (!errors.isEmpty())
                    std::cerr << qPrintable(errors) << std::endl;
    }
    std::unique_ptr<ShippedProgram> start(const QString &program, const QStringList &arguments = {},
                                          const QString &workingFolder = {})
    {
        auto started = std::make_unique<ShippedProgram>(folders, server->display(), program, arguments, workingFolder);
        started->keepErrorsIn(&m_errors);
        return started;
    }
    // Quarlind, once its start has settled: the window stands and its first document is open.
    std::unique_ptr<ShippedProgram> startQuarlind(const QStringList &arguments = {}, const QString &workingFolder = {})
    {
        auto quarlind = start(QStringLiteral("quarlind"), arguments, workingFolder);
        EXPECT_TRUE(quarlind->eventually([&] {
            return quarlind->window(QStringLiteral("frmmain")).value(QStringLiteral("title")).toString().contains(
                QStringLiteral("Startup Time"));
        }))
            << qPrintable(quarlind->errorOutput());
        return quarlind;
    }
    QString writeFile(const QString &relative, const QByteArray &bytes) const
    {
        const QString path = folders.work() + relative;
        QDir().mkpath(QFileInfo(path).path());
        StandInGame::writeFile(path, bytes);
        return path;
    }
    void typeKeys(const QString &keys) const
    {
        const auto strokes = SendKeys::Parse(keys);
        ASSERT_TRUE(strokes);
        server->input().sendKeys(*strokes);
    }
    void clickWidget(ShippedProgram &program, const QString &name, int button = 1) const
    {
        const QJsonObject widget = program.widget(name);
        ASSERT_TRUE(widget.contains(QStringLiteral("rect"))) << qPrintable(name);
        Click(server->input(), CentreOf(widget.value(QStringLiteral("rect"))), button);
    }
    // Presses a button of the message box once it shows one of that caption.
    void answerMessage(ShippedProgram &program, const QString &caption) const
    {
        QPoint at;
        ASSERT_TRUE(program.eventually([&] {
            at = ButtonIn(program.window(QStringLiteral("frmMess")), caption);
            return !at.isNull();
        })) << "no message box with " << qPrintable(caption);
        Click(server->input(), at);
    }
    static QJsonArray tabs(ShippedProgram &program)
    {
        return program.report(QStringLiteral("documents")).value(QStringLiteral("tabs")).toArray();
    }
    static QJsonObject tabOf(ShippedProgram &program, const QString &file)
    {
        for (const QJsonValue &tab : tabs(program))
            if (tab.toObject().value(QStringLiteral("file")).toString() == file)
                return tab.toObject();
        return {};
    }
    static bool underlined(const QJsonObject &tab, int line)
    {
        for (const QJsonValue &mark : tab.value(QStringLiteral("underlines")).toArray())
            if (mark.toArray().at(0).toInt() == line)
                return true;
        return false;
    }

    static XServer *server;
    ShippedFolders folders;
    QStringList m_errors;
};

XServer *ShippedPrograms::server = nullptr;

}

TEST_F(ShippedPrograms, TheCheckerUnderlinesAndReportsAMisspeltKeyOfTheFileOnTheCommandLine)
{
    const QString file = writeFile(QStringLiteral("graphics/myset/graphicsinfo.conf"),
                                   GraphicsHeader + "rock.xpos:                            0\n"
                                                    "emerald.ypoz:                         0\n");
    auto quarlind = startQuarlind({file});
    // Opened after the start's questions, the file leaves the caption's start-up time in place.
    ASSERT_TRUE(quarlind->eventually([&] { return !tabOf(*quarlind, file).isEmpty(); }));
    const QString caption = quarlind->window(QStringLiteral("frmmain")).value(QStringLiteral("title")).toString();
    EXPECT_TRUE(caption.contains(QStringLiteral("(Startup Time MS = "))) << qPrintable(caption);
    // Line 4 holds the misspelt key; the good line above it stays clean.
    QJsonObject tab;
    EXPECT_TRUE(quarlind->eventually([&] {
        tab = tabOf(*quarlind, file);
        return underlined(tab, 4);
    })) << qPrintable(QJsonDocument(tab).toJson());
    EXPECT_FALSE(underlined(tab, 3));

    const QPoint check = ButtonIn(quarlind->window(QStringLiteral("frmmain")), QStringLiteral("Check For Errors"));
    ASSERT_FALSE(check.isNull());
    Click(server->input(), check);
    QJsonObject box;
    ASSERT_TRUE(quarlind->eventually([&] {
        box = quarlind->window(QStringLiteral("frmMess"));
        return !box.isEmpty();
    }));
    const QString shown = box.value(QStringLiteral("labels")).toVariant().toStringList().join(u'\n');
    EXPECT_TRUE(shown.contains(QStringLiteral("Found An Error"))) << qPrintable(shown);
    EXPECT_TRUE(shown.contains(QStringLiteral("ypoz"))) << qPrintable(shown);
    answerMessage(*quarlind, QStringLiteral("OK"));
}

TEST_F(ShippedPrograms, TheGamesOwnKeysAreTakenInTheBackgroundAndUsed)
{
    StandInGame game;
    game.configure({QStringLiteral("dump # mygame_logo:                 Logo.png")});
    folders.setSettings({{QStringLiteral("RNDPath"), game.executable()}});
    const QString file = writeFile(QStringLiteral("graphics/myset/graphicsinfo.conf"),
                                   GraphicsHeader + "mygame_logo.xpos:                     0\n"
                                                    "emerald.ypoz:                         0\n");
    auto quarlind = startQuarlind({file});
    EXPECT_TRUE(quarlind->eventually([&] {
        return quarlind->report(QStringLiteral("gameKeys")).value(QStringLiteral("origin")).toString()
               == QLatin1String("game");
    })) << qPrintable(QJsonDocument(quarlind->report(QStringLiteral("gameKeys"))).toJson());
    EXPECT_TRUE(game.record().ran);
    EXPECT_TRUE(QFile::exists(folders.dataHome() + QStringLiteral("Quarlind/gamekeys-of-game.txt")));
    // The game's own element passes; the misspelt key is still a fault.
    QJsonObject tab;
    EXPECT_TRUE(quarlind->eventually([&] {
        tab = tabOf(*quarlind, file);
        return underlined(tab, 4) && !underlined(tab, 3);
    })) << qPrintable(QJsonDocument(tab).toJson());
}

// A program the editor starts (here the game, asked for its keys in the background) gets the user's
// own session bus address, or none when the user had none: what the start does about a missing bus
// stays in the start.
TEST_F(ShippedPrograms, AProgramTheEditorStartsGetsTheUsersOwnSessionBusAddress)
{
    const QByteArray userBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const bool userHadBus = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
    const std::optional<QString> cases[] = {std::nullopt, QStringLiteral("unix:path=") + folders.work() + QStringLiteral("no-bus")};
    for (const std::optional<QString> &address : cases) {
        if (address)
            qputenv("DBUS_SESSION_BUS_ADDRESS", address->toUtf8());
        else
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        StandInGame game;
        folders.setSettings({{QStringLiteral("RNDPath"), game.executable()}});
        auto quarlind = startQuarlind();
        EXPECT_TRUE(quarlind->eventually([&] { return game.record().ran; })) << "the game was not asked for its keys";
        EXPECT_EQ(game.record().sessionBus, address);
    }
    if (userHadBus)
        qputenv("DBUS_SESSION_BUS_ADDRESS", userBus);
    else
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

// The file named by a path relative to where the program starts opens whole in the first tab, in its
// own encoding and line ends, and an edit saves back in them.
TEST_F(ShippedPrograms, TheFileOfTheCommandLineOpensAndSavesInItsOwnForm)
{
    const QByteArray bytes = "# caf\xe9 set\r\nrock.xpos:                            0\r\n";
    const QString file = writeFile(QStringLiteral("graphics/myset/graphicsinfo.conf"), bytes);
    auto quarlind = startQuarlind({QStringLiteral("myset/graphicsinfo.conf")}, folders.work() + QStringLiteral("graphics"));
    QJsonObject tab;
    ASSERT_TRUE(quarlind->eventually([&] {
        tab = tabOf(*quarlind, file);
        return !tab.isEmpty();
    })) << qPrintable(QJsonDocument(quarlind->report(QStringLiteral("documents"))).toJson());
    EXPECT_EQ(tab.value(QStringLiteral("text")).toString(), QString::fromLatin1(bytes));
    EXPECT_FALSE(tab.value(QStringLiteral("modified")).toBool());
    // Wherever the click put the caret, the saved file is the old bytes and the one letter typed.
    clickWidget(*quarlind, QStringLiteral("txt_0"));
    typeKeys(QStringLiteral("X^s"));
    const auto savedWithTheLetter = [&] {
        QByteArray saved = StandInGame::readFile(file);
        return saved.count('X') == 1 && saved.replace('X', "") == bytes;
    };
    EXPECT_TRUE(quarlind->eventually(savedWithTheLetter)) << StandInGame::readFile(file).toStdString();
}

// A fast launch that Quarlind did not live to finish left its test file at the document's path: the
// file of the command line opens only once the offer has put the real file back.
TEST_F(ShippedPrograms, TheFileOfTheCommandLineOpensAfterTheOfferToPutItBack)
{
    const QByteArray test = GraphicsHeader + "rock.xpos:                            0\n";
    const QString file = writeFile(QStringLiteral("graphics/myset/graphicsinfo.conf"), test);
    writeFile(QStringLiteral("graphics/myset/graphicsinfo.confKQDAT"), GraphicsHeader + "the real file\n");
    ASSERT_TRUE(GameSwap::WriteRecord(folders.programFolder() + QStringLiteral("data/fastlaunch.swap"),
                                      {{GameSwap::Step::Rename, file, file + QStringLiteral("KQDAT")},
                                       {GameSwap::Step::TestFile, file, {}, test.size(), GameSwap::Crc(test)}})
                    .ok);
    auto quarlind = startQuarlind({file});
    answerMessage(*quarlind, QStringLiteral("Restore"));
    QJsonObject tab;
    EXPECT_TRUE(quarlind->eventually([&] {
        tab = tabOf(*quarlind, file);
        return tab.value(QStringLiteral("text")).toString().contains(QStringLiteral("the real file"));
    })) << qPrintable(QJsonDocument(tab).toJson());
    EXPECT_FALSE(tab.value(QStringLiteral("modified")).toBool());
    EXPECT_EQ(StandInGame::readFile(file), GraphicsHeader + "the real file\n");
}

TEST_F(ShippedPrograms, APngSetListsItsPictures)
{
    const QString file = writeFile(QStringLiteral("graphics/pngset/graphicsinfo.conf"), GraphicsHeader);
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    for (const char *name : {"RocksElements.png", "RocksMore.png"})
        ASSERT_TRUE(picture.save(folders.work() + QStringLiteral("graphics/pngset/") + QLatin1String(name)));
    auto quarlind = startQuarlind({file});
    QStringList listed;
    EXPECT_TRUE(quarlind->eventually([&] {
        listed = quarlind->widget(QStringLiteral("PCXBrowser")).value(QStringLiteral("items")).toVariant().toStringList();
        return listed.size() == 2;
    })) << qPrintable(listed.join(u','));
    EXPECT_TRUE(listed.contains(QStringLiteral("RocksElements.png"), Qt::CaseInsensitive)) << qPrintable(listed.join(u','));
}

TEST_F(ShippedPrograms, AKilledRunLeavesItsUnsavedTextForTheNextStartToOffer)
{
    auto first = startQuarlind();
    clickWidget(*first, QStringLiteral("txt_0"));
    typeKeys(QStringLiteral("kept through a kill"));
    const QDir recovery(folders.recoveryFolder());
    ASSERT_TRUE(first->eventually([&] { return !recovery.entryList({QStringLiteral("*.recovery")}, QDir::Files).isEmpty(); }))
        << "no recovery file was written";
    first->kill();

    auto second = startQuarlind();
    answerMessage(*second, QStringLiteral("Restore"));
    EXPECT_TRUE(second->eventually([&] {
        for (const QJsonValue &tab : tabs(*second))
            if (tab.toObject().value(QStringLiteral("text")).toString().contains(QStringLiteral("kept through a kill")))
                return true;
        return false;
    }));
    // The killed run's lock went with its files; only the live run's own lock is left.
    EXPECT_TRUE(second->eventually([&] { return recovery.entryList({QStringLiteral("*.lock")}, QDir::Files).size() == 1; }))
        << qPrintable(recovery.entryList(QDir::Files).join(u' '));
}

// Steady typing, never a pause, then a kill: the next start offers the text as it stood no more than
// five seconds before the kill.
TEST_F(ShippedPrograms, SteadyTypingThenAKillLosesNoMoreThanTheLastFiveSeconds)
{
    auto first = startQuarlind();
    clickWidget(*first, QStringLiteral("txt_0"));
    QElapsedTimer clock;
    clock.start();
    QString typed;
    QList<qint64> typedAt;
    // Seven keys a second for twelve seconds: far longer than any pause recovery waits for.
    while (clock.elapsed() < 12000) {
        const QChar key = QChar(char16_t(u'a' + typed.size() % 26));
        typeKeys(QString(key));
        typed += key;
        typedAt << clock.elapsed();
        QThread::msleep(140);
    }
    const qint64 killedAt = clock.elapsed();
    first->kill();
    qsizetype kept = 0;
    while (kept < typedAt.size() && typedAt[kept] <= killedAt - 5000)
        ++kept;
    ASSERT_GT(kept, 0);

    auto second = startQuarlind();
    answerMessage(*second, QStringLiteral("Restore"));
    QString restored;
    EXPECT_TRUE(second->eventually([&] {
        for (const QJsonValue &tab : tabs(*second))
            if (const QString text = tab.toObject().value(QStringLiteral("text")).toString(); text.contains(typed.left(8)))
                restored = text;
        return restored.contains(typed.left(kept));
    })) << "typed " << kept << " keys five seconds before the kill; the restored text: " << qPrintable(restored);
}

// A level file is no text: it opens read-only under a bar that says so, and a save after a key and
// BackSpace writes every byte as it was (the game would read a changed CR as another element).
TEST_F(ShippedPrograms, ALevelFileOpensReadOnlyAndSavesByteForByte)
{
    QFile fixture(QStringLiteral(QUARLIND_FIXTURES_DIR "/documents/steel-border.level"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray level = fixture.readAll();
    const QString file = writeFile(QStringLiteral("levels/myset/001.level"), level);
    auto quarlind = startQuarlind({file});
    QJsonObject bar;
    ASSERT_TRUE(quarlind->eventually([&] {
        bar = quarlind->widget(QStringLiteral("ReadOnlyBar_0"));
        return bar.value(QStringLiteral("visible")).toBool();
    })) << qPrintable(QJsonDocument(bar).toJson());
    EXPECT_TRUE(quarlind->widget(QStringLiteral("lblReadOnly")).value(QStringLiteral("text")).toString().contains(
        QStringLiteral("level file")));
    EXPECT_TRUE(quarlind->widget(QStringLiteral("cmdReadOnlyViewer")).value(QStringLiteral("visible")).toBool());
    clickWidget(*quarlind, QStringLiteral("txt_0"));
    typeKeys(QStringLiteral("^{END}x{BACKSPACE}^s"));
    // The save's backup copy says the save ran.
    const QString backup = file + QStringLiteral("_000.QuarlindBackup");
    EXPECT_TRUE(quarlind->eventually([&] { return QFileInfo::exists(backup); }));
    EXPECT_TRUE(StandInGame::readFile(file) == level) << "the level changed";
    EXPECT_FALSE(tabOf(*quarlind, file).value(QStringLiteral("modified")).toBool());
}

// A pipe given as the file to open never blocks the start: the window comes, says why the pipe was
// not opened, and answers.
TEST_F(ShippedPrograms, APipeOnTheCommandLineLeavesAWindowThatAnswersWithAMessage)
{
    const QString pipe = folders.work() + QStringLiteral("pipe.conf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    auto quarlind = start(QStringLiteral("quarlind"), {pipe});
    QJsonObject box;
    ASSERT_TRUE(quarlind->eventually([&] {
        box = quarlind->window(QStringLiteral("frmMess"));
        return !box.isEmpty();
    })) << "no message came";
    EXPECT_TRUE(QJsonDocument(box).toJson().contains("pipe")) << qPrintable(QJsonDocument(box).toJson());
    answerMessage(*quarlind, QStringLiteral("OK"));
    EXPECT_TRUE(quarlind->eventually([&] {
        return quarlind->window(QStringLiteral("frmmain")).value(QStringLiteral("title")).toString().contains(
            QStringLiteral("Startup Time"));
    }));
    EXPECT_TRUE(quarlind->running());
}

TEST_F(ShippedPrograms, ThreeFilesOnTheCommandLineOpenThreeTabs)
{
    QStringList files;
    for (const char *name : {"a.conf", "b.conf", "c.conf"})
        files << writeFile(QStringLiteral("set/") + QLatin1String(name), QByteArray(name) + ": 1\n");
    auto quarlind = startQuarlind(files);
    EXPECT_TRUE(quarlind->eventually([&] {
        return !tabOf(*quarlind, files[0]).isEmpty() && !tabOf(*quarlind, files[1]).isEmpty()
               && !tabOf(*quarlind, files[2]).isEmpty();
    })) << qPrintable(QJsonDocument(quarlind->report(QStringLiteral("documents"))).toJson());
}

// A file name that is no UTF-8 (its bytes as another system wrote them) opens and saves by that name.
// The name reaches the program's argv as bytes through a shell, which QProcess cannot pass.
TEST_F(ShippedPrograms, AFileWhoseNameIsNoUtf8OpensAndSaves)
{
    const QByteArray name = QFile::encodeName(folders.work()) + "caf\xE9.conf";
    {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "a: 1\n", 5), 5);
        ::close(fd);
    }
    const QString launcher = folders.programFolder() + QStringLiteral("quarlind-by-bytes");
    StandInGame::writeFile(launcher, "#!/bin/sh\nexec \"$(dirname \"$0\")/quarlind\" \"$(printf '%b' \"$1\")\"\n");
    QFile::setPermissions(launcher, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    auto quarlind = start(QStringLiteral("quarlind-by-bytes"), {QStringLiteral("caf\\0351.conf")}, folders.work());
    QJsonObject tab;
    ASSERT_TRUE(quarlind->eventually([&] {
        for (const QJsonValue &each : tabs(*quarlind))
            if (each.toObject().value(QStringLiteral("text")).toString() == QLatin1String("a: 1\n"))
                tab = each.toObject();
        return !tab.isEmpty();
    })) << qPrintable(QJsonDocument(quarlind->report(QStringLiteral("documents"))).toJson());
    EXPECT_TRUE(quarlind->window(QStringLiteral("frmMess")).isEmpty()) << "a message stands";
    clickWidget(*quarlind, QStringLiteral("txt_0"));
    typeKeys(QStringLiteral("^{END}X^s"));
    const QString path = FileIO::NameFromSystem(name);
    EXPECT_TRUE(quarlind->eventually([&] {
        QByteArray bytes;
        return FileIO::ReadWholeFile(path, bytes).ok && bytes == "a: 1\nX";
    }));
    ::unlink(name.constData());
}

// Lines of the settings file that are no settings are kept, and the start says which could not be read.
TEST_F(ShippedPrograms, ASettingsFileWithGarbageIsKeptAndTheStartSaysSo)
{
    const QString settings = folders.programFolder() + QStringLiteral("data/user.ini");
    const QByteArray before = StandInGame::readFile(settings);
    StandInGame::writeFile(settings, "\x89PNG garbage\n" + before);
    auto quarlind = start(QStringLiteral("quarlind"));
    QJsonObject box;
    ASSERT_TRUE(quarlind->eventually([&] {
        box = quarlind->window(QStringLiteral("frmMess"));
        return box.value(QStringLiteral("title")).toString() == QLatin1String("Settings Not Read");
    })) << qPrintable(QJsonDocument(box).toJson());
    EXPECT_TRUE(QJsonDocument(box).toJson().contains("PNG garbage")) << qPrintable(QJsonDocument(box).toJson());
    answerMessage(*quarlind, QStringLiteral("OK"));
    EXPECT_TRUE(StandInGame::readFile(settings).startsWith("\x89PNG garbage\n")) << "the line was not kept";
}

TEST_F(ShippedPrograms, ClosingWithUnsavedChangesAsksFirst)
{
    auto quarlind = startQuarlind();
    clickWidget(*quarlind, QStringLiteral("txt_0"));
    typeKeys(QStringLiteral("not saved"));
    const WindowId window = quarlind->window(QStringLiteral("frmmain")).value(QStringLiteral("id")).toString().toULongLong();
    ASSERT_TRUE(server->input().close(window));
    answerMessage(*quarlind, QStringLiteral("Cancel"));
    QThread::msleep(300);
    EXPECT_TRUE(quarlind->running());

    ASSERT_TRUE(server->input().close(window));
    answerMessage(*quarlind, QStringLiteral("Discard"));
    ASSERT_TRUE(quarlind->waitForEnd());
    EXPECT_EQ(quarlind->exitCode(), 0) << qPrintable(quarlind->errorOutput());
}

TEST_F(ShippedPrograms, OneClickOnTheTabStripIsOneAction)
{
    auto quarlind = startQuarlind();
    const auto visibleTabs = [&] {
        int count = 0;
        for (const QJsonValue &tab : quarlind->widget(QStringLiteral("ssTxtWindows")).value(QStringLiteral("tabs")).toArray())
            count += tab.toObject().value(QStringLiteral("visible")).toBool();
        return count;
    };
    ASSERT_EQ(visibleTabs(), 1);
    const QJsonValue firstTab = quarlind->widget(QStringLiteral("ssTxtWindows")).value(QStringLiteral("tabs")).toArray().at(0);
    Click(server->input(), CentreOf(firstTab.toObject().value(QStringLiteral("rect"))), 3);
    EXPECT_TRUE(quarlind->eventually([&] { return visibleTabs() == 2; }));
    QThread::msleep(300);
    EXPECT_EQ(visibleTabs(), 2);
    EXPECT_EQ(tabs(*quarlind).size(), 2);

    const QJsonValue secondTab = quarlind->widget(QStringLiteral("ssTxtWindows")).value(QStringLiteral("tabs")).toArray().at(1);
    Click(server->input(), CentreOf(secondTab.toObject().value(QStringLiteral("rect"))), 2);
    EXPECT_TRUE(quarlind->eventually([&] { return visibleTabs() == 1; }));
    QThread::msleep(300);
    EXPECT_EQ(visibleTabs(), 1);
}

TEST_F(ShippedPrograms, TessarineDrawsALevel)
{
    LevelFixtures::Plan plan;
    plan.width = 20;
    plan.height = 12;
    const QString level = writeFile(QStringLiteral("levels/001.level"), LevelFixtures::Rnd30(plan));
    auto tessarine = start(QStringLiteral("tessarine"), {level});
    ASSERT_TRUE(tessarine->eventually([&] { return tessarine->widget(QStringLiteral("picMap")).value(QStringLiteral("visible")).toBool(); }))
        << qPrintable(tessarine->errorOutput());
    const QString shot = folders.work() + QStringLiteral("map.png");
    QSet<QRgb> colours;
    EXPECT_TRUE(tessarine->eventually([&] {
        tessarine->ask(QStringLiteral("grab picMap ") + shot);
        const QImage image(shot);
        colours.clear();
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                colours.insert(image.pixel(x, y));
        return colours.size() >= 8;
    })) << colours.size() << " colours in the map";
}

TEST_F(ShippedPrograms, HelpShowsItsPages)
{
    auto help = start(QStringLiteral("quarlind-help"));
    QStringList pages;
    EXPECT_TRUE(help->eventually([&] {
        pages = help->widget(QStringLiteral("lstZipTree")).value(QStringLiteral("items")).toVariant().toStringList();
        return !pages.isEmpty();
    })) << qPrintable(help->errorOutput());
}

// The picture library and the libraries it brings load at the first picture, never to start: each
// program, started and showing its window, has none of them in its memory. Nor has Quarlind or
// Tessarine the zip library, which Help needs to show its first page, nor Quarlind, through all its
// start steps, one of Qt's image-format plugins (reading any picture file loads them all).
TEST_F(ShippedPrograms, NoProgramLoadsThePictureLibraryToStart)
{
    LevelFixtures::Plan plan;
    const QString level = writeFile(QStringLiteral("levels/001.level"), LevelFixtures::Rnd30(plan));
    auto quarlind = startQuarlind();
    auto tessarine = start(QStringLiteral("tessarine"), {level});
    auto help = start(QStringLiteral("quarlind-help"));
    ASSERT_TRUE(tessarine->eventually([&] { return tessarine->widget(QStringLiteral("picMap")).value(QStringLiteral("visible")).toBool(); }));
    ASSERT_TRUE(help->eventually([&] { return !help->widget(QStringLiteral("lstZipTree")).value(QStringLiteral("items")).toArray().isEmpty(); }));
    ASSERT_TRUE(quarlind->eventually([&] { return quarlind->ask(QStringLiteral("report start steps")).toArray().isEmpty(); }));
    const std::vector<std::pair<const char *, ShippedProgram *>> programs = {
        {"quarlind", quarlind.get()}, {"tessarine", tessarine.get()}, {"quarlind-help", help.get()}};
    for (const auto &[name, program] : programs) {
        const QString maps = program->mappedFiles();
        ASSERT_TRUE(maps.contains(QStringLiteral("/libQt6Core.so"))) << name;
        for (const char *library : {"/libfreeimage", "/libtiff", "/libraw", "/libjxr", "/libopenjp2", "/libOpenEXR", "/libwebp"})
            EXPECT_FALSE(maps.contains(QLatin1String(library))) << name << " has " << library << " loaded";
        if (program != help.get()) {
            for (const char *library : {"/libzip", "/libcrypto"})
                EXPECT_FALSE(maps.contains(QLatin1String(library))) << name << " has " << library << " loaded";
        }
        if (program == quarlind.get()) {
            EXPECT_FALSE(maps.contains(QLatin1String("/imageformats/"))) << qPrintable(maps);
        }
    }
}

// A file opened from the desktop while Quarlind runs: the second start hands its files (relative ones
// from its own folder) to the running window, which opens each in a tab, and ends at once with status 0.
TEST_F(ShippedPrograms, ASecondStartOpensItsFilesInTheRunningWindow)
{
    const QString first = writeFile(QStringLiteral("graphics/a/graphicsinfo.conf"), GraphicsHeader);
    const QString second = writeFile(QStringLiteral("graphics/b/graphicsinfo.conf"),
                                     GraphicsHeader + "rock.xpos:                            0\n");
    auto quarlind = startQuarlind();
    auto later = start(QStringLiteral("quarlind"), {QStringLiteral("b/graphicsinfo.conf"), first},
                       folders.work() + QStringLiteral("graphics"));
    ASSERT_TRUE(later->waitForEnd());
    EXPECT_EQ(later->exitCode(), 0) << qPrintable(later->errorOutput());
    EXPECT_TRUE(quarlind->eventually([&] { return !tabOf(*quarlind, first).isEmpty() && !tabOf(*quarlind, second).isEmpty(); }))
        << qPrintable(QJsonDocument(quarlind->report(QStringLiteral("documents"))).toJson());
    EXPECT_TRUE(tabOf(*quarlind, second).value(QStringLiteral("text")).toString().contains(QStringLiteral("rock.xpos")));
    EXPECT_TRUE(quarlind->window(QStringLiteral("frmMess")).isEmpty());

    // A running copy that gives no answer (stopped here) still gets the old message after five seconds.
    quarlind->sendSignal(SIGSTOP);
    auto refused = start(QStringLiteral("quarlind"), {first});
    QJsonObject box;
    EXPECT_TRUE(refused->eventually([&] {
        box = refused->window(QStringLiteral("frmMess"));
        return !box.isEmpty();
    }));
    quarlind->sendSignal(SIGCONT);
    EXPECT_EQ(box.value(QStringLiteral("title")).toString(), QStringLiteral("Too Many Cooks Error"));
}

// The same for a level opened while Tessarine shows another: the running viewer shows it, and its
// next and previous levels are those of the new level's folder.
TEST_F(ShippedPrograms, ASecondTessarineShowsItsLevelInTheRunningViewer)
{
    LevelFixtures::Plan plan;
    plan.width = 20;
    plan.height = 12;
    const QString level = writeFile(QStringLiteral("levels/001.level"), LevelFixtures::Rnd30(plan));
    writeFile(QStringLiteral("other/007.level"), LevelFixtures::Rnd30(plan));
    writeFile(QStringLiteral("other/008.level"), LevelFixtures::Rnd30(plan));
    auto tessarine = start(QStringLiteral("tessarine"), {level});
    const auto title = [&] { return tessarine->window(QStringLiteral("frmTessarine")).value(QStringLiteral("title")).toString(); };
    ASSERT_TRUE(tessarine->eventually([&] { return title().contains(QStringLiteral("Level 001")); })) << qPrintable(title());

    auto later = start(QStringLiteral("tessarine"), {QStringLiteral("007.level")}, folders.work() + QStringLiteral("other"));
    ASSERT_TRUE(later->waitForEnd());
    EXPECT_EQ(later->exitCode(), 0) << qPrintable(later->errorOutput());
    EXPECT_TRUE(tessarine->eventually([&] { return title().contains(QStringLiteral("Level 007")); })) << qPrintable(title());
    clickWidget(*tessarine, QStringLiteral("cmdNextPrev_0"));
    EXPECT_TRUE(tessarine->eventually([&] { return title().contains(QStringLiteral("Level 008")); })) << qPrintable(title());
}

// Ended by the session (SIGTERM), a program ends as through its window: its private temporary folder
// and its lock and socket go with it. With TMPDIR naming a missing folder, that folder was made in the
// system's temporary folder, never at the root.
TEST_F(ShippedPrograms, SigtermEndsTheProgramsAndTheirPrivateFoldersGo)
{
    const QDir runtime(folders.home() + QStringLiteral("../runtime"));
    const auto ownFiles = [&] { return runtime.entryList(QDir::Files | QDir::System | QDir::Hidden); };
    const QDir temp(folders.home() + QStringLiteral("../tmp"));
    const auto privateFolders = [](const QDir &dir) { return dir.entryList({QStringLiteral("quarlind-*")}, QDir::Dirs); };

    auto quarlind = startQuarlind();
    EXPECT_FALSE(ownFiles().isEmpty());
    auto help = start(QStringLiteral("quarlind-help"));
    ASSERT_TRUE(help->eventually([&] { return !help->widget(QStringLiteral("lstZipTree")).value(QStringLiteral("items")).toArray().isEmpty(); }));
    ASSERT_EQ(privateFolders(temp).size(), 1) << "Help reads its pages through its private folder";
    for (ShippedProgram *program : {quarlind.get(), help.get()}) {
        program->sendSignal(SIGTERM);
        ASSERT_TRUE(program->waitForEnd());
        EXPECT_EQ(program->exitCode(), 0) << qPrintable(program->errorOutput());
    }
    EXPECT_TRUE(privateFolders(temp).isEmpty());
    EXPECT_TRUE(ownFiles().isEmpty()) << qPrintable(ownFiles().join(u' '));

    folders.setEnvironment(QStringLiteral("TMPDIR"), folders.home() + QStringLiteral("missing"));
    const QDir systemTemp(QStringLiteral("/tmp")), root(QStringLiteral("/"));
    const QStringList before = privateFolders(systemTemp), rootBefore = privateFolders(root);
    help = start(QStringLiteral("quarlind-help"));
    ASSERT_TRUE(help->eventually([&] { return !help->widget(QStringLiteral("lstZipTree")).value(QStringLiteral("items")).toArray().isEmpty(); }));
    QStringList made = privateFolders(systemTemp);
    for (const QString &name : before)
        made.removeAll(name);
    EXPECT_EQ(made.size(), 1) << qPrintable(made.join(u' '));
    EXPECT_EQ(privateFolders(root), rootBefore);
    help->sendSignal(SIGTERM);
    ASSERT_TRUE(help->waitForEnd());
    for (const QString &name : made)
        EXPECT_FALSE(systemTemp.exists(name)) << qPrintable(name);
}

// Every window fits the screen it opens on, at scale 1 and at 1.5 (where the windows' own pixels are
// half as many again): its frame, as the X server has it, lies inside the screen, and the controls
// that matter lie inside the window.
struct FitCase {
    const char *name;
    QSize screen;  // pixels of the X screen
    const char *scale;
};
void PrintTo(const FitCase &c, std::ostream *os) { *os << c.name; }

class ShippedWindowFit : public ShippedPrograms, public ::testing::WithParamInterface<FitCase> {
protected:
    // A server of the case's size for each test, in place of the suite's.
    static void SetUpTestSuite() {}
    static void TearDownTestSuite() {}
    void SetUp() override
    {
        const FitCase &c = GetParam();
        m_server = std::make_unique<XServer>(QStringLiteral("%1x%2x24").arg(c.screen.width()).arg(c.screen.height()));
        server = m_server.get();
        qputenv("QT_SCALE_FACTOR", c.scale);
        ShippedPrograms::SetUp();
    }
    void TearDown() override
    {
        ShippedPrograms::TearDown();
        qunsetenv("QT_SCALE_FACTOR");
    }
    ~ShippedWindowFit() override
    {
        server = nullptr;
    }

    // The window of that class or name, once shown, and its frame inside the screen; the window manager
    // frames it and a program may then move it in once.
    QJsonObject expectInsideScreen(ShippedProgram &program, const QString &classOrName)
    {
        QJsonObject window;
        EXPECT_TRUE(program.eventually([&] {
            window = program.window(classOrName);
            return !window.isEmpty();
        })) << "no window " << qPrintable(classOrName) << '\n' << qPrintable(program.errorOutput());
        const WindowId id = window.value(QStringLiteral("id")).toString().toULongLong();
        const QRect screen(QPoint(0, 0), GetParam().screen);
        QRect frame;
        const bool inside = program.eventually([&] {
            frame = server->input().placement(id).frame;
            return !frame.isEmpty() && screen.contains(frame);
        }, 5000);
        EXPECT_TRUE(inside) << qPrintable(classOrName) << " frame " << frame.x() << ',' << frame.y() << ' ' << frame.width()
                            << 'x' << frame.height();
        return window;
    }
    // Each named control lies inside the window's client area (the program's own pixels).
    static void expectControlsInside(ShippedProgram &program, const QJsonObject &window, const QStringList &names)
    {
        const QRect client = rectOf(window.value(QStringLiteral("rect")));
        for (const QString &name : names) {
            const QJsonObject control = program.widget(name);
            ASSERT_TRUE(control.contains(QStringLiteral("rect"))) << qPrintable(name);
            const QRect r = rectOf(control.value(QStringLiteral("rect")));
            EXPECT_TRUE(client.contains(r)) << qPrintable(name) << " at " << r.x() << ',' << r.y() << ' ' << r.width() << 'x'
                                            << r.height() << " in " << client.width() << 'x' << client.height();
        }
    }
    static QRect rectOf(const QJsonValue &value)
    {
        const QJsonArray r = value.toArray();
        return {r.at(0).toInt(), r.at(1).toInt(), r.at(2).toInt(), r.at(3).toInt()};
    }
    // Every visible button of a window that does not scroll inside it.
    static void expectButtonsInside(const QJsonObject &window)
    {
        const QRect client = rectOf(window.value(QStringLiteral("rect")));
        for (const QJsonValue &button : window.value(QStringLiteral("buttons")).toArray()) {
            const QRect r = rectOf(button.toObject().value(QStringLiteral("rect")));
            EXPECT_TRUE(client.contains(r)) << qPrintable(button.toObject().value(QStringLiteral("text")).toString());
        }
    }

private:
    std::unique_ptr<XServer> m_server;
};

TEST_P(ShippedWindowFit, TheMainWindowShowsItsToolbarsAndPanelsWhole)
{
    auto quarlind = startQuarlind();
    const QJsonObject window = expectInsideScreen(*quarlind, QStringLiteral("frmmain"));
    // A toolbar that does not fit shows the rest of its buttons behind its arrow, inside the window.
    expectControlsInside(*quarlind, window, {"tbFile", "tbEdit", "tbFind", "cmbFind", "tbView", "tbRnD", "tbExtra",
                                             "st_mode", "st_cursor", "st_insert", "st_caps", "st_num"});
}

TEST_P(ShippedWindowFit, OptionsFitsWithApplyAndCloseInSight)
{
    auto quarlind = startQuarlind();
    expectInsideScreen(*quarlind, QStringLiteral("frmmain"));
    typeKeys(QStringLiteral("%f"));
    typeKeys(QStringLiteral("t"));
    const QJsonObject options = expectInsideScreen(*quarlind, QStringLiteral("frmOptions"));
    expectControlsInside(*quarlind, options, {"cmblApply_0", "cmdCancel_0"});
}

TEST_P(ShippedWindowFit, TessarineFitsTheScreen)
{
    LevelFixtures::Plan plan;
    const QString level = writeFile(QStringLiteral("levels/001.level"), LevelFixtures::Rnd30(plan));
    auto tessarine = start(QStringLiteral("tessarine"), {level});
    expectInsideScreen(*tessarine, QStringLiteral("frmTessarine"));
}

TEST_P(ShippedWindowFit, HelpFitsTheScreen)
{
    auto help = start(QStringLiteral("quarlind-help"));
    expectInsideScreen(*help, QStringLiteral("frmHelpNew"));
}

// The file chooser opens large enough for its places and columns, as the screen allows.
TEST_P(ShippedWindowFit, TheOpenDialogFitsAndIsRoomy)
{
    auto quarlind = startQuarlind();
    expectInsideScreen(*quarlind, QStringLiteral("frmmain"));
    typeKeys(QStringLiteral("^o"));
    const QJsonObject dialog = expectInsideScreen(*quarlind, QStringLiteral("QFileDialog"));
    expectButtonsInside(dialog);
    const QRect client = rectOf(dialog.value(QStringLiteral("rect")));
    const double scale = QByteArray(GetParam().scale).toDouble();
    // Nearly all the screen's height where it is short, else the dialog's own roomy size.
    const int screenWidth = int(GetParam().screen.width() / scale), screenHeight = int(GetParam().screen.height() / scale);
    EXPECT_GE(client.width(), std::min(860, screenWidth - 60)) << client.width();
    EXPECT_GE(client.height(), std::min(520, screenHeight - 80)) << client.height();
}

INSTANTIATE_TEST_SUITE_P(Screens, ShippedWindowFit, ::testing::Values(
    FitCase{"Scale1On1600x1000", QSize(1600, 1000), "1"},
    FitCase{"Scale1_5On1280x800", QSize(1280, 800), "1.5"}),
    [](const auto &info) { return std::string(info.param.name); });
