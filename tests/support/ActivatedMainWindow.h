// A main window after its first activation, in a program folder of its own, for the tests and
// benchmarks that drive the real window. The current folder is restored afterwards, since documents
// change it.
#pragma once
#include "QsciEditor.h"
#include "SoundPlayer.h"
#include "TestProgramFolder.h"
#include "a_Settings.h"
#include "AppGlobals.h"
#include "frmmain.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <memory>

class ActivatedMainWindow {
public:
    ~ActivatedMainWindow()
    {
        window.reset();
        QDir::setCurrent(m_cwd);
    }

protected:
    // Settings, languages and a new graphics document in tab 0; the welcome tip stays away. Players
    // given beforehand reach the window before its first activation.
    void activate()
    {
        g.AppFolder = folder.path();
        g.DataFolder = folder.dataPath();
        g.MacroFolder = folder.path() + QStringLiteral("Macros/");
        g.StartupPending = true;
        FillModeNames(g);
        FillConfNames(g, g);
        window = std::make_unique<frmmain>(g);
        if (players)
            window->setSoundPlayers(players.get());
        if (!recoveryFolder.isEmpty())
            window->EnableRecovery(recoveryFolder, recoveryTiming);
        window->Form_Activate();
        // What the program's start steps do once the window has painted.
        window->FillSideLists();
        window->OfferRecoveryOnce();
        window->timer(QStringLiteral("tmrLostFocus"))->stop();
        g.FirstRunPending = 0;
    }

    // On screen and active, with the focus in the current editor: keys and mouse moves then travel
    // as a person's do, shortcuts included. False when the window never became active.
    bool showActive()
    {
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return false;
        window->currentEditor()->setFocus();
        QApplication::processEvents();
        return true;
    }

    // Presses a key on the focused control, as a person does, after showing the window active when it
    // is not. False when the window never became active.
    bool pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (!window->isActiveWindow() && !showActive())
            return false;
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : window.get(), key, modifiers);
        return true;
    }

    QString m_cwd = QDir::currentPath();
    TestProgramFolder folder;
    AppGlobals g;
    std::unique_ptr<SoundPlayers> players;
    // Recovery files go here when set before activate(), at the pace given.
    QString recoveryFolder;
    RecoveryTiming recoveryTiming{20, 100};
    std::unique_ptr<frmmain> window;
};
