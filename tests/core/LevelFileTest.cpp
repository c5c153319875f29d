// Level files of every kind through the shipped levelheader.ini: header fields, map, custom elements
// and envelopes; truncated files; and, where the game's own sample levels are at hand, those.
#include "LevelFile.h"
#include "LevelFixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using namespace LevelFixtures;



// Works on its own copy of the plan, so the table's builders can switch the content on without
// changing the plan the test compares with.
Plan withContent(Plan plan)
{
    plan.content = true;
    return plan;
}

// The builder is a std::function because the rows mix plain functions with lambdas that fill in a
// version or switch the content on.
struct KindRow {
    const char *name;
    std::function<QByteArray(const Plan &)> build;
    const char *kind;
    bool twoByteCells;
    bool hasAuthor;
};

void PrintTo(const KindRow &row, std::ostream *out)
{
    *out << row.name;
}

class LevelKinds : public ::testing::TestWithParam<KindRow> {};

TEST_P(LevelKinds, HeaderFieldsAndEveryCellAreRead)
{
    const KindRow &row = GetParam();
    Plan plan;
    // Width and height differ so that swapping them fails, and 999 and 300 don't fit in one byte,
    // so a reader that takes only one byte of either is caught.
    plan.width = 7;
    plan.height = 4;
    plan.time = 999;
    plan.count = 300;
    plan.twoByteCells = row.twoByteCells;
    plan.cells = {};
    // Two-byte cells run from 360 to 360 + 37 * 27 = 1359, all above 255, so a lost high byte
    // shows. One-byte cells step by 11 modulo 256, which gives 28 different values, so a cell read
    // from the wrong place shows as well.
    for (int i = 0; i < plan.width * plan.height; ++i)
        plan.cells.append(row.twoByteCells ? 360 + 37 * i : (11 * i) % 256);
    // Marks the first byte after the map, for the check of mapEnd at the end of the test.
    plan.tail = "tail";
    const QByteArray bytes = row.build(plan);
    const LevelFile::Level level = Decoded(bytes);

    EXPECT_EQ(level.kind, QString::fromLatin1(row.kind));
    EXPECT_EQ(level.width, 7);
    EXPECT_EQ(level.height, 4);
    EXPECT_EQ(level.time, 999);
    EXPECT_EQ(level.count, 300);
    EXPECT_EQ(LevelFile::TextUpToControl(level.caveNameField), QStringLiteral("test cave"));
    EXPECT_EQ(level.twoByteCells, row.twoByteCells);
    EXPECT_EQ(level.hasAuthor(), row.hasAuthor);
    if (row.hasAuthor) {
        EXPECT_EQ(LevelFile::TextUpToControl(level.authorField), QStringLiteral("jo smith"));
    }
    for (int y = 0; y < plan.height; ++y)
        for (int x = 0; x < plan.width; ++x)
            EXPECT_EQ(level.Cell(x, y), plan.Cell(x, y)) << "cell " << x << "," << y;
    // mapEnd must point just past the last cell: a wrong cell size or start would leave map bytes
    // in front of the tail or cut into it.
    EXPECT_EQ(bytes.mid(level.mapEnd), QByteArray("tail"));
}

// The 1.0, 2.0 and 3.0 kinds and their two-byte rows share one kind string, so the cell size can't
// be told from the kind alone. The rows with content check that the data this adds doesn't shift
// the map.
INSTANTIATE_TEST_SUITE_P(
    Formats, LevelKinds,
    ::testing::Values(KindRow{"v10", Version10, "ROCKSNDIAMONDS_LEVEL_FILE_VERSION_1.0", false, false},
                      KindRow{"v10_two_byte", Version10, "ROCKSNDIAMONDS_LEVEL_FILE_VERSION_1.0", true, false},
                      KindRow{"v12", [](const Plan &s) { return Version1x(s, "1.2"); }, "ROCKSNDIAMONDS_LEVEL_FILE_VERSION_1.2", false, true},
                      KindRow{"v14_two_byte", [](const Plan &s) { return Version1x(s, "1.4"); }, "ROCKSNDIAMONDS_LEVEL_FILE_VERSION_1.4", true, true},
                      KindRow{"v12_content", [](const Plan &s) { return Version1x(withContent(s), "1.2"); }, "ROCKSNDIAMONDS_LEVEL_FILE_VERSION_1.2", false, true},
                      KindRow{"v14_two_byte_content", [](const Plan &s) { return Version1x(withContent(s), "1.4"); }, "ROCKSNDIAMONDS_LEVEL_FILE_VERSION_1.4", true, true},
                      KindRow{"rnd20", Rnd20, "RND1 2.0", false, true},
                      KindRow{"rnd20_two_byte", Rnd20, "RND1 2.0", true, true},
                      KindRow{"rnd30", Rnd30, "RND1 3.0", false, true},
                      KindRow{"rnd30_two_byte", Rnd30, "RND1 3.0", true, true}),
    [](const ::testing::TestParamInfo<KindRow> &info) { return std::string(info.param.name); });

