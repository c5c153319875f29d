// The tab table: what the strip is told, which tab is selected when the selected one goes out of
// use, and when a change of the selected tab makes it current.
#include "DocumentTable.h"
#include "EditorBuffer.h"
#include "FilesDocuments.h"
#include "SoftAssertLog.h"
#include "AppGlobals.h"

#include <QStringList>
#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Writes each call down as a line of text in the order it came, so a test can compare a whole
// sequence at once. Flags appear as 1 or 0 and modes as their number.
class RecordingStrip : public DocumentStripView {
public:
    QStringList told;
    void showInUse(int tab, bool inUse) override { told << QStringLiteral("inUse %1 %2").arg(tab).arg(inUse); }
    void showCaption(int tab, const QString &caption) override { told << QStringLiteral("caption %1 %2").arg(tab).arg(caption); }
    void showTip(int tab, const QString &tip) override { told << QStringLiteral("tip %1 %2").arg(tab).arg(tip); }
    void showMode(int tab, DocumentMode mode) override { told << QStringLiteral("mode %1 %2").arg(tab).arg(int(mode)); }
    void showModified(int tab, bool modified) override { told << QStringLiteral("modified %1 %2").arg(tab).arg(modified); }
    void showSelected(int tab) override { told << QStringLiteral("selected %1").arg(tab); }
};

// A table over real editor buffers, with no strip attached until a test sets one. The buffers are
// declared before the table, so they are destroyed after it and its pointers to them stay valid.
class Table : public ::testing::Test {
protected:
    Table()
    {
        std::array<EditorControl *, TabCount> controls{};
        for (int i = 0; i < TabCount; ++i)
            controls[i] = &editors[i];
        table = std::make_unique<DocumentTable>(DocumentParts{g, g, g, g, g, g}, controls);
        // Hooked up after construction, so selections starts empty. It notes the tab selected at
        // the moment of the call.
        table->SelectionChanged = [this] { selections << table->selectedTab(); };
    }
    // Adds tabs to those already in use, tab 0 among them. The guard lasts until the function
    // returns, so this setup leaves no trace in selections.
    void use(const std::vector<int> &tabs)
    {
        DocumentTable::QuietChanges quiet(*table);
        for (int tab : tabs)
            table->setInUse(tab, true);
    }

    AppGlobals g;
    std::array<EditorBuffer, TabCount> editors;
    std::unique_ptr<DocumentTable> table;
    QList<int> selections;
};

TEST_F(Table, StartsWithTabZeroAloneInUseAndSelected)
{
    EXPECT_TRUE(table->inUse(0));
    for (int i = 1; i < TabCount; ++i)
        EXPECT_FALSE(table->inUse(i)) << i;
    EXPECT_EQ(table->selectedTab(), 0);
    EXPECT_EQ(table->currentTab(), 0);
}

TEST_F(Table, TheStripIsBroughtUpToDateThenFollowsEachChange)
{
    table->setCaption(0, QStringLiteral("zero "));
    table->setInUse(2, true);
    RecordingStrip strip;
    // Attaching a strip replays the present state, including tabs out of use, and ends with the
    // selection.
    table->setView(&strip);
    EXPECT_TRUE(strip.told.contains(QStringLiteral("caption 0 zero ")));
    EXPECT_TRUE(strip.told.contains(QStringLiteral("inUse 2 1")));
    EXPECT_TRUE(strip.told.contains(QStringLiteral("inUse 3 0")));
    EXPECT_EQ(strip.told.last(), QStringLiteral("selected 0"));

    strip.told.clear();
    table->setCaption(2, QStringLiteral("two "));
    table->setTip(2, QStringLiteral("/x/two"));
    table->setMode(2, Music);
    editors[2].SetText(QStringLiteral("changed"));
    // The text was changed directly in the buffer; this call makes the table read the buffer's
    // modified state and pass it on, giving "modified 2 1".
    table->modifiedChanged(2);
    table->selectTab(2);
    // Stored in the row but not told to the strip, which is why the expected list ends with the
    // selection.
    table->setPath(2, QStringLiteral("/x/two"));
    EXPECT_EQ(strip.told, (QStringList{QStringLiteral("caption 2 two "), QStringLiteral("tip 2 /x/two"),
                                       QStringLiteral("mode 2 3"), QStringLiteral("modified 2 1"),
                                       QStringLiteral("selected 2")}));
    EXPECT_EQ(table->row(2).Mode, Music);
    EXPECT_EQ(table->row(2).FileName, QStringLiteral("/x/two"));
}

// Taking the selected tab out of use selects the next tab in use after it, else the last before it.
struct HideCase {
    // inUse comes on top of tab 0, hidden is selected and then taken out of use, and selected is
    // the tab expected to follow.
    const char *name;
    std::vector<int> inUse;
    int hidden;
    int selected;
};

class HidingTheSelectedTab : public Table, public ::testing::WithParamInterface<HideCase> {};

