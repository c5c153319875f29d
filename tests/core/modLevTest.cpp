// The macro language's level: load and save of every kind of level file byte for byte, edits read
// back by the level reader, the offset table's values, the next free level, the cell-width switch,
// the blank and example levels, and the refusals that leave the level loaded and the target whole.
#include "LevelFile.h"
#include "LevelFixtures.h"
#include "MiscFunctions.h"
#include "TempTree.h"
#include "modLev.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using namespace LevelFixtures;


// Each test gets its own temporary tree and its own module, so no loaded level, work file or saved
// file leaks from one test into the next. Level files live below "levels/", while the module keeps
// its work files in "work/". Most checks compare what lies in those two folders before and after a
// command.
class LevelCommands : public ::testing::Test {
protected:
    // The body runs after the members are built, so the module is handed the path of "work" first
    // and the folder is made before the test's first command.
    LevelCommands() { tree.mkdir(QStringLiteral("work")); }

    QString levelAt(const QString &name) const { return tree.at(QStringLiteral("levels/") + name); }
    QString write(const QString &name, const QByteArray &bytes) const
    {
        tree.write(QStringLiteral("levels/") + name, bytes);
        return levelAt(name);
    }
    // A file that can't be opened answers the marker "<missing>" instead of empty bytes, so a
    // comparison can tell a file that was never written from one that was written empty.
    QByteArray read(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Writes the bytes below "levels/" and loads them from there, which makes the tests go through
    // the file on disk. The refusal's text is reported by the EXPECT, and the result lets the
    // caller stop with ASSERT_TRUE; the ASSERT macros themselves can't be used in a function that
    // returns a value.
    bool load(const QByteArray &bytes, const QString &name = QStringLiteral("001.level"))
    {
        const QString why = modLev::LoadLevelFile(m, write(name, bytes));
        EXPECT_EQ(why, QString());
        return why.isEmpty();
    }
    // Saves the loaded level and answers the saved file's bytes.
    QByteArray saved(const QString &name = QStringLiteral("saved.level"))
    {
        // RoundTrip shows that this save takes tmp.level and tmp.cust away, so a test that wants
        // to save a second time has to load again in between.
        EXPECT_EQ(modLev::LevSave(m, levelAt(name), false), QString());
        return read(levelAt(name));
    }
    bool workFileExists(const char *name) const { return tree.exists(QStringLiteral("work/") + QLatin1String(name)); }

    // Declared before the module because the module's initializer asks the tree for the work
    // folder's path, and members are built in the order of their declaration.
    TempTree tree;
    modLev::LevelModule m{ShippedLevelHeaderIni, tree.at(QStringLiteral("work"))};
};



// Takes the plan by value and answers the changed copy, so a row or a call can add a custom part
// to a plan without touching the caller's own.
Plan withTail(Plan plan, const QByteArray &tail)
{
    plan.tail = tail;
    return plan;
}

// One kind of level file for the parameterized tests. The builder doesn't choose the cell width
// itself: the test has to copy twoByteCells into the plan before it calls build, otherwise the
// file and the row disagree about the width.
struct LevelKindRow {
    const char *name;
    std::function<QByteArray(const Plan &)> build;
    bool twoByteCells;
    QByteArray (*tail)();  // the records after the map that the kind's files have
};

// GoogleTest finds this overload by argument lookup and prints the row's name in its messages
// instead of a dump of the object's bytes. The other PrintTo functions below serve their rows in
// the same way.
void PrintTo(const LevelKindRow &row, std::ostream *out)
{
    *out << row.name;
}

// Custom part for the RND1 2.0 and version 1.x rows: an envelope and two custom elements. The two
// elements differ in their flag and last number, so a save that mixed up or dropped a record would
// show in the byte comparison.
QByteArray fixedRecords()
{
    return Cnt3(620, 20, "read me first") + Cus4(365, "blue door", true, 42) + Cus4(366, "red door", false, 0);
}

// The counterpart of fixedRecords for the 3.0 rows, made of NOTE and CUSX chunks. The second
// element has a null name, which covers a record written without one.
QByteArray taggedRecords()
{
    return Note(620, 20, "read me first") + Cusx(365, "blue door", true, 42) + Cusx(366, QByteArray(), false, 0);
}

// The explicit length is needed because the text starts with a zero byte, where a plain C string
// would end. It counts 2 bytes in front, 26 of text, the \xff and the literal's own closing zero:
// 30. The bytes form no chunk, so they survive a save only if the part after the map is copied
// without being understood.
QByteArray junk()
{
    return QByteArray("\x00\x01 whatever follows the map \xff", 30);
}

// Fixes the version text so that the function fits LevelKindRow's build, and turns content on in a
// copy of the plan. The row v14_two_byte_no_content calls Version1x directly to leave content as
// the plan has it.
QByteArray version12(const Plan &plan)
{
    Plan withContent = plan;
    withContent.content = true;
    return Version1x(withContent, "1.2");
}

QByteArray version14(const Plan &plan)
{
    Plan withContent = plan;
    withContent.content = true;
    return Version1x(withContent, "1.4");
}

// A file version 3.0 level whose INFO chunk follows its map: the part after the map begins after it.
QByteArray rnd30InfoAfterTheMap(const Plan &plan)
{
    // The tail is left out of the first build so that the map is the last thing in the file. With
    // the tail in place, the moved chunk would land behind the custom records instead of between
    // them and the map.
    Plan withoutTail = plan;
    withoutTail.tail.clear();
    QByteArray bytes = Rnd30(withoutTail);
    const qsizetype info = bytes.indexOf("INFO"), body = bytes.indexOf("BODY");
    // Everything from the INFO tag up to the BODY tag is copied before it is cut out, because
    // remove changes the same array. The result is the bytes before INFO, then BODY, then INFO,
    // then the plan's own tail.
    const QByteArray infoChunk = bytes.mid(info, body - info);
    return bytes.remove(info, infoChunk.size()) + infoChunk + plan.tail;
}

// Every kind the fixture writer makes.
const LevelKindRow Kinds[] = {
    {"v10", Version10, false, junk},
    {"v10_two_byte", Version10, true, junk},
    {"v12", version12, false, fixedRecords},
    {"v12_two_byte", version12, true, fixedRecords},
    {"v14", version14, false, fixedRecords},
    {"v14_two_byte", version14, true, fixedRecords},
    {"v14_two_byte_no_content", [](const Plan &p) { return Version1x(p, "1.4"); }, true, fixedRecords},
    {"rnd20", Rnd20, false, fixedRecords},
    {"rnd20_two_byte", Rnd20, true, fixedRecords},
    {"rnd30", Rnd30, true, taggedRecords},
    {"rnd30_info_after_the_map", rnd30InfoAfterTheMap, true, taggedRecords},
};

// Joins the level fixture with GoogleTest's parameter interface, so the test body runs once for
// each row of Kinds and still has load, saved and the tree.
class RoundTrip : public LevelCommands, public ::testing::WithParamInterface<LevelKindRow> {};

TEST_P(RoundTrip, UnchangedLevelSavesItsOwnBytes)
{
    const LevelKindRow &row = GetParam();
    Plan plan;
    plan.twoByteCells = row.twoByteCells;
    // Name fields with leftovers after their end, which only a changed name overwrites.
    plan.caveName = QByteArray("old cave\x05left over", 18);
    // The lengths are given because the fields hold bytes past an embedded end: 8 characters, one
    // end byte and 9 more make 18 for the cave's name, and 8, 1 and 3 make 12 for the author. The
    // first text ends at a control character, the second at a zero, so both sorts of end are
    // covered.
    plan.author = QByteArray("jo smith\0xyz", 12);
    // The pass without a tail comes second on purpose of coverage: it loads over the same names in
    // the same module, so a custom part left behind by the first pass would turn up in the second
    // file and break the comparison.
    for (const QByteArray &tail : {row.tail(), QByteArray()}) {
        const QByteArray original = row.build(withTail(plan, tail));
        ASSERT_TRUE(load(original));
        // The custom part is held in a work file of its own, which exists just when the level has
        // bytes after its map. After the save both work files must be gone.
        EXPECT_EQ(workFileExists("tmp.cust"), !tail.isEmpty());
        EXPECT_EQ(saved(), original) << (tail.isEmpty() ? "without" : "with") << " a custom part";
        EXPECT_FALSE(workFileExists("tmp.level"));
        EXPECT_FALSE(workFileExists("tmp.cust"));
    }
}

// The row's name becomes part of the test's name, so it has to be unique within the table and made
// of letters, digits and underscores; GoogleTest rejects other names.
INSTANTIATE_TEST_SUITE_P(Kinds, RoundTrip, ::testing::ValuesIn(Kinds),
                         [](const ::testing::TestParamInfo<LevelKindRow> &info) { return std::string(info.param.name); });

TEST_F(LevelCommands, GameSamplesSaveTheirOwnBytes)
{
#ifdef QUARLIND_GAME_SAMPLES_DIR
    // The folder is set when the tests are built, and the macro must expand to a string literal
    // because it is joined to "/levels" by literal concatenation.
    const QDir samples(QStringLiteral(QUARLIND_GAME_SAMPLES_DIR "/levels"));
    const QStringList names = samples.entryList(QDir::Files);
    // A folder that doesn't exist lists as empty too, so a build that names the folder on a
    // machine without the samples skips the test rather than passing it without having compared a
    // file.
    if (names.isEmpty())
        GTEST_SKIP() << "the game's sample levels are not at hand";
    for (const QString &name : names) {
        // The bytes are copied into the temporary tree under a fixed name, so the sample itself is
        // never the file that is loaded or saved, and its own name doesn't matter to the loader's
        // check of the extension.
        const QByteArray original = read(samples.filePath(name));
        ASSERT_TRUE(load(original, QStringLiteral("sample.level"))) << name.toStdString();
        EXPECT_EQ(saved(), original) << name.toStdString();
    }
#else
    GTEST_SKIP() << "the game's sample levels are not at hand";
#endif
}

// The chunks from `from` on, as the game's loader reads them: true when the map and content chunks
// declare what it expects (else it would pass over them) and every length lands on the next tag, the
// last on the file's end. Before file version 2.0 those two chunks declare one byte a cell.
bool gameReadsChunks(const QByteArray &bytes, qint64 from, bool beforeVersion2, bool twoByteCells, qint64 cells)
{
    // The length a chunk declares and the length it holds part ways in a two-byte level before
    // version 2.0. For 64 × 32 cells its BODY declares 2048 bytes but holds 4096; from 2.0 on both
    // numbers are 4096.
    const int declaredWidth = twoByteCells && !beforeVersion2 ? 2 : 1, heldWidth = twoByteCells ? 2 : 1;
    // The loop ends well only when a chunk stops exactly at the file's end. A last chunk that runs
    // too far puts the position past the end, and the next turn then answers false because no
    // 8-byte chunk head fits there.
    for (qint64 at = from; at != bytes.size();) {
        if (at + 8 > bytes.size())
            return false;
        // A wrong length usually lands in the middle of some data, and the check for capitals and
        // digits is what notices it.
        const QByteArray name = bytes.mid(at, 4);
        for (const char c : name)
            if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
                return false;
        // The length is stored with its highest byte first. That byte is widened before the shift
        // by 24, since a value of 128 or more would otherwise reach the sign bit of an int.
        qint64 length = (qint64(quint8(bytes[at + 4])) << 24) | (quint8(bytes[at + 5]) << 16)
                        | (quint8(bytes[at + 6]) << 8) | quint8(bytes[at + 7]);
        // The declared length is checked first and then replaced by the held one, because the step
        // to the next tag has to cross the real bytes. Stepping by the declared length would stop
        // halfway through a two-byte map of version 1.4.
        if (name == "BODY") {
            if (length != cells * declaredWidth)
                return false;
            length = cells * heldWidth;
        } else if (name == "CONT") {
            // The content chunk is 4 bytes followed by 72 cells: 76 bytes with one byte a cell and
            // 148 with two. A two-byte level of version 1.4 declares 76 and holds 148.
            if (length != 4 + 72 * declaredWidth)
                return false;
            length = 4 + 72 * heldWidth;
        }
        at += 8 + length;
    }
    return true;
}

// The sizes used for Shrink and Grow, 20 × 10 and 100 × 50, lie on either side of the plan's 64 ×
// 32 in both directions, so rows are both cut and lengthened.
enum class Edit { CellsAndNames, Shrink, Grow };

struct EditRow {
    const char *name;
    Edit edit;
};

void PrintTo(const EditRow &row, std::ostream *out)
{
    *out << row.name;
}

class Edits : public LevelCommands, public ::testing::WithParamInterface<std::tuple<LevelKindRow, EditRow>> {};

// Edits a loaded level, saves it and reads the result with the level reader instead of comparing
// bytes. The expectations are kept apart from the module, in the function and the texts below, and
// each edit replaces those that it changes.
TEST_P(Edits, AreReadBackByTheReaderWithTheRestOfTheFileKept)
{
    const auto &[kind, edit] = GetParam();
    Plan plan;
    plan.width = 64;
    plan.height = 32;
    plan.twoByteCells = kind.twoByteCells;
    plan.tail = kind.tail();
    const QByteArray original = kind.build(plan);
    ASSERT_TRUE(load(original));
    modLev::LevelState &lev = m.lev;

    // What each cell must read back as.
    int width = plan.width, height = plan.height;
    // The plan is captured by reference and called after the save, so it must stay as it was when
    // the file was built. The width and height that the resizing edits capture are copies.
    std::function<int(int, int)> expected = [&plan](int x, int y) { return plan.Cell(x, y); };
    QString caveName = QStringLiteral("test cave"), author = QStringLiteral("jo smith");
    switch (edit.edit) {
    case Edit::CellsAndNames:
        // Both numbers stay below 256, so the same edit works in kinds of one byte a cell. Cell
        // 63,31 is the last of the map, where a row length that is off by one would show.
        lev.LevelMap.SetCell(3, 4, 77);
        lev.LevelMap.SetCell(63, 31, 7);
        expected = [&plan](int x, int y) { return x == 3 && y == 4 ? 77 : x == 63 && y == 31 ? 7 : plan.Cell(x, y); };
        caveName = lev.LevelHeaderText.Cavename = QStringLiteral("A new name");
        // Kinds without an author field read as "NA", which is left alone here. Their decoded
        // level has no author either, so the comparison further down is passed over for them.
        if (lev.LevelHeaderText.Author != QLatin1String("NA"))
            author = lev.LevelHeaderText.Author = QStringLiteral("someone else");
        break;
    case Edit::Shrink:
    case Edit::Grow:
        width = edit.edit == Edit::Shrink ? 20 : 100;
        height = edit.edit == Edit::Shrink ? 10 : 50;
        // The new size is given as header text first, because ResizeLevelGrid takes no size of its
        // own and works from the level's state. The corner cell can be set only after the grid has
        // its new size.
        lev.LevelHeaderText.Width = QString::number(width);
        lev.LevelHeaderText.Height = QString::number(height);
        modLev::ResizeLevelGrid(lev);
        lev.LevelMap.SetCell(width - 1, height - 1, 5);
        // What a resized map must hold: 5 in the new last corner, the plan's cells where the old
        // and new grids overlap, and 0 in cells that are new. When growing, cell 64,0 is 0 and
        // cell 99,49 is 5; when shrinking, only the corner 19,9 differs from the plan.
        expected = [&plan, width, height](int x, int y) {
            if (x == width - 1 && y == height - 1)
                return 5;
            return x < plan.width && y < plan.height ? plan.Cell(x, y) : 0;
        };
        break;
    }

    const QByteArray bytes = saved();
    const LevelFile::Level level = Decoded(bytes);
    // The size is asserted, not just expected, because the loops below walk the expected width and
    // height and would ask a smaller decoded map for cells it doesn't have.
    ASSERT_EQ(level.width, width);
    ASSERT_EQ(level.height, height);
    EXPECT_EQ(level.twoByteCells, kind.twoByteCells);
    EXPECT_EQ(LevelFile::TextUpToControl(level.caveNameField), caveName);
    if (level.hasAuthor()) {
        EXPECT_EQ(LevelFile::TextUpToControl(level.authorField), author);
    }
    EXPECT_EQ(level.time, plan.time);
    EXPECT_EQ(level.count, plan.count);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(level.Cell(x, y), expected(x, y)) << "cell " << x << "," << y;
    // The part after the map's chunk (after the last cell without chunks) is the original's.
    EXPECT_EQ(bytes.mid(level.customFrom), plan.tail);
    LevelFile::Formats formats(ShippedLevelHeaderIni);
    const LevelFile::Layout &layout = *formats.LayoutOf(level.kind);
    // Kinds that aren't built of chunks have no place where chunks start, so the walk is left out
    // for them. For the others it confirms that the lengths of the map and content chunks were
    // rewritten along with the cells.
    if (layout.chunksFrom != LevelFile::NotAvailable) {
        EXPECT_TRUE(gameReadsChunks(bytes, layout.chunksFrom, layout.halfDeclaredChunks, kind.twoByteCells,
                                    qint64(width) * height));
    }
}

const EditRow EditRows[] = {{"cells_and_names", Edit::CellsAndNames}, {"shrink", Edit::Shrink}, {"grow", Edit::Grow}};

// Seven kinds with three edits each give 21 tests. The kinds are picked by their position in
// Kinds, so a row inserted into that table shifts which ones are edited here.
INSTANTIATE_TEST_SUITE_P(KindsAndEdits, Edits,
                         ::testing::Combine(::testing::Values(Kinds[0], Kinds[1], Kinds[5], Kinds[7], Kinds[8], Kinds[9], Kinds[10]),
                                            ::testing::ValuesIn(EditRows)),
                         [](const ::testing::TestParamInfo<std::tuple<LevelKindRow, EditRow>> &info) {
                             // Both names are joined, as in "v10_shrink", which keeps the combined
                             // names unique.
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

TEST_F(LevelCommands, CookieOfThirtySevenCharactersWithoutALineEnd)
{
    QByteArray bytes = Version10(Plan());
    // The cookie's 37 characters take bytes 0 to 36 and the width stands at byte 38, so this byte
    // belongs to neither. The reader must therefore end the cookie by its length and not by
    // looking for a line end, and the save must keep the odd byte.
    bytes[37] = 'X';  // where the cookie's line ends
    ASSERT_TRUE(load(bytes));
    EXPECT_EQ(m.lev.LevelHeaderText.Cookie, QStringLiteral("ROCKSNDIAMONDS_LEVEL_FILE_VERSION_1.0"));
    EXPECT_EQ(saved(), bytes);
}

struct NameRow {
    const char *name;
    int length;
    QByteArray field;  // the 32 bytes of the saved field
};

void PrintTo(const NameRow &row, std::ostream *out)
{
    *out << row.name;
}

class CaveNames : public LevelCommands, public ::testing::WithParamInterface<NameRow> {};

// The field is loaded full of 'x' and then renamed with 'n', so every byte of the saved field
// tells whether it was written, ended or left alone. The 16 bytes after it show that a long name
// doesn't run over.
TEST_P(CaveNames, AreWrittenAtTheFieldsWidth)
{
    Plan plan;
    plan.caveName = QByteArray(32, 'x');
    ASSERT_TRUE(load(Rnd20(plan)));
    m.lev.LevelHeaderText.Cavename = QString(GetParam().length, u'n');
    const QByteArray bytes = saved();
    const qint64 at = m.lev.LevelHeaderOffsets.Cavename;
    EXPECT_EQ(bytes.mid(at, 32), GetParam().field);
    EXPECT_EQ(bytes.mid(at + 32, 16), QByteArray(16, '\x0a')) << "the scores after the field";
}

// A name shorter than the field is followed by a zero and the old bytes remain after it: 5 + 1 +
// 26 = 32. A name of 32 characters fills the field and gets no end, and the 33rd character of a
// longer one is dropped.
INSTANTIATE_TEST_SUITE_P(
    Lengths, CaveNames,
    ::testing::Values(NameRow{"of_32_without_an_end", 32, QByteArray(32, 'n')},
                      NameRow{"of_31_with_an_end", 31, QByteArray(31, 'n') + '\0'},
                      NameRow{"of_33_cut", 33, QByteArray(32, 'n')},
                      NameRow{"of_5_leaving_the_rest", 5, QByteArray(5, 'n') + '\0' + QByteArray(26, 'x')}),
    [](const ::testing::TestParamInfo<NameRow> &info) { return std::string(info.param.name); });

// The author is changed although version 1.0 has no place for it. The save must pass over a text
// whose offset is NotAvailable, and comparing the whole file proves that nothing was written at
// some other place instead.
TEST_F(LevelCommands, FieldsTheKindLacksReadAndStayNotAvailable)
{
    const QByteArray original = Version10(Plan());
    ASSERT_TRUE(load(original));
    EXPECT_EQ(m.lev.LevelHeaderText.Author, QStringLiteral("NA"));
    EXPECT_EQ(m.lev.LevelHeaderText.Mapsize, QStringLiteral("NA"));
    EXPECT_EQ(m.lev.LevelHeaderOffsets.Author, LevelFile::NotAvailable);
    EXPECT_EQ(m.lev.LevelHeaderOffsets.Width, 38);
    EXPECT_EQ(m.lev.LevelHeaderOffsets.Mapdata, 150);
    m.lev.LevelHeaderText.Author = QStringLiteral("someone");
    modLev::ResizeLevelGrid(m.lev);
    EXPECT_EQ(m.lev.LevelHeaderText.Mapsize, QStringLiteral("NA"));
    EXPECT_EQ(saved(), original);
}

// The first level's texts are longer than the second's, 21 characters against 3 for the cave's
// name, so any remainder of the first load would be visible in the second. The kinds differ as
// well, which shows that the offsets are taken anew.
TEST_F(LevelCommands, SecondLoadReadsItsOwnTexts)
{
    Plan first;
    first.caveName = "the first cave of all";
    first.author = "a long author name here";
    Plan second;
    second.caveName = "two";
    second.author = "bo";
    ASSERT_TRUE(load(Rnd20(first), QStringLiteral("001.level")));
    ASSERT_TRUE(load(Rnd30(second), QStringLiteral("002.level")));
    EXPECT_EQ(m.lev.LevelHeaderText.Cookie, QStringLiteral("RND1"));
    EXPECT_EQ(m.lev.LevelHeaderText.Cavename, QStringLiteral("two"));
    EXPECT_EQ(m.lev.LevelHeaderText.Author, QStringLiteral("bo"));
    EXPECT_EQ(m.lev.Kind, QStringLiteral("RND1 3.0"));
}

TEST_F(LevelCommands, BlankLevelAfterACustomPartSavesTheBlankLevelAlone)
{
    // A level with a custom part has to come first: had its tmp.cust survived LoadNewLevel, the
    // save would append those records to the blank level.
    ASSERT_TRUE(load(Rnd20(withTail(TwoByteCells(Plan()), fixedRecords()))));
    EXPECT_TRUE(workFileExists("tmp.cust"));
    ASSERT_EQ(modLev::LoadNewLevel(m), QString());
    EXPECT_FALSE(workFileExists("tmp.cust"));
    EXPECT_EQ(m.LoadedLevelPath, tree.at(QStringLiteral("work/tmp.level")));
    // The blank level is loaded from the work file, whose name "tmp" is no number, so there is no
    // level to count on from and the answer is "!".
    EXPECT_EQ(modLev::NextFreeLevel(m), QStringLiteral("!"));
    const QByteArray bytes = saved();
    EXPECT_EQ(bytes.size(), 4292);
    ASSERT_TRUE(MiscFunctions::ExtractResource(QStringLiteral("BLANKLEVEL"), QStringLiteral("CUSTOM"), tree.at(QStringLiteral("blank"))).ok);
    EXPECT_EQ(bytes, tree.read(QStringLiteral("blank")));
}

// The preview is written from the same work files as a real save but must not use them up. The
// work files are compared byte for byte around it, and then a real save has to succeed from them.
TEST_F(LevelCommands, PreviewSaveKeepsTheWorkFilesForALaterSave)
{
    Plan plan;
    plan.tail = fixedRecords();
    const QByteArray original = Rnd20(plan);
    ASSERT_TRUE(load(original));
    const QByteArray work = tree.read(QStringLiteral("work/tmp.level")), custom = tree.read(QStringLiteral("work/tmp.cust"));
    m.lev.LevelMap.SetCell(0, 0, 9);
    QString view;
    ASSERT_EQ(modLev::SaveLevelForViewer(m, &view), QString());
    EXPECT_EQ(view, tree.at(QStringLiteral("work/view.level")));
    EXPECT_EQ(Decoded(read(view)).Cell(0, 0), 9);
    EXPECT_EQ(tree.read(QStringLiteral("work/tmp.level")), work);
    EXPECT_EQ(tree.read(QStringLiteral("work/tmp.cust")), custom);
    EXPECT_FALSE(m.LoadedLevelPath.isEmpty());

    // The edited cell is put back so that the later save can be compared with the whole original
    // file. A difference could then come only from something the preview changed.
    m.lev.LevelMap.SetCell(0, 0, plan.Cell(0, 0));
    ASSERT_EQ(modLev::SaveLevel(m, levelAt(QStringLiteral("002.level"))), QString());
    EXPECT_EQ(read(levelAt(QStringLiteral("002.level"))), original);
    // A real save ends the loaded state, unlike the preview, so a second preview has no level to
    // show and is refused.
    EXPECT_TRUE(m.LoadedLevelPath.isEmpty());
    QString again;
    EXPECT_EQ(modLev::SaveLevelForViewer(m, &again), modLev::NoLevelToViewText);
}

// A null byte array means that no file is written at all, while QByteArray("") is empty but not
// null and makes an empty file. The rows "missing_file" and "empty" depend on that difference.
struct RefusedLoadRow {
    const char *name;
    const char *file;
    QByteArray bytes;
    const char *why;  // {path} stands for the file's path
};

void PrintTo(const RefusedLoadRow &row, std::ostream *out)
{
    *out << row.name;
}

class RefusedLoads : public LevelCommands, public ::testing::WithParamInterface<RefusedLoadRow> {};

// A refused file leaves no level loaded: no later save can write the previous grid anywhere.
TEST_P(RefusedLoads, LeaveNoLevelLoaded)
{
    const RefusedLoadRow &row = GetParam();
    // A good level is loaded first, so that there is something the refused load has to clear away.
    ASSERT_TRUE(load(Rnd20(Plan())));
    const QString path = row.bytes.isNull() ? levelAt(QLatin1String(row.file)) : write(QLatin1String(row.file), row.bytes);
    EXPECT_EQ(modLev::LoadLevelFile(m, path), QString::fromUtf8(row.why).replace(QStringLiteral("{path}"), path));
    // A missing file is noticed before the module gives up what it holds, so here the earlier
    // level stays loaded and the checks for an emptied module don't apply.
    if (QLatin1String(row.name) == QLatin1String("missing_file")) {
        EXPECT_FALSE(m.LoadedLevelPath.isEmpty()) << "refused before anything was loaded";
        return;
    }
    EXPECT_TRUE(m.LoadedLevelPath.isEmpty());
    EXPECT_FALSE(workFileExists("tmp.level"));
    // With no level loaded the save must answer a reason and create no file; otherwise the earlier
    // grid could end up under a new name.
    EXPECT_NE(modLev::LevSave(m, levelAt(QStringLiteral("out.level")), false), QString());
    EXPECT_FALSE(tree.exists(QStringLiteral("levels/out.level")));
    EXPECT_EQ(read(path), row.bytes);
}

// In the damaged row the header is complete but the map isn't: 5 × 3 cells of one byte start at
// byte 196 and would end at 211, while the file is cut after 200. The message must name those
// numbers.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedLoads,
    ::testing::Values(
        RefusedLoadRow{"unknown_kind", "002.level", QByteArray("RND1\0\0\0\0CAVEVERS\0\0\0\x08\x09\0\0\0", 24),
                       "Either this isn't an RND level or it isn't supported. LoadLevel currently supports:-^^V1.0,  V1.2,  V1.4  and RND1 type levels"},
        RefusedLoadRow{"empty", "002.level", QByteArray(""),
                       "Either this isn't an RND level or it isn't supported. LoadLevel currently supports:-^^V1.0,  V1.2,  V1.4  and RND1 type levels"},
        RefusedLoadRow{"damaged", "002.level", Rnd20(Plan()).left(200),
                       "This level file is damaged:^{path}^^Its map of 5 × 3 cells needs 15 bytes from byte 196, but the file ends after 200 bytes."},
        RefusedLoadRow{"missing_file", "none.level", QByteArray(), "File doesn't exist or is not a level.^^{path}"}),
    [](const ::testing::TestParamInfo<RefusedLoadRow> &info) { return std::string(info.param.name); });

TEST_F(LevelCommands, OnlyLevelFilesAreLoaded)
{
    // The bytes are those of a valid level, so the refusal rests on the file's extension alone.
    const QString text = write(QStringLiteral("notes.txt"), Rnd20(Plan()));
    EXPECT_EQ(modLev::LoadLevelFile(m, text), modLev::NotALevelText + text);
    // Found in any case, and kept in its own.
    write(QStringLiteral("Cave.LEVEL"), Rnd20(Plan()));
    ASSERT_EQ(modLev::LoadLevelFile(m, levelAt(QStringLiteral("cave.level"))), QString());
    EXPECT_EQ(m.LoadedLevelPath, levelAt(QStringLiteral("Cave.LEVEL")));
}

// The action gets the module and the target and answers the text of its last step, which lets one
// test cover refusals from a save and from the cell-width switch. A row whose action doesn't save
// ignores the target.
struct RefusalRow {
    const char *name;
    std::function<QByteArray()> level;
    // Changes the loaded level and answers the text of the step that refuses.
    std::function<QString(modLev::LevelModule &, const QString &target)> act;
    const char *why;
    bool readOnlyFolder;
};

void PrintTo(const RefusalRow &row, std::ostream *out)
{
    *out << row.name;
}

class Refusals : public LevelCommands, public ::testing::WithParamInterface<RefusalRow> {};

TEST_P(Refusals, ExplainLeaveTheTargetWholeAndTheLevelLoaded)
{
    // The path and both work files are noted before the action, because a refusal has to leave
    // them exactly as they were for the user to correct the level and save again.
    const RefusalRow &row = GetParam();
    const QByteArray original = row.level();
    ASSERT_TRUE(load(original));
    const QString loadedPath = m.LoadedLevelPath;
    const QByteArray work = tree.read(QStringLiteral("work/tmp.level")), custom = tree.read(QStringLiteral("work/tmp.cust"));
    // The target already holds a file with known text, so a save that empties or removes it before
    // it notices the problem is caught.
    tree.write(QStringLiteral("target/002.level"), "old level");
    QString target = tree.at(QStringLiteral("target/002.level"));
    // Both are made read-only because on Unix they guard different ways of saving: writing into
    // the existing file needs the file's permission, replacing it by a rename needs the folder's.
    if (row.readOnlyFolder) {
        tree.makeReadOnly(QStringLiteral("target/002.level"));
        tree.makeReadOnly(QStringLiteral("target"));
    }
    const QString why = row.act(m, target);
    // Only the start of the text is compared, since the message of a failed save goes on with
    // details that depend on the temporary folder.
    EXPECT_TRUE(why.startsWith(QString::fromUtf8(row.why))) << why.toStdString();
    EXPECT_EQ(tree.read(QStringLiteral("target/002.level")), QByteArray("old level"));
    EXPECT_EQ(m.LoadedLevelPath, loadedPath);
    EXPECT_EQ(tree.read(QStringLiteral("work/tmp.level")), work);
    EXPECT_EQ(tree.read(QStringLiteral("work/tmp.cust")), custom);
    if (row.readOnlyFolder) {
        // A new file in a folder that takes none is refused too, where the folder's mode is obeyed.
        tree.makeReadOnly(QStringLiteral("target"));
        if (!QFileInfo(tree.at(QStringLiteral("target"))).isWritable()) {
            EXPECT_NE(modLev::SaveLevel(m, tree.at(QStringLiteral("target/003.level"))), QString());
            EXPECT_FALSE(tree.exists(QStringLiteral("target/003.level")));
        }
        // After the refusals the same loaded level is saved to a folder that can be written, and
        // the result must equal the original. That shows the failed tries used up nothing.
        EXPECT_EQ(modLev::SaveLevel(m, levelAt(QStringLiteral("003.level"))), QString());
        EXPECT_EQ(read(levelAt(QStringLiteral("003.level"))), original);
    }
}

// The values lie above what their fields can hold: 300 is more than one byte's 255, and 70000 more
// than two bytes' 65535. The messages name the cell as column, row. For the width of 300 the grid
// is resized first, so the grid and the header agree and the one-byte header field is what stops
// the save.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refusals,
    ::testing::Values(
        RefusalRow{"cell_of_300_in_a_one_byte_level", [] { return Rnd20(Plan()); },
                   [](modLev::LevelModule &m, const QString &target) {
                       m.lev.LevelMap.SetCell(2, 1, 300);
                       return modLev::SaveLevel(m, target);
                   },
                   "The cell 2,1 must be 0 to 255 to be saved in a level of one byte a cell, not 300.", false},
        RefusalRow{"cell_of_70000_in_a_two_byte_level", [] { return Rnd30(TwoByteCells(Plan())); },
                   [](modLev::LevelModule &m, const QString &target) {
                       m.lev.LevelMap.SetCell(4, 2, 70000);
                       return modLev::SaveLevel(m, target);
                   },
                   "The cell 4,2 must be 0 to 65535 to be saved in a level of two bytes a cell, not 70000.", false},
        RefusalRow{"width_of_300", [] { return Version1x(Plan(), "1.2"); },
                   [](modLev::LevelModule &m, const QString &target) {
                       m.lev.LevelHeaderText.Width = QStringLiteral("300");
                       modLev::ResizeLevelGrid(m.lev);
                       return modLev::SaveLevel(m, target);
                   },
                   "The level's Width must be 0 to 255 to be saved, not 300.", false},
        RefusalRow{"time_of_70000", [] { return Version10(Plan()); },
                   [](modLev::LevelModule &m, const QString &target) {
                       m.lev.LevelHeaderText.Time = QStringLiteral("70000");
                       return modLev::SaveLevel(m, target);
                   },
                   "The level's Time must be 0 to 65535 to be saved, not 70000.", false},
        RefusalRow{"one_byte_cells_in_file_version_3", [] { return Rnd30(withTail(Plan(), taggedRecords())); },
                   [](modLev::LevelModule &m, const QString &) { return modLev::SetTwoByteCells(m, false); },
                   "RND1 3.0 levels always keep a cell in two bytes: they can't be switched to one.", false},
        RefusalRow{"read_only_target_folder", [] { return Rnd20(withTail(Plan(), fixedRecords())); },
                   [](modLev::LevelModule &m, const QString &target) { return modLev::SaveLevel(m, target); },
                   "Couldn't save the level to:^", true}),
    [](const ::testing::TestParamInfo<RefusalRow> &info) { return std::string(info.param.name); });

struct NextFreeRow {
    const char *name;
    const char *loaded;  // below "levels/My Set/"; empty: no level loaded
    QList<const char *> present;
    const char *result;  // below "levels/My Set/", or "!" and "?"
};

void PrintTo(const NextFreeRow &row, std::ostream *out)
{
    *out << row.name;
}

class NextFreeLevels : public LevelCommands, public ::testing::WithParamInterface<NextFreeRow> {};

// No level is loaded here; the path alone is set, since the answer follows from the loaded file's
// name and the names in its folder. The loaded file needn't exist either, as the row with
// "7.level" and an empty folder shows.
TEST_P(NextFreeLevels, FollowTheLoadedLevel)
{
    const NextFreeRow &row = GetParam();
    const QString folder = QStringLiteral("levels/My Set/");
    tree.mkdir(folder);
    for (const char *name : row.present)
        tree.write(folder + QLatin1String(name), "level");
    if (*row.loaded)
        m.LoadedLevelPath = tree.at(folder + QLatin1String(row.loaded));
    const QString result = QLatin1String(row.result);
    // "!" and "?" are answers in themselves and are compared as they are, whereas a free name
    // comes back as a full path in the loaded level's folder.
    EXPECT_EQ(modLev::NextFreeLevel(m), result == u'!' || result == u'?' ? result : tree.at(folder + result));
}

// Counting starts after the loaded number and passes over taken names: from 005 with 006 present
// it reaches 007. Numbers are padded to three digits, so 7 leads to 008. From 998 the search stops
// at 999 and answers "?" if that is taken, but from 999 it goes on, past 1000 to 1001.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextFreeLevels,
    ::testing::Values(NextFreeRow{"no_level_loaded", "", {}, "!"},
                      NextFreeRow{"name_not_a_number", "cave.level", {"001.level"}, "!"},
                      NextFreeRow{"next_one_taken", "005.level", {"005.level", "006.level"}, "007.level"},
                      NextFreeRow{"taken_in_another_case", "005.level", {"006.LEVEL", "007.Level"}, "008.level"},
                      NextFreeRow{"three_digits", "7.level", {}, "008.level"},
                      NextFreeRow{"last_below_a_thousand", "998.level", {}, "999.level"},
                      NextFreeRow{"none_free_to_999", "998.level", {"999.level"}, "?"},
                      NextFreeRow{"from_999_on_there_is_no_end", "999.level", {"1000.level"}, "1001.level"}),
    [](const ::testing::TestParamInfo<NextFreeRow> &info) { return std::string(info.param.name); });

