// Documents: new, open, activate, close, insert, save with backups, recent files and projects, on
// real files in temporary folders with a scripted message box and scripted file dialogs.
#include "DocumentsFixture.h"
#include "AppPaths.h"
#include "FileListBox.h"
#include "FilesDocuments.h"
#include "QsciEditor.h"
#include "ReadOnlyBar.h"
#include "Recent.h"
#include "ScriptedDialogs.h"
#include "ScriptedMessages.h"
#include "SoftAssertLog.h"
#include "TestProgramFolder.h"
#include "ToolbarArt.h"
#include "a_Settings.h"
#include "AppGlobals.h"
#include "frmProject.h"
#include "frmmain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QDropEvent>
#include <QUrl>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST_F(Documents, StartsWithANewGraphicsDocumentWhoseHeaderLeavesItUnchanged)
{
    // A new document opens with a ready-made header, yet it must count as unchanged, or closing an
    // untouched window would ask about saving. Line numbers start at 0 here, so GetLine(1) is the
    // second line.
    EXPECT_EQ(window->documents().currentMode(), Graphics);
    EXPECT_EQ(editor()->GetLine(1), QStringLiteral("#      GraphicsInfo.conf       #"));
    EXPECT_FALSE(editor()->Modified());
    EXPECT_EQ(editor()->GetSel().startLine, 7);
    // A document that has no file yet carries the program folder as its FileName; other tests use
    // the same comparison to tell that a tab holds no file.
    EXPECT_EQ(window->documents().row(0).FileName, g.AppFolder);
    Files::NewFile(window->documents(), *window, Text);
    EXPECT_EQ(editor()->Text(), QString());
    EXPECT_EQ(window->documents().currentMode(), Text);
}

TEST_F(Documents, OpenPicksTheModeByNameAndAnAlreadyOpenFileOnlyFlashes)
{
    // The capital extension checks two things: the mode is found whatever the letter case, while
    // the name is shown as it is spelled on disk. The caption takes the folder's name, "[myset] ",
    // instead of the file's.
    const QString path = file(QStringLiteral("graphics/myset/GraphicsInfo.CONF"), "rock.xpos: 1\r\n");
    ASSERT_TRUE(Files::LoadFile(window->documents(), *window, path, false));
    EXPECT_EQ(window->documents().currentMode(), Graphics);
    EXPECT_EQ(tabs()->tabText(0), QStringLiteral("[myset] "));
    EXPECT_EQ(window->documents().currentFileName(), QStringLiteral("GraphicsInfo.CONF"));
    EXPECT_EQ(window->documents().currentFolder(), folder.path() + QStringLiteral("graphics/myset/"));
    EXPECT_EQ(Recent::GetRecentDisplayName(g, path, false), QStringLiteral("[myset] - GraphicsInfo.CONF"));

    Files::AddTab(window->documents());
    ASSERT_EQ(window->documents().currentTab(), 1);
    // Loading succeeds without filling tab 1: the path is found in tab 0, which becomes current
    // and starts to flash. The empty text of tab 1 shows that the file was not read a second time.
    EXPECT_TRUE(Files::LoadFile(window->documents(), *window, path, false));
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_TRUE(window->timer(QStringLiteral("tmrFlashTab"))->isActive());
    EXPECT_EQ(window->txt(1)->Text(), QString());

    // Another letter case is another file on Linux.
    const QString other = file(QStringLiteral("graphics/myset/graphicsinfo.conf"), "");
    // A path that differs in its letters' case alone must get past the search for an already open
    // file, so this load fills the new tab instead of flashing tab 0.
    Files::AddTab(window->documents());
    ASSERT_TRUE(Files::LoadFile(window->documents(), *window, other, false));
    EXPECT_EQ(window->documents().row(window->documents().currentTab()).FileName, other);
    EXPECT_FALSE(editor()->Modified());  // an empty file opens unchanged
}

// Files of each kind the reading tells apart, opened into the new document of the start as the command
// line opens one: unchanged, nothing to undo, and saved back byte for byte; a file of mixed line ends
// takes its first one throughout.
TEST_F(Documents, OpenedFilesOfEveryKindSaveBackByteForByte)
{
    g.BackupOnSave = 0;
    const QByteArray pad(40, 'x');
    // A null saved means that the bytes must come back unchanged; a value is given where they
    // differ. In the mixed case the first line end is CR LF, so the LF and the lone CR after it
    // become CR LF too. The literals with a zero byte need their length, 4 and 8, because a plain
    // literal would end at that byte.
    const struct {
        const char *name;
        QByteArray bytes, saved;
    } cases[] = {
        {"ASCII, LF", "a: 1\n" + pad + "\n", {}},
        {"UTF-8 without a mark", pad + "name:\tR\xC3\xB6" "cks \xE2\x82\xAC\n", {}},
        {"UTF-8 with a mark, CR LF", "\xEF\xBB\xBF" "a\r\n" + pad + "\xC3\xA9\r\n", {}},
        {"Windows-1252 bytes", pad + "caf\xE9 \x80\x81\r\n", {}},
        {"lone CR", "a\r" + pad + "\rb", {}},
        {"mixed line ends", "a\r\n" + pad + "\nb\rc", "a\r\n" + pad + "\r\nb\r\nc"},
        {"empty", QByteArray(), {}},
        {"NUL bytes", QByteArray("a\0b\n", 4) + pad + QByteArray(1, '\0'), {}},
        {"NUL bytes and mixed line ends, kept as they are", QByteArray("a\r\nb\0\nc\r", 8) + pad, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass starts from a new document that holds the header text. That gives the undo
        // below something to go wrong with: it must not bring the header back in place of the
        // loaded file.
        Files::NewFile(window->documents(), *window, Graphics);
        const QString path = file(QStringLiteral("set/graphicsinfo.conf"), c.bytes);
        ASSERT_TRUE(Files::LoadFile(window->documents(), *window, path, false));
        EXPECT_FALSE(editor()->Modified());
        const QString opened = editor()->Text();
        editor()->ExecuteCmd(EditorCommand::Undo);
        EXPECT_EQ(editor()->Text(), opened);
        EXPECT_FALSE(editor()->Modified());
        EXPECT_EQ(editor()->GetSel(), (EditorRange{0, 0, 0, 0}));
        ASSERT_TRUE(Files::WriteFile(window->documents(), *window, path));
        QFile saved(path);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        // Tests isNull() and not isEmpty(), so that an expected empty result could still be told
        // from "same as the input".
        EXPECT_EQ(saved.readAll(), c.saved.isNull() ? c.bytes : c.saved);
        EXPECT_TRUE(box.shown.empty());
        Files::CloseTab(window->documents(), *window);
    }
}

TEST_F(Documents, AFileThatCannotBeReadLeavesTheTabAsItWas)
{
    const QString before = editor()->Text();
    // A pipe with no writer and a device that never ends are refused at once, not waited on.
    const QString pipe = folder.path() + QStringLiteral("pipe.conf");
    // Opening a pipe for reading normally blocks until a writer comes, so a loader that merely
    // tried to open it would hang the test here instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString refused[] = {folder.path() + QStringLiteral("missing.conf"), folder.path() + QStringLiteral("data"), pipe,
                               QStringLiteral("/dev/zero")};
    for (const QString &path : refused)
        EXPECT_FALSE(Files::LoadFile(window->documents(), *window, path, false)) << path.toStdString();
    EXPECT_EQ(editor()->Text(), before);
    EXPECT_EQ(window->documents().row(0).FileName, g.AppFolder);
    EXPECT_EQ(window->documents().currentFolder(), g.AppFolder);
    // One message for each refused path, in the order of the list, so shown[2] belongs to the pipe
    // and shown[3] to /dev/zero. The ASSERT protects those two index reads.
    ASSERT_EQ(box.shown.size(), 4u);
    for (const auto &shown : box.shown)
        EXPECT_EQ(shown.title, QStringLiteral("Open File Error"));
    EXPECT_TRUE(box.shown[2].text.contains(QLatin1String("pipe"))) << box.shown[2].text.toStdString();
    EXPECT_TRUE(box.shown[3].text.contains(QLatin1String("device"))) << box.shown[3].text.toStdString();
    // A path that could not be opened must not enter the recent list either; the first key is
    // still absent from user.ini.
    EXPECT_EQ(GetIni(g, QStringLiteral("Recent"), QStringLiteral("1"), QStringLiteral("user")),
              QStringLiteral("[NOT FOUND]"));
}