TEST(LevelFile, PlacesOfTheOffsetTable)
{
    using LevelFile::Place;
    // A plain number is an offset from the start of the file, except -999, which means the same as
    // NA: the field doesn't exist in this kind.
    EXPECT_EQ(LevelFile::ParsePlace(QStringLiteral("150")).kind, Place::Fixed);
    EXPECT_EQ(LevelFile::ParsePlace(QStringLiteral("150")).offset, 150);
    EXPECT_EQ(LevelFile::ParsePlace(QStringLiteral("NA")).kind, Place::Absent);
    EXPECT_EQ(LevelFile::ParsePlace(QStringLiteral("[NOT FOUND]")).kind, Place::Absent);
    EXPECT_EQ(LevelFile::ParsePlace(QStringLiteral("-999")).kind, Place::Absent);
    const Place body = LevelFile::ParsePlace(QStringLiteral("BODY-2"));
    EXPECT_EQ(body.kind, Place::InChunk);
    EXPECT_EQ(body.chunk, QByteArray("BODY"));
    // The sign belongs to the offset, so BODY-2 is a place two bytes before the chunk's reference
    // point.
    EXPECT_EQ(body.offset, -2);
    const Place width = LevelFile::ParsePlace(QStringLiteral("INFO:41+2"));
    EXPECT_EQ(width.kind, Place::Tagged);
    // The tag is written in hexadecimal: 41 is 0x41, or 65, while the 2 after the plus sign is the
    // offset.
    EXPECT_EQ(width.tag, 0x41);
    EXPECT_EQ(width.offset, 2);
}

TEST(LevelFile, CookieIsAtMost37CharactersAndKindNamesTheFileVersion)
{
    // Thirty-seven is the length of ROCKSNDIAMONDS_LEVEL_FILE_VERSION_1.0, so the longest cookies
    // just fit and nothing after them is taken along.
    EXPECT_EQ(LevelFile::CookieOf(QByteArray(50, 'A')), QString(37, u'A'));
    EXPECT_EQ(LevelFile::CookieOf("RND1\0\0\0\0CAVE"), QStringLiteral("RND1"));
    // Both files begin with the same RND1, so the version in the kind has to come from elsewhere
    // in the file; the two have separate sections in the offset table.
    EXPECT_EQ(LevelFile::KindOf(Rnd20(Plan())), QStringLiteral("RND1 2.0"));
    EXPECT_EQ(LevelFile::KindOf(Rnd30(Plan())), QStringLiteral("RND1 3.0"));
    LevelFile::Formats formats(ShippedLevelHeaderIni);
    LevelFile::Level level;
    // Four bytes give a cookie but no version, so no kind matches. Only a file of no bytes at all
    // counts as Empty.
    EXPECT_EQ(LevelFile::Decode("RND1", formats, level).outcome, LevelFile::Result::Unknown);
    EXPECT_EQ(LevelFile::Decode(QByteArray(), formats, level).outcome, LevelFile::Result::Empty);
}

TEST(LevelFile, OffsetTableWithoutTheMapPlaceKnowsNoSuchKind)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("levelheader.ini"));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[ROCKSNDIAMONDS_LEVEL_FILE_VERSION_1.0]\nWidth=38\nHeight=39\n");
    // Closing writes out what is still buffered; without it the ini read on the next line could be
    // empty.
    file.close();
    LevelFile::Formats formats(ini);
    LevelFile::Level level;
    // The level itself is whole; only the table lacks Mapdata. The lookup gives [NOT FOUND], which
    // ParsePlace reads as absent, and without a place for the map the kind counts as unknown, not
    // the file as damaged.
    EXPECT_EQ(LevelFile::Decode(Version10(Plan()), formats, level).outcome, LevelFile::Result::Unknown);
    EXPECT_EQ(formats.GetHeaderOffset(QStringLiteral("ROCKSNDIAMONDS_LEVEL_FILE_VERSION_1.0"), QStringLiteral("Mapdata")),
              QStringLiteral("[NOT FOUND]"));
}