// As in the refused loads, null bytes stand for a file that isn't there. The refusal holds only
// the part of the text that differs, and a null pointer means that the file is accepted and the
// answer is empty.
struct CustomFileRow {
    const char *name;
    QByteArray bytes;  // null: no such file
    const char *refusal;  // why it is refused after "This file isn't a custom element file.^"; null: taken
};

const char *const NoTag = "Its header doesn't start with CNT, CUS4, ELEM, NOTE, CUSX, GRPX or EMPX";

void PrintTo(const CustomFileRow &row, std::ostream *out)
{
    *out << row.name;
}

class CustomFiles : public LevelCommands, public ::testing::WithParamInterface<CustomFileRow> {};

// A 2.0 part opens with an envelope (over three characters) or a custom element; a 3.0 part with any
// chunk that follows the map of a 3.0 level; and the part is whole chunks, each as long as it says.
// A refusal names what is wrong: the first tag, or the chunk that does not fit.
TEST_P(CustomFiles, OpenWithAChunkThatFollowsTheMap)
{
    const CustomFileRow &row = GetParam();
    const QString path = row.bytes.isNull() ? levelAt(QStringLiteral("none.cust")) : write(QStringLiteral("part.cust"), row.bytes);
    EXPECT_EQ(modLev::IsCustomElementFile(m, path),
              row.refusal ? QStringLiteral("This file isn't a custom element file.^") + QLatin1String(row.refusal) : QString());
}

