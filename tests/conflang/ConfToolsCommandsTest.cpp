// The configuration tools through the real main window: its menu entries, toolbar buttons, picture
// lists, progress bar, the modal comment-separator window and the element gestures of the mouse.
#include "ActivatedMainWindow.h"
#include "FakeWindowServices.h"
#include "ConfLiveCheck.h"
#include "ConfTestSupport.h"
#include "ConfToolsCommands.h"
#include "EditorClicks.h"
#include "EditorModes.h"
#include "FileListBox.h"
#include "GameKeysSource.h"
#include "PcxFixture.h"
#include "QsciEditor.h"
#include "ScriptedDialogs.h"
#include "StatusPanel.h"
#include "ScriptedMessages.h"
#include "TestProgramFolder.h"
#include "a_Settings.h"
#include "AppGlobals.h"
#include "frmComment.h"
#include "frmPCX.h"
#include "frmmain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QImage>
#include <QMap>
#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <utility>

namespace {

struct ToolEntry {
    CommandId entry;
    const char *toolbar, *tag;
};
const ToolEntry toolEntries[] = {
    {Cmd::mnuRNDErrorCheck, "tbRnD", "check_for_errors"},
    {Cmd::mnuComment, "tbEdit", "insert_comment_separator"},
    {Cmd::mnuCommentSel, "tbEdit", "comment_selected"},
    {Cmd::mnuUnCommentSel, "tbEdit", "uncomment_selected"},
    {Cmd::mnuTidyup, "tbEdit", "tidy_up"},
    {Cmd::mnuSelectEleBlock, "tbEdit", "select_element_block"},
    {Cmd::mnuSelectBetween, "tbEdit", "select_between_comments"},
    {Cmd::mnuFinishEle, "tbEdit", "quick_element"},
    {Cmd::mnuEditEdCom, "tbEdit", "edit_element"},
    {Cmd::mnuExtraHeadline, "tbExtra", "make_headline"},  // editor setup documents only: last
};

class ToolCommands : public ::testing::Test, protected ActivatedMainWindow {
protected:
    void SetUp() override
    {
        activate();
        FillGraphicPropertyKeys(g);
        g.SpacerWidth = 20;
        g.SuperTab = 0;
        g.NagFlags.fill(1);
    }
    QsciEditor *editor() { return window->currentEditor(); }
    // The tools installed on a graphics document of one line, shown with the caret and the keyboard
    // focus on the line below it: its as-you-type check, or null where something of that failed.
    ConfLiveCheck *startTyping()
    {
        InstallConfToolsCommands(*window, g);
        SetEditorMode(*window, Graphics);
        editor()->SetText(QStringLiteral("name: Mine\n"));
        if (!showActive())
            return nullptr;
        editor()->SetSel({1, 0, 1, 0});
        if (QApplication::focusWidget() != editor())
            return nullptr;
        return editor()->findChild<ConfLiveCheck *>();
    }

    // The tools installed and a graphics document with a rock block whose picture is in the side
    // panel's list, the caret on the block.
    void openRockBlock()
    {
        InstallConfToolsCommands(*window, g);
        SetEditorMode(*window, Graphics);
        g.AnimModes = QStringList{QString(), QStringLiteral("loop")};
        ASSERT_TRUE(WriteBytes(window->documents().currentFolder() + QStringLiteral("Rocks.pcx"), NumberedTilesPcx(320, 64)));
        window->PCXBrowser()->setPath(window->documents().currentFolder());
        editor()->SetText(QStringLiteral("name: Mine\nrock: Rocks.pcx\nrock.xpos: 3\nrock.ypos: 1\nrock.frames: 2\n"));
        editor()->SetSel({3, 0, 3, 0});
    }

