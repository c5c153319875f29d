// Recovery of unsaved work on the real window: files written once typing stops and only in the state
// folder, removed by a save and a clean exit, offered and restored byte for byte after a run that
// ended without one (in this process, and in a child process killed with SIGKILL).
#include "AppGlobals.h"
#include "ActivatedMainWindow.h"
#include "FilesDocuments.h"
#include "QsciEditor.h"
#include "RecoveryStore.h"
#include "ScriptedDialogs.h"
#include "ScopedSeam.h"
#include "ScriptedMessages.h"
#include "frmMess.h"
#include "frmmain.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QProcess>
#include <QTabBar>
#include <QThread>
#include <QTest>
#include <gtest/gtest.h>
#include <csignal>
#include <functional>

namespace {

const QByteArray Original = "name: caf\xc3\xa9\nsort_priority: 1\n";

class Recovery : public ::testing::Test, protected ActivatedMainWindow {
protected:
    void SetUp() override
    {
        folder.write(QStringLiteral("docs/set/graphicsinfo.conf"), Original);
        document = folder.path() + QStringLiteral("docs/set/graphicsinfo.conf");
        recoveryFolder = RecoveryFolder();
    }
    void start()
    {
        activate();
        ASSERT_TRUE(showActive());
    }
    // A window gone without its clean exit, as after a crash: nothing removed its files.
    void endUncleanly()
    {
        window.reset();
        QApplication::processEvents();
        g = AppGlobals{};  // the next start is a new process
    }
    void typeAtEnd(const QString &text)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    // The document open in tab 0 with text typed at its end.
    void typeIntoDocument(const QString &text)
    {
        ASSERT_TRUE(Files::LoadFile(window->documents(), *window, document, false));
        window->currentEditor()->setFocus();
        typeAtEnd(text);
    }
    QStringList recoveryFiles() const
    {
        return QDir(recoveryFolder).entryList({QStringLiteral("*.recovery")}, QDir::Files);
    }
    bool waitForRecoveryFiles(int count)
    {
        for (int i = 0; i < 1000 && recoveryFiles().size() != count; ++i)
            QTest::qWait(10);
        window->recovery()->writer().flush();
        return recoveryFiles().size() == count;
    }