// The text row shows why a tag alone proves little. After "NOTE" the four characters ": th" are
// read as a length, 0x3A207468 or 975205480, and of the 27 bytes 19 are left after the 8-byte
// head. The row with "CUS" at its end has 3 bytes left over, too few for another head.
INSTANTIATE_TEST_SUITE_P(Cases, CustomFiles,
                         ::testing::Values(CustomFileRow{"custom_element", Cus4(361, "x", false, 0), nullptr},
                                           CustomFileRow{"envelope", Cnt3(620, 10, "x"), nullptr},
                                           CustomFileRow{"other_envelope_tag", Chunk("CNT2", QByteArray("....")), nullptr},
                                           CustomFileRow{"two_chunks", Cus4(361, "x", false, 0) + Note(620, 30, "hi"), nullptr},
                                           // A tag is not enough: every chunk's length must hold, to the file's end.
                                           CustomFileRow{"text_that_starts_with_a_tag", QByteArray("NOTE: the door needs a key\n"),
                                                         "Its chunk NOTE says it is 975205480 bytes long, but only 19 follow it."},
                                           CustomFileRow{"chunk_longer_than_the_file", Chunk("CUS4", QByteArray(10, '\0'), 144),
                                                         "Its chunk CUS4 says it is 144 bytes long, but only 10 follow it."},
                                           CustomFileRow{"bytes_after_the_last_chunk", Cus4(361, "x", false, 0) + "CUS",
                                                         "It ends in 3 bytes that make no whole chunk."},
                                           CustomFileRow{"tagged_custom_element", Cusx(361, "x", false, 0), nullptr},
                                           CustomFileRow{"tagged_envelope", Note(620, 30, "hi"), nullptr},
                                           CustomFileRow{"elements_of_a_3_0_level", Chunk("ELEM", QByteArray(18, '\0')), nullptr},
                                           CustomFileRow{"group_of_a_3_0_level", Chunk("GRPX", QByteArray(6, '\0')), nullptr},
                                           CustomFileRow{"map_chunk", Chunk("BODY", QByteArray(9, '\1')), NoTag},
                                           CustomFileRow{"lower_case_tag", Chunk("elem", QByteArray(2, '\0')), NoTag},
                                           CustomFileRow{"short", QByteArray("CN"), NoTag},
                                           CustomFileRow{"missing", QByteArray(), NoTag}),
                         [](const ::testing::TestParamInfo<CustomFileRow> &info) { return std::string(info.param.name); });

