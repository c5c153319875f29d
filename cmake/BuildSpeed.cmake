# What keeps a first build short: a compiler cache when one is installed, a fast linker when one is
# installed, precompiled headers shared per layer, and unity batches. Each can be switched off; none
# changes what is built. Included before the targets (launcher and linker) and applied to them all at the
# end of the top-level CMakeLists (quarlind_speed_up_targets).

# Measured on clean builds: in the Debug build a batch compiles 15% faster with the shared headers; in an
# optimised build their loading costs the system more time than the parsing they save.
set(pch_default OFF)
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(pch_default ON)
endif()
option(QUARLIND_PCH "Precompile the Qt, QScintilla, GoogleTest and standard headers once per layer" ${pch_default})
option(QUARLIND_UNITY "Compile the sources of each library and program in batches" ON)
if(QUARLIND_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A batch includes the sources as headers, so gcc would flag every test whose fixture sits in an
  # unnamed namespace.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()
set(QUARLIND_UNITY_BATCH_SIZE 12 CACHE STRING "Sources per unity batch")
option(QUARLIND_FAST_LINKER "Link with mold or lld when one is installed" ON)

# ccache when installed and the caller names no launcher of its own (variable or environment). With
# precompiled headers ccache only caches when told that their macros and time stamps may be trusted.
if(NOT DEFINED CMAKE_CXX_COMPILER_LAUNCHER AND NOT DEFINED ENV{CMAKE_CXX_COMPILER_LAUNCHER})
  find_program(QUARLIND_CCACHE ccache)
  if(QUARLIND_CCACHE)
    set(launcher env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${QUARLIND_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
    if(NOT DEFINED CMAKE_C_COMPILER_LAUNCHER AND NOT DEFINED ENV{CMAKE_C_COMPILER_LAUNCHER})
      set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    endif()
  endif()
endif()

# The default linker spends most of a test program's link on its debug info and sanitizer code.
if(QUARLIND_FAST_LINKER AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  foreach(linker mold lld)
    find_program(QUARLIND_LD_${linker} ld.${linker})
    if(QUARLIND_LD_${linker})
      add_link_options(-fuse-ld=${linker})
      break()
    endif()
  endforeach()
endif()

# Headers that nearly every unit of a layer includes. A layer's list adds to the one below it; each
# target takes the layer of the richest Qt module it links: the compiler takes a layer's headers only
# with the same Qt macros (QT_GUI_LIB, ...) as they were compiled with.
# QScintilla's headers sit in the widgets layer: the headers need no macro of their own, and the
# targets without them only pay for reading a little more.
set(QUARLIND_PCH_core
  <algorithm> <array> <cmath> <cstdint> <cstdlib> <cstring> <functional> <map> <memory> <optional>
  <utility> <vector>
  <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QDirIterator> <QElapsedTimer> <QFile> <QFileInfo>
  <QHash> <QList> <QMap> <QObject> <QProcess> <QRegularExpression> <QSet> <QString> <QStringList>
  <QTemporaryDir> <QTextStream> <QTimer> <QUrl> <QVariant>)
set(QUARLIND_PCH_gui ${QUARLIND_PCH_core}
  <QClipboard> <QColor> <QCursor> <QFont> <QGuiApplication> <QIcon> <QImage> <QKeyEvent> <QMouseEvent>
  <QPainter> <QPixmap> <QScreen>)
set(QUARLIND_PCH_widgets ${QUARLIND_PCH_gui}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox> <QHBoxLayout>
  <QLabel> <QLineEdit> <QListWidget> <QMenu> <QPlainTextEdit> <QProgressBar> <QPushButton> <QScrollBar>
  <QStyle> <QTabBar> <QTabWidget> <QToolBar> <QTreeWidget> <QVBoxLayout> <QWidget>
  <Qsci/qsciscintilla.h> <Qsci/qscilexercustom.h>)
# QtTest stays out: its headers read QT_TESTCASE_BUILDDIR, which differs between test folders.
set(QUARLIND_PCH_tests ${QUARLIND_PCH_widgets} <gtest/gtest.h>)

# The target that compiles a layer's headers once; the others reuse its result, so it links just what
# they link for those headers and gets the same flags. The compiler takes the result only where every
# macro of the carrier's command line is defined alike; further macros are fine.
function(quarlind_pch_carrier layer out)
  set(carrier quarlind_pch_${layer})
  if(NOT TARGET ${carrier})
    set(source ${CMAKE_BINARY_DIR}/pch/${layer}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles the ${layer} layer's precompiled headers.\n")
    add_library(${carrier} OBJECT ${source})
    set_target_properties(${carrier} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
    if(layer STREQUAL "core")
      target_link_libraries(${carrier} PRIVATE Qt6::Core)
    elseif(layer STREQUAL "gui")
      target_link_libraries(${carrier} PRIVATE Qt6::Gui)
    else()
      target_link_libraries(${carrier} PRIVATE Qt6::Widgets)
    endif()
    if(layer MATCHES "widgets|tests")
      target_include_directories(${carrier} SYSTEM PRIVATE ${QSCINTILLA_INCLUDE_DIR})
    endif()
    if(layer STREQUAL "tests")
      target_link_libraries(${carrier} PRIVATE GTest::gtest)
    endif()
    target_precompile_headers(${carrier} PRIVATE ${QUARLIND_PCH_${layer}})
  endif()
  set(${out} ${carrier} PARENT_SCOPE)
endfunction()

# The layer of a target is read from the Qt modules (and GoogleTest) it links itself: its link line
# names what its sources include. A module that only comes through another library leaves the layer
# lower, which costs speed, never the build.
function(quarlind_pch_layer target out)
  set(layer "")
  # Macros given on a target's own command line (SDL's _REENTRANT, _DEFAULT_SOURCE) make the compiler
  # refuse a layer's headers compiled without them.
  get_target_property(options ${target} COMPILE_OPTIONS)
  get_target_property(links ${target} LINK_LIBRARIES)
  if(options MATCHES "(^|;)-D" OR NOT links)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  if(Qt6::Core IN_LIST links)
    set(layer core)
  endif()
  if(Qt6::Gui IN_LIST links)
    set(layer gui)
  endif()
  if(Qt6::Widgets IN_LIST links)
    set(layer widgets)
    if(Qt6::Test IN_LIST links AND (GTest::gtest IN_LIST links OR GTest::GTest IN_LIST links))
      set(layer tests)
    endif()
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# Units that include X11's headers stay out of unity batches: its macros (None, Bool, Status, ...)
# would break the Qt headers of the units after them.
function(quarlind_unity_exclusions target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    if(IS_ABSOLUTE ${source})
      set(path ${source})
    else()
      set(path ${dir}/${source})
    endif()
    if(EXISTS ${path})
      file(STRINGS ${path} x11 REGEX "^#[ \t]*include[ \t]*<X11/")
      if(x11)
        set_source_files_properties(${path} DIRECTORY ${dir} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endif()
  endforeach()
endfunction()

# A target whose headers declare no Q_OBJECT gets an empty moc unit, which the layer's headers would
# only slow down. AUTOMOC reads the listed headers and those beside the sources.
function(quarlind_skip_pch_for_empty_moc target)
  get_target_property(automoc ${target} AUTOMOC)
  if(NOT automoc)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    if(NOT IS_ABSOLUTE ${source})
      set(source ${dir}/${source})
    endif()
    string(REGEX REPLACE "\\.(cpp|cc|cxx)$" ".h" header ${source})
    if(header MATCHES "\\.h$" AND EXISTS ${header})
      file(STRINGS ${header} moc REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
      if(moc)
        return()
      endif()
    endif()
  endforeach()
  get_target_property(binary_dir ${target} BINARY_DIR)
  set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp DIRECTORY ${dir}
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

function(quarlind_speed_up_directory dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
       OR target MATCHES "^quarlind_pch_")
      continue()
    endif()
    if(QUARLIND_PCH)
      quarlind_pch_layer(${target} layer)
      if(layer)
        quarlind_pch_carrier(${layer} carrier)
        target_precompile_headers(${target} REUSE_FROM ${carrier})
        quarlind_skip_pch_for_empty_moc(${target})
      endif()
    endif()
    if(QUARLIND_UNITY)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QUARLIND_UNITY_BATCH_SIZE})
      quarlind_unity_exclusions(${target})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    quarlind_speed_up_directory(${subdirectory})
  endforeach()
endfunction()

function(quarlind_speed_up_targets)
  quarlind_speed_up_directory(${PROJECT_SOURCE_DIR})
endfunction()