// Pins the record numbers that the shipped ini gives. The tests below build on them, such as the
// name at byte 10 and the envelope width of 30, so a change in the ini shows up here first.
TEST(LevelFile, ShippedRecordLayout)
{
    LevelFile::Formats formats(ShippedLevelHeaderIni);
    EXPECT_EQ(formats.GetHeaderOffset(QStringLiteral("RND1 3.0"), QStringLiteral("Double")), QStringLiteral("-999"));
    const LevelFile::RecordLayout &records = formats.Records();
    EXPECT_EQ(records.customTag, QByteArray("CUS4"));
    EXPECT_EQ(records.envelopeTag, QByteArray("CNT3"));
    EXPECT_EQ(records.numberAt, 8);
    EXPECT_EQ(records.nameAt, 10);
    EXPECT_EQ(records.usesGfxAt, 56);
    EXPECT_EQ(records.taggedCustomTag, QByteArray("CUSX"));
    EXPECT_EQ(records.envelopeWidthDefault, 30);
}

TEST(LevelFile, CustomElementsOfFixedAndTaggedRecords)
{
    LevelFile::Formats formats(ShippedLevelHeaderIni);
    Plan plan;
    plan.twoByteCells = true;
    // A name with a 0 byte and leftover letters; a code outside the custom elements is passed over.
    plan.tail = Cnt3(620, 30, "read CUS4 and CUSX here") + Cus4(365, "blue door", true, 42)
                + Cus4(360, QByteArray("plain\0ld", 8), false, 9) + Cus4(700, "not custom", false, 0);
    const LevelFile::Level v2 = Decoded(Rnd20(plan));
    const QList<LevelFile::CustomElement> fixed = LevelFile::ListCustomElements(v2, formats.Records());
    // The envelope's text names both tags but is no record, and code 700 is out of range, so two
    // remain. ASSERT is needed because the lines below index the list.
    ASSERT_EQ(fixed.size(), 2);
    // Numbers count from code 360 as element 1, so code 365 is element 6. The list keeps the order
    // of the file, 6 before 1, and isn't sorted.
    EXPECT_EQ(fixed[0].number, 6);
    EXPECT_EQ(fixed[0].name, QStringLiteral("blue door"));
    EXPECT_EQ(fixed[0].gfxOf, 42);
    // The name stands at byte 10 of the record, so its place in the file minus 10 is the record's
    // start.
    EXPECT_EQ(fixed[0].position, v2.bytes.indexOf("blue door") - 10 + 40);  // byte 40 of its record
    EXPECT_EQ(fixed[1].number, 1);
    EXPECT_EQ(fixed[1].name, QStringLiteral("plain"));
    // The record holds the number 9, but its switch for using another element's graphics is off,
    // so the number is ignored and -1 is given.
    EXPECT_EQ(fixed[1].gfxOf, -1);

    // Tagged: the change page's values with the same tags are not the element's own.
    plan.tail = Note(620, 20, "hi") + Cusx(365, "BLUE DOOR", true, 42) + Cusx(361, QByteArray(), false, 0);
    const LevelFile::Level v3 = Decoded(Rnd30(plan));
    const QList<LevelFile::CustomElement> tagged = LevelFile::ListCustomElements(v3, formats.Records());
    ASSERT_EQ(tagged.size(), 2);
    EXPECT_EQ(tagged[0].number, 6);
    EXPECT_EQ(tagged[0].name, QStringLiteral("BLUE DOOR"));
    EXPECT_EQ(tagged[0].gfxOf, 42);
    // For a tagged record the position is that of its chunk tag, not of a byte inside it as in the
    // older layout. Code 365 comes first in the file, so the first CUSX is its own.
    EXPECT_EQ(tagged[0].position, v3.bytes.indexOf("CUSX"));
    EXPECT_EQ(tagged[1].number, 2);
    // A record without a name is still listed, with an empty name, so the caller has to cope with
    // that.
    EXPECT_EQ(tagged[1].name, QString());
    EXPECT_EQ(tagged[1].gfxOf, -1);
}

TEST(LevelFile, NoCustomElementsWithoutAMapSizeField)
{
    LevelFile::Formats formats(ShippedLevelHeaderIni);
    Plan plan;
    plan.tail = Cus4(365, "blue door", true, 42);
    // The same record is listed when it follows a 2.0 level. In this kind the bytes after the map
    // are not searched, though the level decodes well.
    EXPECT_TRUE(LevelFile::ListCustomElements(Decoded(Version10(plan)), formats.Records()).isEmpty());
}