struct HeaderValueRow {
    const char *section, *key, *value;
};

class HeaderValues : public LevelCommands, public ::testing::WithParamInterface<HeaderValueRow> {};

// Looks up single entries of the shipped table. A fixed offset comes back as its number and a
// field the kind lacks as -999. A place given within a chunk answers "[NOT FOUND]", the same as a
// section that doesn't exist, so a caller can't tell those two apart.
TEST_P(HeaderValues, AreOffsetsOrNotFoundForChunkPlaces)
{
    const HeaderValueRow &row = GetParam();
    EXPECT_EQ(modLev::GetLevelHeaderValue(m, QLatin1String(row.section), QLatin1String(row.key)), QLatin1String(row.value));
}

// No name generator is given, so GoogleTest numbers these tests by their position in the list.
INSTANTIATE_TEST_SUITE_P(
    Shipped, HeaderValues,
    ::testing::Values(HeaderValueRow{"ROCKSNDIAMONDS_LEVEL_FILE_VERSION_1.0", "Width", "38"},
                      HeaderValueRow{"ROCKSNDIAMONDS_LEVEL_FILE_VERSION_1.0", "Author", "-999"},
                      HeaderValueRow{"ROCKSNDIAMONDS_LEVEL_FILE_VERSION_1.4", "Double", "142"},
                      HeaderValueRow{"ROCKSNDIAMONDS_LEVEL_FILE_VERSION_1.4", "Mapdata", "[NOT FOUND]"},
                      HeaderValueRow{"RND1 3.0", "Width", "[NOT FOUND]"},
                      HeaderValueRow{"RND1 3.0", "Double", "-999"},
                      HeaderValueRow{"Compatibility", "Custom", "CUS4"},
                      HeaderValueRow{"no such kind", "Width", "[NOT FOUND]"}));

