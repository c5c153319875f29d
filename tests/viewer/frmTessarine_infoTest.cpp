// The Info, Hex Dump and Envelopes tabs and the quick jump to the custom elements.
#include "HexDump.h"
#include "LevelFixtures.h"
#include "ViewerTestSupport.h"
#include "clsCRC.h"
#include "frmTessarine.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using namespace LevelFixtures;

// Opens levels built from a Plan and compares what the Info, Hex Dump and Envelopes tabs show with
// the bytes that were written. Helpers choose a tab by index or by a click on its caption, and the
// tab's widgets are then found by object name. HexTab prepares one level with an envelope text and
// a custom element for its tests. The last test moves to another level before these tabs are first
// chosen, so that text of the earlier level would be noticed.
QString infoLine(const QString &label, const QString &value)
{
    // "Emeralds Needed:" has 16 characters, so 13 blanks follow before the value.
    return label.leftJustified(29, u' ') + value;
}

// Chooses the Info tab and splits its text. Since each line is ended, the list has one empty entry
// more than there are lines. If the tab is already chosen, the index does not change and the text
// is read as it stands.
QStringList infoLines(frmTessarine &viewer)
{
    viewer.findChild<QTabWidget *>(QStringLiteral("sstab"))->setCurrentIndex(1);
    return viewer.findChild<QPlainTextEdit *>(QStringLiteral("txtInfo"))->toPlainText().split(u'\n');
}

// A click on the tab of that caption, as a person chooses it.
void clickTab(frmTessarine &viewer, const QString &caption)
{
    // Clicks through the tab bar instead of setting the index, so the viewer sees what a person's
    // click causes. An unknown caption clicks nothing.
    QTabBar *bar = viewer.findChild<QTabWidget *>(QStringLiteral("sstab"))->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i) == caption)
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
}

// Receives links in place of the system's handler. QDesktopServices calls the slot by its name,
// which needs Q_OBJECT and the moc file included at the end.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class InfoTab : public ::testing::Test {
protected:
    ViewerFixture fx;
};

TEST_F(InfoTab, HeaderValuesFileFactsAndTheRawNameFields)
{
    // Written before the viewer opens. The key is in small letters while the tab shows "Jo Smith",
    // so the link must be found whatever the capitals.
    fx.folder.write(QStringLiteral("data/links.ini"), "[Known Authors]\njo smith=mailto:jo@example.org\n");
    Plan plan;
    // The explicit length of 11 keeps the zero byte and the "ld" behind it, as when a shorter name
    // was written over a longer one.
    plan.caveName = QByteArray("big hole\0ld", 11);
    plan.author = QByteArray("jo smith\0xyz", 12);
    // Zero time and zero emeralds are shown as words, "Infinite" and "None".
    plan.time = 0;
    plan.count = 0;
    QByteArray bytes = Rnd20(plan);
    // Padded before the CRC is taken, which covers the whole file. 4292 / 1024 is 4.191, shown as
    // 4.19k.
    bytes += QByteArray(4292 - bytes.size(), 'x');  // 4,292 bytes in all
    fx.writeLevel(QStringLiteral("007.level"), bytes);
    auto viewer = fx.open(QStringLiteral("007.level"));
    ASSERT_TRUE(viewer);
    const QStringList lines = infoLines(*viewer);
    ASSERT_EQ(lines.size(), 22);  // 21 lines, each ended
    EXPECT_EQ(lines[0], infoLine(QStringLiteral("Cave Name:"), QStringLiteral("Big Hole")));
    EXPECT_EQ(lines[1], infoLine(QStringLiteral("Level Number:"), QStringLiteral("7")));
    EXPECT_EQ(lines[2], infoLine(QStringLiteral("Author:"), QStringLiteral("Jo Smith")));
    EXPECT_EQ(lines[3], infoLine(QStringLiteral("File Version:"), QStringLiteral("RND1")));
    // The cast keeps a sign out of the hexadecimal text.
    EXPECT_EQ(lines[4], infoLine(QStringLiteral("CRC:"), QString::number(quint32(clsCRC().CalculateBytes(bytes)), 16).toUpper()));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("Date Created:")));
    // The level was written a moment ago, so its age is zero days.
    EXPECT_EQ(lines[6], infoLine(QStringLiteral("Days Old:"), QStringLiteral("Born Today!")));
    EXPECT_EQ(lines[7], QString(29, u' '));
    EXPECT_EQ(lines[8], infoLine(QStringLiteral("Emeralds Needed:"), QStringLiteral("None")));
    EXPECT_EQ(lines[9], infoLine(QStringLiteral("Penguins To Rescue:"), QStringLiteral("None")));
    EXPECT_EQ(lines[12], infoLine(QStringLiteral("Cave Time\\Steps:"), QStringLiteral("Infinite")));
    EXPECT_EQ(lines[14], infoLine(QStringLiteral("Width:"), QStringLiteral("5")));
    EXPECT_EQ(lines[16], infoLine(QStringLiteral("Tiles:"), QStringLiteral("15")));
    // Either decimal sign is accepted, as it may follow the system's language.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Disk Size: +4292 bytes \\(4[.,]19k\\)$")).match(lines[17]).hasMatch())
        << lines[17].toStdString();
    // The raw field is 32 characters wide: 11 from the name, its zero byte shown as a dot, and 21
    // dots to fill it.
    EXPECT_EQ(lines[19], infoLine(QStringLiteral("Unscratched Cave Name:"), QStringLiteral("big hole.ld") + QString(21, u'.')));
    // Unlike the cave name, the author is not expected to show what followed its zero byte: 8
    // letters and 24 dots make 32.
    EXPECT_EQ(lines[20], infoLine(QStringLiteral("Unscratched Author:"), QStringLiteral("jo smith") + QString(24, u'.')));

    auto *link = viewer->findChild<QLineEdit *>(QStringLiteral("txtHyperLink"));
    EXPECT_TRUE(link->isVisibleTo(viewer.get()));
    EXPECT_EQ(link->text(), QStringLiteral("Jo Smith"));
    LinkCatcher catcher;
    // Keeps the test from starting a mail program. The handler is removed before the checks, so a
    // failed ASSERT cannot leave it pointing to a catcher that is gone.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
    viewer->txtHyperLink_Click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], QUrl(QStringLiteral("mailto:jo@example.org")));
}

