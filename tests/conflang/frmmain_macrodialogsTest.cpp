// Macro words with the main window as their host: the real input box, file dialog, frame picker, zip
// wait window, choice dialog and pause strip, answered as a person would. With QUARLIND_SCREENSHOTS set to a folder, the shown
// dialogs are saved there.
#include "ActivatedMainWindow.h"
#include "ConfTestSupport.h"
#include "ConfToolsCommands.h"
#include "Macro.h"
#include "MacroValues.h"
#include "MiscFunctions.h"
#include "PcxFixture.h"
#include "ScriptedMessages.h"
#include "ZipFixture.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The words of the language and "show", which writes its arguments' values as a line.
const Macro::MacroCommandTable &commands()
{
    // Built on the first call and kept, so all runs share one table.
    static const Macro::MacroCommandTable table = [] {
        Macro::MacroCommandTable t = Macro::StandardCommands();
        // Static, so the row lives as long as the table that it is added to.
        static const Macro::MacroCommand rows[] = {
            {"show",
             [](Macro::MacroContext &ctx) {
                 // Word 0 is "show" itself. The rest are evaluated first and have their bars
                 // turned into spaces after that, then are joined by one space: "Ann Lee" and "ok"
                 // give the line "Ann Lee ok". An empty last value leaves a space before the line
                 // end.
                 QStringList values;
                 for (const QString &word : ctx.run.MacroWords.mid(1))
                     values << MiscFunctions::BarsToSpaces(Macro::EvaluateValue(ctx, word));
                 ctx.editor.AppendText(values.join(u' ') + u'\n');
             },
             Macro::Gate::Active, Macro::Guard::None, Macro::ArgRule{0, false, true, true}},
        };
        t.add(rows);
        return t;
    }();
    return table;
}

class MacroWindows : public ::testing::Test, protected ActivatedMainWindow {
protected:
    void SetUp() override
    {
        activate();
        InstallConfToolsCommands(*window, g);
        g.NagFlags.fill(1);
        fillGraphicsKeywords(g);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Set anew for each test, because some of them move the process to the work folder.
        QDir::setCurrent(folder.path());
    }

    // Runs the program as a package with the main window as host, on the current document.
    void run(const QByteArray &program)
    {
        // A package is a zip archive with the program text in its entry "basic.txt".
        const QString package = folder.path() + QStringLiteral("case.qlb");
        ASSERT_TRUE(WriteZipFixture(package, {{QStringLiteral("basic.txt"), program}}));
        // Returns when the macro has ended. The answers to its dialogs have to be queued with
        // whenShown before this call, since the macro waits in them.
        Macro::RunMacro(session, {g, *window, commands(), folder.path()}, *window->currentEditor(),
                        package);
    }

    // The next modal window, once it is up, gets the action; the actions run in the order given.
    void whenShown(std::function<void(QWidget *)> action)
    {
        actions.push_back(std::move(action));
        // Only the first action starts the polling; while actions are left, poll() sets itself up
        // again.
        if (actions.size() == 1)
            poll();
    }
    void poll()
    {
        QTimer::singleShot(20, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            // A window that has had its action is passed over until another one has come up, so
            // one dialog cannot use up two actions. With no action left the polling ends.
            if (!modal || modal == lastModal || actions.empty()) {
                if (!actions.empty())
                    poll();
                return;
            }
            lastModal = modal;
            shown.push_back(modal->windowTitle());
            // Taken off the queue before it runs, so the next poll finds the action that follows
            // and not this one again.
            auto action = std::move(actions.front());
            actions.pop_front();
            // The next one is looked for first: an action may open it and wait in its event loop.
            if (!actions.empty())
                poll();
            // Gives the window time to be laid out and painted before it is grabbed and typed
            // into.
            QTest::qWait(50);
            screenshot(modal);
            action(modal);
        });
    }
    void screenshot(QWidget *modal) const
    {
        const QString shots = qEnvironmentVariable("QUARLIND_SCREENSHOTS");
        // Saved under the window's title with dashes for spaces: "Pick a level" becomes
        // Pick-a-level.png.
        if (!shots.isEmpty())
            modal->grab().save(shots + u'/' + QString(modal->windowTitle()).replace(u' ', u'-') + QStringLiteral(".png"));
    }

    QString output() const { return window->currentEditor()->Text(); }

    MacroSession session;
    std::deque<std::function<void(QWidget *)>> actions;
    // Only compared with the current modal window and not used otherwise, so it may point to a
    // dialog that is gone.
    QWidget *lastModal = nullptr;
    // The titles in the order in which the windows got their actions.
    QStringList shown;
    ScriptedMessages box;
};

TEST_F(MacroWindows, AskTypesIntoTheInputBox)
{
    window->currentEditor()->SetText(QString());
    whenShown([](QWidget *box) {
        auto *field = box->findChild<QLineEdit *>();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), "");
        QTest::keyClicks(field, "Ann Lee");
        QTest::keyClick(field, Qt::Key_Return);
    });
    // The question is quoted, while the title is one word with bars that the window shows as
    // spaces.
    run("ask \"Your name, please?\" Who|are|you\r\nshow [lastask] [lastmessageresult]\r\n");
    EXPECT_EQ(shown, QStringList{"Who are you"});
    EXPECT_TRUE(output().contains("Ann Lee ok")) << output().toStdString();
}