    ScriptedMessages box{1};
};

TEST_F(ToolCommands, InstallingEnablesTheEntriesAndTheirButtons)
{
    for (const auto &[entry, toolbar, tag] : toolEntries) {
        ASSERT_FALSE(window->action(entry)->isEnabled()) << tag;
        ASSERT_FALSE(window->toolbarButton(QLatin1String(toolbar), QLatin1String(tag))->isEnabled()) << tag;
    }
    InstallConfToolsCommands(*window, g);
    const auto enabled = [this](const ToolEntry &row) {
        return window->action(row.entry)->isEnabled()
            && window->toolbarButton(QLatin1String(row.toolbar), QLatin1String(row.tag))->isEnabled();
    };
    const size_t headline = std::size(toolEntries) - 1;
    for (size_t i = 0; i < std::size(toolEntries); ++i)
        EXPECT_EQ(enabled(toolEntries[i]), i != headline) << toolEntries[i].tag;
    SetEditorMode(*window, EditorSetup);
    EXPECT_TRUE(enabled(toolEntries[headline]));
    // The frame picker is given too: its entries serve graphics documents.
    SetEditorMode(*window, Graphics);
    for (CommandId entry : {Cmd::mnuEDViewElement, Cmd::mnuEditAnimation})
        EXPECT_TRUE(window->action(entry)->isEnabled()) << entry.name().data();
}

TEST_F(ToolCommands, EditAnimationOpensTheFramePickerOnTheElementAtTheCaret)
{
    ASSERT_NO_FATAL_FAILURE(openRockBlock());
    QString caption, xpos;
    QTimer::singleShot(0, [&] {
        auto *picker = qobject_cast<frmPCX *>(QApplication::activeModalWidget());
        if (!picker)
            return;
        caption = picker->windowTitle();
        xpos = picker->findChild<QLineEdit *>(QStringLiteral("txtXpos"))->text();
        QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("cmdQuit0")), Qt::LeftButton);
    });
    window->runCommand(Cmd::mnuEditAnimation);
    EXPECT_EQ(caption, QStringLiteral("rock - Rocks.pcx"));
    EXPECT_EQ(xpos, QStringLiteral("3"));
    EXPECT_TRUE(box.shown.empty());
}

// The new element's lines go in without moving the caret off its line: the status bar still counts
// them once the picker closes.
TEST_F(ToolCommands, TheLineCountShownFollowsANewElementOfTheFramePicker)
{
    ASSERT_NO_FATAL_FAILURE(openRockBlock());
    ASSERT_TRUE(showActive());
    bool made = false;
    QTimer::singleShot(0, [&made] {
        auto *picker = qobject_cast<frmPCX *>(QApplication::activeModalWidget());
        if (!picker)
            return;
        QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("cmdQuit1")), Qt::LeftButton);
        for (const char *name : {"lstElement", "lstAction"}) {
            auto *list = picker->findChild<QListWidget *>(QLatin1String(name));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        }
        QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("cmdMakeElement")), Qt::LeftButton);
        made = !picker->isVisible();
    });
    ASSERT_TRUE(pressKey(Qt::Key_E, Qt::ControlModifier));  // Edit Animation
    ASSERT_TRUE(made);
    ASSERT_GT(editor()->LineCount(), 7);
    EXPECT_TRUE(window->statusPanel(2)->text().contains(QStringLiteral("Lines:%1 ").arg(editor()->LineCount() - 1)))
        << window->statusPanel(2)->text().toStdString();
}