TEST_F(InfoTab, LevelWithoutAnAuthorFieldAndCountsOfTheMap)
{
    Plan plan;
    // Two cells of 47 give the 2 lamps; 111 and 67 occur once each and give the single penguin and
    // the single Sokoban lamp.
    plan.cells = {47, 47, 111, 67};
    plan.author = "quelmor";
    // The same plan in two formats: the older file has no field for the author, so the name in the
    // plan shows up only in 013.
    fx.writeLevel(QStringLiteral("012.level"), Version10(plan));
    fx.writeLevel(QStringLiteral("013.level"), Rnd20(plan));
    auto viewer = fx.open(QStringLiteral("012.level"));
    ASSERT_TRUE(viewer);
    QStringList lines = infoLines(*viewer);
    EXPECT_EQ(lines[2], infoLine(QStringLiteral("Author:"), QStringLiteral("Not Available")));
    EXPECT_EQ(lines[8], infoLine(QStringLiteral("Emeralds Needed:"), QStringLiteral("7")));
    EXPECT_EQ(lines[9], infoLine(QStringLiteral("Penguins To Rescue:"), QStringLiteral("1")));
    EXPECT_EQ(lines[10], infoLine(QStringLiteral("Lamps To Switch On:"), QStringLiteral("2")));
    EXPECT_EQ(lines[11], infoLine(QStringLiteral("Sokoban Lamps To Push:"), QStringLiteral("1")));
    EXPECT_EQ(lines[12], infoLine(QStringLiteral("Cave Time\\Steps:"), QStringLiteral("100")));
    EXPECT_EQ(lines[20], infoLine(QStringLiteral("Unscratched Author:"), QStringLiteral("Not Available")));
    EXPECT_FALSE(viewer->findChild<QLineEdit *>(QStringLiteral("txtHyperLink"))->isVisibleTo(viewer.get()));
    viewer->txtHyperLink_Click();  // no link: nothing happens

    // Next refills the Info tab shown; the author quelmor keeps its case.
    viewer->cmdNextPrev_Click(0);
    // The Info tab is already chosen, so this reads what Next filled in.
    EXPECT_EQ(infoLines(*viewer)[2], infoLine(QStringLiteral("Author:"), QStringLiteral("quelmor")));
}

