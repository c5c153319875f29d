// The project's layers and the readers of includes and library links that check them.
#include "Layers.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

// Reads a source tree as plain text and reports where it breaks the layer rules; nothing is
// compiled and CMake isn't run. One chain goes from filesBelow and readText to CrossIncludes,
// which ForbiddenIncludes filters by the layer table. The other goes from buildFiles to
// ReadLibraryFolders and ReadLinkGraph, whose result LinkedFrom and LinkCycles walk.
// LayerLinkFaults joins the two chains and compares them folder by folder. The checks hand back
// lists in a repeatable order, and an empty list means no fault was found.
const std::vector<Layer> &ProjectLayers()
{
    // Each row spells out its full set, because ForbiddenIncludes looks only in the row itself and
    // doesn't follow the rows it names. So macro lists core and platform although conflang already
    // may include both.
    static const std::vector<Layer> layers = {
        {QStringLiteral("platform"), {}},
        {QStringLiteral("core"), {QStringLiteral("platform")}},
        {QStringLiteral("state"), {QStringLiteral("core"), QStringLiteral("platform")}},
        {QStringLiteral("conflang"), {QStringLiteral("core"), QStringLiteral("platform")}},
        {QStringLiteral("macro"), {QStringLiteral("conflang"), QStringLiteral("core"), QStringLiteral("platform")}},
        {QStringLiteral("gametools"), {QStringLiteral("conflang"), QStringLiteral("core"), QStringLiteral("platform")}},
        {QStringLiteral("viewer"), {QStringLiteral("core"), QStringLiteral("platform")}},
        {QStringLiteral("help"), {QStringLiteral("core"), QStringLiteral("platform")}},
        {QStringLiteral("documents"), {QStringLiteral("conflang"), QStringLiteral("core"), QStringLiteral("state"), QStringLiteral("platform")}},
        {QStringLiteral("mainwindow"),
         {QStringLiteral("documents"), QStringLiteral("macro"), QStringLiteral("conflang"), QStringLiteral("core"), QStringLiteral("state"),
          QStringLiteral("platform")}},
        {QStringLiteral("app"),
         {QStringLiteral("mainwindow"), QStringLiteral("documents"), QStringLiteral("gametools"), QStringLiteral("macro"), QStringLiteral("conflang"),
          QStringLiteral("core"), QStringLiteral("state"), QStringLiteral("platform")}},
    };
    return layers;
}

const QStringList &ModelLibraries()
{
    // Names must equal those given to add_library, since they are looked up as keys of the link
    // graph.
    static const QStringList names{QStringLiteral("quarlind_platform"), QStringLiteral("quarlind_editor_model"),
                                   QStringLiteral("quarlind_core"),     QStringLiteral("quarlind_state"),
                                   QStringLiteral("quarlind_conflang"),
                                   QStringLiteral("quarlind_macro"),    QStringLiteral("quarlind_gametools")};
    return names;
}

const QStringList &WindowLibraries()
{
    // LinkedFrom's results are compared with these strings exactly, so a renamed library has to be
    // renamed here too.
    static const QStringList names{QStringLiteral("quarlind_editor"),       QStringLiteral("quarlind_core_ui"),
                                   QStringLiteral("quarlind_conflang_ui"),  QStringLiteral("quarlind_macro_ui"),
                                   QStringLiteral("quarlind_gametools_ui"), QStringLiteral("quarlind_documents"),
                                   QStringLiteral("quarlind_mainwindow"),
                                   QStringLiteral("quarlind_startup"),      QStringLiteral("quarlind_app")};
    return names;
}