// Typed in the editor, Ctrl+E (Edit Animation) and Ctrl+D (Edit Element) open their windows on a
// block whose picture is the game's PNG as they do on a PCX block.
TEST_F(ToolCommands, CtrlEAndCtrlDOpenTheirWindowsOnPngAndPcxBlocks)
{
    InstallConfToolsCommands(*window, g);
    g.AnimModes = QStringList{QString(), QStringLiteral("loop")};
    QImage png(320, 64, QImage::Format_RGB32);
    png.fill(qRgb(40, 90, 160));
    ASSERT_TRUE(png.save(window->documents().currentFolder() + QStringLiteral("Rocks.png"), "PNG"));
    ASSERT_TRUE(WriteBytes(window->documents().currentFolder() + QStringLiteral("Other.PCX"), NumberedTilesPcx(320, 64)));
    SetEditorMode(*window, Graphics);
    window->PCXBrowser()->setPath(window->documents().currentFolder());
    ASSERT_TRUE(showActive());
    const struct {
        Qt::Key key;
        const char *window;
    } keys[] = {{Qt::Key_E, "frmPCX"}, {Qt::Key_D, "frmInject"}};
    for (const char *picture : {"Rocks.png", "Other.PCX"}) {
        for (const auto &k : keys) {
            SCOPED_TRACE(std::string(picture) + " " + k.window);
            editor()->SetText(QStringLiteral("name: Mine\nrock: %1\nrock.xpos: 3\nrock.ypos: 1\nrock.frames: 2\n")
                                  .arg(QLatin1String(picture)));
            editor()->SetSel({3, 0, 3, 0});
            ASSERT_TRUE(showActive());  // the editor has the focus back after the last window
            QString opened;
            QTimer::singleShot(0, [&opened] {
                if (QWidget *modal = QApplication::activeModalWidget()) {
                    opened = QLatin1String(modal->metaObject()->className());
                    modal->close();
                }
            });
            QTest::keyClick(QApplication::focusWidget(), k.key, Qt::ControlModifier);
            EXPECT_EQ(opened, QLatin1String(k.window));
            EXPECT_TRUE(box.shown.empty());
        }
    }
}

// The lists hold the files as they are spelt on disk; the game on Linux finds a file by that spelling,
// and loads the PNG of a ".pcx" name that is missing.
TEST_F(ToolCommands, CheckForErrorsLooksUpPicturesInTheSidePanelLists)
{
    InstallConfToolsCommands(*window, g);
    window->documents().setCurrentMode(Graphics);
    editor()->SetText(QStringLiteral("name: Mine\nsp_buggy_base: RocksSP.pcx\nrock: RocksElements.pcx\n"));
    window->rndFileList()->addItem(QStringLiteral("RocksSP.pcx"));
    window->extraFileList()->addItem(QStringLiteral("RocksElements.png"));
    window->toolbarButton(QStringLiteral("tbRnD"), QStringLiteral("check_for_errors"))->trigger();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].buttons, QStringLiteral("Yippie!")) << box.shown[0].text.toStdString();
    EXPECT_FALSE(window->progressBar()->isVisible());
    EXPECT_EQ(window->progressBar()->maximum(), 5);
    EXPECT_EQ(window->progressBar()->value(), 4);

    const struct {
        const char *line, *named;
    } faulty[] = {{"rock: Rocks.pcx", "'Rocks.pcx'"}, {"rock: rockselements.png", "'RocksElements.png'"},
                  {"sp_buggy_base: ROCKSSP.PCX", "'RocksSP.pcx'"}};
    for (const auto &[line, named] : faulty) {
        box.shown.clear();
        editor()->SetText(QStringLiteral("name: Mine\n\n") + QLatin1String(line) + u'\n');
        window->runCommand(Cmd::mnuRNDErrorCheck);
        ASSERT_EQ(box.shown.size(), 1u) << line;
        EXPECT_EQ(box.shown[0].title, QStringLiteral("Found An Error(s)")) << line;
        EXPECT_TRUE(box.shown[0].text.contains(QLatin1String(named))) << box.shown[0].text.toStdString();
        EXPECT_EQ(editor()->GetSel().startLine, 2) << line;
    }
}

// On a long document the bar moves once a percent, not once a line, and still ends where the check did.
TEST_F(ToolCommands, CheckForErrorsMovesTheProgressBarOnceAPercent)
{
    InstallConfToolsCommands(*window, g);
    SetEditorMode(*window, Graphics);
    editor()->SetText(QStringLiteral("rock.moving.xpos: 3\n").repeated(5000));
    int moves = 0;
    QObject counting;
    QObject::connect(window->progressBar(), &QProgressBar::valueChanged, &counting, [&moves] { ++moves; });
    window->runCommand(Cmd::mnuRNDErrorCheck);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].buttons, QStringLiteral("Yippie!"));
    EXPECT_LE(moves, 102);
    EXPECT_GE(moves, 50);
    EXPECT_EQ(window->progressBar()->maximum(), 5002);
    EXPECT_EQ(window->progressBar()->value(), 5001);
}

