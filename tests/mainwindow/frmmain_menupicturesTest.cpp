// The menu pictures: attached at activation while [Misc] "MenuIcons" is 1, with the title strips
// marked; never taken away during the run.
#include "MenuStrip.h"
#include "TestProgramFolder.h"
#include "ToolbarArt.h"
#include "a_Settings.h"
#include "AppGlobals.h"
#include "frmmain.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// The gradient bands a menu shows, once deleted ones are gone.
int bandsIn(QMenu *menu)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return int(menu->findChildren<QWidget *>(QStringLiteral("titleStripBand"), Qt::FindDirectChildrenOnly).size());
}

const CommandId strips[] = {Cmd::mnuFileStrip, Cmd::mnuNewStrip, Cmd::mnuEditStrip, Cmd::mnuFindStrip, Cmd::mnuViewStrip,
                              Cmd::mnuRnDStrip, Cmd::mnuExtractStrip, Cmd::mnuExtraStrip, Cmd::mnuHelpStrip};

class MenuPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        g.AppFolder = folder.path();
        g.DataFolder = folder.dataPath();
        window = std::make_unique<frmmain>(g);
    }
    void setMenuIcons(const char *value)
    {
        QByteArray ini = folder.read(QStringLiteral("data/user.ini"));
        ini.replace("MenuIcons=1\n", value ? "MenuIcons=" + QByteArray(value) + '\n' : QByteArray());
        folder.write(QStringLiteral("data/user.ini"), ini);
    }
    QAction *item(CommandId name) const { return window->action(name); }
    int bands(CommandId strip) const { return bandsIn(qobject_cast<QMenu *>(item(strip)->parent())); }
    // Any item of the menus with a picture, or a strip marked.
    // In the menus of the menu bar; a toolbar's overflow menu shows its buttons' pictures whatever the
    // setting.
    bool anyMenuPicture() const
    {
        for (QMenu *menu : window->findChildren<QMenu *>()) {
            if (qobject_cast<QToolBar *>(menu->parent()) || (menu->parent() && qobject_cast<QToolBar *>(menu->parent()->parent())))
                continue;
            for (QAction *entry : menu->actions())
                if (!entry->icon().isNull() || IsTitleStrip(entry))
                    return true;
        }
        return false;
    }

    TestProgramFolder folder;
    AppGlobals g;
    std::unique_ptr<frmmain> window;
};

TEST_F(MenuPictures, GivesTheListedItemsTheirPicturesAndMarksEveryTitleStrip)
{
    window->Form_Activate();
    EXPECT_EQ(g.MenuIconsSetting, 1);
    EXPECT_EQ(item(Cmd::mnuNew)->icon().cacheKey(), ButtonFacePicture(4).cacheKey());
    EXPECT_EQ(item(Cmd::mnuNewText)->icon().cacheKey(), ModeIcon(Text).cacheKey());
    EXPECT_EQ(item(Cmd::mnuCutAppend)->icon().cacheKey(), ButtonFacePicture(56).cacheKey());
    EXPECT_EQ(item(Cmd::mnuRNDlevMan)->icon().cacheKey(), ButtonFacePicture(58).cacheKey());
    EXPECT_EQ(item(Cmd::mnuHelpView)->icon().cacheKey(), ButtonFacePicture(54).cacheKey());
    // The Extract items show the pictures of the New items of the same modes.
    const CommandId sameMode[6][2] = {{Cmd::mnuRndExtract_1, Cmd::mnuNewGraphics}, {Cmd::mnuRndExtract_2, Cmd::mnuNewSound},
                                  {Cmd::mnuRndExtract_3, Cmd::mnuNewMusic},    {Cmd::mnuRndExtract_4, Cmd::mnuNewHelptext},
                                  {Cmd::mnuRndExtract_5, Cmd::mnuNewhelpanim}, {Cmd::mnuRndExtract_6, Cmd::mnuNewEditorSet}};
    for (const auto &[extract, fresh] : sameMode) {
        EXPECT_FALSE(item(extract)->icon().isNull()) << extract.name().data();
        EXPECT_EQ(item(extract)->icon().cacheKey(), item(fresh)->icon().cacheKey()) << extract.name().data();
    }
    for (CommandId plain : {Cmd::mnuViewLineNums, Cmd::mnuViewSpaces, Cmd::mnuViewColours, Cmd::mnuSuperTab, Cmd::mnuHelpAbout})
        EXPECT_TRUE(item(plain)->icon().isNull()) << plain.name().data();
    for (CommandId strip : strips) {
        EXPECT_TRUE(IsTitleStrip(item(strip))) << strip.name().data();
        // Its menu shows it as a band of its own.
        EXPECT_EQ(bands(strip), 1) << strip.name().data();
        EXPECT_TRUE(item(strip)->icon().isNull()) << strip.name().data();
    }
    // Every picture item of the File, Edit and Find menus has one.
    for (CommandId menu : {Cmd::mnuFile, Cmd::mnuEdit, Cmd::mnuSearch}) {
        for (QAction *entry : window->menu(menu)->actions()) {
            if (!entry->isSeparator() && !IsTitleStrip(entry)) {
                EXPECT_FALSE(entry->icon().isNull()) << entry->objectName().toStdString();
            }
        }
    }

    // A second activation changes nothing.
    const qint64 key = item(Cmd::mnuOpen)->icon().cacheKey();
    window->Form_Activate();
    EXPECT_EQ(item(Cmd::mnuOpen)->icon().cacheKey(), key);
    EXPECT_EQ(bands(Cmd::mnuFileStrip), 1);
}

