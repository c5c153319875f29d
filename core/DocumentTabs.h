// The document modes and the rows of the main window's tab table, numbered as every part shares them.
#pragma once
#include "SoftAssert.h"

#include <QString>

// Same order as ModeNames, ConfNames, the keyword tables, the New menu and the mode pictures.
enum DocumentMode : int { Text, Graphics, Sounds, Music, LevelInfo, HelpText, HelpAnim, EditorSetup };
constexpr int DocumentModeCount = EditorSetup + 1;
constexpr bool IsDocumentMode(int mode) { return mode >= Text && mode <= EditorSetup; }

// The document tabs, numbered from 0; tab 0 is always in use.
constexpr int TabCount = 8;
constexpr bool IsTab(int tab) { return tab >= 0 && tab < TabCount; }

// One row of the tab table: the document's mode and its path (its folder alone while it has no name).
// The tab's caption and editor are the window's, at the same number in its tab strip.
struct DocumentTab {
    DocumentMode Mode = Text;
    QString FileName;
};

// A tab number checked against the table: one outside is a fault, reported by the soft assertion, and
// reads as tab 0, so that nothing is indexed out of range.
inline int CheckedTab(int tab)
{
    QL_ASSERT(IsTab(tab), return 0);
    return tab;
}
