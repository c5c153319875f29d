// Recovery files: bases and journals read back as saving would write the document, torn and damaged
// ones refused or cut to their last whole record, the folder's place, and the runs whose files are
// offered.
#include "LockHolder.h"
#include "RecoveryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <tuple>

namespace {

const TextFileForm Utf8Lf{FileIO::TextEncoding::Utf8, LineEnd::LF, false};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

RecoverySnapshot whole(const QString &path, const QByteArray &utf8, TextFileForm form = Utf8Lf)
{
    return {{path, 0}, utf8, form, std::nullopt};
}

RecoverySnapshot edited(const QString &path, const TextEdits &edits, TextFileForm form = Utf8Lf)
{
    return {{path, 0}, {}, form, edits};
}

// The document a slot's files restore, "" when they restore none.
QByteArray restored(const RecoveryWriter &writer, int slot, RecoveryHeader *header = nullptr)
{
    RecoveryHeader read;
    QByteArray document;
    if (!ReadRecoveryFile(writer.fileFor(slot), read, document))
        return "<none>";
    if (header)
        *header = read;
    return document;
}

// Files that the program wrote before it kept journals: a header and the document's bytes whole.
TEST(RecoveryStore, AWholeFileOfTheOlderFormStillRestoresAndIsOffered)
{
    const QByteArray document("line\r\n\xe9\0tail\n\n", 15);
    const QByteArray path = QStringLiteral("/home/x/odd\nname ü%.conf").toUtf8().toPercentEncoding("/");
    const QByteArray file = "Quarlind recovery 1\npath=" + path + "\nmode=3\nsize=15\n\n" + document;
    RecoveryHeader read;
    QByteArray body;
    ASSERT_TRUE(ParseRecovery(file, QByteArray(), read, body));
    EXPECT_EQ(read.documentPath, QStringLiteral("/home/x/odd\nname ü%.conf"));
    EXPECT_EQ(read.mode, 3);
    EXPECT_EQ(body, document);

    QTemporaryDir dir;
    QFile written(dir.path() + QStringLiteral("/4243_7_1-0.recovery"));
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write(file);
    written.close();
    RecoveryWriter next(dir.path());
    const std::vector<RecoveryEntry> offered = next.pending();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].size, 15);
}

// A base keeps its header through the journal's edits: path (with a line break and a percent sign),
// mode, and a form that saving turns into Windows-1252 with CR LF.
TEST(RecoveryStore, ABaseAndItsJournalReadBackTheHeaderAndTheDocument)
{
    QTemporaryDir dir;
    RecoveryWriter writer(dir.path());
    const QString path = QStringLiteral("/home/x/odd\nname ü%.conf");
    const TextFileForm form{FileIO::TextEncoding::Windows1252, LineEnd::CRLF, false};
    RecoverySnapshot base{{path, 3}, "caf\xc3\xa9\r\n", form, std::nullopt};
    writer.write(0, base);
    TextEdits edits;
    edits.add(7, 0, "x\ny");
    writer.write(0, RecoverySnapshot{{path, 3}, {}, form, edits});
    writer.flush();
    EXPECT_EQ(writer.lastFailure(), QString());
    RecoveryHeader header;
    EXPECT_EQ(restored(writer, 0, &header), QByteArray("caf\xe9\r\nx\r\ny"));
    EXPECT_EQ(header.documentPath, path);
    EXPECT_EQ(header.mode, 3);
}

struct DamagedCase {
    const char *name;
    QByteArray bytes;
};
void PrintTo(const DamagedCase &c, std::ostream *os) { *os << c.name; }

class DamagedRecoveryFiles : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedRecoveryFiles, AreNotTakenForADocument)
{
    RecoveryHeader header;
    QByteArray body;
    EXPECT_FALSE(ParseRecovery(GetParam().bytes, QByteArray(), header, body));
}

const QByteArray GoodBase = RecoveryBaseHeader({QStringLiteral("/a"), 0}, Utf8Lf, 1, 10) + "0123456789";

