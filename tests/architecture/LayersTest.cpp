// The include arrows and library links of the project point down: the checks run on the real tree and on
// small planted trees that hold the faults they must find.
#include "Layers.h"

#include "TempTree.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// Runs the readers and checks of Layers.h in two ways. The tests on the real tree expect no faults
// and, in several places, also look for something known to be there, so that a reader that finds
// nothing can't pass. The parameterised tests write a few files into a temporary tree, run one
// check on it and compare the complete list of findings. The four parameterised suites share
// PlantedTree as their row type and rowName for their names, while texts and shown turn findings
// into strings for comparison and failure messages.
QStringList texts(const std::vector<CrossInclude> &includes)
{
    QStringList out;
    for (const CrossInclude &include : includes)
        out << include.text();
    return out;
}

// One finding per line, so a failure message reads as a list.
QString shown(const QStringList &list) { return list.join(u'\n'); }

// Paths are relative to the tree, and their first part decides which layer a file belongs to.
void plant(const TempTree &tree, const std::map<QString, QByteArray> &files)
{
    for (const auto &[path, text] : files)
        tree.write(path, text);
}

TEST(ProjectLayers, NoFolderIncludesAHeaderAboveItsLayer)
{
    // Compares as text, so a failure prints the file, line and header of each forbidden include.
    const QStringList faults = texts(ForbiddenIncludes(QStringLiteral(QUARLIND_SOURCE_DIR), ProjectLayers()));
    EXPECT_TRUE(faults.isEmpty()) << shown(faults).toStdString();
}

// The reader sees the arrows that are there, so an empty list of faults is not a reader that read nothing.
TEST(ProjectLayers, ReaderFindsTheTopLayersIncludesOfTheMainWindow)
{
    const QStringList found = texts(CrossIncludes(QStringLiteral(QUARLIND_SOURCE_DIR), ProjectLayers()));
    // The line number is left open as \d+, so edits above the include don't break the test. The
    // size must be exactly 1, which also catches the header being included twice.
    EXPECT_TRUE(found.filter(QRegularExpression(QStringLiteral("^app/main\\.cpp:\\d+ includes frmmain\\.h of mainwindow/$")))
                    .size() == 1)
        << shown(found).toStdString();
}

TEST(ProjectLayers, EveryFolderOfTheTableIsInTheTree)
{
    for (const Layer &layer : ProjectLayers()) {
        // The folder's path is joined to the macro by literal concatenation, so
        // QUARLIND_SOURCE_DIR has to be defined as a quoted string.
        EXPECT_TRUE(QFileInfo(QStringLiteral(QUARLIND_SOURCE_DIR "/") + layer.folder).isDir())
            << layer.folder.toStdString();
        // Each allowed folder must be a row itself. A misspelt name would match no header's folder
        // and so would permit nothing, without any other sign of the mistake.
        for (const QString &below : layer.mayInclude)
            EXPECT_TRUE(std::any_of(ProjectLayers().begin(), ProjectLayers().end(),
                                    [&below](const Layer &l) { return l.folder == below; }))
                << below.toStdString();
    }
}

TEST(ProjectLayers, NoHeaderBelowTheStateNamesTheWholeState)
{
    // Only headers of platform and core are read here; their .cpp files may name the struct.
    const QStringList found = HeadersNamingTheWholeState(QStringLiteral(QUARLIND_SOURCE_DIR), FoldersBelowTheState());
    EXPECT_TRUE(found.isEmpty()) << shown(found).toStdString();
    // The reader reads the tree: the state's own header names it.
    EXPECT_FALSE(HeadersNamingTheWholeState(QStringLiteral(QUARLIND_SOURCE_DIR), {QStringLiteral("state")}).isEmpty());
}

TEST(ProjectLibraries, NoTwoLibrariesLinkEachOther)
{
    const LinkGraph graph = ReadLinkGraph(QStringLiteral(QUARLIND_SOURCE_DIR));
    // An empty list also comes from an empty graph, which is why the checks below look for
    // particular libraries and links.
    const QStringList cycles = LinkCycles(graph);
    EXPECT_TRUE(cycles.isEmpty()) << shown(cycles).toStdString();
    // The graph holds the links the build files state.
    ASSERT_TRUE(graph.count(QStringLiteral("quarlind_app")));
    // The key is asserted first because at() throws on a library the graph doesn't hold.
    EXPECT_TRUE(graph.at(QStringLiteral("quarlind_app")).count(QStringLiteral("quarlind_mainwindow")));
    ASSERT_TRUE(graph.count(QStringLiteral("quarlind_macro_ui")));
    // Looks at direct links only; a path through other libraries wouldn't show here.
    EXPECT_FALSE(graph.at(QStringLiteral("quarlind_macro_ui")).count(QStringLiteral("quarlind_mainwindow")));
}

