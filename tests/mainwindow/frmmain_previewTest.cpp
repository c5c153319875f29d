// Previews from the side panel: the frame picker's inputs, the plain picture preview, the players
// chosen by mode and name (recorded, and once for real through the dummy audio driver), and the level
// viewer started with the level as its one argument while the window waits disabled.
#include "FakeWindowServices.h"
#include "PicturePreview.h"
#include "SdlSound.h"
#include "SidePanelFixture.h"
#include "SoundFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>

namespace {

// The picker is replaced by a callback that copies the globals at the moment it is called, so the
// checks see what a double click prepared, not what was left behind later. Sources 1, 2 and 3 are
// the Base, Extra and rnd lists, and the arrays here are indexed by source - 1.
TEST_F(SidePanel, ADoubleClickSetsTheFramePickersInputsForTheListItCameFrom)
{
    folder.write(QStringLiteral("doc/rock.pcx"), "x");
    folder.write(QStringLiteral("extra/other.pcx"), "x");
    folder.write(QStringLiteral("game/rnd.pcx"), "x");
    window->ShowExtraFolder(folder.path() + QStringLiteral("extra"));
    window->ShowRndFolder(folder.path() + QStringLiteral("game"));
    showDocumentFolder(QStringLiteral("doc/"), Graphics);
    struct Seen {
        int source;
        QString name, picture;
        bool loaded, quick;
        std::array<int, 9> found;
    };
    // The picker keeps a reference to this vector and adds to it, so it may run only while this
    // test body does.
    std::vector<Seen> seen;
    window->setFramePicker(FramePickerDoing([this, &seen] {
        seen.push_back({g.PcxSource, g.PcxFileName, g.GraphicBlock.pcx, g.GraphicBlockLoaded,
                        g.QuickPreviewMode, g.GraphicBlockFound});
    }));
    FileListBox *lists[3] = {window->PCXBrowser(), window->extraFileList(), window->rndFileList()};
    const char *names[3] = {"rock.pcx", "other.pcx", "rnd.pcx"};
    for (int source = 1; source <= 3; ++source) {
        select(lists[source - 1], QLatin1String(names[source - 1]));
        // These three values are set afresh before each click, so a reset done for one source
        // cannot hide a missing reset for the next. Both flags must come out false, while the
        // picture's name depends on the source.
        g.GraphicBlock.pcx = QStringLiteral("Keep.PCX");
        g.GraphicBlockLoaded = true;
        g.QuickPreviewMode = true;
        window->FileList_DblClick(source);
    }
    ASSERT_EQ(seen.size(), 3u);
    for (int source = 1; source <= 3; ++source) {
        const Seen &s = seen[size_t(source - 1)];
        EXPECT_EQ(s.source, source);
        EXPECT_EQ(s.name, QLatin1String(names[source - 1]));
        // Only the Base list keeps the name already in GraphicBlock; sources 2 and 3 must hand the
        // picker an empty one.
        EXPECT_EQ(s.picture, source == 1 ? QStringLiteral("Keep.PCX") : QString()) << "source " << source;
        EXPECT_FALSE(s.loaded);
        EXPECT_FALSE(s.quick);
        EXPECT_EQ(s.found, (std::array<int, 9>{1, 1, 1, 1, 1, 1, 1, 1, 1}));
        // Each list holds a single matching file, so the saved row is 0 for all three.
        EXPECT_EQ(g.SavedListIndexes[size_t(source - 1)], 0);
    }

    // A real double click on the Base list, then an empty list, then text mode: only the first shows.
    const QRect rock = window->PCXBrowser()->visualItemRect(window->PCXBrowser()->item(0));
    // An item view takes its mouse events through its viewport, and visualItemRect gives viewport
    // coordinates, so the event is built from that rectangle and sent there.
    QMouseEvent twice(QEvent::MouseButtonDblClick, rock.center(), window->PCXBrowser()->mapToGlobal(rock.center()),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->PCXBrowser()->viewport(), &twice);
    EXPECT_EQ(seen.size(), 4u);
    // This folder was never written, so the Base list has nothing to pick. The count must stay at
    // 4 here and after the click in text mode, and neither case may show a message.
    showDocumentFolder(QStringLiteral("nothing-here/"), Graphics);
    window->FileList_DblClick(1);
    showDocumentFolder(QStringLiteral("doc/"), Text);
    window->FileList_DblClick(2);
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(SidePanel, WithoutAFramePickerThePlainPreviewShowsThePictureOrSaysItIsBad)
{
    // The image library knows a picture by its contents, whatever its name says.
    folder.write(QStringLiteral("doc/bad.pcx"), "not a picture at all");
    // The format is given outright because QImage::save would otherwise choose one from the name's
    // ending. The file is a PNG called .pcx, which shows that loading goes by contents.
    ASSERT_TRUE(QImage(5, 4, QImage::Format_RGB32).save(folder.path() + QStringLiteral("doc/pic.pcx"), "PNG"));
    const PicturePreview preview(folder.path() + QStringLiteral("doc/pic.pcx"));
    ASSERT_TRUE(preview.loaded());
    EXPECT_EQ(preview.picture().size(), QSize(5, 4));
    EXPECT_FALSE(PicturePreview(folder.path() + QStringLiteral("doc/bad.pcx")).loaded());

    showDocumentFolder(QStringLiteral("doc/"), Graphics);
    select(window->PCXBrowser(), QStringLiteral("bad.pcx"));
    window->FileList_DblClick(1);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Bad Image"));
    select(window->PCXBrowser(), QStringLiteral("pic.pcx"));
    QString shownTitle;
    // The preview is modal and holds FileList_DblClick until it is closed, so the closing must be
    // queued before the click. The zero timer fires inside the dialog's own event loop. If no
    // modal window is open by then, shownTitle stays empty and the check on it fails.
    QTimer::singleShot(0, [&shownTitle] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shownTitle = modal->windowTitle();
            modal->close();
        }
    });
    window->FileList_DblClick(1);
    EXPECT_EQ(shownTitle, QStringLiteral("pic.pcx"));
    // Still the one message from bad.pcx: a good picture adds none.
    EXPECT_EQ(box.shown.size(), 1u);
}

