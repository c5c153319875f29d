// SDL2_mixer behind the players: the audio device opened on first use and closed with the last
// player, the one music stream shared by whoever plays on it last, and channels for plain sounds.
#include "SdlSound.h"

#include <QFile>
#include <SDL.h>
#include <SDL_mixer.h>

namespace {

QString mixerError()
{
    return QString::fromUtf8(Mix_GetError());
}

class AudioDevice {
public:
    // The open device, opening it when no player holds it; null, with the reason, when it cannot be.
    static std::shared_ptr<AudioDevice> acquire(QString &reason)
    {
        static std::weak_ptr<AudioDevice> current;
        if (auto device = current.lock())
            return device;
        // Signals belong to the application, not to the sound library.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            reason = QStringLiteral("No sound device: %1").arg(QString::fromUtf8(SDL_GetError()));
            return {};
        }
        Mix_Init(MIX_INIT_MOD | MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC | MIX_INIT_MID);
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
            reason = QStringLiteral("No sound device: %1").arg(mixerError());
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return {};
        }
        auto device = std::make_shared<AudioDevice>();
        current = device;
        return device;
    }

    ~AudioDevice()
    {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const void *musicOwner = nullptr;  // the player that started the music stream last
};

// WAV, AIFF and VOC by their first bytes: sounds that load quickly and whole into a channel.
bool isPlainSound(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(20);
    return (head.startsWith("RIFF") && head.mid(8, 4) == "WAVE") || head.startsWith("FORM")
           || head.startsWith("Creative Voice File");
}

class SdlPlayer : public SoundPlayer {
public:
    explicit SdlPlayer(bool plainSoundsOnChannel) : m_plainSoundsOnChannel(plainSoundsOnChannel) {}
    ~SdlPlayer() override { release(); }

    SoundResult open(const QString &path) override
    {
        release();
        m_fileName = path;
        if (path.isEmpty())
            return {false, QStringLiteral("No file was given.")};
        if (!QFile::exists(path))
            return {false, QStringLiteral("%1 does not exist.").arg(path)};
        QString reason;
        if (!m_device)
            m_device = AudioDevice::acquire(reason);
        if (!m_device)
            return {false, reason};
        const QByteArray localPath = QFile::encodeName(path);
        if (m_plainSoundsOnChannel && isPlainSound(path))
            m_chunk = Mix_LoadWAV(localPath.constData());
        else
            m_music = Mix_LoadMUS(localPath.constData());
        if (!m_chunk && !m_music)
            return {false, mixerError()};
        return {};
    }

    SoundResult play() override
    {
        stop();
        if (m_chunk) {
            m_channel = Mix_PlayChannel(-1, m_chunk, 0);
            if (m_channel < 0)
                return {false, mixerError()};
            return {};
        }
        if (m_music) {
            if (Mix_PlayMusic(m_music, 0) != 0)
                return {false, mixerError()};
            m_device->musicOwner = this;
            return {};
        }
        return {false, QStringLiteral("No sound file is open.")};
    }

    void stop() override
    {
        if (ownsChannel())
            Mix_HaltChannel(m_channel);
        if (ownsMusicStream())
            Mix_HaltMusic();
    }

    bool isPlaying() const override
    {
        return (ownsChannel() && Mix_Playing(m_channel)) || (ownsMusicStream() && Mix_PlayingMusic());
    }

    QString fileName() const override { return m_fileName; }

private:
    bool ownsChannel() const { return m_chunk && m_channel >= 0 && Mix_GetChunk(m_channel) == m_chunk; }
    bool ownsMusicStream() const { return m_music && m_device->musicOwner == this; }

    void release()
    {
        stop();
        if (m_chunk)
            Mix_FreeChunk(m_chunk);
        if (m_music)
            Mix_FreeMusic(m_music);
        if (m_device && m_device->musicOwner == this)
            m_device->musicOwner = nullptr;
        m_chunk = nullptr;
        m_music = nullptr;
        m_channel = -1;
    }

    const bool m_plainSoundsOnChannel;
    std::shared_ptr<AudioDevice> m_device;  // released last, after the sound it played
    QString m_fileName;
    Mix_Chunk *m_chunk = nullptr;
    Mix_Music *m_music = nullptr;
    int m_channel = -1;
};

}

std::unique_ptr<SoundPlayer> CreateModulePlayer()
{
    return std::make_unique<SdlPlayer>(false);
}

std::unique_ptr<SoundPlayer> CreateMediaPlayer()
{
    return std::make_unique<SdlPlayer>(true);
}
