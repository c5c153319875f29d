// Eight in-memory editors under a tab table, with a window double that records what the document
// operations show, in a program folder of its own: the documents without a window.
#pragma once
#include "DocumentTable.h"
#include "DocumentWindow.h"
#include "EditorBuffer.h"
#include "FilesDocuments.h"
#include "TempTree.h"
#include "TestProgramFolder.h"
#include "a_Settings.h"
#include "AppGlobals.h"

#include <QDir>
#include <QStringList>
#include <array>
#include <memory>

class RecordingWindow : public DocumentWindow {
public:
    QString path, folder, levelsFolder;
    QStringList recent;
    QList<int> flashed;
    int modeShows = 0;
    std::array<DiskChange, TabCount> diskShown{};

    void StartTabFlash(int tab) override { flashed << tab; }
    void ShowDocumentPath(const QString &shown) override { path = shown; }
    void ShowDocumentFolder(const QString &shown) override { folder = shown; }
    void ShowLevelsFolder(const QString &shown) override { levelsFolder = shown; }
    void ApplyDocumentMode(DocumentMode, int) override { ++modeShows; }
    void RememberRecentFile(const QString &shown) override { recent << shown; }
    void ShowDiskChange(int tab, DiskChange change) override { diskShown[size_t(tab)] = change; }
};

class DocumentsFixture {
public:
    DocumentsFixture()
    {
        g.AppFolder = program.path();
        g.DataFolder = program.dataPath();
        g.NagFlags.fill(1);  // every question asked, as the shipped settings have it
        FillModeNames(g);
        FillConfNames(g, g);
        std::array<EditorControl *, TabCount> controls{};
        for (int i = 0; i < TabCount; ++i)
            controls[i] = &editors[i];
        table = std::make_unique<DocumentTable>(DocumentParts{g, g, g, g, g, g}, controls);
        table->setCurrentFile(g.AppFolder, QString());
        table->setEmptyCaption(QStringLiteral("  Empty "));
        // As the window starts: every tab emptied, a new Graphics document in tab 0.
        for (int i = 0; i < TabCount; ++i)
            Files::ClearTab(*table, i);
        table->SelectionChanged = [this] { Files::ActivateTab(*table, window); };
        Files::NewFile(*table, window, Graphics);
    }
    ~DocumentsFixture() { QDir::setCurrent(m_cwd); }

    QString file(const QString &relative, const QByteArray &bytes)
    {
        files.write(relative, bytes);
        return files.at(relative);
    }
    EditorControl &current() { return table->currentEditor(); }
    // A new tab made current, as Open Tab does.
    int addTab()
    {
        Files::AddTab(*table);
        return table->currentTab();
    }

    QString m_cwd = QDir::currentPath();
    TestProgramFolder program;
    TempTree files;
    AppGlobals g;
    std::array<EditorBuffer, TabCount> editors;
    RecordingWindow window;
    std::unique_ptr<DocumentTable> table;
};
