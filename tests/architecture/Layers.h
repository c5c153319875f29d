// The project's layers: which folder's sources may include which folder's headers, and the readers that
// find an include or a library link that goes against them.
#pragma once
#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <vector>

// A source folder and the folders below it whose headers its sources may include; its own always.
struct Layer {
    QString folder;
    QStringList mayInclude;
};
// Bottom first; a folder of sources that is missing here is not checked.
const std::vector<Layer> &ProjectLayers();

// The libraries of model code (QtCore, and QtGui through the editor contract) and, apart, those that
// hold windows; no model library links a window library, directly or through others.
const QStringList &ModelLibraries();
const QStringList &WindowLibraries();

// A quoted include of a header that another folder of the layers holds.
struct CrossInclude {
    QString file;  // relative to the root, "core/Files.cpp"
    int line = 0;
    QString header;
    QString headerFolder;
    // "core/Files.cpp:12 includes frmmain.h of mainwindow/"
    QString text() const;
};
// Every include from one folder of the layers into another, in the order of folders, files and lines.
std::vector<CrossInclude> CrossIncludes(const QString &root, const std::vector<Layer> &layers);
// Those that the including folder's layer does not allow.
std::vector<CrossInclude> ForbiddenIncludes(const QString &root, const std::vector<Layer> &layers);

// The folders below the whole state: their headers take the state's parts, never the whole.
const QStringList &FoldersBelowTheState();
// Each line of a header in those folders that names the whole state's struct as a word, comments
// included: "core/Files.h:12 names AppGlobals".
QStringList HeadersNamingTheWholeState(const QString &root, const QStringList &folders);

// Library -> the libraries it links, read from add_library and target_link_libraries of every
// CMakeLists.txt below the root; links to targets that no add_library defines (Qt, system libraries,
// programs) are left out.
using LinkGraph = std::map<QString, std::set<QString>>;
LinkGraph ReadLinkGraph(const QString &root);
// Library -> the folder below the root whose CMakeLists.txt adds it ("conflang").
std::map<QString, QString> ReadLibraryFolders(const QString &root);
// Where the link lines of a layer's libraries and the includes of its sources disagree: a layer whose
// libraries link a library of a layer it includes nothing of ("conflang/ links quarlind_state of
// state/ without including it"), and one whose sources include a layer whose libraries it links none
// of ("macro/ includes state/ without linking it").
QStringList LayerLinkFaults(const QString &root, const std::vector<Layer> &layers);

// The layer table of a README: every row whose first cell names folders in backticks ("`viewer/`,
// `help/`"), each with the folders of the row's last cell that it may include ("itself" for none), in
// the order of the table.
std::vector<Layer> ReadmeLayers(const QString &readmePath);

// The libraries a library links, directly or through others.
std::set<QString> LinkedFrom(const LinkGraph &graph, const QString &library);
// Each group of libraries that reach each other through links, its names sorted and joined by spaces;
// a library that links itself is a group of one.
QStringList LinkCycles(const LinkGraph &graph);
