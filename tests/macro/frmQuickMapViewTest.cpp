// The quick map view as a person uses it: the map drawn from the sheet, dragged with the right button,
// closed by a left click, a click beside the map or a key; the fallbacks of the sheet.
#include "SheetFixture.h"
#include "TestProgramFolder.h"
#include "EditorGlobals.h"
#include "QsciEditor.h"
#include "frmQuickMapView.h"
#include "modLev.h"

#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QRgb Pink = qRgb(255, 0, 255);

// The whole map as the window paints it.
QImage shownMap(const frmQuickMapView &view)
{
    return view.picMap->grab().toImage();
}

struct QuickView : ::testing::Test {
    QuickView() { WriteTestSheet(folder.path() + QStringLiteral("previews/my set.gif")); }
    std::unique_ptr<frmQuickMapView> open(const modLev::LevelGrid &map)
    {
        auto view = std::make_unique<frmQuickMapView>(folder.path(), map, previewName);
        view->show();
        view->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(view.get()));
        return view;
    }
    // A focused document in a shown, active window, as the level words open the view over it.
    void showDocument()
    {
        window.resize(600, 400);
        document = new QsciEditor(globals, &window);
        document->setGeometry(0, 0, 600, 400);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        document->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), document);
    }
    TestProgramFolder folder;
    RecordedBoxes boxes;
    QString previewName = QStringLiteral("my set.gif");
    EditorGlobals globals;
    QWidget window;
    QsciEditor *document = nullptr;
};

TEST_F(QuickView, DrawsOneTileACellWhateverTheScreen)
{
    modLev::LevelGrid map(64, 32);
    map.SetCell(1, 0, 30);
    map.SetCell(2, 0, 250);  // beyond the sheet's last row
    const auto view = open(map);
    EXPECT_EQ(view->picMap->size(), QSize(1024, 512));
    const QImage shown = shownMap(*view);
    EXPECT_EQ(shown.size(), QSize(1024, 512));
    EXPECT_EQ(shown.pixel(16 + 8, 8), SheetColour(30));
    EXPECT_EQ(shown.pixel(8, 8), SheetColour(0));
    EXPECT_EQ(shown.pixel(32 + 8, 8), Pink);
    EXPECT_EQ(view->geometry(), view->screen()->geometry());
    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_EQ(previewName, QStringLiteral("my set.gif"));
}

// A part of the map comes into sight alone when it is dragged there, at any offset from the cells.
TEST_F(QuickView, APartPaintedAloneMatchesTheWholeMap)
{
    modLev::LevelGrid map(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            map.SetCell(x, y, (x * 7 + y * 13) % 240);
    const auto view = open(map);
    const QImage whole = shownMap(*view);
    for (const QRect part : {QRect(23, 9, 50, 40), QRect(1000, 500, 24, 12), QRect(16, 16, 16, 16)})
        EXPECT_EQ(view->picMap->grab(part).toImage(), whole.copy(part)) << part.x() << "," << part.y();
}

// The pointer moves over the screen; each event reaches the map at the pointer's place on it.
TEST_F(QuickView, ARightOrMiddleDragKeepsTheGrabbedPointUnderThePointer)
{
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        const auto view = open(modLev::LevelGrid(64, 32));
        QWidget *map = view->picMap;
        const QPoint grab(40, 30);
        QTest::mousePress(map, button, {}, grab);
        for (const QPoint pointer : {QPoint(70, 50), QPoint(20, 90), QPoint(300, 200)}) {
            QTest::mouseMove(map, map->mapFrom(view.get(), pointer));
            EXPECT_EQ(map->mapFrom(view.get(), pointer), grab) << pointer.x() << "," << pointer.y();
        }
        QTest::mouseRelease(map, button, {}, grab);
        QTest::mouseMove(map, map->mapFrom(view.get(), QPoint(310, 210)));
        EXPECT_EQ(map->pos(), QPoint(260, 170));
        EXPECT_TRUE(view->isVisible());
    }
}