struct SettingRow {
    const char *name;
    const char *value;  // nullptr: the key is missing
    bool pictures;
};

void PrintTo(const SettingRow &row, std::ostream *os)
{
    *os << "MenuIcons=" << (row.value ? row.value : "(missing)");
}

class MenuPicturesSetting : public MenuPictures, public ::testing::WithParamInterface<SettingRow> {};

TEST_P(MenuPicturesSetting, AttachesPicturesOnlyWhenTheSettingIsOne)
{
    setMenuIcons(GetParam().value);
    window->Form_Activate();
    EXPECT_EQ(anyMenuPicture(), GetParam().pictures);
    EXPECT_EQ(g.MenuIconsSetting == 1, GetParam().pictures);
}

// A missing or non-numeric value reads as the shipped 1.
INSTANTIATE_TEST_SUITE_P(Values, MenuPicturesSetting,
                         ::testing::Values(SettingRow{"Zero", "0", false}, SettingRow{"Two", "2", false},
                                           SettingRow{"One", "1", true}, SettingRow{"Missing", nullptr, true},
                                           SettingRow{"NotANumber", "yes", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MenuPictures, SwitchedOnTheyComeAtTheNextActivationSwitchedOffTheyStay)
{
    setMenuIcons("0");
    window->Form_Activate();
    EXPECT_FALSE(anyMenuPicture());
    ASSERT_TRUE(WriteUserIni(g, g, QStringLiteral("1"), QStringLiteral("Misc"), QStringLiteral("MenuIcons")));
    window->Form_Activate();
    EXPECT_TRUE(anyMenuPicture());
    ASSERT_TRUE(WriteUserIni(g, g, QStringLiteral("0"), QStringLiteral("Misc"), QStringLiteral("MenuIcons")));
    window->Form_Activate();
    EXPECT_EQ(g.MenuIconsSetting, 0);
    EXPECT_FALSE(item(Cmd::mnuSelectAll)->icon().isNull());
    EXPECT_TRUE(IsTitleStrip(item(Cmd::mnuEditStrip)));
}

TEST(MenuStrip, AMarkedStripStaysInPlaceAndUnmarkedIsAPlainItemAgain)
{
    QMenu menu;
    QAction *first = menu.addAction(QStringLiteral("first"));
    auto *strip = new MenuStripAction(QStringLiteral("Strip"), &menu);
    menu.addAction(strip);
    QAction *last = menu.addAction(QStringLiteral("last"));
    MarkTitleStrip(strip, true);
    EXPECT_EQ(menu.actions(), (QList<QAction *>{first, strip, last}));
    EXPECT_EQ(bandsIn(&menu), 1);
    MarkTitleStrip(strip, false);
    EXPECT_EQ(menu.actions(), (QList<QAction *>{first, strip, last}));
    EXPECT_EQ(bandsIn(&menu), 0);
    EXPECT_FALSE(IsTitleStrip(first));
    MarkTitleStrip(first, true);  // an ordinary item cannot be marked
    EXPECT_FALSE(IsTitleStrip(first));
}

// The pictures are painted when first shown, in the sizes 16, 24 and 32; a size between takes the
// next larger one scaled down, a disabled item the style's grey version.
TEST(ToolbarArt, PicturesComeInTheirThreeSizesAndGreyWhenDisabled)
{
    const QIcon pictures[] = {ToolbarIcon(QStringLiteral("save")), ButtonFacePicture(4), ModePicture(2), GotoPicture(12)};
    for (const QIcon &picture : pictures) {
        EXPECT_EQ(picture.availableSizes(), (QList<QSize>{{16, 16}, {24, 24}, {32, 32}}));
        for (const int side : {16, 20, 24, 32, 48}) {
            const QSize expected(qMin(side, 32), qMin(side, 32));
            EXPECT_EQ(picture.actualSize(QSize(side, side)), expected) << side;
            EXPECT_EQ(picture.pixmap(side, side).size(), expected) << side;
        }
        const QImage normal = picture.pixmap(16, 16).toImage();
        EXPECT_GT(normal.pixelColor(8, 8).alpha(), 0) << "painted";
        EXPECT_NE(picture.pixmap(QSize(16, 16), QIcon::Disabled).toImage(), normal);
    }
    EXPECT_TRUE(ToolbarIcon(QStringLiteral("no such button")).isNull());
}

}