// A level file is no text: it opens read-only under a bar that says why and offers the level viewer;
// keys change nothing and a save writes it byte for byte. Another file that is no text gets the bar
// without the viewer; a new document in the tab is text again, and the bar goes.
TEST_F(Documents, AFileThatIsNoTextOpensReadOnlyUnderABarAndSavesByteForByte)
{
    g.BackupOnSave = 0;
    QFile fixture(QStringLiteral(QUARLIND_FIXTURES_DIR "/documents/steel-border.level"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray level = fixture.readAll();
    const QString path = file(QStringLiteral("levels/001.level"), level);
    window->show();
    ASSERT_TRUE(Files::LoadFile(window->documents(), *window, path, false));
    ReadOnlyBar *bar = window->readOnlyBar(0);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->viewerButton()->isVisible());
    EXPECT_TRUE(editor()->isReadOnly());
    EXPECT_GE(editor()->geometry().top(), bar->geometry().bottom()) << "the bar stands above the editor";
    editor()->setFocus();
    // The keys try typing, deleting and saving on the read-only editor. SaveFile() is then called
    // directly as well, so the byte comparison covers the save even if the key did not reach it.
    QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor(), QStringLiteral("x"));
    QTest::keyClick(editor(), Qt::Key_Backspace);
    QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(editor()->Modified());
    Files::SaveFile(window->documents(), *window);
    EXPECT_EQ(folder.read(QStringLiteral("levels/001.level")), level);

    // The length 7 takes in the closing zero of the literal after its six characters, so the file
    // holds both the control byte 1 and a zero byte.
    const QString other = file(QStringLiteral("notes/odd.txt"), QByteArray("a\r\nb\x01\n", 7));
    Files::AddTab(window->documents());
    Files::ActivateTab(window->documents(), *window);
    ASSERT_TRUE(Files::LoadFile(window->documents(), *window, other, false));
    const int tab = window->documents().currentTab();
    EXPECT_TRUE(window->readOnlyBar(tab)->isVisible());
    EXPECT_FALSE(window->readOnlyBar(tab)->viewerButton()->isVisible());
    // Reuses the same tab on purpose: the read-only state belongs to the document, not to the tab.
    // Typing must work again afterwards, which the text check proves beyond the hidden bar.
    Files::NewFile(window->documents(), *window, Text);
    EXPECT_FALSE(window->readOnlyBar(tab)->isVisible());
    QTest::keyClicks(window->txt(tab), QStringLiteral("typed"));
    EXPECT_EQ(window->txt(tab)->Text(), QStringLiteral("typed"));
    EXPECT_TRUE(box.shown.empty());
}

// The files of a command line each open in a tab: the first into the untouched new document of the
// start, the others as Open Tab opens them; past the eighth tab the rest are named in one message.
TEST_F(Documents, EveryFileOfTheCommandLineOpensInATabOfItsOwn)
{
    QStringList paths;
    for (const char *name : {"a.conf", "b.conf", "c.conf"})
        paths << file(QLatin1String(name), QByteArray(name) + "\n");
    Files::OpenCommandLineFiles(window->documents(), *window, paths);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(tabs()->isTabVisible(i)) << i;
        EXPECT_EQ(window->documents().row(i).FileName, paths[i]);
    }
    EXPECT_TRUE(box.shown.empty());

    QStringList more;
    for (int i = 0; i < 7; ++i)
        more << file(QStringLiteral("more/%1.txt").arg(i), "x\n");
    // Three tabs are taken, so five of the seven files fit: more[0] to more[4] go to tabs 3 to 7.
    // more[5] and more[6] are left over and must share one message.
    Files::OpenCommandLineFiles(window->documents(), *window, more);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Tabs Full"));
    EXPECT_TRUE(box.shown[0].text.contains(more[5]) && box.shown[0].text.contains(more[6]));
    EXPECT_FALSE(box.shown[0].text.contains(more[4]));
    EXPECT_EQ(window->documents().row(0).FileName, paths[0]) << "the first tab held a file already";
}

TEST_F(Documents, ClosingTabZeroMakesANewDocumentAndCloseAllAsksOnce)
{
    editor()->SetText(QStringLiteral("changed"));
    Files::AddTab(window->documents());
    editor()->SetText(QStringLiteral("changed too"));
    Files::AddTab(window->documents());
    ASSERT_EQ(window->documents().currentTab(), 2);
    // Two of the three documents are changed, yet one question covers both. The fixture's box
    // answers with the first button, here Close All, so nothing is saved.
    Files::CloseAllTabs(window->documents(), *window);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].buttons, QStringLiteral("Close All_Save All_Cancel"));
    EXPECT_EQ(window->documents().currentTab(), 0);
    for (int i = 1; i < TabCount; ++i)
        EXPECT_FALSE(tabs()->isTabVisible(i)) << i;
    EXPECT_EQ(tabs()->tabText(0), QStringLiteral("  Empty "));

    // The document left in tab 0 is new and unchanged, so closing it adds no question and the
    // count stays at 1.
    Files::CloseTab(window->documents(), *window);  // tab 0 is never hidden
    EXPECT_TRUE(tabs()->isTabVisible(0));
    EXPECT_EQ(box.shown.size(), 1u);
}

// A tab number outside the table is a fault to see: each use reports it, reads tab 0's editor and
// empties no tab.
TEST_F(Documents, ATabNumberOutsideTheTableIsReportedAndEmptiesNothing)
{
    editor()->SetText(QStringLiteral("kept\n"));
    for (int bad : {-1, TabCount}) {
        // A fresh log for each bad number, so the counts start at 0 every time. Two reports are
        // expected from the lookups and a third from ClearTab(), whose text names the condition
        // that failed.
        SoftAssertLog log;
        window->documents().setCurrentTab(bad);
        EXPECT_EQ(window->currentEditor(), window->txt(0)) << bad;
        EXPECT_EQ(window->txt(bad), window->txt(0)) << bad;
        EXPECT_EQ(log.failures.size(), 2) << bad;
        Files::ClearTab(window->documents(), bad);
        ASSERT_EQ(log.failures.size(), 3) << bad;
        EXPECT_TRUE(log.failures.last().contains(QStringLiteral("IsTab(tab)"))) << bad;
    }
    // Puts a valid number back before editor() is used again; with the bad one still set, the last
    // checks would go through the fallback to tab 0 and prove nothing about the table.
    window->documents().setCurrentTab(0);
    EXPECT_EQ(editor()->Text(), QStringLiteral("kept\n"));
    EXPECT_EQ(window->documents().row(0).FileName, g.AppFolder);
}

