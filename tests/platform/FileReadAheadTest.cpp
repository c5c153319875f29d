// The start's file read ahead: an editor that takes it holds what an editor that read the file holds,
// down to its settings, colours, history and the bytes it saves; and only the file as it still is on
// disk is ever handed out.
#include "EditorBuffer.h"
#include "FileReadAhead.h"
#include "QsciEditor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<FileRead> readAhead(const QString &path)
{
    FileReadAhead ahead(path, QsciEditor::DocumentMaker());
    return ahead.take(path);
}

struct FileCase {
    const char *name;
    QByteArray bytes;
};

class ReadAheadOpens : public ::testing::TestWithParam<FileCase> {
protected:
    ReadAheadOpens()
    {
        EditorLanguage gfx;
        gfx.ElementWords = QStringLiteral("player_1\n");
        gfx.GfxComWords = QStringLiteral("xpos\n");
        gfx.LineComment = QStringLiteral("#");
        gfx.Operators = QStringLiteral(".\n:");
        globals.RegisterLanguage(QStringLiteral("GFX"), gfx);
        for (QsciEditor *editor : {&read, &taken}) {
            editor->SetLanguage(QStringLiteral("GFX"));
            editor->SetTabSize(7);
            editor->SetHighlightedLine(0);
            editor->SetText(QStringLiteral("the new document's text"));
        }
    }
    static long send(QsciEditor &editor, unsigned int message, unsigned long wParam = 0)
    {
        return editor.SendScintilla(message, wParam);
    }
    static void typeKey(QsciEditor &editor, int key, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&editor, &press);
    }

    EditorGlobals globals;
    QsciEditor read{globals}, taken{globals};
};

TEST_P(ReadAheadOpens, AsTheSameDocumentAsTheFileReadThen)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("graphicsinfo.conf"), GetParam().bytes);
    ASSERT_FALSE(path.isEmpty());
    read.OpenFileBytes(readFile(path));
    std::optional<FileRead> file = readAhead(path);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->document);
    EXPECT_EQ(file->bytes, GetParam().bytes);
    taken.OpenFileRead(*file);

    EXPECT_EQ(taken.Text(), read.Text());
    EXPECT_EQ(taken.LineCount(), read.LineCount());
    EXPECT_EQ(taken.FileForm().encoding, read.FileForm().encoding);
    EXPECT_EQ(taken.FileForm().lineEnd, read.FileForm().lineEnd);
    EXPECT_EQ(taken.FileForm().byteOrderMark, read.FileForm().byteOrderMark);
    EXPECT_FALSE(taken.Modified());
    // The settings a Scintilla document keeps came over from the editor's own.
    for (const unsigned int message : {QsciScintillaBase::SCI_GETCODEPAGE, QsciScintillaBase::SCI_GETTABWIDTH,
                                       QsciScintillaBase::SCI_GETUSETABS, QsciScintillaBase::SCI_GETEOLMODE,
                                       QsciScintillaBase::SCI_GETLEXER})
        EXPECT_EQ(send(taken, message), send(read, message)) << "message " << message;
    EXPECT_EQ(send(taken, QsciScintillaBase::SCI_GETTABWIDTH), 7);
    // Coloured alike, and highlighted on the same line.
    for (QsciEditor *editor : {&read, &taken})
        editor->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    const long length = send(read, QsciScintillaBase::SCI_GETLENGTH);
    for (long at = 0; at < length; ++at)
        ASSERT_EQ(send(taken, QsciScintillaBase::SCI_GETSTYLEAT, at), send(read, QsciScintillaBase::SCI_GETSTYLEAT, at))
            << "style at " << at;
    EXPECT_EQ(send(taken, QsciScintillaBase::SCI_MARKERNEXT, 0), send(read, QsciScintillaBase::SCI_MARKERNEXT, 0));

    // Nothing to undo; a key then edits, marks and saves alike.
    taken.ExecuteCmd(EditorCommand::Undo);
    EXPECT_EQ(taken.Text(), read.Text());
    for (QsciEditor *editor : {&read, &taken})
        typeKey(*editor, Qt::Key_X, QStringLiteral("x"));
    EXPECT_TRUE(taken.Modified());
    EXPECT_EQ(taken.Text(), read.Text());
    const QString savedRead = dir.filePath(QStringLiteral("read.conf")), savedTaken = dir.filePath(QStringLiteral("taken.conf"));
    ASSERT_TRUE(read.SaveFile(savedRead).ok);
    ASSERT_TRUE(taken.SaveFile(savedTaken).ok);
    EXPECT_EQ(readFile(savedTaken), readFile(savedRead));
    const QByteArray bom = "\xef\xbb\xbf", &bytes = GetParam().bytes;
    EXPECT_EQ(readFile(savedTaken), bytes.startsWith(bom) ? bom + "x" + bytes.mid(3) : "x" + bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadAheadOpens,
    ::testing::Values(FileCase{"lf", "# comment\nplayer_1.xpos:\t3\n\tindented\n"},
                      FileCase{"crlf", "player_1.xpos: 1\r\nsecond line\r\n"},
                      FileCase{"cr", "one\rtwo\rthree"},
                      FileCase{"windows1252", "caf\xe9: 1\n\xa9 sign\n"},
                      FileCase{"utf8bom", "\xef\xbb\xbfna\xc3\xafve: 2\n"},
                      FileCase{"empty", ""}),
    [](const ::testing::TestParamInfo<FileCase> &info) { return std::string(info.param.name); });

