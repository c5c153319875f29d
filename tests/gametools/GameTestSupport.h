// What the game operations' tests share: a host with in-memory editors, the stand-in game, a program
// folder, scripted messages, and a folder made read-only even for root.
#pragma once
#include "EditorBuffer.h"
#include "ImageToolsTestSupport.h"
#include "MiscFunctions_game.h"
#include "ScriptedMessages.h"
#include "StandInGame.h"
#include "TempTree.h"
#include "TestProgramFolder.h"
#include "AppGlobals.h"

#include <QStringList>
#include <functional>

class FakeGameHost : public GameHost {
public:
    EditorBuffer document, scratch;
    QString caption = QStringLiteral("graphicsinfo.conf");
    int mode = -1;
    DocumentRecord current;
    QStringList calls;  // "main off", "main on", "entries off", "entries on", "stop", "focus"
    std::function<void()> whileMainOff;

    void StopAllPlayback() override { calls << QStringLiteral("stop"); }
    void SetMainEnabled(bool on) override
    {
        calls << (on ? QStringLiteral("main on") : QStringLiteral("main off"));
        if (!on && whileMainOff)
            whileMainOff();
    }
    void SetGameEntriesEnabled(bool on) override { calls << (on ? QStringLiteral("entries on") : QStringLiteral("entries off")); }
    EditorControl *CurrentEditor() override { return &document; }
    EditorControl *ScratchEditor() override { return &scratch; }
    QString CurrentTabCaption() const override { return caption; }
    const CurrentDocument &Document() const override { return current; }
    void SetEditorMode(int m) override { mode = m; }
    void FocusCurrentEditor() override { calls << QStringLiteral("focus"); }
};

struct GameFixture {
    explicit GameFixture(const QString &gameFolderName = QStringLiteral("rnd"));
    ~GameFixture();

    TestProgramFolder program;
    StandInGame game;
    AppGlobals g;
    FakeGameHost host;
    ScriptedMessages box{1};
    CurrentFolderGuard cwd;
};

// Every file and folder below a folder with its bytes ("/" after a folder's name).
QMap<QString, QByteArray> TreeOf(const QString &folder);
// What was added, changed or is gone between two trees, for readable failures.
QStringList Differences(const QMap<QString, QByteArray> &after, const QMap<QString, QByteArray> &before);

// A levels folder with groups two deep, archives at two depths, a folder holding both, and tapes:
// Classic/, Pack/Series/, Pack/Sub/Deep/ (tapes in tapes/), Both/ with Both/Other.levzip, Empty/ (no
// levels), Old.levzip and Extra/Classic.levzip.
void WriteTestLevels(const QString &levelsFolder);
// An archive of one series folder: top/ and top/000.level.
void WriteLevelArchive(const QString &path, const QString &top);

// Makes a folder read-only for as long as it lives: by its permissions for a user, by a read-only bind
// mount for root (who writes through permissions). ok() is false where neither can be done.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &folder);
    ~ReadOnlyFolder();
    bool ok() const { return m_ok; }

private:
    QString m_folder;
    bool m_ok = false, m_mounted = false;
};

// Makes a folder impossible to rename for as long as it lives (a bind mount on itself); ok() is false
// where that cannot be done.
class BusyFolder {
public:
    explicit BusyFolder(const QString &folder);
    ~BusyFolder();
    bool ok() const { return m_ok; }

private:
    QString m_folder;
    bool m_ok = false;
};