// The window watches the strip's clicks once, however many ways the event reaches it.
TEST_F(Documents, ARightClickOnTheStripOpensOneTabAndAMiddleClickClosesOne)
{
    const QString a = file(QStringLiteral("a.txt"), "alpha\n");
    const QString b = file(QStringLiteral("b.txt"), "beta\n");
    ASSERT_TRUE(Files::LoadFile(window->documents(), *window, a, false));
    clickButton("tbFile", "open_tab");
    ASSERT_TRUE(Files::LoadFile(window->documents(), *window, b, false));
    showActive();
    const auto inUse = [this] {
        QList<int> used;
        for (int tab = 0; tab < TabCount; ++tab)
            if (window->documents().inUse(tab))
                used << tab;
        return used;
    };
    ASSERT_EQ(inUse(), (QList<int>{0, 1}));
    QTabBar *bar = tabs()->tabBar();
    // Were the click handled twice, two tabs would open and tab 3 would be in use as well. In the
    // same way a doubled middle click would close tab 1 after tab 2, so the lists show exactly one
    // action per click.
    QTest::mouseClick(bar, Qt::RightButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(inUse(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(window->currentTab(), 2);
    QTest::mouseClick(bar, Qt::MiddleButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(inUse(), (QList<int>{0, 1}));
    EXPECT_EQ(window->documents().row(1).FileName, b);
    EXPECT_EQ(window->txt(1)->Text(), QStringLiteral("beta\n"));
    EXPECT_TRUE(box.titles().isEmpty()) << qPrintable(box.titles().join(u','));
}

TEST_F(Documents, InsertKeepsNameAndModeAndTheMarkerSwitchesTheExtraFolder)
{
    const QString levels = folder.path() + QStringLiteral("game/levels/");
    QDir().mkpath(levels);
    // The marker is a first line of "#!*" followed by the folder with every "/" written as "*".
    // Loading a file that starts so sends the extra file list to that folder.
    const QString marked = file(QStringLiteral("notes.txt"), QStringLiteral("#!*%1\nline\n").arg(QString(levels).replace(u'/', u'*')).toUtf8());
    ASSERT_TRUE(Files::LoadFile(window->documents(), *window, marked, false));
    EXPECT_EQ(window->extraFileList()->path(), levels);
    EXPECT_EQ(window->documents().currentMode(), Text);

    dialogs.fileAnswer = file(QStringLiteral("part.txt"), "inserted\n");
    // Inserting puts text into the current document and must not act like opening: the FileName
    // and the mode stay those of the marked file.
    Files::InsertFileDialog(window->documents(), *window);
    EXPECT_TRUE(editor()->Text().contains(QStringLiteral("inserted")));
    EXPECT_EQ(window->documents().row(0).FileName, marked);
    EXPECT_EQ(window->documents().currentMode(), Text);

    Files::InsertInjectPath(window->documents(), QStringLiteral("/a/b/"));
    EXPECT_EQ(editor()->GetLine(0), QStringLiteral("#!**a*b*"));
}

TEST_F(Documents, BackupsTakeTheFirstFreeNumberAndSaveAsMakesNone)
{
    const QString path = file(QStringLiteral("set/graphicsinfo.conf"), "old\n");
    ASSERT_TRUE(Files::LoadFile(window->documents(), *window, path, false));
    // Numbers 000 and 002 are taken, so the gap 001 must be found; counting the backups or going
    // past the highest number would give another name. The backup holds the text that was on disk
    // before the save.
    file(QStringLiteral("set/graphicsinfo.conf_000.QuarlindBackup"), "0");
    file(QStringLiteral("set/graphicsinfo.conf_002.QuarlindBackup"), "2");
    g.BackupOnSave = 1;
    editor()->SetText(QStringLiteral("new\n"));
    Files::SaveFile(window->documents(), *window);
    EXPECT_EQ(folder.read(QStringLiteral("set/graphicsinfo.conf_001.QuarlindBackup")), QByteArray("old\n"));
    EXPECT_EQ(folder.read(QStringLiteral("set/graphicsinfo.conf")), QByteArray("new\n"));
    EXPECT_FALSE(editor()->Modified());

    // Backups are still switched on here, so the missing Copy.CONF_000 file shows that Save As
    // makes none. The dialog is offered the old file name, and the document takes the new path and
    // enters it at the top of the recent list.
    dialogs.fileAnswer = folder.path() + QStringLiteral("set/Copy.CONF");
    Files::SaveFileAs(window->documents(), *window);
    EXPECT_EQ(dialogs.fileRequests.back().fileName, QStringLiteral("graphicsinfo.conf"));
    EXPECT_TRUE(QFileInfo::exists(dialogs.fileAnswer));  // real case kept
    EXPECT_FALSE(QFileInfo::exists(folder.path() + QStringLiteral("set/Copy.CONF_000.QuarlindBackup")));
    EXPECT_EQ(window->documents().row(0).FileName, dialogs.fileAnswer);
    EXPECT_EQ(GetIni(g, QStringLiteral("Recent"), QStringLiteral("1"), QStringLiteral("user")), dialogs.fileAnswer);
}

TEST_F(Documents, SaveAsOverAnotherOpenTabAsksAboutItsChangesFirst)
{
    const QString a = file(QStringLiteral("a.conf"), "a\n");
    ASSERT_TRUE(Files::LoadFile(window->documents(), *window, a, false));
    editor()->SetText(QStringLiteral("a changed\n"));
    Files::AddTab(window->documents());
    editor()->SetText(QStringLiteral("b\n"));
    // Takes over from the fixture's box, whose first answer would be Overwrite. The target is open
    // in tab 0 with unsaved text, so both the file and that text are at stake, and one question
    // must protect them.
    ScriptedMessages cancel(2);
    dialogs.fileAnswer = a;
    Files::SaveFileAs(window->documents(), *window);  // 9 "Overwrite_Cancel" answered Cancel: nothing happens
    EXPECT_EQ(folder.read(QStringLiteral("a.conf")), QByteArray("a\n"));
    EXPECT_EQ(window->txt(0)->Text(), QStringLiteral("a changed\n"));
    EXPECT_EQ(cancel.shown.size(), 1u);
}

TEST_F(Documents, AFailedSaveReportsAndKeepsEverything)
{
    const QString path = file(QStringLiteral("gone/levelinfo.conf"), "x\n");
    ASSERT_TRUE(Files::LoadFile(window->documents(), *window, path, false));
    editor()->SetText(QStringLiteral("precious\n"));
    // The folder is removed and a plain file takes its name, so the save can neither write the
    // file nor create the folder again. That makes it fail whatever rights the user has.
    QDir(folder.path() + QStringLiteral("gone")).removeRecursively();
    folder.write(QStringLiteral("gone"), "now a file where the folder was");
    Files::SaveFile(window->documents(), *window);
    EXPECT_TRUE(editor()->Modified());
    EXPECT_EQ(editor()->Text(), QStringLiteral("precious\n"));
    EXPECT_EQ(window->documents().row(0).FileName, path);
    // Guards the back() below, which must not be called on an empty list.
    ASSERT_FALSE(box.shown.empty());
    EXPECT_EQ(box.shown.back().title, QStringLiteral("Save Error"));
}

// A full file system: the old file is whole after a save that ran out of room.
TEST_F(Documents, AFullFileSystemLeavesTheOldFileWhole)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    QTemporaryDir mountPoint;
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                    QStringLiteral("size=64k"), QStringLiteral("tmpfs"), mountPoint.path()})
        != 0)
        GTEST_SKIP() << "this machine does not allow mounting";
    // The destructor unmounts even when an ASSERT leaves the test early. It is declared after
    // mountPoint and so runs before it, which means the temporary folder is removed when nothing
    // is mounted on it any more.
    struct Unmount {
        QString path;
        // Opening the document made its folder current, which would keep the file system busy.
        ~Unmount()
        {
            QDir::setCurrent(QDir::tempPath());
            QProcess::execute(QStringLiteral("umount"), {path});
        }
    } unmount{mountPoint.path()};
    const QString path = mountPoint.filePath(QStringLiteral("graphicsinfo.conf"));
    // The sizes are chosen against the 64 KB of the mount: 20 KB of old text and 60 KB of new text
    // do not fit together. A save that emptied the old file first might find room, but then the
    // old text would be lost on any failure.
    const QByteArray old(20 * 1024, 'o');
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    ASSERT_TRUE(Files::LoadFile(window->documents(), *window, path, false));
    g.BackupOnSave = 0;
    // Repeating the save shows that a failed attempt does not eat up the space or the old file for
    // the next one. The text is set anew each time and must stay marked as unsaved.
    for (int attempt = 0; attempt < 3; ++attempt) {
        editor()->SetText(QString(60 * 1024, u'n'));
        Files::SaveFile(window->documents(), *window);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), old) << attempt;
        EXPECT_TRUE(editor()->Modified());
    }
    // Hidden files are counted too, so that a half-written temporary file with a leading dot would
    // be noticed.
    EXPECT_EQ(QDir(mountPoint.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no leftovers
}

// The toolbar's Open Recent shows a popup as large as its two entries, each whole, with the focus in
// it; Esc closes it and gives the editor the focus back.
TEST_F(Documents, TheRecentPopupFitsItsEntriesAndEscClosesIt)
{
    window->resize(1200, 900);
    showActive();
    const QString a = file(QStringLiteral("a.txt"), "a"), b = file(QStringLiteral("a rather longer name.txt"), "b");
    for (const QString &path : {a, b}) {
        Files::LoadFile(window->documents(), *window, path, false);
        Recent::LoadRecentList(*window);
    }
    clickButton("tbFile", "recent");
    QTreeWidget *list = window->RecentList();
    QWidget *back = window->RecentBack();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), list);
    // Four row heights and 30 pixels leave space for two rows and a frame, but not for a popup of
    // a fixed large size.
    EXPECT_LT(back->height(), 4 * list->visualItemRect(list->topLevelItem(0)).height() + 30) << "about two rows high";
    EXPECT_LE(back->width(), editor()->width() / 2);
    for (int i = 0; i < 2; ++i) {
        const QRect row = list->visualItemRect(list->topLevelItem(i));
        // Checks the lower left corner alone, which covers the height; whether the entry fits
        // across is judged below from the width of its text plus 16 pixels of room.
        EXPECT_TRUE(list->viewport()->rect().contains(row.bottomLeft())) << i << " row " << row.y() << "+" << row.height()
            << " x " << row.x() << " in " << list->viewport()->width() << "x" << list->viewport()->height();
        const QTreeWidgetItem *item = list->topLevelItem(i);
        EXPECT_GT(list->viewport()->width(), list->fontMetrics().horizontalAdvance(item->text(0)) + 16)
            << "no entry is cut";
    }
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(back->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), editor());
}

