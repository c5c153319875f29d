// Making a new game's folder: the merge of the game's default data, whole runs from fixture folders
// with a scripted game, and the dump runs of a real program.
#include "GameDumps.h"
#include "IniFile.h"
#include "LevelFixtures.h"
#include "MakeGameStructure.h"
#include "MiscFunctions.h"
#include "MiscFunctions_conf.h"
#include "ScopedSeam.h"
#include "ScriptedMessages.h"
#include "StandInGame.h"
#include "a_Settings.h"
#include "TempTree.h"
#include "TestProgramFolder.h"
#include "TextFile.h"
#include "AppGlobals.h"

#include <QDirIterator>
#include <memory>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace WizardTexts;

const QString WizardFixtures = QStringLiteral(QUARLIND_FIXTURES_DIR "/wizard/");

QByteArray dumpBytes(int option)
{
    QFile file(WizardFixtures + QStringLiteral("dumps/%1.txt").arg(option));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString dumpOutput(int option)
{
    return DecodeTextFile(dumpBytes(option));
}

// The fixed cut the merge replaces: the output inserted at line n (the end of the text at most), then
// from line n - 3 to column 20 of line n + 5 cut and one line break put in its place.
QString fixedCut(const QString &text, const QString &output, int n)
{
    QStringList lines = text.split(u'\n');
    QStringList inserted = output.split(u'\n');
    const int at = std::min<int>(n, int(lines.size()) - 1);
    inserted.last() += lines.takeAt(at);
    for (qsizetype i = 0; i < inserted.size(); ++i)
        lines.insert(at + i, inserted[i]);
    const QString tail = lines[n + 5].mid(20);
    lines.erase(lines.begin() + (n - 3), lines.begin() + (n + 6));
    lines.insert(n - 3, QString());
    lines.insert(n - 2, tail);
    return lines.join(u'\n');
}

qsizetype sortPriorityLines(const QString &text)
{
    return text.split(u'\n').filter(QRegularExpression(QStringLiteral("^sort_priority:"))).size();
}

struct MergeCase {
    const char *name;
    QString text, placeholder;
    int option;
    int fixedLine;  // the line the fixed cut used; 0 where it does not agree
    QString expected;  // "" where the fixed cut gives it
};
void PrintTo(const MergeCase &c, std::ostream *os) { *os << c.name; }

class Merge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(Merge, PutsTheGamesDataInPlaceOfThePlaceholder)
{
    const MergeCase &c = GetParam();
    const QString output = dumpOutput(c.option);
    const QString merged = MergeDump(c.text, c.placeholder, dumpBytes(c.option));
    EXPECT_EQ(merged, c.fixedLine ? fixedCut(c.text, output, c.fixedLine) : c.expected);
    EXPECT_EQ(sortPriorityLines(merged), 1);
    EXPECT_FALSE(merged.contains(c.placeholder));
    const QByteArray bytes = ConfFileBytes(merged);
    EXPECT_EQ(bytes.count("\r\n"), merged.count(u'\n'));
    EXPECT_EQ(bytes.count('\n'), merged.count(u'\n'));
}

// After the output's sort priority: its empty line, then the commented lines.
QString afterSortPriority(int option)
{
    const QString output = dumpOutput(option);
    return output.mid(output.indexOf(u'\n', output.indexOf(QStringLiteral("sort_priority:"))) + 1);
}

INSTANTIATE_TEST_SUITE_P(Texts, Merge, ::testing::Values(
    MergeCase{"GraphicsWithExampleAgreesWithLine12", GraphicsText(QStringLiteral("g"), true, true), GraphicsPlaceholder, 1, 12, {}},
    MergeCase{"SoundsWithExampleAgreesWithLine7", SoundsText(QStringLiteral("g"), true, true), SoundsPlaceholder, 2, 7, {}},
    MergeCase{"MusicWithExampleAgreesWithLine7", MusicText(QStringLiteral("g"), true, true), MusicPlaceholder, 3, 7, {}},
    MergeCase{"WithoutExampleKeepsEveryLineOfTheData", GraphicsText(QStringLiteral("g"), false, true), GraphicsPlaceholder, 1, 0,
              GraphicsText(QStringLiteral("g"), false, false) + u'\n' + afterSortPriority(1)},
    MergeCase{"PlaceholderEditedAwayGoesAtTheEnd", QStringLiteral("sort_priority: 5\nmy own line"), SoundsPlaceholder, 2, 0,
              QStringLiteral("sort_priority: 5\nmy own line\n") + afterSortPriority(2)},
    MergeCase{"OutputWithoutSortPriorityGoesWhole", QStringLiteral("sort_priority: 1\n[x]\nb\n"), QStringLiteral("[x]"), 4, 0,
              QStringLiteral("sort_priority: 1\n") + dumpOutput(4) + QStringLiteral("b\n")}),
    [](const auto &info) { return std::string(info.param.name); });

struct OutputCase {
    const char *name;
    QByteArray output;
    QString merged;  // the output's part between "sort_priority: 5\n" and "b\n"
};
void PrintTo(const OutputCase &c, std::ostream *os) { *os << c.name; }

class MergeOutput : public ::testing::TestWithParam<OutputCase> {};

// The game's bytes are read as a text file is: its encoding, its line ends, its byte order marks.
TEST_P(MergeOutput, ReadsTheGamesBytesAsATextFile)
{
    const OutputCase &c = GetParam();
    EXPECT_EQ(MergeDump(QStringLiteral("sort_priority: 5\n[x]\nb\n"), QStringLiteral("[x]"), c.output),
              QStringLiteral("sort_priority: 5\n") + c.merged + QStringLiteral("b\n"));
}

INSTANTIATE_TEST_SUITE_P(Bytes, MergeOutput, ::testing::Values(
    OutputCase{"Windows1252WithCrLf", QByteArray("x\r\nsort_priority: 1\r\n\r\n# caf\xE9 \x80 \x81\r\n"),
               QStringLiteral("\n# caf\u00E9 \u20AC \u0081\n")},
    OutputCase{"LoneCrEndsALine", QByteArray("sort_priority: 1\rk: a\rk: b"), QStringLiteral("k: a\nk: b\n")},
    OutputCase{"Utf8SortPriorityAfterANoBreakSpace", QByteArray("\xEF\xBB\xBF\xC2\xA0sort_priority: 1\nk: \xC3\xA9\n"),
               QStringLiteral("k: \u00E9\n")},
    OutputCase{"SecondByteOrderMarkIsText", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFk: \xC3\xA9\n"),
               QStringLiteral("\uFEFFk: \u00E9\n")}),
    [](const auto &info) { return std::string(info.param.name); });

// The fixed cut's fault, kept in view: without the example lines it leaves the output's sort
// priority value on a line of its own.
TEST(Merge, TheFixedCutWithoutExamplesLeavesABareValue)
{
    const QString cut = fixedCut(GraphicsText(QStringLiteral("g"), false, true), dumpOutput(1), 5);
    EXPECT_EQ(cut.split(u'\n').at(3), QString(20, u' ') + QStringLiteral("100"));
    EXPECT_FALSE(MiscFunctions::ConfLineFaults(cut.split(u'\n').at(3), true, {}).isEmpty());
}

// ---- Whole runs from tests/fixtures/wizard/<case>/ ----

QMap<QString, QByteArray> treeOf(const QString &root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.insert(QDir(root).relativeFilePath(path), file.readAll());
    }
    return files;
}

