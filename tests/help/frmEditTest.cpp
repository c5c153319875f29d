// The page editor: saving into the archive, failed saves, New Text, links and the work area.
#include "HelpTestSupport.h"
#include "Module1.h"
#include "ScriptedMessages.h"
#include "ZipArchive.h"
#include "frmMess.h"
#include "frmEdit.h"
#include "frmHelpNew.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder with a newly written archive, so a save in one test
// cannot reach another. The recorder takes the place of the plain message and input boxes, which
// would otherwise wait for a person.
class frmEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder must end in a slash, since the archive's name is appended to it directly.
        state.AppFolder = dir.path() + u'/';
        zip = state.AppFolder + QStringLiteral("Help.zip");
        MakeArchive(zip, entries);
    }

    // Opens the editor with Space on the page's node, as a user does.
    frmEdit *openEditor(frmHelpNew &viewer, const QString &key)
    {
        // The page has to be selected before the key press, because Space acts on the selected
        // node.
        viewer.SelectIndex(viewer.tree().IndexOfKey(key));
        QTest::keyClick(viewer.findChild<QTreeWidget *>(QStringLiteral("lstZipTree")), Qt::Key_Space);
        QApplication::processEvents();  // the editor's timer puts the focus into its text
        // This is null when the node opened no editor, as for a picture, so callers test it before
        // use.
        return viewer.editor();
    }
    // The viewer and the editor on screen, as a person sees them; none when the editor never showed.
    frmEdit *showEditor(frmHelpNew &viewer, const QString &key)
    {
        viewer.show();
        frmEdit *editor = openEditor(viewer, key);
        if (!editor)
            return nullptr;
        editor->show();
        // Window positions and sizes mean little until the window system has shown the window, so
        // this waits for it and gives null when the wait runs out.
        return QTest::qWaitForWindowExposed(editor) ? editor : nullptr;
    }

    // Members are destroyed in reverse order, so the folder, declared first, is removed only after
    // the state and the recorder are gone.
    QTemporaryDir dir;
    HelpState state;
    QString zip;
    RecordedMessages recorded;
    // The pages use CRLF line ends on purpose, to show that the editor's plain newlines are turned
    // back on saving. The binary entries give their length because a bare literal would end at its
    // first NUL byte. Tests refer to entries by position, so new ones belong at the end.
    const ArchiveEntries entries = {
        {QStringLiteral("intro/welcome.txt"), "{Title}\r\nWelcome\r\n{Links}\r\n"},
        {QStringLiteral("intro/other.txt"), "{Title}\r\nOther\r\n"},
        {QStringLiteral("intro/logo.png"), QByteArray("\x89PNG not really", 15)},
        // A whole 1 x 1 GIF: NUL bytes and bytes that no text encoding keeps.
        {QStringLiteral("intro/dot.gif"),
         QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00"
                    ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;", 43)},
    };
};

