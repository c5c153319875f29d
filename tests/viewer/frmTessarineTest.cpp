// The viewer's start, the pick mode's registry answer, Next and Previous, and levels it cannot show.
#include "LevelFixtures.h"
#include "LevelReturn.h"
#include "ViewerTestSupport.h"
#include "frmTessarine.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace LevelFixtures;
namespace Return = LevelReturn;

// Starts the viewer on level files written by each test and follows what it answers through the
// registry exchange. A start reads the requested mode and prompt, resets the answer, and then
// shows either the Next and Previous buttons or the pick controls. Clicks on the map write an
// area, OK and Cancel write the Cancel value, and Next and Previous change the level without
// touching the area. Levels that cannot be read must give a box and, when a pick was asked for, a
// cancelled answer.
Plan named(const QByteArray &caveName)
{
    Plan plan;
    plan.caveName = caveName;
    return plan;
}

// Finds a child by type and object name. The function returns a value, so it can use only EXPECT
// and not ASSERT; the message names the control that was not found.
template <typename T>
T *control(frmTessarine &viewer, const QString &name)
{
    T *found = viewer.findChild<T *>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// GoogleTest builds a new object for each test, so no test sees the level files or recorded boxes
// of another. Values in the exchange are set by the test itself where its start depends on them.
class frmTessarineTest : public ::testing::Test {
protected:
    ViewerFixture fx;
};

TEST_F(frmTessarineTest, ViewModeStartResetsTheExchangeAndShowsTheLevel)
{
    // Leftovers of an earlier pick, so that the checks below see a real reset and not values that
    // were empty anyway.
    SetExchange(Return::Message, QStringLiteral("old prompt"));
    SetExchange(Return::Cancel, QStringLiteral("1"));
    fx.writeLevel(QStringLiteral("007.level"), Rnd20(named("the big hole")));
    auto viewer = fx.open(QStringLiteral("007.level"));
    ASSERT_TRUE(viewer);
    // ViewMode is false for ordinary viewing and true when an area is to be picked, the reverse of
    // what the name suggests.
    EXPECT_FALSE(fx.state.ViewMode);
    // The number keeps its zeros from the file name, and each word of the cave name gets a
    // capital.
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral(" Level 007 - The Big Hole"));
    EXPECT_EQ(viewer->Cookie, QStringLiteral("RND1"));
    EXPECT_EQ(Exchange(Return::TessarineMode), QStringLiteral("false"));
    EXPECT_EQ(Exchange(Return::Message), QString());
    EXPECT_EQ(Exchange(Return::MemView), QString());
    EXPECT_EQ(Exchange(Return::Cancel), QStringLiteral("0"));
    EXPECT_EQ(Exchange(Return::Bx1), QStringLiteral("-1"));
    // The window is not shown here, so isVisible would be false for each control; isVisibleTo
    // tells whether it would appear along with the window.
    EXPECT_TRUE(control<QPushButton>(*viewer, QStringLiteral("cmdNextPrev_0"))->isVisibleTo(viewer.get()));
    EXPECT_FALSE(control<QPushButton>(*viewer, QStringLiteral("cmdOK"))->isVisibleTo(viewer.get()));
    EXPECT_FALSE(control<QLabel>(*viewer, QStringLiteral("lblflash"))->isVisibleTo(viewer.get()));
    EXPECT_FALSE(control<QTimer>(*viewer, QStringLiteral("tmrFlashTitle"))->isActive());
    EXPECT_TRUE(fx.recorded.boxes.isEmpty());
}

TEST_F(frmTessarineTest, CaveNamesKeepTheirCaseOnlyWhenTheyStartWithQuelmor)
{
    fx.writeLevel(QStringLiteral("001.level"), Rnd20(named("quelmor's cave")));
    fx.writeLevel(QStringLiteral("002.level"), Rnd20(named("mcDONALD land")));
    EXPECT_EQ(fx.open(QStringLiteral("001.level"))->CaveName, QStringLiteral("quelmor's cave"));
    // Only the first letter of each word is raised. The rest stays as written, so "mcDONALD"
    // becomes "McDONALD" and not "Mcdonald".
    EXPECT_EQ(fx.open(QStringLiteral("002.level"))->CaveName, QStringLiteral("McDONALD Land"));
}

