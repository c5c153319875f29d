// The programs as they ship, each capability once through the assembled program: started from the
// program folder with its real data, a fresh home, on a private X server, driven by real X input and
// watched through the window probe. A wiring fault between the pieces fails here.
#include "GameSwap.h"
#include "LevelFixtures.h"
#include "SendKeys.h"
#include "ShippedSession.h"
#include "StandInGame.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QSet>
#include <QThread>
#include <gtest/gtest.h>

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
