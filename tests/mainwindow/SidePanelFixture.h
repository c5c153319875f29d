// A main window after its first activation, shown, in a program folder of its own, with recording
// players.
#pragma once
#include "ActivatedMainWindow.h"
#include "EditorModes.h"
#include "FakeSoundPlayer.h"
#include "FileListBox.h"
#include "QsciEditor.h"
#include "ScriptedMessages.h"
#include "TestProgramFolder.h"
#include "a_Settings.h"
#include "AppGlobals.h"
#include "frmmain.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

class SidePanel : public ::testing::Test, protected ActivatedMainWindow {
protected:
    void SetUp() override
    {
        auto modulePlayer = std::make_unique<FakeSoundPlayer>();
        auto mediaPlayer = std::make_unique<FakeSoundPlayer>();
        module = modulePlayer.get();
        media = mediaPlayer.get();
        players = std::make_unique<SoundPlayers>(std::move(modulePlayer), std::move(mediaPlayer));
        activate();
        // Shown, so that the lists and trees lay out their entries where the mouse can reach them.
        window->show();
        QApplication::processEvents();
        window->timer(QStringLiteral("tmrLostFocus"))->stop();
    }

    // The document's folder and mode, as opening a document sets them.
    void showDocumentFolder(const QString &relative, DocumentMode mode)
    {
        window->documents().setCurrentFile(folder.path() + relative, window->documents().currentFileName());
        SetEditorMode(*window, mode);
    }
    static QStringList entries(const FileListBox *list)
    {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }
    static void select(FileListBox *list, const QString &name)
    {
        const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list->setCurrentItem(found.first());
    }
    // A press of one button on a list's entry, with keys held.
    static void press(FileListBox *list, const QString &name, Qt::MouseButton button, Qt::KeyboardModifiers keys)
    {
        const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        const QPoint at = list->visualItemRect(found.first()).center();
        QMouseEvent event(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), button, button, keys);
        QApplication::sendEvent(list->viewport(), &event);
    }
    QsciEditor *editor() const { return window->currentEditor(); }
    void clearCalls()
    {
        module->calls.clear();
        media->calls.clear();
    }

    FakeSoundPlayer *module = nullptr, *media = nullptr;
    ScriptedMessages box{1};
};