TEST_F(ToolCommands, CheckForErrorsTellsWhatTheGameWouldNotReadWithTheNearestKey)
{
    InstallConfToolsCommands(*window, g);
    SetEditorMode(*window, Graphics);
    editor()->SetText(QStringLiteral("name: Mine\nrock.moving.xpos: 3\nrock.moving.xpso: 3\nrock.frames: three\n"));
    window->runCommand(Cmd::mnuRNDErrorCheck);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Found An Error(s)"));
    EXPECT_TRUE(box.shown[0].text.contains(
        QStringLiteral("Rocks'n'Diamonds doesn't know 'rock.moving.xpso': did you mean 'rock.moving.xpos'?")))
        << box.shown[0].text.toStdString();
    EXPECT_EQ(editor()->GetSel().startLine, 2);

    editor()->SetLine(2, QStringLiteral("rock.moving.ypos: 3"));
    window->runCommand(Cmd::mnuRNDErrorCheck);
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_TRUE(box.shown[1].text.contains(QStringLiteral("'three' is not a number: Rocks'n'Diamonds reads it as 0")))
        << box.shown[1].text.toStdString();
    EXPECT_EQ(editor()->GetSel().startLine, 3);
}

TEST_F(ToolCommands, AMisspeltKeyTypedIsUnderlinedAfterThePauseAndTheMarkGoesOnceItIsMended)
{
    ConfLiveCheck *live = startTyping();
    ASSERT_NE(live, nullptr);
    QWidget *typing = QApplication::focusWidget();

    QTest::keyClicks(typing, QStringLiteral("rock.moving.xpso: 3"));
    EXPECT_FALSE(live->MarkedAt(1, 0)) << "never on the keystroke";
    QTRY_VERIFY_WITH_TIMEOUT(live->MarkedAt(1, 0), 5000);
    EXPECT_TRUE(live->MarkedAt(1, 15));
    EXPECT_FALSE(live->MarkedAt(1, 18)) << "the value is right";
    EXPECT_FALSE(live->MarkedAt(0, 2));
    EXPECT_EQ(live->MessageAt(1, 5),
              QStringLiteral("Rocks'n'Diamonds doesn't know 'rock.moving.xpso': did you mean 'rock.moving.xpos'?"));

    for (int i = 0; i < 3; ++i)
        QTest::keyClick(typing, Qt::Key_Left);
    QTest::keyClick(typing, Qt::Key_Backspace);
    QTest::keyClick(typing, Qt::Key_Backspace);
    QTest::keyClicks(typing, QStringLiteral("os"));
    ASSERT_EQ(editor()->GetLine(1), QStringLiteral("rock.moving.xpos: 3"));
    QTRY_VERIFY_WITH_TIMEOUT(!live->MarkedAt(1, 0) && !live->MarkedAt(1, 15), 5000);
    EXPECT_EQ(live->MessageAt(1, 5), QString());

    // A bad value is marked where it stands; with underlining switched off in Options nothing is.
    QTest::keyClick(typing, Qt::Key_End);
    QTest::keyClicks(typing, QStringLiteral("x"));
    QTRY_VERIFY_WITH_TIMEOUT(live->MarkedAt(1, 18), 5000);
    EXPECT_FALSE(live->MarkedAt(1, 5));
    g.UnderlineFaults = 0;
    QTest::keyClick(typing, Qt::Key_Backspace);
    QTest::keyClicks(typing, QStringLiteral("y"));
    QTRY_VERIFY_WITH_TIMEOUT(!live->MarkedAt(1, 18), 5000);
}

