// The about box with a recording player: the tune at loading, the typing and scrolling, the sliding
// picture, the letter, the end with its blinking error, and the tune stopped at the end and at closing.
#include "AppPaths.h"
#include "FakeSoundPlayer.h"
#include "MiscFunctions.h"
#include "SdlSound.h"
#include "TestProgramFolder.h"
#include "AppGlobals.h"
#include "frmAbout.h"
#include "frmmain.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

// Runs the about box by hand: it is loaded with recording players, its timers are stopped, and the
// tests call the timer handlers themselves, so ticks are counted instead of waited for. A pause
// tick lets the next main tick type one character, and a marker that comes next in the text starts
// a slide or the ending. The players' call lists then show when the tune was started and stopped.
class MailCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Called by its name through Qt's meta-object system, so renaming it means changing the string
    // given to setUrlHandler too.
    void open(const QUrl &url) { opened << url; }
};

namespace {

class AboutBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto modulePlayer = std::make_unique<FakeSoundPlayer>();
        auto mediaPlayer = std::make_unique<FakeSoundPlayer>();
        // Taken before the move: ownership goes to the players object, and these pointers stay
        // valid as long as it lives.
        module = modulePlayer.get();
        media = mediaPlayer.get();
        players = std::make_unique<SoundPlayers>(std::move(modulePlayer), std::move(mediaPlayer));
    }
    void load(const char *text = nullptr)
    {
        about = std::make_unique<frmAbout>(*players);
        // Only after construction, because loading the box starts some of them.
        for (QTimer *timer : about->findChildren<QTimer *>())
            timer->stop();  // the test gives the ticks
        // Without a text the box keeps the one it ships with.
        if (text)
            about->findChild<QPlainTextEdit *>(QStringLiteral("Text2"))->setPlainText(QString::fromLatin1(text));
        // Drops the calls made while loading, so that later comparisons see only what the test
        // itself caused.
        module->calls.clear();
        media->calls.clear();
    }
    void typeOne()
    {
        // The order matters: a main tick types only after a pause tick has come since the last
        // character.
        about->typepause_Timer();
        about->tmrMain_Timer();
    }
    // Runs the slide until it stops; the number of ticks it took.
    int slide()
    {
        int ticks = 0;
        // The bound ends the loop if the slide never stops; the count of 1000 then fails the
        // caller's comparison.
        while (timer("showme")->isActive() && ticks < 1000) {
            about->showme_Timer();
            ++ticks;
        }
        return ticks;
    }
    QWidget *control(const char *name) const { return about->findChild<QWidget *>(QLatin1String(name)); }
    QTimer *timer(const char *name) const { return about->findChild<QTimer *>(QLatin1String(name)); }

    FakeSoundPlayer *module = nullptr, *media = nullptr;
    // Declared before the box, which is built on it, so that the box is destroyed first.
    std::unique_ptr<SoundPlayers> players;
    std::unique_ptr<frmAbout> about;
};

TEST_F(AboutBox, LoadingStopsAllPlaybackAndPlaysTheTuneFromAPrivateWorkFileThatIsThenGone)
{
    // Built directly, because load() would clear the recorded calls and stop the timers that are
    // checked here.
    about = std::make_unique<frmAbout>(*players);
    EXPECT_EQ(module->calls, (QStringList{"stop", "open", "play"}));
    EXPECT_EQ(media->calls, QStringList{"stop"});
    EXPECT_TRUE(module->isPlaying());
    EXPECT_EQ(module->fileName(), PrivateTempFolder() + QStringLiteral("about.mod"));
    EXPECT_TRUE(module->openedExisting);
    // The file is needed only while it is opened; playback goes on after it is gone.
    EXPECT_FALSE(QFile::exists(module->fileName()));
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About"));
    for (const char *name : {"Text1", "Text2", "Picture1", "shape1", "picme", "picemail", "picError", "Shape1d"})
        EXPECT_NE(control(name), nullptr) << name;
    for (const char *name : {"tmrMain", "typepause", "tmrErrFlash"})
        EXPECT_TRUE(timer(name)->isActive()) << name;
    EXPECT_FALSE(timer("showme")->isActive());

    // A tune the player refuses leaves the box silent.
    module->refuse = true;
    module->calls.clear();
    frmAbout silent(*players);
    // No "play" follows the refused "open".
    EXPECT_EQ(module->calls, (QStringList{"stop", "open"}));
}