TEST_F(frmTessarineTest, PickModeAnswersTheLastAreaPicked)
{
    // Capitals count as well; other tests ask for the pick mode with "true" and "1".
    SetExchange(Return::TessarineMode, QStringLiteral("TRUE"));
    SetExchange(Return::Message, QStringLiteral("Pick the room"));
    fx.writeLevel(QStringLiteral("001.level"), Rnd20(Plan()));
    auto viewer = fx.open(QStringLiteral("001.level"));
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(fx.state.ViewMode);
    // The request is used up by the start, so the viewer opened at the end of this test is back in
    // view mode.
    EXPECT_EQ(Exchange(Return::TessarineMode), QStringLiteral("false"));
    EXPECT_EQ(control<QLabel>(*viewer, QStringLiteral("lblflash"))->text(), QStringLiteral("Pick the room"));
    EXPECT_TRUE(control<QLabel>(*viewer, QStringLiteral("lblflash"))->isVisibleTo(viewer.get()));
    EXPECT_TRUE(control<QPushButton>(*viewer, QStringLiteral("cmdCancel"))->isVisibleTo(viewer.get()));
    EXPECT_FALSE(control<QPushButton>(*viewer, QStringLiteral("cmdNextPrev_1"))->isVisibleTo(viewer.get()));
    EXPECT_TRUE(control<QTimer>(*viewer, QStringLiteral("tmrFlashTitle"))->isActive());

    // A plain click, then a Shift-click two columns right and one row down: 3 × 2 tiles.
    viewer->picMap_MouseDown(Qt::LeftButton, Qt::NoModifier, 5, 5);
    // One click marks a tile but does not answer yet: -1 still stands for no area.
    EXPECT_EQ(Exchange(Return::Bx1), QStringLiteral("-1"));
    // The pixels (35, 31) fall into cell (2, 1) counted from 0, and the first click into (0, 0).
    // Answers count from 1, so the area runs from (1, 1) to (3, 2), and 3 - 1 + 1 and 2 - 1 + 1
    // give its width and height.
    viewer->picMap_MouseDown(Qt::LeftButton, Qt::ShiftModifier, 2 * 16 + 3, 16 + 15);
    // The order is that of the boxes TXTcoods_0 to TXTcoods_5, so one index serves both.
    const QStringList names = {Return::Bx1, Return::By1, Return::Bx2, Return::By2, Return::BWidth, Return::BHeight};
    const QStringList expected = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("3"),
                                  QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("2")};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Exchange(names[i]), expected[i]) << names[i].toStdString();
        EXPECT_EQ(control<QLineEdit>(*viewer, QStringLiteral("TXTcoods_%1").arg(i))->text(), expected[i]);
    }
    EXPECT_TRUE(control<QLineEdit>(*viewer, QStringLiteral("TXTcoods_5"))->isVisibleTo(viewer.get()));
    // A later single click leaves the answer as it was.
    viewer->picMap_MouseDown(Qt::LeftButton, Qt::NoModifier, 4 * 16, 2 * 16);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Exchange(names[i]), expected[i]);
    // The height box belongs to an area and goes away again for a single tile, although the
    // exchange still holds the area.
    EXPECT_FALSE(control<QLineEdit>(*viewer, QStringLiteral("TXTcoods_5"))->isVisibleTo(viewer.get()));
    viewer->cmdOK_Click();
    EXPECT_EQ(Exchange(Return::Cancel), QStringLiteral("0"));
    // Cancel after OK still turns the answer into a cancelled one; the value written last counts.
    viewer->cmdCancel_Click();
    EXPECT_EQ(Exchange(Return::Cancel), QStringLiteral("1"));

    // The next start without the macro language is in view mode.
    auto again = fx.open(QStringLiteral("001.level"));
    ASSERT_TRUE(again);
    EXPECT_FALSE(fx.state.ViewMode);
    EXPECT_EQ(Exchange(Return::Cancel), QStringLiteral("0"));
    EXPECT_EQ(Exchange(Return::Bx1), QStringLiteral("-1"));
}