// Keys typed into a loaded text go into the room its buffer was made with, whether the text was read
// ahead or by the editor: Scintilla makes a buffer for a whole text to the brim and grows it at one of
// the first keys, copying the whole text and its styles then (a pause of a tenth of a second, and
// memory that stays, in a file of a million lines). The text's first byte stays where it was while
// the buffer is not made anew.
TEST_F(ReadAheadOpens, TypingDoesNotMakeTheTextsBufferAnew)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("graphicsinfo.conf"), QByteArray("player_1.xpos: 32\r\n").repeated(500));
    std::optional<FileRead> file = readAhead(path);
    ASSERT_TRUE(file && file->document);
    taken.OpenFileRead(*file);
    read.OpenFileBytes(readFile(path));
    for (QsciEditor *editor : {&taken, &read}) {
        // At the end, where the buffer's gap is after the load: no key moves the text before it.
        editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        const auto firstByte = [editor] { return editor->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, 0UL, 1L); };
        const long before = firstByte();
        for (int typed = 0; typed < 2000; ++typed)
            typeKey(*editor, Qt::Key_X, QStringLiteral("x"));
        EXPECT_EQ(editor->GetLine(editor->LineCount() - 1), QString(2000, u'x'));
        EXPECT_EQ(firstByte(), before) << (editor == &taken ? "read ahead" : "read by the editor");
    }
}

// An editor of another kind reads the bytes it was handed.
TEST(FileReadAhead, AnEditorWithoutScintillaReadsTheBytes)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("a.conf"), "caf\xe9\r\nline\r\n");
    std::optional<FileRead> file = readAhead(path);
    ASSERT_TRUE(file);
    EditorBuffer buffer;
    buffer.OpenFileRead(*file);
    EXPECT_EQ(buffer.Text(), QStringLiteral("caf\u00e9\r\nline\r\n"));
    EXPECT_EQ(buffer.FileForm().lineEnd, LineEnd::CRLF);
    EXPECT_FALSE(buffer.Modified());
}

TEST(FileReadAhead, IsHandedOutOnceAndOnlyForItsOwnFile)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("a.conf"), "a: 1\n");
    const QString other = writeFile(dir, QStringLiteral("b.conf"), "b: 1\n");
    FileReadAhead ahead(path, {});
    EXPECT_FALSE(ahead.take(other));
    // The same file by another spelling of its path.
    std::optional<FileRead> file = ahead.take(dir.path() + QStringLiteral("/./sub/../a.conf"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->bytes, "a: 1\n");
    EXPECT_FALSE(file->document) << "no document was given";
    EXPECT_FALSE(ahead.take(path));
}

// Whatever is taken is what the file holds when it is taken: a file written after it was read ahead
// is left to be read anew.
TEST(FileReadAhead, AFileChangedSinceItWasReadIsNotHandedOut)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("a.conf"), "first: 1\n");
    FileReadAhead ahead(path, QsciEditor::DocumentMaker());
    QThread::msleep(100);  // most often read by now; either way the answer must hold
    ASSERT_FALSE(writeFile(dir, QStringLiteral("a.conf"), "second, longer: 2\n").isEmpty());
    const std::optional<FileRead> file = ahead.take(path);
    if (file) {
        EXPECT_EQ(file->bytes, "second, longer: 2\n");
    }
}

// The document's buffers, as long as the file, are laid out by the worker, not by the thread that
// builds the windows; the maker, an editor's own part, goes on the thread that started the read.
TEST(FileReadAhead, MakesTheDocumentOnTheWorkerAndDropsTheMakerWhereItStarted)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("a.conf"), QByteArray("player_1.xpos: 32\n").repeated(2000));
    struct NoteDrop {
        std::thread::id *droppedOn;
        ~NoteDrop() { *droppedOn = std::this_thread::get_id(); }
    };
    std::thread::id madeOn, droppedOn;
    auto drop = std::make_shared<NoteDrop>(&droppedOn);
    FileReadAhead ahead(path, [&madeOn, drop, make = QsciEditor::DocumentMaker()](qint64 bytes) {
        madeOn = std::this_thread::get_id();
        return make(bytes);
    });
    drop.reset();
    EXPECT_EQ(droppedOn, std::thread::id()) << "dropped before the worker was done";
    std::optional<FileRead> file = ahead.take(path);
    ASSERT_TRUE(file && file->document);
    EXPECT_NE(madeOn, std::this_thread::get_id());
    EXPECT_EQ(droppedOn, std::this_thread::get_id());
    QsciEditor taken;
    taken.OpenFileRead(*file);
    EXPECT_EQ(taken.LineCount(), 2001);
}

// A pipe or a folder is not read ahead: the read would take what the real open reads, or wait for
// ever (the test would then hang). Nor is a document made for it.
TEST(FileReadAhead, APipeOrAFolderIsNotRead)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString &path : {pipe, dir.path(), dir.filePath(QStringLiteral("missing.conf")), QString()}) {
        int documentsMade = 0;
        FileReadAhead ahead(path, [&documentsMade, make = QsciEditor::DocumentMaker()](qint64 bytes) {
            ++documentsMade;
            return make(bytes);
        });
        EXPECT_FALSE(ahead.take(path)) << qPrintable(path);
        EXPECT_EQ(documentsMade, 0) << qPrintable(path);
    }
}

}