    QString document;
    ScriptedDialogs dialogs;
};

TEST_F(Recovery, TypingWritesARecoveryFileOnceItStopsAndOnlyInTheStateFolder)
{
    recoveryTiming = {10, 400};
    start();
    ASSERT_TRUE(Files::LoadFile(window->documents(), *window, document, false));
    window->currentEditor()->setFocus();
    for (const char *key : {"a", "b", "c", "d", "e", "f"}) {
        typeAtEnd(QLatin1String(key));
        QTest::qWait(20);
    }
    EXPECT_TRUE(recoveryFiles().isEmpty()) << "written while the typing went on";
    ASSERT_TRUE(waitForRecoveryFiles(1));
    EXPECT_TRUE(recoveryFolder.startsWith(folder.path() + QStringLiteral("xdg/state/")));
    EXPECT_EQ(QDir(folder.path() + QStringLiteral("docs/set")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("graphicsinfo.conf")});

    g.BackupOnSave = 0;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    window->recovery()->writer().flush();
    EXPECT_TRUE(recoveryFiles().isEmpty());
}

// Typing that never pauses long enough to settle still reaches its file, no later than the longest
// wait after a change, and again and again while it goes on: a kill at any moment loses no more.
TEST_F(Recovery, SteadyTypingReachesItsFileWithinTheLongestWait)
{
    recoveryTiming = {10, 400, 300};
    start();
    ASSERT_TRUE(Files::LoadFile(window->documents(), *window, document, false));
    window->currentEditor()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    const auto writtenText = [this]() -> QByteArray {
        window->recovery()->writer().flush();
        RecoveryHeader header;
        QByteArray text;
        if (recoveryFiles().isEmpty() || !ReadRecoveryFile(QDir(recoveryFolder).filePath(recoveryFiles().value(0)), header, text))
            return {};
        return text;
    };
    // A key every 40 ms for three seconds, ten times the longest wait; each written text is the
    // document as it stood at some key.
    QElapsedTimer typing;
    typing.start();
    QByteArray typed = Original;
    QList<qsizetype> writtenLengths;
    while (typing.elapsed() < 3000) {
        const char key = char('a' + typed.size() % 26);
        QTest::keyClicks(QApplication::focusWidget(), QString(QLatin1Char(key)));
        typed += key;
        QTest::qWait(40);
        const QByteArray text = writtenText();
        if (!text.isEmpty() && (writtenLengths.isEmpty() || writtenLengths.last() != text.size())) {
            EXPECT_TRUE(typed.startsWith(text)) << text.toStdString();
            writtenLengths << text.size();
        }
    }
    ASSERT_FALSE(writtenLengths.isEmpty()) << "nothing was written while the typing went on";
    EXPECT_GE(writtenLengths.size(), 3) << "the file did not keep up with the typing";
}

// No timer runs while there is nothing to write: the tabs are looked at from a change until its file
// is written, and again after the next change, which is written as well.
TEST_F(Recovery, TheTabsAreLookedAtOnlyWhileAChangeWaitsToBeWritten)
{
    recoveryTiming = {10, 100};
    start();
    ASSERT_TRUE(Files::LoadFile(window->documents(), *window, document, false));
    window->currentEditor()->setFocus();
    QTest::qWait(50);
    EXPECT_FALSE(window->recovery()->Watching()) << "an unchanged document";

    typeAtEnd(QStringLiteral("a"));
    EXPECT_TRUE(window->recovery()->Watching());
    ASSERT_TRUE(waitForRecoveryFiles(1));
    QTRY_VERIFY_WITH_TIMEOUT(!window->recovery()->Watching(), 5000);

    typeAtEnd(QStringLiteral("b"));
    EXPECT_TRUE(window->recovery()->Watching()) << "the next change starts it again";
    QTRY_VERIFY_WITH_TIMEOUT(!window->recovery()->Watching(), 5000);
    window->recovery()->writer().flush();
    ASSERT_EQ(recoveryFiles().size(), 1);
    RecoveryHeader header;
    QByteArray text;
    ASSERT_TRUE(ReadRecoveryFile(QDir(recoveryFolder).filePath(recoveryFiles().value(0)), header, text));
    EXPECT_TRUE(text.endsWith("ab")) << "the later change is in the file";
}

TEST_F(Recovery, ARestartAfterAnUncleanEndRestoresEachDocumentAsUnsavedByteForByte)
{
    start();
    typeIntoDocument(QStringLiteral("ok"));
    window->ssTxtWindows()->setCurrentIndex(0);
    Files::AddTab(window->documents());
    Files::ActivateTab(window->documents(), *window);
    Files::NewFile(window->documents(), *window, Text);
    typeAtEnd(QStringLiteral("unnamed notes"));
    const QString typed = window->txt(0)->Text();
    ASSERT_TRUE(waitForRecoveryFiles(2));
    endUncleanly();

    ScriptedMessages restore(1);
    start();
    ASSERT_EQ(restore.shown.size(), 1u);
    EXPECT_EQ(restore.shown[0].title, QStringLiteral("Recover Unsaved Work"));
    EXPECT_TRUE(restore.shown[0].text.contains(document));
    EXPECT_TRUE(restore.shown[0].text.contains(QStringLiteral("(new document, Text Mode)"))) << restore.shown[0].text.toStdString();
    ASSERT_TRUE(window->ssTxtWindows()->isTabVisible(1));
    // The untouched new document of the start gave its tab to the first restored one.
    const int named = window->documents().row(0).FileName == document ? 0 : 1;
    const int unnamed = 1 - named;
    EXPECT_EQ(window->documents().row(named).FileName, document);
    EXPECT_EQ(window->txt(named)->Text(), typed);
    EXPECT_TRUE(window->txt(named)->Modified());
    EXPECT_TRUE(window->ssTxtWindows()->tabBar()->tabText(named).startsWith(u'*'));
    EXPECT_EQ(window->txt(unnamed)->Text(), QStringLiteral("unnamed notes"));
    EXPECT_EQ(window->documents().row(unnamed).Mode, Text);
    EXPECT_EQ(folder.read(QStringLiteral("docs/set/graphicsinfo.conf")), Original);  // nothing saved unasked

    window->ssTxtWindows()->setCurrentIndex(named);
    Files::ActivateTab(window->documents(), *window);
    g.BackupOnSave = 0;
    Files::SaveFile(window->documents(), *window);
    EXPECT_EQ(folder.read(QStringLiteral("docs/set/graphicsinfo.conf")), Original + "ok");
    window->recovery()->writer().flush();
    // The restored files were moved under this run's names; the saved one is gone.
    EXPECT_EQ(recoveryFiles().size(), 1);
}

// Each document's file holds its text exactly as saving would write it, in the file's own form:
// Windows-1252 with CR LF, and UTF-8 whose text starts with a second byte order mark after the
// file's own. Restored and saved, each gives those bytes back.
TEST_F(Recovery, TheFileHoldsTheDocumentInItsOwnFormAndRestoresByteForByte)
{
    const struct {
        QString name;
        QByteArray bytes;
        QByteArray afterTyping;
    } documents[] = {
        {QStringLiteral("docs/set/soundsinfo.conf"), "caf\xE9:\t1\r\nend\r\n", "caf\xE9:\t1\r\nend\r\n\x80\xFC\r\nz"},
        {QStringLiteral("docs/set/musicinfo.conf"), "\xEF\xBB\xBF\xEF\xBB\xBF" "a: \xC3\xA9\r\n",
         "\xEF\xBB\xBF\xEF\xBB\xBF" "a: \xC3\xA9\r\n\xE2\x82\xAC\xC3\xBC\r\nz"},
    };
    start();
    for (int tab = 0; tab < 2; ++tab) {
        folder.write(documents[tab].name, documents[tab].bytes);
        if (tab > 0) {
            Files::AddTab(window->documents());
            Files::ActivateTab(window->documents(), *window);
        }
        ASSERT_TRUE(Files::LoadFile(window->documents(), *window, folder.path() + documents[tab].name, false));
        window->currentEditor()->setFocus();
        typeAtEnd(QString());
        // Characters beyond ASCII come as a keyboard layout sends them: keys that carry their text.
        for (const QChar c : QStringLiteral("\u20AC\u00FC"))
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("z"));
    }
    ASSERT_TRUE(waitForRecoveryFiles(2));
    QHash<QString, QByteArray> held;
    for (const QString &name : recoveryFiles()) {
        RecoveryHeader header;
        QByteArray body;
        ASSERT_TRUE(ReadRecoveryFile(QDir(recoveryFolder).filePath(name), header, body));
        held[header.documentPath] = body;
    }
    for (const auto &document : documents)
        EXPECT_EQ(held.value(folder.path() + document.name).toHex(' ').toStdString(), document.afterTyping.toHex(' ').toStdString()) << document.name.toStdString();
    endUncleanly();