INSTANTIATE_TEST_SUITE_P(Cases, DamagedRecoveryFiles, ::testing::Values(
    DamagedCase{"Empty", QByteArray()},
    DamagedCase{"OtherFile", "hello\n\nworld"},
    DamagedCase{"WholeCutShort", "Quarlind recovery 1\npath=/a\nmode=0\nsize=10\n\n0123456"},
    DamagedCase{"NoHeaderEnd", "Quarlind recovery 1\npath=/a\nmode=0\nsize=0\n"},
    DamagedCase{"BadNumber", "Quarlind recovery 1\npath=/a\nmode=x\nsize=0\n\n"},
    DamagedCase{"LineWithoutValue", "Quarlind recovery 1\npath\nsize=0\n\n"},
    DamagedCase{"BaseCutShort", GoodBase.chopped(3)},
    DamagedCase{"BaseWithoutGeneration", QByteArray(GoodBase).replace("generation=1\n", "")},
    DamagedCase{"BaseOfAnUnknownEncoding", QByteArray(GoodBase).replace("encoding=1", "encoding=7")},
    DamagedCase{"BaseOfAnUnknownLineEnd", QByteArray(GoodBase).replace("lineend=0", "lineend=3")}),
    [](const auto &info) { return std::string(info.param.name); });

// A document's life as the writer meets it: a whole text, then the edits of each later look.
struct Write {
    QByteArray whole;                                                   // a new base when not empty
    std::vector<std::tuple<qsizetype, qsizetype, QByteArray>> edits;  // else the look's edits
};

struct LifeCase {
    const char *name;
    TextFileForm form;
    std::vector<Write> writes;
};
void PrintTo(const LifeCase &c, std::ostream *os) { *os << c.name; }

class DocumentLives : public ::testing::TestWithParam<LifeCase> {};

// After every write the files restore exactly what saving the text would write at that moment.
TEST_P(DocumentLives, RestoreWhatSavingWouldHaveWrittenAfterEveryWrite)
{
    QTemporaryDir dir;
    RecoveryWriter writer(dir.path());
    QByteArray text;
    int step = 0;
    for (const Write &write : GetParam().writes) {
        if (!write.whole.isEmpty()) {
            text = write.whole;
            writer.write(0, whole(QStringLiteral("/d"), text, GetParam().form));
        } else {
            TextEdits edits;
            for (const auto &[position, removed, inserted] : write.edits) {
                edits.add(position, removed, inserted);
                text.replace(position, removed, inserted);
            }
            writer.write(0, edited(QStringLiteral("/d"), edits, GetParam().form));
        }
        writer.flush();
        TextFileForm form = GetParam().form;
        EXPECT_EQ(restored(writer, 0).toHex(' ').toStdString(), EncodeUtf8TextFile(text, form).toHex(' ').toStdString())
            << "after write " << step;
        ++step;
    }
    EXPECT_EQ(writer.lastFailure(), QString());
}

const TextFileForm Cp1252CrLf{FileIO::TextEncoding::Windows1252, LineEnd::CRLF, false};
const TextFileForm Utf8MarkedCrLf{FileIO::TextEncoding::Utf8, LineEnd::CRLF, true};

INSTANTIATE_TEST_SUITE_P(Cases, DocumentLives, ::testing::Values(
    LifeCase{"CrLfWindows1252", Cp1252CrLf,
             {{"caf\xc3\xa9:\t1\r\nend\r\n", {}}, {{}, {{15, 0, "\xe2\x82\xac"}}}, {{}, {{18, 0, "\r\nz"}, {0, 3, ""}}}}},
    // A character that Windows-1252 lacks makes the whole file UTF-8, as a save does; deleting it
    // brings the old encoding back.
    LifeCase{"Windows1252ThatComesToNeedUtf8", Cp1252CrLf,
             {{"caf\xc3\xa9\r\n", {}}, {{}, {{7, 0, "\xe2\x86\x92"}}}, {{}, {{7, 3, ""}}}}},
    // The text's own byte order mark is a character; the file's is the form's.
    LifeCase{"TwoByteOrderMarks", Utf8MarkedCrLf,
             {{"\xef\xbb\xbf" "a: \xc3\xa9\r\n", {}}, {{}, {{0, 0, "\xef\xbb\xbf"}}}, {{}, {{0, 6, "b"}}}}},
    LifeCase{"CharacterSplitAcrossLooks", Cp1252CrLf,
             {{"ab", {}}, {{}, {{1, 0, "\xe2"}}}, {{}, {{2, 0, "\x82\xac"}}}, {{}, {{1, 0, "\xc3"}, {2, 0, "\xbc"}}}}},
    // An undo takes back an insertion, a redo makes it again, in the same look.
    LifeCase{"UndoAndRedo", Utf8Lf,
             {{"one\ntwo\n", {}}, {{}, {{4, 3, "2"}, {4, 1, ""}, {4, 0, "two"}}}, {{}, {{4, 3, ""}}}}},
    LifeCase{"ReplaceAllAcrossTheText", Utf8Lf,
             {{"x=1\nx=2\nx=3\n", {}}, {{}, {{0, 1, "why"}, {6, 1, "why"}, {12, 1, "why"}}}}},
    LifeCase{"ANewBaseMidway", Cp1252CrLf,
             {{"old\r\n", {}}, {{}, {{3, 0, "er"}}}, {"base\r\n", {}}, {{}, {{4, 0, "!"}}}}},
    LifeCase{"EmptiedAndFilledAgain", Utf8Lf,
             {{"abc", {}}, {{}, {{0, 3, ""}}}, {{}, {{0, 0, "\xf0\x9d\x84\x9e"}}}}}),
    [](const auto &info) { return std::string(info.param.name); });

