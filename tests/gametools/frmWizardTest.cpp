// The wizard window as a person uses it: names typed, Next and tabs clicked, Finish and Cancel
// pressed; and its entry in the main window.
#include "AppGlobals.h"
#include "ActivatedMainWindow.h"
#include "FolderTree.h"
#include "ScopedSeam.h"
#include "ScriptedMessages.h"
#include "TempTree.h"
#include "WizardCommands.h"
#include "frmWizard.h"

#include <QAction>
#include <QCheckBox>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// The game as a script: every dump prints a line; `wait` keeps each run busy for a while, letting
// window events in as the real run does.
struct ScriptedGame {
    // The returned function captures this object by pointer, so the ScriptedGame has to outlive
    // the wizard that holds the runner. Output goes to a file as the real tool's would, and `runs`
    // lets a test tell how many dumps a Finish caused, none included.
    DumpRunner runner()
    {
        return [this](int option) {
            ++runs;
            // With waitMs at 0 the run returns without entering an event loop, so Finish stays one
            // straight call in most tests. With a wait, the nested loop lets clicks and close
            // events reach the wizard while its own Finish handler is still on the stack.
            if (waitMs > 0) {
                QEventLoop loop;
                QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
                // The zero timer can fire only once loop.exec() below is running, which puts the
                // callback inside the run. It is started again for every dump, so a callback that
                // should act once has to count for itself.
                if (duringRun)
                    QTimer::singleShot(0, duringRun);
                loop.exec();
            }
            // Each run overwrites the same stdout.txt, so a dump has to be read before the next
            // one starts. The option number in the text shows afterwards which dump ended up in
            // which file.
            const QString output = scratch.at(QStringLiteral("stdout.txt"));
            scratch.write(QStringLiteral("stdout.txt"), "# dump " + QByteArray::number(option) + '\n');
            return DumpRun{true, 0, output, {}};
        };
    }
    TempTree scratch;
    int runs = 0;
    int waitMs = 0;
    std::function<void()> duringRun;
};