struct MapSizeRow {
    const char *name;
    std::function<QByteArray()> level;
    const char *mapSize;  // the text after a resize to 20 × 10
};

void PrintTo(const MapSizeRow &row, std::ostream *out)
{
    *out << row.name;
}

class ResizedGrids : public LevelCommands, public ::testing::WithParamInterface<MapSizeRow> {};

// Grows the default 5 × 3 map to 20 × 10. Cell 4,2 is the old last corner and must keep its value,
// while its right and lower neighbours, 5,2 and 4,3, are new and must be 0. If the cells were
// copied as one run without regard to the row length, they would end up elsewhere.
TEST_P(ResizedGrids, KeepTheirCellsAndTellTheLengthTheMapWillDeclare)
{
    ASSERT_TRUE(load(GetParam().level()));
    const Plan plan;
    m.lev.LevelHeaderText.Width = QStringLiteral("20");
    m.lev.LevelHeaderText.Height = QStringLiteral("10");
    modLev::ResizeLevelGrid(m.lev);
    EXPECT_EQ(m.lev.LevelHeaderText.Mapsize, QLatin1String(GetParam().mapSize));
    EXPECT_EQ(m.lev.LevelMap.width(), 20);
    EXPECT_EQ(m.lev.LevelMap.height(), 10);
    EXPECT_EQ(m.lev.LevelMap.Cell(4, 2), plan.Cell(4, 2));
    EXPECT_EQ(m.lev.LevelMap.Cell(5, 2), 0);
    EXPECT_EQ(m.lev.LevelMap.Cell(4, 3), 0);
}