// Random texts of characters of one to four bytes and every kind of line end, edited at random
// places (a character's bytes sometimes in two edits of two looks), now and then written whole:
// each write restores what saving would write.
TEST(RecoveryStore, RandomEditsRoundTripThroughBaseAndJournal)
{
    const QList<QByteArray> pieces = {"a", "Z", "\t", "\n", "\r\n", "\r", "\xc3\xa9", "\xe2\x82\xac", "\xef\xbb\xbf", "\xf0\x9d\x84\x9e", "\xe2\x86\x92"};
    const TextFileForm forms[] = {Utf8Lf, Cp1252CrLf, Utf8MarkedCrLf, {FileIO::TextEncoding::Windows1252, LineEnd::CR, false}};
    std::mt19937 random(20261214);
    QTemporaryDir dir;
    RecoveryWriter writer(dir.path());
    for (int round = 0; round < 40; ++round) {
        const TextFileForm form = forms[round % 4];
        // The text as a list of characters, so that edits fall between characters as an editor's do.
        QList<QByteArray> chars;
        for (int i = int(random() % 20); i > 0; --i)
            chars << pieces[random() % pieces.size()];
        const auto bytesBefore = [&chars](qsizetype index) {
            qsizetype at = 0;
            for (qsizetype i = 0; i < index; ++i)
                at += chars[i].size();
            return at;
        };
        writer.write(round % 3, whole(QStringLiteral("/r"), chars.join(), form));
        QByteArray split;  // the rest of a character whose first bytes went in the last look
        qsizetype splitAt = 0;
        for (int look = 0; look < 12; ++look) {
            TextEdits edits;
            if (!split.isEmpty()) {
                edits.add(splitAt, 0, split);
                split.clear();
            }
            for (int i = int(random() % 4); i > 0; --i) {
                const qsizetype index = random() % (chars.size() + 1);
                const qsizetype removed = qMin<qsizetype>(random() % 3, chars.size() - index);
                const QByteArray inserted = random() % 3 ? pieces[random() % pieces.size()] : QByteArray();
                edits.add(bytesBefore(index), bytesBefore(index + removed) - bytesBefore(index), inserted);
                chars.remove(index, removed);
                if (!inserted.isEmpty())
                    chars.insert(index, inserted);
            }
            if (random() % 4 == 0) {
                // A character typed at the end: its first byte now, the rest in the next look.
                const QByteArray typed = pieces[6 + random() % 5];
                splitAt = bytesBefore(chars.size()) + 1;
                edits.add(splitAt - 1, 0, typed.left(1));
                split = typed.mid(1);
                chars << typed;
            }
            if (random() % 8 == 0) {
                writer.write(round % 3, whole(QStringLiteral("/r"), chars.join().chopped(split.size()), form));
            } else {
                writer.write(round % 3, edited(QStringLiteral("/r"), edits, form));
            }
            writer.flush();
            if (split.isEmpty()) {
                TextFileForm saved = form;
                ASSERT_EQ(restored(writer, round % 3).toHex(' ').toStdString(), EncodeUtf8TextFile(chars.join(), saved).toHex(' ').toStdString())
                    << "round " << round << " look " << look;
            }
        }
    }
    EXPECT_EQ(writer.lastFailure(), QString());
}