// One row per file: module and media are the exact calls expected of each fake player, in order,
// for one double click.
struct RouteRow {
    const char *name;
    DocumentMode mode;
    const char *file;
    QStringList module, media;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in RouteRow's namespace.
void PrintTo(const RouteRow &row, std::ostream *os)
{
    *os << "mode " << row.mode << ", " << row.file;
}

class PlayerRouting : public SidePanel, public ::testing::WithParamInterface<RouteRow> {};

TEST_P(PlayerRouting, SendsModulesToTheModulePlayerAndTheRestToTheMediaPlayer)
{
    const RouteRow &row = GetParam();
    const QString name = QLatin1String(row.file);
    folder.write(QStringLiteral("set/") + name, "x");
    showDocumentFolder(QStringLiteral("set/"), row.mode);
    select(window->PCXBrowser(), name);
    // Cleared just before the click, so that only the click's own calls are compared and none made
    // while the list was set up.
    clearCalls();
    window->FileList_DblClick(1);
    EXPECT_EQ(module->calls, row.module);
    EXPECT_EQ(media->calls, row.media);
    // The player told to open the file is the one whose state is checked. For SoundWave the module
    // row is empty, so that is the media player; for MusicWave it is the module player.
    const FakeSoundPlayer *player = row.module.contains(QStringLiteral("open")) ? module : media;
    EXPECT_EQ(player->fileName(), window->documents().currentFolder() + name);
    EXPECT_TRUE(player->openedExisting);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(box.shown.empty());
}

// Untouched is stricter than Stops: a sound preview makes no call to the module player at all,
// while a music preview stops the player it does not use.
const QStringList Plays{"open", "play"}, Stops{"stop"}, Untouched{};
// The same ending can go either way: a .wav belongs to the media player in Sounds mode and to the
// module player in Music mode. TUNE.MID shows that the ending is matched without regard to case.
INSTANTIATE_TEST_SUITE_P(
    Files, PlayerRouting,
    ::testing::Values(RouteRow{"SoundWave", Sounds, "tone.wav", Untouched, Plays},
                      RouteRow{"MusicMidiInCapitals", Music, "TUNE.MID", Stops, Plays},
                      RouteRow{"MusicMp3", Music, "intro.mp3", Stops, Plays},
                      RouteRow{"MusicWave", Music, "loop.wav", Plays, Stops},
                      RouteRow{"MusicImpulseTracker", Music, "song.it", Plays, Stops},
                      RouteRow{"MusicExtendedModule", Music, "song.xm", Plays, Stops}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SidePanel, SoundsComeFromTheBaseListWhicheverListWasClickedAndARefusedOneSaysSo)
{
    folder.write(QStringLiteral("set/tone.wav"), "x");
    showDocumentFolder(QStringLiteral("set/"), Sounds);
    select(window->PCXBrowser(), QStringLiteral("tone.wav"));
    // Source 2 is the Extra list, yet the file played is the one selected in the Base list.
    window->FileList_DblClick(2);
    EXPECT_EQ(media->fileName(), window->documents().currentFolder() + QStringLiteral("tone.wav"));
    EXPECT_TRUE(media->isPlaying());
    // The tone is still playing when the next one is refused, so the check after it also shows
    // that the earlier sound does not play on.
    media->refuse = true;
    window->FileList_DblClick(1);
    EXPECT_FALSE(media->isPlaying());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Bad Media Error"));
}

TEST_F(SidePanel, RealSoundsAndModulesPlayWithoutHoldingTheWindowAndStopWhenItCloses)
{
    SoundPlayers real(CreateModulePlayer(), CreateMediaPlayer());
    window->setSoundPlayers(&real);
    folder.write(QStringLiteral("set/tone.wav"), WaveFile());
    folder.write(QStringLiteral("set/tune.mod"), ModuleFile());
    // Only the first 40 bytes are kept, so the file begins like a wave file but cannot be played.
    folder.write(QStringLiteral("set/broken.wav"), WaveFile().left(40));

    showDocumentFolder(QStringLiteral("set/"), Sounds);
    select(window->PCXBrowser(), QStringLiteral("tone.wav"));
    QElapsedTimer timer;
    timer.start();
    window->FileList_DblClick(1);
    // The limit shows that the click does not wait for the sound to end. The next check needs a
    // tone that lasts longer than the click takes.
    EXPECT_LT(timer.elapsed(), 200);
    EXPECT_TRUE(real.MediaPlayer1().isPlaying()) << "the sound plays on after the preview returned";

    showDocumentFolder(QStringLiteral("set/"), Music);
    select(window->PCXBrowser(), QStringLiteral("tune.mod"));
    window->FileList_DblClick(1);
    EXPECT_TRUE(real.ModPlugin1().isPlaying());
    EXPECT_FALSE(real.MediaPlayer1().isPlaying()) << "a module preview stops the media player";
    EXPECT_TRUE(box.shown.empty());

    showDocumentFolder(QStringLiteral("set/"), Sounds);
    select(window->PCXBrowser(), QStringLiteral("broken.wav"));
    window->FileList_DblClick(1);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Bad Media Error"));
    EXPECT_TRUE(real.ModPlugin1().isPlaying()) << "a sound preview leaves the module playing";

    window->close();
    EXPECT_FALSE(real.ModPlugin1().isPlaying());
    EXPECT_FALSE(real.MediaPlayer1().isPlaying());
    // The window holds only a pointer to the local players, so the fixture's own go back in before
    // these are destroyed at the end of the body.
    window->setSoundPlayers(players.get());
}

// Tests on this fixture choose the viewer's state: makeViewer(true) gives one that runs,
// makeViewer(false) one that exists but cannot start, and without the call there is none.
class LevelViewer : public SidePanel {
protected:
    // The stand-in viewer writes its argument count and arguments beside itself and takes a while.
    void makeViewer(bool executable)
    {
        // The first line written is the argument count, then comes one line per argument. The
        // sleep keeps the viewer alive for 0.3 seconds, long enough for a test to look at the
        // window while it waits.
        folder.write(QStringLiteral("tessarine"),
                     "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.args\"\nsleep 0.3\n");
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(QFile::setPermissions(folder.path() + QStringLiteral("tessarine"), permissions));
    }
    void openLevel()
    {
        // Both the folder and the file have a space in their names, so a path split at spaces
        // would arrive as at least three arguments instead of one.
        folder.write(QStringLiteral("My Levels/level 001.level"), "RND1");
        showDocumentFolder(QStringLiteral("My Levels/"), LevelInfo);
        select(window->PCXBrowser(), QStringLiteral("level 001.level"));
    }
};

TEST_F(LevelViewer, GetsTheLevelsPathAsItsOneArgumentWhileTheWindowWaitsTakingNoInput)
{
    makeViewer(true);
    openLevel();
    // This starts as true so that the test also fails if the timer never fires during the wait. At
    // 100 ms it falls well inside the viewer's 300 ms, and it can only run then if waiting still
    // handles events.
    bool enabledMeanwhile = true;
    QTimer::singleShot(100, [this, &enabledMeanwhile] { enabledMeanwhile = window->takesInput(); });
    window->FileList_DblClick(1);
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(folder.read(QStringLiteral("tessarine.args")),
              "1\n" + QFile::encodeName(folder.path() + QStringLiteral("My Levels/level 001.level")) + "\n");
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(LevelViewer, AViewerThatCannotStartSaysSoAndTheWindowIsEnabledAgain)
{
    makeViewer(false);
    openLevel();
    window->FileList_DblClick(1);
    EXPECT_TRUE(window->isEnabled());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Tessarine Error"));
    EXPECT_TRUE(box.shown[0].text.contains(folder.path() + QStringLiteral("tessarine")));
}

// makeViewer is not called, so the program folder has no viewer. The title must differ from the
// one for a viewer that is there but fails to start.
TEST_F(LevelViewer, AMissingViewerGivesItsMessageAndStartsNothing)
{
    openLevel();
    window->FileList_DblClick(1);
    EXPECT_TRUE(window->isEnabled());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Tessarine Is Missing"));
}

}