TEST_F(AboutBox, TheTuneIsAProTrackerModuleThatTheModulePlayerTakes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("about.mod"));
    ASSERT_TRUE(MiscFunctions::ExtractResource(QStringLiteral("TOON"), QStringLiteral("CUSTOM"), path).ok);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The four-byte mark at 1080 ends the header at 1084. One pattern of 64 rows, 4 channels and 4
    // bytes a note takes 1024 bytes, so a usable module must be longer than both together.
    ASSERT_GT(bytes.size(), 1084 + 1024);
    EXPECT_EQ(bytes.mid(1080, 4), QByteArray("M.K."));
    auto player = CreateModulePlayer();
    const SoundResult opened = player->open(path);
    EXPECT_TRUE(opened.ok) << opened.reason.toStdString();
}

TEST_F(AboutBox, TheShippedTextHoldsBothSlideMarkersBeforeTheEndMarker)
{
    load();
    const QString text = about->findChild<QPlainTextEdit *>(QStringLiteral("Text2"))->toPlainText();
    EXPECT_EQ(text.count(u'>'), 2);
    EXPECT_EQ(text.count(u'#'), 1);
    // The end marker stops the typing, so a slide marker after it would never be reached.
    EXPECT_GT(text.indexOf(u'#'), text.lastIndexOf(u'>'));
}

TEST_F(AboutBox, TypesOneCharacterEachTimeThePauseTimerHasTicked)
{
    load("ab\ncd");
    // A main tick without a pause tick before it types nothing.
    about->tmrMain_Timer();
    EXPECT_EQ(about->printedText(), QString());
    typeOne();
    about->tmrMain_Timer();
    about->tmrMain_Timer();
    EXPECT_EQ(about->printedText(), QStringLiteral("a"));
    typeOne();
    EXPECT_EQ(about->printedText(), QStringLiteral("ab"));
    // The position counts from 1 and names the next character: after "a" and "b" it is 3.
    EXPECT_EQ(about->position(), 3);
}

TEST_F(AboutBox, ALineBreakScrollsHalfAUnitATickFor34TicksAndThenTypingGoesOn)
{
    load("ab\ncd");
    typeOne();
    typeOne();
    QWidget *text1 = control("Text1");
    const double top = about->text1Top();
    const int height = text1->height();
    typeOne();  // the carriage return: not printed, scrolling starts
    EXPECT_EQ(about->typingMode(), 0);
    // The line break is held as two characters: the carriage return at 3 has been passed, and the
    // line feed at 4 waits until the scrolling ends.
    EXPECT_EQ(about->position(), 4);
    for (int tick = 1; tick <= 33; ++tick) {
        typeOne();  // the pause timer's ticks do not type while it scrolls
        EXPECT_EQ(about->typingMode(), 0) << tick;
    }
    // 33 ticks of half a unit make 16.5; the 34th, below, completes 17 and turns typing on again.
    EXPECT_DOUBLE_EQ(about->text1Top(), top - 16.5);
    EXPECT_EQ(about->printedText(), QStringLiteral("ab"));
    about->tmrMain_Timer();
    EXPECT_EQ(about->typingMode(), 1);
    EXPECT_EQ(about->scrollCounter(), 0);
    EXPECT_DOUBLE_EQ(about->text1Top(), top - 17);
    // The box grows by 18 while it moves up by 17, so its lower edge ends one pixel further down.
    EXPECT_EQ(text1->height(), height + 18);
    EXPECT_EQ(text1->y(), int(top) - 17);
    typeOne();  // the line feed starts the next line
    typeOne();
    typeOne();
    EXPECT_EQ(about->printedText(), QStringLiteral("ab\ncd"));
}