QStringList entriesOf(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries.append(QDir(root).relativeFilePath(path) + (QFileInfo(path).isDir() ? QStringLiteral("/") : QString()));
    }
    entries.sort();
    return entries;
}

// The expected tree: "<name>.resource" files stand for the built-in resource they name.
QMap<QString, QByteArray> expectedTree(const QString &root, const TempTree &scratch)
{
    QMap<QString, QByteArray> files = treeOf(root);
    for (const QString &name : files.keys()) {
        if (!name.endsWith(QLatin1String(".resource")))
            continue;
        const QString resource = QString::fromLatin1(files.take(name).trimmed());
        const QString copy = scratch.at(resource);
        EXPECT_TRUE(MiscFunctions::ExtractResource(resource, QStringLiteral("CUSTOM"), copy).ok) << resource.toStdString();
        files.insert(name.chopped(9), scratch.read(resource));
    }
    return files;
}

WizardTicks ticksNamed(const QString &name)
{
    WizardTicks ticks;
    if (name == QLatin1String("none") || name == QLatin1String("all")) {
        const bool on = name == QLatin1String("all");
        for (bool *tick : {&ticks.gfxDump, &ticks.pcxExample, &ticks.sfxDump, &ticks.wavExample, &ticks.musDump,
                           &ticks.modExample, &ticks.exampleLevel, &ticks.helpText, &ticks.helpAnim, &ticks.editorSetup,
                           &ticks.readme})
            *tick = on;
    }
    return ticks;
}

