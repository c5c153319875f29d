// The pair of players and the routing of music previews between them.
#include "SoundPlayer.h"

SoundPlayers::SoundPlayers(std::unique_ptr<SoundPlayer> modulePlayer, std::unique_ptr<SoundPlayer> mediaPlayer)
    : m_modulePlayer(std::move(modulePlayer)), m_mediaPlayer(std::move(mediaPlayer))
{
}

void SoundPlayers::StopAllPlayback()
{
    m_modulePlayer->stop();
    m_mediaPlayer->stop();
}

PlayerKind MusicPlayerFor(const QString &fileName)
{
    const QString last3 = fileName.right(3).toLower();
    return last3 == QLatin1String("mid") || last3 == QLatin1String("mp3") ? PlayerKind::Media : PlayerKind::Module;
}
