// The players over SDL2_mixer, through the dummy audio driver: real playback of files made here, and
// damaged files refused without harm.
#include "SdlSound.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A quarter second of a 440 Hz tone, 16-bit mono.
QByteArray waveFile()
{
    const int rate = 22050, count = rate / 4;
    QByteArray pcm;
    for (int i = 0; i < count; ++i) {
        const qint16 v = qint16(8000 * std::sin(2 * M_PI * 440 * i / rate));
        pcm.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
    }
    auto le32 = [](quint32 v) { QByteArray b(4, 0); qToLittleEndian(v, b.data()); return b; };
    auto le16 = [](quint16 v) { QByteArray b(2, 0); qToLittleEndian(v, b.data()); return b; };
    return "RIFF" + le32(36 + pcm.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(rate)
           + le32(rate * 2) + le16(2) + le16(16) + "data" + le32(pcm.size()) + pcm;
}

// A four-channel ProTracker module: one looped square-wave sample, one pattern whose first row plays
// it at speed 1 and whose 16th row ends the song, about a third of a second.
QByteArray moduleFile()
{
    QByteArray mod = QByteArray("test tune").leftJustified(20, '\0');
    QByteArray sample;
    for (int i = 0; i < 32; ++i)
        sample.append(char(i < 16 ? 60 : -60));
    auto be16 = [](quint16 v) { QByteArray b(2, 0); qToBigEndian(v, b.data()); return b; };
    for (int i = 0; i < 31; ++i) {
        const bool used = i == 0;
        mod += QByteArray(22, '\0') + be16(used ? 16 : 0) + char(0) + char(used ? 48 : 0) + be16(0)
               + be16(used ? 16 : 1);
    }
    mod += char(1);
    mod += char(127);
    mod += QByteArray(128, '\0');
    mod += "M.K.";
    QByteArray pattern(64 * 16, '\0');
    const quint16 period = 428;  // C-2
    pattern[0] = char(period >> 8);
    pattern[1] = char(period & 0xFF);
    pattern[2] = char(0x10 | 0xF);  // sample 1, set speed
    pattern[3] = char(1);
    pattern[15 * 16 + 2] = char(0xD);  // pattern break past the last order
    return mod + pattern + sample;
}

// Half a second of middle C on the piano, as a one-track standard MIDI file.
QByteArray midiFile()
{
    const QByteArray track("\x00\x90\x3c\x64\x60\x80\x3c\x00\x00\xff\x2f\x00", 12);
    QByteArray midi("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14);
    QByteArray length(4, 0);
    qToBigEndian(quint32(track.size()), length.data());
    return midi + "MTrk" + length + track;
}

bool waitUntilSilent(const SoundPlayer &player, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (player.isPlaying()) {
        if (timer.elapsed() > timeoutMs)
            return false;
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
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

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
    const QString path = write(name, name.endsWith(QLatin1String(".wav"))   ? waveFile()
                                     : name.endsWith(QLatin1String(".mid")) ? midiFile()
                                                                            : moduleFile());
    auto player = row.mediaPlayer ? CreateMediaPlayer() : CreateModulePlayer();
    const SoundResult opened = player->open(path);
    ASSERT_TRUE(opened.ok) << opened.reason.toStdString();
    EXPECT_EQ(player->fileName(), path);
    ASSERT_TRUE(QFile::remove(path));  // once open, the file may go
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(player->play().ok);
    EXPECT_LT(timer.elapsed(), 200);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(waitUntilSilent(*player, 10000));
    // Played to its end it can be started again, and stopped at once.
    ASSERT_TRUE(player->play().ok);
    EXPECT_TRUE(player->isPlaying());
    player->stop();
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
    ASSERT_TRUE(modulePlayer->open(write(QStringLiteral("tune.mod"), moduleFile())).ok);
    ASSERT_TRUE(mediaPlayer->open(write(QStringLiteral("tone.wav"), waveFile())).ok);
    ASSERT_TRUE(modulePlayer->play().ok);
    ASSERT_TRUE(mediaPlayer->play().ok);
    EXPECT_TRUE(modulePlayer->isPlaying());
    EXPECT_TRUE(mediaPlayer->isPlaying());

    auto otherModulePlayer = CreateModulePlayer();
    ASSERT_TRUE(otherModulePlayer->open(write(QStringLiteral("other.mod"), moduleFile())).ok);
    ASSERT_TRUE(otherModulePlayer->play().ok);
    EXPECT_FALSE(modulePlayer->isPlaying());
    EXPECT_TRUE(otherModulePlayer->isPlaying());
    modulePlayer->stop();  // no longer its stream: the other module plays on
    EXPECT_TRUE(otherModulePlayer->isPlaying());

    // Opening another file stops what the player played.
    ASSERT_TRUE(mediaPlayer->open(write(QStringLiteral("again.wav"), waveFile())).ok);
    EXPECT_FALSE(mediaPlayer->isPlaying());
}

struct DamagedRow {
    const char *name;
    const char *fileName;
    QByteArray bytes;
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
    std::unique_ptr<SoundPlayer> players[] = {CreateModulePlayer(), CreateMediaPlayer()};
    for (auto &player : players) {
        const SoundResult opened = player->open(path);
        EXPECT_FALSE(opened.ok);
        EXPECT_FALSE(opened.reason.isEmpty());
        EXPECT_FALSE(player->play().ok);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(player->fileName(), path);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SdlDamaged,
    ::testing::Values(DamagedRow{"Missing", "gone.wav", {}, false},
                      DamagedRow{"EmptyWave", "empty.wav", {}},
                      DamagedRow{"WaveHeaderOnly", "cut.wav", waveFile().left(40)},
                      DamagedRow{"WaveWithBadFormat", "bad.wav", waveFile().left(20) + QByteArray(200, '\xff')},
                      DamagedRow{"TruncatedModule", "cut.mod", moduleFile().left(600)},
                      DamagedRow{"TextAsMp3", "notes.mp3", QByteArray("just some text, not a sound\n").repeated(40)},
                      DamagedRow{"TextAsModule", "notes.mod", QByteArray("just some text, not a sound\n").repeated(40)},
                      DamagedRow{"TextAsOgg", "notes.ogg", QByteArray("just some text, not a sound\n").repeated(40)}),
    [](const auto &info) { return std::string(info.param.name); });

}
