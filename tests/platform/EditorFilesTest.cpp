// Loading and saving through the editor keep every byte of an unchanged file, its encoding and its
// line ends, for both kinds of editor.
#include "EditorBuffer.h"
#include "EditorCommand.h"
#include "QsciEditor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray allHighBytes()
{
    QByteArray bytes("# \x80-\xFF:\r\n");
    for (int b = 0x80; b <= 0xFF; ++b)
        bytes += char(b);
    return bytes + "\r\nend";
}

QByteArray pad(int count)
{
    return QByteArray(count, 'x');
}

struct RoundTrip {
    const char *name;
    QByteArray bytes;
    int lines;
    FileIO::TextEncoding encoding;
    LineEnd lineEnd;
};

template <class Editor>
class EditorFiles : public ::testing::Test {
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir m_dir;
    EditorGlobals globals;
    Editor editor{globals};
};

struct FilesKindNames {
    template <class T>
    static std::string GetName(int)
    {
        return std::is_same_v<T, EditorBuffer> ? "Buffer" : "Qsci";
    }
};
using EditorKinds = ::testing::Types<EditorBuffer, QsciEditor>;
TYPED_TEST_SUITE(EditorFiles, EditorKinds, FilesKindNames);

TYPED_TEST(EditorFiles, UnchangedFilesSaveBackByteForByte)
{
    using enum FileIO::TextEncoding;
    const RoundTrip cases[] = {
        {"Windows-1252 with every byte from 0x80", allHighBytes(), 3, Windows1252, LineEnd::CRLF},
        {"UTF-8", QByteArray("name:\tRöcks – “ok” €\nx: 1\n"), 3, Utf8, LineEnd::LF},
        {"CR LF with a final line end", QByteArray("a: 1\r\nb: 2\r\n"), 3, Windows1252, LineEnd::CRLF},
        {"no final line end", QByteArray("a: 1\nb: 2"), 2, Windows1252, LineEnd::LF},
        {"lone CR", QByteArray("a\rb\r"), 3, Windows1252, LineEnd::CR},
        {"empty", QByteArray(), 1, Windows1252, LineEnd::LF},
        {"a NUL byte", QByteArray("a\0b\n", 4), 2, Windows1252, LineEnd::LF},
        {"lone CR, UTF-8", QByteArray("\xC3\xA9\r\xE2\x82\xAC\r"), 3, Utf8, LineEnd::CR},
        // The bytes are read sixteen at a time: what decides sits at and past those steps' edges.
        {"CR LF across the reading steps", pad(15) + "\r\n" + pad(29) + "\r\n" + pad(31) + "\r\nz", 4, Windows1252, LineEnd::CRLF},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF" "a: \xC3\xA9\r\nb", 2, Utf8, LineEnd::CRLF},
        {"UTF-8 past many ASCII bytes", pad(33) + "\xC3\xA9\n", 2, Utf8, LineEnd::LF},
        {"Windows-1252 past bytes that read as UTF-8", pad(40) + "\xC3\xA9" + pad(20) + "\xE9\r\n", 2, Windows1252, LineEnd::CRLF},
        {"NUL bytes with CR LF", QByteArray("a\0b\r\n", 5) + pad(20) + QByteArray(1, '\0'), 2, Windows1252, LineEnd::CRLF},
    };
    for (const RoundTrip &c : cases) {
        SCOPED_TRACE(c.name);
        auto &e = this->editor;
        e.SetText(QStringLiteral("something before"));
        const QString path = this->write(QStringLiteral("in.conf"), c.bytes);
        ASSERT_TRUE(e.OpenFile(path).ok);
        EXPECT_FALSE(e.Modified());
        EXPECT_EQ(e.LineCount(), c.lines);
        // The editor holds the file's own line ends.
        EXPECT_EQ(e.Text(), WithLineBreaks(DecodeTextFile(c.bytes), LineEndText(c.lineEnd)));
        EXPECT_EQ(e.LineBreak(), LineEndText(c.lineEnd));
        EXPECT_EQ(e.FileForm().encoding, c.encoding);
        EXPECT_EQ(e.FileForm().lineEnd, c.lineEnd);
        const QString out = this->m_dir.filePath(QStringLiteral("out.conf"));
        ASSERT_TRUE(e.SaveFile(out).ok);
        EXPECT_EQ(this->read(out), c.bytes);
    }
}

