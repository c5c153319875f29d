// The main window's doors to the choice dialog and the pause strip, used while a macro runs on it.
#include "ActivatedMainWindow.h"
#include "FakeWindowServices.h"
#include "MiscFunctions.h"
#include "ModalSteps.h"
#include "frmMacroMulti.h"
#include "frmMacroPause.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Opens the two modal windows from a main window that is disabled as during a macro run, and
// checks that they still take the mouse. The calls that show them block, so the clicks are handed
// to OnModal beforehand and run while the window is up. What they leave in captured variables or
// in the returned result is checked after the call.
class MacroDialogs : public ::testing::Test, protected ActivatedMainWindow {
protected:
    void SetUp() override
    {
        activate();
        window->show();
        window->setRunWindowEnabled(false);  // as while a macro runs on it
    }
};

void clickRow(QListWidget *list, int row)
{
    // The rectangle is in viewport coordinates, so the click goes to the viewport and the row must
    // be scrolled into view.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

TEST_F(MacroDialogs, TheElementPickerListsTheGraphicsKeywordsAndTakesClicksWhileTheWindowIsDisabled)
{
    const ModeKeywords &graphics = g.KeywordArrays[Graphics];
    ASSERT_GT(graphics.count(ElementList), 0);
    // The second list is expected to be four entries shorter than the actions; more than four keep
    // it from being empty.
    ASSERT_GT(graphics.count(ActionList), 4);
    OnModal<frmMacroMulti>([&](frmMacroMulti &d) {
        EXPECT_EQ(d.parentWidget(), window.get());
        EXPECT_EQ(d.lstElements(0)->count(), graphics.count(ElementList));
        EXPECT_EQ(d.lstElements(1)->count(), graphics.count(ActionList) - 4);
        EXPECT_TRUE(d.lstElements(0)->isEnabled());
        clickRow(d.lstElements(0), 0);
        clickRow(d.lstElements(2), 1);
        QTest::mouseClick(d.CmdOKCancel(1), Qt::LeftButton);
    });
    MacroChoiceRequest request;
    request.mode = 1;
    const MacroChoiceResult result = window->showChoiceDialog(request);
    EXPECT_EQ(result.messageResult, QStringLiteral("ok"));
    // Keyword entries count from 1 and rows from 0: row 0 is element entry 1, row 1 is action
    // entry 2.
    EXPECT_EQ(result.pick, MiscFunctions::SpacesToBars(graphics.Lists[ElementList][1] + u'.'
                                                       + graphics.Lists[ActionList][2]));
}

TEST_F(MacroDialogs, ThePauseStripBringsUpTheCurrentAliasWindowOnceGivenAndClosesOnAClick)
{
    // The pass without alias windows comes first, since the window keeps them once set.
    for (const bool given : {false, true}) {
        int broughtUp = 0;
        if (given) {
            const auto aliases = std::make_shared<FakeAliasWindows>();
            aliases->makeCurrentWindowTopmost = [&] { ++broughtUp; };
            window->setAliasWindows(aliases);
        }
        bool closed = false;
        OnModal<frmMacroPause>([&](frmMacroPause &w) {
            EXPECT_EQ(w.parentWidget(), window.get());
            QTest::mouseClick(w.lblMessage(), Qt::LeftButton);
            // Waits up to a second with events running, as the strip may close only after the
            // click returns.
            closed = QTest::qWaitFor([&] { return !w.isVisible(); }, 1000);
        });
        window->showPauseWindow(QStringLiteral("Look at this"), 0);
        EXPECT_TRUE(closed);
        EXPECT_EQ(broughtUp, given ? 1 : 0);
    }
}

}
