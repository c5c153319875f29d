// The find and replace dialog works the editor through the global texts, options and histories.
#include "EditorBuffer.h"
#include "EditorDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh fixture, so options and histories set by one test don't reach the next.
class FindDialog : public ::testing::Test {
protected:
    // Searches the dialog's whole child tree by object name. A missing or wrongly typed child is
    // only recorded as a failure and returned as null, so a caller that uses it at once would
    // crash.
    template <class T>
    T *child(QWidget &dialog, const char *name)
    {
        T *found = dialog.findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    // Declared before the editor because members are initialised in this order and the editor is
    // built from it.
    EditorGlobals globals;
    EditorBuffer editor{globals};
};

TEST_F(FindDialog, FindsWithTheTypedTextAndOptionsAndKeepsTheHistory)
{
    editor.SetText(QStringLiteral("rock Rock rock"));
    globals.SetFindHistory(QStringLiteral("older"));
    frmFind dialog(editor, false);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("frmFind"));
    EXPECT_FALSE(dialog.findChild<QComboBox *>(QStringLiteral("cmbReplace")));
    child<QComboBox>(dialog, "cmbFind")->setEditText(QStringLiteral("rock"));
    child<QCheckBox>(dialog, "chkMatchCase")->setChecked(true);
    child<QPushButton>(dialog, "cmdFindNext")->click();
    // A range is start line, start column, end line, end column, with the end column just past the
    // match.
    EXPECT_EQ(editor.GetSel(), (EditorRange{0, 0, 0, 4}));
    EXPECT_TRUE(globals.Options.matchCase);
    // With case matched, "Rock" at columns 5 to 9 is passed over and the next hit starts at 10.
    child<QPushButton>(dialog, "cmdFindNext")->click();
    EXPECT_EQ(editor.GetSel(), (EditorRange{0, 10, 0, 14}));
    // No match follows column 14, and the search does not wrap round to the first one.
    child<QPushButton>(dialog, "cmdFindNext")->click();
    EXPECT_EQ(child<QLabel>(dialog, "lblStatus")->text(), QStringLiteral("The text was not found."));
    EXPECT_EQ(editor.GetSel(), (EditorRange{0, 10, 0, 14}));
    child<QPushButton>(dialog, "cmdFindPrevious")->click();
    EXPECT_EQ(child<QLabel>(dialog, "lblStatus")->text(), QString());
    EXPECT_EQ(editor.GetSel(), (EditorRange{0, 0, 0, 4}));

    QComboBox *history = child<QComboBox>(dialog, "cmbFind");
    // Three searches for "rock" leave one entry, placed ahead of the seeded one.
    ASSERT_EQ(history->count(), 2);
    EXPECT_EQ(history->itemText(0), QStringLiteral("rock"));
    EXPECT_EQ(history->itemText(1), QStringLiteral("older"));
    EXPECT_EQ(history->currentText(), QStringLiteral("rock"));
}

TEST_F(FindDialog, ReplacesOneAtATimeOrAll)
{
    editor.SetText(QStringLiteral("a-b-c"));
    // Selected before the dialog is built, which takes its find text from it.
    editor.SetSel({0, 1, 0, 2});
    frmFind dialog(editor, true);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("frmReplace"));
    EXPECT_EQ(child<QComboBox>(dialog, "cmbFind")->currentText(), QStringLiteral("-")) << "the selection";
    child<QComboBox>(dialog, "cmbReplace")->setEditText(QStringLiteral("+"));
    // One click replaces the selected "-" and moves on to the next, at column 3.
    child<QPushButton>(dialog, "cmdReplace")->click();
    EXPECT_EQ(editor.Text(), QStringLiteral("a+b-c"));
    EXPECT_EQ(editor.SelText(), QStringLiteral("-"));
    // The dialog stays open over the new text and still holds "-" and "+".
    editor.SetText(QStringLiteral("x-y-z"));
    child<QPushButton>(dialog, "cmdReplaceAll")->click();
    EXPECT_EQ(editor.Text(), QStringLiteral("x+y+z"));
    EXPECT_EQ(child<QLabel>(dialog, "lblStatus")->text(), QStringLiteral("2 replaced."));
    EXPECT_EQ(globals.ReplaceHistory(), QStringLiteral("+"));
    EXPECT_EQ(child<QComboBox>(dialog, "cmbReplace")->count(), 1);
}

// The Find window by keys: Return is Find Next; a pattern that is no regular expression is named as
// such and leaves the selection alone.
TEST_F(FindDialog, RegexFindByKeysAndAnInvalidPatternSaysSo)
{
    editor.SetText(QStringLiteral("rack\nrock rick"));
    editor.SetSel({0, 0, 0, 0});
    frmFind dialog(editor, false);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto *regex = child<QCheckBox>(dialog, "chkRegularExpression");
    EXPECT_EQ(regex->text(), QStringLiteral("Regular Expression"));
    regex->setFocus();
    QTest::keyClick(regex, Qt::Key_Space);
    QComboBox *find = child<QComboBox>(dialog, "cmbFind");
    find->setFocus();
    QTest::keyClicks(find->lineEdit(), QStringLiteral(R"(^r[io]ck|ick$)"));
    QTest::keyClick(find->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(editor.GetSel(), (EditorRange{1, 0, 1, 4}));
    QTest::keyClick(find->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(editor.GetSel(), (EditorRange{1, 6, 1, 9}));
    EXPECT_TRUE(globals.Options.regularExpression);

    // Selects the old pattern so that typing replaces it.
    QTest::keyClick(find->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(find->lineEdit(), QStringLiteral("r[io"));
    QTest::keyClick(find->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(child<QLabel>(dialog, "lblStatus")->text(), QStringLiteral("Not a valid regular expression: a \"[\" has no \"]\"."));
    EXPECT_EQ(editor.GetSel(), (EditorRange{1, 6, 1, 9}));

    regex->setFocus();
    // The second Space unticks the box; the same "r[io" is now a valid search that simply has no
    // match.
    QTest::keyClick(regex, Qt::Key_Space);
    find->setFocus();
    QTest::keyClick(find->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(child<QLabel>(dialog, "lblStatus")->text(), QStringLiteral("The text was not found.")) << "taken literally again";
}

}
