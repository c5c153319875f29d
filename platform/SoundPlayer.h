// The sound stand-in: players that take a file, play it without blocking the caller, and stop.
#pragma once
#include <QString>
#include <memory>

struct SoundResult {
    bool ok = true;
    QString reason;  // why the file cannot be played, for a message
};

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Takes the file, stopping and dropping what the player held; a relative name is found in the
    // current folder. A file that cannot be played is refused with the reason and leaves the player
    // empty. The file may be deleted once it is open.
    virtual SoundResult open(const QString &path) = 0;
    // Starts the open file from its beginning and returns at once; the sound plays on by itself.
    virtual SoundResult play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // The last file given to open, whether or not it could be played.
    virtual QString fileName() const = 0;
};

// The main window's two players: the module player for tracker modules and any other sound, and the
// media player for sound and music files. Both may play at once.
class SoundPlayers {
public:
    SoundPlayers(std::unique_ptr<SoundPlayer> modulePlayer, std::unique_ptr<SoundPlayer> mediaPlayer);

    SoundPlayer &ModPlugin1() { return *m_modulePlayer; }
    SoundPlayer &MediaPlayer1() { return *m_mediaPlayer; }
    // Stops the module player, then the media player.
    void StopAllPlayback();

private:
    std::unique_ptr<SoundPlayer> m_modulePlayer, m_mediaPlayer;
};

// Which player a music preview uses: "mid" and "mp3" files, by the name's last three characters in
// any case, go to the media player; everything else (modules, wav, ogg) to the module player.
enum class PlayerKind { Module, Media };
PlayerKind MusicPlayerFor(const QString &fileName);
