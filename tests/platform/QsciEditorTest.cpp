// What only the QScintilla adapter does: colour the text through its lexer, show the colour and style
// items, report the mouse and keys, and show the completion list.
#include "QsciEditor.h"

#include <Qsci/qscilexer.h>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

class QsciEditorTest : public ::testing::Test {
protected:
    QsciEditorTest()
    {
        EditorLanguage gfx;
        gfx.ElementWords = QStringLiteral("player_1\n");
        gfx.ActionWords = QStringLiteral("moving\n");
        gfx.GfxComWords = QStringLiteral("xpos\n");
        gfx.SpecialWords = QStringLiteral("PANEL\n");
        gfx.LineComment = QStringLiteral("#");
        gfx.Operators = QStringLiteral(".\n:");
        globals.RegisterLanguage(QStringLiteral("GFX"), gfx);
        editor.resize(400, 300);
    }
    int styleAt(int position)
    {
        editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
        return int(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(&editor, &press);
    }

    // On screen, its window active and the focus in it, as a person finds it.
    bool showFocused()
    {
        editor.show();
        editor.activateWindow();
        if (!QTest::qWaitForWindowActive(&editor))
            return false;
        editor.setFocus();
        return true;
    }

    EditorGlobals globals;
    QsciEditor editor{globals};
};

TEST_F(QsciEditorTest, TheLanguageColoursTextAndTheSwitchTurnsItOff)
{
    editor.SetText(QStringLiteral("player_1.moving.xpos: 16 # PANEL\nPANEL"));
    EXPECT_EQ(styleAt(0), int(SyntaxStyle::Normal)) << "no language yet";
    editor.SetLanguage(QStringLiteral("GFX"));
    EXPECT_EQ(styleAt(0), int(SyntaxStyle::Element));
    EXPECT_EQ(styleAt(8), int(SyntaxStyle::Operator));
    EXPECT_EQ(styleAt(9), int(SyntaxStyle::Action));
    EXPECT_EQ(styleAt(16), int(SyntaxStyle::GfxCom));
    EXPECT_EQ(styleAt(22), int(SyntaxStyle::Number));
    EXPECT_EQ(styleAt(27), int(SyntaxStyle::Comment));
    EXPECT_EQ(styleAt(34), int(SyntaxStyle::Special));
    editor.SetColorSyntax(false);
    EXPECT_EQ(styleAt(0), int(SyntaxStyle::Normal));
    EXPECT_EQ(styleAt(34), int(SyntaxStyle::Normal));
}

// The lexer styles a range of lines at once: each byte of each line, line ends of every kind and
// characters of several bytes included, takes its own style.
TEST_F(QsciEditorTest, EveryLineOfARangeTakesItsOwnStyles)
{
    struct Case {
        const char *name;
        QByteArray text;
        const char *styles;  // a letter a byte, as in the syntax tests
    };
    const Case cases[] = {
        {"line feeds", "PANEL.x\nxpos: 1\n# c", "sssssonnggggon9nccc"},
        {"CR LF", "PANEL\r\nxpos: 1\r\n# c", "sssssnnggggon9nnccc"},
        {"lone CR", "xpos\r\r# c\rPANEL", "ggggnncccnsssss"},
        {"several bytes a character", "\xC3\xA9.xpos\n\xE2\x82\xAC: 7", "nnoggggnnnnon9"},
        {"an empty last line", "xpos\n", "ggggn"},
    };
    editor.SetLanguage(QStringLiteral("GFX"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        editor.SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, c.text.constData());
        std::string styles;
        for (int i = 0; i < c.text.size(); ++i)
            styles += "n9eocags"[styleAt(i)];
        EXPECT_EQ(styles, c.styles);
    }
}

TEST_F(QsciEditorTest, ColourAndStyleItemsReachTheStylesMarginAndHighlightedLine)
{
    editor.SetText(QStringLiteral("a\nb\nc"));
    editor.SetColor(8, 0x0000FF);       // element text: red
    editor.SetColor(9, 0x00FF00);       // element background: green
    editor.SetColor(26, 0x123456);      // line-number text
    editor.SetFontStyle(2, 3);          // element: bold italic
    editor.SetColor(0, 0xABCDEF);       // the window
    const auto send = [this](unsigned int message, unsigned long style) {
        return int(editor.SendScintilla(message, style));
    };
    EXPECT_EQ(send(QsciScintillaBase::SCI_STYLEGETFORE, int(SyntaxStyle::Element)), 0x0000FF);
    EXPECT_EQ(send(QsciScintillaBase::SCI_STYLEGETBACK, int(SyntaxStyle::Element)), 0x00FF00);
    EXPECT_TRUE(editor.lexer()->font(int(SyntaxStyle::Element)).bold());
    EXPECT_EQ(send(QsciScintillaBase::SCI_STYLEGETITALIC, int(SyntaxStyle::Element)), 1);
    EXPECT_EQ(send(QsciScintillaBase::SCI_STYLEGETFORE, QsciScintillaBase::STYLE_LINENUMBER), 0x123456);
    EXPECT_EQ(send(QsciScintillaBase::SCI_STYLEGETBACK, QsciScintillaBase::STYLE_DEFAULT), 0xABCDEF);

    EXPECT_EQ(editor.marginWidth(0), 0);
    editor.SetLineNumbering(true);
    EXPECT_GT(editor.marginWidth(0), 0);
    editor.SetTabSize(39);
    EXPECT_EQ(editor.tabWidth(), 39);
    editor.SetDisplayWhitespace(true);
    EXPECT_EQ(editor.whitespaceVisibility(), QsciScintilla::WsVisible);

    editor.SetHighlightedLine(1);
    EXPECT_NE(send(QsciScintillaBase::SCI_MARKERGET, 1), 0);
    EXPECT_EQ(send(QsciScintillaBase::SCI_MARKERGET, 0), 0);
    editor.SetHighlightedLine(-1);
    EXPECT_EQ(send(QsciScintillaBase::SCI_MARKERGET, 1), 0);
}

// A load is reported to nobody when no assistive tool listens; the line-number margin fits it all the same.
TEST_F(QsciEditorTest, ALoadedFileWidensTheLineNumberMarginAndIsNoChange)
{
    editor.SetLineNumbering(true);
    editor.SetText(QStringLiteral("one line"));
    const int narrow = editor.marginWidth(0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.conf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("x: 1\n").repeated(123456));
    file.close();
    ASSERT_TRUE(editor.OpenFile(path).ok);
    EXPECT_EQ(editor.LineCount(), 123457);
    EXPECT_GT(editor.marginWidth(0), narrow);
    EXPECT_FALSE(editor.Modified());
    editor.ExecuteCmd(EditorCommand::Undo);
    EXPECT_EQ(editor.LineCount(), 123457) << "a load leaves nothing to undo";
}

// So is an edit; the line-number margin and the modified flag follow it all the same, and an undo too.
TEST_F(QsciEditorTest, AnEditFitsTheLineNumberMarginAndMarksTheTextModified)
{
    editor.SetLineNumbering(true);
    editor.SetText(QStringLiteral("one line"));
    editor.SetModified(false);
    const int narrow = editor.marginWidth(0);
    editor.InsertText(QStringLiteral("x: 1\n").repeated(1234), 0, 0);
    EXPECT_EQ(editor.LineCount(), 1235);
    EXPECT_GT(editor.marginWidth(0), narrow);
    EXPECT_TRUE(editor.Modified());
    editor.ExecuteCmd(EditorCommand::Undo);
    EXPECT_EQ(editor.Text(), QStringLiteral("one line"));
    EXPECT_EQ(editor.marginWidth(0), narrow);
}

// A colour scheme is many settings; inside a batch they reach each window once, when the outermost
// batch of that editor ends, and none is lost.
TEST_F(QsciEditorTest, ABatchOfSettingsReachesEachWindowWhenItsOutermostBatchEnds)
{
    QsciEditor other{globals};
    const auto elementColour = [](QsciEditor &e) {
        const auto element = static_cast<unsigned long>(SyntaxStyle::Element);
        return int(e.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, element));
    };
    {
        const EditorControl::AppearanceBatch outer({&editor, &other});
        {
            const EditorControl::AppearanceBatch inner({&editor});
            editor.SetColor(8, 0x0000FF);
            editor.SetLineNumbering(true);
            editor.SetTabSize(7);
        }
        EXPECT_NE(elementColour(editor), 0x0000FF) << "the outer batch still holds it";
        other.SetColor(8, 0x00FF00);
        EXPECT_EQ(other.GetColor(8), 0x00FF00);
    }
    EXPECT_EQ(elementColour(editor), 0x0000FF);
    EXPECT_GT(editor.marginWidth(0), 0);
    EXPECT_EQ(editor.tabWidth(), 7);
    EXPECT_EQ(elementColour(other), 0x00FF00);
    other.SetColor(8, 0x000080);
    EXPECT_EQ(elementColour(other), 0x000080) << "after the batch a setting reaches the window at once";
}

