// The comment-separator window: the icon sheet, picking a cell, OK and Cancel.
#include "ConfTestSupport.h"
#include "EditorBuffer.h"
#include "TextFunctions_conf.h"
#include "ToolbarArt.h"
#include "AppGlobals.h"
#include "frmComment.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Cell 0 of the sheet gets GotoPicture(1), cell 1 gets GotoPicture(2) and so on, so a picture's
// index in the list is its cell number.
QList<QIcon> separatorPictures()
{
    QList<QIcon> pictures;
    for (int i = 1; i <= TextFunctions::SeparatorIconCells; ++i)
        pictures.append(GotoPicture(i));
    return pictures;
}

class CommentWindow : public ::testing::Test {
protected:
    // The members are built before this body runs, so the dialog already exists when the settings
    // and text are put in; OK has to read them when it is pressed. Editor lines count from 0, so
    // the caret sits in "two".
    CommentWindow()
    {
        g.SpacerWidth = 25;
        g.LineCommentSearchChar = QStringLiteral("=");
        g.LineCommentLineChar = QStringLiteral("-");
        editor.SetText(QStringLiteral("one\ntwo"));
        editor.SetSel({1, 2, 1, 2});
    }
    void release(int x, int y)
    {
        // A release without a press is enough to pick a cell. sendEvent delivers it before
        // returning, so the result can be checked at once.
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(x, y), dialog.picGoto()->mapToGlobal(QPointF(x, y)),
                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(dialog.picGoto(), &event);
    }

    AppGlobals g;
    EditorBuffer editor;
    frmComment dialog{g, editor, separatorPictures()};
};

struct CellCase {
    const char *name;
    int x, y;
    const char *icon;
    int cellX, cellY;  // where the frame goes, in cells
};
void PrintTo(const CellCase &c, std::ostream *os) { *os << c.name; }

class IconCells : public CommentWindow, public ::testing::WithParamInterface<CellCase> {};

TEST_P(IconCells, AMouseReleasePicksTheCellUnderIt)
{
    const CellCase &c = GetParam();
    release(c.x, c.y);
    EXPECT_EQ(dialog.IconText(), QLatin1String(c.icon));
    EXPECT_EQ(dialog.Shape1()->pos(), QPoint(c.cellX * 18, c.cellY * 18));
}

// The cell is row * 25 + column at 18 pixels a cell: cell 0 is blank, 1 to 10 are digits, 11 to 36
// small letters, 37 to 62 capitals. Release (449, 53) gives cell 74, held at 62, "Z". Release
// (-40, 500) is held to column 0 of row 2, cell 50, "N".
INSTANTIATE_TEST_SUITE_P(Cases, IconCells, ::testing::Values(
    CellCase{"FirstCellIsNoIcon", 5, 5, "", 0, 0},
    CellCase{"Digit", 18, 17, "0", 1, 0},
    CellCase{"LastDigit", 10 * 18 + 17, 0, "9", 10, 0},
    CellCase{"SmallLetter", 11 * 18, 2, "a", 11, 0},
    CellCase{"RowEnd", 449, 0, "n", 24, 0},
    CellCase{"SecondRow", 0, 18, "o", 0, 1},
    CellCase{"CapitalLetter", 12 * 18, 36, "Z", 12, 2},
    CellCase{"PastTheLastPicture", 449, 53, "Z", 12, 2},
    CellCase{"OutsideTheSheet", -40, 500, "N", 0, 2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CommentWindow, TheSheetShowsEveryPictureInRowsOfTwentyFive)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Insert Comment Separator"));
    const QImage sheet = dialog.picGoto()->pixmap().toImage();
    ASSERT_EQ(sheet.size(), QSize(450, 54));
    // Tests the middle pixel of a cell: cell 62 is column 12, row 2, so pixel (225, 45).
    const auto painted = [&sheet](int cell) { return sheet.pixelColor((cell % 25) * 18 + 9, (cell / 25) * 18 + 9) != Qt::white; };
    EXPECT_TRUE(painted(0));
    EXPECT_TRUE(painted(24));
    EXPECT_TRUE(painted(62));
    EXPECT_FALSE(painted(63));  // the row's rest stays empty
}

TEST_F(CommentWindow, OkWritesTheSeparatorWithTheIconAboveTheCaretLine)
{
    dialog.txtComment()->setText(QStringLiteral("Abc"));
    release(11 * 18 + 3, 3);
    dialog.cmdInOut(0)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The new line goes between the two old ones, and the icon's letter ends it.
    EXPECT_EQ(editor.Text(), QStringLiteral("one\n#=") + QString(17, u'-') + QStringLiteral(" Abc ") + QString(17, u'-')
                                 + QStringLiteral("a\ntwo"));
}

TEST_F(CommentWindow, CancelAndAnEmptyTitleWriteNothing)
{
    dialog.txtComment()->setText(QStringLiteral("Abc"));
    dialog.cmdInOut(1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(editor.Text(), QStringLiteral("one\ntwo"));

    // A fresh window is needed, since the first one has been closed with a title in it.
    frmComment empty(g, editor, separatorPictures());
    empty.cmdInOut(0)->click();
    EXPECT_EQ(editor.Text(), QStringLiteral("one\ntwo"));
}

}