TEST_P(HidingTheSelectedTab, SelectsItsNeighbourInUse)
{
    use(GetParam().inUse);
    table->selectTab(GetParam().hidden);
    // Drops the entry made by selecting the tab, so what remains comes from hiding it.
    selections.clear();
    table->setInUse(GetParam().hidden, false);
    EXPECT_EQ(table->selectedTab(), GetParam().selected);
    EXPECT_EQ(selections, QList<int>{GetParam().selected}) << "a change that is not quiet runs once";
}

// With 1, 4 and 7 in use, hiding 1 passes over 2 and 3 to reach 4. With 3 and 6, nothing follows
// 6, so the search turns back and finds 3 before tab 0.
INSTANTIATE_TEST_SUITE_P(Table, HidingTheSelectedTab,
                         ::testing::Values(HideCase{"NextAfter", {2, 5}, 2, 5},
                                           HideCase{"SkipsTabsOutOfUse", {1, 4, 7}, 1, 4},
                                           HideCase{"LastBeforeAtTheEnd", {3, 6}, 6, 3},
                                           HideCase{"TabZeroWhenAlone", {7}, 7, 0}),
                         [](const auto &info) { return info.param.name; });

// Hiding tab 2 still moves the selection, to 1 as nothing in use follows, but the quiet change is
// not reported later when the guard ends. Selecting tab 0 twice afterwards is reported once.
TEST_F(Table, QuietChangesAndRepeatedSelectionsMakeNothingCurrent)
{
    use({1, 2});
    {
        DocumentTable::QuietChanges quiet(*table);
        table->selectTab(2);
        table->setInUse(2, false);
    }
    EXPECT_EQ(table->selectedTab(), 1);
    EXPECT_TRUE(selections.isEmpty());
    table->selectTab(0);
    table->selectTab(0);
    EXPECT_EQ(selections, QList<int>{0});
}

// Taking tab 0 out of use is ignored, so there is always a tab to fall back on. Buffer 4 holds a
// change from the start, yet it counts only once its tab is in use, with no further edit.
TEST_F(Table, TabZeroStaysInUseAndOnlyTabsInUseCountAsModified)
{
    table->setInUse(0, false);
    EXPECT_TRUE(table->inUse(0));
    editors[0].SetText(QStringLiteral("a"));
    editors[4].SetText(QStringLiteral("b"));
    EXPECT_TRUE(table->isModified(0));
    EXPECT_FALSE(table->isModified(4));
    use({4});
    EXPECT_TRUE(table->isModified(4));
}

// With 0, 2 and 6 in use, going forward from 6 wraps to 0 and going back from 0 wraps to 6. When
// tab 0 is alone the search comes back to where it began.
TEST_F(Table, NextInUseWrapsRoundInBothDirections)
{
    use({2, 6});
    EXPECT_EQ(table->nextInUse(6, 1), 0);
    EXPECT_EQ(table->nextInUse(0, -1), 6);
    EXPECT_EQ(table->nextInUse(2, 1), 6);
    DocumentTable::QuietChanges quiet(*table);
    table->setInUse(2, false);
    table->setInUse(6, false);
    EXPECT_EQ(table->nextInUse(0, 1), 0);
}

// The current document that macros and the tools below the window read is the table's own: naming
// another file leaves every row as it was, and a mode outside the modes is a fault that changes nothing.
TEST_F(Table, TheCurrentDocumentLeavesTheRowsAlone)
{
    table->setPath(0, QStringLiteral("/x/zero"));
    table->setPath(1, QStringLiteral("/x/one"));
    CurrentDocument &current = *table;
    // Folder and name are joined as given, so the folder brings its own closing slash.
    current.setCurrentFile(QStringLiteral("/docs/"), QStringLiteral("a.conf"));
    EXPECT_EQ(current.currentPath(), QStringLiteral("/docs/a.conf"));
    EXPECT_EQ(table->row(0).FileName, QStringLiteral("/x/zero"));
    EXPECT_EQ(table->row(1).FileName, QStringLiteral("/x/one"));

    // Collects the failed soft assertions so they can be counted, and has to exist before the
    // faulty call.
    SoftAssertLog log;
    table->setCurrentMode(Sounds);
    // DocumentModeCount is one past the last mode: the call is refused, Sounds stays, and one
    // failure is logged.
    table->setCurrentMode(DocumentMode(DocumentModeCount));
    EXPECT_EQ(current.currentMode(), Sounds);
    EXPECT_EQ(table->row(0).Mode, Text);
    EXPECT_EQ(log.failures.size(), 1);
}

// TabCount is the first number past the end and -1 lies before the start. Both calls still take
// effect, on tab 0, and each logs one failure.
TEST_F(Table, ATabNumberOutsideTheTableIsAFaultReadAsTabZero)
{
    SoftAssertLog log;
    table->setCaption(TabCount, QStringLiteral("beyond"));
    table->setCurrentTab(-1);
    EXPECT_EQ(table->currentTab(), 0);
    EXPECT_EQ(table->caption(0), QStringLiteral("beyond"));
    EXPECT_EQ(log.failures.size(), 2);
}

}