// The window's first painting does not wait for the checker's key list, read only once it has painted:
// the lines in view are painted with what their form and pictures show, and a misspelt key among them
// is underlined right after.
TEST_F(ToolCommands, TheFirstPaintingDoesNotWaitForTheKeyList)
{
    GameKeysSource &keys = InstallConfToolsCommands(*window, g);
    SetEditorMode(*window, Graphics);
    editor()->SetText(QStringLiteral("rock.moving.xpso: 3\n"));
    auto *live = editor()->findChild<ConfLiveCheck *>();
    ASSERT_NE(live, nullptr);
    struct FirstPainting : QObject {
        std::function<void()> seen;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && seen)
                std::exchange(seen, nullptr)();
            return false;
        }
    } firstPainting;
    std::optional<GameKeysSource::Origin> keysAtFirstPainting;
    firstPainting.seen = [&] { keysAtFirstPainting = keys.CurrentOrigin(); };
    editor()->viewport()->installEventFilter(&firstPainting);
    window->show();
    QTRY_VERIFY_WITH_TIMEOUT(keysAtFirstPainting.has_value(), 5000);
    EXPECT_EQ(*keysAtFirstPainting, GameKeysSource::Origin::None) << "the list was read before the first painting";
    QTRY_VERIFY_WITH_TIMEOUT(live->MarkedAt(0, 0), 5000);
    EXPECT_EQ(keys.CurrentOrigin(), GameKeysSource::Origin::List);
    editor()->viewport()->removeEventFilter(&firstPainting);
}

// Two main animation modes: the game keeps the one it tries first. Typed, the mode it drops gets the
// note's mark, not the fault's; Check For Errors passes the file with the note, its caret on that line.
TEST_F(ToolCommands, TwoAnimationModesAreMarkedAndReportedAsANote)
{
    ConfLiveCheck *live = startTyping();
    ASSERT_NE(live, nullptr);
    QWidget *typing = QApplication::focusWidget();

    QTest::keyClicks(typing, QStringLiteral("rock.anim_mode: pingpong,loop"));
    QTRY_VERIFY_WITH_TIMEOUT(live->NotedAt(1, 17), 5000);
    EXPECT_FALSE(live->MarkedAt(1, 17));
    EXPECT_FALSE(live->NotedAt(1, 26)) << "'loop' is what the game keeps";
    EXPECT_FALSE(live->NotedAt(1, 3));
    EXPECT_EQ(live->MessageAt(1, 18), QStringLiteral("Rocks'n'Diamonds ignores the anim_mode 'pingpong' here: an "
                                                     "animation has one main mode, and it keeps 'loop'"));

    editor()->SetSel({0, 0, 0, 0});
    window->toolbarButton(QStringLiteral("tbRnD"), QStringLiteral("check_for_errors"))->trigger();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QStringLiteral("Passed With A Note"));
    EXPECT_TRUE(box.shown[0].text.contains(QLatin1String("'pingpong'"))) << box.shown[0].text.toStdString();
    EXPECT_EQ(editor()->GetSel().startLine, 1);

    // A fault below the note is what the check stops on.
    editor()->SetText(editor()->Text() + QStringLiteral("\nrock.align: Center\nrock.algin: left\n"));
    window->toolbarButton(QStringLiteral("tbRnD"), QStringLiteral("check_for_errors"))->trigger();
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[1].title, QStringLiteral("Found An Error(s)"));
    EXPECT_EQ(editor()->GetSel().startLine, 3) << box.shown[1].text.toStdString();
}

namespace {

// Lines the game loses or reads otherwise, and lines it reads as written, in a graphics document whose
// folder holds RocksElements.png.
const char *const PlantedLines[] = {
    "name: Mine",
    "rock: RocksElements.png",
    "rock: RocksElementz.png",         // no list holds the picture
    "rock: rockselements.png",         // listed in another case only
    "rock.moving.left.delay:",         // no value
    "rock. xpos: 12",                  // a blank inside the key
    ":",                               // neither key nor value: two faults on one line
    "rock.moving.xpso: 3",             // a key the game doesn't know
    "rock.frames: three",              // a word where a number goes
    "rock.anim_mode: pingpong,loop",   // two main modes: a note
    "no colon here",
    "sand.crumbled_like: sandd",
    "rock.xpos: 3",
};

// "line: message" of every finding, in a stable order.
QStringList byLine(const QMap<int, QStringList> &found)
{
    QStringList all;
    for (auto it = found.begin(); it != found.end(); ++it)
        for (const QString &message : it.value())
            all << QStringLiteral("%1: %2").arg(it.key()).arg(message);
    all.sort();
    all.removeDuplicates();
    return all;
}

}

