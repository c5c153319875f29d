// The zip wait window runs its one operation by itself and records the result.
#include "ScriptedMessages.h"
#include "ZipFixture.h"
#include "AppGlobals.h"
#include "frmZip.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs the wait window against a temporary folder, once zipping a small folder and once unzipping
// an archive that isn't there. The mode and paths are set first; exec() then does the work without
// any input and leaves the outcome in ZipSucceeded of the AppGlobals given to the window.
TEST(frmZip, ZipsShowingItsMessageThenClosesWithTheResult)
{
    QTemporaryDir work;
    QDir(work.path()).mkpath("Series");
    QFile file(work.path() + "/Series/a.level");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("level");
    file.close();
    AppGlobals g;
    frmZip window(g);
    window.setZmode(0);
    window.setZfile(work.path() + "/Series");
    window.setZZip(work.path() + "/Series.levzip");
    ASSERT_NE(window.findChild<QTimer *>("tmrStart"), nullptr);
    QString shownText;
    // Fires inside exec(), so the label is read while the window is running.
    QTimer::singleShot(0, [&] { shownText = window.findChild<QLabel *>("lblZip")->text(); });
    EXPECT_EQ(window.exec(), QDialog::Accepted);
    EXPECT_EQ(shownText, "Zipping files, please wait..........");
    EXPECT_TRUE(g.ZipSucceeded);
    EXPECT_EQ(ReadZipFixture(work.path() + "/Series.levzip").size(), 2u);  // "series/" and its level
}

TEST(frmZip, UnzipOfAMissingArchiveRecordsFailure)
{
    QTemporaryDir work;
    AppGlobals g;
    // Starts as true, so the false at the end must have been written by the window.
    g.ZipSucceeded = true;
    frmZip window(g);
    window.setZmode(1);
    window.setZfile("levels\\");
    window.setZZip(work.path() + "/gone.levzip");
    window.setZDest(work.path());
    window.exec();
    EXPECT_EQ(window.findChild<QLabel *>("lblZip")->text(), "Unzipping files, please wait..........");
    EXPECT_FALSE(g.ZipSucceeded);
}

}
