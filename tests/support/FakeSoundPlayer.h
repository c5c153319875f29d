// A player for tests: records what it was told, plays nothing, and refuses files when asked to.
#pragma once
#include "SoundPlayer.h"

#include <QFile>
#include <QStringList>

class FakeSoundPlayer : public SoundPlayer {
public:
    SoundResult open(const QString &path) override
    {
        calls << QStringLiteral("open");
        m_fileName = path;
        openedExisting = QFile::exists(path);
        m_playing = false;
        m_open = !refuse;
        return m_open ? SoundResult{} : SoundResult{false, QStringLiteral("refused")};
    }
    SoundResult play() override
    {
        calls << QStringLiteral("play");
        m_playing = m_open;
        return m_open ? SoundResult{} : SoundResult{false, QStringLiteral("nothing open")};
    }
    void stop() override
    {
        calls << QStringLiteral("stop");
        m_playing = false;
    }
    bool isPlaying() const override { return m_playing; }
    QString fileName() const override { return m_fileName; }

    bool refuse = false;          // open refuses every file
    bool openedExisting = false;  // the file existed when it was opened
    QStringList calls;

private:
    QString m_fileName;
    bool m_open = false, m_playing = false;
};