// One checker, two views: what Check For Errors reports of each line (run again with each line it
// stops on commented out) is what the underlining marks on that line, in the same words.
TEST_F(ToolCommands, TheUnderlineReportsOfEachLineWhatCheckForErrorsReports)
{
    InstallConfToolsCommands(*window, g);
    SetEditorMode(*window, Graphics);
    const QString folder = window->documents().currentFolder();
    QImage tile(32, 32, QImage::Format_RGB32);
    tile.fill(Qt::gray);
    ASSERT_TRUE(tile.save(folder + QStringLiteral("RocksElements.png"), "PNG"));
    window->PCXBrowser()->setPath(folder);
    QStringList lines;
    for (const char *line : PlantedLines)
        lines << QString::fromLatin1(line);
    editor()->SetText(lines.join(u'\n') + u'\n');
    ASSERT_TRUE(showActive());
    auto *live = editor()->findChild<ConfLiveCheck *>();
    ASSERT_NE(live, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(live->MarkedAt(7, 12), 5000);  // "xpso"

    QMap<int, QStringList> underlined;
    for (int line = 0; line < lines.size(); ++line)
        for (int column = 0; column < lines[line].size(); ++column)
            if (live->MarkedAt(line, column) || live->NotedAt(line, column))
                underlined[line] << live->MessageAt(line, column).split(u'\n', Qt::SkipEmptyParts);

    QMap<int, QStringList> reported;
    for (int runs = 0; runs <= lines.size(); ++runs) {
        window->runCommand(Cmd::mnuRNDErrorCheck);
        ASSERT_EQ(box.shown.size(), size_t(runs + 1));
        const ShownMessage &shown = box.shown.back();
        if (shown.title == QStringLiteral("No Errors Found"))
            break;
        const int line = editor()->GetSel().startLine;
        // A note's box says what the note is about before the note itself.
        const QString found = shown.title == QStringLiteral("Passed With A Note") ? shown.text.section(QStringLiteral("^^"), -1) : shown.text;
        reported[line] << found.split(u'\n', Qt::SkipEmptyParts);
        editor()->SetLine(line, QStringLiteral("# ") + lines[line]);
    }
    EXPECT_EQ(byLine(underlined), byLine(reported));
    // Every planted line but the first two and the last is faulted or noted.
    EXPECT_EQ(QList<int>(reported.keyBegin(), reported.keyEnd()), (QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

// Typed, a line whose picture no list holds is underlined where the picture stands, and resting the
// mouse there shows what Check For Errors would say of it.
TEST_F(ToolCommands, ATypedPictureNoListHoldsIsUnderlinedWithItsTip)
{
    ConfLiveCheck *live = startTyping();
    ASSERT_NE(live, nullptr);
    QWidget *typing = QApplication::focusWidget();
    QTest::keyClicks(typing, QStringLiteral("rock: RocksElementz.png"));
    QTRY_VERIFY_WITH_TIMEOUT(live->MarkedAt(1, 8), 5000);
    EXPECT_FALSE(live->MarkedAt(1, 2)) << "the key is right";
    const QString said = MiscFunctions::PictureFault(QStringLiteral("RocksElementz.png"), {});
    EXPECT_EQ(live->MessageAt(1, 8), said);

    const long at = editor()->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 1L) + 10;
    const QPoint point(int(editor()->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, at)),
                       int(editor()->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, at)) + 4);
    QTest::mouseMove(editor()->viewport(), point);
    QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), said, 5000);

    // Typed over with a blank inside the key, the key is marked and the picture's mark goes.
    QTest::keyClick(typing, Qt::Key_Home);
    QTest::keyClick(typing, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(typing, QStringLiteral("rock. xpos: 12"));
    ASSERT_EQ(editor()->GetLine(1), QStringLiteral("rock. xpos: 12"));
    QTRY_VERIFY_WITH_TIMEOUT(live->MarkedAt(1, 2), 5000);
    EXPECT_FALSE(live->MarkedAt(1, 12)) << "the value is right";
    EXPECT_TRUE(live->MessageAt(1, 2).split(u'\n').contains(QStringLiteral("Spaces where found on the left side of the colon.")))
        << live->MessageAt(1, 2).toStdString();
}