// Opens the wizard on an empty temporary levels folder, with the game and the message boxes
// scripted. Tests then drive it through its controls, found by object name, and judge it by the
// boxes shown, the files made and the number of dumps run.
class WizardWindow : public ::testing::Test {
protected:
    // The levels folder is set before the wizard is constructed, because the constructor already
    // looks for it and reports a missing one, as the WizardStart test shows.
    void SetUp() override
    {
        g.RndLevelsFolder = levels.path();
        wizard = std::make_unique<frmWizard>(g, g, g, game.runner());
        wizard->show();
        // Visibility checks and mouse positions need a window that is really on screen. A failed
        // ASSERT here keeps the test body from running at all.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wizard.get()));
    }
    // Finds a control by object name and class together, so a control renamed or replaced in the
    // form fails with its name printed. The pointer is returned even when nothing was found;
    // callers use it unchecked and rely on the name being right.
    template <typename T>
    T *control(const char *name) const
    {
        T *found = wizard->findChild<T *>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    // Sends real key events, so the wizard's reactions to typing run as they do for a person. The
    // keys add to the text already in the box; a test that wants a different value has to clear
    // the box first.
    void type(const char *box, const QString &text)
    {
        auto *edit = control<QLineEdit>(box);
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    void click(const char *button) { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }
    // The outer spaces, the double word and the capitals are there on purpose: the long name must
    // come out as "my first game" and the short name as the folder first_game.
    void typeNames()
    {
        type("txtGameName", QStringLiteral("  My First Game "));
        type("txtGameShortName", QStringLiteral("First Game"));
        type("txtAuthor", QStringLiteral("Ann"));
    }
    // Lists files and folders directly in the levels folder, so a test can prove that exactly one
    // game, or nothing at all, was made.
    QStringList levelsEntries() const { return QDir(levels.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    // Order matters: members are destroyed from the last to the first, so the wizard goes while
    // the globals, the levels folder and the scripted game it was given still exist.
    AppGlobals g;
    TempTree levels;
    ScriptedGame game;
    ScriptedMessages box;
    std::unique_ptr<frmWizard> wizard;
};

TEST_F(WizardWindow, TypedNamesAndNextClicksLeadToAGame)
{
    typeNames();
    EXPECT_FALSE(control<QPushButton>("cmdBack")->isEnabled());
    // The wizard starts on page 0, so six clicks lead through pages 1 to 6. Next goes dead on page
    // 6, the last one.
    for (int page = 1; page < 7; ++page) {
        click("cmdNext");
        EXPECT_EQ(control<QTabWidget>("page")->currentIndex(), page);
    }
    EXPECT_FALSE(control<QPushButton>("cmdNext")->isEnabled());
    // levels.path() ends in a slash, so the folder name is joined on directly.
    EXPECT_EQ(control<QLineEdit>("txtPath")->text(), levels.path() + QStringLiteral("first_game"));
    // The preview ends its lines with a lone \n, as a text box does; the written files are checked
    // for CR LF instead.
    EXPECT_TRUE(control<QPlainTextEdit>("txtLevelinfoPrev")->toPlainText().contains(QStringLiteral("my first game\n")));
    click("cmdDone");
    // ASSERT rather than EXPECT, because the next lines read the first box and would index an
    // empty list otherwise.
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Finished"));
    // The text is compared as it was handed to the message box, with the ^ marks still in it.
    EXPECT_EQ(box.shown[0].text, QStringLiteral("An empty RNDs game called: first_game has been created.^^Have a nice day"));
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_FALSE(wizard->isVisible());
    // Three dumps are run. The scripted line of option 3 has to turn up in musicinfo.conf below,
    // with its lone \n changed to CR LF.
    EXPECT_EQ(game.runs, 3);
    EXPECT_TRUE(levels.exists(QStringLiteral("first_game/graphics/graphicsinfo.conf")));
    EXPECT_TRUE(levels.exists(QStringLiteral("first_game/001.level")));
    EXPECT_TRUE(levels.read(QStringLiteral("first_game/music/musicinfo.conf")).contains("# dump 3\r\n"));
}

// A tab click leaves page 0 as Next does: the name checks run and a refused name keeps the page.
TEST_F(WizardWindow, TabClicksLeavePageZeroThroughTheNameChecks)
{
    typeNames();
    // Added behind the "Ann" that typeNames() entered, so the author reads "Ann#2" and is refused
    // for its "#".
    type("txtAuthor", QStringLiteral("#2"));
    QTabBar *tabs = control<QTabWidget>("page")->tabBar();
    // Goes for page 3 straight from page 0. The refusal has to undo the tab change as well as show
    // the box, hence the check that the page is still 0.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Name Not Allowed"));
    EXPECT_TRUE(box.shown[0].text.startsWith(QStringLiteral("Your Name can't hold \"#\"")));
    EXPECT_EQ(control<QTabWidget>("page")->currentIndex(), 0);

    // Without the clear, the box would read "Ann#2Ann" and be refused again.
    control<QLineEdit>("txtAuthor")->clear();
    type("txtAuthor", QStringLiteral("Ann"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    EXPECT_EQ(control<QTabWidget>("page")->currentIndex(), 3);
    // Pages 1 and 2 were jumped over, yet the graphics text must already be built, and built from
    // the names just accepted.
    EXPECT_TRUE(control<QPlainTextEdit>("txtExampleGFX")->toPlainText().startsWith(QStringLiteral("name:")));
    EXPECT_TRUE(control<QPlainTextEdit>("txtExampleGFX")->toPlainText().contains(QStringLiteral("first_game_gfx")));
    // Unticking the dump takes the placeholder out at once.
    QCheckBox *dump = control<QCheckBox>("chkGFXADDDUMP");
    // Clicked 8 pixels from the left edge, where the tick box is drawn. A check box can be
    // stretched wider than its label, and a click in its centre may then miss the part that
    // reacts.
    QTest::mouseClick(dump, Qt::LeftButton, {}, QPoint(8, dump->height() / 2));
    EXPECT_FALSE(dump->isChecked());
    EXPECT_FALSE(control<QPlainTextEdit>("txtExampleGFX")->toPlainText().contains(QStringLiteral("[Default element data")));
}

// The parameter is the index of the tab clicked straight from the names page; the window and the
// helpers come from WizardWindow.
class WizardTabJump : public WizardWindow, public ::testing::WithParamInterface<int> {};

// Names typed, one later tab clicked, Finished: every file carries the names, none a placeholder.
TEST_P(WizardTabJump, FinishedAfterATabClickedFromTheNamesPageMakesAWholeGame)
{
    typeNames();
    QTabBar *tabs = control<QTabWidget>("page")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(GetParam()).center());
    // If the jump was refused, the rest would test the wrong page, so the test ends here.
    ASSERT_EQ(control<QTabWidget>("page")->currentIndex(), GetParam());
    for (const char *preview : {"txtLevelinfoPrev", "txtExampleGFX", "txtexampleSFX", "txtExampleMus"}) {
        auto *text = control<QPlainTextEdit>(preview);
        // Just the text on the page in front counts at this point. The others are judged through
        // the written files below, after Finish.
        if (text->isVisible()) {
            EXPECT_FALSE(text->toPlainText().contains(QStringLiteral("ERROR]"))) << preview;
        }
    }
    // Finish is pressed from page 6. With the parameter 2 the way is 0, 2, 6; with 6 the wizard is
    // there already and the second click is left out.
    if (GetParam() != 6)
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(6).center());
    click("cmdDone");
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Finished"));
    // Read as raw bytes, so that the CR LF line ends can be checked along with the names.
    const QByteArray levelinfo = levels.read(QStringLiteral("first_game/levelinfo.conf"));
    EXPECT_TRUE(levelinfo.contains("my first game\r\n")) << levelinfo.toStdString();
    EXPECT_TRUE(levelinfo.contains("first_game_mus\r\n")) << levelinfo.toStdString();
    for (const char *file : {"levelinfo.conf", "graphics/graphicsinfo.conf", "sounds/soundsinfo.conf", "music/musicinfo.conf"})
        EXPECT_FALSE(levels.read(QStringLiteral("first_game/") + QLatin1String(file)).contains("ERROR]")) << file;
    // Asks for text that must be there. The loop above only asks for text that must not, which an
    // empty file would satisfy too.
    EXPECT_TRUE(levels.read(QStringLiteral("first_game/graphics/graphicsinfo.conf")).contains("first_game_gfx\r\n"));
}

// The name function turns the values into Page2, Page4 and Page6. GoogleTest needs these names to
// be unique and made of plain letters and digits.
INSTANTIATE_TEST_SUITE_P(Tabs, WizardTabJump, ::testing::Values(2, 4, 6),
                         [](const auto &info) { return "Page" + std::to_string(info.param); });

// The window opens ready for typing: the first keys land in the long name's box.
TEST_F(WizardWindow, TypingAtOnceFillsTheFirstField)
{
    // Qt reports a focus widget only while one of the program's windows is active, so the test
    // activates the wizard and waits before it asks.
    wizard->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(wizard.get()));
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // Typed into whatever holds the focus, not into a box found by name; that is what proves where
    // the first keys land.
    QTest::keyClicks(focused, QStringLiteral("Cave Quest"));
    EXPECT_EQ(control<QLineEdit>("txtGameName")->text(), QStringLiteral("Cave Quest"));
    // The model follows the typing at once, without Next, and holds the name in lower case while
    // the box keeps the capitals.
    EXPECT_EQ(wizard->model().GameLongName, QStringLiteral("cave quest"));
}

TEST_F(WizardWindow, TwoFinishClicksDuringALongDumpMakeOneGame)
{
    typeNames();
    for (int page = 1; page < 7; ++page)
        click("cmdNext");
    // Set only now, after the pages are passed. From here each of the three dumps stays in its own
    // event loop for 150 ms.
    game.waitMs = 150;
    int clicksDuringRun = 0;
    // Called in all three dumps; the counter lets it act in the first one alone. The button must
    // be disabled by then, and both the second click and the attempt to close the window must have
    // no effect on the run.
    game.duringRun = [this, &clicksDuringRun] {
        if (clicksDuringRun++ == 0) {
            EXPECT_FALSE(control<QPushButton>("cmdDone")->isEnabled());
            click("cmdDone");
            wizard->close();
        }
    };
    // This call comes back only when the whole Finish is over, because the dumps' event loops run
    // inside the click. The checks below therefore need no waiting, and the counter captured by
    // reference is still alive when the callback uses it.
    click("cmdDone");
    // Exactly one entry: a second Finish that got through would show up as another folder, as
    // further dumps or as a second box.
    EXPECT_EQ(levelsEntries(), QStringList{QStringLiteral("first_game")});
    EXPECT_EQ(game.runs, 3);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Finished"));
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
}

// A tick rebuilds only its own page's text: a hand edit of the graphics text survives ticks on the
// sounds page and on the extra-files page.
TEST_F(WizardWindow, ATickKeepsTheHandEditsOfOtherPages)
{
    typeNames();
    QTabBar *tabs = control<QTabWidget>("page")->tabBar();
    // Goes to a page and clicks one of its check boxes. It also checks that the tick really
    // changed, since a click that missed would leave the hand edit alone and let the test pass for
    // nothing. The local `box` is the check box and hides the fixture's message boxes.
    const auto tick = [&](int page, const char *name) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        QCheckBox *box = control<QCheckBox>(name);
        const bool was = box->isChecked();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        EXPECT_NE(box->isChecked(), was) << name;
    };
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    auto *graphics = control<QPlainTextEdit>("txtExampleGFX");
    graphics->setFocus();
    // The edit goes to the very end, so that endsWith() can find it later, whatever text the
    // wizard built in front of it.
    graphics->moveCursor(QTextCursor::End);
    QTest::keyClicks(graphics, QStringLiteral("# mine"));
    tick(6, "chk1readme");
    tick(4, "chkdumpSFX");
    EXPECT_TRUE(graphics->toPlainText().endsWith(QStringLiteral("# mine")));
    // The other half of the rule: the tick on the sounds page did rebuild that page's own text,
    // and its placeholder is gone.
    EXPECT_FALSE(control<QPlainTextEdit>("txtexampleSFX")->toPlainText().contains(QStringLiteral("[Default sound data")));
}

// A folder clicked in the tree is where the game is made.
TEST_F(WizardWindow, AFolderClickedInTheTreeTakesTheGame)
{
    // The wizard is open by now, since SetUp() ran first, so its tree has to be refreshed to learn
    // of this folder.
    levels.mkdir(QStringLiteral("nested"));
    // The tree was filled before the folder existed.
    control<FolderTree>("Dir1")->Refresh();
    typeNames();
    click("cmdNext");
    auto *tree = control<FolderTree>("Dir1");
    // Searched at all depths, because the folder sits somewhere below the tree's top entries.
    // Exactly one match is needed before found[0] is used.
    const QList<QTreeWidgetItem *> found = tree->findItems(QStringLiteral("nested"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    // An item has a usable rectangle only while it is in view. The rectangle is in viewport
    // coordinates, so the click goes to the viewport and not to the tree itself.
    tree->scrollToItem(found[0]);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found[0]).center());
    EXPECT_EQ(control<QLineEdit>("txtPath")->text(), levels.path() + QStringLiteral("nested/first_game"));
    // One Next click has already led to page 1, so five more reach page 6.
    for (int page = 2; page < 7; ++page)
        click("cmdNext");
    click("cmdDone");
    EXPECT_TRUE(levels.exists(QStringLiteral("nested/first_game/levelinfo.conf")));
}

// A failed write stops the run with what was made listed; the window stays for another try.
TEST_F(WizardWindow, AFailedWriteIsReportedAndTheWizardStaysOpen)
{
    typeNames();
    for (int page = 1; page < 7; ++page)
        click("cmdNext");
    // Put in place just before Finish. It refuses paths that end in levelinfo.conf with "Disk
    // full" and answers any other with a default Result.
    ScopedSeam gate(TheProcessState().seams.fileWriteGate, [](const QString &path) {
        return path.endsWith(QLatin1String("levelinfo.conf")) ? Result{false, QStringLiteral("Disk full")} : Result{};
    });
    click("cmdDone");
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Game Not Finished"));
    // Only folders are listed as made, so levelinfo.conf is tried after the four folders and
    // before any other file is finished. The path that failed is given in full; the list is
    // relative to the levels folder.
    EXPECT_EQ(box.shown[0].text, QStringLiteral("Making the game stopped: couldn't write the file:^^") + levels.path()
                                     + QStringLiteral("first_game/levelinfo.conf^^Disk full^^What was made stays as it is:^"
                                                      "first_game/^first_game/graphics/^first_game/music/^first_game/sounds/"));
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_TRUE(control<QPushButton>("cmdDone")->isEnabled());
    // The failure comes before the first dump, so the game is not started for a folder that can't
    // be completed.
    EXPECT_EQ(game.runs, 0);
}

TEST_F(WizardWindow, CancelAndMissingNamesMakeNothing)
{
    type("txtGameName", QStringLiteral("Game"));
    type("txtGameShortName", QStringLiteral("g"));
    control<QLineEdit>("txtGameShortName")->setFocus();
    // The short name is typed and then removed again: a name that was set and emptied must count
    // as missing, just like one that was left out.
    QTest::keyClick(control<QLineEdit>("txtGameShortName"), Qt::Key_Backspace);
    type("txtAuthor", QStringLiteral("Ann"));
    for (int page = 1; page < 7; ++page)
        click("cmdNext");
    click("cmdDone");
    // A single box after six Next clicks and Finish: the missing name holds up no page and is
    // reported only when the game is to be made.
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Not Finished"));
    EXPECT_TRUE(wizard->isVisible());
    click("cmdCancel");
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(wizard->result(), QDialog::Rejected);
    // Neither the refused Finish nor Cancel may leave anything behind, not even an empty game
    // folder.
    EXPECT_TRUE(levelsEntries().isEmpty());
    EXPECT_EQ(game.runs, 0);
}

TEST_F(WizardWindow, TipsShowTheirTitleInBoldOverTheirLines)
{
    // The whole tip is compared. It is rich text, where a plain line break would show as a space,
    // so the lines are parted by <br>.
    EXPECT_EQ(control<QCheckBox>("chkMusExample")->toolTip(),
              QStringLiteral("<b>Include MOD Example</b><br>A small tune called example.mod is made in the music folder.<br>"
                             "The data for level 1 is also added.  Level 1 will now use this music."));
}

// Stands outside the WizardWindow fixture, which always gives the wizard an existing levels
// folder.
TEST(WizardStart, AMissingLevelsFolderIsReportedAndTheWizardStillOpens)
{
    AppGlobals g;
    TempTree tree;
    // The path is only named, not created, and ends in a slash like the other levels folders here.
    g.RndLevelsFolder = tree.at(QStringLiteral("no levels/"));
    // Must exist before the wizard, whose constructor shows the message; the window is not even
    // shown in this test.
    ScriptedMessages box;
    ScriptedGame game;
    frmWizard wizard(g, g, g, game.runner());
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Missing Levels Folder"));
    EXPECT_TRUE(wizard.findChild<QPushButton *>(QStringLiteral("cmdNext"))->isEnabled());
}

// The game installed for every user: its folder is read-only for the user (the access rule answers so,
// as it would for a user where root ignores modes).
class WizardForAnInstalledGame : public ::testing::Test {
protected:
    // HOME is saved in the initialiser list before the body points it at the temporary tree. It
    // has to be changed before a wizard opens, since the proposed folder lies under it. Only the
    // home folder itself is made: the game's user folder is missing until a test or Finish makes
    // it.
    WizardForAnInstalledGame() : m_oldHome(qgetenv("HOME"))
    {
        qputenv("HOME", QFile::encodeName(tree.at(QStringLiteral("home"))));
        tree.mkdir(QStringLiteral("home"));
        // Stands in for the installed program so that its path exists; the dumps come from
        // ScriptedGame.
        tree.write(QStringLiteral("usr/games/rnd/rocksndiamonds"), "#!/bin/sh\n");
        tree.mkdir(QStringLiteral("usr/games/rnd/levels"));
        g.RndExePath = tree.at(QStringLiteral("usr/games/rnd/rocksndiamonds"));
        g.RndLevelsFolder = tree.at(QStringLiteral("usr/games/rnd/levels/"));
    }
    // Puts HOME back, because the environment belongs to the whole process and later tests would
    // otherwise look into a deleted folder.
    ~WizardForAnInstalledGame() override { qputenv("HOME", m_oldHome); }
    // Not done in SetUp(), so that a test can first make the folders that the tree is to find.
    // Types the names and ends on page 1 with the game called "Mine", whose folder is "mine".
    void open()
    {
        wizard = std::make_unique<frmWizard>(g, g, g, game.runner());
        wizard->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wizard.get()));
        QTest::keyClicks(wizard->findChild<QLineEdit *>(QStringLiteral("txtGameName")), QStringLiteral("Mine"));
        QTest::keyClicks(wizard->findChild<QLineEdit *>(QStringLiteral("txtGameShortName")), QStringLiteral("Mine"));
        QTest::keyClicks(wizard->findChild<QLineEdit *>(QStringLiteral("txtAuthor")), QStringLiteral("Ann"));
        QTest::mouseClick(wizard->findChild<QPushButton *>(QStringLiteral("cmdNext")), Qt::LeftButton);
    }
    // Expects the wizard on page 1, where open() leaves it; five Next clicks lead to page 6 and
    // Finish.
    void finish()
    {
        for (int page = 2; page < 7; ++page)
            QTest::mouseClick(wizard->findChild<QPushButton *>(QStringLiteral("cmdNext")), Qt::LeftButton);
        QTest::mouseClick(wizard->findChild<QPushButton *>(QStringLiteral("cmdDone")), Qt::LeftButton);
    }
    // Ends in a slash, so that a game's folder name can be joined on directly.
    QString userLevels() const { return tree.at(QStringLiteral("home/.rocksndiamonds/levels/")); }
    QLineEdit *txtPath() const { return wizard->findChild<QLineEdit *>(QStringLiteral("txtPath")); }