TEST_F(frmEditTest, SavedPageLandsInTheArchiveAndEveryOtherEntryStaysByteForByte)
{
    frmHelpNew viewer(state, QString());
    frmEdit *editor = openEditor(viewer, QStringLiteral("intro/welcome.txt"));
    ASSERT_NE(editor, nullptr);
    // Browsing is off as long as the editor is open, which is what turns a click on a page into a
    // link further down.
    EXPECT_FALSE(viewer.Browsing());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("intro/welcome.txt"));
    // The editor works on a copy inside its own work area, the folder that has to be gone after
    // closing.
    EXPECT_TRUE(editor->WorkCopy().startsWith(editor->WorkArea()));
    // The CRLF pairs of the stored page show as single newlines in the editor.
    EXPECT_EQ(editor->text()->toPlainText(), QStringLiteral("{Title}\nWelcome\n{Links}\n"));

    editor->text()->setPlainText(QStringLiteral("{Title}\nHallo \u00e9\n{Links}\n"));
    editor->Command3_Click();
    EXPECT_TRUE(recorded.messages.isEmpty());
    // The page is stored in Latin-1 with CRLF: the letter U+00E9 becomes the single byte E9, where
    // UTF-8 would take two.
    EXPECT_EQ(EntryBytes(zip, QStringLiteral("intro/welcome.txt")), QByteArray("{Title}\r\nHallo \xe9\r\n{Links}\r\n"));
    EXPECT_EQ(EntryBytes(zip, QStringLiteral("intro/other.txt")), entries.at(1).second);
    EXPECT_EQ(EntryBytes(zip, QStringLiteral("intro/logo.png")), entries.at(2).second);

    // Saved again unchanged, the page does not grow.
    editor->Command3_Click();
    EXPECT_EQ(EntryBytes(zip, QStringLiteral("intro/welcome.txt")), QByteArray("{Title}\r\nHallo \xe9\r\n{Links}\r\n"));

    // A page click while editing adds a link instead of showing the page.
    auto *tree = viewer.findChild<QTreeWidget *>(QStringLiteral("lstZipTree"));
    // The tree widget is reached by row, so the page's node index is first turned into its place
    // among the children of node 0, the intro folder. This relies on the widget showing the
    // children in the order of the node's list.
    viewer.lstZipTree_NodeClick(tree->topLevelItem(0)->child(viewer.tree().node(0).children.indexOf(viewer.tree().IndexOfKey(QStringLiteral("intro/other.txt")))));
    // The link is written as the title path "Intro\Other", not as the key intro/other.txt.
    EXPECT_TRUE(editor->text()->toPlainText().endsWith(QStringLiteral("{Links}\nIntro\\Other\n")));

    // The path is copied while the editor is open, because the check for the removed folder comes
    // after closing.
    const QString workArea = editor->WorkArea();
    editor->close();
    EXPECT_FALSE(QDir(workArea).exists());
    EXPECT_TRUE(viewer.Browsing());
    EXPECT_TRUE(QFile::exists(zip));
}

// Compares the whole archive file and not just the page, so a half-done rewrite or a changed entry
// elsewhere would show as well.
TEST_F(frmEditTest, FailedSaveLeavesTheOldArchiveWhole)
{
    const QByteArray before = ArchiveBytes(zip);
    frmHelpNew viewer(state, QString());
    frmEdit *editor = openEditor(viewer, QStringLiteral("intro/welcome.txt"));
    ASSERT_NE(editor, nullptr);
    // Taking away write permission is what makes the save fail. It happens after the editor has
    // opened, so that opening works on a normal archive.
    QFile::setPermissions(zip, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    editor->text()->setPlainText(QStringLiteral("changed\n"));
    editor->Command3_Click();
    // Permission comes back before the checks, because a failing ASSERT leaves the test at once
    // and would otherwise leave the file read-only.
    QFile::setPermissions(zip, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Exactly one message is expected, and at(0) below needs it to exist.
    ASSERT_EQ(recorded.messages.size(), 1);
    EXPECT_TRUE(recorded.messages.at(0).text.startsWith(QStringLiteral("The page could not be saved into Help.zip")));
    EXPECT_EQ(ArchiveBytes(zip), before);
    editor->close();
}

// Only text pages open in the editor: a picture saved back from it would be text.
TEST_F(frmEditTest, SpaceOnAPictureOpensNothingAndTheArchiveStaysByteForByte)
{
    const QByteArray before = ArchiveBytes(zip);
    frmHelpNew viewer(state, QString());
    viewer.show();
    frmEdit *editor = openEditor(viewer, QStringLiteral("intro/dot.gif"));
    EXPECT_EQ(editor, nullptr);
    EXPECT_TRUE(viewer.Browsing());
    // The check above does not end the test, so if an editor does open, a save by Ctrl+S follows
    // and the archive comparison shows whether it changed the picture.
    if (editor) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : editor, Qt::Key_S,
                        Qt::ControlModifier);
        editor->close();
    }
    EXPECT_EQ(ArchiveBytes(zip), before);
}