TEST_F(Documents, ARecentPathTooLongForThePopupIsShortenedAndNoRowHidesBehindAScrollBar)
{
    window->resize(900, 700);
    showActive();
    // About eighty characters of folders on top of the temporary path, in a window of 900 pixels:
    // the whole path cannot fit in half the editor's width, the limit checked below.
    const QString deep = QStringLiteral("a/very/deep/folder/of/levels/and/graphics/sets/that/goes/on/and/on/for/ever/");
    const QString a = file(deep + QStringLiteral("first.txt"), "a"), b = file(deep + QStringLiteral("second.txt"), "b");
    for (const QString &path : {a, b}) {
        Files::LoadFile(window->documents(), *window, path, false);
        Recent::LoadRecentList(*window);
    }
    clickButton("tbFile", "recent");
    QTreeWidget *list = window->RecentList();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    EXPECT_LE(window->RecentBack()->width(), editor()->width() / 2);
    for (int i = 0; i < 2; ++i) {
        const QRect row = list->visualItemRect(list->topLevelItem(i));
        EXPECT_TRUE(list->viewport()->rect().contains(row)) << i << " row " << row.x() << "," << row.y() << " " << row.width()
            << "x" << row.height() << " in " << list->viewport()->width() << "x" << list->viewport()->height();
        // The file opened last stands first, so row 0 is b. The full path must remain readable in
        // the tip because the row shows a shortened one.
        EXPECT_EQ(list->topLevelItem(i)->toolTip(0), i == 0 ? b : a) << "the tip holds the path whole";
    }
    QTest::keyClick(list, Qt::Key_Escape);
}

// The popup is filled when it shows; files opened one after another while it never showed all enter
// the list, in one rewrite of user.ini each, which keeps keys past the limit.
TEST_F(Documents, FilesOpenedWhileTheRecentListIsClosedAllEnterIt)
{
    g.RecentLimit = 3;
    WriteUserIni(g, g, QStringLiteral("/kept/past/the/limit.txt"), QStringLiteral("Recent"), QStringLiteral("5"));
    const QString a = file(QStringLiteral("a.txt"), "a"), b = file(QStringLiteral("b.txt"), "b"),
                  c = file(QStringLiteral("c.txt"), "c");
    // Opening a, b, c and a again must leave a, c, b: the second a moves up and makes no double
    // entry. That fills the limit of 3 exactly, so key 4 stays absent, while key 5, written
    // beforehand, must survive the rewrites.
    for (const QString &path : {a, b, c, a})
        ASSERT_TRUE(Files::LoadFile(window->documents(), *window, path, true));
    // Reads user.ini itself and not the popup's rows, since the popup has not been filled at this
    // point.
    const auto recent = [this](const char *key) {
        return GetIni(g, QStringLiteral("Recent"), QLatin1String(key), QStringLiteral("user"));
    };
    EXPECT_EQ(recent("1"), a);
    EXPECT_EQ(recent("2"), c);
    EXPECT_EQ(recent("3"), b);
    EXPECT_EQ(recent("4"), QStringLiteral("[NOT FOUND]"));
    EXPECT_EQ(recent("5"), QStringLiteral("/kept/past/the/limit.txt"));
    Recent::LoadRecentList(*window);
    ASSERT_EQ(window->RecentList()->topLevelItemCount(), 3);
    EXPECT_EQ(window->RecentList()->topLevelItem(2)->data(0, Qt::UserRole).toString(), b);
}