    TempTree tree;
    AppGlobals g;
    ScriptedGame game;
    ScriptedMessages box;
    // Decides by path alone: whatever starts with the tree's usr/ counts as read-only, though the
    // folder on disk can be written. It is declared after `tree`, which it reads, and before
    // `wizard`, so it is still in place when the wizard is destroyed.
    ScopedSeam<std::function<bool(const QString &)>> readOnlyGame{
        TheProcessState().seams.folderWritable, [this](const QString &folder) { return !folder.startsWith(tree.at(QStringLiteral("usr/"))); }};
    std::unique_ptr<frmWizard> wizard;

private:
    QByteArray m_oldHome;
};

TEST_F(WizardForAnInstalledGame, ProposesTheUserFolderSaysWhyAndMakesTheGameThere)
{
    open();
    EXPECT_TRUE(box.shown.empty()) << "no missing levels folder: the user folder's is made on Finish";
    // The user folder is proposed although it doesn't exist yet; the checks after finish() prove
    // that Finish made it.
    EXPECT_EQ(txtPath()->text(), userLevels() + QStringLiteral("mine"));
    auto *why = wizard->findChild<QLabel *>(QStringLiteral("lblWhere"));
    ASSERT_TRUE(why);
    EXPECT_TRUE(why->isVisible());
    EXPECT_TRUE(why->text().contains(g.RndLevelsFolder + QStringLiteral(" is read-only"))) << why->text().toStdString();
    finish();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Finished"));
    EXPECT_TRUE(QFileInfo::exists(userLevels() + QStringLiteral("mine/levelinfo.conf")));
    EXPECT_TRUE(QFileInfo::exists(userLevels() + QStringLiteral("mine/001.level")));
    // The folder is read-only by the scripted rule alone, so a stray write would really succeed
    // and be seen here.
    EXPECT_TRUE(QDir(g.RndLevelsFolder).isEmpty());
}