TEST_F(MacroWindows, AskLoadOffersThePatternAndTakesATypedName)
{
    folder.write(QStringLiteral("work/Level.CONF"), "x\n");
    // A name without a dot: the pattern *.* has to offer it as well, so the dialog's filter is
    // "(*)".
    folder.write(QStringLiteral("work/README"), "x\n");
    QDir::setCurrent(folder.path() + QStringLiteral("work"));
    whenShown([](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->nameFilters(), QStringList{"Files (*.*) (*)"});
        // The name of the line edit inside Qt's own file dialog.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, "README");
        QTest::keyClick(name, Qt::Key_Return);
    });
    run("askload *.* Pick|a|level\r\nshow [lastfilefull] [lastmessageresult]\r\n");
    EXPECT_EQ(shown, QStringList{"Pick a level"});
    EXPECT_TRUE(output().contains("README ok")) << output().toStdString();
}

TEST_F(MacroWindows, AskDirTakesATypedFolder)
{
    folder.write(QStringLiteral("work/Levels/one.level"), "x\n");
    QDir::setCurrent(folder.path() + QStringLiteral("work"));
    whenShown([this](QWidget *dialog) {
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, folder.path() + QStringLiteral("work/Levels"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    run("askdir Where|are|the|levels?\r\nshow [lastdirfull] [lastmessageresult]\r\n");
    EXPECT_EQ(shown, QStringList{"Where are the levels?"});
    // The folder was typed without a slash at the end; the macro gets it with one.
    EXPECT_TRUE(output().contains(folder.path() + QStringLiteral("work/Levels/ ok"))) << output().toStdString();
}

// The save dialog keeps its question before an existing file is chosen; "No" goes back to the dialog.
TEST_F(MacroWindows, AskSaveAsksBeforeAnExistingFile)
{
    folder.write(QStringLiteral("work/Level.conf"), "x\n");
    QDir::setCurrent(folder.path() + QStringLiteral("work"));
    whenShown([](QWidget *dialog) {
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, "Level.conf");
        QTest::keyClick(name, Qt::Key_Return);
    });
    QString question;
    whenShown([&question](QWidget *box) {
        // The name that QMessageBox gives to the label with its text.
        question = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->text();
        QTest::keyClick(box, Qt::Key_Escape);  // No
    });
    // The save dialog comes up a second time. The question box was the last window answered, so
    // the dialog counts as new again and gets this action; that makes three titles for two
    // windows.
    whenShown([](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    run("asksave *.conf Save|as\r\nshow [lastmessageresult]\r\n");
    EXPECT_TRUE(question.contains("Level.conf")) << question.toStdString();
    EXPECT_EQ(shown.size(), 3);
    EXPECT_TRUE(output().contains("cancel")) << output().toStdString();
    // The file still holds its old line: the macro only asks for a name and writes nothing.
    EXPECT_EQ(folder.read(QStringLiteral("work/Level.conf")), "x\n");
}

TEST_F(MacroWindows, PickFromPcxShowsThePickerAndLeavesTheClickedTile)
{
    ASSERT_TRUE(WriteBytes(folder.path() + QStringLiteral("Tiles.PCX"), NumberedTilesPcx(320, 96)));
    whenShown([](QWidget *picker) {
        auto *picture = picker->findChild<QLabel *>(QStringLiteral("picMain"));
        ASSERT_NE(picture, nullptr);
        // Column 3, row 1 as a point in the picture, (116, 52); the macro then reads the two
        // numbers back.
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(3 * 32 + 20, 1 * 32 + 20));
        QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("cmdQuit0")), Qt::LeftButton);
    });
    run("pickfrompcx Tiles.PCX pick\r\nshow [elexpos] [eleypos]\r\n");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], "Quarlind BASIC - PickFromPCX");
    EXPECT_TRUE(output().contains("3 1")) << output().toStdString();
}

// What each wait window said, read as it closes.
class WaitWindowTexts : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter sits on the application and sees the events of all its objects; a widget with
        // a label named lblZip is taken for a wait window.
        if (event->type() == QEvent::Hide)
            if (auto *label = watched->findChild<QLabel *>(QStringLiteral("lblZip")); label && watched->isWidgetType())
                texts << label->text();
        // Lets the event go on to its receiver, so watching changes nothing.
        return false;
    }
    QStringList texts;
};