// A UTF-8 file may start with its byte order mark twice: the first is the form's, the second a
// character at the start of the text, and a save keeps both.
TYPED_TEST(EditorFiles, ASecondByteOrderMarkAtTheStartIsSavedBack)
{
    const QByteArray bytes = "\xEF\xBB\xBF\xEF\xBB\xBF" "a: \xC3\xA9\r\nb";
    auto &e = this->editor;
    ASSERT_TRUE(e.OpenFile(this->write(QStringLiteral("marks.conf"), bytes)).ok);
    const QString out = this->m_dir.filePath(QStringLiteral("out.conf"));
    ASSERT_TRUE(e.SaveFile(out).ok);
    EXPECT_EQ(this->read(out).toHex(' ').toStdString(), bytes.toHex(' ').toStdString());
}

// Lines, columns and lengths count characters (UTF-16 units) whatever bytes the file holds: multi-byte
// UTF-8 (a character beyond the 16-bit range is two), Windows-1252, each kind of line end, and a last
// line with text or without.
TYPED_TEST(EditorFiles, PositionsCountCharactersInEveryEncodingAndLineEnd)
{
    const struct {
        const char *name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"UTF-8, CR LF, last line with text", "\xC3\xA9\xE2\x82\xACx\r\n\xF0\x9F\x98\x80" "b\xC3\xA4\r\nlast",
         {QStringLiteral("é€x"), QStringLiteral("😀bä"), QStringLiteral("last")}},
        {"Windows-1252, CR, last line empty", "\xE9t\xE9\r\x80uro\r", {QStringLiteral("été"), QStringLiteral("€uro"), QString()}},
        {"Windows-1252, CR LF", "caf\xE9 \x93q\x94\r\n\r\nz", {QStringLiteral("café “q”"), QString(), QStringLiteral("z")}},
        {"UTF-8, LF, last line empty", "\xC3\xB6\xC3\xBC\n\n", {QStringLiteral("öü"), QString(), QString()}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto &e = this->editor;
        ASSERT_TRUE(e.OpenFile(this->write(QStringLiteral("p.conf"), c.bytes)).ok);
        ASSERT_EQ(e.LineCount(), c.lines.size());
        for (int line = 0; line < e.LineCount(); ++line) {
            SCOPED_TRACE(line);
            const QString expected = c.lines[line];
            const int length = int(expected.size());
            EXPECT_EQ(e.GetLine(line), expected);
            ASSERT_TRUE(e.SelectLine(line));
            EXPECT_EQ(e.GetSel(), (EditorRange{line, 0, line, length}));
            EXPECT_EQ(e.SelText(), expected);
            EXPECT_EQ(e.SelLength(), length);
            for (int column = 0; column <= length; ++column) {
                if (column > 0 && expected[column - 1].isHighSurrogate())
                    continue;
                ASSERT_TRUE(e.SetSel({line, column, line, column}));
                EXPECT_EQ(e.GetSel(), (EditorRange{line, column, line, column})) << column;
                ASSERT_TRUE(e.SetSel({line, 0, line, column}));
                EXPECT_EQ(e.SelText(), expected.left(column)) << column;
            }
            ASSERT_TRUE(e.SetSel({line, length + 5, line, length + 5}));
            EXPECT_EQ(e.GetSel(), (EditorRange{line, length, line, length}));
        }
        EXPECT_TRUE(e.ExecuteCmd(EditorCommand::DocumentEnd));
        const int last = e.LineCount() - 1;
        EXPECT_EQ(e.GetSel(), (EditorRange{last, int(c.lines[last].size()), last, int(c.lines[last].size())}));

        // A character typed into the middle of each line lands between the characters it was put
        // between, and the caret follows it.
        for (int line = 0; line < e.LineCount(); ++line) {
            QString expected = c.lines[line];
            int column = int(expected.size()) / 2;
            if (column > 0 && expected[column - 1].isHighSurrogate())
                ++column;
            ASSERT_TRUE(e.SetSel({line, column, line, column}));
            e.SetSelText(QStringLiteral("|"));
            EXPECT_EQ(e.GetLine(line), expected.insert(column, u'|'));
            EXPECT_EQ(e.GetSel(), (EditorRange{line, column + 1, line, column + 1}));
        }
    }
}