// Before file version 2.0 a level with two-byte cells declares half of its map and content chunks.
TEST_F(InfoTab, Version14WithTwoByteCellsAndItsContentChunkShowsItsMapAndHeader)
{
    Plan plan;
    plan.width = 6;
    plan.height = 4;
    // 6 × 4 cells of two bytes take 48 bytes, of which the chunk declares 24. A reader that
    // believed the number would stop after two rows and take map bytes for the next chunk.
    plan.twoByteCells = true;
    plan.content = true;
    plan.caveName = "half told";
    plan.tail = Cus4(365, "blue door", true, 42);
    fx.writeLevel(QStringLiteral("003.level"), Version1x(plan, "1.4"));
    auto viewer = fx.open(QStringLiteral("003.level"));
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral(" Level 003 - Half Told"));
    // Every cell is compared, as a map cut at its declared size would still have its first rows
    // right.
    for (int y = 0; y < plan.height; ++y)
        for (int x = 0; x < plan.width; ++x)
            EXPECT_EQ(PaintedCell(*viewer, x, y), SheetColour(plan.Cell(x, y))) << x << "," << y;
    const QStringList lines = infoLines(*viewer);
    EXPECT_EQ(lines[2], infoLine(QStringLiteral("Author:"), QStringLiteral("Jo Smith")));
    EXPECT_EQ(lines[3], infoLine(QStringLiteral("File Version:"), QStringLiteral("ROCKSNDIAMONDS_LEVEL_FILE_VERSION_1.4")));
    EXPECT_EQ(lines[8], infoLine(QStringLiteral("Emeralds Needed:"), QStringLiteral("7")));
    EXPECT_EQ(lines[14], infoLine(QStringLiteral("Width:"), QStringLiteral("6")));
    EXPECT_EQ(lines[15], infoLine(QStringLiteral("Height:"), QStringLiteral("4")));
    EXPECT_TRUE(fx.recorded.boxes.isEmpty());
}

class HexTab : public ::testing::Test {
protected:
    // Done here and not in a constructor because ASSERT needs a function without a result; when
    // one fails here, GoogleTest skips the test body.
    void SetUp() override
    {
        Plan plan;
        // Code 365 is custom element 6, as custom element 1 has code 360.
        plan.tail = Cnt3(620, 10, "0123456789abcdefghij") + Cus4(365, "blue door", true, 42);
        bytes = Rnd20(plan);
        fx.writeLevel(QStringLiteral("001.level"), bytes);
        viewer = fx.open(QStringLiteral("001.level"));
        ASSERT_TRUE(viewer);
        viewer->show();
        clickTab(*viewer, QStringLiteral("Hex Dump"));
        list = viewer->findChild<QListWidget *>(QStringLiteral("lstHex"));
        jump = viewer->findChild<QComboBox *>(QStringLiteral("cmbCustom"));
    }

    QString box(const QString &name) { return viewer->findChild<QLineEdit *>(name)->text(); }

    // A release over the middle of a character column (from 1) of a line.
    void clickColumn(int row, int column)
    {
        const QRect line = list->visualItemRect(list->item(row));
        // A fractional width, since rounding it would add up over 77 columns and hit the wrong
        // character.
        const double width = QFontMetricsF(list->font()).horizontalAdvance(QLatin1Char('0'));
        // The text starts 6 pixels into the line, and half a width back from the column's end is
        // its middle. With characters 8 pixels wide, column 57 is hit 458 pixels from the left.
        viewer->lstHex_MouseUp(int(line.left() + 6 + (column - 0.5) * width), line.center().y());
    }

    ViewerFixture fx;
    QByteArray bytes;
    // Declared after the fixture, so it is destroyed before the folder and state it was opened
    // with.
    std::unique_ptr<frmTessarine> viewer;
    QListWidget *list = nullptr;
    QComboBox *jump = nullptr;
};

TEST_F(HexTab, ClickedByteShowsItsValueAndAddress)
{
    viewer->findChild<QTabWidget *>(QStringLiteral("sstab"))->setCurrentIndex(3);
    // A started line counts as a whole one: 33 bytes would need 3 lines.
    ASSERT_EQ(list->count(), (bytes.size() + 15) / 16);
    // Byte 1F is the "D" of the chunk name HEAD: either digit of its pair, or its character.
    for (const int column : {57, 58, 77}) {
        clickColumn(1, column);
        EXPECT_EQ(box(QStringLiteral("txtValHex")), QStringLiteral("$44")) << column;
        EXPECT_EQ(box(QStringLiteral("txtValDec")), QStringLiteral("68"));
        EXPECT_EQ(box(QStringLiteral("txtValChr")), QStringLiteral("D"));
        EXPECT_EQ(box(QStringLiteral("txtAddDec")), QStringLiteral("31"));
        EXPECT_EQ(box(QStringLiteral("txtAddHex")), QStringLiteral("$1F"));
    }
    clickColumn(1, 59);  // the blank after a pair
    // The boxes are emptied, so the byte clicked before does not seem to belong to the blank.
    EXPECT_EQ(box(QStringLiteral("txtValHex")), QString());
    EXPECT_EQ(box(QStringLiteral("txtAddDec")), QString());
}

