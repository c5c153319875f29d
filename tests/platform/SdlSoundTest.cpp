// The players over SDL2_mixer, through the dummy audio driver: real playback of files made here, and
// damaged files refused without harm.
#include "SdlSound.h"
#include "SoundFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Each test writes sound bytes to a temporary folder, opens them through a module or media player
// and follows the player by its results and isPlaying. Playback runs in real time, so this helper
// polls every 10 ms until the player falls silent or the time is up. The fixture supplies the
// folder and the file writer, and the parameterised suites add rows for playable and damaged
// files. A player must have opened a file successfully before play can succeed.
bool waitUntilSilent(const SoundPlayer &player, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (player.isPlaying()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        // Events queued for this thread are delivered during the wait, so the loop does not hold
        // back work posted to it.
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return true;
}

class SdlSound : public ::testing::Test {
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        // EXPECT is used because ASSERT returns without a value and so does not compile in a
        // function that returns one. The file is closed when the function returns, so the bytes
        // are written out before a player opens the path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

// The flag picks the player and the end of the file name picks the bytes, so a row can pair either
// player with any of the three formats.
struct PlaybackRow {
    const char *name;
    bool mediaPlayer;
    const char *fileName;
};

void PrintTo(const PlaybackRow &row, std::ostream *os)
{
    *os << (row.mediaPlayer ? "media player, " : "module player, ") << row.fileName;
}

class SdlPlayback : public SdlSound, public ::testing::WithParamInterface<PlaybackRow> {};

TEST_P(SdlPlayback, PlaysAFileToItsEndWithoutBlockingTheCaller)
{
    const PlaybackRow &row = GetParam();
    const QString name = QString::fromLatin1(row.fileName);
    // The endings are compared with case, so TUNE.MOD gets module bytes only because it falls
    // through to the last choice; a name ending in .WAV would get them too.
    const QString path = write(name, name.endsWith(QLatin1String(".wav"))   ? WaveFile()
                                     : name.endsWith(QLatin1String(".mid")) ? MidiFile()
                                                                            : ModuleFile());
    auto player = row.mediaPlayer ? CreateMediaPlayer() : CreateModulePlayer();
    const SoundResult opened = player->open(path);
    ASSERT_TRUE(opened.ok) << opened.reason.toStdString();
    EXPECT_EQ(player->fileName(), path);
    ASSERT_TRUE(QFile::remove(path));  // once open, the file may go
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(player->play().ok);
    // The call must return within 200 ms while the sound is still playing, which the next line
    // checks; a player that waited for the end would fail here.
    EXPECT_LT(timer.elapsed(), 200);
    EXPECT_TRUE(player->isPlaying());
    // The limit is far above the test sounds' length and only keeps a player that never ends from
    // hanging the run.
    EXPECT_TRUE(waitUntilSilent(*player, 10000));
    // Played to its end it can be started again, and stopped at once.
    ASSERT_TRUE(player->play().ok);
    EXPECT_TRUE(player->isPlaying());
    player->stop();
    // The player must report silence as soon as stop returns, with no events processed in between.
    EXPECT_FALSE(player->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Files, SdlPlayback,
                         ::testing::Values(PlaybackRow{"ModuleOnModulePlayer", false, "tune.mod"},
                                           PlaybackRow{"WaveOnModulePlayer", false, "tone.wav"},
                                           PlaybackRow{"WaveOnMediaPlayer", true, "tone.wav"},
                                           PlaybackRow{"ModuleOnMediaPlayer", true, "TUNE.MOD"},
                                           PlaybackRow{"MidiOnMediaPlayer", true, "tune.mid"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SdlSound, ASoundPlaysOverAModuleAndTheMusicStreamGoesToWhoeverStartedLast)
{
    auto modulePlayer = CreateModulePlayer();
    auto mediaPlayer = CreateMediaPlayer();
    ASSERT_TRUE(modulePlayer->open(write(QStringLiteral("tune.mod"), ModuleFile())).ok);
    ASSERT_TRUE(mediaPlayer->open(write(QStringLiteral("tone.wav"), WaveFile())).ok);
    ASSERT_TRUE(modulePlayer->play().ok);
    ASSERT_TRUE(mediaPlayer->play().ok);
    // The wave played by the media player leaves the module running, so both report playing at
    // once.
    EXPECT_TRUE(modulePlayer->isPlaying());
    EXPECT_TRUE(mediaPlayer->isPlaying());

    auto otherModulePlayer = CreateModulePlayer();
    ASSERT_TRUE(otherModulePlayer->open(write(QStringLiteral("other.mod"), ModuleFile())).ok);
    ASSERT_TRUE(otherModulePlayer->play().ok);
    // Two modules cannot sound together: starting the second takes the music stream, and the first
    // player must notice this without being told to stop.
    EXPECT_FALSE(modulePlayer->isPlaying());
    EXPECT_TRUE(otherModulePlayer->isPlaying());
    modulePlayer->stop();  // no longer its stream: the other module plays on
    EXPECT_TRUE(otherModulePlayer->isPlaying());

    // Opening another file stops what the player played.
    ASSERT_TRUE(mediaPlayer->open(write(QStringLiteral("again.wav"), WaveFile())).ok);
    EXPECT_FALSE(mediaPlayer->isPlaying());
}

struct DamagedRow {
    const char *name;
    const char *fileName;
    QByteArray bytes;
    // Rows that leave this out get their file written; only the missing file sets it to false, and
    // then the path is used without making anything.
    bool create = true;
};

void PrintTo(const DamagedRow &row, std::ostream *os)
{
    *os << row.fileName;
}

class SdlDamaged : public SdlSound, public ::testing::WithParamInterface<DamagedRow> {};

TEST_P(SdlDamaged, IsRefusedWithAReasonByBothPlayers)
{
    const DamagedRow &row = GetParam();
    const QString path = row.create ? write(QString::fromLatin1(row.fileName), row.bytes)
                                    : dir.filePath(QString::fromLatin1(row.fileName));
    // Both players get the same path in turn, since each has to refuse the damage by itself.
    std::unique_ptr<SoundPlayer> players[] = {CreateModulePlayer(), CreateMediaPlayer()};
    for (auto &player : players) {
        const SoundResult opened = player->open(path);
        EXPECT_FALSE(opened.ok);
        EXPECT_FALSE(opened.reason.isEmpty());
        // After a failed open, play must report failure too, and the path that was tried stays
        // readable through fileName.
        EXPECT_FALSE(player->play().ok);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(player->fileName(), path);
    }
}

// The damage is made from good files where it can be: a wave cut after 40 bytes, a wave whose
// first 20 bytes are followed by 200 bytes of 0xFF, and a module cut after 600. The text rows
// carry the endings of sound files, so a player that trusted the name alone would accept them.
INSTANTIATE_TEST_SUITE_P(
    Files, SdlDamaged,
    ::testing::Values(DamagedRow{"Missing", "gone.wav", {}, false},
                      DamagedRow{"EmptyWave", "empty.wav", {}},
                      DamagedRow{"WaveHeaderOnly", "cut.wav", WaveFile().left(40)},
                      DamagedRow{"WaveWithBadFormat", "bad.wav", WaveFile().left(20) + QByteArray(200, '\xff')},
                      DamagedRow{"TruncatedModule", "cut.mod", ModuleFile().left(600)},
                      DamagedRow{"TextAsMp3", "notes.mp3", QByteArray("just some text, not a sound\n").repeated(40)},
                      DamagedRow{"TextAsModule", "notes.mod", QByteArray("just some text, not a sound\n").repeated(40)},
                      DamagedRow{"TextAsOgg", "notes.ogg", QByteArray("just some text, not a sound\n").repeated(40)}),
    [](const auto &info) { return std::string(info.param.name); });

}