TEST(ProjectLibraries, ModelLibrariesLinkNoWindowLibrary)
{
    const LinkGraph graph = ReadLinkGraph(QStringLiteral(QUARLIND_SOURCE_DIR));
    for (const QString &model : ModelLibraries()) {
        // LinkedFrom returns an empty set for an unknown name, so without this a renamed model
        // library would pass unchecked.
        ASSERT_TRUE(graph.count(model)) << model.toStdString();
        // Uses everything reachable rather than the direct links, so a window library brought in
        // through another library is found too.
        for (const QString &reached : LinkedFrom(graph, model))
            EXPECT_FALSE(WindowLibraries().contains(reached)) << model.toStdString() << " links " << reached.toStdString();
    }
    // The window libraries are there to be found: the main window reaches the QScintilla adapter.
    EXPECT_TRUE(LinkedFrom(graph, QStringLiteral("quarlind_mainwindow")).count(QStringLiteral("quarlind_editor")));
}

TEST(ProjectLibraries, EachLayerLinksWhatItIncludesAndNothingElse)
{
    // Covers both directions at once: a link without an include, and an include without a link.
    const QStringList faults = LayerLinkFaults(QStringLiteral(QUARLIND_SOURCE_DIR), ProjectLayers());
    EXPECT_TRUE(faults.isEmpty()) << shown(faults).toStdString();
}

// The README's table of layers is the table this test checks the tree against.
TEST(ProjectLayers, TheReadmesTableIsTheCheckedOne)
{
    // The allowed folders are sorted so that the README may list them in another order than the
    // table in the code. Keying by folder makes the order of the rows irrelevant as well.
    const auto asMap = [](const std::vector<Layer> &layers) {
        std::map<QString, QStringList> map;
        for (const Layer &layer : layers) {
            QStringList sorted = layer.mayInclude;
            sorted.sort();
            map[layer.folder] = sorted;
        }
        return map;
    };
    const auto readme = asMap(ReadmeLayers(QStringLiteral(QUARLIND_SOURCE_DIR "/README.md")));
    const auto checked = asMap(ProjectLayers());
    for (const auto &[folder, mayInclude] : checked) {
        // Stops with the folder's name before at() could throw on it.
        ASSERT_TRUE(readme.count(folder)) << "the README leaves out " << folder.toStdString();
        EXPECT_EQ(readme.at(folder), mayInclude) << folder.toStdString();
    }
    // Each checked folder has been found in the README by now, so equal sizes mean the README has
    // no extra one.
    EXPECT_EQ(readme.size(), checked.size());
}

TEST(ProjectLayers, ReadmeTableReaderTakesEachFolderOfARowAndItselfAsNothing)
{
    TempTree tree;
    // The text holds what the reader must pass over: heading and dash rows, backticked words
    // without a slash, and a sentence with bars whose first cell isn't empty. The row with
    // `viewer/` and `help/` must give two layers, which makes four from three rows.
    tree.write(QStringLiteral("README.md"),
               "# Layers\n\n| folder | what it is | may include |\n| --- | --- | --- |\n"
               "| `app/` | the `main` program (`a__Startup`) | core, platform |\n"
               "| `viewer/`, `help/` | two viewers | platform |\n"
               "| `platform/` | the bottom | itself |\n\nA line | with bars | that is | no row.\n");
    const std::vector<Layer> layers = ReadmeLayers(tree.at(QStringLiteral("README.md")));
    // An ASSERT, because the loop below indexes layers by the expected size.
    ASSERT_EQ(layers.size(), 4u);
    const std::vector<std::pair<QString, QStringList>> expected = {
        {QStringLiteral("app"), {QStringLiteral("core"), QStringLiteral("platform")}},
        {QStringLiteral("viewer"), {QStringLiteral("platform")}},
        {QStringLiteral("help"), {QStringLiteral("platform")}},
        {QStringLiteral("platform"), {}}};
    // Compared by position, so the reader must also keep the table's order.
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(layers[i].folder, expected[i].first);
        EXPECT_EQ(layers[i].mayInclude, expected[i].second) << layers[i].folder.toStdString();
    }
}