// A line the program writes (a replace, a macro) is checked after the pause as a typed one is.
TEST_F(ToolCommands, ALineTheProgramWritesIsUnderlinedAsATypedOneIs)
{
    InstallConfToolsCommands(*window, g);
    SetEditorMode(*window, Graphics);
    editor()->SetText(QStringLiteral("name: Mine\nrock.moving.xpos: 3\n"));
    ASSERT_TRUE(showActive());
    auto *live = editor()->findChild<ConfLiveCheck *>();
    ASSERT_NE(live, nullptr);
    QTest::qWait(ConfLiveCheck::IdlePauseMs * 3);
    ASSERT_FALSE(live->MarkedAt(1, 0));

    editor()->SetLine(1, QStringLiteral("rock.moving.xpso: 3"));
    QTRY_VERIFY_WITH_TIMEOUT(live->MarkedAt(1, 0), 5000);
}

TEST_F(ToolCommands, TheCommentSeparatorWindowOpensModallyOnTheCurrentTab)
{
    InstallConfToolsCommands(*window, g);
    g.SpacerWidth = 25;
    g.LineCommentSearchChar = QStringLiteral("=");
    g.LineCommentLineChar = QStringLiteral("-");
    editor()->SetText(QStringLiteral("one\ntwo"));
    editor()->SetSel({1, 0, 1, 0});
    bool modal = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<frmComment *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        modal = true;
        dialog->txtComment()->setText(QStringLiteral("Abc"));
        dialog->picGoto_MouseUp(1, 0, 12 * 18, 18);  // cell 37
        dialog->cmdInOut(0)->click();
    });
    window->runCommand(Cmd::mnuComment);
    ASSERT_TRUE(modal);
    EXPECT_EQ(editor()->GetLine(1), QStringLiteral("#=") + QString(17, u'-') + QStringLiteral(" Abc ") + QString(17, u'-') + u'A');
    EXPECT_EQ(editor()->GetLine(2), QStringLiteral("two"));
}

TEST_F(ToolCommands, EditAndExtraEntriesActOnTheCurrentEditor)
{
    InstallConfToolsCommands(*window, g);
    editor()->SetText(QStringLiteral("a.xpos:3\nb:4"));
    editor()->SetSel({0, 0, 1, 0});
    window->runCommand(Cmd::mnuTidyup);
    EXPECT_EQ(editor()->Text(), QStringLiteral("a.xpos:            3\nb:                 4"));
    window->runCommand(Cmd::mnuUndo);
    EXPECT_EQ(editor()->Text(), QStringLiteral("a.xpos:3\nb:4"));

    editor()->SelectLine(0);
    window->runCommand(Cmd::mnuCommentSel);
    EXPECT_EQ(editor()->Text(), QStringLiteral("#a.xpos:3\nb:4"));
    window->runCommand(Cmd::mnuUnCommentSel);
    EXPECT_EQ(editor()->Text(), QStringLiteral("a.xpos:3\nb:4"));

    ScriptedDialogs dialogs;
    dialogs.inputAnswer = QStringLiteral("Go");
    editor()->SetSel({0, 0, 0, 0});
    window->runCommand(Cmd::mnuExtraHeadline);
    EXPECT_EQ(editor()->Text(), QStringLiteral("a.xpos:3\nchar_g\nchar_o\nb:4"));

    g.QuickElementTemplate = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    editor()->SetText(QStringLiteral("rock"));
    editor()->SelectLine(0);
    window->runCommand(Cmd::mnuFinishEle);
    EXPECT_EQ(editor()->Text(), QStringLiteral("rock:              Your.PCX\nrock.xpos:         0"));
}