// The declared length depends on the kind as well as on the cells. 20 × 10 cells of two bytes are
// declared as 400 in version 2.0 but as 200 in version 1.4, which counts one byte a cell, and
// version 1.0 has no such length at all.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ResizedGrids,
    ::testing::Values(MapSizeRow{"v10", [] { return Version10(Plan()); }, "NA"},
                      MapSizeRow{"v14_two_byte", [] { return Version1x(TwoByteCells(Plan()), "1.4"); }, "200"},
                      MapSizeRow{"rnd20", [] { return Rnd20(Plan()); }, "200"},
                      MapSizeRow{"rnd20_two_byte", [] { return Rnd20(TwoByteCells(Plan())); }, "400"}),
    [](const ::testing::TestParamInfo<MapSizeRow> &info) { return std::string(info.param.name); });

TEST_F(LevelCommands, OneByteCellsDropTheCustomPart)
{
    Plan plan = TwoByteCells(Plan());
    plan.tail = fixedRecords();
    ASSERT_TRUE(load(Rnd20(plan)));
    // The switch removes the custom part at once, not at the next save, so the records are gone
    // from the work folder as soon as it returns.
    ASSERT_EQ(modLev::SetTwoByteCells(m, false), QString());
    EXPECT_EQ(m.lev.LevelHeaderText.Double, QStringLiteral("0"));
    EXPECT_FALSE(workFileExists("tmp.cust"));
    // The expected file is built afresh from the same plan with one-byte cells and no tail.
    // Equality with it covers the header's flag, the map chunk's length and the cells together.
    Plan oneByte = plan;
    oneByte.twoByteCells = false;
    oneByte.tail.clear();
    EXPECT_EQ(saved(), Rnd20(oneByte));
}