// The game as the case scripts it: each option prints its fixture output and ends, or ends badly.
DumpRunner scriptedGame(const QString &caseIni, const TempTree &scratch, QList<int> *options)
{
    return [caseIni, &scratch, options](int option) {
        options->append(option);
        const QString behaviour = IniFile::read(caseIni, QStringLiteral("dumps"), QString::number(option));
        const QString output = scratch.at(QStringLiteral("stdout.txt"));
        QFile::remove(output);
        if (behaviour == QLatin1String("hang"))
            return DumpRun{false, -1, output, QStringLiteral("It did not end within 30 seconds and was stopped.")};
        if (behaviour == QLatin1String("nogame"))
            return DumpRun{false, -1, output, QStringLiteral("No such file or directory")};
        QFile::copy(WizardFixtures + QStringLiteral("dumps/%1.txt").arg(option), output);
        return DumpRun{true, behaviour.startsWith(QLatin1String("exit ")) ? behaviour.mid(5).toInt() : 0, output, {}};
    };
}

class WizardRuns : public ::testing::TestWithParam<std::string> {};

TEST_P(WizardRuns, MakeTheTreeOfTheCase)
{
    const QString caseFolder = WizardFixtures + QString::fromStdString(GetParam()) + u'/';
    const QString caseIni = caseFolder + QStringLiteral("case.ini");
    const auto setting = [&caseIni](const char *key) { return IniFile::read(caseIni, QStringLiteral("case"), QLatin1String(key)); };
    TempTree target, scratch;
    const QString existing = setting("existing");
    if (existing != IniFile::NotFound)
        target.write(existing, "the user's own");
    const QMap<QString, QByteArray> before = treeOf(target.path());

    WizardModel model(target.path());
    model.setLongName(setting("long"));
    model.setShortName(setting("short"));
    model.setAuthor(setting("author"));
    model.ticks = ticksNamed(setting("ticks"));
    for (int page = 1; page < WizardModel::PageCount; ++page)
        model.next();

    int writes = 0;
    const int failWrite = setting("failWrite").toInt();
    ScopedSeam gate(TheProcessState().seams.fileWriteGate, [&writes, failWrite](const QString &) {
        return ++writes == failWrite ? Result{false, QStringLiteral("Disk full")} : Result{};
    });
    QList<int> options;
    // The real launcher on the stand-in game, in a folder named with blanks and shell characters: what
    // the game saw of each run is kept.
    std::unique_ptr<StandInGame> standIn;
    AppGlobals g;
    QStringList seen;
    DumpRunner runner = scriptedGame(caseIni, scratch, &options);
    if (setting("runner") == QLatin1String("game")) {
        standIn = std::make_unique<StandInGame>(QStringLiteral("my game $HOME $(x)"));
        standIn->install(g);
        runner = [&standIn, &seen, launcher = GameDumpRunner(g, g, g)](int option) {
            const DumpRun run = launcher(option);
            seen << standIn->record().arguments.join(u'|');
            return run;
        };
    }
    WizardMessage message = model.finishCheck();
    if (message.number == 0) {
        const GameStructureReport report = MakeGameStructure(PlanOf(model), runner);
        message = ClosingMessage(report, model.GameShortName);
        // What the report says was made is exactly what is there.
        QStringList made = report.made;
        made.sort();
        EXPECT_EQ(made, entriesOf(target.path()));
        if (!report.ok()) {
            EXPECT_TRUE(message.a.endsWith(QStringLiteral("Disk full")));
        }
    }
    EXPECT_EQ(message.number, setting("message").toInt());

    if (message.number == 109) {
        EXPECT_EQ(treeOf(target.path()), before);
        return;
    }
    const QMap<QString, QByteArray> made = treeOf(target.path());
    if (standIn) {
        EXPECT_TRUE(seen.contains(QStringLiteral("-e|print graphicsinfo.conf"))) << seen.join(u' ').toStdString();
        EXPECT_EQ(seen.size(), 6);
    } else {
        EXPECT_EQ(made, expectedTree(caseFolder + QStringLiteral("expected"), scratch));
    }

    // Every configuration file the run made passes the checker; pictures are looked for beside it.
    const QString game = target.at(model.GameShortName + u'/');
    for (auto file = made.cbegin(); file != made.cend(); ++file) {
        if (!file.key().endsWith(QLatin1String(".conf")))
            continue;
        const bool graphics = file.key().endsWith(QLatin1String("graphicsinfo.conf"));
        const auto pictureListed = [&game](const QString &name) {
            return QFileInfo::exists(game + QStringLiteral("graphics/") + name);
        };
        for (const QString &line : DecodeTextFile(file.value()).split(u'\n'))
            EXPECT_EQ(MiscFunctions::ConfLineFaults(line, graphics, pictureListed), QStringList()) << file.key().toStdString() << ": " << line.toStdString();
    }
    if (QFileInfo::exists(game + QStringLiteral("001.level"))) {
        const LevelFile::Level level = LevelFixtures::Decoded(made.value(model.GameShortName + QStringLiteral("/001.level")));
        EXPECT_EQ(level.width, 15);
        EXPECT_EQ(level.height, 15);
        bool holdsCustom1 = false;
        for (int y = 0; y < level.height; ++y)
            for (int x = 0; x < level.width; ++x)
                holdsCustom1 = holdsCustom1 || level.Cell(x, y) == 360;
        EXPECT_TRUE(holdsCustom1);
    }
}

