// The choice dialog driven as a person does: the list and its popup menu, the element picker and the
// zip tree, each answering through Choose.
#include "AppGlobals.h"
#include "MacroChoice.h"
#include "ModalSteps.h"
#include "TempTree.h"
#include "ZipFixture.h"
#include "frmMacroMulti.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

namespace {

// The click goes to the viewport because visualItemRect answers in viewport coordinates. The row
// has to exist and be in view, since nothing scrolls to it first.
void clickRow(QListWidget *list, int row, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(list->viewport(), button, {}, list->visualItemRect(list->item(row)).center());
}

// Keeps the row order, so a single comparison checks the count, the order and the wording of a
// list at once.
QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

// Fields not set here keep their defaults; zipRequest builds on this and adds the listing that
// mode 5 needs.
MacroChoiceRequest request(int mode, const QString &title, const QStringList &items = {})
{
    MacroChoiceRequest r;
    r.mode = mode;
    r.title = title;
    r.items = items;
    return r;
}

// Button 1 is OK and button 0 is Cancel, as the clicks in the cases below use them.
bool okEnabled(const frmMacroMulti &dialog)
{
    return dialog.CmdOKCancel(1)->isEnabled();
}

// --- Mode 0: the list ---

const QStringList listItems{QStringLiteral("alpha"), QStringLiteral("two words here"), QStringLiteral("gamma")};

// One run of the list page: the steps act on the open dialog, and the last three fields are what
// Choose must answer afterwards. The number counts from 1, so row 0 answers 1, and 0 stands for no
// choice.
struct ListCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits without blanks.
    const char *name;
    std::function<void(frmMacroMulti &)> steps;
    const char *messageResult;
    const char *choice;
    int number;
};

class ListMode : public testing::TestWithParam<ListCase> {};