// A UTF-8 byte order mark stays out of the text and is written back, also after a change.
TYPED_TEST(EditorFiles, AByteOrderMarkSavesBack)
{
    auto &e = this->editor;
    const QString path = QStringLiteral(QUARLIND_FIXTURES_DIR "/text_files/utf8_bom.conf");
    ASSERT_TRUE(e.OpenFile(path).ok);
    EXPECT_EQ(e.Text(), QStringLiteral("en"));
    EXPECT_TRUE(e.FileForm().byteOrderMark);
    const QString out = this->m_dir.filePath(QStringLiteral("out.conf"));
    ASSERT_TRUE(e.SaveFile(out).ok);
    EXPECT_EQ(this->read(out), this->read(path));
    e.InsertLine(1, QStringLiteral("d"));
    ASSERT_TRUE(e.SaveFile(out).ok);
    EXPECT_EQ(this->read(out), QByteArray("\xEF\xBB\xBF" "en\nd"));
}

TYPED_TEST(EditorFiles, AChangedFileKeepsItsLineEndsAndEncoding)
{
    auto &e = this->editor;
    ASSERT_TRUE(e.OpenFile(this->write(QStringLiteral("a.conf"), "one\r\n\xE9t\xE9\r\n")).ok);
    EXPECT_EQ(e.GetLine(1), QStringLiteral("été"));
    e.InsertLine(2, QStringLiteral("€uro"));
    EXPECT_TRUE(e.Modified());
    const QString out = this->m_dir.filePath(QStringLiteral("a2.conf"));
    ASSERT_TRUE(e.SaveFile(out).ok);
    EXPECT_FALSE(e.Modified());
    EXPECT_EQ(this->read(out), QByteArray("one\r\n\xE9t\xE9\r\n\x80uro\r\n"));

    // A character that Windows-1252 cannot hold is not lost: the file becomes UTF-8.
    e.InsertText(QStringLiteral("中"), 0, 0);
    ASSERT_TRUE(e.SaveFile(out).ok);
    EXPECT_EQ(this->read(out), QByteArray("中one\r\nété\r\n€uro\r\n"));
    EXPECT_EQ(e.FileForm().encoding, FileIO::TextEncoding::Utf8);
}

// Text handed in with CR LF or CR (a macro's "[br]") joins the file's own line ends, never CR CR LF.
TYPED_TEST(EditorFiles, InsertedLineBreaksSaveAsTheFilesOwn)
{
    auto &e = this->editor;
    ASSERT_TRUE(e.OpenFile(this->write(QStringLiteral("b.conf"), "one\r\ntwo\r\n")).ok);
    e.SetSel({1, 0, 1, 0});
    e.SetSelText(QStringLiteral("x\r\ny\rz"));
    const QString out = this->m_dir.filePath(QStringLiteral("b2.conf"));
    ASSERT_TRUE(e.SaveFile(out).ok);
    EXPECT_EQ(this->read(out), QByteArray("one\r\nx\r\ny\r\nztwo\r\n"));
}