TEST_F(frmEditTest, NewTextCreatesThePageFromTheTemplateAndSelectsIt)
{
    frmHelpNew viewer(state, QString());
    frmEdit *editor = openEditor(viewer, QStringLiteral("intro/welcome.txt"));
    ASSERT_NE(editor, nullptr);
    // The answer has to be queued before the click, since the input box takes it during the call.
    recorded.answers << QStringLiteral("intro\\mypage");
    editor->Command2_Click();
    // The typed name uses a backslash and no extension, yet the entry is intro/mypage.txt. The
    // template's newlines are turned into CRLF here to match what is stored.
    EXPECT_EQ(EntryBytes(zip, QStringLiteral("intro/mypage.txt")),
              Module1::NewPageTemplate().replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toLatin1());
    EXPECT_EQ(viewer.tree().node(viewer.SelectedIndex()).key, QStringLiteral("intro/mypage.txt"));
    // The edited node has to follow the selection: adding a page can shift the indexes, so the old
    // number would not reliably mean the same page.
    EXPECT_EQ(state.EditNodeIndex, viewer.SelectedIndex());

    // Cancel and names that climb out of the archive create nothing.
    editor->Command2_Click();
    // The click before this one found no queued answer and so counted as Cancel; this answer tests
    // the name that leads upwards.
    recorded.answers << QStringLiteral("..\\evil");
    editor->Command2_Click();
    EXPECT_TRUE(EntryBytes(zip, QStringLiteral("evil.txt")).isEmpty());
    editor->close();
}

// New Text onto an existing page asks first. Cancel leaves archive and editor as they were; Replace
// puts the empty page in place of the old one, found without regard to case.
TEST_F(frmEditTest, NewTextOntoAnExistingPageAsksAndOnlyReplaceReplacesIt)
{
    frmHelpNew viewer(state, QString());
    frmEdit *editor = openEditor(viewer, QStringLiteral("intro/welcome.txt"));
    ASSERT_NE(editor, nullptr);
    auto *newText = editor->findChild<QPushButton *>(QStringLiteral("Command2"));
    const QByteArray before = ArchiveBytes(zip);
    const QString text = editor->text()->toPlainText();
    {
        // The number is the button to press, counted from 1 in "Replace_Cancel", so 2 is Cancel
        // here and 1 is Replace in the second block. Each block ends its script before the next
        // one starts.
        ScriptedMessages box(2);
        recorded.answers << QStringLiteral("intro\\other");
        QTest::mouseClick(newText, Qt::LeftButton);
        // Guards the access to shown[0] in the lines that follow.
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].title, QStringLiteral("Page Already Exists"));
        EXPECT_TRUE(box.shown[0].text.contains(QStringLiteral("^^intro\\other.txt^^")));
        EXPECT_EQ(box.shown[0].buttons, QStringLiteral("Replace_Cancel"));
    }
    EXPECT_EQ(ArchiveBytes(zip), before);
    EXPECT_EQ(editor->text()->toPlainText(), text);
    // The work path still names the old page, so a later save would not go to the page that was
    // asked about.
    EXPECT_EQ(editor->WorkPath(), QStringLiteral("intro/welcome.txt"));

    {
        ScriptedMessages box(1);
        // Typed in another case than the stored intro/other.txt, and still the question has to
        // come up.
        recorded.answers << QStringLiteral("Intro\\OTHER");
        QTest::mouseClick(newText, Qt::LeftButton);
        EXPECT_EQ(box.shown.size(), 1u);
    }
    EXPECT_EQ(EntryBytes(zip, QStringLiteral("intro/other.txt")),
              Module1::NewPageTemplate().replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toLatin1());
    QStringList names;
    ASSERT_TRUE(ZipArchive::ListEntries(zip, names).ok);
    // Counts without regard to case, because a second entry such as Intro/OTHER.txt beside the old
    // one would be missed by reading intro/other.txt alone.
    EXPECT_EQ(names.filter(QStringLiteral("other.txt"), Qt::CaseInsensitive).size(), 1);
    editor->close();
}

