// The find and replace dialog works the editor through the global texts, options and histories.
#include "EditorBuffer.h"
#include "EditorDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class FindDialog : public ::testing::Test {
protected:
    template <class T>
    T *child(QWidget &dialog, const char *name)
    {
        T *found = dialog.findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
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
    EXPECT_EQ(editor.GetSel(), (EditorRange{0, 0, 0, 4}));
    EXPECT_TRUE(globals.Options.matchCase);
    child<QPushButton>(dialog, "cmdFindNext")->click();
    EXPECT_EQ(editor.GetSel(), (EditorRange{0, 10, 0, 14}));
    child<QPushButton>(dialog, "cmdFindNext")->click();
    EXPECT_EQ(child<QLabel>(dialog, "lblStatus")->text(), QStringLiteral("The text was not found."));
    EXPECT_EQ(editor.GetSel(), (EditorRange{0, 10, 0, 14}));
    child<QPushButton>(dialog, "cmdFindPrevious")->click();
    EXPECT_EQ(child<QLabel>(dialog, "lblStatus")->text(), QString());
    EXPECT_EQ(editor.GetSel(), (EditorRange{0, 0, 0, 4}));

    QComboBox *history = child<QComboBox>(dialog, "cmbFind");
    ASSERT_EQ(history->count(), 2);
    EXPECT_EQ(history->itemText(0), QStringLiteral("rock"));
    EXPECT_EQ(history->itemText(1), QStringLiteral("older"));
    EXPECT_EQ(history->currentText(), QStringLiteral("rock"));
}

TEST_F(FindDialog, ReplacesOneAtATimeOrAll)
{
    editor.SetText(QStringLiteral("a-b-c"));
    editor.SetSel({0, 1, 0, 2});
    frmFind dialog(editor, true);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("frmReplace"));
    EXPECT_EQ(child<QComboBox>(dialog, "cmbFind")->currentText(), QStringLiteral("-")) << "the selection";
    child<QComboBox>(dialog, "cmbReplace")->setEditText(QStringLiteral("+"));
    child<QPushButton>(dialog, "cmdReplace")->click();
    EXPECT_EQ(editor.Text(), QStringLiteral("a+b-c"));
    EXPECT_EQ(editor.SelText(), QStringLiteral("-"));
    editor.SetText(QStringLiteral("x-y-z"));
    child<QPushButton>(dialog, "cmdReplaceAll")->click();
    EXPECT_EQ(editor.Text(), QStringLiteral("x+y+z"));
    EXPECT_EQ(child<QLabel>(dialog, "lblStatus")->text(), QStringLiteral("2 replaced."));
    EXPECT_EQ(globals.ReplaceHistory(), QStringLiteral("+"));
    EXPECT_EQ(child<QComboBox>(dialog, "cmbReplace")->count(), 1);
}

}