// Before file version 2.0 the content chunk's cells take the map's cell width, and both chunks keep
// declaring one byte a cell.
TEST_F(LevelCommands, CellWidthSwitchesOfAVersion14LevelRewriteItsContentChunk)
{
    Plan plan;
    plan.content = true;
    const QByteArray original = Version1x(plan, "1.4");
    ASSERT_TRUE(load(original));
    ASSERT_EQ(modLev::SetTwoByteCells(m, true), QString());
    const QByteArray wide = saved();
    const LevelFile::Level level = Decoded(wide);
    EXPECT_TRUE(level.twoByteCells);
    for (int y = 0; y < plan.height; ++y)
        for (int x = 0; x < plan.width; ++x)
            EXPECT_EQ(level.Cell(x, y), plan.Cell(x, y));
    // In this file the chunks start at byte 158. The map of 5 × 3 cells must declare 15 bytes and
    // hold 30, and the walk fails if either number is wrong.
    EXPECT_TRUE(gameReadsChunks(wide, 158, true, true, plan.width * plan.height));
    const qsizetype content = wide.indexOf("CONT");
    EXPECT_EQ(wide.mid(content + 4, 4), QByteArray("\0\0\0\x4c", 4));  // 76
    // Skips the tag, the length and the chunk's 4 leading bytes. The cells 0 and 1 then read 00 00
    // and 00 01, the high byte first; one-byte cells would have read 00 01 followed by the next
    // two.
    EXPECT_EQ(wide.mid(content + 8 + 4, 4), QByteArray("\0\0\0\x01", 4));  // the first two cells, two bytes each

    // And back: the file it came from.
    ASSERT_TRUE(load(wide, QStringLiteral("002.level")));
    // Switching back must narrow the content cells again as well as the map. The comparison with
    // the original shows that neither direction loses or adds a byte.
    ASSERT_EQ(modLev::SetTwoByteCells(m, false), QString());
    EXPECT_EQ(saved(), original);
}

// The switch to one byte succeeds, because the content chunk is looked at when the level is saved.
// There element 360 exceeds 255 and the save refuses, writes no file and keeps tmp.level, so the
// level stays available.
TEST_F(LevelCommands, ContentThatOneByteCannotHoldRefusesTheSave)
{
    Plan plan = TwoByteCells(Plan());
    plan.content = true;
    ASSERT_TRUE(load(Version1x(plan, "1.4")));
    ASSERT_EQ(modLev::SetTwoByteCells(m, false), QString());
    EXPECT_EQ(modLev::LevSave(m, levelAt(QStringLiteral("003.level")), false),
              QStringLiteral("The yamyam's content 1 holds the element 360, which a level of one byte a cell can't keep."));
    EXPECT_FALSE(tree.exists(QStringLiteral("levels/003.level")));
    EXPECT_TRUE(workFileExists("tmp.level"));
}

