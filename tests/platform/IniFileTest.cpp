// The ini stand-in on odd files: every other line, comment, line end and byte survives a rewrite.
#include "IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Raw bytes go into a temporary t.ini, one or more IniFile calls act on it, and the outcome is
// checked either as bytes read back from disk or as values returned by the readers. Byte
// comparison is what makes line ends, comments and characters beyond ASCII count. The table-driven
// suites for writing, merging and unread lines derive from this fixture, while single tests cover
// reading, refusals, whole sections and batches. Google Test builds a new fixture for each test,
// so files are not shared between tests, but within a test a second call to file() replaces the
// first one's content.
class IniFileTest : public ::testing::Test {
protected:
    // Opening for writing truncates, so the file holds exactly these bytes afterwards. Leaving the
    // function destroys the QFile, which flushes and closes it before the caller uses the path.
    QString file(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("t.ini"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // No text mode is used, so "\r\n" comes back as two bytes. The marker "<missing>" keeps an
    // unopenable file distinct from an empty one when a comparison fails.
    static QByteArray contents(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir m_dir;
};

// A null before still passes through file(), so that case starts from an existing file of zero
// bytes. The three strings are decoded as Latin-1 by the test.
struct WriteCase {
    const char *name;
    QByteArray before;
    const char *section, *key, *value;
    // The complete expected file, so an unwanted change anywhere in it fails the case.
    QByteArray after;
};
// Google Test finds this by argument lookup and prints the case name instead of a dump of the
// struct's bytes.
void PrintTo(const WriteCase &c, std::ostream *os) { *os << c.name; }


// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class IniWrite : public IniFileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(IniWrite, RewriteKeepsEveryOtherLine)
{
    const WriteCase &c = GetParam();
    const QString path = file(c.before);
    const Result result = IniFile::write(path, QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                                         QString::fromLatin1(c.value));
    // Stops here on a failed write, so the log shows the reason rather than a byte difference that
    // follows from it.
    ASSERT_TRUE(result.ok) << result.reason.toStdString();
    EXPECT_EQ(contents(path), c.after);
}

// The changed line is built anew: "  x  =  old value  " becomes "x=new", without its blanks. A new
// key goes after the section's last line that is not blank, so y=2 lands between x=1 and the empty
// line before [B]. Without a final line end, "[A]\nx=1" gains one before y=2 but none after it. A
// new section is set off by an empty line unless the file was empty. Names match without regard to
// case and keep the spelling already in the file.
INSTANTIATE_TEST_SUITE_P(OddFiles, IniWrite, ::testing::Values(
    WriteCase{"NoFinalNewline", "[A]\nx=1", "A", "y", "2", "[A]\nx=1\ny=2"},
    WriteCase{"CrLfKeptWithComments", "[A]\r\nx=1\r\n; note\r\n\r\n[B]\r\nz=3\r\n", "A", "x", "5",
              "[A]\r\nx=5\r\n; note\r\n\r\n[B]\r\nz=3\r\n"},
    WriteCase{"LoneCr", "[A]\rx=1\r", "a", "X", "7", "[A]\rx=7\r"},
    WriteCase{"NewKeyBeforeBlankLines", "[A]\nx=1\n\n[B]\nq=0\n", "A", "y", "2", "[A]\nx=1\ny=2\n\n[B]\nq=0\n"},
    WriteCase{"DuplicateKeyFirstChanges", "[A]\nx=1\nx=2\n", "A", "x", "9", "[A]\nx=9\nx=2\n"},
    WriteCase{"BlanksAroundEquals", "[A]\n  x  =  old value  \ny=1\n", "A", "x", "new", "[A]\nx=new\ny=1\n"},
    WriteCase{"KeyBeforeAnySectionUntouched", "x=0\n[A]\nx=1\n", "A", "x", "2", "x=0\n[A]\nx=2\n"},
    WriteCase{"CaseBlindNames", "[Rnd Compatibility]\nConfName1=g\n", "RND COMPATIBILITY", "confname1", "h",
              "[Rnd Compatibility]\nConfName1=h\n"},
    WriteCase{"MissingSectionAppended", "; head\n[A]\nx=1", "B", "k", "v", "; head\n[A]\nx=1\n\n[B]\nk=v\n"},
    WriteCase{"MissingFileCreated", QByteArray(), "A", "k", "v", "[A]\nk=v\n"},
    WriteCase{"Windows1252BytesKept", "[A]\nname=\x80\x81\xE9\n", "A", "other", "1",
              "[A]\nname=\x80\x81\xE9\nother=1\n"},
    WriteCase{"EmptyValue", "[A]\nx=1\n", "A", "x", "", "[A]\nx=\n"}),
    [](const auto &info) { return std::string(info.param.name); });

// A user's copy of the shipped settings gains the keys a newer shipped file brings; its own values,
// comments, order and line ends stay, and a copy that lacks nothing is not rewritten.
struct MergeCase {
    const char *name;
    // The first two are inputs written to separate files; after is what the user's file must hold
    // once the merge is done.
    QByteArray user, shipped, after;
};
void PrintTo(const MergeCase &c, std::ostream *os) { *os << c.name; }

class IniMerge : public IniFileTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(IniMerge, AddsOnlyTheMissingKeys)
{
    const MergeCase &c = GetParam();
    const QString user = file(c.user);
    // Needs a name of its own, because file() writes to t.ini and would overwrite the user's copy.
    const QString shipped = m_dir.filePath(QStringLiteral("shipped.ini"));
    QFile f(shipped);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.shipped);
    // The QFile stays in scope during the merge, so without this close its buffered bytes might
    // not be on disk when the merge reads them.
    f.close();
    const Result result = IniFile::addMissingKeys(user, shipped);
    ASSERT_TRUE(result.ok) << result.reason.toStdString();
    EXPECT_EQ(contents(user), c.after);
}

// In the second case the shipped file ends lines with LF and the user's with CRLF: NewKey=5 is
// added with CRLF, ahead of the blank line that closes [Misc], and the user's 1=x.conf stays
// although the shipped [Recent] is empty. An existing value wins even when it is 0, as UndoLimit=0
// does over 100.
INSTANTIATE_TEST_SUITE_P(Settings, IniMerge, ::testing::Values(
    MergeCase{"UserValuesKept", "[Misc]\nRNDPath=/games/rnd\nUndoLimit=0\n", "[Misc]\nRNDPath=\nUndoLimit=100\n",
              "[Misc]\nRNDPath=/games/rnd\nUndoLimit=0\n"},
    MergeCase{"NewKeyAtTheEndOfItsSection", "[Misc]\r\nA=1\r\n\r\n[Recent]\r\n1=x.conf\r\n",
              "[Misc]\nA=0\nNewKey=5\n[Recent]\n",
              "[Misc]\r\nA=1\r\nNewKey=5\r\n\r\n[Recent]\r\n1=x.conf\r\n"},
    MergeCase{"NewSectionAppendedWhole", "; mine\n[Misc]\nA=1\n", "[Misc]\nA=0\n[Window State]\nSplit=200\nMax=0\n",
              "; mine\n[Misc]\nA=1\n\n[Window State]\nSplit=200\nMax=0\n"},
    MergeCase{"NamesCompareWithoutCase", "[misc]\nundolimit=7\n", "[Misc]\nUndoLimit=100\n", "[misc]\nundolimit=7\n"},
    MergeCase{"CommentsAndKeysOutsideSectionsNotCopied", "[A]\nx=1\n", "stray=1\n[A]\n; note\nx=2\n", "[A]\nx=1\n"}),
    [](const auto &info) { return std::string(info.param.name); });

// Unlike write, which creates an absent file in the batch test below, a merge needs the user's
// copy to exist already.
TEST_F(IniFileTest, MergeIntoAMissingFileIsAFailureThatWritesNothing)
{
    const QString shipped = file("[A]\nx=1\n");
    const QString user = m_dir.filePath(QStringLiteral("none.ini"));
    EXPECT_FALSE(IniFile::addMissingKeys(user, shipped).ok);
    EXPECT_FALSE(QFile::exists(user));
}

TEST_F(IniFileTest, ReadsTheFirstKeyOfCaseBlindSectionsAndTrimsBlanks)
{
    // Holds a key above the first header, one key twice in different case, a commented key, and a
    // second header that differs from the first only in case.
    const QString path = file("k=top\n[Misc]\n  Size =  12 \nsize=13\n;Hidden=1\n[misc]\nOther=x\n");
    // "  Size =  12 " yields "12" with the blanks gone on both sides of the equals sign; the later
    // size=13 is passed over.
    EXPECT_EQ(IniFile::read(path, QStringLiteral("MISC"), QStringLiteral("size")), QStringLiteral("12"));
    // The key stands under the second [misc], so a search goes on into later sections of the same
    // name.
    EXPECT_EQ(IniFile::read(path, QStringLiteral("Misc"), QStringLiteral("other")), QStringLiteral("x"));
    EXPECT_EQ(IniFile::read(path, QStringLiteral("Misc"), QStringLiteral(";Hidden")), IniFile::NotFound);
    EXPECT_EQ(IniFile::read(path, QStringLiteral("Misc"), QStringLiteral("k")), IniFile::NotFound);
    EXPECT_EQ(IniFile::read(path, QStringLiteral("None"), QStringLiteral("size")), IniFile::NotFound);
    EXPECT_EQ(IniFile::read(m_dir.filePath(QStringLiteral("absent.ini")), QStringLiteral("A"), QStringLiteral("b")),
              IniFile::NotFound);
    // Reading must not create the file it failed to find.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("absent.ini"))));

    // The one-pass readers answer as read does.
    const QHash<QString, QHash<QString, QString>> sections = IniFile::readSections(path);
    EXPECT_EQ(sections.size(), 1) << "the key above the first section belongs to none";
    // QHash lookups are case-sensitive, so the readers return section and key names in lower case.
    // The second [misc] adds to the first, and size keeps its first value, 12.
    EXPECT_EQ(sections.value(QStringLiteral("misc")),
              (QHash<QString, QString>{{QStringLiteral("size"), QStringLiteral("12")}, {QStringLiteral("other"), QStringLiteral("x")}}));
    EXPECT_EQ(IniFile::readSectionKeys(path, QStringLiteral("MISC")), sections.value(QStringLiteral("misc")));
    EXPECT_TRUE(IniFile::readSections(m_dir.filePath(QStringLiteral("absent.ini"))).isEmpty());
}

// Quotes stay part of the value, and a line is split at its first equals sign, so eq=a=b gives
// "a=b". Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, which
// tells the two decodings apart.
TEST_F(IniFileTest, ValuesAreTakenAsWrittenAndDecodedAsWindows1252)
{
    const QString path = file("[A]\nq=\"quoted\"\neq=a=b\nname=\x80\xE9\n");
    EXPECT_EQ(IniFile::read(path, QStringLiteral("A"), QStringLiteral("q")), QStringLiteral("\"quoted\""));
    EXPECT_EQ(IniFile::read(path, QStringLiteral("A"), QStringLiteral("eq")), QStringLiteral("a=b"));
    EXPECT_EQ(IniFile::read(path, QStringLiteral("A"), QStringLiteral("name")), QString::fromUtf8("\u20AC\u00E9"));
}

// A line break would start a second line, "A]" would close its header early, "x=y" would read back
// as key x, and the last value has no Windows-1252 byte. The single comparison at the end covers
// the four attempts together.
TEST_F(IniFileTest, RefusesWhatWouldBreakTheFileAndLeavesItWhole)
{
    const QByteArray before = "[A]\nx=1\n";
    const QString path = file(before);
    EXPECT_FALSE(IniFile::write(path, QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("two\nlines")).ok);
    EXPECT_FALSE(IniFile::write(path, QStringLiteral("A]"), QStringLiteral("x"), QStringLiteral("1")).ok);
    EXPECT_FALSE(IniFile::write(path, QStringLiteral("A"), QStringLiteral("x=y"), QStringLiteral("1")).ok);
    EXPECT_FALSE(IniFile::write(path, QStringLiteral("A"), QStringLiteral("x"), QString::fromUtf8("\u4E2D")).ok);
    EXPECT_EQ(contents(path), before);
}

// Names whose line would not read back as written: blanks around them (the reader trims), a key
// line that reads as a comment or as a section header.
TEST_F(IniFileTest, RefusesNamesThatWouldNotReadBack)
{
    QFile fixture(QStringLiteral(QUARLIND_FIXTURES_DIR "/ini/blank_padded_key.ini"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray before = fixture.readAll();
    // Works on a temporary copy, so the shared fixture on disk is not touched by the writes below.
    const QString path = file(before);
    // Written out, " 7 " would make the line " 7 =1", which reads back as key "7". The last entry
    // shows that a tab counts as a blank too.
    const struct {
        const char *section, *key;
    } names[] = {{"General", " 7 "}, {"General", "Width "}, {" General", "Width"}, {"General ", "x"},
                 {"General", ";x"}, {"General", "[x"}, {"General", "\tx"}};
    for (const auto &n : names) {
        SCOPED_TRACE(std::string(n.section) + "/" + n.key);
        const Result result = IniFile::write(path, QString::fromLatin1(n.section), QString::fromLatin1(n.key),
                                                      QStringLiteral("1"));
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.reason.isEmpty());
        EXPECT_EQ(contents(path), before);
    }
    // The trimmed name is accepted, so the refusals above come from the blanks and not from the
    // digit. A null value is stored as an empty one.
    ASSERT_TRUE(IniFile::write(path, QStringLiteral("general"), QStringLiteral("7"), QString()).ok);
    EXPECT_EQ(IniFile::read(path, QStringLiteral("General"), QStringLiteral("7")), QString());
}

TEST_F(IniFileTest, ReadOnlyFileIsReportedAndUntouched)
{
    const QByteArray before = "[A]\nx=1\n";
    const QString path = file(before);
    // The owner keeps the right to read, which contents() needs for the comparison below.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    const Result result = IniFile::write(path, QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.isEmpty());
    EXPECT_EQ(contents(path), before);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(IniFileTest, WholeSectionsReadAndReplaceKeepingComments)
{
    const QString path = file("[Recent]\n; newest first\n1=/a/b.conf\n2=/c/d.conf\n\n[Other]\nk=v\n");
    // Entries come back as key=value, with a NUL after each, the last included; the comment line
    // is left out.
    EXPECT_EQ(IniFile::readSection(path, QStringLiteral("recent")),
              QStringLiteral("1=/a/b.conf") + QChar(0) + QStringLiteral("2=/c/d.conf") + QChar(0));

    const QString entries = QStringLiteral("1=/x.conf") + QChar(0);
    // The new entries replace both old ones, while the comment and the blank line before [Other]
    // keep their places.
    ASSERT_TRUE(IniFile::writeSection(path, QStringLiteral("Recent"), entries).ok);
    EXPECT_EQ(contents(path), QByteArray("[Recent]\n; newest first\n1=/x.conf\n\n[Other]\nk=v\n"));

    // An empty list removes the keys but leaves the header and its comment.
    ASSERT_TRUE(IniFile::writeSection(path, QStringLiteral("Recent"), QString()).ok);
    EXPECT_EQ(contents(path), QByteArray("[Recent]\n; newest first\n\n[Other]\nk=v\n"));
    EXPECT_EQ(IniFile::readSection(path, QStringLiteral("Recent")), QString());

    ASSERT_TRUE(IniFile::writeSection(path, QStringLiteral("New"), QStringLiteral("1=a") + QChar(0)).ok);
    EXPECT_EQ(IniFile::read(path, QStringLiteral("New"), QStringLiteral("1")), QStringLiteral("a"));
    // An entry without an equals sign is refused.
    EXPECT_FALSE(IniFile::writeSection(path, QStringLiteral("New"), QStringLiteral("no equals") + QChar(0)).ok);
}

// Inside a batch a file is read from disk once, every write through the module is seen by the next
// read, and a file that was absent can come into being; after the batch the disk counts again.
TEST_F(IniFileTest, ABatchSeesItsOwnWritesAndEndsWithTheDiskAgain)
{
    const QString path = file("[A]\nx=1\n");
    const QString absent = m_dir.filePath(QStringLiteral("later.ini"));
    // Reads again at each call, so the same check serves before, during and after the batch.
    const auto x = [&path] { return IniFile::read(path, QStringLiteral("A"), QStringLiteral("x")); };
    {
        // The batch lasts as long as this object, hence the inner block around it.
        const IniFile::ReadBatch batch;
        EXPECT_EQ(x(), QStringLiteral("1"));
        // Asked before the file exists, so a remembered absence must give way to the write further
        // down.
        EXPECT_EQ(IniFile::read(absent, QStringLiteral("A"), QStringLiteral("k")), IniFile::NotFound);

        ASSERT_TRUE(IniFile::write(path, QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2")).ok);
        EXPECT_EQ(x(), QStringLiteral("2"));
        EXPECT_EQ(IniFile::readSectionKeys(path, QStringLiteral("a")).value(QStringLiteral("x")), QStringLiteral("2"));
        ASSERT_TRUE(IniFile::writeSection(path, QStringLiteral("A"), QStringLiteral("x=3") + QChar(0)).ok);
        EXPECT_EQ(IniFile::readSection(path, QStringLiteral("A")), QStringLiteral("x=3") + QChar(0));

        ASSERT_TRUE(IniFile::write(absent, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")).ok);
        EXPECT_EQ(IniFile::read(absent, QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("v"));
    }
    // Changes the file without going through IniFile. A copy kept from the batch would still
    // answer 3.
    file("[A]\nx=4\n");
    EXPECT_EQ(x(), QStringLiteral("4"));
}


// The lines a reader passes over as no setting, named by number: a settings file of blank lines,
// comments, sections and keys has none; stray text, keys before any section and NUL bytes do.
struct UnreadCase {
    const char *name;
    QByteArray bytes;
    // Expected texts have the form "line N: text", counted from 1 and in file order.
    QStringList lines;
};
void PrintTo(const UnreadCase &c, std::ostream *os) { *os << c.name; }

class IniUnread : public IniFileTest, public ::testing::WithParamInterface<UnreadCase> {};

TEST_P(IniUnread, NamesTheLinesThatAreNoSettings)
{
    // The 3 caps how many lines are returned.
    EXPECT_EQ(IniFile::linesNotSettings(file(GetParam().bytes), 3), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Files, IniUnread, ::testing::Values(
    UnreadCase{"AllSettings", "; note\r\n\r\n[Misc]\r\nA=1\r\n  B = two words\r\n[Empty]\r\n", {}},
    UnreadCase{"Empty", "", {}},
    UnreadCase{"Garbage", "\x89PNG\r\n\x1a\n[Misc]\nA=1\nnot a setting\n",
               {QStringLiteral("line 1: \u2030PNG"), QStringLiteral("line 2: \x1a"), QStringLiteral("line 5: not a setting")}},
    UnreadCase{"KeyBeforeAnySection", "A=1\n[Misc]\nB=2\n", {QStringLiteral("line 1: A=1")}},
    UnreadCase{"EmptyKeyAndNul", QByteArray("[Misc]\n=1\nA=\0\n", 14), {QStringLiteral("line 2: =1"), QStringLiteral("line 3: A=\\0")}},
    UnreadCase{"AtMostThree", "a\nb\nc\nd\n", {QStringLiteral("line 1: a"), QStringLiteral("line 2: b"), QStringLiteral("line 3: c")}}),
    [](const auto &info) { return std::string(info.param.name); });

// The answer equals that for a file without stray lines, so a caller cannot tell the two apart by
// it.
TEST_F(IniFileTest, AMissingFileHasNoUnreadLines)
{
    EXPECT_TRUE(IniFile::linesNotSettings(m_dir.filePath(QStringLiteral("none.ini")), 3).isEmpty());
}

}