TEST_F(Documents, RecentListMovesReopenedFilesToTheTopAndDropsMissingOnes)
{
    const QString a = file(QStringLiteral("a.txt"), "a"), b = file(QStringLiteral("b.txt"), "b");
    Files::LoadFile(window->documents(), *window, a, false);
    Recent::LoadRecentList(*window);
    Files::LoadFile(window->documents(), *window, b, false);
    Recent::LoadRecentList(*window);
    Files::LoadFile(window->documents(), *window, a, true);
    Recent::LoadRecentList(*window);
    QTreeWidget *list = window->RecentList();
    // Three opens of two files give two rows: reopening a moves its entry to the top and adds
    // none.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->data(0, Qt::UserRole).toString(), a);

    QFile::remove(b);
    // b.txt sits in row 1 and was just deleted from disk. Choosing it must report the error and
    // also remove the entry, from the popup and from user.ini, so that it does not come back with
    // the next fill.
    list->setCurrentItem(list->topLevelItem(1));
    Recent::OpenRecentItem(*window);
    EXPECT_EQ(box.shown.back().title, QStringLiteral("Recent List Error"));
    EXPECT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(GetIni(g, QStringLiteral("Recent"), QStringLiteral("2"), QStringLiteral("user")),
              QStringLiteral("[NOT FOUND]"));
}

struct DisplayCase {
    const char *name, *path, *longForm;
};
void PrintTo(const DisplayCase &c, std::ostream *os) { *os << c.name; }

class RecentNames : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(RecentNames, ShowSetFilesByTheirSetAndOtherPathsWhole)
{
    // A plain AppGlobals with the file names filled in is enough, so these cases need no window.
    // Entry 0 of the list stays empty and the names begin at 1.
    AppGlobals g;
    g.ConfNames = {QString(), QStringLiteral("graphicsinfo.conf"), QStringLiteral("soundsinfo.conf"),
                   QStringLiteral("musicinfo.conf"), QStringLiteral("levelinfo.conf"), QStringLiteral("helptext.conf"),
                   QStringLiteral("helpanim.conf"), QStringLiteral("editorsetup.conf")};
    EXPECT_EQ(Recent::GetRecentDisplayName(g, QString::fromUtf8(GetParam().path), false),
              QString::fromUtf8(GetParam().longForm));
}