TEST(LevelFile, EnvelopesAreWrappedAtTheirWidthAndStopAtTheFirstCustomElement)
{
    LevelFile::Formats formats(ShippedLevelHeaderIni);
    Plan plan;
    // Envelope 3 alone keeps its place; a text that names record tags is still text.
    plan.tail = Cnt3(620, 10, "0123456789abcdefghij\nxy") + Cnt3(622, 30, "NOTE: CUS4 goes here")
                + Cus4(361, "x", false, 0) + Cnt3(621, 30, "after the custom elements");
    const std::array<QString, 4> v2 = LevelFile::ReadEnvelopes(Decoded(Rnd20(plan)), formats.Records());
    // Codes 620 to 623 fill slots 0 to 3. The first twenty characters are cut after the tenth, and
    // the line break already in the text starts a new line without leaving an empty one.
    EXPECT_EQ(v2[0], QStringLiteral("0123456789\nabcdefghij\nxy"));
    // Envelope 621 is in the file but comes after a custom element, where reading stops, so its
    // slot stays empty.
    EXPECT_EQ(v2[1], QString());
    // The text holds the letters CUS4, yet reading goes on past it: only a real record ends the
    // search, so records must be stepped over by size and not found by searching for their tags.
    EXPECT_EQ(v2[2], QStringLiteral("NOTE: CUS4 goes here"));
    EXPECT_EQ(v2[3], QString());

    // Tagged: a width left out is the game's default of 30.
    plan.tail = Note(621, -1, QByteArray(35, 'a')) + Note(620, 5, "abcdefgh");
    const std::array<QString, 4> v3 = LevelFile::ReadEnvelopes(Decoded(Rnd30(plan)), formats.Records());
    // The notes are stored with 621 first, so the slot follows from the code and not from the
    // order. Width 5 cuts abcdefgh after the e, and 35 letters at the default width make lines of
    // 30 and 5.
    EXPECT_EQ(v3[0], QStringLiteral("abcde\nfgh"));
    EXPECT_EQ(v3[1], QString(30, u'a') + u'\n' + QString(5, u'a'));
}

// A level file whose map chunk declares only `cells` of its cells and holds no more: the rest of its
// map is missing and the next chunk follows.
QByteArray shortBody(const Plan &plan, int cells, const QByteArray &next)
{
    Plan without = plan;
    // The plan's own tail is dropped so that the new chunk follows the shortened map directly.
    without.tail.clear();
    QByteArray bytes = Rnd20(without);
    const qsizetype body = bytes.indexOf("BODY");
    const int cellBytes = plan.twoByteCells ? 2 : 1;
    // Adding 8 skips the old chunk's tag and size. The chunk is built anew around fewer bytes, so
    // its size agrees with what it holds and only the map is too short for the width and height in
    // the header.
    return bytes.left(body) + Chunk("BODY", bytes.mid(body + 8, cells * cellBytes)) + next;
}

// The reason is the whole message the user would read, so a change in its wording has to be made
// here too.
struct OverrunRow {
    const char *name;
    QByteArray bytes;
    const char *reason;
};

void PrintTo(const OverrunRow &row, std::ostream *out)
{
    *out << row.name;
}

class MapsThatOverrunTheirChunk : public ::testing::TestWithParam<OverrunRow> {};

TEST_P(MapsThatOverrunTheirChunk, AreRefusedNotReadFromTheNextChunk)
{
    LevelFile::Formats formats(ShippedLevelHeaderIni);
    LevelFile::Level level;
    const LevelFile::Result result = LevelFile::Decode(GetParam().bytes, formats, level);
    EXPECT_EQ(result.outcome, LevelFile::Result::Damaged);
    // The message holds a multiplication sign outside ASCII, so the source bytes must be read as
    // UTF-8; Latin-1 would turn that sign into two characters.
    EXPECT_EQ(result.reason, QString::fromUtf8(GetParam().reason));
}


// A 1.4 map chunk that declares neither one byte a cell nor the whole map: the game passes over
// what it declares.
QByteArray version14Declaring(int declared)
{
    const QByteArray bytes = Version1x(TwoByteCells(Plan()), "1.4");
    const qsizetype body = bytes.indexOf("BODY");
    // The count here is in bytes, not in cells as for shortBody. The map has 15 cells, so 16 is
    // neither the 15 bytes of a one-byte map nor the 30 of a two-byte one.
    return bytes.left(body) + Chunk("BODY", bytes.mid(body + 8, declared)) + Cnt3(620, 10, "hello");
}