TEST_F(QuickView, ALeftClickOnTheMapAClickBesideItOrAKeyCloses)
{
    const modLev::LevelGrid map(5, 3);
    auto view = open(map);
    QTest::mouseClick(view->picMap, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(view->isVisible());
    view = open(map);
    QTest::mouseClick(view.get(), Qt::RightButton, {}, QPoint(300, 300));
    EXPECT_FALSE(view->isVisible()) << "beside the map";
    view = open(map);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view.get(), Qt::Key_Q);
    QTRY_VERIFY(!view->isVisible());
}

// Opened over a document as the level words open it: the key pressed to close the view goes to the
// view and closes it, and neither its press nor its release nor a repeat of it reaches the document.
TEST_F(QuickView, TheKeyThatClosesItNeverLandsInTheDocument)
{
    ASSERT_NO_FATAL_FAILURE(showDocument());
    const modLev::LevelGrid map(5, 3);
    frmQuickMapView view(folder.path(), map, previewName, &window);
    bool closedByTheKey = false;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        QWidget *focused = QApplication::focusWidget() ? QApplication::focusWidget() : &view;
        QTest::keyPress(focused, Qt::Key_Q);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"), true);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &view, &repeat);
        EXPECT_TRUE(view.isVisible()) << "a held key keeps it open";
        QTest::keyRelease(QApplication::focusWidget() ? QApplication::focusWidget() : &view, Qt::Key_Q);
        closedByTheKey = QTest::qWaitFor([&view] { return !view.isVisible(); }, 2000);
        view.close();  // a view that missed the key would hold the test
    });
    view.exec();
    EXPECT_TRUE(closedByTheKey);
    QApplication::processEvents();
    EXPECT_EQ(document->Text(), QString());
}

// A held key as X delivers it: after the press, pairs of a release and a press at the same moment,
// marked as repeats or not. Neither kind closes the view, none reaches the document, and the last
// release closes it.
TEST_F(QuickView, AHeldKeyKeepsItOpenUntilLetGoAndNoRepeatReachesTheDocument)
{
    ASSERT_NO_FATAL_FAILURE(showDocument());
    const modLev::LevelGrid map(5, 3);
    frmQuickMapView view(folder.path(), map, previewName, &window);
    bool openWhileHeld = true, closedWhenLetGo = false;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        const auto send = [&view](QEvent::Type type, bool repeat) {
            QKeyEvent key(type, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"), repeat);
            QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &view, &key);
        };
        send(QEvent::KeyPress, false);
        for (const bool marked : {false, true, false, true, true}) {
            QTest::qWait(20);
            send(QEvent::KeyRelease, marked);
            send(QEvent::KeyPress, marked);
            QTest::qWait(frmQuickMapView::RepeatPauseMs * 2);
            openWhileHeld = openWhileHeld && view.isVisible();
        }
        send(QEvent::KeyRelease, false);
        closedWhenLetGo = QTest::qWaitFor([&view] { return !view.isVisible(); }, 2000);
        view.close();  // a view that missed the key would hold the test
    });
    view.exec();
    EXPECT_TRUE(openWhileHeld);
    EXPECT_TRUE(closedWhenLetGo);
    QApplication::processEvents();
    EXPECT_EQ(document->Text(), QString());
}

TEST_F(QuickView, AMissingSheetFallsBackToTheDefaultSilently)
{
    WriteTestSheet(folder.path() + QStringLiteral("previews/gfx_classic.gif"), true);
    previewName = QStringLiteral("other set.gif");
    modLev::LevelGrid map(2, 1);
    map.SetCell(0, 0, 30);
    const auto view = open(map);
    EXPECT_EQ(shownMap(*view).pixel(8, 8), SheetColour(SheetCodes - 1 - 30));
    EXPECT_EQ(previewName, folder.path() + QStringLiteral("previews/gfx_classic.gif"));
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(QuickView, AMissingDefaultSheetIsToldAndTheMapStaysPink)
{
    previewName = QStringLiteral("other set.gif");
    const auto view = open(modLev::LevelGrid(2, 1));
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].icon, PlainMessages::Icon::Critical);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Missing Graphics Error"));
    EXPECT_EQ(boxes.boxes[0].text,
              QStringLiteral("The default palette (gfx_classic.gif) is missing!  Your map is going to look very.....pink!  x-)"));
    EXPECT_EQ(shownMap(*view).pixel(8, 8), Pink);
    EXPECT_TRUE(view->isVisible());
}

}