// --- The element at the caret through the mouse ---

struct GestureCase {
    const char *name;
    Qt::MouseButton button;
    Qt::KeyboardModifiers keys;
    int caretLine, line;   // a plain click puts the caret on the first, the gesture clicks the second
    int previewedLine;
    bool quickPreview;     // the picker shown as a quick preview, else for editing
    const char *message;   // the title shown instead of the picker
};
void PrintTo(const GestureCase &c, std::ostream *os) { *os << c.name; }

class ElementGestures : public ::testing::TestWithParam<GestureCase>, protected ActivatedMainWindow {
protected:
    void SetUp() override
    {
        activate();
        InstallConfToolsCommands(*window, g);
        g.NagFlags.fill(1);
        folder.write(QStringLiteral("YamYam.PCX"), "picture");
        window->PCXBrowser()->Refresh();
        window->ssML()->setCurrentIndex(1);
        window->setFramePicker(FramePickerDoing([this] {
            shown.push_back({g.QuickPreviewMode, g.PcxSource, g.PcxFileName, g.GraphicBlock.frames,
                             window->ssML()->currentIndex(), window->PCXBrowser()->selectedName()});
        }));
        window->show();
        QApplication::processEvents();
        window->currentEditor()->SetText(QStringLiteral("name: Mine\n"
                                                        "yamyam.moving: YamYam.pcx\n"
                                                        "yamyam.moving.xpos: 2\n"
                                                        "yamyam.moving.frames: 4\n"
                                                        "\n"
                                                        "rock: Rocks.pcx\n"
                                                        "rock.xpos: 0"));
    }
    struct Shown {
        bool quickPreview;
        int source;
        QString file;
        int frames, page;
        QString selected;
    };
    std::vector<Shown> shown;
    ScriptedMessages box{1};
};

TEST_P(ElementGestures, PreviewTheElementUnderTheClickOrSayWhyNot)
{
    const GestureCase &c = GetParam();
    ClickEditorLine(window->currentEditor(), c.caretLine, Qt::LeftButton);
    ClickEditorLine(window->currentEditor(), c.line, c.button, c.keys);
    for (int i = 0; i < 50 && shown.empty() && box.shown.empty(); ++i)
        QTest::qWait(10);
    if (c.message) {
        EXPECT_TRUE(shown.empty());
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].title, QLatin1String(c.message));
        return;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].quickPreview, c.quickPreview);
    EXPECT_EQ(shown[0].source, 1);
    EXPECT_EQ(shown[0].file, QStringLiteral("YamYam.PCX"));
    EXPECT_EQ(shown[0].frames, 4);
    EXPECT_EQ(shown[0].page, 0);
    EXPECT_EQ(shown[0].selected, QStringLiteral("YamYam.PCX"));
    EXPECT_EQ(window->currentEditor()->GetSel(), (EditorRange{c.previewedLine, 0, c.previewedLine, 0}));
    EXPECT_TRUE(box.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Clicks, ElementGestures, ::testing::Values(
    GestureCase{"AltLeftPreviewsTheClickedBlock", Qt::LeftButton, Qt::AltModifier, 0, 3, 3, true, nullptr},
    GestureCase{"CtrlAltLeftPreviewsTheClickedBlock", Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, 6, 2, 2,
                true, nullptr},
    GestureCase{"AltRightEditsTheAnimationAtTheCaretAfterTheClick", Qt::RightButton, Qt::AltModifier, 3, 0, 3, false,
                nullptr},
    GestureCase{"APictureInNoList", Qt::LeftButton, Qt::AltModifier, 0, 6, 6, true, "PCX Filename Error"},
    GestureCase{"NoPictureLineAbove", Qt::LeftButton, Qt::AltModifier, 3, 0, 0, true,
                "Couldn't Locate Reference to A PCX"}),
    [](const auto &info) { return std::string(info.param.name); });

}