// The shown set is the folder after "graphics", as in graphics/myset, or the folder after "levels"
// when the file lies in a level set or its graphics folder. With "graphics" twice in a row there
// is no set name, and the path stays whole, as it does for names outside the list. Backslashes
// divide folders like slashes.
INSTANTIATE_TEST_SUITE_P(Paths, RecentNames, ::testing::Values(
    DisplayCase{"GraphicsSet", "/home/me/rnd/graphics/myset/graphicsinfo.conf", "[myset] - graphicsinfo.conf"},
    DisplayCase{"LevelSeriesGraphics", "/home/me/levels/mylevels/graphics/graphicsinfo.conf",
                "[mylevels] - graphicsinfo.conf"},
    DisplayCase{"LevelInfo", "/home/me/levels/mylevels/levelinfo.conf", "[mylevels] - levelinfo.conf"},
    DisplayCase{"ShortPath", "/a/b/x.conf", "/a/b/x.conf"},
    DisplayCase{"GraphicsTwice", "/home/me/graphics/graphics/graphicsinfo.conf",
                "/home/me/graphics/graphics/graphicsinfo.conf"},
    DisplayCase{"PlainText", "/home/me/notes/today/a.txt", "/home/me/notes/today/a.txt"},
    DisplayCase{"BackslashesToo", "C:\\Games\\rnd\\graphics\\set\\graphicsinfo.conf", "[set] - graphicsinfo.conf"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Documents, AProjectSavedTwiceUnderOneNameOpensExactlyItsSecondList)
{
    const QString a = file(QStringLiteral("a.txt"), "a"), b = file(QStringLiteral("b.txt"), "b"),
                  c = file(QStringLiteral("c.txt"), "c");
    // Closing everything leaves tab 0 with a new document, so the first path goes there and a tab
    // is added from the second path on.
    auto openTabs = [this](const QStringList &paths) {
        Files::CloseAllTabs(window->documents(), *window);
        for (int i = 0; i < paths.size(); ++i) {
            if (i > 0)
                Files::AddTab(window->documents());
            ASSERT_TRUE(Files::LoadFile(window->documents(), *window, paths[i], false));
        }
    };
    frmProject projects(*window);
    // The spaces around the name must be cut off: the section read below is "prj_Levels".
    dialogs.inputAnswer = QStringLiteral("  Levels ");
    openTabs({a, b, c});
    projects.cmdNew_Click();
    openTabs({c, a});
    projects.cmdNew_Click();
    ASSERT_EQ(projects.treeProject()->topLevelItemCount(), 1);
    // The second list has two files and the first had three. The comparison of the whole section
    // shows that no key 3 is left over from the first save. Entries are divided by a zero
    // character.
    EXPECT_EQ(ReadUserIniSection(g, QStringLiteral("prj_Levels")),
              QStringLiteral("1=") + c + QChar(0) + QStringLiteral("2=") + a + QChar(0));

    // A "]" would end the section header in the ini file too early, so such a name is refused with
    // a message.
    dialogs.inputAnswer = QStringLiteral("bad]name");
    projects.cmdNew_Click();
    EXPECT_EQ(box.shown.back().title, QStringLiteral("Project Name Error"));

    Files::CloseAllTabs(window->documents(), *window);
    projects.treeProject()->setCurrentItem(projects.treeProject()->topLevelItem(0));
    projects.treeProject_Click();
    // Loads into the tabs just closed: c and a take tabs 0 and 1 in the saved order, and tab 2,
    // used by the first list, must stay hidden.
    projects.LoadProject();
    EXPECT_EQ(window->documents().row(0).FileName, c);
    EXPECT_EQ(window->documents().row(1).FileName, a);
    EXPECT_FALSE(tabs()->isTabVisible(2));
    projects.cmdDelete_Click();
    EXPECT_EQ(projects.treeProject()->topLevelItemCount(), 0);
    EXPECT_EQ(ReadUserIniSection(g, QStringLiteral("prj_Levels")), QString());
}

TEST_F(Documents, AProjectNeedsTwoNamedFilesAndTabOneInUse)
{
    frmProject projects(*window);
    projects.cmdNew_Click();
    EXPECT_EQ(box.shown.back().title, QStringLiteral("Project Error"));
    // Zero input dialogs: the check for enough files comes before the question for a name, so
    // nobody types a name in vain.
    EXPECT_EQ(dialogs.inputShown, 0);
}

// Two visible tabs, the flashed one current: greying it must not let the strip select the other.
struct FlashCase {
    const char *name;
    bool byProject;  // else Ctrl+O on a file that is already open
};
void PrintTo(const FlashCase &c, std::ostream *os) { *os << c.name; }

class Flash : public Documents, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(Flash, TheFlashedTabStaysSelectedAndCurrentThroughAllNineTicks)
{
    const QString a = file(QStringLiteral("a.txt"), "a\n"), b = file(QStringLiteral("b.txt"), "b\n");
    showActive();
    if (GetParam().byProject) {
        // The project lists one file twice, so its second entry meets a file that is already open
        // in tab 0 and flashes it. The other case reaches the same state by hand: a in tab 0, b in
        // tab 1, then a again.
        openProject(QStringLiteral("Twice"), {a, a});
        ASSERT_TRUE(tabs()->isTabVisible(1));
    } else {
        openWithKeys(a);
        clickButton("tbFile", "open_tab");
        openWithKeys(b);
        ASSERT_EQ(window->documents().currentTab(), 1);
        openWithKeys(a);
    }
    ASSERT_TRUE(window->timer(QStringLiteral("tmrFlashTab"))->isActive());
    ASSERT_EQ(window->documents().row(0).FileName, a);
    QString states;
    for (int tick = 0; tick < 9; ++tick) {
        // The ticks are called directly, so the test does not depend on real time. Nine of them
        // alternate between normal and greyed, starting and ending with normal, so the tab is not
        // left grey when the ninth stops the timer.
        window->tmrFlashTab_Timer();
        states += tabs()->isTabGreyed(0) ? u'D' : u'E';
        EXPECT_EQ(tabs()->currentIndex(), 0) << tick;
        EXPECT_EQ(window->documents().currentTab(), 0) << tick;
        EXPECT_EQ(window->documents().currentFileName(), QStringLiteral("a.txt")) << tick;
    }
    EXPECT_EQ(states, QStringLiteral("EDEDEDEDE"));
    EXPECT_FALSE(window->timer(QStringLiteral("tmrFlashTab"))->isActive());
    EXPECT_EQ(window->currentEditor(), window->txt(0));
}

INSTANTIATE_TEST_SUITE_P(Table, Flash, ::testing::Values(FlashCase{"ReopenedWithCtrlO", false},
                                                         FlashCase{"ProjectListingItTwice", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Documents, AProjectWhoseNinthFileIsMissingOpensEightAndReportsTheMissingOne)
{
    QStringList paths;
    // Fills every tab, and the path added after the loop is the one too many. It is missing on
    // disk, and the expected single message is about that, not about full tabs.
    for (int i = 1; i <= TabCount; ++i)
        paths << file(QStringLiteral("p/%1.txt").arg(i), "x\n");
    paths << folder.path() + QStringLiteral("p/gone.txt");
    showActive();
    openProject(QStringLiteral("Nine"), paths);
    for (int i = 0; i < TabCount; ++i) {
        EXPECT_TRUE(tabs()->isTabVisible(i)) << i;
        EXPECT_EQ(window->documents().row(i).FileName, paths[i]) << i;
    }
    ASSERT_EQ(titlesShown(), QStringList{QStringLiteral("Project Missing A File")});
    EXPECT_TRUE(box.shown[0].text.contains(paths.last()));
    // After opening, the first file of the project is the current one, not the last one loaded.
    EXPECT_EQ(window->documents().currentTab(), 0);
}

TEST_F(Documents, OpeningSoundsinfoShowsTheSoundPictureOnItsTabAndInTheModePanel)
{
    const QString sounds = file(QStringLiteral("sounds/myset/soundsinfo.conf"), "# sounds\n");
    showActive();
    clickButton("tbFile", "open_tab");
    openWithKeys(sounds);
    ASSERT_EQ(window->documents().row(1).FileName, sounds);
    // Equal cache keys mean that both icons share the same picture data, which avoids comparing
    // pixels. It holds as long as ModeIcon() hands out the same icon for the same mode.
    EXPECT_EQ(tabs()->tabIcon(1).cacheKey(), ModeIcon(Sounds).cacheKey());
    EXPECT_EQ(window->statusPanel(1)->picture().cacheKey(), ModeIcon(Sounds).cacheKey());
    EXPECT_EQ(window->statusPanel(1)->text(), QStringLiteral("Sound Mode  "));
    EXPECT_EQ(tabs()->tabIcon(0).cacheKey(), ModeIcon(Graphics).cacheKey()) << "the graphics document keeps its own";
    clickTab(0);
    EXPECT_EQ(window->documents().currentTab(), 0);
    EXPECT_EQ(window->statusPanel(1)->picture().cacheKey(), ModeIcon(Graphics).cacheKey());
}

TEST_F(Documents, CloseAllWithASoundsDocumentCurrentMakesANewSoundsDocument)
{
    const QString sounds = file(QStringLiteral("sounds/myset/soundsinfo.conf"), "# sounds\n");
    showActive();
    clickButton("tbFile", "open_tab");
    openWithKeys(sounds);
    ASSERT_EQ(window->documents().currentMode(), Sounds);
    // The two modes must differ before the close: tab 0 holds graphics and the current tab sounds.
    // Otherwise the test could not tell which of them decides the mode of the new document.
    ASSERT_EQ(window->documents().row(0).Mode, Graphics);
    clickButton("tbFile", "close_all_tabs");
    EXPECT_FALSE(tabs()->isTabVisible(1));
    EXPECT_EQ(window->documents().currentTab(), 0);
    EXPECT_EQ(window->documents().currentMode(), Sounds);
    EXPECT_EQ(window->documents().row(0).Mode, Sounds);
    // The mode shows in several places that must change together: the row, the editor's language,
    // the header text, the tab's icon and the mode panel.
    EXPECT_EQ(window->editorLanguage(0), QStringLiteral("SFX"));
    EXPECT_EQ(window->txt(0)->GetLine(1), QStringLiteral("#       SoundsInfo.conf        #"));
    EXPECT_EQ(tabs()->tabIcon(0).cacheKey(), ModeIcon(Sounds).cacheKey());
    EXPECT_EQ(window->statusPanel(1)->picture().cacheKey(), ModeIcon(Sounds).cacheKey());
}

// Each open rewrites the recent list, several keys at once: a user.ini that cannot be written is
// reported once for each open, neither once per key nor once for the whole run.
TEST_F(Documents, AnUnwritableUserIniIsReportedOncePerOpenThatFails)
{
    const QString a = file(QStringLiteral("a.txt"), "a"), b = file(QStringLiteral("b.txt"), "b"),
                  c = file(QStringLiteral("c.txt"), "c");
    // Writes an entry first, so that user.ini exists and can be made read-only. The open below
    // then has several keys to rewrite, which would give several messages if each key reported for
    // itself.
    WriteUserIni(g, g, c, QStringLiteral("Recent"), QStringLiteral("1"));
    Recent::LoadRecentList(*window);
    const QString userIni = UserIniPath(g);
    QFile::setPermissions(userIni, QFileDevice::ReadOwner);
    showActive();
    openWithKeys(a);
    EXPECT_EQ(titlesShown(), QStringList{QStringLiteral("Settings Error")});
    clickButton("tbFile", "open_tab");
    openWithKeys(b);
    EXPECT_EQ(titlesShown(), (QStringList{QStringLiteral("Settings Error"), QStringLiteral("Settings Error")}));
    // The failed write to user.ini must not stop the opening itself: b is in its tab all the same.
    EXPECT_EQ(window->documents().row(1).FileName, b);
    QFile::setPermissions(userIni, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(UnsavedWork, ClosingTheWindowAsksOnceListingEveryUnsavedDocumentAndCancelKeepsAll)
{
    // The number is the place of the button to press, counted from 1, so 3 is Cancel in "Save
    // All_Discard_Cancel". The texts name the files in tab order with "^" between them.
    ScriptedMessages cancel(3);
    EXPECT_FALSE(window->close());
    ASSERT_EQ(cancel.shown.size(), 1u);
    EXPECT_EQ(cancel.shown[0].buttons, QStringLiteral("Save All_Discard_Cancel"));
    EXPECT_TRUE(cancel.shown[0].text.contains(a + u'^' + b)) << cancel.shown[0].text.toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->txt(0)->Text(), QStringLiteral("alpha\nA"));
    EXPECT_EQ(window->txt(1)->Text(), QStringLiteral("beta\nB"));
    EXPECT_TRUE(window->txt(0)->Modified());
    EXPECT_EQ(folder.read(QStringLiteral("set/a.conf")), QByteArray("alpha\n"));
}

TEST_F(UnsavedWork, SaveAllWritesEveryDocumentThenTheWindowCloses)
{
    ScriptedMessages saveAll(1);
    EXPECT_TRUE(window->close());
    // A single message: the answer Save All covers both files and no further question follows for
    // either.
    EXPECT_EQ(saveAll.shown.size(), 1u);
    EXPECT_EQ(folder.read(QStringLiteral("set/a.conf")), QByteArray("alpha\nA"));
    EXPECT_EQ(folder.read(QStringLiteral("notes/b.txt")), QByteArray("beta\nB"));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(UnsavedWork, DiscardClosesAndLeavesTheFilesAsTheyWere)
{
    ScriptedMessages discard(2);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(folder.read(QStringLiteral("set/a.conf")), QByteArray("alpha\n"));
    EXPECT_EQ(folder.read(QStringLiteral("notes/b.txt")), QByteArray("beta\n"));
}

TEST_F(UnsavedWork, AFailedSaveKeepsTheProgramRunningAndNamesTheFile)
{
    // The folder of b.txt is gone and a file stands in its place: no one can write there.
    QDir(folder.path() + QStringLiteral("notes")).removeRecursively();
    folder.write(QStringLiteral("notes"), "in the way");
    // The same script answers both messages with their first button: Save All on the question,
    // then the button of the error. That is why the error is shown[1].
    ScriptedMessages saveAll(1);
    EXPECT_FALSE(window->close());
    ASSERT_EQ(saveAll.shown.size(), 2u);
    EXPECT_EQ(saveAll.shown[1].title, QStringLiteral("Save Error"));
    EXPECT_TRUE(saveAll.shown[1].text.contains(b));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->txt(1)->Text(), QStringLiteral("beta\nB"));
    EXPECT_TRUE(window->txt(1)->Modified());
}

TEST_F(UnsavedWork, CloseTabOffersSaveBesideItsChoices)
{
    clickTab(1);
    // Here 2 is Save in "OK_Save_Cancel"; OK would close the tab and drop the text. The file on
    // disk tells the two apart, since the tab is hidden either way.
    ScriptedMessages save(2);
    clickButton("tbFile", "close_tab");
    ASSERT_EQ(save.shown.size(), 1u);
    EXPECT_EQ(save.shown[0].buttons, QStringLiteral("OK_Save_Cancel"));
    EXPECT_TRUE(save.shown[0].text.contains(b));
    EXPECT_EQ(folder.read(QStringLiteral("notes/b.txt")), QByteArray("beta\nB"));
    EXPECT_FALSE(tabs()->isTabVisible(1));
}

TEST_F(UnsavedWork, RevertAndLoadingAnotherFileOfferSaveAndCancelKeepsTheText)
{
    clickTab(0);
    {
        // Answers both questions, the one before reverting and the one before loading, with
        // Cancel. The block ends the script so that the next one can answer Save.
        ScriptedMessages cancel(3);
        clickButton("tbFile", "revert_to_saved");
        openWithKeys(b);
        ASSERT_EQ(cancel.shown.size(), 2u);
        for (const ShownMessage &shown : cancel.shown)
            EXPECT_EQ(shown.buttons, QStringLiteral("OK_Save_Cancel"));
    }
    EXPECT_EQ(editor()->Text(), QStringLiteral("alpha\nA"));
    ScriptedMessages save(2);
    // Saving first makes the file equal to the text, so the revert reads the same text back. What
    // changes is the disk and the mark, not what the editor shows.
    clickButton("tbFile", "revert_to_saved");
    EXPECT_EQ(folder.read(QStringLiteral("set/a.conf")), QByteArray("alpha\nA"));
    EXPECT_EQ(editor()->Text(), QStringLiteral("alpha\nA"));
    EXPECT_FALSE(editor()->Modified());
}

TEST_F(UnsavedWork, CloseAllTabsSaveAllWritesEachThenCloses)
{
    // The answer 2 means Save All here, because this question offers "Close All_Save All_Cancel";
    // closing the window has its buttons in another order.
    ScriptedMessages saveAll(2);
    clickButton("tbFile", "close_all_tabs");
    ASSERT_EQ(saveAll.shown.size(), 1u);
    EXPECT_TRUE(saveAll.shown[0].text.contains(a + u'^' + b));
    EXPECT_EQ(folder.read(QStringLiteral("set/a.conf")), QByteArray("alpha\nA"));
    EXPECT_EQ(folder.read(QStringLiteral("notes/b.txt")), QByteArray("beta\nB"));
    EXPECT_FALSE(tabs()->isTabVisible(1));
}

TEST_F(UnsavedWork, ModifiedTabsShowAMarkAndEveryTabItsFullPath)
{
    EXPECT_EQ(tabs()->tabBar()->tabText(0), QStringLiteral("*a.conf "));
    EXPECT_EQ(tabs()->tabText(0), QStringLiteral("a.conf "));  // the program's caption stays unmarked
    EXPECT_EQ(tabs()->tabToolTip(0), a);
    EXPECT_EQ(tabs()->tabToolTip(1), b);
    clickTab(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(tabs()->tabBar()->tabText(1), QStringLiteral("b.txt "));
    EXPECT_EQ(tabs()->tabBar()->tabText(0), QStringLiteral("*a.conf "));
    // The tab is hidden, not removed, so its tip must be emptied, or the next document in that tab
    // would start with the path of b.txt.
    clickButton("tbFile", "close_tab");
    EXPECT_EQ(tabs()->tabToolTip(1), QString());
}

TEST_F(UnsavedWork, CtrlTabWalksOnlyTheTabsInUseAndKeysGoToTheOneShown)
{
    clickTab(1);
    // From tab 1 the next tab in use is 0, past the hidden tabs 2 to 7. The typed z must land in
    // tab 0 behind the A, where its caret was left.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_EQ(window->currentTab(), 0);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("z"));
    EXPECT_EQ(window->txt(0)->Text(), QStringLiteral("alpha\nAz"));
    // Qt reports Shift with Tab as the key Backtab, so this is Ctrl+Shift+Tab. With two tabs in
    // use it wraps from 0 to 1 and then returns to 0.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs()->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs()->currentIndex(), 0);
    for (int i = 2; i < TabCount; ++i)
        EXPECT_EQ(window->txt(i)->Text(), QString()) << i;
}

TEST_F(UnsavedWork, AHiddenTabNeverBecomesTheOneShown)
{
    // Tabs 5 and 6 are hidden. The request comes once through the tab widget and once straight
    // through its bar, since both are ways to change the shown tab; in either case a visible tab
    // must be the current one.
    tabs()->setCurrentIndex(5);
    EXPECT_TRUE(tabs()->isTabVisible(tabs()->currentIndex()));
    tabs()->tabBar()->setCurrentIndex(6);
    EXPECT_TRUE(tabs()->isTabVisible(tabs()->currentIndex()));
    EXPECT_FALSE(window->txt(5)->isVisible());
}

// Drag and drop as the desktop delivers it: an enter, then the drop, on the editor under the pointer.
void dropOn(QWidget *target, QMimeData *data)
{
    const QPoint at = target->rect().center();
    // The enter event comes first because a drop target decides there whether it takes the data.
    // Both events are handled inside sendEvent(); the event loop is run afterwards for work that
    // the drop has queued.
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QApplication::processEvents();
}

TEST_F(UnsavedWork, DroppedFilesOpenEachInATabOfItsOwn)
{
    const QString c = file(QStringLiteral("c.txt"), "gamma\n");
    const QString d = file(QStringLiteral("set/d.conf"), "delta\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(c), QUrl::fromLocalFile(d)});
    // Tabs 0 and 1 are taken, so the two files go to tabs 2 and 3 in the order of the list.
    dropOn(editor()->viewport(), &data);
    ASSERT_TRUE(tabs()->isTabVisible(2) && tabs()->isTabVisible(3));
    EXPECT_EQ(window->documents().row(2).FileName, c);
    EXPECT_EQ(window->documents().row(3).FileName, d);
    EXPECT_EQ(window->txt(3)->Text(), QStringLiteral("delta\n"));
    EXPECT_EQ(window->txt(1)->Text(), QStringLiteral("beta\nB"));  // the editor under the drop keeps its text
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(UnsavedWork, DroppedFolderAndFilesBeyondTheEighthTabAreRefusedWithAMessage)
{
    QStringList files;
    for (int i = 0; i < 7; ++i)
        files << file(QStringLiteral("many/%1.txt").arg(i), "x\n");
    QMimeData data;
    // The folder comes first and the seven files after it. Two tabs are taken and six are free, so
    // files[0] to files[5] fill tabs 2 to 7 and files[6] is refused. The folder must not use up a
    // tab.
    QList<QUrl> urls{QUrl::fromLocalFile(folder.path() + QStringLiteral("many"))};
    for (const QString &f : files)
        urls << QUrl::fromLocalFile(f);
    data.setUrls(urls);
    dropOn(editor()->viewport(), &data);
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Folder Dropped"));
    EXPECT_EQ(box.shown[1].title, QStringLiteral("Tabs Full"));
    EXPECT_TRUE(box.shown[1].text.contains(files[6]));
    EXPECT_FALSE(box.shown[1].text.contains(files[5]));
    for (int i = 0; i < TabCount; ++i)
        EXPECT_TRUE(tabs()->isTabVisible(i)) << i;
}

TEST_F(UnsavedWork, TextDroppedIntoAnEditorIsInserted)
{
    QMimeData data;
    data.setText(QStringLiteral("dropped"));
    // The data holds text and no URLs, so it has to reach the editor as an ordinary text drop and
    // open no tab.
    dropOn(editor()->viewport(), &data);
    EXPECT_TRUE(editor()->Text().contains(QStringLiteral("dropped"))) << editor()->Text().toStdString();
    EXPECT_FALSE(tabs()->isTabVisible(2));
}

}

// A start with no file makes the editor of the one tab shown; the walks over every tab that need no
// text (anything modified, the disks, close all) make no other.
TEST_F(Documents, AStartWithNoFileMakesOnlyTheEditorOfTheTabShown)
{
    EXPECT_EQ(window->findChildren<QsciEditor *>().size(), 1);
    // editorMade() asks without creating anything. txt() would not do here, because it makes the
    // editor of a tab that has none yet.
    for (int tab = 1; tab < TabCount; ++tab)
        EXPECT_FALSE(window->editorMade(tab)) << tab;
    // These three go over the tabs and must pass those without an editor. The count at the end
    // shows whether one of them created an editor on its way.
    EXPECT_FALSE(Files::AnyTabModified(window->documents()));
    Files::CheckAllDisks(window->documents(), *window);
    Files::CloseAllTabs(window->documents(), *window);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(window->findChildren<QsciEditor *>().size(), 1);
}

// View switches and tab size changed with the buttons before a tab is first used show in its
// editor, the latest of each; the tab made later takes keys and its modified mark follows them.
TEST_F(Documents, ViewSwitchesChangedBeforeATabIsUsedShowInItsEditor)
{
    const QString a = file(QStringLiteral("set/a.conf"), "alpha\n");
    const QString b = file(QStringLiteral("set/b.conf"), "beta\n");
    showActive();
    // The starting values are remembered instead of assumed, so the checks compare with the
    // opposite of whatever the defaults are.
    const bool numbersAtStart = window->txt(0)->LineNumbering();
    const bool spacesAtStart = window->txt(0)->DisplayWhitespace();
    const int tabSizeAtStart = window->txt(0)->TabSize();
    clickButton("tbView", "line_numbers");
    clickButton("tbView", "spaces_tabs");
    clickButton("tbView", "super_tab");
    // The switches must be pressed while tab 1 has no editor yet; otherwise they would simply be
    // applied to it and the later creation would go untested.
    ASSERT_FALSE(window->editorMade(1));

    clickButton("tbFile", "open_tab");
    ASSERT_EQ(window->currentTab(), 1);
    openWithKeys(a);
    ASSERT_EQ(window->documents().row(1).FileName, a);
    QsciEditor *first = window->txt(1);
    EXPECT_EQ(first->LineNumbering(), !numbersAtStart);
    // The setting alone could be stored without effect, so the width of the margin is checked too:
    // above 0 exactly when the numbers are on.
    EXPECT_EQ(first->marginWidth(0) > 0, !numbersAtStart);
    EXPECT_EQ(first->DisplayWhitespace(), !spacesAtStart);
    EXPECT_EQ(first->TabSize(), window->txt(0)->TabSize());
    EXPECT_NE(first->TabSize(), tabSizeAtStart);
    EXPECT_EQ(first->FontName(), window->txt(0)->FontName());
    for (int item : {0, 4, 8, 26, 27, 30})
        EXPECT_EQ(first->GetColor(item), window->txt(0)->GetColor(item)) << item;

    // Switched back, then a third tab: the latest state, in every editor made so far too.
    clickButton("tbView", "line_numbers");
    // Line numbers are back to the start and whitespace is still switched, so the third editor
    // must take the latest value of each and not a copy of the first change. The loop below checks
    // the two older editors as well.
    ASSERT_FALSE(window->editorMade(2));
    clickButton("tbFile", "open_tab");
    openWithKeys(b);
    ASSERT_EQ(window->currentTab(), 2);
    for (int tab : {0, 1, 2}) {
        EXPECT_EQ(window->txt(tab)->LineNumbering(), numbersAtStart) << tab;
        EXPECT_EQ(window->txt(tab)->DisplayWhitespace(), !spacesAtStart) << tab;
    }

    QsciEditor *second = window->txt(2);
    ASSERT_EQ(QApplication::focusWidget(), second);
    // Loading must leave a fresh editor unmarked. The typed x and its undo then show that the
    // changes of an editor made late still reach its tab's mark.
    EXPECT_FALSE(tabs()->isTabModified(2));
    QTest::keyClick(second, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(second, QStringLiteral("x"));
    EXPECT_EQ(second->Text(), QStringLiteral("beta\nx"));
    EXPECT_TRUE(tabs()->isTabModified(2));
    QTest::keyClick(second, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(tabs()->isTabModified(2));

    // Asked for by code, a tab never used gets the language every editor starts with.
    ASSERT_FALSE(window->editorMade(3));
    // The call itself creates the editor of tab 3. It comes with the starting language and with
    // the current view switches, though no document was opened there.
    EXPECT_EQ(window->txt(3)->Language(), QStringLiteral("GFX"));
    EXPECT_EQ(window->txt(3)->LineNumbering(), numbersAtStart);
}