TEST_P(ListMode, AnswersTheChosenTextAndNumberOrCancel)
{
    // The steps have to be handed over before Choose is called, because Choose returns only when
    // the dialog is done.
    OnModal<frmMacroMulti>([](frmMacroMulti &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Pick one"));
        EXPECT_EQ(texts(dialog.lstAsk()), listItems);
        // No row is chosen when the dialog opens, so OK must still be disabled.
        EXPECT_FALSE(okEnabled(dialog));
        GetParam().steps(dialog);
    });
    const MacroChoiceResult result = frmMacroMulti::Choose(request(0, QStringLiteral("Pick one"), listItems), nullptr);
    EXPECT_EQ(result.messageResult, QLatin1String(GetParam().messageResult));
    EXPECT_EQ(result.choice, QLatin1String(GetParam().choice));
    EXPECT_EQ(result.number, GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(
    ChoiceDialog, ListMode,
    testing::Values(
        ListCase{"OkOnAClickedTextWithBlanks",
                 [](frmMacroMulti &d) {
                     // Row 1 is "two words here". The answer carries number 2 and has each blank
                     // replaced by a bar, giving "two|words|here".
                     clickRow(d.lstAsk(), 1);
                     EXPECT_TRUE(okEnabled(d));
                     QTest::mouseClick(d.CmdOKCancel(1), Qt::LeftButton);
                 },
                 "ok", "two|words|here", 2},
        ListCase{"DoubleClickChoosesLikeOk",
                 [](frmMacroMulti &d) {
                     // Through the window system, which makes the press and release pairs of a double click.
                     QWidget *view = d.lstAsk()->viewport();
                     // The window handle expects a position inside the dialog, so the row's centre
                     // is mapped from the viewport up to it. Row 2 answers as number 3, without a
                     // click on OK.
                     QTest::mouseDClick(d.windowHandle(), Qt::LeftButton, {},
                                        view->mapTo(&d, d.lstAsk()->visualItemRect(d.lstAsk()->item(2)).center()));
                 },
                 "ok", "gamma", 3},
        ListCase{"CancelAfterAClickKeepsNoChoice",
                 [](frmMacroMulti &d) {
                     // The row is really selected before Cancel, which shows that a selection
                     // alone must not leak into the answer: the text stays empty and the number 0.
                     clickRow(d.lstAsk(), 0);
                     QTest::mouseClick(d.CmdOKCancel(0), Qt::LeftButton);
                 },
                 "cancel", "", 0},
        ListCase{"EnterWithoutAChoiceDoesNothingUntilCancel",
                 [](frmMacroMulti &d) {
                     // With OK disabled, Return must neither accept nor close the dialog, hence
                     // the look at its visibility straight after the key.
                     QTest::keyClick(&d, Qt::Key_Return);
                     EXPECT_TRUE(d.isVisible());
                 },
                 "cancel", "", 0}),
    [](const testing::TestParamInfo<ListCase> &info) { return info.param.name; });

TEST(ChoiceDialog, StandsInTheMiddleOfItsScreen)
{
    OnModal<frmMacroMulti>([](frmMacroMulti &dialog) {
        const QRect screen = dialog.screen()->geometry();
        // One pixel of difference is allowed because halving whole numbers rounds. A window 300
        // wide on a screen 801 wide starts at 250 and has its centre at 399, while the screen has
        // its centre at 400.
        EXPECT_LE(std::abs(dialog.frameGeometry().center().x() - screen.center().x()), 1);
        EXPECT_LE(std::abs(dialog.frameGeometry().center().y() - screen.center().y()), 1);
    });
    frmMacroMulti::Choose(request(0, QStringLiteral("list"), listItems), nullptr);
}

// --- Mode 0: the popup menu ---

QMenu *openPopup()
{
    // Null when no popup is open, and also when the open popup is not a menu, so callers check the
    // result before using it.
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

bool anyChoiceDialogVisible()
{
    // Qt lists hidden top level windows too, so the class alone is not enough and visibility is
    // asked as well.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<frmMacroMulti *>(top) && top->isVisible())
            return true;
    }
    return false;
}

TEST(ChoiceDialog, PopupTitleInAnyCaseShowsAMenuOfCutCaptionsAndAnswersTheWholeText)
{
    const QString longText = QStringLiteral("a third text that runs well past thirty characters");
    QStringList captions;
    // Starts as true so that the check at the end fails if the timer's steps never get to run.
    bool dialogSeen = true;
    // The timer is queued before Choose and fires while the menu is open and Choose is still
    // waiting. The locals captured by reference are therefore still alive.
    QTimer::singleShot(0, [&] {
        QMenu *menu = openPopup();
        // A failed ASSERT leaves only this lambda, not the test, so the expectations after Choose
        // are still checked.
        ASSERT_NE(menu, nullptr);
        dialogSeen = anyChoiceDialogVisible();
        for (const QAction *item : menu->actions())
            captions.append(item->text());
        // Index 2 is the third entry, the long one, which must come back as number 3.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(2)).center());
    });
    const MacroChoiceResult result = frmMacroMulti::Choose(
        request(0, QStringLiteral("PopUP"), {QStringLiteral("one"), QStringLiteral("two"), longText}), nullptr);

    EXPECT_FALSE(dialogSeen);
    // Only the caption is cut: the long text shows as "a third text that runs well pa", its first
    // 30 characters. The answer holds the whole text, and its blanks stay blanks, unlike the bars
    // the list answers with.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("one"), QStringLiteral("two"), longText.left(30)}));
    EXPECT_EQ(result.number, 3);
    EXPECT_EQ(result.choice, longText);
    EXPECT_EQ(result.messageResult, QString());
}

TEST(ChoiceDialog, PopupChosenByKeysOrClosedWithoutAChoice)
{
    const QStringList items{QStringLiteral("first item"), QStringLiteral("second item")};
    QTimer::singleShot(0, [] {
        ASSERT_NE(openPopup(), nullptr);
        // The first Down highlights the first entry and the second Down moves on to the second, so
        // Return answers number 2.
        QTest::keyClick(openPopup(), Qt::Key_Down);
        QTest::keyClick(openPopup(), Qt::Key_Down);
        QTest::keyClick(openPopup(), Qt::Key_Return);
    });
    const MacroChoiceResult chosen = frmMacroMulti::Choose(request(0, QStringLiteral("popup"), items), nullptr);
    EXPECT_EQ(chosen.number, 2);
    EXPECT_EQ(chosen.choice, QStringLiteral("second item"));

    // Queued only after the first Choose has returned, so that Escape meets the second menu and
    // not the first.
    QTimer::singleShot(0, [] {
        ASSERT_NE(openPopup(), nullptr);
        QTest::keyClick(openPopup(), Qt::Key_Escape);
    });
    const MacroChoiceResult closed = frmMacroMulti::Choose(request(0, QStringLiteral("popup"), items), nullptr);
    // messageResult is empty after a choice from the menu as well, so it is the number 0 that
    // tells a closed menu from a chosen entry.
    EXPECT_EQ(closed.number, 0);
    EXPECT_EQ(closed.messageResult, QString());
}

// --- Modes 1, 3, 4: the element picker ---

// Entry 0 of each keyword list stays empty; the first four actions are the directions.
ModeKeywords graphicsKeywords()
{
    ModeKeywords graphics;
    graphics.Lists[ElementList] = {QString(), QStringLiteral("yamyam"), QStringLiteral("emc wall"),
                                   QStringLiteral("rock")};
    // The position decides the list a word appears in: entries 1 to 4 go to the directions, and
    // those from "moving" on go to the actions.
    graphics.Lists[ActionList] = {QString(), QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("up"),
                                  QStringLiteral("down"), QStringLiteral("moving"), QStringLiteral("falling")};
    return graphics;
}

TEST(ElementPicker, PreviewJoinsTheChosenPartsInOrderAndARightClickClearsAList)
{
    const ModeKeywords graphics = graphicsKeywords();
    OnModal<frmMacroMulti>([](frmMacroMulti &d) {
        // List 0 holds elements, list 1 actions and list 2 directions. The empty entry 0 of the
        // keywords must not show up as a blank row.
        EXPECT_EQ(texts(d.lstElements(0)), (QStringList{"yamyam", "emc wall", "rock"}));
        EXPECT_EQ(texts(d.lstElements(1)), (QStringList{"moving", "falling"}));
        EXPECT_EQ(texts(d.lstElements(2)), (QStringList{"left", "right", "up", "down"}));
        EXPECT_FALSE(okEnabled(d));

        // One part from any of the lists is enough to enable OK; the other two may stay empty.
        clickRow(d.lstElements(1), 0);
        EXPECT_EQ(d.txtPreview()->text(), QStringLiteral("moving"));
        EXPECT_TRUE(okEnabled(d));
        // The direction is clicked before the element on purpose. The preview must still read
        // element, action, direction, whatever the order of the clicks.
        clickRow(d.lstElements(2), 3);
        clickRow(d.lstElements(0), 1);
        EXPECT_EQ(d.txtPreview()->text(), QStringLiteral("emc wall.moving.down"));

        // The right click lands on "falling" while "moving" is the chosen row, so it must clear
        // the list and not select the row under the pointer. The preview closes the gap with a
        // single dot.
        clickRow(d.lstElements(1), 1, Qt::RightButton);
        EXPECT_EQ(d.txtPreview()->text(), QStringLiteral("emc wall.down"));
        EXPECT_TRUE(d.lstElements(1)->selectedItems().isEmpty());
        // With the last two parts cleared as well, the picker must be back where it started: an
        // empty preview and OK disabled.
        clickRow(d.lstElements(0), 1, Qt::RightButton);
        clickRow(d.lstElements(2), 0, Qt::RightButton);
        EXPECT_EQ(d.txtPreview()->text(), QString());
        EXPECT_FALSE(okEnabled(d));

        // Chooses "emc wall" and "right" with no action. The pick comes back as "emc|wall.right",
        // with a bar for the blank that the preview shows unchanged.
        clickRow(d.lstElements(0), 1);
        clickRow(d.lstElements(2), 1);
        QTest::mouseClick(d.CmdOKCancel(1), Qt::LeftButton);
    });
    const MacroChoiceResult result = frmMacroMulti::Choose(request(1, QStringLiteral("pick")), nullptr, graphics);
    EXPECT_EQ(result.messageResult, QStringLiteral("ok"));
    EXPECT_EQ(result.pick, QStringLiteral("emc|wall.right"));
}

TEST(ElementPicker, CancelAnswersNoPick)
{
    const ModeKeywords graphics = graphicsKeywords();
    OnModal<frmMacroMulti>([](frmMacroMulti &d) {
        // An element is chosen first, so the empty pick below comes from Cancel and not from a
        // lack of choice.
        clickRow(d.lstElements(0), 0);
        QTest::mouseClick(d.CmdOKCancel(0), Qt::LeftButton);
    });
    const MacroChoiceResult result = frmMacroMulti::Choose(request(1, QStringLiteral("pick")), nullptr, graphics);
    EXPECT_EQ(result.messageResult, QStringLiteral("cancel"));
    EXPECT_EQ(result.pick, QString());
}

// Mode 3 keeps the element list alone; mode 4 puts action and direction where the elements stand.
TEST(ElementPicker, ModesThreeAndFourShowTheirListsAcrossTheWindow)
{
    const ModeKeywords graphics = graphicsKeywords();
    int elementColumn = -1;
    // Mode 1 is opened just to measure the left edge of the element list inside the dialog; the
    // mode 4 steps compare against it.
    OnModal<frmMacroMulti>([&](frmMacroMulti &d) { elementColumn = d.lstElements(0)->mapTo(&d, QPoint()).x(); });
    frmMacroMulti::Choose(request(1, QStringLiteral("all")), nullptr, graphics);

    OnModal<frmMacroMulti>([](frmMacroMulti &d) {
        EXPECT_TRUE(d.lstElements(0)->isVisible());
        for (int i : {1, 2}) {
            EXPECT_FALSE(d.lstElements(i)->isVisible());
            EXPECT_FALSE(d.lblElements(i)->isVisible());
        }
        // The list that remains has to spread into the room of the hidden ones, so it must take
        // more than three quarters of the window.
        EXPECT_GT(d.lstElements(0)->width(), d.width() * 3 / 4);
    });
    frmMacroMulti::Choose(request(3, QStringLiteral("elements")), nullptr, graphics);

    OnModal<frmMacroMulti>([&](frmMacroMulti &d) {
        EXPECT_FALSE(d.lstElements(0)->isVisible());
        EXPECT_FALSE(d.lblElements(0)->isVisible());
        for (int i : {1, 2}) {
            EXPECT_TRUE(d.lstElements(i)->isVisible());
            // Both lists start at the same left edge and each is wider than three quarters of the
            // window, so they cannot stand side by side.
            EXPECT_EQ(d.lstElements(i)->mapTo(&d, QPoint()).x(), elementColumn);
            EXPECT_GT(d.lstElements(i)->width(), d.width() * 3 / 4);
        }
        // Picks "up" and then "falling". With no element the preview is "falling.up", with no dot
        // in front.
        clickRow(d.lstElements(2), 2);
        clickRow(d.lstElements(1), 1);
        EXPECT_EQ(d.txtPreview()->text(), QStringLiteral("falling.up"));
    });
    frmMacroMulti::Choose(request(4, QStringLiteral("actions")), nullptr, graphics);
}

TEST(ChoiceDialog, ModesWithoutAPageAnswerCancelWithoutShowing)
{
    for (int mode : {2, 6, -1}) {
        bool shown = false;
        // Should a dialog appear after all, this notes it and rejects it, so that Choose returns
        // and the test fails instead of hanging.
        QTimer::singleShot(0, [&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (auto *dialog = qobject_cast<frmMacroMulti *>(top); dialog && dialog->isVisible()) {
                    shown = true;
                    dialog->reject();
                }
            }
        });
        EXPECT_EQ(frmMacroMulti::Choose(request(mode, QStringLiteral("x")), nullptr).messageResult,
                  QStringLiteral("cancel"));
        // Choose may return without having run the queued timer. It has to fire here, while the
        // variable it refers to still exists and before the next mode is tried.
        QApplication::processEvents();
        EXPECT_FALSE(shown) << mode;
    }
}

// --- Mode 5: the zip tree ---

QTreeWidgetItem *topNode(const QTreeWidget *tree, const QString &text)
{
    // Looks at the top level only and compares the exact case. The tests ask for lower case names
    // because the tree shows "Graphics/" as "graphics".
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(0) == text)
            return tree->topLevelItem(i);
    }
    return nullptr;
}