// A journal cut anywhere, or damaged, gives the document as it stood after its last whole record;
// a journal of an earlier base gives the base.
TEST(RecoveryStore, ATornOrForeignJournalRestoresAStateTheDocumentHad)
{
    QTemporaryDir dir;
    RecoveryWriter writer(dir.path());
    QByteArray text = "start\n";
    writer.write(0, whole(QStringLiteral("/t"), text));
    QList<QByteArray> states{text};
    for (const QByteArray &typed : {QByteArray("one"), QByteArray("\xc3\xa9two"), QByteArray("three\n")}) {
        TextEdits edits;
        edits.add(text.size(), 0, typed);
        edits.add(0, 1, "S");
        text.append(typed).replace(0, 1, "S");
        states << text;
        writer.write(0, edited(QStringLiteral("/t"), edits));
    }
    writer.flush();
    const QByteArray base = readFile(writer.fileFor(0));
    const QByteArray journal = readFile(RecoveryJournalFile(writer.fileFor(0)));
    ASSERT_EQ(restored(writer, 0), states.last());

    // Where each record ends, from the file's own bytes.
    QList<qsizetype> ends;
    for (qsizetype length = 0; length <= journal.size(); ++length) {
        RecoveryHeader header;
        QByteArray document;
        ASSERT_TRUE(ParseRecovery(base, journal.left(length), header, document));
        ASSERT_TRUE(states.contains(document)) << length;
        if (ends.size() < states.indexOf(document))
            ends << length;
    }
    ASSERT_EQ(ends.size(), 3);

    // A byte changed in the second record: the first still counts, nothing after the damage does.
    QByteArray damaged = journal;
    damaged[ends[1] - 2] = char(damaged[ends[1] - 2] ^ 0x20);
    RecoveryHeader header;
    QByteArray document;
    ASSERT_TRUE(ParseRecovery(base, damaged, header, document));
    EXPECT_EQ(document, states[1]);

    // A kill after a new base went in, before its journal replaced the old one.
    writer.write(0, whole(QStringLiteral("/t"), "new base\n"));
    writer.flush();
    ASSERT_TRUE(ParseRecovery(readFile(writer.fileFor(0)), journal, header, document));
    EXPECT_EQ(document, QByteArray("new base\n"));
}

// Edits the files cannot follow (their base was never written) are not appended to another's base;
// the writer says so, and the slot's next write must be whole.
TEST(RecoveryStore, EditsWithoutABaseAreRefusedAndMarkTheSlot)
{
    QTemporaryDir dir;
    RecoveryWriter writer(dir.path());
    TextEdits edits;
    edits.add(0, 0, "x");
    writer.write(1, edited(QStringLiteral("/e"), edits));
    writer.flush();
    EXPECT_TRUE(writer.failed(1));
    EXPECT_FALSE(QFile::exists(RecoveryJournalFile(writer.fileFor(1))));
    writer.write(1, whole(QStringLiteral("/e"), "y"));
    writer.flush();
    EXPECT_FALSE(writer.failed(1));
    EXPECT_EQ(restored(writer, 1), QByteArray("y"));
}

TEST(RecoveryStore, TheFolderFollowsXdgStateHomeAndFallsBackToTheHomeFolder)
{
    const QByteArray old = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/tmp/st");
    EXPECT_EQ(RecoveryFolder(), QStringLiteral("/tmp/st/Quarlind/recovery/"));
    qputenv("XDG_STATE_HOME", "relative/path");
    EXPECT_EQ(RecoveryFolder(), QDir::homePath() + QStringLiteral("/.local/state/Quarlind/recovery/"));
    qputenv("XDG_STATE_HOME", old);
}

RecoverySnapshot snapshot(const QString &path, const QString &text)
{
    return whole(path, text.toUtf8());
}

// A live run's files are its own; once it ends without removing them, another run is offered them,
// the newest write of each slot only.
TEST(RecoveryStore, OnlyFilesOfRunsThatEndedAreOffered)
{
    QTemporaryDir dir;
    auto first = std::make_unique<RecoveryWriter>(dir.path());
    first->write(0, snapshot(QStringLiteral("/docs/a.conf"), QStringLiteral("old")));
    first->write(0, snapshot(QStringLiteral("/docs/a.conf"), QStringLiteral("newer text")));
    first->write(1, snapshot(QString(), QStringLiteral("unnamed")));
    first->flush();
    EXPECT_EQ(first->lastFailure(), QString());
    RecoveryWriter second(dir.path());
    EXPECT_TRUE(second.pending().empty());
    EXPECT_TRUE(first->pending().empty());  // its own files are never offered to itself

    first.reset();
    const std::vector<RecoveryEntry> offered = second.pending();
    ASSERT_EQ(offered.size(), 2u);
    QStringList paths;
    for (const RecoveryEntry &entry : offered)
        paths << entry.header.documentPath;
    paths.sort();
    EXPECT_EQ(paths, (QStringList{QString(), QStringLiteral("/docs/a.conf")}));
    for (const RecoveryEntry &entry : offered)
        if (!entry.header.documentPath.isEmpty()) {
            EXPECT_EQ(entry.size, 10);
        }
}

