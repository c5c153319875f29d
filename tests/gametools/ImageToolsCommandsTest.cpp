// The image tools from the real main window: each Extra entry and toolbar button opens its window
// modally, the sheet maker only in the modes that allow it, and the program folder stays as it was.
#include "ActivatedMainWindow.h"
#include "EditorModes.h"
#include "ImageToolsCommands.h"
#include "ImageToolsTestSupport.h"
#include "ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Drives the image tools through an activated main window into which InstallImageToolsCommands has
// put the commands. The parameterised suite fires each menu action and its toolbar button in turn,
// lets a queued callback name and close the modal window, and compares the program folder's bytes
// from before and after. The second suite switches the editor mode and checks which commands stay
// enabled.
struct EntryCase {
    const char *name;
    CommandId menuEntry;
    const char *tag, *window;
};
void PrintTo(const EntryCase &c, std::ostream *os) { *os << c.name; }

class ImageToolEntries : public ::testing::TestWithParam<EntryCase>, protected ActivatedMainWindow {
protected:
    void SetUp() override
    {
        activate();
        InstallImageToolsCommands(*window, g);
    }
    ScriptedMessages box{1};
    ScriptedDialogs dialogs;
};

TEST_P(ImageToolEntries, OpenTheirWindowModallyAndLeaveTheProgramFolderAlone)
{
    const EntryCase &c = GetParam();
    const QMap<QString, QByteArray> before = FolderContents(g.AppFolder);
    for (QAction *trigger : {window->action(c.menuEntry),
                             window->toolbarButton(QStringLiteral("tbExtra"), QLatin1String(c.tag))}) {
        // A disabled QAction ignores trigger(), so the test stops here instead of reporting a
        // wrong window. No mode is set first: activate() has to leave one in which even the
        // palette maker is enabled.
        ASSERT_TRUE(trigger->isEnabled()) << c.name;
        QString opened;
        // Queued before the trigger, because trigger() returns only once the modal window has
        // closed; the callback runs inside that window's own event loop. If no modal window is up,
        // opened stays empty and the comparison below fails.
        QTimer::singleShot(0, [&opened] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened = modal->objectName();
                modal->close();
            }
        });
        trigger->trigger();
        EXPECT_EQ(opened, QLatin1String(c.window));
    }
    EXPECT_EQ(FolderContents(g.AppFolder), before);
}

INSTANTIATE_TEST_SUITE_P(Extra, ImageToolEntries, ::testing::Values(
    EntryCase{"PreviewPalette", Cmd::mnuRNDLevPal, "make_level_palette", "frmMakePreview"},
    EntryCase{"PcxLab", Cmd::mnuExtraPCXLab, "pcx_lab", "frmPCXLab"},
    EntryCase{"AviToBitmap", Cmd::mnuExtraAVI, "avi_to_bitmap", "frmAVI2BMP"}),
    [](const auto &info) { return std::string(info.param.name); });

class ImageToolModes : public ::testing::Test, protected ActivatedMainWindow {
protected:
    void SetUp() override
    {
        activate();
        InstallImageToolsCommands(*window, g);
    }
};

TEST_F(ImageToolModes, ThePaletteMakerFollowsTheGraphicsModeAndTheOthersStay)
{
    // Graphics comes twice, so the palette maker is expected off, on, off, off, on: it must also
    // come back after being disabled.
    for (const DocumentMode mode : {Text, Graphics, Sounds, EditorSetup, Graphics}) {
        SetEditorMode(*window, mode);
        EXPECT_EQ(window->action(Cmd::mnuRNDLevPal)->isEnabled(), mode == Graphics) << mode;
        EXPECT_EQ(window->toolbarButton(QStringLiteral("tbExtra"), QStringLiteral("make_level_palette"))->isEnabled(), mode == Graphics) << mode;
        EXPECT_TRUE(window->action(Cmd::mnuExtraPCXLab)->isEnabled()) << mode;
        EXPECT_TRUE(window->action(Cmd::mnuExtraAVI)->isEnabled()) << mode;
    }
}

}