QTreeWidgetItem *childNode(const QTreeWidgetItem *node, const QString &text)
{
    // A null node is accepted and yields null, so lookups can be nested: a missing folder ends in
    // a failed check for the node, not in a crash.
    for (int i = 0; node && i < node->childCount(); ++i) {
        if (node->child(i)->text(0) == text)
            return node->child(i);
    }
    return nullptr;
}

int picture(const QTreeWidgetItem *node)
{
    // The tests expect 1 for a folder and 2 for a file. A node without the data gives 0, which
    // matches neither.
    return node->data(0, frmMacroMulti::ZipPictureRole).toInt();
}

// A click on a node as the tree shows it; a collapsed folder above is opened with the Right key first.
void clickNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    // The recursion opens the folders from the top down, as a node under a collapsed folder has no
    // place on screen to click. Clicking the parent makes it current, so the Right key expands
    // that one. For "graphics\sub\deep.png" it opens graphics, then sub, and then clicks the file.
    if (node->parent() && !node->parent()->isExpanded()) {
        clickNode(tree, node->parent());
        QTest::keyClick(tree, Qt::Key_Right);
    }
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

MacroChoiceRequest zipRequest(const QStringList &listing)
{
    MacroChoiceRequest r = request(5, QStringLiteral("Archive"));
    r.zipListing = listing;
    return r;
}