TEST_F(MacroWindows, ZipRunsInItsWaitWindow)
{
    folder.write(QStringLiteral("pics/a.txt"), "a\n");
    // Writing a file makes its folder, so "work" exists for the archive. No "out" is made, which
    // causes the error checked below.
    folder.write(QStringLiteral("work/.keep"), "");
    WaitWindowTexts waits;
    // The wait windows are made during the run, so the filter cannot be put on them beforehand.
    qApp->installEventFilter(&waits);
    // The archive goes to a folder of its own: the program folder's files are the program's.
    run("zip pics work/pics.zip\r\nunzip *.* work/pics.zip out\r\n");
    qApp->removeEventFilter(&waits);
    EXPECT_EQ(waits.texts, QStringList({"Zipping files, please wait..........", "Unzipping files, please wait.........."}));
    EXPECT_TRUE(QFileInfo::exists(folder.path() + QStringLiteral("work/pics.zip")));
    // The shipped settings ask before each; the unzip had no folder "out": its failure is the run's error.
    ASSERT_EQ(box.shown.size(), 3u);
    EXPECT_EQ(box.shown[0].title, "SystemSafe BASIC is on");
    // The unzip is the second line of the program, so the error counts lines from 0.
    EXPECT_EQ(box.shown[2].title, "BASIC Error In Line 1");
    EXPECT_TRUE(box.shown[2].text.startsWith("Zip error. Cant unpack the file\\folder:-^^*.*^^In the zip:-^^work/pics.zip^^To:-^^out^^"
                                             "The folder does not exist: "))
        << box.shown[2].text.toStdString();
}

TEST_F(MacroWindows, ZipListShowsTheArchiveAsATreeAndTheClickedEntryIsUnzipped)
{
    ASSERT_TRUE(WriteZipFixture(folder.path() + QStringLiteral("levels.zip"),
                                {{QStringLiteral("Levels/"), QByteArray()},
                                 {QStringLiteral("Levels/One/001.level"), "first\n"},
                                 {QStringLiteral("Levels/One/002.level"), "second\n"},
                                 {QStringLiteral("readme.txt"), "hello\n"}}));
    folder.write(QStringLiteral("out/.keep"), "");
    QStringList topNodes;
    whenShown([&topNodes](QWidget *dialog) {
        auto *tree = dialog->findChild<QTreeWidget *>(QStringLiteral("lstZipTree"));
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("CmdOKCancel1"));
        ASSERT_TRUE(tree && ok);
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            topNodes << tree->topLevelItem(i)->text(0);
        // OK cannot be pressed until an entry has been picked in the tree.
        EXPECT_FALSE(ok->isEnabled());
        const QList<QTreeWidgetItem *> found = tree->findItems(QStringLiteral("002.level"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        tree->scrollToItem(found[0]);  // opens the folders above it
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found[0]).center());
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    run("ziplist levels.zip Pick|a|level\r\nshow [lastfileinzip] [lastmessageresult]\r\n"
        "unzip [lastfileinzip] levels.zip out\r\n");
    EXPECT_EQ(shown, QStringList{"Pick a level"});
    // The tree shows the names in small letters, though the archive has "Levels".
    EXPECT_EQ(topNodes, QStringList({"levels", "readme.txt"}));
    EXPECT_TRUE(output().contains("levels\\one\\002.level ok")) << output().toStdString();
    // The macro got a small-letter path with backslashes and passed it on to unzip. The entry was
    // found all the same and unpacked under the archive's own spelling.
    EXPECT_EQ(folder.read(QStringLiteral("out/Levels/One/002.level")), "second\n");
}

TEST_F(MacroWindows, ListShowWithThePopupTitleOffersAMenuAndTakesTheClickedItem)
{
    QStringList offered;
    // A menu is a popup and not a modal window, so whenShown would not find it; this timer looks
    // for it during the run.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // Once the items have been read the timer does nothing more, so the menu gets one click.
        if (!menu || !offered.isEmpty())
            return;
        for (const QAction *item : menu->actions())
            offered << item->text();
        // Index 1 is the second item, which the macro reports as choice 2, counted from 1.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(1)).center());
    });
    poll.start();
    run("listadd Red\r\nlistadd Green|leaf\r\nlistadd Blue\r\nlistshow PopUp\r\n"
        "show [lastlistchoice] [lastlistchoicenum] [lastmessageresult]\r\n");
    EXPECT_EQ(offered, QStringList({"Red", "Green leaf", "Blue"}));
    // The menu is no dialog: the last message result stays as it was.
    EXPECT_TRUE(output().contains("\nGreen leaf 2 \n")) << output().toStdString();
}

TEST_F(MacroWindows, PauseWithoutATimeHoldsTheRunUntilTheStripIsClicked)
{
    QString text;
    bool stillUpAfterAWhile = false;
    whenShown([&](QWidget *strip) {
        auto *message = strip->findChild<QLabel *>(QStringLiteral("lblMessage"));
        ASSERT_NE(message, nullptr);
        text = message->text();
        // Far longer than a strip with a zero timeout would last if 0 meant closing at once; the
        // strip must still be up afterwards.
        QTest::qWait(300);
        stillUpAfterAWhile = strip->isVisible();
        // A click on the text itself ends the pause, and then "show" runs.
        QTest::mouseClick(message, Qt::LeftButton);
    });
    run("pause 0 Click|me\r\nshow after\r\n");
    EXPECT_EQ(text, "Click me");
    EXPECT_TRUE(stillUpAfterAWhile);
    EXPECT_TRUE(output().contains("after\n")) << output().toStdString();
}

}