// The plain plan has 5 × 3 = 15 cells. Ten one-byte cells leave 5 bytes missing, and 14 two-byte
// cells give 28 of 30, just one cell short. Each is followed by another chunk, so the file is long
// enough and only the chunk's own size can reveal the gap.
INSTANTIATE_TEST_SUITE_P(
    Levels, MapsThatOverrunTheirChunk,
    ::testing::Values(
        OverrunRow{"rnd20", shortBody(Plan(), 10, Cnt3(620, 10, "hello")),
                   "its map of 5 × 3 cells needs 15 bytes from byte 196, but its chunk BODY holds only 10"},
        OverrunRow{"rnd20_two_byte", shortBody(TwoByteCells(Plan()), 14, Cus4(365, "blue door", true, 42)),
                   "its map of 5 × 3 cells needs 30 bytes from byte 196, but its chunk BODY holds only 28"},
        OverrunRow{"v14_two_byte", version14Declaring(16),
                   "its map of 5 × 3 cells needs 30 bytes from byte 206, but its chunk BODY holds only 16"}),
    [](const ::testing::TestParamInfo<OverrunRow> &info) { return std::string(info.param.name); });

// Every prefix of every kind of level either decodes into the level of the whole file or is refused
// with a reason; the records after the map are read without running past the end.
TEST(LevelFile, EveryTruncationIsDecodedOrRefusedWithAReason)
{
    LevelFile::Formats formats(ShippedLevelHeaderIni);
    Plan plan;
    plan.twoByteCells = true;
    plan.content = true;
    plan.tail = Cnt3(620, 10, "hello") + Cus4(365, "blue door", true, 42);
    // A 3.0 level keeps its envelopes and custom elements in tagged chunks, so it needs a tail of
    // its own with the same content.
    Plan tagged = plan;
    tagged.tail = Note(620, 10, "hello") + Cusx(365, "blue door", true, 42);
    // The last file is damaged even when whole, with 14 of its 15 cells. It is there to show that
    // cutting a damaged file short never makes it decode.
    for (const QByteArray &whole : {Version10(plan), Version1x(plan, "1.4"), Rnd20(plan), Rnd30(tagged),
                                    shortBody(plan, 14, plan.tail)}) {
        LevelFile::Level wholeLevel;
        const bool wholeOk = LevelFile::Decode(whole, formats, wholeLevel).ok;
        // Starts with the empty file and includes the full length, so the whole file is also
        // compared with itself.
        for (qsizetype length = 0; length <= whole.size(); ++length) {
            const QByteArray bytes = whole.left(length);
            LevelFile::Level level;
            const LevelFile::Result result = LevelFile::Decode(bytes, formats, level);
            if (!result.ok) {
                // Only Damaged has to explain itself; for Unknown and Empty the outcome says
                // enough.
                EXPECT_TRUE(result.outcome != LevelFile::Result::Damaged || !result.reason.isEmpty());
                continue;
            }
            ASSERT_TRUE(wholeOk) << "a prefix of " << length << " bytes of a damaged file";
            // These checks come before the cells are compared: the map must end inside the
            // shortened bytes, and the sizes must agree, or Cell would be asked for places that
            // one of the levels doesn't have.
            EXPECT_LE(level.mapEnd, bytes.size());
            ASSERT_EQ(level.width, wholeLevel.width);
            ASSERT_EQ(level.height, wholeLevel.height);
            for (int y = 0; y < level.height; ++y)
                for (int x = 0; x < level.width; ++x)
                    ASSERT_EQ(level.Cell(x, y), wholeLevel.Cell(x, y)) << length << " bytes, cell " << x << "," << y;
            // The results are dropped because a shortened file may rightly hold fewer records.
            // What counts is that both calls come back when a record is cut in the middle.
            LevelFile::ListCustomElements(level, formats.Records());
            LevelFile::ReadEnvelopes(level, formats.Records());
        }
    }
}

#ifdef QUARLIND_GAME_SAMPLES_DIR
// The folder is set when the tests are built. Without it the name stays empty, sample returns
// nothing and the sample tests are skipped, not failed.
const QString SamplesDir = QStringLiteral(QUARLIND_GAME_SAMPLES_DIR "/levels/");
#else
const QString SamplesDir;
#endif

