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

// The current document as the layers below the main window see it: its mode, its folder (ending in
// "/") and its file name (empty while it has none), and the caption of a tab that holds no document.
// The main window's tab table is the one in the program; runs and windows without it keep a
// DocumentRecord.
class CurrentDocument {
public:
    virtual ~CurrentDocument() = default;
    virtual DocumentMode currentMode() const = 0;
    virtual QString currentFolder() const = 0;
    virtual QString currentFileName() const = 0;
    QString currentPath() const { return currentFolder() + currentFileName(); }
    // The macro words that open a file, and the macro editor while it is open, name another file the
    // current one; the table's rows stay as they are.
    virtual void setCurrentFile(const QString &folder, const QString &fileName) = 0;
    virtual QString emptyCaption() const = 0;
};

// A current document that no tab table keeps.
class DocumentRecord : public CurrentDocument {
public:
    DocumentMode Mode = Text;
    QString Folder, FileName, EmptyCaption;

    DocumentMode currentMode() const override { return Mode; }
    QString currentFolder() const override { return Folder; }
    QString currentFileName() const override { return FileName; }
    void setCurrentFile(const QString &folder, const QString &fileName) override
    {
        Folder = folder;
        FileName = fileName;
    }
    QString emptyCaption() const override { return EmptyCaption; }
};