// A run killed outright leaves its lock file and its files: once nothing holds the lock, the next run
// is offered them, whatever the file says of its owner.
TEST(RecoveryStore, FilesOfARunKilledWhileItHeldItsLockAreOffered)
{
    QTemporaryDir dir;
    {
        RecoveryWriter model(dir.path());
        model.write(0, snapshot(QStringLiteral("/docs/b.conf"), QStringLiteral("unsaved")));
        model.close();
        ASSERT_TRUE(QFile::rename(model.fileFor(0), dir.path() + QStringLiteral("/4242_7_1-0.recovery")));
    }
    LockHolder killed;
    ASSERT_TRUE(killed.start(dir.path() + QStringLiteral("/4242_7_1.lock")));
    RecoveryWriter next(dir.path());
    next.flush();
    EXPECT_TRUE(next.pending().empty());

    killed.kill();
    const std::vector<RecoveryEntry> offered = next.pending();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered.front().header.documentPath, QStringLiteral("/docs/b.conf"));
}

// A run killed with nothing unsaved leaves only its lock; the next run removes it, and never a live
// run's.
TEST(RecoveryStore, ALockThatAnEndedRunLeftIsRemovedByTheNextRun)
{
    QTemporaryDir dir;
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 pid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    // A lock as a run writes it, with the pid of a process that has ended.
    QByteArray bytes;
    {
        QLockFile model(dir.path() + QStringLiteral("/model"));
        ASSERT_TRUE(model.tryLock(0));
        QFile written(dir.path() + QStringLiteral("/model"));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        bytes = written.readAll();
    }
    bytes = QByteArray::number(pid) + bytes.mid(bytes.indexOf('\n'));
    const QString deadLock = dir.path() + QStringLiteral("/%1_1_1.lock").arg(pid);
    QFile dead(deadLock);
    ASSERT_TRUE(dead.open(QIODevice::WriteOnly));
    dead.write(bytes);
    dead.close();
    RecoveryWriter live(dir.path());
    const QString liveLock = dir.path() + u'/' + QFileInfo(live.fileFor(0)).fileName().section(u'-', 0, 0) + QStringLiteral(".lock");
    ASSERT_TRUE(QFile::exists(liveLock));

    RecoveryWriter next(dir.path());
    next.flush();
    EXPECT_FALSE(QFile::exists(deadLock));
    EXPECT_TRUE(QFile::exists(liveLock));
}

TEST(RecoveryStore, ARemovedSlotLeavesNothingBehindAndAFailedWriteSaysWhy)
{
    QTemporaryDir dir;
    RecoveryWriter writer(dir.path());
    writer.write(2, snapshot(QStringLiteral("/x"), QStringLiteral("t")));
    TextEdits edits;
    edits.add(1, 0, "u");
    writer.write(2, edited(QStringLiteral("/x"), edits));
    writer.flush();
    ASSERT_TRUE(QFile::exists(RecoveryJournalFile(writer.fileFor(2))));
    writer.remove(2);
    writer.flush();
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*-2.*")}, QDir::Files), QStringList());

    QTemporaryDir blocked;
    QFile(blocked.path() + QStringLiteral("/recovery")).open(QIODevice::WriteOnly);  // a file where the folder goes
    RecoveryWriter failing(blocked.path() + QStringLiteral("/recovery"));
    failing.write(0, snapshot(QStringLiteral("/x"), QStringLiteral("t")));
    failing.flush();
    EXPECT_NE(failing.lastFailure(), QString());
}

}

// A writer made with the window starts no thread: one started then would compete with the window's
// first painting. Its worker starts with the first job it is given, listing what is pending included.
TEST(RecoveryStore, TheWriterStartsItsWorkerWithItsFirstJob)
{
    QTemporaryDir dir;
    const auto threads = [] { return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); };
    const qsizetype before = threads();
    RecoveryWriter writer(dir.path());
    EXPECT_EQ(threads(), before);
    EXPECT_TRUE(writer.pending().empty());
    EXPECT_EQ(threads(), before + 1);
}