TEST_F(AboutBox, TheFirstMarkerSlidesThePictureInTheSecondSlidesItOutAndShowsTheLetter)
{
    load("a>b>c");
    EXPECT_TRUE(control("picme")->isHidden());
    typeOne();  // "a" typed, ">" is next
    // The marker works by looking ahead: the picture appears while ">" is still the next
    // character, not yet typed.
    EXPECT_FALSE(control("picme")->isHidden());
    ASSERT_TRUE(timer("showme")->isActive());
    EXPECT_EQ(slide(), 189);
    EXPECT_EQ(about->shape1Top(), 181);
    EXPECT_FALSE(control("picme")->isHidden());
    EXPECT_TRUE(control("picemail")->isHidden());

    typeOne();  // the marker is typed like any character
    typeOne();  // "b" typed, the second ">" is next
    EXPECT_EQ(about->printedText(), QStringLiteral("a>b"));
    // The letter appears as the second slide starts, whereas the picture is hidden only once that
    // slide is over.
    EXPECT_FALSE(control("picemail")->isHidden());
    EXPECT_EQ(slide(), 189);
    // From 181 back to -8 is 189 units in 189 ticks, one unit a tick.
    EXPECT_EQ(about->shape1Top(), -8);
    EXPECT_TRUE(control("picme")->isHidden());
    EXPECT_LE(control("shape1")->geometry().bottom(), 0);  // out of sight above the window
}

TEST_F(AboutBox, TheEndMarkerShowsTheBlinkingErrorAndStopsTheTuneAtOnce)
{
    load("ab#");
    typeOne();
    // After "a" the next character is "b", so the tune must still be running.
    EXPECT_TRUE(module->calls.isEmpty());
    typeOne();  // "b" typed, "#" is next
    EXPECT_TRUE(control("Text1")->isHidden());
    EXPECT_FALSE(control("picError")->isHidden());
    EXPECT_TRUE(timer("tmrErrFlash")->isActive());
    EXPECT_EQ(module->calls, QStringList{"stop"});
    EXPECT_EQ(media->calls, QStringList{"stop"});
    EXPECT_TRUE(control("Shape1d")->isHidden());
    // Each tick switches the frame over, so two ticks bring it back to hidden.
    about->tmrErrFlash_Timer();
    EXPECT_FALSE(control("Shape1d")->isHidden());
    about->tmrErrFlash_Timer();
    EXPECT_TRUE(control("Shape1d")->isHidden());
    // Past the end of the text nothing more is typed.
    for (int i = 0; i < 5; ++i)
        typeOne();
    // The end marker itself is still typed, and the remaining calls add nothing.
    EXPECT_EQ(about->printedText(), QStringLiteral("ab#"));
}

TEST_F(AboutBox, TheLetterOpensAMailLinkAndClosingStopsThePlayback)
{
    load();
    MailCatcher catcher;
    // Takes over mailto links, so that no mail program starts during the test. The catcher is a
    // local object, so the handler is removed again right after the click.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
    QWidget *letter = control("picemail");
    // The release alone opens the link; no press is sent before it.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), letter->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(letter, &release);
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0].scheme(), QStringLiteral("mailto"));

    about->reject();
    EXPECT_EQ(module->calls, QStringList{"stop"});
    EXPECT_EQ(media->calls, QStringList{"stop"});
}

TEST_F(AboutBox, TheHelpMenusAboutEntryShowsTheBoxModally)
{
    TestProgramFolder folder;
    AppGlobals g;
    g.DataFolder = folder.dataPath();
    frmmain window(g);
    QAction *entry = window.action(Cmd::mnuHelpAbout);
    // The entry stays disabled until its handler is installed.
    EXPECT_FALSE(entry->isEnabled());
    InstallHelpAbout(window, *players);
    ASSERT_TRUE(entry->isEnabled());
    bool wasModal = false;
    // Queued before the trigger, which does not return while the modal box is open. The shot fires
    // inside the box's own event loop and closes it; if no modal window is up, the flag stays
    // false.
    QTimer::singleShot(0, [&wasModal] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            wasModal = box->objectName() == QLatin1String("frmAbout");
            box->close();
        }
    });
    entry->trigger();
    EXPECT_TRUE(wasModal);
    EXPECT_TRUE(module->calls.contains(QStringLiteral("play")));
    EXPECT_EQ(module->calls.last(), QStringLiteral("stop"));
}

}

#include "frmAboutTest.moc"
