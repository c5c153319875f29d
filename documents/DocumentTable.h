// The tab table of the documents: each tab's editor, path, mode, caption and tip, whether it is in use,
// whether its document holds unsaved changes, the current tab and the selected one.
#pragma once
#include "DiskStamp.h"
#include "DocumentTabs.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

struct ProgramPaths;
struct MessageBoxFields;
struct UserSettings;
struct ModeLanguageTables;
struct GameFolders;
struct WindowSession;
class EditorControl;

// What the document operations read and change of the program's state besides the table's own rows.
struct DocumentParts {
    const ProgramPaths &paths;
    MessageBoxFields &messages;
    const UserSettings &settings;
    const ModeLanguageTables &languages;
    // The game whose folders a file dialog starts in while the document has no folder of its own.
    const GameFolders &game;
    WindowSession &session;
};

// The editors of the tabs. A tab's editor may be made at its first request, so that tabs never used
// cost nothing; a tab whose editor was never made holds no document.
class DocumentEditors {
public:
    virtual ~DocumentEditors() = default;
    // The tab's editor, made if it is not yet.
    virtual EditorControl &editor(int tab) = 0;
    virtual bool made(int tab) const = 0;
};

// What shows the table: the window's tab strip follows each change through it. Every member does
// nothing by default, so a table without a strip (a test's) needs no view at all.
class DocumentStripView {
public:
    virtual ~DocumentStripView() = default;
    virtual void showInUse(int tab, bool inUse) {}
    virtual void showCaption(int tab, const QString &caption) {}
    virtual void showTip(int tab, const QString &tip) {}
    virtual void showMode(int tab, DocumentMode mode) {}
    virtual void showModified(int tab, bool modified) {}
    virtual void showSelected(int tab) {}
};

// The table owns the rows (each tab's path and mode), the current tab, and the current document's
// mode, folder and file name; the layers below the window read the current document through
// CurrentDocument. Tab numbers outside the table are faults (CheckedTab).
class DocumentTable : public CurrentDocument {
public:
    // The editors come from the caller and live as long as the table; an array gives every tab's
    // editor at once.
    DocumentTable(DocumentParts parts, DocumentEditors &editors);
    DocumentTable(DocumentParts parts, const std::array<EditorControl *, TabCount> &editors);
    ~DocumentTable() override;

    const DocumentParts &parts() const { return m_parts; }
    // A tab's editor, made if it is not yet: what needs the tab's text asks here.
    EditorControl &editor(int tab) const { return m_editors.editor(CheckedTab(tab)); }
    // Whether a tab's editor exists: walks over the tabs that need no text pass over the others.
    bool editorMade(int tab) const { return m_editors.made(CheckedTab(tab)); }
    EditorControl &currentEditor() const { return editor(currentTab()); }

    // The tab whose document the program works on, and the one the strip shows selected. They differ
    // only while a change of the selected tab is being handled (ActivateTab makes them equal).
    int currentTab() const;
    void setCurrentTab(int tab);
    int selectedTab() const { return m_selected; }
    // Selects a tab; unless quiet, SelectionChanged runs once the strip shows it. Selecting the
    // selected tab again changes nothing.
    void selectTab(int tab);
    // Runs on every selection that is not quiet; the window makes the selected tab current there.
    std::function<void()> SelectionChanged;

    // The current document: its mode (set by SetDocumentMode with the current tab's row), its folder
    // and file name (an unnamed document's folder is the program's).
    DocumentMode currentMode() const override { return m_mode; }
    void setCurrentMode(DocumentMode mode);
    QString currentFolder() const override { return m_folder; }
    QString currentFileName() const override { return m_fileName; }
    void setCurrentFile(const QString &folder, const QString &fileName) override;
    // The caption of a tab that holds no document, set once the window shows its tabs.
    QString emptyCaption() const override { return m_emptyCaption; }
    void setEmptyCaption(const QString &caption) { m_emptyCaption = caption; }

    const DocumentTab &row(int tab) const;
    void setPath(int tab, const QString &path);
    void setMode(int tab, DocumentMode mode);
    // The row of a tab that holds no document: Graphics, no path.
    void clearRow(int tab);

    QString caption(int tab) const { return m_captions[CheckedTab(tab)]; }
    void setCaption(int tab, const QString &caption);
    QString tip(int tab) const { return m_tips[CheckedTab(tab)]; }
    void setTip(int tab, const QString &tip);

    // Tab 0 is always in use. Taking the selected tab out of use selects the next one in use after it
    // (before it when none follows), as the strip does.
    bool inUse(int tab) const { return m_inUse[CheckedTab(tab)]; }
    void setInUse(int tab, bool inUse);
    // The next tab in use after (step 1) or before (step -1) a tab, wrapping round; the tab itself when
    // no other is in use.
    int nextInUse(int from, int step) const;

    // True when a tab in use holds a document with unsaved changes, as its editor says.
    bool isModified(int tab) const;
    // A tab's editor changed its modified flag: the strip's mark follows.
    void modifiedChanged(int tab);

    // What each tab's document loaded from its file, the change of the file the tab shows, and whether
    // the user chose to keep the text over a changed file (the next save then asks once).
    struct DiskRecord {
        DiskStamp loaded;
        DiskChange shown = DiskChange::None;
        bool keepMine = false;
        bool reading = false;  // its bytes are being read on a worker thread
    };
    const DiskRecord &disk(int tab) const { return m_disk[CheckedTab(tab)]; }
    DiskRecord &disk(int tab) { return m_disk[CheckedTab(tab)]; }

    // The strip that shows the table, or none; it is brought up to date at once.
    void setView(DocumentStripView *view);

    // While one lives, changes of the selected tab run no SelectionChanged: the step that makes them
    // (hiding tabs, selecting the one it is about to fill) decides what becomes current.
    class QuietChanges {
    public:
        explicit QuietChanges(DocumentTable &table) : m_table(table) { ++m_table.m_quiet; }
        ~QuietChanges() { --m_table.m_quiet; }
        QuietChanges(const QuietChanges &) = delete;
        QuietChanges &operator=(const QuietChanges &) = delete;

    private:
        DocumentTable &m_table;
    };
    bool quiet() const { return m_quiet > 0; }

private:
    DocumentStripView &view() const;

    DocumentParts m_parts;
    std::unique_ptr<DocumentEditors> m_fixedEditors;
    DocumentEditors &m_editors;
    std::array<DocumentTab, TabCount> m_rows;
    int m_current = 0;
    DocumentMode m_mode = Text;
    QString m_folder, m_fileName, m_emptyCaption;
    std::array<QString, TabCount> m_captions;
    std::array<QString, TabCount> m_tips;
    std::array<bool, TabCount> m_inUse{true};
    std::array<DiskRecord, TabCount> m_disk{};
    int m_selected = 0;
    int m_quiet = 0;
    DocumentStripView *m_view = nullptr;
};