// A planted tree of files and what the check must report for it: the includes above their layer, or
// the groups of libraries that link each other.
struct PlantedTree {
    // Becomes part of the test's name, so googletest accepts only letters, digits and underscores
    // here, and a name may appear once within a suite.
    const char *name;
    std::map<QString, QByteArray> files;
    // Compared as a whole list, so both the order and the absence of further findings are checked;
    // an empty list means the check must stay silent.
    QStringList reported;
};

// Without it googletest would number the rows, and a failure wouldn't tell which case it was.
std::string rowName(const ::testing::TestParamInfo<PlantedTree> &info) { return info.param.name; }

// Adds nothing to the base class; a type of its own is what ties these rows to this test and keeps
// them from the other planted suites.
class PlantedIncludes : public ::testing::TestWithParam<PlantedTree> {};

TEST_P(PlantedIncludes, ReportsExactlyTheIncludesAboveTheLayer)
{
    TempTree tree;
    plant(tree, GetParam().files);
    // The real layer table is used on the planted files, so the rows depend on it: a change to
    // what a layer may include can change what they should report. Layers with no planted folder
    // add nothing.
    const QStringList faults = texts(ForbiddenIncludes(tree.path(), ProjectLayers()));
    EXPECT_EQ(faults, GetParam().reported) << shown(faults).toStdString();
}

// An include is reported only if its header exists in some layer, so the headers the rows aim at
// must be planted along with the sources.
const std::map<QString, QByteArray> windowAndGlue = {
    {QStringLiteral("mainwindow/frmmain.h"), "#pragma once\n"},
    {QStringLiteral("app/GameCommands.h"), "#pragma once\n"},
    {QStringLiteral("macro/Macro.h"), "#pragma once\n"},
    {QStringLiteral("core/Files.h"), "#pragma once\n"},
};

// Takes the map by value and changes the copy, so the shared base set stays the same for each row.
std::map<QString, QByteArray> with(std::map<QString, QByteArray> files, const QString &path, const QByteArray &text)
{
    files[path] = text;
    return files;
}

INSTANTIATE_TEST_SUITE_P(
    Layers, PlantedIncludes,
    ::testing::Values(
        PlantedTree{"MainWindowHeaderFromCore",
                    with(windowAndGlue, QStringLiteral("core/Files.cpp"),
                         "// Files.\n#include \"Files.h\"\n\n#include \"frmmain.h\"\n"),
                    {QStringLiteral("core/Files.cpp:4 includes frmmain.h of mainwindow/")}},
        PlantedTree{"GlueHeaderFromGameTools",
                    with(windowAndGlue, QStringLiteral("gametools/Tool.h"), "#pragma once\n  #  include \"GameCommands.h\"\n"),
                    {QStringLiteral("gametools/Tool.h:2 includes GameCommands.h of app/")}},
        PlantedTree{"SidewaysIntoAFolderNotBelow",
                    with(windowAndGlue, QStringLiteral("gametools/Tool.cpp"), "#include \"Macro.h\"\n"),
                    {QStringLiteral("gametools/Tool.cpp:1 includes Macro.h of macro/")}},
        PlantedTree{"IncludeByPathStillCounts",
                    with(windowAndGlue, QStringLiteral("macro/Run.cpp"), "#include \"../mainwindow/frmmain.h\"\n"),
                    {QStringLiteral("macro/Run.cpp:1 includes frmmain.h of mainwindow/")}},
        PlantedTree{"DownwardAndOwnFolderAreFine",
                    with(windowAndGlue, QStringLiteral("mainwindow/frmmain.cpp"),
                         "#include \"frmmain.h\"\n#include \"Macro.h\"\n#include \"Files.h\"\n#include <QString>\n"),
                    {}},
        PlantedTree{"CommentedOrSystemIncludeIsNotAnArrow",
                    with(windowAndGlue, QStringLiteral("core/Files.cpp"),
                         "// #include \"frmmain.h\"\n#include <frmmain.h>\n"),
                    {}},
        PlantedTree{"FolderOutsideTheTableIsNotChecked",
                    with(windowAndGlue, QStringLiteral("tests/core/FilesTest.cpp"), "#include \"frmmain.h\"\n"),
                    {}}),
    rowName);