    ScriptedMessages restore(1);
    start();
    ASSERT_EQ(restore.shown.size(), 1u);
    g.BackupOnSave = 0;
    for (int tab = 0; tab < 2; ++tab) {
        window->ssTxtWindows()->setCurrentIndex(tab);
        Files::ActivateTab(window->documents(), *window);
        ASSERT_TRUE(window->documents().row(tab).FileName.startsWith(folder.path()));
        Files::SaveFile(window->documents(), *window);
    }
    for (const auto &document : documents)
        EXPECT_EQ(folder.read(document.name).toHex(' ').toStdString(), document.afterTyping.toHex(' ').toStdString()) << document.name.toStdString();
}

// What the recovery files of a tab restore, "<none>" when they restore nothing.
QByteArray restoredDocument(const QString &file)
{
    RecoveryHeader header;
    QByteArray document;
    return ReadRecoveryFile(file, header, document) ? document : QByteArray("<none>");
}

struct FormCase {
    const char *name;
    QByteArray bytes;
};
void PrintTo(const FormCase &c, std::ostream *os) { *os << c.name; }

class RecoveryJournal : public Recovery, public ::testing::WithParamInterface<FormCase> {};

// Keys, undo, redo and Replace All in a document of each form: after each step the tab's files
// restore what saving would write, while the base written at the first step stays as it was and the
// steps go to its journal. Restored after an unclean end and saved, the file holds those bytes.
TEST_P(RecoveryJournal, EachStepRestoresWhatSavingWouldWriteWithTheBaseWrittenOnce)
{
    // Long enough that the steps stay a small share of it.
    QByteArray bytes = GetParam().bytes;
    for (int i = 0; i < 200; ++i)
        bytes += "filler_" + QByteArray::number(i) + ":\t\t32" + (bytes.contains("\r\n") ? "\r\n" : "\n");
    folder.write(QStringLiteral("docs/set/graphicsinfo.conf"), bytes);
    recoveryTiming = {3600000, 3600000, 3600000};  // written only when asked here
    start();
    ASSERT_TRUE(Files::LoadFile(window->documents(), *window, document, false));
    QsciEditor *editor = window->currentEditor();
    editor->setFocus();
    DocumentRecovery &recovery = *window->recovery();
    const QString base = recovery.writer().fileFor(0);
    QByteArray firstBase;
    const auto keys = [](const QString &text) {
        // Characters beyond ASCII come as a keyboard layout sends them: keys that carry their text.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    };
    const std::vector<std::pair<const char *, std::function<void()>>> steps = {
        {"typing", [&] { typeAtEnd(QStringLiteral("ab")); keys(QStringLiteral("\u20AC\u00FC")); QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        {"typing at the start", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier); keys(QStringLiteral("\u00E9x")); }},
        {"backspace", [&] { typeAtEnd(QString()); QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace); QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace); }},
        {"undo", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier); }},
        {"redo", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier); }},
        {"replace all", [&] {
             editor->Globals().FindText = QStringLiteral("filler_3:");
             editor->Globals().ReplaceText = QStringLiteral("f\u00FCller\u2192");
             EXPECT_GT(editor->ReplaceAll(false), 0);
         }},
    };
    QByteArray expected;
    for (const auto &[name, step] : steps) {
        const QByteArray before = editor->TextUtf8();
        step();
        EXPECT_NE(editor->TextUtf8(), before) << name << " changed nothing";
        recovery.WriteNow(0);
        recovery.writer().flush();
        TextFileForm form = editor->FileForm();
        expected = EncodeUtf8TextFile(editor->TextUtf8(), form);
        EXPECT_EQ(restoredDocument(base).toHex(' ').toStdString(), expected.toHex(' ').toStdString()) << name;
        if (firstBase.isEmpty())
            firstBase = folder.read(QDir(folder.path()).relativeFilePath(base));
        else
            EXPECT_EQ(folder.read(QDir(folder.path()).relativeFilePath(base)), firstBase) << name << " wrote the whole text again";
    }
    EXPECT_GT(QFileInfo(RecoveryJournalFile(base)).size(), 0);
    endUncleanly();

    ScriptedMessages restore(1);
    start();
    ASSERT_EQ(restore.shown.size(), 1u);
    EXPECT_TRUE(restore.shown[0].text.contains(QLocale().formattedDataSize(expected.size(), 1, QLocale::DataSizeTraditionalFormat)))
        << restore.shown[0].text.toStdString();
    g.BackupOnSave = 0;
    Files::SaveFile(window->documents(), *window);
    EXPECT_EQ(folder.read(QStringLiteral("docs/set/graphicsinfo.conf")).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Forms, RecoveryJournal, ::testing::Values(
    FormCase{"Windows1252CrLf", "caf\xE9:\t1\r\nend\r\n"},
    FormCase{"Utf8WithTwoByteOrderMarks", "\xEF\xBB\xBF\xEF\xBB\xBF" "a: \xC3\xA9\r\n"},
    FormCase{"Utf8Lf", Original}),
    [](const auto &info) { return std::string(info.param.name); });