TEST_F(QsciEditorTest, MouseReleaseReportsButtonAndShiftAndReplacesTheContextMenu)
{
    std::vector<std::array<int, 2>> seen;
    editor.Events.MouseUp = [&](int button, int shift, int, int) { seen.push_back({button, shift}); };
    const struct {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
    } clicks[] = {{Qt::RightButton, Qt::NoModifier},
                  {Qt::MiddleButton, Qt::AltModifier},
                  {Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier}};
    for (const auto &click : clicks) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), click.button, Qt::NoButton,
                            click.modifiers);
        QApplication::sendEvent(editor.viewport(), &release);
    }
    EXPECT_EQ(seen, (std::vector<std::array<int, 2>>{{2, 0}, {4, 4}, {1, 6}}));
}

TEST_F(QsciEditorTest, TypingMarksTheTextModified)
{
    int modifiedEvents = 0;
    editor.Events.ModifiedChange = [&] { ++modifiedEvents; };
    key(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    key(Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
    EXPECT_EQ(editor.Text(), QStringLiteral("xy"));
    EXPECT_TRUE(editor.Modified());
    EXPECT_EQ(modifiedEvents, 1);
    EXPECT_EQ(editor.GetSel(), (EditorRange{0, 2, 0, 2}));
}

// Scintilla keeps its text in two parts around a gap at the last edit. Reading the caret, a line, a
// column or the selection, as every key and the status bar do, may move the gap across the line it
// concerns but never to the end of the text: that moves every byte after the caret, on every key.
TEST_F(QsciEditorTest, ReadingTheCaretAndItsLineLeavesTheRestOfTheTextWhereItIs)
{
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("élément_%1.xpos:\t%2\n").arg(i).arg(i % 16);
    editor.SetText(text);
    ASSERT_TRUE(showFocused());
    editor.SetSel({1000, 3, 1000, 3});
    key(Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"));
    QApplication::processEvents();
    const auto lineBytes = [this](int line) {
        return std::pair{editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, long(line)),
                         editor.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, long(line))};
    };
    const auto [lineStart, lineEnd] = lineBytes(1000);
    const auto gapOnTheLine = [&] {
        const long gap = editor.SendScintilla(QsciScintillaBase::SCI_GETGAPPOSITION);
        return gap >= lineStart && gap <= lineEnd;
    };
    ASSERT_TRUE(gapOnTheLine());

    EXPECT_EQ(editor.GetSel(), (EditorRange{1000, 4, 1000, 4}));
    EXPECT_TRUE(gapOnTheLine());
    EXPECT_EQ(editor.GetLine(1000), QStringLiteral("éléément_1000.xpos:\t8"));
    EXPECT_TRUE(editor.SelectLine(1000));
    EXPECT_EQ(editor.GetSel(), (EditorRange{1000, 0, 1000, 21}));
    EXPECT_TRUE(editor.SetSel({1000, 2, 1000, 8}));
    EXPECT_EQ(editor.SelText(), QStringLiteral("éément"));
    EXPECT_EQ(editor.CurrentWord(), QStringLiteral("éléément_1000"));
    EXPECT_TRUE(gapOnTheLine());

    // Moving down a page and back reads only the lines it passes.
    editor.SetSel({1000, 4, 1000, 4});
    key(Qt::Key_PageDown);
    key(Qt::Key_Down);
    key(Qt::Key_PageUp);
    QApplication::processEvents();
    EXPECT_GT(editor.GetSel().startLine, 1000);
    EXPECT_TRUE(gapOnTheLine());
}

// A hidden editor (a macro run's) moves its caret without scrolling; shown again, the caret is in view,
// as it is for a caret moved while the editor was visible.
TEST_F(QsciEditorTest, ACaretMovedWhileHiddenIsInViewOnceShown)
{
    QString text;
    for (int i = 0; i < 500; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    editor.SetText(text);
    editor.hide();
    editor.SetSel({400, 2, 400, 2});
    EXPECT_EQ(editor.GetSel(), (EditorRange{400, 2, 400, 2}));
    editor.show();
    QApplication::processEvents();
    const long first = editor.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    const long shown = editor.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    EXPECT_LE(first, 400);
    EXPECT_GT(first + shown, 400);

    editor.SetSel({10, 0, 10, 0});
    const long nowFirst = editor.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    EXPECT_LE(nowFirst, 10);
    EXPECT_GT(nowFirst + shown, 10);
}

TEST_F(QsciEditorTest, CtrlSpaceShowsTheOwnersListAndEnterReportsTheChoice)
{
    editor.show();
    editor.SetText(QStringLiteral("exi"));
    editor.ExecuteCmd(EditorCommand::DocumentEnd);
    int chosen = 0;
    QString typedWord;
    editor.Events.CodeListRequested = [this](CodeList &list) {
        for (const char *word : {"emerald", "exit_open", "EXIT_closed"})
            list.AddItem(QString::fromLatin1(word));
        list.SetSelectedItem(list.FindString(editor.CurrentWord()));
        return true;
    };
    editor.Events.CodeListChar = [&](CodeList &list, QChar) {
        typedWord = editor.CurrentWord();
        list.SetSelectedItem(list.FindString(typedWord));
    };
    editor.Events.CodeListSelMade = [&](CodeList &list) { chosen = list.SelectedItem(); };

    key(Qt::Key_Space, Qt::ControlModifier);
    ASSERT_EQ(editor.SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE), 1);
    EXPECT_EQ(editor.SendScintilla(QsciScintillaBase::SCI_AUTOCGETCURRENT), 1) << "exit_open, item 2";
    key(Qt::Key_T, Qt::NoModifier, QStringLiteral("t"));
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(typedWord, QStringLiteral("exit"));
    EXPECT_EQ(chosen, 3);
    EXPECT_EQ(editor.Text(), QStringLiteral("exit")) << "the owner inserts the choice, the list does not";
}

// The lines that carry the highlight marker, walked from the top.
std::vector<int> highlightedLines(QsciEditor &editor)
{
    std::vector<int> lines;
    for (long line = editor.SendScintilla(QsciScintillaBase::SCI_MARKERNEXT, 0L, 1L); line >= 0;
         line = editor.SendScintilla(QsciScintillaBase::SCI_MARKERNEXT, line + 1, 1L))
        lines.push_back(int(line));
    return lines;
}

// The highlight moves its one marker; lines that come and go around it (typed, pasted, deleted,
// undone) carry it along, and the next move still leaves exactly one line highlighted.
TEST_F(QsciEditorTest, TheHighlightStaysOnOneLineAsLinesComeAndGoAroundIt)
{
    const struct {
        const char *name;
        std::function<void(QsciEditor &)> change;
    } changes[] = {
        {"lines inserted above", [](QsciEditor &e) { e.InsertText(QStringLiteral("a\nb\n"), 1, 0); }},
        {"lines inserted at its start", [](QsciEditor &e) { e.InsertText(QStringLiteral("a\nb\n"), 5, 0); }},
        {"lines inserted within it", [](QsciEditor &e) { e.InsertText(QStringLiteral("a\nb\n"), 5, 2); }},
        {"its line deleted with those around",
         [](QsciEditor &e) {
             e.SetSel({3, 0, 7, 0});
             e.ReplaceSel(QString());
         }},
        {"lines above deleted then undone",
         [](QsciEditor &e) {
             e.DeleteLine(0);
             e.DeleteLine(0);
             e.ExecuteCmd(EditorCommand::Undo);
         }},
        {"Return typed at its start",
         [](QsciEditor &e) {
             e.SetSel({5, 0, 5, 0});
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
             QApplication::sendEvent(&e, &press);
         }},
        {"the whole text loaded anew", [](QsciEditor &e) { e.SetText(QStringLiteral("one\ntwo\nthree")); }},
    };
    for (const auto &change : changes) {
        QString text;
        for (int i = 0; i < 12; ++i)
            text += QStringLiteral("line %1\n").arg(i);
        editor.SetText(text);
        editor.SetHighlightedLine(5);
        ASSERT_EQ(highlightedLines(editor), std::vector<int>{5}) << change.name;
        change.change(editor);
        editor.SetHighlightedLine(1);
        EXPECT_EQ(highlightedLines(editor), std::vector<int>{1}) << change.name;
        editor.SetHighlightedLine(-1);
        EXPECT_TRUE(highlightedLines(editor).empty()) << change.name;
    }
}

// A file opened into the empty document shows the highlight on the highlighted line, not on the last
// line where the empty document's one line ends up.
TEST_F(QsciEditorTest, AnOpenedFileIsHighlightedWhereTheHighlightIs)
{
    editor.SetText(QString());
    editor.SetHighlightedLine(0);
    ASSERT_EQ(highlightedLines(editor), std::vector<int>{0});
    QByteArray file;
    for (int i = 0; i < 12; ++i)
        file += "line " + QByteArray::number(i) + "\r\n";
    editor.OpenFileBytes(file);
    EXPECT_EQ(highlightedLines(editor), std::vector<int>{0});
    editor.SetHighlightedLine(4);
    EXPECT_EQ(highlightedLines(editor), std::vector<int>{4});
}

// With no assistive tool listening QScintilla is given no report to tell one (telling counts every
// character before the change); once one listens, the editor is QScintilla's text object and the
// reports reach it, also for an editor whose object was asked for before. Either way the editor
// itself follows every change.
TEST_F(QsciEditorTest, AssistiveToolsAreToldOfChangesOnceOneListens)
{
    const auto toldOfChanges = [this] {
        const long reported = editor.SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK);
        return (reported & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT))
            == (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT);
    };
    editor.SetText(QStringLiteral("\u00e9t\u00e9\n"));
    editor.SetSel({1, 0, 1, 0});
    key(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    EXPECT_FALSE(toldOfChanges());
    QAccessibleInterface *before = QAccessible::queryAccessibleInterface(&editor);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->role(), QAccessible::EditableText);

    QAccessible::setActive(true);
    EXPECT_TRUE(toldOfChanges());
    QAccessibleInterface *listened = QAccessible::queryAccessibleInterface(&editor);
    ASSERT_NE(listened, nullptr);
    ASSERT_NE(listened->textInterface(), nullptr) << "a screen reader reads the text";
    key(Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
    editor.InsertText(QStringLiteral("z"), 0, 0);
    EXPECT_EQ(listened->textInterface()->text(0, listened->textInterface()->characterCount()),
              QStringLiteral("z\u00e9t\u00e9\nxy"));
    QAccessible::setActive(false);
    EXPECT_FALSE(toldOfChanges());
    key(Qt::Key_W, Qt::NoModifier, QStringLiteral("w"));

    EXPECT_EQ(editor.Text(), QStringLiteral("z\u00e9t\u00e9\nxyw"));
    EXPECT_TRUE(editor.Modified());
    EXPECT_EQ(editor.GetSel(), (EditorRange{1, 3, 1, 3}));
}

