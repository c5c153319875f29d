// frmmain: the tab table of the documents, the strip that shows it, and what the document operations
// ask of the window.
#include "frmmain.h"

#include "AppGlobals.h"
#include "EditorHelpers.h"
#include "EditorModes.h"
#include "FileListBox.h"
#include "FilesDocuments.h"
#include "QsciEditor.h"
#include "Recent.h"
#include "StatusPanel.h"
#include "ToolbarArt.h"

#include "DiskChangeBar.h"
#include "ReadOnlyBar.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

class StripView : public DocumentStripView {
public:
    explicit StripView(DocumentTabStrip &strip) : m_strip(strip) {}

    void showInUse(int tab, bool inUse) override { m_strip.setTabVisible(tab, inUse); }
    void showCaption(int tab, const QString &caption) override { m_strip.setTabText(tab, caption); }
    void showTip(int tab, const QString &tip) override { m_strip.setTabToolTip(tab, tip); }
    void showMode(int tab, DocumentMode mode) override { m_strip.setTabIcon(tab, ModeIcon(mode)); }
    void showModified(int tab, bool modified) override { m_strip.setTabModified(tab, modified); }
    void showSelected(int tab) override { m_strip.setCurrentIndex(tab); }

private:
    DocumentTabStrip &m_strip;
};

// The table asks the window for a tab's editor, which makes it at the first request.
class WindowEditors : public DocumentEditors {
public:
    explicit WindowEditors(frmmain &window) : m_window(window) {}
    EditorControl &editor(int tab) override { return *m_window.txt(tab); }
    bool made(int tab) const override { return m_window.editorMade(tab); }

private:
    frmmain &m_window;
};

}

// The strip shows the table; a tab the user selects on it becomes the table's selected tab, which
// unless quiet makes it current.
void frmmain::createDocumentTable()
{
    m_tabEditors = std::make_unique<WindowEditors>(*this);
    m_documents = std::make_unique<DocumentTable>(DocumentParts{m_g, m_g, m_g, m_g, m_g, m_g}, *m_tabEditors);
    m_stripView = std::make_unique<StripView>(*m_ssTxtWindows);
    m_documents->setView(m_stripView.get());
    m_documents->SelectionChanged = [this] { Files::ActivateTab(*m_documents, *this); };
    // Without a file to open the current folder is the program's until a document names one.
    if (m_g.CommandLine.isEmpty())
        m_documents->setCurrentFile(m_g.AppFolder, QString());
}

void frmmain::ShowDocumentPath(const QString &path)
{
    statusPanel(3)->setText(path);
}

void frmmain::ShowDocumentFolder(const QString &folder)
{
    m_PCXBrowser->setPath(folder);
}

void frmmain::ApplyDocumentMode(DocumentMode mode, int previous)
{
    ShowEditorMode(*this, m_g, mode, previous);
}

void frmmain::ShowEditorStatus(EditorControl &editor)
{
    UpdateStatusBar(*this, editor);
}

void frmmain::RememberRecentFile(const QString &path)
{
    // Writing the recent list rewrites the settings file and waits for the disk: the file the start
    // opens is noted after the first painting.
    if (m_g.StartupPending) {
        m_recentAfterStart = path;
        return;
    }
    noteRecentAfterStart();
    Recent::AddRecentFile(*this, path);
}

void frmmain::noteRecentAfterStart()
{
    if (!m_recentAfterStart.isEmpty())
        Recent::AddRecentFile(*this, std::exchange(m_recentAfterStart, QString()));
}

void frmmain::FocusEditor(int tab)
{
    txt(tab)->setFocus();
}

void frmmain::connectDiskChangeBar(int tab)
{
    DiskChangeBar *bar = m_diskBars[tab];
    connect(bar, &DiskChangeBar::reloadClicked, this, [this, tab] {
        Files::ReloadFromDisk(*m_documents, *this, tab);
        txt(tab)->setFocus();
    });
    connect(bar, &DiskChangeBar::keepClicked, this, [this, tab] {
        Files::KeepMine(*m_documents, *this, tab);
        txt(tab)->setFocus();
    });
    connect(bar, &DiskChangeBar::differencesClicked, this, [this, tab] { Files::ShowDiskDifferences(*m_documents, *this, tab); });
}

void frmmain::ShowDiskChange(int tab, DiskChange change)
{
    DiskChangeBar *bar = diskChangeBar(tab);
    const bool hadFocus = bar->isAncestorOf(QApplication::focusWidget());
    bar->showChange(change, m_documents->row(tab).FileName);
    if (tab == selectedTab())
        FitCurrentEditor();
    if (hadFocus && change == DiskChange::None)
        txt(tab)->setFocus();
}

void frmmain::ShowReadOnlyFile(int tab, const QString &why, bool levelFile)
{
    // Most documents are text, and a tab whose editor was never made shows nothing.
    if (why.isEmpty() && (!editorMade(tab) || !readOnlyBar(tab)->shown()))
        return;
    readOnlyBar(tab)->showReason(why, levelFile);
    if (tab == selectedTab())
        FitCurrentEditor();
}

// The differences in a window of their own, read-only, closed with Esc or Close.
void frmmain::ShowDifferences(int tab, const QString &differences)
{
    QDialog view(this);
    view.setObjectName(QStringLiteral("frmDifferences"));
    view.setWindowTitle(QStringLiteral("Differences - ") + QFileInfo(m_documents->row(tab).FileName).fileName());
    auto *layout = new QVBoxLayout(&view);
    auto *text = new QPlainTextEdit(differences, &view);
    text->setObjectName(QStringLiteral("txtDifferences"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, &view);
    connect(buttons, &QDialogButtonBox::rejected, &view, &QDialog::reject);
    layout->addWidget(buttons);
    view.resize(700, 420);
    view.exec();
}