TEST(ZipTree, FoldersAndFilesFromTheListingWithTheirPicturesAndPaths)
{
    // Folders missing from the listing, a repeated path, a folder named with a "." and a file without one.
    const QStringList listing{"Graphics/",     "Graphics/Hero.pcx", "levels/set1/Level.lvl", "Graphics/Hero.pcx",
                              "levels/set1/", "docs.old/",         "README",                ""};
    OnModal<frmMacroMulti>([](frmMacroMulti &d) {
        QTreeWidget *tree = d.lstZipTree();
        // The four are graphics, levels, docs.old and readme. The folder levels exists only as
        // part of longer paths, and the empty last entry must not add a node.
        EXPECT_EQ(tree->topLevelItemCount(), 4);
        QTreeWidgetItem *graphics = topNode(tree, QStringLiteral("graphics"));
        ASSERT_NE(graphics, nullptr);
        // The listing names Hero.pcx twice, yet the folder may show it only once.
        ASSERT_EQ(graphics->childCount(), 1);
        QTreeWidgetItem *hero = childNode(graphics, QStringLiteral("hero.pcx"));
        QTreeWidgetItem *set1 = childNode(topNode(tree, QStringLiteral("levels")), QStringLiteral("set1"));
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(set1, nullptr);
        ASSERT_NE(childNode(set1, QStringLiteral("level.lvl")), nullptr);
        EXPECT_EQ(picture(graphics), 1);
        EXPECT_EQ(picture(hero), 2);
        EXPECT_EQ(picture(set1), 1);
        // A dot in the name does not make a file: "docs.old/" counts as a folder for its closing
        // slash, and README as a file without any extension.
        EXPECT_EQ(picture(topNode(tree, QStringLiteral("docs.old"))), 1);
        EXPECT_EQ(picture(topNode(tree, QStringLiteral("readme"))), 2);
        EXPECT_FALSE(okEnabled(d));

        // The paths expected in the text field are lower case with backslashes, and a folder's
        // path ends in one. The file hero comes last because OK answers the node clicked last.
        const struct {
            QTreeWidgetItem *node;
            const char *path;
        } clicks[] = {{graphics, "graphics\\"},
                      {childNode(set1, QStringLiteral("level.lvl")), "levels\\set1\\level.lvl"},
                      {topNode(tree, QStringLiteral("docs.old")), "docs.old\\"},
                      {topNode(tree, QStringLiteral("readme")), "readme"},
                      {hero, "graphics\\hero.pcx"}};
        for (const auto &click : clicks) {
            clickNode(tree, click.node);
            EXPECT_EQ(d.txtZipFile()->text(), QLatin1String(click.path));
        }
        EXPECT_TRUE(okEnabled(d));
        QTest::mouseClick(d.CmdOKCancel(1), Qt::LeftButton);
    });
    const MacroChoiceResult result = frmMacroMulti::Choose(zipRequest(listing), nullptr);
    EXPECT_EQ(result.messageResult, QStringLiteral("ok"));
    EXPECT_EQ(result.zipChoice, QStringLiteral("graphics\\hero.pcx"));
}