std::vector<std::string> wizardCases()
{
    std::vector<std::string> cases;
    for (const QString &name : QDir(WizardFixtures).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFileInfo::exists(WizardFixtures + name + QStringLiteral("/case.ini")))
            cases.push_back(name.toStdString());
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, WizardRuns, ::testing::ValuesIn(wizardCases()),
                         [](const auto &info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// A folder of the game's name that appears after Finish's check is not used: nothing goes into it.
TEST(MakeGameStructure, AGameFolderThatAppearedMeanwhileStopsTheRun)
{
    TempTree target;
    target.write(QStringLiteral("cave/keep.txt"), "mine");
    GamePlan plan{target.path(), QStringLiteral("cave"), QStringLiteral("a: b\n"), {}, {}, {}, ticksNamed(QStringLiteral("all"))};
    int runs = 0;
    const GameStructureReport report = MakeGameStructure(plan, [&runs](int) { ++runs; return DumpRun{}; });
    EXPECT_FALSE(report.ok());
    EXPECT_TRUE(report.failedStep.startsWith(QStringLiteral("make the folder:^^") + target.at(QStringLiteral("cave/"))));
    EXPECT_TRUE(report.made.isEmpty());
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(entriesOf(target.path()), QStringList({QStringLiteral("cave/"), QStringLiteral("cave/keep.txt")}));
}

// ---- The dump runs of a real program ----

// A game in a folder whose name holds blanks and "$": it records its arguments, prints a line and
// ends with the code its option names, or sleeps.
class GameDumpRuns : public ::testing::Test {
protected:
    void SetUp() override
    {
        g.DataFolder = folder.dataPath();
        tree.write(gameFolder + QStringLiteral("rocksndiamonds"),
                   "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\n"
                   "case \"$2\" in *music*) sleep 30;; *sounds*) exit 3;; esac\necho 'sort_priority: 1'\n");
        g.RndExePath = tree.at(gameFolder + QStringLiteral("rocksndiamonds"));
        QFile::setPermissions(g.RndExePath, QFile::permissions(g.RndExePath) | QFileDevice::ExeOwner);
        for (int k = 1; k <= 6; ++k)
            g.RndOptions[size_t(k)] = GetIni(g, QStringLiteral("RND Compatibility"), QStringLiteral("ComType%1").arg(k),
                                             QStringLiteral("compat"));
    }

    TestProgramFolder folder;  // first: its process reset would drop a seam set before it
    ScriptedMessages box;      // the game launcher's missing-game message
    TempTree tree;
    AppGlobals g;
    const QString gameFolder = QStringLiteral("my game $HOME $(x)/");
};

TEST_F(GameDumpRuns, PassTheOptionAsOneArgumentAndCatchTheOutput)
{
    const DumpRun run = GameDumpRunner(g, g, g)(GraphicsDump);
    EXPECT_TRUE(run.endedInTime) << run.reason.toStdString();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.outputFile, tree.at(gameFolder + QStringLiteral("stdout.txt")));
    EXPECT_EQ(tree.read(gameFolder + QStringLiteral("stdout.txt")), QByteArray("sort_priority: 1\n"));
    EXPECT_EQ(tree.read(gameFolder + QStringLiteral("args.txt")), QByteArray("-e\nprint graphicsinfo.conf\n"));
}

TEST_F(GameDumpRuns, AGameThatFailsOrHangsGivesNoDump)
{
    const DumpRun failed = GameDumpRunner(g, g, g)(SoundsDump);
    EXPECT_TRUE(failed.endedInTime);
    EXPECT_EQ(failed.exitCode, 3);
    const DumpRun hung = GameDumpRunner(g, g, g, 300)(MusicDump);
    EXPECT_FALSE(hung.endedInTime);
    EXPECT_FALSE(hung.reason.isEmpty());
    // A missing game is reported once and named as the reason of every dump.
    tree.mkdir(QStringLiteral("no game"));
    g.RndExePath = tree.at(QStringLiteral("no game/rocksndiamonds"));
    const DumpRunner missing = GameDumpRunner(g, g, g);
    for (const int option : {GraphicsDump, SoundsDump, MusicDump}) {
        const DumpRun run = missing(option);
        EXPECT_FALSE(run.endedInTime);
        EXPECT_EQ(run.reason, QStringLiteral("Rocks'n'Diamonds could not be started."));
    }
    EXPECT_EQ(box.shown.size(), 1u);
}

}