namespace {

QString readText(const QString &path)
{
    QFile file(path);
    // A file that can't be opened reads as an empty string, which matches none of the patterns and
    // so adds no finding.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The files of a folder and its subfolders that match the patterns, sorted, relative to the root.
QStringList filesBelow(const QString &root, const QString &folder, const QStringList &patterns)
{
    QStringList files;
    // A folder that doesn't exist yields no files, which lets small trees hold just a few of the
    // layers.
    QDirIterator it(root + u'/' + folder, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    // QDirIterator promises no order, so without the sort the findings could come out differently
    // from one machine to the next.
    files.sort();
    return files;
}

// Headers are read as well as sources, because an include in gametools/Tool.h crosses layers just
// as one in a .cpp does.
const QStringList SourcePatterns{QStringLiteral("*.h"), QStringLiteral("*.cpp")};

}

QString CrossInclude::text() const
{
    // The two strings go in with one arg call, so a percent sign and digit inside the header's
    // name isn't taken for a placeholder.
    return QStringLiteral("%1:%2 includes %3 of %4/").arg(file).arg(line).arg(header, headerFolder);
}

std::vector<CrossInclude> CrossIncludes(const QString &root, const std::vector<Layer> &layers)
{
    // Header names are unique across the folders, as the include paths of the libraries need.
    std::map<QString, QString> owner;
    // The map of headers must be complete before the first source is read: core comes early in the
    // table, yet core/Files.cpp can include frmmain.h, whose folder comes much later.
    for (const Layer &layer : layers)
        for (const QString &header : filesBelow(root, layer.folder, {QStringLiteral("*.h")}))
            owner[QFileInfo(header).fileName()] = layer.folder;

    // Anchored at the line's start, so an include behind // doesn't match, while spaces around the
    // # are accepted. Angle brackets don't match either. The raw string needs its own delimiter
    // because the pattern itself contains a parenthesis followed by a quote.
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    std::vector<CrossInclude> found;
    for (const Layer &layer : layers)
        for (const QString &file : filesBelow(root, layer.folder, SourcePatterns)) {
            const QStringList lines = readText(root + u'/' + file).split(u'\n');
            for (int i = 0; i < lines.size(); ++i) {
                const QRegularExpressionMatch m = include.match(lines[i]);
                if (!m.hasMatch())
                    continue;
                // Any path in the include is dropped, so "../mainwindow/frmmain.h" is looked up as
                // frmmain.h.
                const QString header = QFileInfo(m.captured(1)).fileName();
                const auto at = owner.find(header);
                if (at != owner.end() && at->second != layer.folder)
                    found.push_back({file, i + 1, header, at->second});
            }
        }
    return found;
}

// Takes the full list from CrossIncludes and keeps its order. The position of a layer in the table
// plays no part, only its mayInclude, so an include sideways is reported like one upwards.
std::vector<CrossInclude> ForbiddenIncludes(const QString &root, const std::vector<Layer> &layers)
{
    std::map<QString, QStringList> allowed;
    for (const Layer &layer : layers)
        allowed[layer.folder] = layer.mayInclude;
    std::vector<CrossInclude> faults;
    for (const CrossInclude &include : CrossIncludes(root, layers)) {
        const QString folder = include.file.section(u'/', 0, 0);
        if (!allowed[folder].contains(include.headerFolder))
            faults.push_back(include);
    }
    return faults;
}

const QStringList &FoldersBelowTheState()
{
    // Kept apart from ProjectLayers, so a further folder below the state has to be entered here as
    // well.
    static const QStringList folders{QStringLiteral("platform"), QStringLiteral("core")};
    return folders;
}

QStringList HeadersNamingTheWholeState(const QString &root, const QStringList &folders)
{
    // The word boundaries leave out longer names such as MyAppGlobals and AppGlobalsCount.
    static const QRegularExpression name(QStringLiteral("\\bAppGlobals\\b"));
    QStringList found;
    for (const QString &folder : folders)
        for (const QString &header : filesBelow(root, folder, {QStringLiteral("*.h")})) {
            const QStringList lines = readText(root + u'/' + header).split(u'\n');
            // A line is reported once even if it holds the name twice; the number shown counts
            // from 1.
            for (int i = 0; i < lines.size(); ++i)
                if (lines[i].contains(name))
                    found << QStringLiteral("%1:%2 names AppGlobals").arg(header).arg(i + 1);
        }
    return found;
}

namespace {

// Each CMakeLists.txt below the root, relative to it, with its comments taken out.
std::map<QString, QString> buildFiles(const QString &root)
{
    // Stops before the line break, so the next line survives. Without this step a link that is
    // commented out would count as a real one.
    static const QRegularExpression comment(QStringLiteral("#[^\\n]*"));
    std::map<QString, QString> files;
    QDirIterator it(root, {QStringLiteral("CMakeLists.txt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The test is on the path relative to the root, so it skips build/ and build-debug/ at the
        // top but not a build folder inside a layer.
        const QString relative = QDir(root).relativeFilePath(it.next());
        // Build folders below the root hold generated copies, not the project's files.
        if (!relative.startsWith(QLatin1String("build")))
            files[relative] = readText(root + u'/' + relative).remove(comment);
    }
    return files;
}

// Shared by ReadLibraryFolders and ReadLinkGraph so that both know the same libraries;
// LayerLinkFaults relies on this when it looks up folders with at().
const QRegularExpression &libraryDefinition()
{
    static const QRegularExpression library(QStringLiteral(R"(\badd_library\s*\(\s*([\w.+-]+))"));
    return library;
}

}

std::map<QString, QString> ReadLibraryFolders(const QString &root)
{
    std::map<QString, QString> folders;
    // A library added by the CMakeLists.txt at the root gets an empty folder name; one from
    // platform/sub/CMakeLists.txt gets platform.
    for (const auto &[path, text] : buildFiles(root))
        for (auto m = libraryDefinition().globalMatch(text); m.hasNext();)
            folders[m.next().captured(1)] = path.contains(u'/') ? path.section(u'/', 0, 0) : QString();
    return folders;
}

LinkGraph ReadLinkGraph(const QString &root)
{
    // The argument list runs to the first closing parenthesis and may span several lines.
    static const QRegularExpression link(QStringLiteral(R"(\btarget_link_libraries\s*\(([^)]*)\))"));
    static const QRegularExpression space(QStringLiteral("\\s+"));
    static const QStringList keywords{QStringLiteral("PUBLIC"), QStringLiteral("PRIVATE"), QStringLiteral("INTERFACE")};

    std::set<QString> libraries;
    // Links are collected first and resolved after the loop, because a file may link a library
    // that a later file defines. A list keeps several link calls of one target apart until they
    // are merged in the graph.
    std::vector<std::pair<QString, QStringList>> links;
    for (const auto &[path, text] : buildFiles(root)) {
        for (auto m = libraryDefinition().globalMatch(text); m.hasNext();)
            libraries.insert(m.next().captured(1));
        for (auto m = link.globalMatch(text); m.hasNext();) {
            QStringList words = m.next().captured(1).split(space, Qt::SkipEmptyParts);
            if (words.isEmpty())
                continue;
            const QString target = words.takeFirst();
            links.push_back({target, words});
        }
    }
    LinkGraph graph;
    // Gives each library an entry even if it links nothing, so a missing key means that no such
    // library exists.
    for (const QString &name : libraries)
        graph[name];
    for (const auto &[target, words] : links) {
        // Drops executables and other targets that no add_library names.
        if (!libraries.count(target))
            continue;
        // From "PUBLIC lib_b Qt6::Core" only lib_b remains: the first word is a keyword and the
        // last is no known library.
        for (const QString &word : words)
            if (!keywords.contains(word) && libraries.count(word))
                graph[target].insert(word);
    }
    return graph;
}

QStringList LayerLinkFaults(const QString &root, const std::vector<Layer> &layers)
{
    std::map<QString, std::set<QString>> included;
    for (const CrossInclude &include : CrossIncludes(root, layers))
        included[include.file.section(u'/', 0, 0)].insert(include.headerFolder);
    // Folder -> the libraries of other folders of the layers that its libraries link.
    const std::map<QString, QString> folders = ReadLibraryFolders(root);
    std::set<QString> layerFolders;
    for (const Layer &layer : layers)
        layerFolders.insert(layer.folder);
    std::map<QString, std::set<QString>> linked;
    // Only links that leave the library's own folder and end in a layer count, so a window library
    // linking the model library beside it is ignored.
    for (const auto &[library, targets] : ReadLinkGraph(root))
        for (const QString &target : targets)
            if (folders.at(target) != folders.at(library) && layerFolders.count(folders.at(target)))
                linked[folders.at(library)].insert(target);
    QStringList faults;
    for (const Layer &layer : layers) {
        const std::set<QString> &includes = included[layer.folder];
        std::set<QString> linkedFolders;
        // Reports per library here but per folder in the loop below: linking one library of an
        // included folder is enough to cover that folder.
        for (const QString &library : linked[layer.folder]) {
            const QString &folder = folders.at(library);
            linkedFolders.insert(folder);
            if (!includes.count(folder))
                faults << QStringLiteral("%1/ links %2 of %3/ without including it").arg(layer.folder, library, folder);
        }
        for (const QString &folder : includes)
            if (!linkedFolders.count(folder))
                faults << QStringLiteral("%1/ includes %2/ without linking it").arg(layer.folder, folder);
    }
    return faults;
}

std::vector<Layer> ReadmeLayers(const QString &readmePath)
{
    // The slash before the closing backtick is required, so a program name such as `main` isn't
    // read as a folder.
    static const QRegularExpression folder(QStringLiteral("`([\\w-]+)/`"));
    static const QRegularExpression listed(QStringLiteral("[\\w-]+"));
    std::vector<Layer> layers;
    for (const QString &line : readText(readmePath).split(u'\n')) {
        // "| `app/` | the program | core |" splits into five cells, the first and last empty,
        // which puts the allowed folders in the last but one.
        const QStringList cells = line.trimmed().split(u'|');
        // "| folders | what it is | may include |": empty cells before the first bar and after the last.
        if (cells.size() < 5 || !cells.first().isEmpty())
            continue;
        QStringList mayInclude;
        const QString last = cells[cells.size() - 2].trimmed();
        if (last != QLatin1String("itself"))
            for (auto m = listed.globalMatch(last); m.hasNext();)
                mayInclude << m.next().captured(0);
        // The heading and dash rows get this far but name no folder in backticks, so they add
        // nothing.
        for (auto m = folder.globalMatch(cells[1]); m.hasNext();)
            layers.push_back({m.next().captured(1), mayInclude});
    }
    return layers;
}

// Walks the graph with an explicit stack. The start library is in the result only if some link
// leads back to it, and an unknown name gives an empty set.
std::set<QString> LinkedFrom(const LinkGraph &graph, const QString &library)
{
    std::set<QString> reached;
    std::vector<QString> open{library};
    while (!open.empty()) {
        const QString name = open.back();
        open.pop_back();
        const auto edges = graph.find(name);
        if (edges == graph.end())
            continue;
        // A library goes on the stack only when first reached, which ends the walk even when links
        // form a circle.
        for (const QString &to : edges->second)
            if (reached.insert(to).second)
                open.push_back(to);
    }
    return reached;
}

QStringList LinkCycles(const LinkGraph &graph)
{
    // Tarjan's strongly connected components.
    std::map<QString, int> index, low;
    std::set<QString> onStack;
    std::vector<QString> stack;
    int next = 0;
    QStringList cycles;
    // A std::function, since the lambda has to call itself. For lib_a and lib_b linking each
    // other, lib_a gets index 0 and lib_b 1; lib_b sees lib_a on the stack and lowers its low to
    // 0, so both come off together when lib_a finishes.
    std::function<void(const QString &)> visit = [&](const QString &name) {
        index[name] = low[name] = next++;
        stack.push_back(name);
        onStack.insert(name);
        const auto edges = graph.find(name);
        if (edges != graph.end())
            for (const QString &to : edges->second) {
                if (!index.count(to)) {
                    visit(to);
                    low[name] = std::min(low[name], low[to]);
                } else if (onStack.count(to)) {
                    // A library already off the stack belongs to a finished group and must not
                    // lower this one.
                    low[name] = std::min(low[name], index[to]);
                }
            }
        if (low[name] != index[name])
            return;
        QStringList group;
        QString member;
        do {
            member = stack.back();
            stack.pop_back();
            onStack.erase(member);
            group << member;
        } while (member != name);
        // A library without a circle also forms a group of one, so a link to itself has to be
        // looked for separately.
        const bool linksItself = edges != graph.end() && edges->second.count(name);
        if (group.size() > 1 || linksItself) {
            group.sort();
            cycles << group.join(u' ');
        }
    };
    for (const auto &[name, edges] : graph)
        if (!index.count(name))
            visit(name);
    // The groups come out in the order the search finishes them; sorting makes the result
    // independent of that.
    cycles.sort();
    return cycles;
}