// Separate from PlantedIncludes because its rows are judged by HeadersNamingTheWholeState instead.
class PlantedWholeState : public ::testing::TestWithParam<PlantedTree> {};

TEST_P(PlantedWholeState, ReportsEveryHeaderLineBelowTheStateThatNamesIt)
{
    TempTree tree;
    plant(tree, GetParam().files);
    // The folders come from FoldersBelowTheState, so a folder added there is covered here without
    // a change to the test.
    EXPECT_EQ(HeadersNamingTheWholeState(tree.path(), FoldersBelowTheState()), GetParam().reported);
}

INSTANTIATE_TEST_SUITE_P(
    Layers, PlantedWholeState,
    ::testing::Values(
        PlantedTree{"DeclarationInACoreHeader",
                    {{QStringLiteral("core/Files.h"),
                      "#pragma once\nstruct ProgramPaths;\nstruct AppGlobals;\nvoid Load(AppGlobals &g);\n"}},
                    {QStringLiteral("core/Files.h:3 names AppGlobals"), QStringLiteral("core/Files.h:4 names AppGlobals")}},
        PlantedTree{"CommentInAPlatformHeaderDeeperDown",
                    {{QStringLiteral("platform/sub/Ini.h"), "#pragma once\n// Fills the AppGlobals of the caller.\n"}},
                    {QStringLiteral("platform/sub/Ini.h:2 names AppGlobals")}},
        PlantedTree{"PartsAndLongerNamesAreNotTheWhole",
                    {{QStringLiteral("core/Files.h"),
                      "#pragma once\nvoid Load(const ProgramPaths &paths);\nint AppGlobalsCount;\nvoid f(MyAppGlobals &);\n"}},
                    {}},
        PlantedTree{"LayersAboveAndSourcesAreNotChecked",
                    {{QStringLiteral("state/AppGlobals.h"), "struct AppGlobals {};\n"},
                     {QStringLiteral("mainwindow/frmmain.h"), "struct AppGlobals;\n"},
                     {QStringLiteral("core/Files.cpp"), "// not a header: AppGlobals\n"}},
                    {}}),
    rowName);

// Rows for LayerLinkFaults, which need build files and sources in the same tree.
class PlantedLayerLinks : public ::testing::TestWithParam<PlantedTree> {};

TEST_P(PlantedLayerLinks, ReportsLinksWithoutIncludesAndIncludesWithoutLinks)
{
    TempTree tree;
    plant(tree, GetParam().files);
    // The library names differ from the project's, which works because layers are recognised by
    // folder and not by library name.
    EXPECT_EQ(LayerLinkFaults(tree.path(), ProjectLayers()), GetParam().reported);
}

// core and platform, each a library; conflang's library links as the row says, and its source includes
// the headers the row gives.
std::map<QString, QByteArray> conflangTree(const QByteArray &links, const QByteArray &includes)
{
    // platform and core agree with their own includes and links, so any fault must come from the
    // two arguments for conflang. Ini.h and Files.h must be planted, or including them wouldn't
    // count as reaching another layer.
    return {{QStringLiteral("CMakeLists.txt"), "add_subdirectory(platform)\n"},
            {QStringLiteral("platform/CMakeLists.txt"), "add_library(lib_platform STATIC Ini.cpp Ini.h)\n"},
            {QStringLiteral("platform/Ini.h"), "#pragma once\n"},
            {QStringLiteral("core/CMakeLists.txt"),
             "add_library(lib_core STATIC Files.cpp Files.h)\ntarget_link_libraries(lib_core PUBLIC lib_platform)\n"},
            {QStringLiteral("core/Files.h"), "#pragma once\n"},
            {QStringLiteral("core/Files.cpp"), "#include \"Ini.h\"\n"},
            {QStringLiteral("conflang/CMakeLists.txt"),
             "add_library(lib_conflang STATIC Check.cpp)\ntarget_link_libraries(lib_conflang PUBLIC " + links + ")\n"},
            {QStringLiteral("conflang/Check.cpp"), includes}};
}