// Esc on whichever control has the focus closes the viewer; where a pick is asked for it answers as
// Cancel does. The window carries the toolset's icon.
TEST_F(frmTessarineTest, EscClosesTheViewerAndCancelsAPick)
{
    fx.writeLevel(QStringLiteral("001.level"), Rnd20(Plan()));
    for (const bool pick : {false, true}) {
        SCOPED_TRACE(pick ? "pick mode" : "view mode");
        // Set on each pass, because a start puts the mode back to "false".
        SetExchange(Return::TessarineMode, pick ? QStringLiteral("true") : QStringLiteral("false"));
        auto viewer = fx.open(QStringLiteral("001.level"));
        ASSERT_TRUE(viewer);
        ASSERT_EQ(fx.state.ViewMode, pick);
        EXPECT_FALSE(viewer->windowIcon().isNull());
        viewer->show();
        viewer->activateWindow();
        // Only an active window has a focus widget that QApplication reports, so the test waits
        // for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(viewer.get()));
        // Gives the focus to the first of these controls that exists, if the window has not given
        // it to one already.
        for (const char *name : {"sstab", "ScrollV"}) {
            if (QWidget *control = viewer->findChild<QWidget *>(QLatin1String(name)); control && !viewer->focusWidget())
                control->setFocus();
        }
        // The key goes to the focused child and not to the window, so the viewer must notice Esc
        // wherever the focus is.
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key_Escape);
        EXPECT_FALSE(viewer->isVisible());
        // In view mode the "0" written by the start remains, as nothing was asked that could be
        // cancelled.
        EXPECT_EQ(Exchange(Return::Cancel), pick ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

TEST_F(frmTessarineTest, OkWithoutAnySelectionAnswersNoArea)
{
    SetExchange(Return::TessarineMode, QStringLiteral("1"));
    // A column left from an earlier answer. Without the reset at the start, OK would pass it on as
    // if it had been picked.
    SetExchange(Return::Bx1, QStringLiteral("4"));
    fx.writeLevel(QStringLiteral("001.level"), Version10(Plan()));
    auto viewer = fx.open(QStringLiteral("001.level"));
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(fx.state.ViewMode);
    viewer->cmdOK_Click();
    EXPECT_EQ(Exchange(Return::Cancel), QStringLiteral("0"));
    // OK leaves Cancel at "0" even without an area, so a caller must also look for -1.
    EXPECT_EQ(Exchange(Return::Bx1), QStringLiteral("-1"));
}

TEST_F(frmTessarineTest, NextAndPreviousStayInTheCommandLineFolder)
{
    // 099 and 100 make the number gain a digit going up and need its zero again going down.
    fx.writeLevel(QStringLiteral("099.level"), Rnd20(named("ninety nine")));
    fx.writeLevel(QStringLiteral("100.level"), Rnd30(named("one hundred")));
    auto viewer = fx.open(QStringLiteral("099.level"));
    ASSERT_TRUE(viewer);
    // A marker no viewer would write: if Next or Previous reset the answer as a start does, it
    // would be gone.
    SetExchange(Return::Bx1, QStringLiteral("untouched"));
    // Shows the Info tab before Next, so that the text checked below comes from the refill.
    viewer->findChild<QTabWidget *>(QStringLiteral("sstab"))->setCurrentIndex(1);
    // Index 0 is Next and 1 is Previous.
    viewer->cmdNextPrev_Click(0);
    EXPECT_EQ(viewer->LevelPath, fx.levelPath(QStringLiteral("100.level")));
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral(" Level 100 - One Hundred"));
    EXPECT_EQ(viewer->level().kind, QStringLiteral("RND1 3.0"));
    // The tab shown is filled again at once.
    EXPECT_TRUE(control<QPlainTextEdit>(*viewer, QStringLiteral("txtInfo"))->toPlainText().contains(QStringLiteral("One Hundred")));
    // A missing neighbour is no error: the level stays and no box appears.
    viewer->cmdNextPrev_Click(0);  // no 101.level
    EXPECT_EQ(viewer->LevelNumberText, QStringLiteral("100"));
    viewer->cmdNextPrev_Click(1);
    EXPECT_EQ(viewer->LevelNumberText, QStringLiteral("099"));
    EXPECT_EQ(Exchange(Return::Bx1), QStringLiteral("untouched"));
    EXPECT_TRUE(fx.recorded.boxes.isEmpty());
}

TEST_F(frmTessarineTest, PreviousFromLevelZeroAndNextToADamagedLevelKeepTheLevelShown)
{
    fx.writeLevel(QStringLiteral("000.level"), Rnd20(named("zero")));
    // One below 000 is -1, which padded to three places reads "0-1". The file exists here, so
    // Previous really tries to load it and must fall back to level 000.
    fx.writeLevel(QStringLiteral("0-1.level"), QByteArray());
    // Four bytes and nothing after them, so loading begins but cannot finish.
    fx.writeLevel(QStringLiteral("001.level"), QByteArray("RND1"));
    auto viewer = fx.open(QStringLiteral("000.level"));
    ASSERT_TRUE(viewer);
    viewer->cmdNextPrev_Click(1);
    EXPECT_EQ(viewer->LevelNumberText, QStringLiteral("000"));
    ASSERT_EQ(fx.recorded.boxes.size(), 1);  // "0-1.level" is empty
    viewer->cmdNextPrev_Click(0);
    // Path and cave name are both checked, as a failed load must not leave a mixture of two
    // levels.
    EXPECT_EQ(viewer->LevelPath, fx.levelPath(QStringLiteral("000.level")));
    EXPECT_EQ(viewer->CaveName, QStringLiteral("Zero"));
    ASSERT_EQ(fx.recorded.boxes.size(), 2);
    EXPECT_EQ(fx.recorded.boxes[1].title, QStringLiteral("Level File Error"));
}

TEST_F(frmTessarineTest, MissingLevelFileIsReportedAndAnswersACancelledPick)
{
    SetExchange(Return::TessarineMode, QStringLiteral("true"));
    EXPECT_FALSE(fx.open(QStringLiteral("none.level")));
    ASSERT_EQ(fx.recorded.boxes.size(), 1);
    // Only the beginning is compared; what follows the blank line is left open.
    EXPECT_TRUE(fx.recorded.boxes[0].text.startsWith(QStringLiteral("Couldn't read the level file:\n")
                                                     + fx.levelPath(QStringLiteral("none.level")) + QStringLiteral("\n\n")));
    // The failed start answers as Cancel does, so whoever asked for the pick is told that none was
    // made.
    EXPECT_EQ(Exchange(Return::Cancel), QStringLiteral("1"));
    EXPECT_EQ(Exchange(Return::Bx1), QStringLiteral("-1"));
}

// Each folder of tests/fixtures/viewer/damaged holds a level and the message it must produce.
class DamagedLevels : public ::testing::TestWithParam<std::string> {};

// Copies the level of one case folder into a new program folder, opens it in pick mode and expects
// exactly one box with the stored text, no viewer and a cancelled answer.
TEST_P(DamagedLevels, GetTheirMessageAndNoWindow)
{
    const QString caseFolder = QStringLiteral(QUARLIND_FIXTURES_DIR "/viewer/damaged/") + QString::fromStdString(GetParam()) + u'/';
    QFile level(caseFolder + QStringLiteral("level.level")), message(caseFolder + QStringLiteral("message.txt"));
    ASSERT_TRUE(level.open(QIODevice::ReadOnly));
    ASSERT_TRUE(message.open(QIODevice::ReadOnly));
    ViewerFixture fx;
    SetExchange(Return::TessarineMode, QStringLiteral("true"));
    fx.writeLevel(QStringLiteral("001.level"), level.readAll());
    EXPECT_FALSE(fx.open(QStringLiteral("001.level")));
    ASSERT_EQ(fx.recorded.boxes.size(), 1);
    EXPECT_EQ(fx.recorded.boxes[0].title, QStringLiteral("Level File Error"));
    EXPECT_EQ(fx.recorded.boxes[0].icon, PlainMessages::Icon::Critical);
    // The level's path is only known once the fixture has made its folder, so message.txt holds
    // "{path}" in its place. The rest must match exactly, line ends included.
    EXPECT_EQ(fx.recorded.boxes[0].text,
              QString::fromUtf8(message.readAll()).replace(QStringLiteral("{path}"), fx.levelPath(QStringLiteral("001.level"))));
    EXPECT_EQ(Exchange(Return::Cancel), QStringLiteral("1"));
}

// Runs while GoogleTest registers the tests, not inside one. A new folder below "damaged" becomes
// a new case without a change to the code.
std::vector<std::string> damagedCases()
{
    std::vector<std::string> names;
    for (const QString &name : QDir(QStringLiteral(QUARLIND_FIXTURES_DIR "/viewer/damaged")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        names.push_back(name.toStdString());
    return names;
}

// The folder name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedLevels, ::testing::ValuesIn(damagedCases()),
                         [](const ::testing::TestParamInfo<std::string> &info) { return info.param; });

}
