// SDL2_mixer behind the players: the audio device opened on first use and closed with the last
// player, the one music stream shared by whoever plays on it last, and channels for plain sounds.
#include "SdlSound.h"

#include "LibraryFunctions.h"

#include <QFile>
#include <SDL.h>
#include <SDL_mixer.h>

namespace {

// Every function of the library that the players call.
#define MIXER_FUNCTIONS(F)                                                                                       \
    F(SDL_GetError) F(SDL_SetHint) F(SDL_InitSubSystem) F(SDL_QuitSubSystem) F(Mix_Init) F(Mix_Quit)              \
    F(Mix_OpenAudio) F(Mix_CloseAudio) F(Mix_LoadWAV) F(Mix_LoadMUS) F(Mix_FreeChunk) F(Mix_FreeMusic)           \
    F(Mix_PlayChannel) F(Mix_PlayMusic) F(Mix_HaltChannel) F(Mix_HaltMusic) F(Mix_Playing) F(Mix_PlayingMusic)   \
    F(Mix_GetChunk)

// SDL2_mixer, loaded when a player first opens a file: the library and the forty it pulls in would
// cost every start of the program, and most sessions play nothing.
struct Mixer {
#define MIXER_POINTER(name) decltype(&::name) name = nullptr;
    MIXER_FUNCTIONS(MIXER_POINTER)
#undef MIXER_POINTER
};

// The library's functions; null, with the reason, when it cannot be loaded.
const Mixer *loadMixer(QString &reason)
{
    static QLibrary library(QStringLiteral("SDL2_mixer-2.0"), 0);
    static Mixer mixer;
    static bool complete = false;
    if (!complete && library.load()) {
        complete = true;
#define MIXER_RESOLVE(name) complete = complete && ResolveFunction(library, #name, mixer.name);
        MIXER_FUNCTIONS(MIXER_RESOLVE)
#undef MIXER_RESOLVE
    }
    if (!complete)
        reason = QStringLiteral("No sound library: %1").arg(library.errorString());
    return complete ? &mixer : nullptr;
}

class AudioDevice {
public:
    explicit AudioDevice(const Mixer &mixer) : mix(mixer) {}

    // The open device, opening it when no player holds it; null, with the reason, when it cannot be.
    static std::shared_ptr<AudioDevice> acquire(QString &reason)
    {
        static std::weak_ptr<AudioDevice> current;
        if (auto device = current.lock())
            return device;
        const Mixer *mix = loadMixer(reason);
        if (!mix)
            return {};
        // Signals belong to the application, not to the sound library.
        mix->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (mix->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            reason = QStringLiteral("No sound device: %1").arg(QString::fromUtf8(mix->SDL_GetError()));
            return {};
        }
        mix->Mix_Init(MIX_INIT_MOD | MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC | MIX_INIT_MID);
        if (mix->Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
            reason = QStringLiteral("No sound device: %1").arg(QString::fromUtf8(mix->SDL_GetError()));
            mix->Mix_Quit();
            mix->SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return {};
        }
        auto device = std::make_shared<AudioDevice>(*mix);
        current = device;
        return device;
    }

    ~AudioDevice()
    {
        mix.Mix_HaltMusic();
        mix.Mix_HaltChannel(-1);
        mix.Mix_CloseAudio();
        mix.Mix_Quit();
        mix.SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    QString error() const { return QString::fromUtf8(mix.SDL_GetError()); }

    const Mixer &mix;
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
            m_chunk = mix().Mix_LoadWAV(localPath.constData());
        else
            m_music = mix().Mix_LoadMUS(localPath.constData());
        if (!m_chunk && !m_music)
            return {false, m_device->error()};
        return {};
    }

    SoundResult play() override
    {
        stop();
        if (m_chunk) {
            m_channel = mix().Mix_PlayChannel(-1, m_chunk, 0);
            if (m_channel < 0)
                return {false, m_device->error()};
            return {};
        }
        if (m_music) {
            if (mix().Mix_PlayMusic(m_music, 0) != 0)
                return {false, m_device->error()};
            m_device->musicOwner = this;
            return {};
        }
        return {false, QStringLiteral("No sound file is open.")};
    }

    void stop() override
    {
        if (ownsChannel())
            mix().Mix_HaltChannel(m_channel);
        if (ownsMusicStream())
            mix().Mix_HaltMusic();
    }

    bool isPlaying() const override
    {
        return (ownsChannel() && mix().Mix_Playing(m_channel)) || (ownsMusicStream() && mix().Mix_PlayingMusic());
    }

    QString fileName() const override { return m_fileName; }

private:
    // Only a player holding the device has sounds to work on.
    const Mixer &mix() const { return m_device->mix; }
    bool ownsChannel() const { return m_chunk && m_channel >= 0 && mix().Mix_GetChunk(m_channel) == m_chunk; }
    bool ownsMusicStream() const { return m_music && m_device->musicOwner == this; }

    void release()
    {
        stop();
        if (m_chunk)
            mix().Mix_FreeChunk(m_chunk);
        if (m_music)
            mix().Mix_FreeMusic(m_music);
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
