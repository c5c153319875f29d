// The page editor: saving into the archive, failed saves, New Text, links and the work area.
#include "HelpTestSupport.h"
#include "Module1.h"
#include "frmEdit.h"
#include "frmHelpNew.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class frmEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.AppFolder = dir.path() + u'/';
        zip = state.AppFolder + QStringLiteral("Help.zip");
        MakeArchive(zip, entries);
    }

    // Opens the editor with Space on the page's node, as a user does.
    frmEdit *openEditor(frmHelpNew &viewer, const QString &key)
    {
        viewer.SelectIndex(viewer.tree().IndexOfKey(key));
        auto *tree = viewer.findChild<QTreeWidget *>(QStringLiteral("lstZipTree"));
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(tree, &space);
        return viewer.editor();
    }

    QTemporaryDir dir;
    HelpState state;
    QString zip;
    RecordedMessages recorded;
    const ArchiveEntries entries = {
        {QStringLiteral("intro/welcome.txt"), "{Title}\r\nWelcome\r\n{Links}\r\n"},
        {QStringLiteral("intro/other.txt"), "{Title}\r\nOther\r\n"},
        {QStringLiteral("intro/logo.png"), QByteArray("\x89PNG not really", 15)},
    };
};

TEST_F(frmEditTest, SavedPageLandsInTheArchiveAndEveryOtherEntryStaysByteForByte)
{
    frmHelpNew viewer(state, QString());
    frmEdit *editor = openEditor(viewer, QStringLiteral("intro/welcome.txt"));
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(viewer.Browsing());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("intro/welcome.txt"));
    EXPECT_TRUE(editor->WorkCopy().startsWith(editor->WorkArea()));
    EXPECT_EQ(editor->text()->toPlainText(), QStringLiteral("{Title}\nWelcome\n{Links}\n"));

    editor->text()->setPlainText(QStringLiteral("{Title}\nHallo \u00e9\n{Links}\n"));
    editor->Command3_Click();
    EXPECT_TRUE(recorded.messages.isEmpty());
    EXPECT_EQ(EntryBytes(zip, QStringLiteral("intro/welcome.txt")), QByteArray("{Title}\r\nHallo \xe9\r\n{Links}\r\n"));
    EXPECT_EQ(EntryBytes(zip, QStringLiteral("intro/other.txt")), entries.at(1).second);
    EXPECT_EQ(EntryBytes(zip, QStringLiteral("intro/logo.png")), entries.at(2).second);

    // Saved again unchanged, the page does not grow.
    editor->Command3_Click();
    EXPECT_EQ(EntryBytes(zip, QStringLiteral("intro/welcome.txt")), QByteArray("{Title}\r\nHallo \xe9\r\n{Links}\r\n"));

    // A page click while editing adds a link instead of showing the page.
    auto *tree = viewer.findChild<QTreeWidget *>(QStringLiteral("lstZipTree"));
    viewer.lstZipTree_NodeClick(tree->topLevelItem(0)->child(viewer.tree().node(0).children.indexOf(viewer.tree().IndexOfKey(QStringLiteral("intro/other.txt")))));
    EXPECT_TRUE(editor->text()->toPlainText().endsWith(QStringLiteral("{Links}\nIntro\\Other\n")));

    const QString workArea = editor->WorkArea();
    editor->close();
    EXPECT_FALSE(QDir(workArea).exists());
    EXPECT_TRUE(viewer.Browsing());
    EXPECT_TRUE(QFile::exists(zip));
}

TEST_F(frmEditTest, FailedSaveLeavesTheOldArchiveWhole)
{
    const QByteArray before = [&] {
        QFile f(zip);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    frmHelpNew viewer(state, QString());
    frmEdit *editor = openEditor(viewer, QStringLiteral("intro/welcome.txt"));
    ASSERT_NE(editor, nullptr);
    QFile::setPermissions(zip, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    editor->text()->setPlainText(QStringLiteral("changed\n"));
    editor->Command3_Click();
    QFile::setPermissions(zip, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_EQ(recorded.messages.size(), 1);
    EXPECT_TRUE(recorded.messages.at(0).text.startsWith(QStringLiteral("The page could not be saved into Help.zip")));
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    editor->close();
}

TEST_F(frmEditTest, NewTextCreatesThePageFromTheTemplateAndSelectsIt)
{
    frmHelpNew viewer(state, QString());
    frmEdit *editor = openEditor(viewer, QStringLiteral("intro/welcome.txt"));
    ASSERT_NE(editor, nullptr);
    recorded.answers << QStringLiteral("intro\\mypage");
    editor->Command2_Click();
    EXPECT_EQ(EntryBytes(zip, QStringLiteral("intro/mypage.txt")),
              Module1::NewPageTemplate().replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toLatin1());
    EXPECT_EQ(viewer.tree().node(viewer.SelectedIndex()).key, QStringLiteral("intro/mypage.txt"));
    EXPECT_EQ(state.EditNodeIndex, viewer.SelectedIndex());

    // Cancel and names that climb out of the archive create nothing.
    editor->Command2_Click();
    recorded.answers << QStringLiteral("..\\evil");
    editor->Command2_Click();
    EXPECT_TRUE(EntryBytes(zip, QStringLiteral("evil.txt")).isEmpty());
    editor->close();
}

TEST_F(frmEditTest, SectionButtonsInsertHeadersAboveTheCaretLine)
{
    frmHelpNew viewer(state, QString());
    frmEdit *editor = openEditor(viewer, QStringLiteral("intro/other.txt"));
    ASSERT_NE(editor, nullptr);
    QTextCursor cursor = editor->text()->textCursor();
    cursor.setPosition(9);  // inside "Other"
    editor->text()->setTextCursor(cursor);
    editor->Command6_Click(3);
    EXPECT_EQ(editor->text()->toPlainText(), QStringLiteral("{Title}\n{Example}\nOther\n"));

    // Format joins the selected lines and breaks them again to the page's width.
    editor->text()->setPlainText(QStringLiteral("{Body}\n") + QStringLiteral("word ").repeated(40).trimmed()
                                 + QStringLiteral("\nshort\n\nnext"));
    cursor = editor->text()->textCursor();
    cursor.setPosition(7);
    cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    editor->text()->setTextCursor(cursor);
    editor->Command6_Click(7);
    const QStringList lines = editor->text()->toPlainText().split(u'\n');
    EXPECT_GE(lines.size(), 5);
    EXPECT_EQ(lines.at(0), QStringLiteral("{Body}"));
    EXPECT_TRUE(lines.at(lines.size() - 3).endsWith(QStringLiteral("short")));
    EXPECT_EQ(lines.at(lines.size() - 1), QStringLiteral("next"));
    const QFontMetrics metrics(editor->text()->font());
    for (int i = 1; i < lines.size() - 2; ++i)
        EXPECT_LE(metrics.horizontalAdvance(lines.at(i)), 499) << lines.at(i).toStdString();
    editor->close();
}

}