// On the screen it opens on, the whole editor shows, its help panel too: the "?" button widens it
// within the screen's free area, never past its edge.
TEST_F(frmEditTest, TheEditorAndItsHelpPanelFitTheScreen)
{
    frmHelpNew viewer(state, QString());
    frmEdit *editor = showEditor(viewer, QStringLiteral("intro/welcome.txt"));
    ASSERT_NE(editor, nullptr);
    // The available area leaves out task bars and the like, and the frame geometry compared with
    // it includes the window's border and title bar.
    const QRect area = editor->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(editor->frameGeometry())) << editor->frameGeometry().width() << " in " << area.width();
    auto *panel = editor->findChild<QPlainTextEdit *>(QStringLiteral("txtEDHelp"));
    auto *text = editor->findChild<QTextEdit *>(QStringLiteral("txt"));
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("hur")), Qt::LeftButton);
    // Lets the layout and resize events run, so the sizes read below are the ones after the panel
    // opened.
    QApplication::processEvents();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(area.contains(editor->frameGeometry())) << editor->frameGeometry().width() << " in " << area.width();
    // The panel must not gain its room by squeezing the text below its minimum width, nor be a
    // mere sliver itself.
    EXPECT_GE(text->width(), text->minimumWidth());
    EXPECT_GT(panel->width(), 100);
    EXPECT_LE(editor->frameGeometry().width(), 1000);
}

// The question about an existing page belongs to the page editor: it opens over the editor, its
// child, and Cancel leaves both as they were.
TEST_F(frmEditTest, ThePageExistsQuestionOpensOverThePageEditor)
{
    frmHelpNew viewer(state, QString());
    frmEdit *editor = showEditor(viewer, QStringLiteral("intro/welcome.txt"));
    ASSERT_NE(editor, nullptr);
    // The recorder does not cover this seam, so the real box is put in for this test: the seam is
    // emptied first and InstallMessageBox then fills it.
    ScopedSeam realBox(TheProcessState().seams.message, {});
    InstallMessageBox();
    // The callback fills these in while the box is open. Their starting values make the checks
    // below fail if no box was seen.
    QWidget *owner = nullptr;
    bool overTheEditor = false;
    QString title;
    // The box is modal, so the click that opens it does not return until it is closed. The timer
    // therefore has to be set before the click and fires inside the box's own event loop.
    QTimer::singleShot(200, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        owner = box->parentWidget();
        title = box->windowTitle();
        // Over the editor means that the centre of the box lies within the editor's frame; the box
        // may still reach past its edges.
        overTheEditor = box->isVisible() && editor->frameGeometry().contains(box->frameGeometry().center());
        // One way or the other the box has to be closed here, or the click that opened it would
        // not return and the test would hang.
        if (auto *cancel = box->findChild<QPushButton *>(QStringLiteral("cmdButton_3")))
            QTest::mouseClick(cancel, Qt::LeftButton);
        else
            box->close();
    });
    recorded.answers << QStringLiteral("intro\\other");
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_EQ(owner, editor);
    EXPECT_TRUE(overTheEditor);
    EXPECT_EQ(editor->WorkPath(), QStringLiteral("intro/welcome.txt"));
    editor->close();
}

// Each header button puts its header on a new line above the caret's line, then an empty line that
// takes the caret; the clipboard keeps the header, as after the paste it stands for.
struct HeaderCase {
    const char *name;
    const char *button;
    // In that text 0 to 6 is "{Title}", 7 its newline, 8 to 12 "Other" and 13 the last newline, so
    // 14 is the empty line at the end.
    int anchor, position;  // the selection before the click, in "{Title}\nOther\n"
    const char *text;
    // Counted from 0; the line above it holds the new header.
    int caretLine;
};

void PrintTo(const HeaderCase &c, std::ostream *os)
{
    *os << c.name;
}