// In the first row Qt6::Core goes unreported because no add_library defines it. In the last,
// lib_core links lib_platform publicly, yet conflang must still name lib_platform itself: only
// direct links count.
INSTANTIATE_TEST_SUITE_P(
    Layers, PlantedLayerLinks,
    ::testing::Values(
        PlantedTree{"LinksWhatItIncludes", conflangTree("lib_core lib_platform Qt6::Core", "#include \"Files.h\"\n#include \"Ini.h\"\n"), {}},
        PlantedTree{"LinksALayerItDoesNotInclude", conflangTree("lib_core lib_platform", "#include \"Files.h\"\n"),
                    {QStringLiteral("conflang/ links lib_platform of platform/ without including it")}},
        PlantedTree{"IncludesALayerItDoesNotLink", conflangTree("lib_core", "#include \"Files.h\"\n#include \"Ini.h\"\n"),
                    {QStringLiteral("conflang/ includes platform/ without linking it")}}),
    rowName);

// These trees need only build files, since LinkCycles looks at links and not at includes.
class PlantedLinks : public ::testing::TestWithParam<PlantedTree> {};

TEST_P(PlantedLinks, ReportsEveryGroupOfLibrariesThatLinkEachOther)
{
    TempTree tree;
    plant(tree, GetParam().files);
    // Runs the reader and the search together, so a row can fail through either the parsing of the
    // CMake text or the grouping.
    EXPECT_EQ(LinkCycles(ReadLinkGraph(tree.path())), GetParam().reported);
}

// The first row breaks its link call over several lines. In the second, lib_a links lib_b and
// lib_c by separate calls and lib_c links back to lib_a; lib_b is linked by both but links
// nothing, so the group is just "lib_a lib_c". The chain row adds an executable, which must not
// enter the graph. The last row would form a circle if the text after # were read.
INSTANTIATE_TEST_SUITE_P(
    Layers, PlantedLinks,
    ::testing::Values(
        PlantedTree{"TwoLibrariesLinkEachOther",
                 {{QStringLiteral("CMakeLists.txt"), "add_subdirectory(a)\nadd_subdirectory(b)\n"},
                  {QStringLiteral("a/CMakeLists.txt"),
                   "add_library(lib_a STATIC A.cpp A.h)\ntarget_link_libraries(lib_a PUBLIC lib_b Qt6::Core)\n"},
                  {QStringLiteral("b/CMakeLists.txt"),
                   "add_library(lib_b STATIC B.cpp)\ntarget_link_libraries(lib_b\n  PUBLIC Qt6::Widgets\n  lib_a)\n"}},
                 {QStringLiteral("lib_a lib_b")}},
        PlantedTree{"SecondLinkLineClosesTheCircle",
                 {{QStringLiteral("a/CMakeLists.txt"),
                   "add_library(lib_a STATIC A.cpp)\ntarget_link_libraries(lib_a PUBLIC lib_b)\n"
                   "target_link_libraries(lib_a PRIVATE lib_c)\n"},
                  {QStringLiteral("c/CMakeLists.txt"),
                   "add_library(lib_b STATIC B.cpp)\nadd_library(lib_c STATIC C.cpp)\n"
                   "target_link_libraries(lib_c PUBLIC lib_b INTERFACE lib_a)\n"}},
                 {QStringLiteral("lib_a lib_c")}},
        PlantedTree{"LibraryThatLinksItself",
                 {{QStringLiteral("CMakeLists.txt"), "add_library(lib_a STATIC A.cpp)\ntarget_link_libraries(lib_a lib_a)\n"}},
                 {QStringLiteral("lib_a")}},
        PlantedTree{"ChainDownIsFine",
                 {{QStringLiteral("CMakeLists.txt"),
                   "add_library(lib_a STATIC A.cpp)\nadd_library(lib_b STATIC B.cpp)\nadd_library(lib_c STATIC C.cpp)\n"
                   "target_link_libraries(lib_a PUBLIC lib_b lib_c)\ntarget_link_libraries(lib_b PUBLIC lib_c)\n"
                   "add_executable(prog main.cpp)\ntarget_link_libraries(prog PRIVATE lib_a)\n"}},
                 {}},
        PlantedTree{"CommentedLinkIsNotALink",
                 {{QStringLiteral("CMakeLists.txt"),
                   "add_library(lib_a STATIC A.cpp)\nadd_library(lib_b STATIC B.cpp)\n"
                   "target_link_libraries(lib_a PUBLIC lib_b)  # lib_b must never link lib_a\n"
                   "# target_link_libraries(lib_b PUBLIC lib_a)\n"}},
                 {}}),
    rowName);

}