struct AnswerCase {
    const char *name;
    int button;
    int filesLeft;
};
void PrintTo(const AnswerCase &c, std::ostream *os) { *os << c.name; }

class RecoveryAnswers : public Recovery, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(RecoveryAnswers, DiscardRemovesTheFilesAndLaterKeepsThemForTheNextStart)
{
    start();
    typeIntoDocument(QStringLiteral("x"));
    ASSERT_TRUE(waitForRecoveryFiles(1));
    endUncleanly();

    ScriptedMessages answer(GetParam().button);
    start();
    ASSERT_EQ(answer.shown.size(), 1u);
    window->recovery()->writer().flush();
    EXPECT_EQ(recoveryFiles().size(), GetParam().filesLeft);
    EXPECT_FALSE(window->txt(0)->Modified());
    EXPECT_FALSE(window->ssTxtWindows()->isTabVisible(1));
}

INSTANTIATE_TEST_SUITE_P(Answers, RecoveryAnswers, ::testing::Values(
    AnswerCase{"Discard", 2, 0}, AnswerCase{"Later", 3, 1}, AnswerCase{"BoxClosed", 0, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Recovery, ACleanExitRemovesTheRunsFilesAndTheNextStartOffersNothing)
{
    start();
    typeIntoDocument(QStringLiteral("x"));
    ASSERT_TRUE(waitForRecoveryFiles(1));
    {
        ScriptedMessages discard(2);
        ASSERT_TRUE(window->close());
    }
    EXPECT_TRUE(recoveryFiles().isEmpty());
    EXPECT_EQ(QDir(recoveryFolder).entryList(QDir::Files | QDir::Hidden), QStringList());  // its lock too
    endUncleanly();
    ScriptedMessages none;
    start();
    EXPECT_TRUE(none.shown.empty());
}

// The process path: a child window types, its recovery file lands, and SIGKILL ends it at once.
// The real boxes, answered by clicks: the welcome tip of a first start waits until the recovery
// question is answered instead of opening on top of it.
TEST_F(Recovery, StartQuestionsComeOneAfterTheOther)
{
    {
        ScriptedMessages none(0);
        start();
        typeIntoDocument(QStringLiteral("unsaved"));
        ASSERT_TRUE(waitForRecoveryFiles(1));
        endUncleanly();
    }
    g.DataFolder = folder.dataPath();
    WriteUserIni(g, g, QStringLiteral("1"), QStringLiteral("Misc"), QStringLiteral("1stTime"));
    // The program's own boxes, as the program shows them.
    ScopedSeam<decltype(Seams::message)> realBoxes(TheProcessState().seams.message, [](MessageBoxFields &state) {
        frmMess box(state, QApplication::activeWindow());
        box.exec();
    });
    QStringList shown;
    QHash<QDialog *, int> ticksSeen;
    int mostAtOnce = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QList<QDialog *> boxes;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->objectName() == QLatin1String("frmMess"))
                boxes << static_cast<QDialog *>(top);
        mostAtOnce = std::max(mostAtOnce, int(boxes.size()));
        if (boxes.isEmpty())
            return;
        QDialog *box = boxes.last();
        const QString title = box->findChild<QLabel *>(QStringLiteral("lblTitle"))->text().trimmed();
        if (shown.isEmpty() || shown.last() != title)
            shown << title;
        // A person reads first: anything that would open on top has time to do so.
        if (++ticksSeen[box] < 5)
            return;
        for (QPushButton *button : box->findChildren<QPushButton *>())
            if (button->isVisible() && (button->text() == QLatin1String("Later") || button->text() == QLatin1String("OK"))) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
    });
    answer.start(20);
    activate();
    for (int i = 0; i < 30; ++i)
        QTest::qWait(10);
    EXPECT_EQ(mostAtOnce, 1) << qPrintable(shown.join(u','));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), QStringLiteral("Recover Unsaved Work"));
}