// The parameter interface is added by itself because TestWithParam would bring in a second
// ::testing::Test base next to the one from frmEditTest.
class frmEditHeaderTest : public frmEditTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(frmEditHeaderTest, HeaderButtonsOpenALineAboveTheCaretLine)
{
    const HeaderCase &c = GetParam();
    frmHelpNew viewer(state, QString());
    frmEdit *editor = openEditor(viewer, QStringLiteral("intro/other.txt"));
    ASSERT_NE(editor, nullptr);
    QTextCursor cursor = editor->text()->textCursor();
    // The first call sets the anchor and the second moves only the caret, so equal numbers give a
    // plain caret and different ones a selection.
    cursor.setPosition(c.anchor);
    cursor.setPosition(c.position, QTextCursor::KeepAnchor);
    editor->text()->setTextCursor(cursor);
    // A known text on the clipboard makes sure that the header found there later was put there by
    // the button.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(editor->findChild<QPushButton *>(QLatin1String(c.button)), Qt::LeftButton);
    EXPECT_EQ(editor->text()->toPlainText(), QLatin1String(c.text));
    const QTextCursor caret = editor->text()->textCursor();
    EXPECT_EQ(caret.blockNumber(), c.caretLine);
    EXPECT_TRUE(caret.block().text().isEmpty());
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(c.text).section(u'\n', c.caretLine - 1, c.caretLine - 1));
    editor->close();
}

// The selection from 2 to 10 starts in the first line but has its caret in "Other", so {Link} goes
// above "Other" and the selected text stays. At 14 the caret's own empty line is kept below the
// new one, which is why that result ends in two line ends after {Colour}.
INSTANTIATE_TEST_SUITE_P(frmEdit, frmEditHeaderTest, ::testing::Values(
    HeaderCase{"TitleOnTheFirstLine", "Command6_0", 0, 0, "{Title}\n\n{Title}\nOther\n", 1},
    HeaderCase{"ExampleInsideALine", "Command6_3", 9, 9, "{Title}\n{Example}\n\nOther\n", 2},
    HeaderCase{"LinkWithASelectionGoesAboveTheCaret", "Command6_5", 2, 10, "{Title}\n{Link}\n\nOther\n", 2},
    HeaderCase{"ColourOnTheLastEmptyLine", "Command6_6", 14, 14, "{Title}\nOther\n{Colour}\n\n", 3}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(frmEditTest, FormatJoinsTheSelectionAndBreaksItToThePageWidth)
{
    frmHelpNew viewer(state, QString());
    frmEdit *editor = openEditor(viewer, QStringLiteral("intro/other.txt"));
    ASSERT_NE(editor, nullptr);
    // Forty words joined by blanks make one line of 199 characters, wide enough to need breaking;
    // the empty line and "next" stand behind the paragraph to show that they are left alone.
    editor->text()->setPlainText(QStringLiteral("{Body}\n") + QStringLiteral("word ").repeated(40).trimmed()
                                 + QStringLiteral("\nshort\n\nnext"));
    QTextCursor cursor = editor->text()->textCursor();
    // "{Body}" takes 6 characters and its newline one more, so 7 is the start of the long line.
    // The anchor stays there while the next two moves extend the selection.
    cursor.setPosition(7);
    cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    editor->text()->setTextCursor(cursor);
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("Command6_7")), Qt::LeftButton);
    const QStringList lines = editor->text()->toPlainText().split(u'\n');
    EXPECT_GE(lines.size(), 5);
    EXPECT_EQ(lines.at(0), QStringLiteral("{Body}"));
    // The third line from the end is the last one of the paragraph, before the empty line and
    // "next". Only its ending is checked, since how many words share it depends on the font.
    EXPECT_TRUE(lines.at(lines.size() - 3).endsWith(QStringLiteral("short")));
    EXPECT_EQ(lines.at(lines.size() - 1), QStringLiteral("next"));
    const QFontMetrics metrics(editor->text()->font());
    // Measures just the paragraph in the editor's own font: with 7 lines in all it runs from 1 to
    // 4 and leaves out the header, the empty line and "next".
    for (int i = 1; i < lines.size() - 2; ++i)
        EXPECT_LE(metrics.horizontalAdvance(lines.at(i)), 499) << lines.at(i).toStdString();
    editor->close();
}

}