TEST_F(LevelCommands, BlankAndExampleLevelsAreGameLevels)
{
    ASSERT_TRUE(MiscFunctions::ExtractResource(QStringLiteral("BLANKLEVEL"), QStringLiteral("CUSTOM"), tree.at(QStringLiteral("blank"))).ok);
    ASSERT_TRUE(MiscFunctions::ExtractResource(QStringLiteral("LEVEL"), QStringLiteral("CUSTOM"), tree.at(QStringLiteral("example"))).ok);
    const QByteArray blankBytes = tree.read(QStringLiteral("blank"));
    EXPECT_EQ(blankBytes.size(), 4292);
    EXPECT_TRUE(blankBytes.startsWith(QByteArray("RND1\0\0\0\0CAVEVERS", 16)));
    const LevelFile::Level blank = Decoded(blankBytes);
    EXPECT_EQ(blank.kind, QStringLiteral("RND1 2.0"));
    EXPECT_EQ(blank.width, 64);
    EXPECT_EQ(blank.height, 32);
    EXPECT_EQ(blank.time, 100);
    EXPECT_EQ(blank.count, 0);
    EXPECT_TRUE(blank.twoByteCells);
    EXPECT_EQ(LevelFile::TextUpToControl(blank.caveNameField), QStringLiteral("nameless level"));
    EXPECT_EQ(LevelFile::TextUpToControl(blank.authorField), QStringLiteral("nobody"));
    // The map ends where the file ends, so the blank level has no custom part.
    EXPECT_EQ(blank.mapEnd, blankBytes.size());
    // The header takes 0xC4 = 196 bytes and the empty map 64 × 32 × 2 = 4096, which together make
    // the size of 4292.
    EXPECT_EQ(blankBytes.mid(0xC4), QByteArray(4096, '\0'));

    LevelFile::Formats formats(ShippedLevelHeaderIni);
    const QByteArray exampleBytes = tree.read(QStringLiteral("example"));
    const LevelFile::Level example = Decoded(exampleBytes);
    EXPECT_EQ(example.width, 15);
    EXPECT_EQ(example.height, 15);
    // 15 × 15 cells of two bytes each.
    EXPECT_EQ(example.mapSize, 450);
    // 0x90 is 144, the length of a record with one change page: 96 + 48. The next check adds the
    // 8-byte chunk head and finds the file's end, so this record is all that follows the map.
    EXPECT_EQ(exampleBytes.mid(example.customFrom, 8), QByteArray("CUS4\0\0\0\x90", 8));
    EXPECT_EQ(exampleBytes.size(), example.customFrom + 8 + 144);
    EXPECT_EQ(LevelFile::ListCustomElements(example, formats.Records()).size(), 1);
}

// The game's reading of a file version 2.0 level, chunk by chunk: the size it expects of each chunk
// it knows, from the chunk's own bytes and the header read before it. A chunk of another size is
// skipped with the game's warning, and what it held is lost; so is a chunk it does not know.
struct GameWalk {
    // The tags in the order they were met, including unknown ones. The end is the position after
    // the last chunk; it equals the file's size only if the chunks fill the file exactly.
    QList<QByteArray> names;
    QStringList warnings;
    qint64 end = 0;
};

// Width, height and cell width are picked up from HEAD and used for BODY, so the order of the
// chunks matters: a BODY met before any HEAD would be measured against 0 cells. Wrong sizes are
// collected as warnings and the walk goes on, so one call can report several.
GameWalk WalkAsTheGameDoes(const QByteArray &bytes)
{
    GameWalk walk;
    int width = 0, height = 0;
    bool twoByteCells = false;
    qint64 at = 12;  // "RND1", the container's length, "CAVE"
    while (at + 8 <= bytes.size()) {
        const QByteArray name = bytes.mid(at, 4);
        const qint64 declared = LevelFile::BigEndianAt(bytes, at + 4, 4);
        const qint64 data = at + 8;
        // Answers 0 for a byte past the file's end, so a chunk that is cut short is still measured
        // and gets its warning instead of being read out of bounds.
        const auto byte = [&](qint64 offset) { return data + offset < bytes.size() ? quint8(bytes[data + offset]) : 0; };
        walk.names << name;
        // An expected size that stays at -1 marks a tag that no branch knows. The bytes to step
        // over are the declared ones unless a branch says otherwise.
        qint64 expected = -1, read = declared;
        if (name == "VERS")
            expected = 8;
        else if (name == "AUTH")
            expected = 32;
        else if (name == "HEAD") {
            // Declared 80 by every game that writes it; its reader takes the whole 112-byte header.
            expected = 80;
            // The walk moves on by 112, not by the declared 80, or it would look for the next tag
            // 32 bytes too early. The cell-width flag at byte 96 also lies in that part beyond the
            // declared length.
            read = 112;
            width = byte(0);
            height = byte(1);
            twoByteCells = byte(96) != 0;
        } else if (name == "BODY")
            expected = qint64(width) * height * (twoByteCells ? 2 : 1);
        else if (name == "CUS4")
            expected = 96 + 48 * byte(42);  // byte 42: the count of change pages
        if (expected < 0)
            walk.warnings << QStringLiteral("unknown chunk '%1'").arg(QLatin1String(name));
        else if (declared != expected)
            walk.warnings << QStringLiteral("wrong size (%1) of chunk '%2'").arg(declared).arg(QLatin1String(name));
        // Checked apart from the two warnings above, so a chunk can be reported both for its size
        // and for running too far. The position then passes the file's end and the loop stops.
        if (data + read > bytes.size())
            walk.warnings << QStringLiteral("chunk '%1' runs past the file's end").arg(QLatin1String(name));
        at = data + read;
    }
    walk.end = at;
    return walk;
}

TEST_F(LevelCommands, TheShippedLevelsReadWithoutAWarningFromTheGame)
{
    const std::pair<const char *, QList<QByteArray>> levels[] = {
        {"BLANKLEVEL", {"VERS", "HEAD", "AUTH", "BODY"}},
        {"LEVEL", {"VERS", "HEAD", "AUTH", "BODY", "CUS4"}},
    };
    // Comparing the end with the file's size is needed besides the warnings: up to 7 stray bytes
    // after the last chunk are too few for a chunk head, so the loop would stop there without a
    // warning.
    for (const auto &[resource, chunks] : levels) {
        SCOPED_TRACE(resource);
        const QString path = tree.at(QLatin1String(resource));
        ASSERT_TRUE(MiscFunctions::ExtractResource(QLatin1String(resource), QStringLiteral("CUSTOM"), path).ok);
        const QByteArray bytes = tree.read(QLatin1String(resource));
        const GameWalk walk = WalkAsTheGameDoes(bytes);
        EXPECT_EQ(walk.warnings, QStringList());
        EXPECT_EQ(walk.names, chunks);
        EXPECT_EQ(walk.end, bytes.size());
    }
}

// The walk sees the fault it guards against: a custom element record padded past its one change page.
TEST(GameChunkSizes, ARecordLongerThanItsChangePagesIsWarnedAbout)
{
    // 192 bytes would suit two change pages, 96 + 2 × 48, but byte 42 says there is one, for which
    // 144 are expected.
    QByteArray record(192, '\0');
    // The element number 360 is stored high byte first: 1 in byte 0 and 104 in byte 1, as 1 × 256
    // + 104 = 360.
    record[1] = char(360 & 0xFF);
    record[0] = char(360 >> 8);
    record[42] = 1;
    // The level goes straight from the 12 leading bytes to the record. That is enough here,
    // because the size of a CUS4 chunk is worked out from its own byte 42 and needs no HEAD before
    // it. 0xc0 is 192.
    QByteArray level = QByteArray("RND1\0\0\0\0CAVE", 12) + "CUS4" + QByteArray("\0\0\0\xc0", 4) + record;
    EXPECT_EQ(WalkAsTheGameDoes(level).warnings, QStringList{QStringLiteral("wrong size (192) of chunk 'CUS4'")});
    // Cutting the record to 144 bytes leaves byte 42 in place, and with the declared length set to
    // 0x90 = 144 the warning must disappear, so it was the length that caused it.
    record.resize(144);
    level = QByteArray("RND1\0\0\0\0CAVE", 12) + "CUS4" + QByteArray("\0\0\0\x90", 4) + record;
    EXPECT_EQ(WalkAsTheGameDoes(level).warnings, QStringList());
}

}