// The edits an editor tells a reader lead from the text it had at the reader's last look to the text
// now, byte for byte, whether the component reports its changes before they happen (no assistive
// client) or after (one listens): keys with characters of several bytes, deletions, undo, redo,
// Replace All and a whole text put as one change.
class QsciEditorEdits : public QsciEditorTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { QAccessible::setActive(GetParam()); }
    void TearDown() override { QAccessible::setActive(false); }
};

TEST_P(QsciEditorEdits, TheEditsTakenLeadFromTheLastLookToTheTextNow)
{
    editor.OpenFileBytes("caf\xc3\xa9: 1\r\nx = 2\r\n");
    ASSERT_TRUE(showFocused());
    EXPECT_FALSE(editor.TakeTextEdits()) << "no look yet";
    editor.FollowTextEditsFromHere();
    QByteArray looked = editor.TextUtf8();
    const std::vector<std::pair<const char *, std::function<void()>>> steps = {
        {"keys", [&] {
             editor.SetSel({1, 0, 1, 0});
             key(Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u20ac"));
             key(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
             key(Qt::Key_Return);
         }},
        {"backspace and delete", [&] { key(Qt::Key_Backspace); key(Qt::Key_Backspace); key(Qt::Key_Delete); }},
        {"undo", [&] { key(Qt::Key_Z, Qt::ControlModifier); }},
        {"redo", [&] { key(Qt::Key_Y, Qt::ControlModifier); }},
        {"replace all", [&] {
             globals.FindText = QStringLiteral("2");
             globals.ReplaceText = QStringLiteral("\U0001D11E");
             EXPECT_EQ(editor.ReplaceAll(false), 1);
         }},
        {"whole text put", [&] { editor.SetText(QStringLiteral("new\r\n\u00fc")); }},
    };
    for (const auto &[name, step] : steps) {
        const QByteArray before = editor.TextUtf8();
        step();
        EXPECT_NE(editor.TextUtf8(), before) << name << " changed nothing";
        const std::optional<TextEdits> edits = editor.TakeTextEdits();
        ASSERT_TRUE(edits) << name;
        ASSERT_TRUE(ApplyTextEdits(looked, *edits)) << name;
        EXPECT_EQ(looked, editor.TextUtf8()) << name;
    }
}

// A load, or more edits than a quarter of the text, cannot be followed: the reader takes the whole
// text again and the edits count from there.
TEST_P(QsciEditorEdits, ALoadOrTooManyEditsAreNotFollowed)
{
    editor.OpenFileBytes("abc\n");
    editor.FollowTextEditsFromHere();
    editor.InsertText(QStringLiteral("1"), 0, 0);
    editor.OpenFileBytes("other\n");
    EXPECT_FALSE(editor.TakeTextEdits()) << "a load";
    EXPECT_FALSE(editor.TakeTextEdits()) << "nor later, until the reader takes the whole text";

    editor.FollowTextEditsFromHere();
    editor.InsertText(QString(70000, u'x'), 0, 0);
    EXPECT_FALSE(editor.TakeTextEdits()) << "more than the text itself";

    editor.FollowTextEditsFromHere();
    editor.InsertText(QStringLiteral("y"), 0, 0);
    const std::optional<TextEdits> edits = editor.TakeTextEdits();
    ASSERT_TRUE(edits);
    EXPECT_EQ(edits->bytes, QByteArray("y"));
}

// An assistive client that comes between two keys switches the reports from before each change to
// after it: the first key's bytes are still those it typed, though the second went in before it.
TEST_F(QsciEditorTest, EditsStayTrueWhenAnAssistiveClientComesBetweenTwoKeys)
{
    editor.OpenFileBytes("abc\n");
    ASSERT_TRUE(showFocused());
    editor.FollowTextEditsFromHere();
    QByteArray looked = editor.TextUtf8();
    editor.SetSel({0, 1, 0, 1});
    key(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QAccessible::setActive(true);
    editor.SetSel({0, 0, 0, 0});
    key(Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
    QAccessible::setActive(false);
    const std::optional<TextEdits> edits = editor.TakeTextEdits();
    ASSERT_TRUE(edits);
    ASSERT_TRUE(ApplyTextEdits(looked, *edits));
    EXPECT_EQ(looked, QByteArray("yaxbc\n"));
    EXPECT_EQ(editor.TextUtf8(), QByteArray("yaxbc\n"));
}

INSTANTIATE_TEST_SUITE_P(Reports, QsciEditorEdits, ::testing::Values(false, true),
                         [](const auto &info) { return std::string(info.param ? "AfterTheChange" : "BeforeTheChange"); });

// A key of the program's menus is neither claimed from the menus nor run by the editor; its other
// bindings stay.
TEST(QsciEditorKeys, MenuKeysAreLeftToTheMenusAndAltLettersTypeNothing)
{
    EditorGlobals globals;
    globals.MenuShortcuts = {QStringLiteral("Ctrl+L"), QStringLiteral("Ctrl+T"), QStringLiteral("Ctrl+D"),
                             QStringLiteral("Ctrl+Z")};
    QsciEditor editor(globals);
    editor.SetText(QStringLiteral("one\ntwo"));
    editor.SetSel(EditorRange{1, 1, 1, 1});
    const auto claims = [&editor](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent override(QEvent::ShortcutOverride, key, modifiers);
        override.ignore();
        QApplication::sendEvent(&editor, &override);
        return override.isAccepted();
    };
    const auto press = [&editor](Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(&editor, &event);
    };
    for (Qt::Key key : {Qt::Key_L, Qt::Key_T, Qt::Key_D, Qt::Key_Z}) {
        EXPECT_FALSE(claims(key, Qt::ControlModifier)) << key;
        press(key, Qt::ControlModifier, QString());
    }
    EXPECT_EQ(editor.Text(), QStringLiteral("one\ntwo"));
    EXPECT_TRUE(claims(Qt::Key_U, Qt::ControlModifier)) << "lower case stays the editor's";
    EXPECT_TRUE(claims(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier)) << "so does copying the line";

    press(Qt::Key_A, Qt::AltModifier, QStringLiteral("a"));
    press(Qt::Key_7, Qt::AltModifier | Qt::ShiftModifier, QStringLiteral("/"));
    EXPECT_EQ(editor.Text(), QStringLiteral("one\ntwo"));
    press(Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    EXPECT_EQ(editor.Text(), QStringLiteral("one\ntAwo"));
}


// The viewport's paint events, as the window system delivers them: their rectangles and, at the
// caret's box, whether the caret's colour was there after each one.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *viewport) : m_viewport(viewport) { viewport->installEventFilter(this); }
    ~PaintWatch() override { m_viewport->removeEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            rects += static_cast<QPaintEvent *>(event)->region().boundingRect();
        return false;
    }
    QVector<QRect> rects;

private:
    QWidget *m_viewport;
};

// Moving far paints the view once, as a main window's editor is used: its highlight follows the caret
// (moved where the caret went), the lines come into view are coloured while they paint, and the tab
// page it sits in may hide a strip of its top. A marker moved or a line coloured beyond what a paint
// covers would have Scintilla throw that paint away and paint again.
TEST_F(QsciEditorTest, MovingFarPaintsTheViewOnce)
{
    struct Case {
        const char *name;
        int hiddenStrip;
        std::function<void(QsciEditor &)> move;
    };
    const Case cases[] = {
        {"Page Down", 0, [](QsciEditor &e) { QTest::keyClick(&e, Qt::Key_PageDown); }},
        {"Page Down under a hidden strip", 3, [](QsciEditor &e) { QTest::keyClick(&e, Qt::Key_PageDown); }},
        {"a found text far below", 0, [](QsciEditor &e) { e.SetSel({700, 0, 700, 8}); }},
        {"a found text far below, under a hidden strip", 3, [](QsciEditor &e) { e.SetSel({700, 0, 700, 8}); }},
    };
    QString text;
    for (int i = 0; i < 1000; ++i)
        text += QStringLiteral("player_1.moving.xpos: %1\n").arg(i);
    for (const Case &c : cases) {
        QWidget page;
        page.resize(400, 300);
        auto *shown = new QsciEditor(globals, &page);
        shown->setGeometry(0, -c.hiddenStrip, 400, 300 + c.hiddenStrip);
        shown->SendScintilla(QsciScintillaBase::SCI_SETCARETPERIOD, 0L);
        shown->SetLanguage(QStringLiteral("GFX"));
        shown->SetText(text);
        shown->Events.SelChange = [shown] { shown->SetHighlightedLine(shown->GetSel(true).startLine); };
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page)) << c.name;
        shown->setFocus();
        QTest::qWait(20);
        PaintWatch watch(shown->viewport());
        c.move(*shown);
        QTest::qWait(20);
        const int line = shown->GetSel(true).startLine;
        EXPECT_GT(line, 10) << c.name;
        EXPECT_EQ(highlightedLines(*shown), std::vector<int>{line}) << c.name;
        EXPECT_EQ(watch.rects.size(), 1) << c.name;
    }
}

// The vertical scroll bar repaints for a page down only where its handle moved: not at all in a long
// text, where a page moves the handle by less than a pixel. What the window shows of the bar is the
// bar as it paints afresh.
TEST_F(QsciEditorTest, APageDownRepaintsTheScrollBarOnlyWhereItsHandleMoved)
{
    struct Case {
        const char *name;
        int lines;
        bool handleMoves;
    };
    for (const Case &c : {Case{"a long text", 200000, false}, Case{"a short text", 200, true}}) {
        QString text;
        for (int i = 0; i < c.lines; ++i)
            text += QStringLiteral("line %1\n").arg(i);
        editor.SendScintilla(QsciScintillaBase::SCI_SETCARETPERIOD, 0L);
        editor.SetText(text);
        editor.SetSel({c.lines / 2, 0, c.lines / 2, 0});
        ASSERT_TRUE(showFocused()) << c.name;
        QTest::qWait(20);
        QScrollBar *bar = editor.verticalScrollBar();
        PaintWatch watch(bar);
        QTest::keyClick(&editor, Qt::Key_PageDown);
        QTest::qWait(20);
        ASSERT_GT(bar->value(), 0) << c.name;
        EXPECT_EQ(!watch.rects.isEmpty(), c.handleMoves) << c.name;
        for (const QRect &painted : watch.rects)
            EXPECT_LT(painted.height(), bar->height() / 2) << c.name;
        const QPoint at = bar->mapTo(&editor, QPoint(0, 0));
        const QImage shown = QGuiApplication::primaryScreen()
                                 ->grabWindow(editor.winId(), at.x(), at.y(), bar->width(), bar->height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(shown == bar->grab().toImage().convertToFormat(QImage::Format_RGB32))
            << c.name << ": the window shows the handle where it was";
    }
}

// An editor without the focus shows no caret and nothing wakes it to repaint: an idle window costs
// nothing. Focused, its caret blinks.
TEST_F(QsciEditorTest, OnlyTheFocusedEditorRepaintsForItsCaret)
{
    editor.SendScintilla(QsciScintillaBase::SCI_SETCARETPERIOD, 80);
    editor.SetText(QStringLiteral("steady"));
    ASSERT_TRUE(showFocused());
    QTest::keyClick(&editor, Qt::Key_End);
    QTest::qWait(50);
    PaintWatch watch(editor.viewport());
    QTest::qWait(300);
    EXPECT_FALSE(watch.rects.isEmpty()) << "the focused caret blinks";
    editor.clearFocus();
    QTest::qWait(50);
    watch.rects.clear();
    QTest::qWait(300);
    EXPECT_TRUE(watch.rects.isEmpty());
}

}