// The tree's first entry goes to the game's user folder, whose hidden folder is listed like any other.
TEST_F(WizardForAnInstalledGame, TheTreeReachesTheUserFolderAndAPathCanBeTyped)
{
    // Both hidden folders are made before open(), so they are there when the tree is filled.
    tree.mkdir(QStringLiteral("home/.rocksndiamonds/levels/pack"));
    tree.mkdir(QStringLiteral("home/.cache"));
    open();
    auto *dir = wizard->findChild<FolderTree *>(QStringLiteral("Dir1"));
    ASSERT_TRUE(dir);
    QTreeWidgetItem *place = dir->topLevelItem(0);
    EXPECT_EQ(place->text(0), QStringLiteral("Game's user folder"));
    dir->scrollToItem(place);
    QTest::mouseClick(dir->viewport(), Qt::LeftButton, {}, dir->visualItemRect(place).center());
    // This entry stands for the user folder itself, so the game would go beside levels/ and not
    // into it; the later click on "levels" corrects that.
    EXPECT_EQ(txtPath()->text(), tree.at(QStringLiteral("home/.rocksndiamonds/mine")));
    // Matches the whole text at any depth, among the items that the tree holds at the time of the
    // call.
    const auto named = [dir](const char *name) {
        return dir->findItems(QLatin1String(name), Qt::MatchExactly | Qt::MatchRecursive);
    };
    EXPECT_EQ(named(".rocksndiamonds").size(), 1);
    EXPECT_TRUE(named(".cache").isEmpty()) << "other hidden folders stay hidden";
    ASSERT_EQ(named("levels").size(), 1);
    dir->scrollToItem(named("levels")[0]);
    QTest::mouseClick(dir->viewport(), Qt::LeftButton, {}, dir->visualItemRect(named("levels")[0]).center());
    EXPECT_EQ(txtPath()->text(), userLevels() + QStringLiteral("mine"));

    // Typed: the folder to make, or the folder to make it in.
    txtPath()->selectAll();
    // Typing over the selection replaces the old path, and Return makes the wizard take it. This
    // path already ends in the game's folder name "mine" and is kept as typed; the existing folder
    // "pack" typed next gets "/mine" added, so both lead to the same place.
    QTest::keyClicks(txtPath(), userLevels() + QStringLiteral("pack/mine"));
    QTest::keyClick(txtPath(), Qt::Key_Return);
    EXPECT_EQ(txtPath()->text(), userLevels() + QStringLiteral("pack/mine"));
    txtPath()->selectAll();
    QTest::keyClicks(txtPath(), userLevels() + QStringLiteral("pack"));
    QTest::keyClick(txtPath(), Qt::Key_Return);
    EXPECT_EQ(txtPath()->text(), userLevels() + QStringLiteral("pack/mine"));
    finish();
    EXPECT_TRUE(QFileInfo::exists(userLevels() + QStringLiteral("pack/mine/levelinfo.conf")));
}