// Macros count what the file has: a CR LF is two characters of a selection, a lone CR one; finds,
// replacements and typed-in breaks take the file's own.
TYPED_TEST(EditorFiles, TheFilesLineEndsAreTheTextsOwn)
{
    const struct {
        const char *bytes;
        const char *selected;
    } cases[] = {{"ab\r\ncd\r\n", "b\r\nc"}, {"ab\rcd\r", "b\rc"}, {"ab\ncd\n", "b\nc"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        auto &e = this->editor;
        ASSERT_TRUE(e.OpenFile(this->write(QStringLiteral("c.conf"), c.bytes)).ok);
        const QString lineBreak = e.LineBreak().toString();
        EXPECT_EQ(e.LineCount(), 3);
        EXPECT_EQ(e.GetLine(1), QStringLiteral("cd"));
        ASSERT_TRUE(e.SetSel({0, 1, 1, 1}));
        EXPECT_EQ(e.SelText(), QString::fromLatin1(c.selected));
        EXPECT_EQ(e.SelLength(), int(qstrlen(c.selected)));
        ASSERT_TRUE(e.SetSel({0, 0, 1, 2, true}));
        EXPECT_EQ(e.SelText(), QStringLiteral("ab") + lineBreak + QStringLiteral("cd"));

        this->globals.FindText = QStringLiteral("b\nc");
        e.SetSel({0, 0, 0, 0});
        ASSERT_TRUE(e.FindNext(true));
        EXPECT_EQ(e.GetSel(), (EditorRange{0, 1, 1, 1}));
        this->globals.ReplaceText = QStringLiteral("1\r\n2\n");
        EXPECT_EQ(e.ReplaceAll(false), 1);
        EXPECT_EQ(e.Text(), QStringLiteral("a1") + lineBreak + QStringLiteral("2") + lineBreak + QStringLiteral("d")
                                + lineBreak);
        e.ExecuteCmd(EditorCommand::DocumentEnd);
        e.ExecuteCmd(EditorCommand::NewLine);
        e.ExecuteCmd(EditorCommand::GoToLine, 4);
        EXPECT_EQ(e.GetSel(), (EditorRange{4, 0, 4, 0}));
        const QString out = this->m_dir.filePath(QStringLiteral("c2.conf"));
        ASSERT_TRUE(e.SaveFile(out).ok);
        EXPECT_EQ(this->read(out), QString(e.Text()).toLatin1());
        EXPECT_EQ(this->read(out).count(lineBreak.toLatin1()), 4);
    }
}

// A file with mixed line ends takes its first one throughout, in the editor and on the disk.
TYPED_TEST(EditorFiles, MixedLineEndsTakeTheFirstOne)
{
    auto &e = this->editor;
    const struct {
        QByteArray bytes, saved;
    } cases[] = {
        {"a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd"},
        // The other kind far past the first end, and a CR LF split by nothing but a lone CR.
        {"a\n" + pad(50) + "\r\nb", "a\n" + pad(50) + "\nb"},
        {"a\r\n" + pad(28) + "\rb" + pad(20) + "\r\n", "a\r\n" + pad(28) + "\r\nb" + pad(20) + "\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.constData());
        ASSERT_TRUE(e.OpenFile(this->write(QStringLiteral("m.conf"), c.bytes)).ok);
        EXPECT_FALSE(e.Modified());
        const QString out = this->m_dir.filePath(QStringLiteral("m2.conf"));
        ASSERT_TRUE(e.SaveFile(out).ok);
        EXPECT_EQ(this->read(out), c.saved);
    }
    ASSERT_TRUE(e.OpenFile(this->write(QStringLiteral("m.conf"), "a\r\nb\nc\rd")).ok);
    EXPECT_EQ(e.Text(), QStringLiteral("a\r\nb\r\nc\r\nd"));
}

// A file that holds bytes no text file does (a level: NUL bytes, CR and LF as cell codes) opens
// read-only: nothing the keys, the commands or the contract do changes it, and a save writes every
// byte as it was read. A new text in the editor is editable again.
TYPED_TEST(EditorFiles, FilesThatAreNoTextOpenReadOnlyAndSaveEveryByte)
{
    auto &e = this->editor;
    QFile level(QStringLiteral(QUARLIND_FIXTURES_DIR "/documents/steel-border.level"));
    ASSERT_TRUE(level.open(QIODevice::ReadOnly));
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"a level of the game", level.readAll()},
        {"NUL bytes and mixed line ends", QByteArray("a\r\nb\0c\nd\re\n", 11)},
        {"a control byte past the first reading steps", "a\n" + pad(40) + "\x01\r\n" + pad(3) + "\r"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(e.OpenFile(this->write(QStringLiteral("l.level"), c.bytes)).ok);
        EXPECT_TRUE(e.ReadOnly());
        const QString opened = e.Text();
        e.ExecuteCmd(EditorCommand::DocumentEnd);
        if (QWidget *window = e.Widget()) {
            QTest::keyClicks(window, QStringLiteral("x"));
            QTest::keyClick(window, Qt::Key_Backspace);
            QTest::keyClick(window, Qt::Key_Return);
        }
        e.SetText(QStringLiteral("x"));
        e.InsertText(QStringLiteral("y"), 0, 0);
        SetEditorClipboardText(QStringLiteral("pasted"));
        e.ExecuteCmd(EditorCommand::Paste);
        EXPECT_FALSE(e.InsertFile(this->write(QStringLiteral("t.txt"), "text"), 0, 0).ok);
        this->globals.FindText = opened.left(1);
        this->globals.ReplaceText = QStringLiteral("z");
        EXPECT_EQ(e.ReplaceAll(false), 0) << "nothing is replaced, and none is reported";
        EXPECT_EQ(e.Text(), opened);
        EXPECT_FALSE(e.Modified());
        const QString out = this->m_dir.filePath(QStringLiteral("saved.level"));
        ASSERT_TRUE(e.SaveFile(out).ok);
        EXPECT_EQ(this->read(out), c.bytes);
    }
    // Loading a text file, or starting a new text, ends it.
    ASSERT_TRUE(e.OpenFile(this->write(QStringLiteral("t.conf"), "a: 1\n")).ok);
    EXPECT_FALSE(e.ReadOnly());
    ASSERT_TRUE(e.OpenFile(this->write(QStringLiteral("l.level"), QByteArray("a\0b", 3))).ok);
    e.StartNewText();
    EXPECT_FALSE(e.ReadOnly());
    e.SetText(QStringLiteral("new\n"));
    const QString out = this->m_dir.filePath(QStringLiteral("new.txt"));
    ASSERT_TRUE(e.SaveFile(out).ok);
    EXPECT_EQ(this->read(out), QByteArray("new\n"));
}

// A reload of the file from disk: a file that became no text is read anew and read-only; one that
// became text again is editable.
TYPED_TEST(EditorFiles, AReloadTakesTheNewFilesKind)
{
    auto &e = this->editor;
    ASSERT_TRUE(e.OpenFile(this->write(QStringLiteral("r.conf"), "a: 1\n")).ok);
    const QByteArray binary("b\r\0\n", 4);
    e.ReloadFileBytes(binary);
    EXPECT_TRUE(e.ReadOnly());
    const QString out = this->m_dir.filePath(QStringLiteral("r2.conf"));
    ASSERT_TRUE(e.SaveFile(out).ok);
    EXPECT_EQ(this->read(out), binary);
    e.ReloadFileBytes("c: 2\n");
    EXPECT_FALSE(e.ReadOnly());
    e.AppendText(QStringLiteral("d"));
    EXPECT_EQ(e.Text(), QStringLiteral("c: 2\nd"));
}

TYPED_TEST(EditorFiles, NewDocumentsSaveWithLineFeeds)
{
    auto &e = this->editor;
    e.SetText(QStringLiteral("a\nb\n"));
    const QString out = this->m_dir.filePath(QStringLiteral("new.conf"));
    ASSERT_TRUE(e.SaveFile(out).ok);
    EXPECT_EQ(this->read(out), QByteArray("a\nb\n"));
}

TYPED_TEST(EditorFiles, FailuresSayWhyAndKeepTextAndFlag)
{
    auto &e = this->editor;
    e.SetText(QStringLiteral("kept"));
    ASSERT_TRUE(e.Modified());
    const Result load = e.OpenFile(this->m_dir.filePath(QStringLiteral("missing.conf")));
    EXPECT_FALSE(load.ok);
    EXPECT_FALSE(load.reason.isEmpty());
    EXPECT_EQ(e.Text(), QStringLiteral("kept"));

    const Result save = e.SaveFile(this->m_dir.filePath(QStringLiteral("no/such/folder/x.conf")));
    EXPECT_FALSE(save.ok);
    EXPECT_FALSE(save.reason.isEmpty());
    EXPECT_TRUE(e.Modified());
}

// Loading a file empties the undo history: inside an open edit series (a macro run) the series stays
// whole, the later edits undo as one step, and the editor component never sees an unbalanced group.
TYPED_TEST(EditorFiles, LoadingInsideAnEditSeriesKeepsItWhole)
{
    using enum EditorCommand;
    auto &e = this->editor;
    const QString path = this->write(QStringLiteral("l.conf"), "one\r\ntwo\r\n");
    for (bool undoOff : {false, true}) {
        SCOPED_TRACE(undoOff ? "undo switched off and on inside" : "plain load");
        e.SetText(QStringLiteral("before"));
        RunAsOneUndoStep(e, [&] {
            e.InsertText(QStringLiteral("x"), 0, 0);
            ASSERT_TRUE(e.OpenFile(path).ok);
            if (undoOff) {
                e.SetUndoLimit(0);
                e.SetUndoLimit(100);
            }
            e.ExecuteCmd(DocumentEnd);
            e.SetSelText(QStringLiteral("+"));
            ASSERT_TRUE(e.InsertFile(path, 0, 0).ok);
            e.ExecuteCmd(Undo);
            e.ExecuteCmd(DocumentEnd);
            e.SetSelText(QStringLiteral("!"));
            e.InsertLine(0, QStringLiteral("top"));
        });
        EXPECT_EQ(e.Text(), QStringLiteral("top\r\none\r\ntwo\r\n!"));
        e.ExecuteCmd(Undo);
        EXPECT_EQ(e.Text(), QStringLiteral("one\r\ntwo\r\n")) << "the steps after the load undo as one";
        e.ExecuteCmd(Redo);
        EXPECT_EQ(e.Text(), QStringLiteral("top\r\none\r\ntwo\r\n!"));
        e.SetSelText(QStringLiteral("?"));
        e.ExecuteCmd(Undo);
        EXPECT_EQ(e.Text(), QStringLiteral("top\r\none\r\ntwo\r\n!"));
    }
}

TYPED_TEST(EditorFiles, InsertFileDecodesItAtThePosition)
{
    auto &e = this->editor;
    e.SetText(QStringLiteral("ab\ncd"));
    ASSERT_TRUE(e.InsertFile(this->write(QStringLiteral("part.txt"), "1\r\n2\xE9"), 1, 1).ok);
    EXPECT_EQ(e.Text(), QStringLiteral("ab\nc1\n2éd"));
    EXPECT_FALSE(e.InsertFile(this->m_dir.filePath(QStringLiteral("missing.txt")), 0, 0).ok);
    EXPECT_FALSE(e.InsertFile(this->write(QStringLiteral("p2.txt"), "x"), 5, 0).ok);
    EXPECT_EQ(e.Text(), QStringLiteral("ab\nc1\n2éd"));
}

}