TEST(ZipTree, AnArchiveWithoutFolderEntriesListsInMemoryIntoANestedTree)
{
    TempTree folder;
    const QString archive = folder.at(QStringLiteral("set.levzip"));
    ASSERT_TRUE(WriteZipFixture(archive, {{QStringLiteral("Graphics/Hero.pcx"), "pcx"},
                                          {QStringLiteral("Graphics/Sub/Deep.png"), "png"},
                                          {QStringLiteral("levels.conf"), "conf"}}));
    // The globals exist only inside this lambda, so the request has to be complete in itself by
    // the time the dialog uses it.
    const std::optional<MacroChoiceRequest> zip = [&] {
        AppGlobals g;
        return Macro::ZipTreeRequest(g, archive, QStringLiteral("Levels"));
    }();
    ASSERT_TRUE(zip.has_value());
    EXPECT_EQ(zip->mode, 5);
    // The archive must still be the only entry in its folder, which shows that listing it unpacked
    // nothing beside it.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries) == QStringList{"set.levzip"});

    OnModal<frmMacroMulti>([](frmMacroMulti &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Levels"));
        QTreeWidgetItem *graphics = topNode(d.lstZipTree(), QStringLiteral("graphics"));
        // The archive holds three files and no folder entries, so graphics and sub must be built
        // from the path "Graphics/Sub/Deep.png" alone.
        QTreeWidgetItem *deep = childNode(childNode(graphics, QStringLiteral("sub")), QStringLiteral("deep.png"));
        ASSERT_NE(deep, nullptr);
        clickNode(d.lstZipTree(), deep);
        EXPECT_EQ(d.txtZipFile()->text(), QStringLiteral("graphics\\sub\\deep.png"));
        // A second choice replaces the first, so OK answers hero.pcx and not deep.png.
        clickNode(d.lstZipTree(), childNode(graphics, QStringLiteral("hero.pcx")));
        QTest::mouseClick(d.CmdOKCancel(1), Qt::LeftButton);
    });
    EXPECT_EQ(frmMacroMulti::Choose(*zip, nullptr).zipChoice, QStringLiteral("graphics\\hero.pcx"));

    AppGlobals g;
    // A missing file and a file that is no archive both give no request at all, so a caller has to
    // test the result before passing it to Choose.
    EXPECT_FALSE(Macro::ZipTreeRequest(g, folder.at(QStringLiteral("missing.zip")), QString()).has_value());
    folder.write(QStringLiteral("damaged.zip"), "not an archive");
    EXPECT_FALSE(Macro::ZipTreeRequest(g, folder.at(QStringLiteral("damaged.zip")), QString()).has_value());
}

}
