// A scripted message box for tests: records each shown message and presses a chosen button.
#pragma once
#include "MessageCatalogue.h"
#include "ScopedSeam.h"
#include "AppGlobals.h"

#include <QStringList>
#include <vector>

struct ShownMessage {
    QString title, text, buttons, colour;
    int icon = 0;
};

class ScriptedMessages {
public:
    // pressButton: 1-based button to press; 0 closes the box without a button.
    explicit ScriptedMessages(int pressButton = 1)
        : m_press(pressButton), m_seam(TheProcessState().seams.message, [this](MessageBoxFields &g) {
            shown.push_back({g.MsgTitle, g.MsgText, g.MsgButtons, g.MsgColour, g.MsgIcon});
            const QStringList captions = g.MsgButtons.split(u'_');
            if (m_press >= 1 && m_press <= captions.size() && !captions[m_press - 1].isEmpty()) {
                g.MsgResult = captions[m_press - 1];
                g.MsgResultIndex = m_press;
            } else {
                g.MsgResult.clear();
                g.MsgResultIndex = 0;
            }
        })
    {
    }

    std::vector<ShownMessage> shown;
    // The titles of the messages shown, in order.
    QStringList titles() const
    {
        QStringList all;
        for (const ShownMessage &message : shown)
            all << message.title;
        return all;
    }

private:
    int m_press;
    ScopedSeam<decltype(Seams::message)> m_seam;
};