// Chosen by hand, the game's read-only folder is refused on Finish with the folder and the reason.
TEST_F(WizardForAnInstalledGame, TheGamesReadOnlyFolderIsRefusedAndNothingIsWritten)
{
    open();
    txtPath()->selectAll();
    QTest::keyClicks(txtPath(), g.RndLevelsFolder);
    QTest::keyClick(txtPath(), Qt::Key_Return);
    // The typed folder ends in a slash, and "mine" is added without a second one. No box has
    // appeared yet; the refusal waits for Finish.
    EXPECT_EQ(txtPath()->text(), g.RndLevelsFolder + QStringLiteral("mine"));
    finish();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Read-Only Folder"));
    EXPECT_TRUE(box.shown[0].text.contains(g.RndLevelsFolder)) << box.shown[0].text.toStdString();
    EXPECT_TRUE(box.shown[0].text.contains(QStringLiteral("read-only")));
    // Nothing may be written before the folder is judged, neither the game's folder nor a trial
    // file left behind.
    EXPECT_TRUE(QDir(g.RndLevelsFolder).isEmpty());
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(game.runs, 0);
}

// Tests the way into the wizard from the main window. `window`, `g` and `folder` come from the
// ActivatedMainWindow base.
class WizardEntry : public ::testing::Test, protected ActivatedMainWindow {
protected:
    void SetUp() override
    {
        activate();
        InstallWizardCommands(*window, g);
    }
    ScriptedMessages box;
};