// An unset folder and a file that can't be opened both give an empty array, which callers take as
// a reason to skip.
QByteArray sample(const char *name)
{
    if (SamplesDir.isEmpty())
        return QByteArray();
    QFile file(SamplesDir + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct SampleRow {
    const char *file;
    const char *kind;
    int width, height, time, count;
    const char *caveName, *author;
    bool twoByteCells;
    int firstCell;
};

void PrintTo(const SampleRow &row, std::ostream *out)
{
    *out << row.file;
}

class GameSamples : public ::testing::TestWithParam<SampleRow> {};

TEST_P(GameSamples, ReadAsTheGameWroteThem)
{
    const SampleRow &row = GetParam();
    const QByteArray bytes = sample(row.file);
    if (bytes.isEmpty())
        GTEST_SKIP() << "the game's sample levels are not at hand";
    const LevelFile::Level level = Decoded(bytes);
    EXPECT_EQ(level.kind, QString::fromLatin1(row.kind));
    EXPECT_EQ(level.width, row.width);
    EXPECT_EQ(level.height, row.height);
    EXPECT_EQ(level.time, row.time);
    EXPECT_EQ(level.count, row.count);
    EXPECT_EQ(LevelFile::TextUpToControl(level.caveNameField), QString::fromLatin1(row.caveName));
    EXPECT_EQ(LevelFile::TextUpToControl(level.authorField), QString::fromLatin1(row.author));
    EXPECT_EQ(level.twoByteCells, row.twoByteCells);
    // One cell is enough to show where the map starts and how wide its cells are: 620 in the
    // starships level is 2 * 256 + 108 and can't come from a single byte.
    EXPECT_EQ(level.Cell(0, 0), row.firstCell);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, GameSamples,
    ::testing::Values(
        SampleRow{"v1.0_sokoban_001.level", "ROCKSNDIAMONDS_LEVEL_FILE_VERSION_1.0", 19, 11, 999, 0, "Sokoban Level 1", "", false, 62},
        SampleRow{"rnd1_v2.0_8bit.level", "RND1 2.0", 15, 64, 0, 9, "things that go boom", "Aaron Davidson", false, 44},
        SampleRow{"rnd1_v2.0_16bit_cnt3.level", "RND1 2.0", 21, 32, 0, 100, "bare bones", "Aaron Davidson", true, 80},
        SampleRow{"rnd1_v2.0_cus4.level", "RND1 2.0", 15, 15, 200, 24, "starships", "Niko Boehm", true, 620},
        SampleRow{"rnd1_v3.0_modern.level", "RND1 3.0", 17, 17, 100, 0, "see the unseeable", "ncrecc", true, 250}),
    [](const ::testing::TestParamInfo<SampleRow> &info) {
        std::string name = info.param.file;
        // Characters that a test name can't hold are replaced, not dropped, so
        // v1.0_sokoban_001.level becomes v1_0_sokoban_001_level and the version stays readable.
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(GameSamples, EnvelopesAndCustomElementsOfTheSamples)
{
    const QByteArray withEnvelope = sample("rnd1_v2.0_16bit_cnt3.level");
    const QByteArray withCustom = sample("rnd1_v2.0_cus4.level");
    // Both samples are needed, so the test is skipped if either is missing.
    if (withEnvelope.isEmpty() || withCustom.isEmpty())
        GTEST_SKIP() << "the game's sample levels are not at hand";
    LevelFile::Formats formats(ShippedLevelHeaderIni);
    // Only the opening words are compared, which fit in the first line; more of the text would
    // bring in line breaks from the wrapping.
    EXPECT_TRUE(LevelFile::ReadEnvelopes(Decoded(withEnvelope), formats.Records())[0].startsWith(QStringLiteral("welcome to the tutorial!")));
    const LevelFile::Level custom = Decoded(withCustom);
    EXPECT_TRUE(LevelFile::ReadEnvelopes(custom, formats.Records())[0].startsWith(QStringLiteral("spaceship-Facts:")));
    const QList<LevelFile::CustomElement> elements = LevelFile::ListCustomElements(custom, formats.Records());
    ASSERT_EQ(elements.size(), 1);
    // Element 1 is code 360, the first of the custom elements, and the -1 below means that it uses
    // its own graphics.
    EXPECT_EQ(elements[0].number, 1);
    EXPECT_EQ(elements[0].name, QStringLiteral("custom element 1"));
    EXPECT_EQ(elements[0].gfxOf, -1);
}

}
