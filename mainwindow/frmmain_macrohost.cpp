// The main window as the macro words' host: message box, progress bar, sound and keys.
#include "frmmain.h"

#include "MessageCatalogue.h"
#include "SoundPlayer.h"
#include "AppGlobals.h"

#include <QProgressBar>

QString frmmain::PresentMessage(const MacroMessageFields &fields)
{
    m_g.MsgText = fields.text;
    m_g.MsgTitle = fields.title;
    m_g.MsgButtons = fields.buttons;
    m_g.MsgIcon = fields.icon;
    m_g.MsgColour = fields.colour;
    ::PresentMessage(m_g);
    return m_g.MsgResult;
}

void frmmain::showProgressBar(int maximum)
{
    ShowProgressBar(maximum, 0);
}

int frmmain::progressBarMaximum() const
{
    return m_progressBar->maximum();
}

void frmmain::setProgressBarValue(int value)
{
    m_progressBar->setValue(value);
}

// The module player takes every sound of the game; one it refuses plays nothing and stops nothing.
bool frmmain::playSound(const QString &path)
{
    if (!m_players)
        return false;
    SoundPlayer &player = m_players->ModPlugin1();
    return player.open(path).ok && player.play().ok;
}

MacroKeyState frmmain::keysDown()
{
    return m_aliasWindows ? m_aliasWindows->ReadMacroKeys() : IMacroHost::keysDown();
}