TEST_F(WizardEntry, OpensOnlyForALocatedGame)
{
    QString opened;
    // trigger() doesn't return while a modal wizard is open, so this runs from a zero timer inside
    // the dialog's own event loop. It notes the name before closing the dialog, and does nothing
    // if no modal window is up.
    const auto closeModal = [&opened] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = modal->objectName();
            modal->close();
        }
    };
    g.RndExePath.clear();
    // Started even though no wizard is expected: one that opened by mistake would be closed and
    // noted instead of holding the test for ever.
    QTimer::singleShot(0, closeModal);
    window->action(Cmd::mnuRndWizard)->trigger();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("RND Not Located"));
    EXPECT_TRUE(opened.isEmpty());

    // Now the game counts as located. The second try goes through the toolbar button, so both ways
    // into the wizard are covered.
    folder.write(QStringLiteral("rnd/rocksndiamonds"), "#!/bin/sh\n");
    g.RndExePath = folder.path() + QStringLiteral("rnd/rocksndiamonds");
    g.RndLevelsFolder = folder.path() + QStringLiteral("rnd/");
    QTimer::singleShot(0, closeModal);
    window->toolbarButton(QStringLiteral("tbExtra"), QStringLiteral("game_structure_wizard"))->trigger();
    EXPECT_EQ(opened, QStringLiteral("frmWizard"));
    // Still the one box from the first try; opening for a located game adds no message.
    EXPECT_EQ(box.shown.size(), 1u);
}

}
