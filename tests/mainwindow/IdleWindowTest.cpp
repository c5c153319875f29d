// An idle window keeps no timer of its own running: once the start's one-off work is done and nothing
// changes, the program sleeps between the blinks of the caret (the editor component's own timer).
#include "ActivatedMainWindow.h"
#include "DocumentRecovery.h"
#include "FilesDocuments.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The timers registered on the application, its windows and everything they own, each as its
// owner's class and name with the interval.
QStringList runningTimers()
{
    QStringList found;
    QSet<const QObject *> seen;
    std::function<void(QObject *)> visit = [&](QObject *object) {
        if (seen.contains(object))
            return;
        seen.insert(object);
        for (const QAbstractEventDispatcher::TimerInfo &timer :
             QAbstractEventDispatcher::instance()->registeredTimers(object)) {
            found << QStringLiteral("%1 '%2' every %3 ms")
                         .arg(QLatin1String(object->metaObject()->className()), object->objectName())
                         .arg(timer.interval);
        }
        for (QObject *child : object->children())
            visit(child);
    };
    visit(QCoreApplication::instance());
    for (QWidget *widget : QApplication::topLevelWidgets())
        visit(widget);
    return found;
}

class IdleWindow : public ::testing::Test, protected ActivatedMainWindow {};

// As at a start with a file named on the command line: the new document, then the file loaded.
TEST_F(IdleWindow, RunsNoTimerOfItsOwnOnceTheStartIsDone)
{
    folder.write(QStringLiteral("docs/graphicsinfo.conf"), "name: Sample\nsort_priority: 1\n");
    QTemporaryDir recoveryHome;
    ASSERT_TRUE(recoveryHome.isValid());
    recoveryFolder = recoveryHome.path();
    // However slow its pace, a watch for unsaved work that started without a change would show here.
    recoveryTiming = {60000, 60000, 60000};
    activate();
    ASSERT_TRUE(showActive());
    EXPECT_FALSE(window->recovery()->Watching()) << "a new document is no unsaved work";
    ASSERT_TRUE(Files::LoadFile(window->documents(), *window, folder.path() + QStringLiteral("docs/graphicsinfo.conf"), false));
    window->currentEditor()->setFocus();
    EXPECT_FALSE(window->recovery()->Watching()) << "nor is a loaded file";

    // One-off work of the start (a first check of the text, a layout pass) may still be pending.
    QTRY_VERIFY_WITH_TIMEOUT(runningTimers().isEmpty(), 5000);
    EXPECT_EQ(runningTimers(), QStringList());
    EXPECT_FALSE(window->recovery()->Watching());
}

}