// Killed at moments spread over its writes (journal records, new bases, the steps between), the
// program always leaves files that restore a text it had: the document, the typed words, and some
// first letters of its endless a to z.
TEST_F(Recovery, KilledAtAnyMomentWhileTypingTheFilesRestoreATextTheDocumentHad)
{
    QByteArray startText = Original;
    for (int i = 0; i < 200; ++i)
        startText += "filler_" + QByteArray::number(i) + ":\t\t32\n";
    folder.write(QStringLiteral("docs/set/graphicsinfo.conf"), startText);
    const QByteArray alphabet = "abcdefghijklmnopqrstuvwxyz";
    int withRecords = 0;
    for (const int delayMs : {0, 23, 61, 97, 149, 211, 263, 331}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(QUARLIND_RECOVERY_CHILD), {folder.path(), document, QStringLiteral("typed"), QStringLiteral("keep-typing")});
        ASSERT_TRUE(child.waitForStarted(20000));
        QByteArray said;
        while (!said.contains("written") && child.state() == QProcess::Running && child.waitForReadyRead(60000))
            said += child.readAllStandardOutput();
        ASSERT_TRUE(said.contains("written")) << said.toStdString();
        QThread::msleep(ulong(delayMs));
        ::kill(pid_t(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(20000));
        const QStringList files = recoveryFiles();
        ASSERT_EQ(files.size(), 1);
        const QString base = QDir(recoveryFolder).filePath(files[0]);
        const QByteArray restored = restoredDocument(base);
        ASSERT_TRUE(restored.startsWith(startText + "typed")) << delayMs << ": " << restored.right(80).toStdString();
        const QByteArray letters = restored.mid(startText.size() + 5);
        QByteArray expected;
        while (expected.size() < letters.size())
            expected += alphabet;
        EXPECT_EQ(letters, expected.left(letters.size())) << delayMs;
        if (QFileInfo(RecoveryJournalFile(base)).size() > 64)
            ++withRecords;
        QFile::remove(RecoveryJournalFile(base));
        QFile::remove(base);
    }
    EXPECT_GT(withRecords, 0) << "no kill came while the journal held records";
}

TEST_F(Recovery, AfterTheProgramIsKilledTheNextStartRestoresTheTypedText)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(QUARLIND_RECOVERY_CHILD), {folder.path(), document, QStringLiteral("typed before the kill")});
    ASSERT_TRUE(child.waitForStarted(20000));
    QByteArray said;
    while (!said.contains("written") && child.state() == QProcess::Running)
        if (child.waitForReadyRead(60000))
            said += child.readAllStandardOutput();
        else
            break;
    ASSERT_TRUE(said.contains("written")) << said.toStdString();
    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(20000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    ASSERT_EQ(recoveryFiles().size(), 1);

    ScriptedMessages restore(1);
    start();
    ASSERT_EQ(restore.shown.size(), 1u);
    EXPECT_EQ(window->documents().row(0).FileName, document);
    EXPECT_EQ(window->txt(0)->Text(), QString::fromUtf8(Original) + QStringLiteral("typed before the kill"));
    EXPECT_TRUE(window->txt(0)->Modified());
    g.BackupOnSave = 0;
    Files::SaveFile(window->documents(), *window);
    EXPECT_EQ(folder.read(QStringLiteral("docs/set/graphicsinfo.conf")), Original + "typed before the kill");
}

}