TEST_F(HexTab, QuickJumpToTheHeaderTheMapAndACustomElement)
{
    // Header, map, a heading and the one custom element of this level.
    ASSERT_EQ(jump->count(), 4);
    EXPECT_EQ(jump->itemText(2), QStringLiteral("-----Custom Elements-----"));
    EXPECT_EQ(jump->itemText(3), QStringLiteral("6 - blue door"));
    viewer->findChild<QTabWidget *>(QStringLiteral("sstab"))->setCurrentIndex(3);
    viewer->cmbCustom_Click(1);
    EXPECT_EQ(list->currentRow(), 196 / 16);
    const qint64 listed = bytes.indexOf("CUS4") + 40;
    // The list is indexed by the custom element's number, 6, and not by its code or its row in the
    // quick jump.
    EXPECT_EQ(viewer->CustomRecordPos[6], listed);
    viewer->cmbCustom_Click(3);
    EXPECT_EQ(list->currentRow(), int(std::nearbyint(listed / 16.0)) - 3);
    viewer->cmbCustom_Click(0);
    EXPECT_EQ(list->currentRow(), 0);
}

TEST_F(HexTab, EnvelopesTabShowsTheTextsWrapped)
{
    viewer->findChild<QTabWidget *>(QStringLiteral("sstab"))->setCurrentIndex(2);
    // 20 characters at a width of 10 break into two lines, without any blank to break at.
    EXPECT_EQ(viewer->findChild<QPlainTextEdit *>(QStringLiteral("txtEnv_0"))->toPlainText(),
              QStringLiteral("0123456789\nabcdefghij"));
    EXPECT_EQ(viewer->findChild<QPlainTextEdit *>(QStringLiteral("txtEnv_1"))->toPlainText(), QString());
}

// The other tabs are first chosen after Next: each shows the level now shown, the quick jump its
// custom elements.
TEST(OtherTabs, FirstChosenAfterNextShowTheLevelNowShown)
{
    ViewerFixture fx;
    Plan first;
    first.tail = Cnt3(620, 10, "first note") + Cus4(365, "blue door", true, 42);
    fx.writeLevel(QStringLiteral("001.level"), Rnd20(first));
    // Name, envelope text and custom element all differ from the first level, so each tab can show
    // whether it is out of date.
    Plan second;
    second.caveName = "second cave";
    second.width = 9;
    second.tail = Cnt3(620, 12, "second note") + Cus4(366, "red door", false, 0);
    const QByteArray secondBytes = Rnd20(second);
    fx.writeLevel(QStringLiteral("002.level"), secondBytes);
    const std::unique_ptr<frmTessarine> viewer = fx.open(QStringLiteral("001.level"));
    ASSERT_TRUE(viewer);
    viewer->show();
    // Next comes before any click on another tab, so nothing has been filled by choosing a tab
    // yet.
    QTest::mouseClick(viewer->findChild<QPushButton *>(QStringLiteral("cmdNextPrev_0")), Qt::LeftButton);
    ASSERT_EQ(viewer->LevelNumberText, QStringLiteral("002"));

    clickTab(*viewer, QStringLiteral("Hex Dump"));
    auto *list = viewer->findChild<QListWidget *>(QStringLiteral("lstHex"));
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
    const QStringList lines = HexDump::Lines(secondBytes);
    // Line count, first line and last line together tell the second file from the first.
    ASSERT_EQ(list->count(), lines.size());
    EXPECT_EQ(list->item(0)->text(), lines.first());
    EXPECT_EQ(list->item(list->count() - 1)->text(), lines.last());
    auto *jump = viewer->findChild<QComboBox *>(QStringLiteral("cmbCustom"));
    ASSERT_TRUE(jump);
    // Still four entries: the first level's "blue door" must not stay beside code 366, custom
    // element 7.
    ASSERT_EQ(jump->count(), 4);
    EXPECT_EQ(jump->itemText(3), QStringLiteral("7 - red door"));

    clickTab(*viewer, QStringLiteral("Info"));
    auto *info = viewer->findChild<QPlainTextEdit *>(QStringLiteral("txtInfo"));
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->isVisible());
    EXPECT_TRUE(info->toPlainText().startsWith(infoLine(QStringLiteral("Cave Name:"), QStringLiteral("Second Cave"))))
        << qPrintable(info->toPlainText());

    clickTab(*viewer, QStringLiteral("Envelopes"));
    auto *envelope = viewer->findChild<QPlainTextEdit *>(QStringLiteral("txtEnv_0"));
    ASSERT_TRUE(envelope);
    EXPECT_TRUE(envelope->isVisible());
    // 11 characters fit the width of 12, so no line break is added.
    EXPECT_EQ(envelope->toPlainText(), QStringLiteral("second note"));
}

}

#include "frmTessarine_infoTest.moc"
