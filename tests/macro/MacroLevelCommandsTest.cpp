// The level words through whole runs: the viewer exchange of levshow (with a scripted launcher and
// across two processes), the quick view's door, header fields, the box and the replace tests' limit.
#include "FakeMacroHost.h"
#include "LevelFixtures.h"
#include "LevelReturn.h"
#include "TestProgramFolder.h"

#include <QFile>
#include <map>
#include <gtest/gtest.h>

namespace {

using StoreValues = std::map<QString, QString>;

// The program folder comes first: making it resets the process's seams, the host's among them.
struct ProgramFolderFirst {
    TestProgramFolder folder;
};

// A rig in a program folder of its own (so its registry store is its own) with a level file in it.
struct LevelRig : ProgramFolderFirst, MacroRig {
    // Bases are built in the order they are listed, so the folder is there before the macro host
    // and outlives it. path() ends in a slash, as the file names are simply appended.
    LevelRig()
    {
        g.AppFolder = folder.path();
        folder.write(QStringLiteral("My Set/001.level"), LevelFixtures::Rnd20(LevelFixtures::Plan()));
        levelPath = folder.path() + QStringLiteral("My Set/001.level");
    }
    // The run's error text; "" when it ran through.
    QString run(const QString &program)
    {
        host.messages.clear();
        // The set folder's name holds a blank, so the path goes into the program in quotes to stay
        // one argument.
        runTest(QString(program).replace(QStringLiteral("{level}"), QStringLiteral("\"") + levelPath + u'"'));
        return host.messages.empty() ? QString() : host.messages.front().text;
    }
    void setBox(qint32 value)
    {
        session.run.LevBoxX1 = session.run.LevBoxY1 = session.run.LevBoxX2 = session.run.LevBoxY2 = value;
    }
    QString levelPath;
};

// ASSERT_TRUE needs a function that returns void, and it leaves this helper only: a failed write
// marks the test as failed, but the caller goes on.
void writeStore(const StoreValues &values)
{
    for (const auto &[name, value] : values)
        ASSERT_TRUE(LevelReturn::SetLevelReturn(name, value).ok);
}

struct ShowRow {
    const char *name;
    StoreValues before;   // left by an earlier pick
    StoreValues answer;   // what the viewer writes
    QString startFailure;  // the launcher's "couldn't start"
    QList<qint32> box;     // after the run, from an earlier box of 7s
    QString lastMessageResult;
    QString error;
};

// GoogleTest finds this by argument-dependent lookup and then prints the row's name rather than
// its raw bytes.
void PrintTo(const ShowRow &row, std::ostream *out)
{
    *out << row.name;
}

class LevShowExchange : public ::testing::TestWithParam<ShowRow> {};

// The launcher plays the viewer while levshow waits: it notes the request, writes the row's answer
// and returns. Every row must send the same request, whatever was in the store before.
TEST_P(LevShowExchange, AsksClearsAndTakesTheAnswer)
{
    const ShowRow &row = GetParam();
    LevelRig rig;
    // levshow looks for this file before it starts the viewer; its content is never run, as the
    // launcher takes the call.
    rig.folder.write(QStringLiteral("tessarine"), "stand-in");
    writeStore(row.before);
    StoreValues seen;
    QStringList arguments;
    bool viewCopyPresent = false;
    const ScopedSeam launcher(TheProcessState().seams.levelViewer, [&](const QString &program, const QStringList &args) {
        EXPECT_EQ(program, rig.folder.path() + QStringLiteral("tessarine"));
        arguments = args;
        // The copy must be looked for now, as levshow removes it before the run is over.
        viewCopyPresent = QFile::exists(args.value(0));
        // Reading comes before writeStore, or the row's answer would be taken for the request.
        for (const QString &name : {LevelReturn::TessarineMode, LevelReturn::Message, LevelReturn::MemView,
                                    LevelReturn::Cancel, LevelReturn::Bx1})
            seen[name] = LevelReturn::GetLevelReturn(name);
        writeStore(row.answer);
        return row.startFailure;
    });
    // The box of 7s (1-based 8) is set by the program, so that a run's reset does not clear it.
    const QString error = rig.run(QStringLiteral("levload {level}\nsetpoint 8 8 8 8\nlevshow memory \"Pick an area\"\n"));
    EXPECT_EQ(error, row.error);
    // The request also wipes old answers: in the stale row cancel goes from 1 to 0, bx1 from 9 to
    // -1 and memview from old.gif to the name made from the set folder "My Set".
    const StoreValues asked{{LevelReturn::TessarineMode, "true"}, {LevelReturn::Message, "Pick an area"},
                            {LevelReturn::MemView, "my set.gif"}, {LevelReturn::Cancel, "0"}, {LevelReturn::Bx1, "-1"}};
    EXPECT_EQ(seen, asked);
    // A level in memory is handed over as a temporary file, which must be gone afterwards even
    // when the viewer couldn't start.
    const QString view = rig.work.filePath(QStringLiteral("view.level"));
    EXPECT_EQ(arguments, QStringList{view});
    EXPECT_TRUE(viewCopyPresent);
    EXPECT_FALSE(QFile::exists(view));
    const MacroRun &run = rig.session.run;
    // The viewer counts from 1 and the run from 0, so an answer of 2, 3, 4, 5 is kept as 1, 2, 3,
    // 4.
    EXPECT_EQ((QList<qint32>{run.LevBoxX1, run.LevBoxY1, run.LevBoxX2, run.LevBoxY2}), row.box);
    EXPECT_EQ(run.MacroLastMessageResult, row.lastMessageResult);
    EXPECT_EQ(rig.host.numbers().size(), row.error.isEmpty() ? 0u : 1u);
}

const QList<qint32> Sevens{7, 7, 7, 7};

// A bx1 of -1 means no area. The stale row writes no answer at all, so the run reads back the -1
// it put there itself; without that, the old 9 would move the box. Cancel only sets the message
// result and does not hold back an area that came with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevShowExchange,
    ::testing::Values(
        ShowRow{"answer", {}, {{"cancel", "0"}, {"bx1", "2"}, {"by1", "3"}, {"bx2", "4"}, {"by2", "5"}}, {}, {1, 2, 3, 4}, {}, {}},
        ShowRow{"cancel_still_takes_the_box", {}, {{"cancel", "1"}, {"bx1", "2"}, {"by1", "3"}, {"bx2", "4"}, {"by2", "5"}},
                {}, {1, 2, 3, 4}, "cancel", {}},
        ShowRow{"no_area_keeps_the_box", {}, {{"cancel", "0"}, {"bx1", "-1"}}, {}, Sevens, {}, {}},
        ShowRow{"stale_answer_is_not_read", {{"cancel", "1"}, {"bx1", "9"}, {"memview", "old.gif"}}, {}, {}, Sevens, {}, {}},
        ShowRow{"no_start", {}, {}, "no such program", Sevens, {}, "Couldn't start the level viewer:^no such program"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LevShow, APathIsShownAsItIsWithoutAPreviewSheet)
{
    LevelRig rig;
    rig.folder.write(QStringLiteral("tessarine"), "stand-in");
    writeStore({{LevelReturn::MemView, "stale.gif"}});
    QStringList arguments;
    // Differs from the expected empty text, so a launcher that is never called fails the test.
    QString memView = QStringLiteral("unread");
    const ScopedSeam launcher(TheProcessState().seams.levelViewer, [&](const QString &, const QStringList &args) {
        arguments = args;
        memView = LevelReturn::GetLevelReturn(LevelReturn::MemView);
        return QString();
    });
    EXPECT_EQ(rig.run(QStringLiteral("levshow {level} Pick\n")), QString());
    EXPECT_EQ(arguments, QStringList{rig.levelPath});
    EXPECT_EQ(memView, QString());
}

TEST(LevShow, ARefusedRequestStartsNoViewerAndSaysWhy)
{
    LevelRig rig;
    rig.folder.write(QStringLiteral("tessarine"), "stand-in");
    rig.folder.write(QStringLiteral("plain file"), "not a folder");
    // A folder cannot be made below a plain file, so writes to the store fail. The seam is set
    // after the rig, whose program folder resets the seams.
    const ScopedSeam store(TheProcessState().seams.registryStorePath, rig.folder.path() + QStringLiteral("plain file/registry"));
    bool started = false;
    const ScopedSeam launcher(TheProcessState().seams.levelViewer, [&](const QString &, const QStringList &) {
        started = true;
        return QString();
    });
    const QString error = rig.run(QStringLiteral("levload {level}\nlevshow memory Pick\n"));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Couldn't ask the level viewer for an area through the registry:^")))
        << error.toStdString();
    EXPECT_FALSE(started);
    EXPECT_FALSE(QFile::exists(rig.work.filePath(QStringLiteral("view.level"))));
}

TEST(LevShow, RefusesWithoutViewerLevelOrFile)
{
    LevelRig rig;
    EXPECT_EQ(rig.run(QStringLiteral("levshow {level} Pick\n")),
              QStringLiteral("Can't find the Tessarine.exe! It should be in the same folder as the Quarlind.exe"));
    // The viewer is absent in this run and the next as well, yet the error names the level: the
    // level is checked before the viewer. Only the first run, with a good file, gets as far as the
    // viewer.
    EXPECT_EQ(rig.run(QStringLiteral("levshow memory Pick\n")),
              QStringLiteral("You need to use 'LevLoad $file' or 'LevLoad new' to view a level."));
    EXPECT_EQ(rig.run(QStringLiteral("levshow nothere.lev Pick\n")), QStringLiteral("File doesn't exist or is not a level.^^nothere.lev"));
    EXPECT_FALSE(QFile::exists(rig.work.filePath(QStringLiteral("view.level"))));
}

TEST(LevShow, QuickShowsTheMapThroughTheHostOnly)
{
    LevelRig rig;
    // No viewer file is put in the folder, so quick must manage without one. The box, stored as 1,
    // 1, 2, 2, must survive the view.
    EXPECT_EQ(rig.run(QStringLiteral("levload {level}\nsetpoint 2 2 3 3\nlevshow quick \"Look here\"\n")), QString());
    ASSERT_EQ(rig.host.quickViews.size(), 1u);
    EXPECT_EQ(rig.host.quickViews[0].caption, QStringLiteral("Look here"));
    EXPECT_EQ(rig.host.quickViews[0].width, 5);
    EXPECT_EQ(rig.host.quickViews[0].height, 3);
    EXPECT_EQ(rig.host.quickViews[0].previewName, QStringLiteral("my set.gif"));
    EXPECT_EQ(rig.session.run.LevBoxX2, 2);
}

// The real process runner and a stand-in viewer program answering through the shared store.
TEST(LevShow, AcrossTwoProcesses)
{
    LevelRig rig;
    // QFile::copy carries the permissions over, so the copy can be started under the name levshow
    // looks for.
    ASSERT_TRUE(QFile::copy(QStringLiteral(LEVSHOW_STANDIN), rig.folder.path() + QStringLiteral("tessarine")));
    EXPECT_EQ(rig.run(QStringLiteral("levload {level}\nlevshow memory \"cancel me\"\n")), QString());
    const MacroRun &run = rig.session.run;
    EXPECT_EQ((QList<qint32>{run.LevBoxX1, run.LevBoxY1, run.LevBoxX2, run.LevBoxY2}), (QList<qint32>{1, 2, 3, 4}));
    EXPECT_EQ(run.MacroLastMessageResult, QStringLiteral("cancel"));
    // The request wrote "true", so "false" shows that the mode was switched off again by the end
    // of the run.
    EXPECT_EQ(LevelReturn::GetLevelReturn(LevelReturn::TessarineMode), QStringLiteral("false"));
}

// Each row gives the whole expected header, so a refused value is also shown to leave width 5,
// time 100 and author "jo smith" alone.
struct SetRow {
    const char *name;
    const char *line;
    QString error;
    QString width, time, author;
};

void PrintTo(const SetRow &row, std::ostream *out)
{
    *out << row.name;
}

class LevSetFields : public ::testing::TestWithParam<SetRow> {};

TEST_P(LevSetFields, ChangeTheHeaderOrExplain)
{
    const SetRow &row = GetParam();
    LevelRig rig;
    EXPECT_EQ(rig.run(QStringLiteral("levload {level}\n") + QString::fromLatin1(row.line) + u'\n'), row.error);
    const modLev::LevelHeaderRecord &h = rig.level.lev.LevelHeaderText;
    EXPECT_EQ(h.Width, row.width);
    EXPECT_EQ(h.Time, row.time);
    EXPECT_EQ(h.Author, row.author);
}

// Time is tried on both sides of its limit: 9999 is taken and 10000 refused. &H10 is read as hex
// and gives 16, field names match in any case, and a field that isn't known is passed over without
// an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevSetFields,
    ::testing::Values(SetRow{"width_128", "levset width 128", {}, "128", "100", "jo smith"},
                      SetRow{"width_2", "levset WIDTH 2", "The width of an RND map is 3 to 128.^^Last width: 2", "5", "100", "jo smith"},
                      SetRow{"time_9999", "levset time 9999", {}, "5", "9999", "jo smith"},
                      SetRow{"time_as_hex", "levset time &H10", {}, "5", "16", "jo smith"},
                      SetRow{"time_10000", "levset time 10000", "Time is 0 (infinite) or 1 to 9999.^^Last time: 10000", "5", "100", "jo smith"},
                      SetRow{"count_1000", "levset count 1000", "Emerald counts are 0 to 999.^^Last count: 1000", "5", "100", "jo smith"},
                      SetRow{"author", "levset author \"A. Person\"", {}, "5", "100", "A. Person"},
                      SetRow{"bit_8bit", "levset bit 8bit", "'LevSet Bit' only excepts 2bit or 4bit", "5", "100", "jo smith"},
                      SetRow{"other_field", "levset colour 3", {}, "5", "100", "jo smith"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LevPoke, APlaceOutsideTheMapChangesNothingAndIsNoError)
{
    LevelRig rig;
    // The first poke is outside and must not stop the run, which the second shows by its effect.
    // 65535 fills 16 bits, so a cell read as signed would give -1.
    EXPECT_EQ(rig.run(QStringLiteral("levload {level}\nlevset bit 4bit\nlevpoke 5 999 999\nlevpoke 65535 0 0\n")), QString());
    EXPECT_EQ(rig.level.lev.LevelMap.Cell(0, 0), 65535);
}

// Corners are given from 1 and stored from 0, and wN sets x2 = x1 + N - 1: w10 from 1 gives 0 to
// 9. A width of 0 still covers one cell, and corners in reverse order aren't sorted. At the lowest
// number x1 is held at INT32_MIN, but x2 comes from the exact sum, -2147483649 + 2147483647 - 1 =
// -3; from the clamped x1 it would be -2.
TEST(SetPoint, CornersSizesAndTheWholeMap)
{
    const std::pair<const char *, QList<qint32>> cases[] = {
        {"setpoint 1 1 w10 h5", {0, 0, 9, 4}},
        {"setpoint 1 1 w0 h0", {0, 0, 0, 0}},
        {"setpoint 3 4 2 1", {2, 3, 1, 0}},
        {"setpoint -2147483648 1 w2147483647 2147483647", {INT32_MIN, 0, -3, INT32_MAX - 1}},
        {"setpoint levelsize", {0, 0, 4, 2}},
        {"setpoint clearpoint", {-1, -1, -1, -1}},
    };
    for (const auto &[line, box] : cases) {
        LevelRig rig;
        // The box starts as 8s, so a setpoint that did nothing would show.
        EXPECT_EQ(rig.run(QStringLiteral("levload {level}\nsetpoint 9 9 9 9\n") + QString::fromLatin1(line) + u'\n'), QString()) << line;
        const MacroRun &run = rig.session.run;
        EXPECT_EQ((QList<qint32>{run.LevBoxX1, run.LevBoxY1, run.LevBoxX2, run.LevBoxY2}), box) << line;
    }
}

TEST(LevReplaceTest, TheThousandAndFirstTestIsRefused)
{
    LevelRig rig;
    QString program = QStringLiteral("levload {level}\n");
    for (int i = 0; i < 1001; ++i)
        program += QStringLiteral("levreplacetest 1 0 ==5\n");
    EXPECT_EQ(rig.run(program), QStringLiteral("You can only have 1000 LevReplaceTests. Use 'LevReplaceTest cleartests' to start again."));
    EXPECT_EQ(rig.session.run.LevReplaceTestCount, 1000);
    EXPECT_EQ(rig.run(QStringLiteral("levload {level}\nlevreplacetest 1 0 ==5\nlevreplacetest CLEARTESTS\n")), QString());
    EXPECT_EQ(rig.session.run.LevReplaceTestCount, 0);
}

TEST(LevCount, UnequalCountsTheOtherCells)
{
    LevelRig rig;
    // The map is 5 by 3: after levclear and one poke a single cell differs from 0, and with none
    // poked all 15 equal it.
    EXPECT_EQ(rig.run(QStringLiteral("levload {level}\nlevclear\nlevpoke 3 1 1\nlevcount <>0\n")), QString());
    EXPECT_EQ(rig.session.run.MacroLastLevCount, 1);
    EXPECT_EQ(rig.run(QStringLiteral("levload {level}\nlevclear\nlevcount ==0\n")), QString());
    EXPECT_EQ(rig.session.run.MacroLastLevCount, 15);
}

TEST(LevelWords, RefuseWithoutALoadedLevel)
{
    const std::pair<const char *, const char *> cases[] = {
        {"levreplace 1 2", "You need to use 'LevLoad' or 'LevLoad new' to change a level."},
        {"levflip", "You need to use 'LevLoad' or 'LevLoad new' to change a level."},
        {"levsave out.level", "You need to use 'LevLoad' or 'LevLoad new' to save a level."},
        {"levset time 5", "You need to use 'LevLoad' or 'LevLoad new' to change a level."},
        {"levsavecustoms out", "You need to use 'LevLoad' before saving any custom data."},
        {"setpoint levelsize", "You need to use 'LevLoad' or 'LevLoad new' to use SetPoint this way."},
    };
    for (const auto &[line, error] : cases) {
        LevelRig rig;
        EXPECT_EQ(rig.run(QString::fromLatin1(line) + u'\n'), QString::fromLatin1(error)) << line;
    }
}

TEST(LevelWords, ALevelDoesNotStayLoadedIntoTheNextRun)
{
    LevelRig rig;
    EXPECT_EQ(rig.run(QStringLiteral("levload {level}\n")), QString());
    // The level's record can still be read after a run, as the header tests do, but the next run
    // must load its own.
    EXPECT_EQ(rig.run(QStringLiteral("levpoke 1 0 0\n")), QStringLiteral("You need to load a level first using LevLoad"));
}

TEST(LevelWords, ARunWithoutALevelOfItsCallerGetsOne)
{
    LevelRig rig;
    rig.g.DataFolder = QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/");
    // "|" stands for a blank in an unquoted path, and levpoke counts from 0 while setpoint counts
    // from 1.
    rig.host.program.SetText(QStringLiteral("levload new\nlevpoke 7 2 1\nlevsave ") + rig.folder.path() + QStringLiteral("My|Set/out.level\n"));
    // Calls RunMacro directly with a context that carries no level, so the run has to make one
    // itself.
    ASSERT_TRUE(Macro::RunMacro(rig.session, {rig.g, rig.host, rig.commands, rig.work.path() + u'/'}, rig.editor,
                                Macro::TestRunSource));
    EXPECT_TRUE(rig.host.messages.empty());
    EXPECT_EQ(LevelFixtures::Decoded(rig.folder.read(QStringLiteral("My Set/out.level"))).Cell(2, 1), 7);
}

TEST(LevLoad, NewLoadsTheBlankLevelInAnyCase)
{
    LevelRig rig;
    EXPECT_EQ(rig.run(QStringLiteral("levload NEW\nshow [lvi:width] [lvi:height]\n")), QString());
    EXPECT_EQ(rig.editor.Text(), QStringLiteral("64 32\n"));
}

}
